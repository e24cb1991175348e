// The graphic-EQ thumbnail: the 31 band gains of a bus's GEQ plotted as
// small indicators on a 97 x 62 background, bright while the GEQ is on. All
// bands are scaled by band 0's range, so full boost and full cut stand 19
// pixels above and below the middle whatever the gain's scaling.
#ifndef ORVANEGUI_COMMON_WIDGET_MODULETHUMBGEQ_H
#define ORVANEGUI_COMMON_WIDGET_MODULETHUMBGEQ_H

#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"

namespace ORVANE {

class Widget_ModuleThumbGEQ : public Widget_AbstractModuleThumb {
    Q_OBJECT
public:
    static constexpr unsigned GEQBandCount = 31;
    enum Slot : unsigned { SLOT_ON = 2, SLOT_BAND0 = 3 };
    static constexpr int kFirstX = 17;
    static constexpr int kMiddleY = 30;
    static constexpr int kSwing = 19;

    Widget_ModuleThumbGEQ(QWidget* parent, unsigned int moduleIndex);

    kerr_t setChInfo(const OrvaneChInfo& channel) override;
    // The indicator's top for a gain in a range; the divisions truncate.
    static int indicatorY(int value, int minimum, int maximum);
    // 0x80000000 with the background alone when band 0 has no range.
    kerr_t paintBody(QPainter& painter) override;

protected:
    void showEvent(QShowEvent*) override {}
};

}  // namespace ORVANE

#endif
