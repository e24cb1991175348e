// The selected-channel page of the parametric EQ: the EQ, HPF/LPF and
// one-knob keys with either the depth controls or the value keys Q, F, G
// and the band type pull-down of the selected band, the response graph with
// one draggable handle per filter (HP, LP, L, LM, HM, H), and the EQ output
// meters. Behind the curves the graph shows nothing, the analyser (console
// only) or a piano. The touch-and-turn knob edits what the value keys
// choose; SHIFT toggles F and G or, held, resets the band's gain. GUI
// thread only.
#ifndef ORVANEGUI_MAIN_VIEW_SELCHEQ_H
#define ORVANEGUI_MAIN_VIEW_SELCHEQ_H

#include <memory>

#include <QList>
#include <QPen>
#include <QPointer>
#include <QPoint>
#include <QPolygonF>
#include <QPropertyAnimation>
#include <QTimeLine>
#include <QTimer>

#include "OrvaneGUI/Common/SelChModule/EqGraphCommon.h"
#include "OrvaneGUI/Common/SelChModule/EqResponseCurves.h"
#include "OrvaneGUI/Common/SelChModule/calc_EQ.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Main/View_AbstractSelCh.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"

class QPixmap;

namespace MMSFUNC {
// Forward declared only, although the page owns one through a unique_ptr. The full type is needed
// wherever the constructor and destructor are defined, so those bodies cannot move into this
// header without its include.
class FieldCollectionForKR;
}

namespace UIWidgets {
class PABase;
class PAButton;
}  // namespace UIWidgets

namespace ORVANE {

class OrvaneMMSLinkControl;
class Widget_FocusableLabel;
class Widget_Meter;

// Drawing runs in two stages. refreshGraphCache turns the current parameters into curves in a
// pixmap when the dirty flag is set, and paintGraph lays that pixmap over a background drawn
// afresh on every paint. A change that affects the curves must therefore set the flag, since
// repainting the graph alone shows the old picture again.
class View_SelChEQ : public View_AbstractSelCh {
    Q_OBJECT
public:
    // Parameter slots (0 is the base's selected channel).
    enum Slot : unsigned {
        SLOT_EQ_ON = 1,
        SLOT_HPF_ON = 2, SLOT_HPF_FREQ = 3, SLOT_HPF_SLOPE = 4,
        SLOT_LPF_ON = 5, SLOT_LPF_FREQ = 6, SLOT_LPF_SLOPE = 7,
        SLOT_ONEKNOB_ON = 8, SLOT_ONEKNOB_MODE = 9, SLOT_ONEKNOB_DEPTH = 10,
        // Each band takes four consecutive slots in this order, so L has its type at 11, frequency
        // at 12, gain at 13 and Q at 14. The next free number, 15, goes to the extra switch of L,
        // and LM starts at 16.
        SLOT_BAND_L = 11,  // type, frequency, gain, Q
        SLOT_BAND_L_HPF_ON = 15,
        SLOT_BAND_LM = 16, SLOT_BAND_HM = 20, SLOT_BAND_H = 24,
        SLOT_BAND_H_LPF_ON = 28,
        SLOT_KNOB_ASSIGN = 29, SLOT_RELATION = 30, SLOT_BAND_SELECT = 31, SLOT_CURRENT_USER = 32,
        SLOT_RTA_OFFSET = 33,
        // One past the last real slot. A new slot goes before it and moves it up, otherwise a
        // valid slot would read as "no slot".
        SLOT_NONE = 34,
    };
    // The values must stay consecutive and in this order, because drawGraph subtracts TAG_HP to
    // index the filter sets: HP is 0, LP is 1, and L to H are 2 to 5.
    enum HandleTag : unsigned { TAG_HP = 3, TAG_LP = 4, TAG_L = 5, TAG_LM = 6, TAG_HM = 7, TAG_H = 8 };
    enum KnobAssign : unsigned { KNOB_NONE = 0, KNOB_F = 1, KNOB_G = 2, KNOB_Q = 3, KNOB_DEPTH = 4 };
    // toggleBackgroundMode steps through these values modulo 3, so they have to run from 0 without
    // gaps, and a further mode needs a larger modulus.
    enum BackgroundMode : unsigned { BG_PLAIN = 0, BG_RTA = 1, BG_PIANO = 2 };
    // The write origin of the page's own ON keys.
    static constexpr unsigned char kKeyOrigin = 37;
    static constexpr int kHandleWidth = 82;
    static constexpr int kHandleHeight = 88;
    // The plot inside the graph widget.
    static constexpr int kPlotLeft = 21;
    static constexpr int kPlotTop = 42;
    // Besides being a pixel width, this is the point count asked of both curve sets and the width
    // handed to makeResolution, so curves and frequency steps share one scale.
    static constexpr unsigned kPlotWidth = 600;
    static constexpr unsigned kPlotHeight = 276;
    // The row of level 0, which is kPlotTop plus half of kPlotHeight: 42 + 138 = 180. The filled
    // curves are closed along it, so it must follow any change to those two.
    static constexpr int kZeroRow = 180;

