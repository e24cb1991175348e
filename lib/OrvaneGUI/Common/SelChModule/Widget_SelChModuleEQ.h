// The parametric-EQ panel of the selected-channel screen: the channel EQ's
// live response graph with one draggable handle per filter (HP, LP, L, LM,
// HM, H), the EQ, HPF/LPF and one-knob ON keys, and the value keys Q, F, G
// of the selected band that choose what the touch-and-turn knob edits. In
// one-knob mode a depth slider takes the value keys' place. Behind the
// curves the graph shows nothing, the analyser (console only) or a piano.
// GUI thread only.
#ifndef ORVANEGUI_COMMON_SELCHMODULE_WIDGET_SELCHMODULEEQ_H
#define ORVANEGUI_COMMON_SELCHMODULE_WIDGET_SELCHMODULEEQ_H

#include <QList>
#include <QPen>
#include <QPixmap>
#include <QPoint>
#include <QPolygonF>
#include <QPropertyAnimation>
#include <QTimeLine>
#include <QTimer>

#include "OrvaneGUI/Common/SelChModule/EqGraphCommon.h"
#include "OrvaneGUI/Common/SelChModule/EqResponseCurves.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleAbstract.h"
#include "OrvaneGUI/Common/SelChModule/calc_EQ.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"

class QPixmap;

namespace UIWidgets {
class PABase;
class PAButton;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_SelChModuleEQ : public Widget_SelChModuleAbstract {
    Q_OBJECT
public:
    // Parameter slots (0 is the base's current module).
    enum Slot : unsigned {
        SLOT_EQ_ON = 1,
        SLOT_HPF_ON = 2, SLOT_HPF_FREQ = 3, SLOT_HPF_SLOPE = 4,
        SLOT_LPF_ON = 5, SLOT_LPF_FREQ = 6, SLOT_LPF_SLOPE = 7,
        SLOT_ONEKNOB_ON = 8, SLOT_ONEKNOB_MODE = 9, SLOT_ONEKNOB_DEPTH = 10,
        SLOT_BAND_L = 11,   // type, frequency, gain, Q
        SLOT_BAND_L_HPF_ON = 15,
        SLOT_BAND_LM = 16, SLOT_BAND_HM = 20, SLOT_BAND_H = 24,
        SLOT_BAND_H_LPF_ON = 28,
        SLOT_KNOB_ASSIGN = 29, SLOT_BAND_SELECT = 30, SLOT_RTA_OFFSET = 31,
        SLOT_NONE = 32,
    };
    enum HandleTag : unsigned { TAG_HP = 3, TAG_LP = 4, TAG_L = 5, TAG_LM = 6, TAG_HM = 7, TAG_H = 8 };
    enum KnobAssign : unsigned { KNOB_NONE = 0, KNOB_F = 1, KNOB_G = 2, KNOB_Q = 3, KNOB_DEPTH = 4 };
    enum BackgroundMode : unsigned { BG_PLAIN = 0, BG_RTA = 1, BG_PIANO = 2 };
    static constexpr int kHandleWidth = 82;
    static constexpr int kHandleHeight = 88;
    static constexpr unsigned kGraphWidth = 422;   // x 8 to 429
    static constexpr unsigned kGraphHeight = 214;  // y 27 to 240
    static constexpr int kShakeMs = 400;

    explicit Widget_SelChModuleEQ(QWidget* parent);
    ~Widget_SelChModuleEQ() override;

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t setDefaultFocus() override;
    kerr_t refreshContents() override;
    kerr_t refreshContentsAfterRebinding() override;
    kerr_t updateShiftLedStatus(bool off) override;

    // 0x80000000 for null (the previous widget kept).
    kerr_t setRTAOffsetWidget(UIWidgets::PAWidget* widget);

    bool isOneKnobOn() const { return modelValueUInt(SLOT_ONEKNOB_ON) != 0; }
    kerr_t getOneKnobMode(QString& mode) const;
    unsigned getRTAOffset() const { return modelValueUInt(SLOT_RTA_OFFSET); }
    UIWidgets::PAWidget* focusedWidget() const;
    // 0 "LabelQ", 1 "LabelF", 2 "LabelG", 3 "BandL_HPFOn", 4 "BandH_LPFOn".
    bool isVisibleQFG(unsigned index) const;
    kerr_t notifyOneKnobMode();
    kerr_t toggleBackgroundMode();

