// A selectable button of one input channel, stereo input or effect return
// on the link-set page: the channel's id, name and link group (letter and
// colour strip). A tap toggles the selection and reports it; linkChannel
// puts the channel into a group through the channel-link front, and the
// store's new group id comes back through slot 3.
#ifndef ORVANEGUI_COMMON_WIDGET_CHLINKSETBUTTON_H
#define ORVANEGUI_COMMON_WIDGET_CHLINKSETBUTTON_H

#include <QString>

#include "OrvaneCore/OrvaneChInfo.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

class Widget_ChLinkSetButton : public UIWidgets::PAButton {
    Q_OBJECT
public:
    enum LinkBtnType : int { LINK_BTN_LEFT = 0, LINK_BTN_CENTER = 1, LINK_BTN_RIGHT = 2 };
    enum Slot : unsigned { SLOT_NAME = 2, SLOT_GROUP = 3 };
    static constexpr int kWidth = 78;
    static constexpr int kHeight = 49;
    // A channel the link front cannot group.
    static constexpr int kNoLinkCategory = -1;

    Widget_ChLinkSetButton(LinkBtnType type, QWidget* parent, const OrvaneChInfo& channel);

    kerr_t setChInfo(const OrvaneChInfo& channel);
    const OrvaneChInfo& channel() const { return m_Channel; }
    kerr_t setSelected(bool selected);
    bool isSelected() const { return currentState() != 0; }
    // 0 input channel, 1 stereo input, 2 effect return, -1 none of them.
    int getChCategory() const { return m_LinkCategory; }
    unsigned int getGroupId() const { return modelValueUInt(SLOT_GROUP); }
    QString getChId() const;
    QString getChName() const;
    // Group 0 unlinks. 0x80000000 above 9 or for a channel of no link
    // category (nothing changes); otherwise the link front's answer.
    kerr_t linkChannel(unsigned int groupId);

signals:
    void selectedChanged(Widget_ChLinkSetButton* button, bool selected);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

private:
    OrvaneChInfo m_Channel;
    int m_LinkCategory = kNoLinkCategory;
};

}  // namespace ORVANE

#endif
