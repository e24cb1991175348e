// The buttons of the link-parameter page that switch one linked parameter
// of the current link group: a parameter of the channels (head-amp gain,
// filters, EQ, dynamics, sends, fader, ...) or the on switch of one send.
// They follow the group's link flag in slot 1 and write the opposite of it
// through the channel-link front on a tap; without a group they are off and
// disabled.
#ifndef ORVANEGUI_COMMON_WIDGET_CHLINKPARAMBUTTON_H
#define ORVANEGUI_COMMON_WIDGET_CHLINKPARAMBUTTON_H

#include <QString>

#include "OrvaneCore/OrvaneChInfo.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

class Widget_ChLinkParamButtonBase : public UIWidgets::PAButton {
    Q_OBJECT
public:
    enum ButtonShape : int { SHAPE_LT = 0, SHAPE_RT = 1, SHAPE_C = 2, SHAPE_LB = 3, SHAPE_RB = 4 };
    enum Slot : unsigned { SLOT_FLAG = 1, SLOT_NAME = 2 };

    unsigned int groupId() const { return m_GroupId; }
    // Above 9 counts as 0 (no group: disabled, off, slot 1 bound to nothing).
    virtual kerr_t setGroupId(unsigned int groupId);
    virtual kerr_t setLinkState(bool on) = 0;
    virtual kerr_t updateButtonState();
    virtual kerr_t setupModel() { return 0; }

protected:
    explicit Widget_ChLinkParamButtonBase(QWidget* parent);
    // The two states of a shape from one image family ("bt_linkparam"), or
    // state 0 alone for a blank button.
    void addShapeStates(const char* family, ButtonShape shape, bool blank);
    // The address of a flag: each level of the target path gets index 0, the
    // first the send index.
    static QString flagAddress(unsigned int groupId, const char* target, unsigned int firstIndex);
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

private:
    unsigned int m_GroupId = 0;
};

class Widget_ChLinkParamButton : public Widget_ChLinkParamButtonBase {
    Q_OBJECT
public:
    enum ParamType : int {
        PARAM_HA = 0,
        PARAM_HPF,
        PARAM_EQ,
        PARAM_DYN1,
        PARAM_DYN2,
        PARAM_FX_SEND,
        PARAM_MIX_SEND,
        PARAM_MATRIX_SEND,
        PARAM_FADER,
        PARAM_CH_ON,
        PARAM_TO_ST,
        PARAM_D_GAIN,
        PARAM_FX_ON,
        PARAM_MIX_ON,
        PARAM_MATRIX_ON,
        PARAM_MUTE_GROUP,
        PARAM_DELAY,
        PARAM_INSERT,
        PARAM_BLANK = 18,
    };
    static constexpr int kWidth = 60;
    static constexpr int kHeight = 39;
    static constexpr int kLinePitch = 16;

    Widget_ChLinkParamButton(ButtonShape shape, ParamType type, QWidget* parent, unsigned int groupId);

    ParamType paramType() const { return m_Type; }
    // The link front's name of a parameter; null for a blank button.
    static const char* getTargetString(ParamType type);
    // The title while clickable, else empty.
    QString getTitle() const;
    kerr_t setValid(bool valid);

    kerr_t setupModel() override;
    kerr_t setLinkState(bool on) override;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    ParamType m_Type;
};

class Widget_ChLinkSendButton : public Widget_ChLinkParamButtonBase {
    Q_OBJECT
public:
    enum ParamType : int { PARAM_TO_MIX = 0, PARAM_TO_MATRIX = 1, PARAM_TO_FX = 2, PARAM_BLANK = 3 };
    static constexpr int kWidth = 79;
    static constexpr int kHeight = 39;

    Widget_ChLinkSendButton(ButtonShape shape, ParamType type, unsigned int sendIndex, const OrvaneChInfo& destination,
                            QWidget* parent, unsigned int groupId);

    ParamType paramType() const { return m_Type; }
    unsigned int sendIndex() const { return m_SendIndex; }
    const OrvaneChInfo& destination() const { return m_Destination; }
    static const char* getTargetString(ParamType type);
    QString getChName() const;

    kerr_t setupModel() override;
    kerr_t setLinkState(bool on) override;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

private:
    ParamType m_Type;
    unsigned int m_SendIndex;
    OrvaneChInfo m_Destination;
};

}  // namespace ORVANE

#endif
