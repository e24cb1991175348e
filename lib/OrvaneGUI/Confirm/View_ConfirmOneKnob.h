// The processing pages' questions before a one-knob mode and before a
// graphic-EQ pair is linked:
// - View_ConfirmCompOneKnob writes 1 to the parameter named by "_ModelAdrs";
// - View_ConfirmEQOneKnob writes the mode name "_Value", as text, to the
//   parameter named by "_MmsAddress";
// - View_ConfirmGEQLinkOn turns the graphic-EQ L/R link of the STEREO or
//   AUX pair of "_ChInfoData" on through the link control, naming the
//   direction of the copy; it stays open when another channel is selected
//   and closes when its channel's pairing or link changes.
// GUI thread only.
#ifndef ORVANEGUI_CONFIRM_VIEW_CONFIRMONEKNOB_H
#define ORVANEGUI_CONFIRM_VIEW_CONFIRMONEKNOB_H

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"

namespace ORVANE {

class View_ConfirmCompOneKnob : public View_AbstractConfirmationSelCh {
    Q_OBJECT
public:
    View_ConfirmCompOneKnob(UIWidgets::ViewInfo& info, QWidget* parent);
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t onDone() override;

private:
    QString m_ModelAddress;
};

class View_ConfirmEQOneKnob : public View_AbstractConfirmationSelCh {
    Q_OBJECT
public:
    View_ConfirmEQOneKnob(UIWidgets::ViewInfo& info, QWidget* parent);
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t onDone() override;

private:
    QString m_Address;
    QString m_Mode;
};

class View_ConfirmGEQLinkOn : public View_AbstractConfirmationSelCh {
    Q_OBJECT
public:
    View_ConfirmGEQLinkOn(UIWidgets::ViewInfo& info, QWidget* parent);

    // "#SEL_CH" names the dialog's channel, not the selected one.
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    // 0x80000000 for a missing or invalid channel, or one that is neither
    // STEREO nor AUX.
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t onDone() override;

    const OrvaneChInfo& channel() const { return m_Channel; }

private:
    OrvaneChInfo m_Channel{-1, -1, false};
    int32_t m_LabelWidth = 0;
};

}  // namespace ORVANE

#endif
