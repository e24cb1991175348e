// The CH LINK SET page: one selectable button per input-side channel (mono
// inputs, stereo input pairs, effect return pairs) and the commands that put
// the selected channels into a link group or take them out. The page keeps
// no copy of the groups: every question reads the buttons' bound group ids,
// and every change goes through the buttons' linkChannel. A group never
// keeps a single member. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGCHLINKSET_H
#define ORVANEGUI_SETTING_VIEW_SETTINGCHLINKSET_H

#include <QList>

#include "OrvaneGUI/Common/Widget_ChLinkSetButton.h"
#include "OrvaneGUI/Setting/View_AbstractSetting.h"

namespace ORVANE {

class View_SettingChLinkSet : public View_AbstractSetting {
    Q_OBJECT
public:
    View_SettingChLinkSet(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingChLinkSet() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t getBookmarkTitle(QString& out) const override;

    const QList<Widget_ChLinkSetButton*>& buttons() const { return m_Buttons; }

    unsigned int countSelected() const;
    unsigned int countMember(unsigned int groupId) const;
    bool isGroupIdUsed(unsigned int groupId) const;
    // The smallest free group, 0 when all nine are used.
    unsigned int firstUnusedGroupId() const;
    unsigned int firstGroupIdInSelected() const;
    bool isSelectedContainsGroup() const;

public slots:
    void onButtonSelectedChanged(ORVANE::Widget_ChLinkSetButton* pButton, bool selected);
    void onLinkClicked(UIWidgets::PAButton* pButton);
    void onUnlinkClicked(UIWidgets::PAButton* pButton);
    void onUnselectAllClicked(UIWidgets::PAButton* pButton);
    void onSelectAllClicked(UIWidgets::PAButton* pButton);
    void onChLinkSetButtonClicked(UIWidgets::PAButton* pButton);

private:
    kerr_t createButtons();
    kerr_t createButton(Widget_ChLinkSetButton::LinkBtnType type, const QPoint& at, const OrvaneChInfo& channel);
    kerr_t setSelKeyModeToChLink(bool on);
    kerr_t selectAllButtons(bool on);
    kerr_t unselectAllButtons() { return selectAllButtons(false); }
    kerr_t updateButtonEnabled();
    kerr_t clearLinkGroup(unsigned int groupId);
    kerr_t clearDanglingLink();
    UIWidgets::PAButton* commandButton(const char* name) const;

    QList<Widget_ChLinkSetButton*> m_Buttons;
};

}  // namespace ORVANE

#endif
