// The small thumbnails that complete a channel column: the name plate at
// its foot (opens the channel view; the monitor's shows its output switch,
// L and R as one, and opens the services tab instead), the title of the
// channel library preset last recalled (a press acts as the library key)
// and the stereo input's leveler field.
#ifndef ORVANEGUI_COMMON_WIDGET_MODULETHUMBCHNAMEPLATE_H
#define ORVANEGUI_COMMON_WIDGET_MODULETHUMBCHNAMEPLATE_H

#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"

namespace ORVANE {

class Widget_ChNamePlate;

class Widget_ModuleThumbChNamePlate : public Widget_AbstractModuleThumb {
    Q_OBJECT
public:
    explicit Widget_ModuleThumbChNamePlate(QWidget* parent);

    // 0x80000000 without the plate.
    kerr_t setChInfo(const OrvaneChInfo& channel) override;
    kerr_t refreshConditions() override;
    kerr_t refreshCache() override;
    // The plate covers the thumbnail: its face is the picture.
    int refreshPictureIfDrawnChanged() override;
    int refreshPictureAfterHiding() override;
    kerr_t openView() override;
    bool canFocus() const override { return true; }
    using Widget_AbstractModuleThumb::setFocus;
    kerr_t setFocus() override;
    bool hasFocus() const override;
    kerr_t clearFocusWithChildren() override;
    Widget_ChNamePlate* namePlate() const { return m_Plate; }

private:
    Widget_ChNamePlate* m_Plate = nullptr;
};

class Widget_ModuleThumbLibrary : public Widget_AbstractModuleThumb {
    Q_OBJECT
public:
    static constexpr unsigned kLibraryKeyId = 0x50000;
    explicit Widget_ModuleThumbLibrary(QWidget* parent);
    kerr_t paintBody(QPainter& painter) override;
    bool drawnState(DrawnState& state) const override { return slotsDrawnState(state); }
    // Posts a press of the library key to the GUI root; 0x80000000 without one.
    kerr_t openView() override;
    // The text drawn: the title elided to 80 pixels, or the placeholder.
    QString shownTitle() const;
};

class Widget_ModuleThumbLeveler : public Widget_AbstractModuleThumb {
    Q_OBJECT
public:
    explicit Widget_ModuleThumbLeveler(QWidget* parent);
};

}  // namespace ORVANE

#endif
