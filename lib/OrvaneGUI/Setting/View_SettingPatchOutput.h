// The output patch page of one channel: which output ports the direct
// output of a mix bus, the stereo bus or a matrix feeds. It follows the
// console's selected channel, hands a channel with an input patch over to
// the input patch page and steps through the output channels that have a
// direct output; its menu clears the channel's ports or resets them.
// GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGPATCHOUTPUT_H
#define ORVANEGUI_SETTING_VIEW_SETTINGPATCHOUTPUT_H

#include "OrvaneGUI/Setting/View_SettingAbstractPatchOutput.h"

namespace ORVANE {

class View_SettingPatchOutput : public View_SettingAbstractPatchOutput {
    Q_OBJECT
public:
    static constexpr int kPatchServiceTab = 3;

    View_SettingPatchOutput(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingPatchOutput() override;

    kerr_t getBookmarkTitle(QString& out) const override;
    bool hasContextMenu() const override { return true; }

public slots:
    void releasedIncDecButton(UIWidgets::PAButton* pButton) override;

protected:
    kerr_t InitScrollAreaWidgetInfo(_PlateWidgetInfo& info) override;
    kerr_t checkSelectCh() override;
    kerr_t setSelectCenterPlate(const UIWidgets::ViewOptions& options) override;
    kerr_t updateCurrentPatchValue() override;
    QString getConfirmChangeTitle() const override;
    QString getConfirmChangeMessage() const override;
    QString getConfirmClearTitle() const override;
    QString getConfirmClearMessage() const override;
    QString getConfirmDefaultMode() const override;
    QString getConfirmDefaultTitle() const override;
    QString getConfirmDefaultMessage() const override;
};

}  // namespace ORVANE

#endif
