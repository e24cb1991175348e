// The insert-in patch page of one channel: which source feeds the insert
// return of a channel that has an insert point. It follows the console's
// selected channel and closes for one without an insert; its step buttons
// go through the channels with an insert and its menu resets the
// channel's insert-in patch. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGPATCHINSERTIN_H
#define ORVANEGUI_SETTING_VIEW_SETTINGPATCHINSERTIN_H

#include "OrvaneGUI/Setting/View_SettingAbstractPatchInput.h"

namespace ORVANE {

class View_SettingPatchInsertIn : public View_SettingAbstractPatchInput {
    Q_OBJECT
public:
    static constexpr int kPatchServiceTab = 3;
    static constexpr unsigned int kMenuItems = 5;

    View_SettingPatchInsertIn(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingPatchInsertIn() override;

    kerr_t getBookmarkTitle(QString& out) const override;
    bool hasContextMenu() const override { return true; }

public slots:
    void releasedIncDecButton(UIWidgets::PAButton* pButton) override;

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
