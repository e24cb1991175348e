// The gate panel of the selected-channel screen: "DYN 1", the gate or
// ducker curve with its threshold handle, the GR meter and the read-outs
// THRESH, RANGE, ATTACK, HOLD and DECAY. "#GATE_TYPE" in its children's
// addresses follows the block's type ("Gate" or "Ducking"); the type menu
// writes it.
#ifndef ORVANEGUI_COMMON_SELCHMODULE_WIDGET_SELCHMODULEGATE_H
#define ORVANEGUI_COMMON_SELCHMODULE_WIDGET_SELCHMODULEGATE_H

#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleGateComp.h"

namespace ORVANE {

class Widget_PopupMenu;

class Widget_SelChModuleGate : public Widget_SelChModuleGateComp {
    Q_OBJECT
public:
    enum Slot : unsigned { SLOT_TYPE = 1, SLOT_THRESHOLD = 2, SLOT_RANGE = 3, SLOT_ON = 4 };

    explicit Widget_SelChModuleGate(QWidget* parent);

    kerr_t setChildrenPaintDelegate();
    kerr_t updateGateType();
    QString getGateTypeName() const;
    QString getGateTypeTitle(unsigned int index) const;
    bool isGateType() const;
    unsigned int getGateTypeMenuIndex() const;
    kerr_t switchGraphCurve(bool isGate);
    Widget_PopupMenu* popupMenu() const { return m_Menu; }

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t refreshContents() override;
    bool drawnFromCurrentValues() const override;
    kerr_t createGraph(UIWidgets::PABase* base) override;
    kerr_t setHandlePosition(const UIWidgets::PAWidget& handle, const QPoint& centre) override;
    OrvaneMeterPool::METERING_POINT grMeteringPoint() const override { return 12; }
    OrvaneMeterPool::METERING_POINT inputMeteringPoint() const override { return 10; }
    OrvaneMeterPool::METERING_POINT outputMeteringPoint() const override { return 13; }

public slots:
    void showTypePopupMenu(UIWidgets::PAButton* pButton);
    void onSelectTypePopupMenu(int32_t index);
    void encoderHandle(UIWidgets::PAWidget* widget, UIWidgets::HUIEncoderEvent& event,
                       bool& returnConsumed) override;

private:
    Widget_PopupMenu* m_Menu = nullptr;
};

}  // namespace ORVANE

#endif
