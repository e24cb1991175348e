// The input patch page of one channel: which source feeds the input patch
// of an input channel, stereo input or effect return. It follows the
// console's selected channel, hands an output channel over to the output
// patch page and steps through the channels that have an input patch; its
// menu patches all 16 inputs at once, clears every input patch or resets
// the channel's. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGPATCHINPUT_H
#define ORVANEGUI_SETTING_VIEW_SETTINGPATCHINPUT_H

#include "OrvaneGUI/Setting/View_SettingAbstractPatchInput.h"

namespace ORVANE {

class View_SettingPatchInput : public View_SettingAbstractPatchInput {
    Q_OBJECT
public:
    static constexpr int kPatchServiceTab = 3;
    static constexpr unsigned int kMenuItems = 5;

    View_SettingPatchInput(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingPatchInput() override;

    kerr_t getBookmarkTitle(QString& out) const override;
    bool hasContextMenu() const override { return true; }

public slots:
    void releasedIncDecButton(UIWidgets::PAButton* pButton) override;
    void menuSelectInput();
    void menuSelectUSB();
    void menuSelectDante();
    void menuClearAll();

protected:
    const OrvaneContextMenuItemData* getContextMenuItemData() const override;
    kerr_t InitPatchScrollAreaWidgetInfo(_PlateWidgetInfo& info) override;
    kerr_t updateMenuStatus() override;
    kerr_t updateSidePlateAddress() override;
    QString getConfirmClearTitle() const override;
    QString getConfirmClearMessage() const override;
    QString getConfirmDefaultMode() const override;
    QString getConfirmDefaultTitle() const override;
    QString getConfirmDefaultMessage() const override;
    kerr_t checkSelectCh() override;
    kerr_t setSelectCenterPlate(const UIWidgets::ViewOptions& options) override;
};

}  // namespace ORVANE

#endif
