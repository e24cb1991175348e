// Encoder acceleration shared by the scroll area and the table: one tick
// across n steps moves 1 step while turning slowly and about a tenth of the
// range at the fastest speed.
#ifndef UI_GUIWIDGET_GUI_ENCODERSTRIDE_P_H
#define UI_GUIWIDGET_GUI_ENCODERSTRIDE_P_H

namespace UIWidgets {

inline unsigned encoderStride(unsigned n, unsigned speed) {
    static const double kWeights[10] = {0.0,         0.516251755, 0.635580464, 0.717790849, 0.782491337,
                                        0.836666812, 0.883704193, 0.925530964, 0.963359838, 0.998008623};
    if (n <= 10) return 1;
    const unsigned k = speed == 0 ? 0 : (speed < 10 ? speed - 1 : 9);
    const unsigned e = (unsigned)((double)n - (double)(n - 10) * kWeights[k] + 0.5);
    const unsigned divisor = e < 10 ? 10 : (n < e ? n : e);
    return n / divisor;
}

}  // namespace UIWidgets

#endif
