// The 31-band graphic-EQ editor of an AUX or STEREO channel: header keys
// (GEQ on, L/R link, recall safe, fader assign), the overview strip (summed
// response, dots of the visible bands, RTA bars, highlight of the visible
// range), a scrolling bank of 31 faders of which 9 show at once, the output
// meters and the count of bands that may still leave flat. The console panel
// reaches it as panel events and as band writes of the panel logic.
// GUI thread only.
#ifndef ORVANEGUI_COMMON_WIDGET_GEQ_H
#define ORVANEGUI_COMMON_WIDGET_GEQ_H

#include <stdint.h>

#include <map>
#include <memory>
#include <utility>

#include <QLinearGradient>
#include <QPixmap>
#include <QPolygonF>
#include <QRect>
#include <QTimer>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Common/SelChModule/EqResponseCurves.h"
#include "OrvaneGUI/Common/SelChModule/calc_GEQ.h"
#include "UI/GUISystem/gui_PAWidget.h"
#include "klib/KVariant.h"

namespace MMSFUNC {
class FieldCollectionForKR;
}
namespace UIWidgets {
class PAButton;
class PALabel;
class PAScrollArea;
}  // namespace UIWidgets

namespace ORVANE {

class OrvaneMMSLinkControl;
class Widget_Meter;
class Widget_Slider;

class Widget_GEQ : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    enum GEQType : int { GEQ_TYPE_DEFAULT = 0 };

    class ICallBack {
    public:
        virtual ~ICallBack() {}
        // The RTA display offset; its low 8 bits count.
        virtual unsigned getRTAOffset() const = 0;
    };

    // One product family's spread of the GEQ over the panel faders.
    struct FaderPage {
        unsigned startBand;
        double low, high;
    };
    struct FaderPageTable {
        unsigned pageCount;
        unsigned fadersPerPage;
        const FaderPage* pages;
    };

    static constexpr unsigned RSafeBitPositionExclusive = 0;
    static constexpr unsigned RSafeBitPositionFXGEQ = 8;
    static constexpr unsigned kBands = 31;
    static constexpr int kFaderPitch = 63;
    static constexpr int kGraphWidth = 575;
    static constexpr int kGraphHeight = 57;
    static constexpr unsigned kCurvePoints = 541;
    // Writer id of encoder turns on this screen; panel faders write 97 + n.
    static constexpr unsigned char kWriterEncoder = 36;
    static constexpr unsigned char kWriterPanelFader = 97;

    enum Slot : unsigned {
        SLOT_SELECTED_CH = 0,
        SLOT_RELATION = 1,
        SLOT_LRLINK = 2,
        SLOT_RSAFE_ON = 3,
        SLOT_RSAFE_TARGET = 4,
        SLOT_GEQ_ON = 5,
        SLOT_BAND_GAIN = 6,
        SLOT_ON_FADER = 7,
        SLOT_TARGET_GEQ = 8,
        SLOT_KNOB_ASSIGN = 9,
        SLOT_BAND_SELECT = 10,
        SLOT_LAST_ON_FADER = 11,
    };

    Widget_GEQ(QWidget* parent, GEQType type, OrvaneChInfo channel, ICallBack* callback);
    ~Widget_GEQ() override;

    kerr_t setSelChInfo(const OrvaneChInfo& channel);
    kerr_t setConditions(bool update);
    kerr_t setButtonRSafe();
    kerr_t updateShiftLedStatus(bool off);
    kerr_t setFaderInfo(unsigned page, unsigned startBand, unsigned endBand, unsigned focusBand);
    kerr_t setStartBand(unsigned band);
    void setUpper(bool upper);
    kerr_t setLastGEQOnFader(bool on);
    kerr_t clearTargetGEQ();
    kerr_t refreshTargetGEQ();
    kerr_t refreshGraphCache();
    void setGEQType(GEQType type) { m_Type = type; }
    GEQType geqType() const { return m_Type; }

    bool isStereo() const { return modelValueUInt(SLOT_RELATION) != 0; }
    unsigned getTargetGEQ_Number() const;
    kerr_t getGainBandValue(unsigned band, KVariant& value) const;
    kerr_t getFaderDisplayRange(unsigned& first, unsigned& last, bool floorFirst) const;
    kerr_t getFaderDisplayRangeRaw(double& first, double& last) const;