    // Handles and their parameters.
    static bool isHandleWidget(const UIWidgets::PAWidget* widget);
    unsigned getModelNoBandType(const UIWidgets::PAWidget* handle) const;
    unsigned getModelNoBandFreq(const UIWidgets::PAWidget* handle) const;
    unsigned getModelNoBandGain(const UIWidgets::PAWidget* handle) const;
    unsigned getModelNoBandQ(const UIWidgets::PAWidget* handle) const;
    UIWidgets::PAButton* handle(unsigned tag) const;
    const QList<UIWidgets::PAButton*>& handles() const { return m_Handles; }
    UIWidgets::PAButton* selectedHandle() const { return m_SelectedHandle; }
    UIWidgets::PAButton* draggedHandle() const { return m_DraggedHandle; }
    UIWidgets::PAButton* findNearbyHandle(const QPoint& point, bool enabledOnly) const;

    // Knob assignment and focus.
    unsigned getKnobAssign() const;
    kerr_t setKnobAssign(unsigned value);
    kerr_t updateKnobAssign();
    kerr_t toggleKnobAssign();
    kerr_t updateHandlePosition(UIWidgets::PAButton* handle);
    kerr_t updateHandlePositionAll();
    kerr_t setHandlePosition(UIWidgets::PAButton* handle, const QPoint& centre);
    kerr_t updateSelectedHandle(UIWidgets::PAButton* handle, bool keepPrevious);
    kerr_t setSelectedHandle(UIWidgets::PAButton* handle, bool keepPrevious);
    kerr_t updateFocusTarget(UIWidgets::PAWidget* target);
    unsigned restoreCurrentBankSelect(unsigned category) const;
    kerr_t saveCurrentBankSelect(unsigned category, unsigned tag);

    // Graph.
    kerr_t drawGraph(QPainter& painter);
    kerr_t drawGraph(QPainter& painter, const calc_EQ::EqMemoryData& memory);
    kerr_t getEqMemoryData(calc_EQ::EqMemoryData& data) const;
    void makePolygon(QPolygonF& polygon, unsigned int count, const double* values, unsigned int height) const;
    void drawFilter(QPainter& painter, QPolygonF polygon, bool active, bool oneKnob);
    void drawOneFilter(QPainter& painter, QPolygonF polygon, bool active = true, bool oneKnob = false);
    // keepAlike: no drawing when the curves' inputs are those of the shown
    // picture (a channel with the same EQ) or of the one shown before it
    // (a selection back to the channel before), which is swapped back in.
    kerr_t refreshGraphCache(bool keepAlike = false);
    kerr_t refreshContentsKeeping(bool keepAlike);
    kerr_t drawGraphBackground(const UIWidgets::PAWidget& widget, QPainter& painter);
    kerr_t drawGraphBackgroundRTA(const UIWidgets::PAWidget& widget, QPainter& painter);
    kerr_t drawGraphBackgroundPiano(const UIWidgets::PAWidget& widget, QPainter& painter);
    // Height of an analyser bar for a level (above 126 limited to 126).
    static int rtaBarHeight(unsigned level);

