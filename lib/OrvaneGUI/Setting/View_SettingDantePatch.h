// The DANTE PATCH page (RV8 only): the Dante patch in force of the 16
// input and 16 output ports in the patch grid, with "Library" leading to
// the Dante patch library page and "Auto Setup" to the automatic patch
// setup, each only while the Dante network may be changed. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGDANTEPATCH_H
#define ORVANEGUI_SETTING_VIEW_SETTINGDANTEPATCH_H

#include "OrvaneGUI/Setting/View_AbstractSetting.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_DantePatch;

class View_SettingDantePatch : public View_AbstractSetting {
    Q_OBJECT
public:
    enum Slot : unsigned int {
        SLOT_DEVICE_LOCK = 0,
        SLOT_DDM_CONNECTION = 1,
        SLOT_SYNC = 2,
        SLOT_DDM_KIND = 3,
        SLOT_DDM_LOGIN_STATE = 4,
        SLOT_ERROR = 5,
    };
    enum Tag : unsigned int { TAG_LIBRARY = 1, TAG_AUTO_SETUP = 2 };

    View_SettingDantePatch(UIWidgets::ViewInfo& info, QWidget* parent);

    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    bool isBookmarkable() const override;
    kerr_t getBookmarkTitle(QString& out) const override;

    bool checkDanteDevice();
    Widget_DantePatch* patchGrid() const { return m_Grid; }

public slots:
    void releaseButtonLibrary(UIWidgets::PAButton* pButton);
    void releaseButtonAutoSetup(UIWidgets::PAButton* pButton);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void openWithReturn(const char* view);

    Widget_DantePatch* m_Grid = nullptr;
};

}  // namespace ORVANE

#endif
