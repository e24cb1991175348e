// The leveler page of the stereo inputs: on switch, threshold and gain with
// the leveler's transfer curve and its meters. It always edits the leveler
// of the first stereo input, whichever channel is selected; its widgets show
// only on products whose stereo inputs carry the leveler (the older family).
// GUI thread only.
#ifndef ORVANEGUI_MAIN_VIEW_SELCHLEVELER_H
#define ORVANEGUI_MAIN_VIEW_SELCHLEVELER_H

#include "OrvaneGUI/Main/View_AbstractSelCh.h"

namespace ORVANE {

class Widget_CompCurve;

class View_SelChLeveler : public View_AbstractSelCh {
    Q_OBJECT
public:
    static constexpr unsigned int kModuleLeveler = 13;
    enum Tag : unsigned int {
        TAG_THRESHOLD = 0,
        TAG_GAIN = 2,
        TAG_GR_METER = 3,
        TAG_ON = 6,
        TAG_CURVE = 9,
        TAG_THRESHOLD_VALUE = 10,
        TAG_GAIN_VALUE = 11,
    };

    View_SelChLeveler(UIWidgets::ViewInfo& info, QWidget* parent);

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    unsigned int getModuleType() const override { return m_moduleType; }

    kerr_t ShowOrHideWidgetsOfAll(bool show);
    Widget_CompCurve* curve() const { return m_Curve; }
    // The text of a value label: whole dB of a value in 1/100 dB, truncated
    // towards zero ("-12dB"); empty without a value.
    static QString valueText(const KVariant& value);

public slots:
    void paintLabel(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    kerr_t ConstructWidget();

    Widget_CompCurve* m_Curve = nullptr;
};

}  // namespace ORVANE

#endif