    UIWidgets::PABase* graph() const { return m_Graph; }
    const QPixmap* graphCache() const { return m_GraphCache; }
    bool graphDirty() const { return m_GraphDirty; }
    unsigned graphRedraws() const { return m_GraphRedraws; }
    unsigned backgroundMode() const { return m_BackgroundMode; }
    unsigned hpfResolution() const { return m_HPFResolution; }
    unsigned lpfResolution() const { return m_LPFResolution; }
    const EqResponseCurves<4>& bandCurves() const { return m_BandCurves; }
    const EqResponseCurves<2>& passCurves() const { return m_PassCurves; }
    QPropertyAnimation& shakeAnimation() { return m_Shake; }
    QTimeLine& focusPulse() { return m_FocusPulse; }
    int pressTimer() const { return m_PressTimer; }
    int cacheTimer() const { return m_CacheTimer; }
    int rtaTimer() const { return m_RTATimer; }
    unsigned shiftState() const { return m_Keys.shiftState(); }
    unsigned knobKeyState() const { return m_Keys.knobState(); }
    bool rtaOffsetPressed() const { return m_RTAOffsetPressed; }

public slots:
    void paintGraph(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void mouseGraph(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);
    void touchGraph(UIWidgets::PAWidget* widget, QTouchEvent& event, bool& returnConsumed);
    void paintHandle(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void focusHandle(UIWidgets::PAWidget* widget, QFocusEvent& event, bool& returnConsumed);
    void mouseHandle(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);
    void encoderHandle(UIWidgets::PAWidget* widget, UIWidgets::HUIEncoderEvent& event, bool& returnConsumed);
    void panelHandle(UIWidgets::PAWidget* widget, UIWidgets::HUIButtonEvent& event, bool& returnConsumed);
    void mouseRTAOffset(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);
    void updateFocusHandle();
    void paintQFG(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintLPF_HPF(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintManualBase(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void panelShiftHolded();
    void paintOneKnob(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void timerEvent(QTimerEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool panelButtonPress(UIWidgets::HUIButtonEvent* e) override;
    bool panelButtonRelease(UIWidgets::HUIButtonEvent* e) override;
    // The panel's own paint holds no value. What its channel's values draw
    // (the graph's picture, the handles' places, the value keys' texts and
    // the keys shown) is brought up to date, with repaints where it changed,
    // by the refresh that follows a rebinding; the slots that draw into its
    // parts (knob assignment, analyser offset) name no channel. A repaint of
    // the whole panel would draw the graph and every handle again on each
    // selection of another kind.
    void repaintOtherValues() override {}

private:
    kerr_t createGraph();
    kerr_t createEQHandles();
    kerr_t setOneKnobButton();
    void setQFGButtonPaintDelegate();
    void setOneKnobPaintDelegate();
    void setButtonPaintDelegate();
    void setHPFLPFFactor();
    void setEQOnFactor();
    void cacheEQImages();
    kerr_t updateQFG();
    kerr_t updateModeBase();
    kerr_t updateOneKnobMode();
    unsigned makeResolution(unsigned slot) const;
    void mouseGraphPress();
    void deselectAll();
    void startShake();
    QString typeName(const UIWidgets::PAWidget* handle) const;
    unsigned frequencyWidth(const UIWidgets::PAWidget* handle) const;
    bool inPassMode(const UIWidgets::PAWidget* handle) const;
    UIWidgets::PAButton* button(const char* name) const;
    QString valueText(unsigned slot) const;

    UIWidgets::PABase* m_Graph = nullptr;
    QPixmap* m_GraphCache = nullptr;
    // The next picture, drawn before it replaces the shown one; after a swap
    // it holds the picture shown before, drawn from m_ScratchInputs.
    QPixmap m_GraphScratch;
    bool m_GraphDirty = true;
    unsigned m_GraphRedraws = 0;
    // What the shown picture was drawn from.
    struct GraphInputs {
        calc_EQ::EqMemoryData memory;
        int category;
        unsigned selectedTag;
        bool oneKnob;
        bool operator==(const GraphInputs& o) const;
    };
    GraphInputs m_DrawnInputs{};
    bool m_DrawnInputsKnown = false;
    GraphInputs m_ScratchInputs{};
    bool m_ScratchInputsKnown = false;
    bool m_ScratchAsShown = false;  // the same pixels as the shown picture
    const unsigned m_SampleRate = 48000;
    calc_EQ* m_Calc = nullptr;
    EqResponseCurves<4> m_BandCurves;
    EqResponseCurves<2> m_PassCurves;
    QPen m_CurvePens[4];
    QList<UIWidgets::PAButton*> m_Handles;
    // The keys and handles a category shows or hides, in the order of
    // EqGraphCommon::kHandleNames; found once, as a search by name on every
    // selection walks the whole panel nine times.
    UIWidgets::PAWidget* m_ShownPerCategory[9] = {};
    // The value keys, in the order of EqGraphCommon::kQFGNames.
    UIWidgets::PAButton* m_QFGKeys[5] = {};
    UIWidgets::PAButton* m_SelectedHandle = nullptr;
    UIWidgets::PAButton* m_PreviousHandle = nullptr;
    UIWidgets::PAButton* m_DraggedHandle = nullptr;
    QTimeLine m_FocusPulse;
    bool m_DragMoved = false;
    QPoint m_PressPoint;
    QPoint m_DragStart;
    int m_PinchDistance = -1;
    QPropertyAnimation m_Shake;
    unsigned m_BackgroundMode = BG_RTA;
    EqGraphCommon::BandKeys m_Keys;
    unsigned m_HPFResolution = 0;
    unsigned m_LPFResolution = 0;
    int m_RTATimer = 0;
    int m_CacheTimer = 0;
    int m_PressTimer = 0;
    UIWidgets::ParameterAccessor m_Accessor;
    UIWidgets::PAWidget* m_RTAOffsetWidget = nullptr;
    bool m_RTAOffsetPressed = false;
    QPoint m_ShakeOrigin;
};

}  // namespace ORVANE

#endif