    View_SelChEQ(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SelChEQ() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;
    bool hasContextMenu() const override { return true; }
    kerr_t getBookmarkTitle(QString& out) const override;

    kerr_t refreshContents();
    kerr_t updateModeBase();
    kerr_t updateOneKnobMode();
    kerr_t updateBandType();
    kerr_t updateQFG();
    kerr_t updateKnobAssign();
    unsigned getKnobAssign() const;
    kerr_t setKnobAssign(unsigned value);
    // 0 "LabelQ", 1 "LabelF", 2 "LabelG", 3 "BandL_HPFOn", 4 "BandH_LPFOn".
    bool isVisibleQFG(unsigned index) const;
    kerr_t updateSelectedHandle(UIWidgets::PAWidget* handle, bool keepPrevious);
    kerr_t updateFocusTarget(UIWidgets::PAWidget* target);
    kerr_t restoreCurrentBankSelect(unsigned category);
    kerr_t updateShiftLedStatus(bool clear);
    kerr_t updateMenuStatus();
    kerr_t setMeter();
    kerr_t getOneKnobMode(QString& mode) const;
    static kerr_t getBandTypeIconPath(QString& path, unsigned tag, const char* typeName, bool selected);
    // The category's type names of a band handle (null past the last); none
    // for "HP", "LP" and categories without an EQ.
    static const char* bandTypeName(int category, unsigned tag, unsigned type);
    // The category's one-knob mode names.
    static QStringList oneKnobModes(int category);

    // Graph.
    unsigned makeResolution(unsigned slot) const;
    kerr_t updateHandlePosition(UIWidgets::PAWidget& handle);
    kerr_t updateHandlePositionAll();
    kerr_t setHandlePosition(const UIWidgets::PAWidget& handle, const QPoint& centre);
    UIWidgets::PAButton* findNearbyHandle(const QPoint& point, bool enabledOnly) const;
    void mouseGraphPress();
    // Steps from plain to analyser to piano and back to plain. In the editor the analyser step is
    // skipped, so the cycle there is plain, piano, plain. The meter timer runs or stops to match
    // the new mode.
    kerr_t toggleBackgroundMode();
    // Does nothing and returns 0 while the picture is up to date. Without a graph widget or pixmap
    // it returns kFail and leaves the dirty flag as it was.
    kerr_t refreshGraphCache();
    // Draws the curves only, without background, so the same code serves the transparent cache
    // and, when there is no cache, the widget itself. Returns kFail without the filter maths, and
    // 0 with nothing drawn when the frequency grid is empty.
    kerr_t drawGraph(const UIWidgets::PAWidget& widget, QPainter& painter);
    kerr_t getEqMemoryData(calc_EQ::EqMemoryData& data) const;
    // Writes one point per grid entry and stops at count or at the end of the grid, whichever
    // comes first. The length of levels is not checked, so the caller must supply at least that
    // many values.
    void makePolygon(QPolygonF& polygon, unsigned count, const double* levels, unsigned height) const;
    void drawFilter(QPainter& painter, QPolygonF polygon, bool on, bool oneKnob);
    // Returns 0 even if the analyser could not be drawn; the graph then simply shows its plain
    // background.
    kerr_t drawGraphBackground(const UIWidgets::PAWidget& widget, QPainter& painter);
    kerr_t drawGraphBackgroundRTA(const UIWidgets::PAWidget& widget, QPainter& painter);
    kerr_t drawGraphBackgroundPiano(const UIWidgets::PAWidget& widget, QPainter& painter);
    // Bar height of a meter level plus offset; the sum saturates at full scale.
    static int rtaBarHeight(unsigned level, unsigned offset);

    // Handles and their parameter slots (SLOT_NONE when a handle has none).
    static bool isHandleWidget(const UIWidgets::PAWidget* widget);
    static unsigned typeSlot(const UIWidgets::PAWidget* handle);
    static unsigned frequencySlot(const UIWidgets::PAWidget* handle);
    static unsigned gainSlot(const UIWidgets::PAWidget* handle);
    static unsigned qSlot(const UIWidgets::PAWidget* handle);
    UIWidgets::PAButton* handle(unsigned tag) const;
    const QList<UIWidgets::PAButton*>& handles() const { return m_Handles; }
    UIWidgets::PAWidget* selectedHandle() const { return m_SelectedHandle; }
    UIWidgets::PAButton* dragHandle() const { return m_DragHandle; }
    // Picks the one-knob variant of pens and fill images in drawGraph, so a change of this state
    // makes the cached picture stale.
    bool isOneKnobOn() const;

    UIWidgets::PABase* graph() const { return m_Graph; }
    const QPixmap* graphCache() const { return m_GraphCache; }
    bool graphDirty() const { return m_GraphDirty; }
    // Counts real redraws of the cache; calls of refreshGraphCache that find a clean picture do
    // not add to it.
    unsigned graphRedraws() const { return m_GraphRedraws; }
    unsigned backgroundMode() const { return m_BackgroundMode; }
    unsigned hpfResolution() const { return m_HPFResolution; }
    unsigned lpfResolution() const { return m_LPFResolution; }
    Widget_PopupMenu* popupMenu() const { return m_PopupMenu; }
    Widget_FocusableLabel* rtaOffsetLabel() const { return m_RTAOffset; }
    QPropertyAnimation& shakeAnimation() { return m_Shake; }
    QTimeLine& blinkTimeLine() { return m_Blink; }
    unsigned shiftState() const { return m_Keys.shiftState(); }
    unsigned touchTurnState() const { return m_Keys.knobState(); }
    int pinchDistance() const { return m_PinchDistance; }

public slots:
    // Connected to the graph widget's paint delegate. The background is not cached, so the
    // analyser bars can move without the curves being calculated again.
    void paintGraph(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void mouseGraph(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);
    void touchGraph(UIWidgets::PAWidget* widget, QTouchEvent& event, bool& returnConsumed);
    void paintHandle(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void focusHandle(UIWidgets::PAWidget* widget, QFocusEvent& event, bool& returnConsumed);
    void mouseHandle(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);
    void encoderHandle(UIWidgets::PAWidget* widget, UIWidgets::HUIEncoderEvent& event, bool& returnConsumed);
    void panelHandle(UIWidgets::PAWidget* widget, UIWidgets::HUIButtonEvent& event, bool& returnConsumed);
    void updateFocusHandle();
    void paintQFG(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void showManualPopup(UIWidgets::PAButton* button);
    void showOneKnobPopup(UIWidgets::PAButton* button);
    void selectedManualPopup(int32_t row);
    void selectedOneKnobPopup(int32_t row);
    kerr_t menuCopy();
    kerr_t menuPaste();
    kerr_t menuDefault();
    kerr_t menuCompare();
    kerr_t menuFlat();
    void panelShiftHolded();

protected:
    bool panelButtonPress(UIWidgets::HUIButtonEvent* e) override;
    bool panelButtonRelease(UIWidgets::HUIButtonEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    // Needs the "Graph" child widget to exist already. Call it once per page: a second call would
    // connect the delegates twice and overwrite the raw pointers.
    kerr_t createGraph();
    kerr_t createHandles();
    kerr_t createRTAOffset();
    void setupShake();
    void preloadImages();
    kerr_t toggleFG();
    void startShake();
    void graphRefreshSteps();
    kerr_t openPopup(const QStringList& rows, int current, bool manual);
    bool isPassHandle(const UIWidgets::PAWidget* handle) const;
    bool inPassMode(const UIWidgets::PAWidget* handle) const;
    const char* selectedTypeName() const;
    unsigned frequencyResolution(const UIWidgets::PAWidget* handle) const;
    UIWidgets::PAButton* button(const char* name) const;
    UIWidgets::PAWidget* namedWidget(const char* name) const;
    UIWidgets::PAWidget* focusedPAWidget() const;
    QString valueText(unsigned slot) const;
    kerr_t writeSlot(unsigned slot, const KVariant& value);
    kerr_t resetGain(const UIWidgets::PAWidget* handle);
    // Takes the id by reference because 0 means "not running". toggleBackgroundMode relies on that
    // to start the timer again later, and also calls this when no timer is running.
    void stopTimer(int& id);
    static bool inBackgroundToggle(const QPoint& point);

    std::unique_ptr<MMSFUNC::FieldCollectionForKR> m_Fields;
    std::unique_ptr<OrvaneMMSLinkControl> m_Link;
    bool m_StereoLinked = false;
    OrvaneChInfo m_StereoPartner;
    UIWidgets::PABase* m_Graph = nullptr;
    // Null if the allocation failed; paintGraph then draws the curves directly on each paint.
    QPixmap* m_GraphCache = nullptr;
    // Starts true so that the first refresh fills the still empty picture.
    bool m_GraphDirty = true;
    unsigned m_GraphRedraws = 0;
    // Used both to set up the filter maths and to evaluate the responses; the two must agree or
    // the curves would shift in frequency.
    const unsigned m_SampleRate = 48000;
    calc_EQ* m_Calc = nullptr;
    // Curves 0 to 3 belong to L, LM, HM and H. Curve 4 is the total, to which drawGraph adds the
    // pass filters in place while the EQ is on.
    EqResponseCurves<4> m_BandCurves;
    // Curve 0 is HP, curve 1 is LP and curve 2 is both together.
    EqResponseCurves<2> m_FilterCurves;
    // Indexed like the fill images: add 2 for "on" and 1 for one-knob, so pen 3 is the one for an
    // active one-knob EQ.
    QPen m_CurvePens[4];
    unsigned m_HPFResolution = 0;
    unsigned m_LPFResolution = 0;
    // Starts as the analyser even in the editor, where drawGraphBackground leaves the bars out and
    // the first toggle leads to the piano.
    unsigned m_BackgroundMode = BG_RTA;
    QList<UIWidgets::PAButton*> m_Handles;
    // May be null or a widget that is not a handle, so check with isHandleWidget before using its
    // tag. The white curve of the selected filter is part of the cached picture, so a new
    // selection needs a redraw too.
    UIWidgets::PAWidget* m_SelectedHandle = nullptr;
    UIWidgets::PAWidget* m_PreviousHandle = nullptr;
    // The band this page last wrote to the remembered band and whose change
    // notice has not come back yet (-1: none).
    int m_BandSelectEcho = -1;
    UIWidgets::PAButton* m_DragHandle = nullptr;
    bool m_DragMoved = false;
    QPoint m_PressPoint;
    QPoint m_DragStartPos;
    int m_PinchDistance = -1;
    QTimeLine m_Blink;
    QPropertyAnimation m_Shake;
    // Becomes null by itself when the menu is destroyed, so test it before each use.
    QPointer<Widget_PopupMenu> m_PopupMenu;
    bool m_PopupIsManual = false;
    EqGraphCommon::BandKeys m_Keys;
    UIWidgets::ParameterAccessor m_Accessor;
    Widget_FocusableLabel* m_RTAOffset = nullptr;
    Widget_Meter* m_Meters[3] = {nullptr, nullptr, nullptr};
    // The id of the analyser's repaint timer, 0 while it is stopped.
    int m_RTATimer = 0;
    int m_GraphTimer = 0;
    int m_PressTimer = 0;
};

}  // namespace ORVANE

#endif
