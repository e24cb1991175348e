// The graphic-EQ panel of the selected-channel screen, for a mix or the
// stereo bus: the GEQ on key, 31 band faders seen through a window five
// faders wide, a gain read-out over each, the count of bands that may still
// leave flat, an overview of the whole response whose highlight marks the
// window (tap or drag it to move the window), the key that puts the GEQ on
// the physical faders and the open button of "View_SelChGEQ". The touch and
// turn knob steps the focused band's gain or, in band-select mode, moves
// the focus between bands; SHIFT toggles that mode, held it resets the
// band. The panel holds no band values of its own. GUI thread only.
#ifndef ORVANEGUI_COMMON_SELCHMODULE_WIDGET_SELCHMODULEGEQ_H
#define ORVANEGUI_COMMON_SELCHMODULE_WIDGET_SELCHMODULEGEQ_H

#include <map>
#include <memory>
#include <utility>

#include <QPoint>
#include <QPolygonF>
#include <QRect>
#include <QTimer>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneGUI/Common/SelChModule/EqResponseCurves.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleAbstract.h"
#include "OrvaneGUI/Common/SelChModule/calc_GEQ.h"
#include "OrvaneGUI/Common/Widget_GEQ.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"

class QPixmap;

namespace UIWidgets {
class PABase;
class PAButton;
class PALabel;
class PAScrollArea;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_Slider;

class Widget_SelChModuleGEQ : public Widget_SelChModuleAbstract {
    Q_OBJECT
public:
    enum Slot : unsigned {
        SLOT_GEQ_ON = 2,
        SLOT_BAND_GAIN = 3,
        SLOT_ON_FADER = 4,
        SLOT_TARGET_GEQ = 5,
        SLOT_SENDS_ON_FADER = 6,
        SLOT_KNOB_ASSIGN = 7,
        SLOT_BAND_SELECT = 8,
    };
    static constexpr unsigned kBands = 31;
    static constexpr int kPitch = 43;
    static constexpr int kWindow = 215;
    static constexpr unsigned kCurvePoints = 211;
    // Writes from the physical faders carry 97 + the fader's number.
    static constexpr unsigned char kPanelFaderFactor = 97;

    typedef Widget_GEQ::FaderPage FaderPage;
    typedef Widget_GEQ::FaderPageTable FaderPageTable;

    explicit Widget_SelChModuleGEQ(QWidget* parent);
    ~Widget_SelChModuleGEQ() override;

    kerr_t setChInfo(const OrvaneChInfo& channel) override;
    kerr_t setDefaultFocus() override;
    kerr_t openView() override;
    kerr_t prePaintEvent(QPainter& painter) override;
    kerr_t refreshContents() override;
    bool drawnFromCurrentValues() const override;
    kerr_t updateShiftLedStatus(bool off) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;

    kerr_t setStartBand(unsigned band);
    kerr_t setTargetGEQ(unsigned number);
    kerr_t setGEQOnFader(bool on);
    unsigned getTargetGEQNumber() const;
    kerr_t getFaderDisplayRange(unsigned& first, unsigned& last, bool floorFirst) const;
    kerr_t getFaderDisplayRangeRaw(double& from, double& to) const;
    kerr_t changeFaderPage();
    kerr_t refreshStartBand();
    kerr_t updateAvailableBands();
    kerr_t updateFaders();
    kerr_t moveHighlightRect(int x);
    kerr_t updateFaderScroll();
    kerr_t toggleGEQKnobAssign();
    kerr_t clearTargetGEQ();
    kerr_t refreshTargetGEQ();
    kerr_t refreshGraphCache();
    kerr_t setSelectedBandFocus(bool animated);
    kerr_t adjustFocusedSliderScope(bool animated);
    kerr_t adjustFocusedSliderScopeUnchangeFaderRange(bool animated);
    unsigned getRTAOffset() const { return 0; }

    // The overview graph.
    kerr_t drawGraphBackground(const UIWidgets::PAWidget& widget, QPainter& painter);
    kerr_t drawGraphBackgroundRTA(const UIWidgets::PAWidget& widget, QPainter& painter);
    kerr_t drawGraph(const UIWidgets::PAWidget& widget, QPainter& painter);
    kerr_t getEqMemoryData(calc_GEQ::EqMemoryData& data) const;
    kerr_t makePolygon(QPolygonF& polygon, unsigned int count, const double* values, float height) const;
    kerr_t drawFilter(QPainter& painter, QPolygonF polygon, bool active, bool);
    kerr_t drawFreqPoint(QPainter& painter, const double*, unsigned int xEnd, unsigned int height);
    kerr_t getGainBandValue(unsigned int band, KVariant& value) const;

