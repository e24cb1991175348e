// The port-trim pages of the maintenance view: the gain trim of every analog
// input port, or the gain trim and polarity of every OMNI output port, in
// hundredths of a dB under "/Calibration/PortTrim:0", one knob per port
// turned with the touch-and-turn encoder, and "Reset All" through a
// confirmation. GUI thread only.
#ifndef ORVANEGUI_DIAG_WIDGET_PORTTRIM_H
#define ORVANEGUI_DIAG_WIDGET_PORTTRIM_H

#include <QString>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "UI/GUISystem/gui_PAWidget.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

// One port's trim: its value in dB with two decimals, and the focus frame.
class Widget_PortTrimKnob : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    Widget_PortTrimKnob(QWidget* parent, unsigned int tag, const QString& address);
    // "+1.50", "-0.05", "0.00".
    static QString trimText(int value);

protected:
    void paintEvent(QPaintEvent* e) override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
};

class Widget_PortTrim : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    enum : unsigned int { TAG_PHASE_FIRST = 100 };
    // kind "Input" or "Output".
    Widget_PortTrim(QWidget* parent, ProductType productType, const QString& kind);

    const QString& portKind() const { return m_Kind; }
    unsigned int portNum() const { return m_PortNum; }
    Widget_PortTrimKnob* knob(unsigned int port) const;
    UIWidgets::PAButton* phaseButton(unsigned int port) const;
    UIWidgets::PAButton* resetAllButton() const;

public slots:
    void releaseButton(UIWidgets::PAButton* button);
    void encoderKnob(UIWidgets::PAWidget* knob, UIWidgets::HUIEncoderEvent& event, bool& returnConsumed);

protected:
    void paintEvent(QPaintEvent* e) override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;

private:
    ProductType m_ProductType;
    QString m_Kind;
    unsigned int m_PortNum = 0;
};

}  // namespace ORVANE

#endif
