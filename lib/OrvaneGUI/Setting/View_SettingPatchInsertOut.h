// The insert-out patch page of one channel: which output port a channel's
// insert send feeds, one at most (choosing another clears the one it fed,
// omni outputs included). It follows the console's selected channel and
// closes for one without an insert; its menu clears or resets the send's
// port. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGPATCHINSERTOUT_H
#define ORVANEGUI_SETTING_VIEW_SETTINGPATCHINSERTOUT_H

#include "OrvaneGUI/Setting/View_SettingAbstractPatchOutput.h"

namespace ORVANE {

class View_SettingPatchInsertOut : public View_SettingAbstractPatchOutput {
    Q_OBJECT
public:
    static constexpr int kPatchServiceTab = 3;

    View_SettingPatchInsertOut(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingPatchInsertOut() override;

    kerr_t getBookmarkTitle(QString& out) const override;
    bool hasContextMenu() const override { return true; }

public slots:
    void releasedIncDecButton(UIWidgets::PAButton* pButton) override;
    void confirmStateChangeEvent(UIWidgets::PAButton* pButton, bool& isConsumed) override;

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