    // State, for the screens and tests.
    Widget_Slider* fader(unsigned band) const;
    UIWidgets::PALabel* gainLabel(unsigned band) const;
    UIWidgets::PAScrollArea* faderScroll() const { return m_FaderScroll; }
    UIWidgets::PABase* graphOverview() const { return m_GraphOverview; }
    const QRect& highlightRect() const { return m_HighlightRect; }
    double visibleFrom() const { return m_VisibleFrom; }
    double visibleTo() const { return m_VisibleTo; }
    unsigned faderPage() const { return m_FaderPage; }
    const FaderPageTable* faderPages() const { return m_FaderPages; }
    unsigned knobAssign() const { return m_KnobAssign; }
    int encoderPushState() const { return m_EncoderPushState; }
    bool overviewDirty() const { return m_OverviewDirty; }
    unsigned overviewRedraws() const { return m_OverviewRedraws; }
    const EqResponseCurves<31>& curves() const { return m_Curves; }
    UIWidgets::PAButton* faderAssignButton() const { return m_FaderAssignButton; }

public slots:
    void mouseEventFaderAssignWrapper(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);
    void releaseButtonFaderAssign(UIWidgets::PAButton* button);
    void faderScrolled();
    void faderFocuced(ORVANE::Widget_Slider& fader, bool focusIn);
    void mouseGraphOverview(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);
    void paintGraphOverview(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void encoderEventSlider(UIWidgets::PAWidget* widget, UIWidgets::HUIEncoderEvent& event, bool& returnConsumed);
    void panelButtonEventSlider(UIWidgets::PAWidget* widget, UIWidgets::HUIButtonEvent& event, bool& returnConsumed);
    void panelShiftHolded();
    void paintSliderKnobEvent(ORVANE::Widget_Slider& fader, QPainter& painter, QRect knobRect);
    void paintGraphBGColor(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    bool panelButtonPress(UIWidgets::HUIButtonEvent* e) override;
    bool panelButtonRelease(UIWidgets::HUIButtonEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void timerEvent(QTimerEvent*) override {}

private:
    bool build();
    kerr_t setFaderAssignButton();
    kerr_t setFaderBaseWidgets();
    void setChildrenPaintDelegate();
    kerr_t setFreqLabel(unsigned first, unsigned last);
    kerr_t updateFaderSlider(Widget_Slider& fader, bool geqOn);
    kerr_t bandGainChanged(const ModelFramework::IModelData& data);
    Widget_Slider* focusedFader() const;
    bool isEditorApp() const;
    void markOverview();
    kerr_t writeSlot(unsigned slot, const KVariant& value);
    kerr_t scrollTo(int offset, bool animated);

    UIWidgets::PAButton* m_FaderAssignButton = nullptr;
    double m_VisibleFrom = 0.0;
    double m_VisibleTo = 0.0;
    QPixmap* m_OverviewCache = nullptr;
    bool m_OverviewDirty = true;
    calc_GEQ::EqMemoryData m_OverviewFrom{};  // what the overview drew last
    bool m_OverviewDrawn = false;
    int m_FadersStyledOn = -1;  // the GEQ ON state of the faders' look, -1 none or mixed
    unsigned m_AvailableShown = ~0u;
    unsigned m_OverviewRedraws = 0;
    calc_GEQ* m_GeqCalc = nullptr;
    const unsigned m_SampleRate = 48000;
    EqResponseCurves<31> m_Curves;
    T_FILTER_PRMS<31> m_Prms{};
    T_FILTER_COEFS<31> m_Coefs{};
    UIWidgets::PABase* m_GraphOverview = nullptr;
    UIWidgets::PAScrollArea* m_FaderScroll = nullptr;
    UIWidgets::PABase* m_FaderBase = nullptr;
    QRect m_HighlightRect;
    bool m_OverviewDragging = false;
    QPoint m_PressPoint;
    QPoint m_PressHighlightPos;
    MMSFUNC::FieldCollectionForKR m_Fields;
    OrvaneMMSLinkControl m_LinkControl;
    std::map<unsigned, std::pair<Widget_Slider*, UIWidgets::PALabel*>> m_Bands;
    const FaderPageTable* m_FaderPages = nullptr;
    unsigned m_FaderPage = 0;
    UIWidgets::ParameterAccessor m_Accessor;
    int m_EncoderPushState = 0;
    QTimer m_ShiftHoldTimer;
    unsigned m_KnobAssign = 0;
    Widget_Slider* m_ShiftSlider = nullptr;
    bool m_PageOpening = false;
};

}  // namespace ORVANE

#endif
