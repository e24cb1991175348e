// A channel's link mark on the channel-link pages: a narrow fader image in
// the colour of the channel's link group with the group's letter, framed
// while it stands for the selected channel (either channel of a pair).
#ifndef ORVANEGUI_COMMON_WIDGET_CHLINKINDICATOR_H
#define ORVANEGUI_COMMON_WIDGET_CHLINKINDICATOR_H

#include <QString>

#include "OrvaneCore/OrvaneChInfo.h"
#include "UI/GUISystem/gui_PAWidget.h"

namespace ORVANE {

class Widget_ChLinkIndicator : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 14;
    static constexpr int kHeight = 59;

    Widget_ChLinkIndicator(QWidget* parent, const OrvaneChInfo& channel);

    // Binds slot 0 to the channel's group id when the channel is valid.
    kerr_t setChInfo(const OrvaneChInfo& channel);
    const OrvaneChInfo& channel() const { return m_Channel; }
    // Selected when the packed channel is this one, pairs counted as one.
    kerr_t setSelectedCh(unsigned int packedChannel);
    bool isSelected() const { return m_Selected; }
    unsigned int groupId() const { return modelValueUInt(0); }
    // The group-0 image for 10 and above.
    static QString getChLinkFaderImagePath(unsigned int groupId);

    // The letter of a group ("A" for 1), empty for 0 and above 9.
    static QString groupLetter(unsigned int groupId);

protected:
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    void paintEvent(QPaintEvent* e) override;

private:
    OrvaneChInfo m_Channel;
    bool m_Selected = false;
};

}  // namespace ORVANE

#endif
