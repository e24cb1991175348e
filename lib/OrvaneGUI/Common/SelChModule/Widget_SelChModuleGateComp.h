// The shared base of the compressor and gate panels of the selected-channel
// screen: the graph area with its transfer curve and the draggable threshold
// handle (mouse, focus pulse, touch-and-turn knob, panel keys), the level dot
// on the curve, the gain-reduction meter beside the graph and a column of
// five parameter read-outs. The subclasses bring the curve, the threshold
// mapping and their metering points.
#ifndef ORVANEGUI_COMMON_SELCHMODULE_WIDGET_SELCHMODULEGATECOMP_H
#define ORVANEGUI_COMMON_SELCHMODULE_WIDGET_SELCHMODULEGATECOMP_H

#include <QList>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QTimeLine>

#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleAbstract.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"

namespace ORVANE {

class Widget_AbstractCurve;
class Widget_ParameterLabel;

class Widget_SelChModuleGateComp : public Widget_SelChModuleAbstract {
    Q_OBJECT
public:
    struct PARAMETER_INFO {
        const char* title;
        const char* address;
    };
    static constexpr int kPressMs = 100;
    static constexpr int kDragDistance = 5;
    static constexpr int kCurveTop = 6;  // the curve's offset inside the graph base
    // The graph rectangle inside the curve widget.
    static QRectF graphRect() { return QRectF(2.0, 6.0, 144.0, 144.0); }

    explicit Widget_SelChModuleGateComp(QWidget* parent);
    ~Widget_SelChModuleGateComp() override;

    virtual kerr_t createGraph(UIWidgets::PABase* base);
    virtual kerr_t createHandle(UIWidgets::PABase* base);
    virtual kerr_t recalcGraphData();
    virtual kerr_t setHandlePosition(const UIWidgets::PAWidget& handle, const QPoint& centre);
    virtual kerr_t updateHandlePosition(UIWidgets::PAWidget& handle);
    virtual kerr_t updateGRMeter();
    virtual OrvaneMeterPool::METERING_POINT grMeteringPoint() const = 0;
    virtual OrvaneMeterPool::METERING_POINT inputMeteringPoint() const = 0;
    virtual OrvaneMeterPool::METERING_POINT outputMeteringPoint() const = 0;

    kerr_t setChInfo(const OrvaneChInfo& channel) override;
    kerr_t updateMeter() override;
    kerr_t setDefaultFocus() override;
    kerr_t prePaintEvent(QPainter& painter) override;
    kerr_t refreshContents() override;
    bool drawnFromCurrentValues() const override;

    kerr_t setGraph();
    kerr_t setGRMeter();
    kerr_t createParamterLabels(const PARAMETER_INFO* info, unsigned int count, const QPoint& origin,
                                const QSize& size);
    kerr_t updateGRMeterColor(bool on);
    kerr_t updateGRMeterAccessor();
    kerr_t createIOMeterAccessor();
    kerr_t updateIOMeterLevel();
    kerr_t deleteMeterAccessor();
    kerr_t mouseGraphPress();
    kerr_t setSelectedHandle(UIWidgets::PAWidget* widget);
    kerr_t updateSelectedHandle(UIWidgets::PAWidget* widget);

    Widget_AbstractCurve* curve() const { return m_Curve; }
    UIWidgets::PABase* graphBase() const { return m_GraphBase; }
    UIWidgets::PAButton* handle() const { return m_Handle; }
    Widget_Meter* grMeter() const { return m_GRMeter; }
    const QList<Widget_ParameterLabel*>& parameterLabels() const { return m_Labels; }
    UIWidgets::PAWidget* selectedHandle() const { return m_Selected; }
    bool isDragging() const { return m_Dragging; }
    bool isPressPending() const { return m_PressTimer != 0; }
    QTimeLine& focusTimeLine() { return m_TimeLine; }
    // Input, input partner, output, output partner; null where none.
    const Widget_Meter::OrvaneMeterAccessor* meterAccessor(int which) const {
        return which >= 0 && which < 4 ? m_Accessors[which] : nullptr;
    }

public slots:
    void mouseGraph(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);
    void paintHandle(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void focusHandle(UIWidgets::PAWidget* widget, QFocusEvent& event, bool& returnConsumed);
    void panelHandle(UIWidgets::PAWidget* widget, UIWidgets::HUIButtonEvent& event, bool& returnConsumed);
    virtual void encoderHandle(UIWidgets::PAWidget* widget, UIWidgets::HUIEncoderEvent& event,
                               bool& returnConsumed);
    void updateFocusHandle();
    void paintGraphAreaBG(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void timerEvent(QTimerEvent* e) override;
    // The panel's widget table, then the open button and the children's
    // delegates, graph, meter and read-outs; the subclasses call it.
    kerr_t buildChildren(const OrvaneWidgetFactory::WidgetData* widgetTable, const PARAMETER_INFO* labels,
                         unsigned int labelCount);
    // The ON key ("Dyn1On" or "Dyn2On").
    UIWidgets::PAButton* onKey() const;
    // Names, places and binds the subclass's curve (null when its allocation
    // failed) and keeps it as the panel's curve.
    kerr_t installCurve(Widget_AbstractCurve* curve, const char* const* slotNames, unsigned int slotCount);
    // The ON key's state changed: the GR meter's look, and the handle selected
    // when the panel's own ON key switched the block on.
    kerr_t onKeyChanged(const ModelFramework::IModelData& data);
    // The handle follows a changed threshold, range or depth.
    kerr_t followCurve();
    // Where the handle stands for the curve's threshold.
    QPoint handlePosition(const QWidget& handle) const;
    // Whether the GR meter shows the look of an ON key that is `on`.
    bool grMeterShows(bool on) const { return m_GRMeterOn == (on ? 1 : 0); }
    // The threshold parameter's value (dB times its scaling) at a handle centre.
    int thresholdValueAt(const QPoint& centre, const ModelFramework::IModelData& threshold) const;
    // Steps the parameter of slot by a knob turn.
    kerr_t stepSlot(unsigned int slot, const UIWidgets::HUIEncoderEvent& event);

    UIWidgets::ParameterAccessor m_Accessor;
    Widget_AbstractCurve* m_Curve = nullptr;
    UIWidgets::PABase* m_GraphBase = nullptr;
    UIWidgets::PAButton* m_Handle = nullptr;
    Widget_Meter* m_GRMeter = nullptr;
    int m_GRMeterOn = -1;  // the ON state of the GR meter's look, -1 none
    QList<Widget_ParameterLabel*> m_Labels;
    UIWidgets::PAWidget* m_Selected = nullptr;
    int m_PressTimer = 0;
    bool m_Dragging = false;
    QPoint m_PressPoint;
    QPoint m_GrabPosition;
    Widget_Meter::OrvaneMeterAccessor* m_Accessors[4] = {nullptr, nullptr, nullptr, nullptr};
    QTimeLine m_TimeLine;
};

}  // namespace ORVANE

#endif