    kerr_t setGEQOnFader(bool on);
    kerr_t setTargetGEQ(unsigned number);
    kerr_t startTimerRTA();
    void deleteTimer(int& id);

    // Overview strip.
    kerr_t drawGraphBackground(const UIWidgets::PAWidget& widget, QPainter& painter);
    kerr_t drawGraphBackgroundRTA(const UIWidgets::PAWidget& widget, QPainter& painter);
    kerr_t drawGraph(const UIWidgets::PAWidget& widget, QPainter& painter);
    kerr_t drawFilter(QPainter& painter, QPolygonF polygon, bool on, bool);
    kerr_t drawFreqPoint(QPainter& painter, const double*, unsigned width, unsigned height);
    kerr_t makePolygon(QPolygonF& polygon, unsigned count, const double* dB, unsigned height);
    static void makeGraphGradient(QLinearGradient& gradient, double low, double high, const QColor& outside,
                                  const QColor& inside);
    // Strokes and fills a response polygon, green inside the highlight and
    // white (GEQ on) or grey outside, fading out at both ends. 0x80000000
    // for fewer than two points.
    static kerr_t drawGraphPath(QPainter& painter, const QPolygonF& polygon, bool on, const QRect& highlight,
                                int penWidth);

    // What the GEQ screens share: the knob titles and centres (tenths of a
    // hertz) of the 31 bands, the centres of the overview's frequency labels
    // (tags 1 to 11), the macros of a bus's GEQ addresses ("#GEQ" and
    // "#SEL_RSAFE_FXTYPE" as "Mix:3", "#GAIN_BAND_SEL_CH" as "/Mixing/Mix";
    // false for another category or when none occurs), a band's gain and
    // the start band that every mix and stereo bus shares on the faders.
    static const char* bandTitle(unsigned band);
    static unsigned bandFrequency(unsigned band);
    static unsigned freqLabelFrequency(unsigned tag);
    static bool expandBusMacros(const OrvaneChInfo& channel, QString& address);
    // The value is left as it was when the band has no gain parameter.
    static kerr_t readBandGain(const UIWidgets::PAWidget& widget, const OrvaneChInfo& channel, unsigned band,
                               KVariant& value);
    static kerr_t writeStartBand(MMSFUNC::FieldCollectionForKR& fields, unsigned startBand);
    kerr_t getEqMemoryData(calc_GEQ::EqMemoryData& data);
    kerr_t setFreqLabel(unsigned& first, unsigned& last);
    kerr_t moveHighlightRect(int left);
    kerr_t updateFaderScroll();
    // RTA bar height of a level (0: none), levels saturating at 126.
    static int rtaBarHeight(unsigned level);

    // Small operations the above are made of.
    kerr_t updateFaders();
    kerr_t updateAvailableBands();
    kerr_t setMeter();
    kerr_t changeFaderPage();
    kerr_t refreshStartBand();
    kerr_t adjustFocusedSliderScope();
    kerr_t adjustFocusedSliderScopeUnchangeFaderRange();
    kerr_t setSelectedBandFocus();
    kerr_t changeSelCh(bool toLeft);
    kerr_t toggleGEQKnobAssign();
    kerr_t setLRLinkItems(bool visible);

