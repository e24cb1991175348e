// The meter of an editor channel strip: 49 segments lit by the meter pool's
// level byte (126 full scale, 127 an over). The master strip's scale marks
// sit where these meters draw their levels.
#ifndef APP_EDITOR_WIDGET_EDITORCHSTRIPMETER_H
#define APP_EDITOR_WIDGET_EDITORCHSTRIPMETER_H

namespace ORVANE {

class Widget_EditorChStripMeter {
public:
    static constexpr unsigned int kSegments = 49;
    static constexpr unsigned int kLevels = 128;

    // Lit segments of a level byte (above 127 counts as 127).
    static unsigned int segmentsOf(unsigned int level);
    // The offset from the top of a bar of the height for the mark of a level
    // the given number of decibels below full scale.
    static int convertMeterToPos(int height, unsigned int decibels);
};

}  // namespace ORVANE

#endif