    // Test views of the state.
    const QRect& highlightRect() const { return m_Highlight; }
    unsigned currentPage() const { return m_Page; }
    const FaderPageTable* pageTable() const { return m_Table; }
    double firstBandPosition() const { return m_FirstPos; }
    double lastBandPosition() const { return m_LastPos; }
    int knobAssignMode() const { return m_KnobAssign; }
    Widget_Slider* fader(unsigned band) const;
    UIWidgets::PAScrollArea* faderScroll() const { return m_Scroll; }
    UIWidgets::PAWidget* graphOverview() const { return m_Overview; }
    const EqResponseCurves<31>& curves() const { return m_Curves; }
    unsigned encoderKeyState() const { return m_EncoderKey; }
    const OrvaneChInfo& channel() const { return m_Channel; }
    // Overlap of a page with the visible band range (product types 5 and 6).
    static double pageOverlap(const FaderPage& page, double first, double last);

signals:
    void requestViewOpen(QString viewName);

public slots:
    void faderScrolled();
    void faderFocuced(ORVANE::Widget_Slider& slider, bool focusIn);
    void paintSliderKnobEvent(ORVANE::Widget_Slider& slider, QPainter& painter, QRect knobRect);
    void encoderEventSlider(UIWidgets::PAWidget* widget, UIWidgets::HUIEncoderEvent& event, bool& returnConsumed);
    void panelButtonEventSlider(UIWidgets::PAWidget* widget, UIWidgets::HUIButtonEvent& event, bool& returnConsumed);
    void releaseButtonLinkOn(UIWidgets::PAButton*);
    void releaseButtonLinkL(UIWidgets::PAButton*);
    void releaseButtonLinkR(UIWidgets::PAButton*);
    void releaseButtonRecallSafe(UIWidgets::PAButton*);
    void releaseButtonFaderAssign(UIWidgets::PAButton*);
    void paintRecallSafeButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void panelShiftHolded();
    void paintGraphOverview(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void mouseGraphOverview(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);

protected:
    void timerEvent(QTimerEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    bool panelButtonPress(UIWidgets::HUIButtonEvent* e) override;
    bool panelButtonRelease(UIWidgets::HUIButtonEvent* e) override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;

private:
    void build();
    bool isEditorApp() const;
    bool isAux() const { return m_Channel.getCategory() == OrvaneChInfo::CH_CAT_AUX; }
    bool isStereoCh() const { return m_Channel.getCategory() == OrvaneChInfo::CH_CAT_STEREO; }
    kerr_t updateFaderSlider(Widget_Slider& slider, bool on);
    kerr_t setConditionButton(UIWidgets::PAButton* button, int state, bool update);
    Widget_Slider* focusedSlider() const;
    void giveFocus(unsigned band);
    kerr_t scrollTo(int offset, bool animated);
    void markOverview();
    bool handleShift(UIWidgets::HUIButtonEvent& event);
    kerr_t bandChanged(const ModelFramework::IModelData& data);
    kerr_t writeSlot(unsigned slot, const KVariant& value);

    GEQType m_Type;
    OrvaneChInfo m_Channel;
    double m_FirstPos = 0.0;
    double m_LastPos = 0.0;
    ICallBack* m_Callback;
    std::unique_ptr<QPixmap> m_Cache;
    bool m_Redraw = true;
    std::unique_ptr<calc_GEQ> m_Calc;
    uint32_t m_SampleRate = 48000;
    EqResponseCurves<31> m_Curves;
    T_FILTER_PRMS<31> m_Prms{};
    T_FILTER_COEFS<31> m_Coefs{};
    UIWidgets::PAWidget* m_Overview = nullptr;
    UIWidgets::PAWidget* m_OverviewBase = nullptr;
    UIWidgets::PAScrollArea* m_Scroll = nullptr;
    UIWidgets::PAWidget* m_FaderBase = nullptr;
    UIWidgets::PAButton* m_GEQOn = nullptr;
    UIWidgets::PAButton* m_LinkOn = nullptr;
    UIWidgets::PAButton* m_LinkL = nullptr;
    UIWidgets::PAButton* m_LinkR = nullptr;
    UIWidgets::PAButton* m_FaderAssign = nullptr;
    UIWidgets::PAButton* m_RecallSafeKey = nullptr;
    UIWidgets::PALabel* m_LabelRecallSafe = nullptr;
    UIWidgets::PALabel* m_AvailableBands = nullptr;
    UIWidgets::PALabel* m_FreqLabels[11] = {};
    QRect m_Highlight;
    bool m_Dragging = false;
    bool m_PressStored = false;
    QPoint m_PressPos;
    QPoint m_PressTopLeft;
    int m_TimerRTA = 0;
    std::unique_ptr<MMSFUNC::FieldCollectionForKR> m_Fields;
    std::unique_ptr<OrvaneMMSLinkControl> m_Link;
    std::map<unsigned, std::pair<Widget_Slider*, UIWidgets::PALabel*>> m_Faders;
    Widget_Meter* m_MeterMono = nullptr;
    Widget_Meter* m_MeterStL = nullptr;
    Widget_Meter* m_MeterStR = nullptr;
    const FaderPageTable* m_Table = nullptr;
    unsigned m_Page = 0;
    unsigned m_EncoderKey = 0;
    QTimer m_ShiftTimer;
    Widget_Slider* m_ShiftSlider = nullptr;
    int m_KnobAssign = 0;
    bool m_Upper = false;
};

}  // namespace ORVANE

#endif
