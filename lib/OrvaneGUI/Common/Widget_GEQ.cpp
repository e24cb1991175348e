/*
 * Binds one mix or stereo bus to a 31-band graphic equalizer page: a scrolling bank of gain
 * faders, and an overview strip with the response curve and a highlight over the bands in view.
 * Model changes enter through modelValueChanged, which updates keys and faders or marks the
 * overview for redrawing. Scrolling ends in faderScrolled, which moves the highlight and picks the
 * page of bands written as start band for the panel faders. Dragging the highlight runs the same
 * path backwards. m_Channel, m_Page, m_Highlight and the focused fader are the shared state, so a
 * new channel must go through setSelChInfo.
 */
#include "OrvaneGUI/Common/Widget_GEQ.h"

#include <math.h>

#include <utility>

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneHUI/OrvaneHUILEDAccessor.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_GUISystem.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PAContainer.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "UI/GUIWidget/gui_PAWidgetFactory.h"

namespace ORVANE {

namespace {

// Functions of the panel element ids (bits 23..16): the SHIFT key and the
// touch-and-turn knob.
constexpr unsigned kPanelKindShift = 7;
constexpr unsigned kPanelKindEncoder = 8;
// Handed to the three meters both when they are built and whenever setMeter points them at another
// bus.
constexpr unsigned kMeteringPointGEQOut = 14;
// Used in showEvent to ask for the name of the GEQ view, which is then compared with the view in
// focus.
constexpr unsigned kModuleTypeGEQ = 4;
// Between an icon and the words beside it.
constexpr int kIconGap = 4;

// Indexed by band number 0 to 30, in step with kBandFreq; a change in one table needs the same
// change in the other.
const char* const kBandTitles[31] = {"20",   "25",   "31.5", "40",    "50",   "63",  "80",    "100",
                                     "125",  "160",  "200",  "250",   "315",  "400", "500",   "630",
                                     "800",  "1k",   "1.25k", "1.6k", "2k",   "2.5k", "3.15k", "4k",
                                     "5k",   "6.3k", "8k",   "10k",   "12.5k", "16k", "20k"};
// In tenths of a hertz, so that 31.5 Hz stays a whole number: band 2 is 315 and band 17, titled
// 1k, is 10000. The values must ascend, because setFreqLabel compares them as a range.
const unsigned kBandFreq[31] = {200,   250,   315,   400,   500,   630,    800,    1000,   1250,   1600,  2000,
                                2500,  3150,  4000,  5000,  6300,  8000,   10000,  12500,  16000,  20000, 25000,
                                31500, 40000, 50000, 63000, 80000, 100000, 125000, 160000, 200000};
// Every third band from 0 to 30 gets a label over the overview, hence 11 of them.
const char* const kFreqLabelText[11] = {"20", "40", "80", "160", "315", "630", "1.25k", "2.5k", "5k", "10k", "20k"};
// Same unit and order as kBandFreq: entry 4, titled 315, is 3150, the value of band 12.
const unsigned kFreqLabelFreq[11] = {200, 400, 800, 1600, 3150, 6300, 12500, 25000, 50000, 100000, 200000};

// A page is its start band and the range of scroll positions, counted in bands, that belongs to
// it. Neighbouring ranges overlap, so that a small scroll back does not switch the page again.
const Widget_GEQ::FaderPage kPages1[] = {{0, 0.0, 30.0}};
// With 24 faders the second page starts at 7, because 7 + 24 - 1 = 30 puts the last fader on the
// last band. Page 0 holds until the view passes 24.5, and page 1 holds until the view's start
// falls below 6.5.
const Widget_GEQ::FaderPage kPages2[] = {{0, 0.0, 24.5}, {7, 6.5, 30.0}};
// The last page again ends on band 30: 15 + 16 - 1.
const Widget_GEQ::FaderPage kPages3[] = {{0, 0.0, 16.5}, {8, 7.5, 24.5}, {15, 14.5, 30.0}};
// Eight faders advance by four bands a page, except for the last step from 20 to 23, which ends
// the bank on band 30.
const Widget_GEQ::FaderPage kPages7[] = {{0, 0.0, 8.5},     {4, 3.5, 12.5},   {8, 7.5, 16.5},  {12, 11.5, 20.5},
                                         {16, 15.5, 24.5}, {20, 19.5, 28.5}, {23, 23.5, 30.0}};
// Page count, faders per page, pages. The count must match the length of the array, since the page
// loops rely on it alone.
const Widget_GEQ::FaderPageTable kTable1 = {1, 32, kPages1};
const Widget_GEQ::FaderPageTable kTable2 = {2, 24, kPages2};
const Widget_GEQ::FaderPageTable kTable3 = {3, 16, kPages3};
const Widget_GEQ::FaderPageTable kTable7 = {7, 8, kPages7};

// RTA bar heights for levels 69 to 126.
const int kRTAHeights[58] = {2,  2,  3,  3,  4,  4,  5,  6,  7,  8,  9,  10, 11, 13, 14, 16, 17, 19, 21, 23,
                             25, 26, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38, 38, 39, 39, 40, 40, 41, 41, 41,
                             42, 42, 42, 43, 43, 43, 43, 44, 44, 44, 44, 44, 44, 45, 45, 45, 45, 45};

// Integer division would round towards zero, which is wrong left of band 0: -31 / 63 gives 0, but
// the floor is -1.
int floorDiv(int a, int b) { return (int)floor((double)a / (double)b); }
// The counterpart for the first wholly visible band: 95 / 63 is 1.5 and gives 2.
int ceilDiv(int a, int b) { return (int)ceil((double)a / (double)b); }
int clampBand(int v) { return v < 0 ? 0 : (v > 30 ? 30 : v); }

// The parent owns the key under Qt's rules, so the pointers kept in members are not deleted here.
// A null title becomes an empty one.
UIWidgets::PAButton* makeKey(QWidget* parent, const char* name, UIWidgets::PAButton::ButtonType type, QRect geometry,
                            const char* title) {
    auto* b = new UIWidgets::PAButton(parent, type, QString::fromLatin1(title ? title : ""), 0);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    return b;
}

// Callers drop the result, as the parent owns the picture. Siblings stack in the order they are
// made, so the place of the call decides what the picture covers.
UIWidgets::PABase* makeImage(QWidget* parent, QRect geometry, const char* path) {
    auto* b = new UIWidgets::PABase(parent);
    b->setGeometry(geometry);
    (void)b->addState(KVariant(), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, path);
    return b;
}

// A null name leaves the object name unset, which the unnamed frequency and value labels use.
UIWidgets::PALabel* makeLabel(QWidget* parent, const char* name, QRect geometry, const char* title, unsigned font,
                              const QColor& colour) {
    auto* l = new UIWidgets::PALabel(parent);
    if (name) l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    (void)l->setTitle(QString::fromUtf8(title));
    (void)l->setTitleFontId(font);
    (void)l->setTitleColor(colour);
    return l;
}

}  // namespace

// The highlight is to the overview's width what nine fader pitches are to the 2016 pixels of the
// fader bank. The two-point QRect includes its last pixel, hence the - 1 on both sides. m_Table
// must be chosen before build(), which ends by working out the page.
Widget_GEQ::Widget_GEQ(QWidget* parent, GEQType type, OrvaneChInfo channel, ICallBack* callback)
    : PAWidget(parent),
      m_Type(type),
      m_Channel(channel),
      m_Callback(callback),
      m_Highlight(QPoint(0, 0), QPoint(kFaderPitch * 9 * kGraphWidth / 2016 - 1, kGraphHeight - 1)),
      m_Fields(new MMSFUNC::FieldCollectionForKR),
      m_Link(new OrvaneMMSLinkControl) {
    (void)m_Link->initialize(*m_Fields);
    // The product type decides how many bands the panel faders hold at once: 32, 24, 16 or 8. A
    // type not listed takes the table of eight.
    switch (OrvaneProductInfo::getInstance()->productType()) {
    case 1:
    case 4: m_Table = &kTable1; break;
    case 2: m_Table = &kTable2; break;
    case 3: m_Table = &kTable3; break;
    default: m_Table = &kTable7; break;
    }
    build();
}

// Resets the knob to its gain function and puts the SHIFT lamp out, since both outlive this
// widget. The timer may already be gone through hideEvent; deleteTimer accepts that.
Widget_GEQ::~Widget_GEQ() {
    m_Cache.reset();
    m_Calc.reset();
    (void)setModelValue(KVariant(0u), SLOT_KNOB_ASSIGN);
    (void)OrvaneHUILEDAccessor::setLEDStatus("Shift", 0, 0);
    deleteTimer(m_TimerRTA);
    m_ShiftTimer.stop();
}

bool Widget_GEQ::isEditorApp() const { return isEditor(); }

// Creation order is stacking order here, and later steps use widgets made by earlier ones: the
// cache takes the overview's size, and the closing faderScrolled() needs the overview, the scroll
// area and its content.
void Widget_GEQ::build() {
    using UIWidgets::PAButton;
    const bool editor = isEditorApp();
    const int productType = (int)OrvaneProductInfo::getInstance()->productType();

    m_GEQOn = makeKey(this, "GEQOn", PAButton::ToggleOnRelease, QRect(5, 8, 106, 52), "GEQ");
    m_GEQOn->setParameterName(QStringLiteral("#SEL_CH/GEQ:0/On:0"), 0, false);
    (void)m_GEQOn->addState(KVariant(0u), 0, "#a6a6a6", nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                            ":/GEQ/GEQ_bt_GEQ_off", ":/GEQ/GEQ_bt_GEQ_off_handled");
    (void)m_GEQOn->addState(KVariant(1u), 0, "#181818", nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                            ":/GEQ/GEQ_bt_GEQ_on", ":/GEQ/GEQ_bt_GEQ_on_handled");
    m_LinkL = makeKey(this, "LinkL", PAButton::Push, QRect(124, 13, 58, 42), "L");
    m_LinkOn = makeKey(this, "LinkOn", PAButton::Push, QRect(182, 13, 54, 42), nullptr);
    m_LinkR = makeKey(this, "LinkR", PAButton::Push, QRect(236, 13, 58, 42), "R");
    // Rows are the left, centre and right tab; columns are off, off while handled, on, and on
    // while handled.
    const char* tabs[3][4] = {
        {":/Common/Button/bt_tab_l_off", ":/Common/Button/bt_tab_l_off_handled", ":/Common/Button/bt_tab_l_on",
         ":/Common/Button/bt_tab_l_on_handled"},
        {":/Common/Button/bt_tab_c_off", ":/Common/Button/bt_tab_c_off_handled", ":/Common/Button/bt_tab_c_on",
         ":/Common/Button/bt_tab_c_on_handled"},
        {":/Common/Button/bt_tab_r_off", ":/Common/Button/bt_tab_r_off_handled", ":/Common/Button/bt_tab_r_on",
         ":/Common/Button/bt_tab_r_on_handled"}};
    PAButton* links[3] = {m_LinkL, m_LinkOn, m_LinkR};
    // The three tabs take no value from the model; setConditions sets their states from the
    // channel and the link.
    for (int i = 0; i < 3; ++i) {
        (void)links[i]->setUseModel(false);
        // Only the centre tab carries the link icon.
        const bool c = i == 1;
        (void)links[i]->addState(KVariant(0u), 0, "#dadada", c ? ":/Common/Icon/icon_link_off" : nullptr, nullptr,
                                 UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, tabs[i][0], tabs[i][1]);
        (void)links[i]->addState(KVariant(1u), 0, "#FFFFFF", c ? ":/Common/Icon/icon_link_on" : nullptr, nullptr,
                                 UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, tabs[i][2], tabs[i][3]);
    }
    m_LabelRecallSafe = makeLabel(this, "LabelRecallSafe", QRect(351, 16, 180, 36), "  Recall Safe", 13,
                                  QColor(QStringLiteral("#bebebe")));
    (void)m_LabelRecallSafe->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    (void)m_LabelRecallSafe->addState(KVariant(), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                      ":/Common/Background/bg_frame_static_black");
    // Shared by the picture and the text indent below, so that moving the icon moves the words
    // too.
    const QRect recallSafeIcon(368, 22, 26, 24);
    makeImage(this, recallSafeIcon, ":/Common/Icon/icon_recallsafe");
    {
        // The words begin after the icon, however wide the font's blanks.
        const QFontMetrics metrics(UIWidgets::StyleCollection::getInstance().getFont(13));
        // The icon ends at 393, so the words start at 393 + 1 + 4 = 398, which is 47 from the
        // label's left edge at 351. The title itself starts with two blanks, whose width is taken
        // off: blanks of 10 pixels in all leave a margin of 37.
        const int indent = recallSafeIcon.right() + 1 + kIconGap - m_LabelRecallSafe->x() -
                           metrics.horizontalAdvance(QStringLiteral("  "));
        m_LabelRecallSafe->setContentsMargins(qMax(0, indent), 0, 0, 0);
    }
    m_RecallSafeKey = makeKey(this, "RecallSafe", PAButton::Push, QRect(488, 10, 52, 51), nullptr);
    (void)m_RecallSafeKey->setUseModel(false);
    // Its arrow stands clear of the words' end, which runs under its edge.
    (void)m_RecallSafeKey->setOpaquePaint(false);

    auto* overviewBase = new UIWidgets::PAContainer(this);
    overviewBase->setObjectName(QStringLiteral("OverviewBase"));
    overviewBase->setGeometry(0, 70, 630, 78);
    (void)overviewBase->setOpaquePaint(true);
    m_OverviewBase = overviewBase;
    for (unsigned tag = 1; tag <= 11; ++tag) {
        // The step of 54 is three bands of 18 pixels, the spacing of the analyser bars, which
        // keeps each label centred over its band to within a pixel or so.
        UIWidgets::PALabel* l = makeLabel(overviewBase, nullptr, QRect(19 + 54 * (int)(tag - 1), 0, 44, 18),
                                          kFreqLabelText[tag - 1], 6, QColor(Qt::white));
        l->setTag(tag);
        (void)l->addState(KVariant(), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "black");
        m_FreqLabels[tag - 1] = l;
    }
    // Painted wholly by the editor through its paint delegate.
    auto* graph = new UIWidgets::PAWidget(overviewBase);
    graph->setDebuggable(false);
    graph->setObjectName(QStringLiteral("GraphOverview"));
    graph->setGeometry(24, 20, kGraphWidth, kGraphHeight);
    graph->setClickable(true);
    m_Overview = graph;

    auto* scroll = new UIWidgets::PAScrollArea(this);
    scroll->setObjectName(QStringLiteral("FaderScroll"));
    // 567 pixels are nine steps of 63, so nine whole faders fit when the offset lies on the grid.
    scroll->setGeometry(42, 160, 567, 271);
    (void)scroll->setScrollType(Qt::Horizontal);
    (void)scroll->setGridSize(kFaderPitch);
    (void)scroll->setAdjustDuration(UIWidgets::PAScrollArea::AdjustAnimation);
    scroll->momentumEnabled = true;
    m_Scroll = scroll;
    auto* base = new UIWidgets::PAContainer(scroll);
    base->setObjectName(QStringLiteral("FaderBase"));
    // 2016 is 32 steps of 63: the 31 bands and half a step or so of margin at either end. The page
    // and highlight arithmetic depends on this width.
    base->setGeometry(0, 0, 2016, 271);
    m_FaderBase = base;
    // This and the next picture stand where bands -1 and 31 would be (16 - 63 = -47 and 16 + 31 *
    // 63 = 1969) and carry the fader background past both ends. They are made before the faders
    // and so lie beneath them.
    makeImage(base, QRect(-47, 20, 93, 251), ":/GEQ/GEQ_sld_bg");
    makeImage(base, QRect(1969, 20, 93, 251), ":/GEQ/GEQ_sld_bg");
    for (unsigned n = 0; n < kBands; ++n) {
        // The editor hears of focus changes and paints the focus look over the knob.
        auto* s = new Widget_Slider(base, 300, Widget_Slider::focus_delegate);
        // Focus comes from touches and the editor, never from window activation.
        s->setFocusPolicy(Qt::ClickFocus);
        connect(s, &Widget_Slider::focuced, this, &Widget_GEQ::faderFocuced);
        connect(s, &Widget_Slider::paintSliderFocusKnob, this, &Widget_GEQ::paintSliderKnobEvent);
        s->setObjectName(QStringLiteral("SliderFader%1").arg(n + 1, 2, 10, QLatin1Char('0')));
        // The tag is the band number; the focus, encoder and overview code reads the band back
        // from it.
        s->setTag(n);
        // Band n starts at 16 + 63n. Adding 15 and dividing by 63 therefore gives n back, which is
        // the (x + 15) / kFaderPitch found in the scroll methods. A changed left edge must keep
        // that sum valid.
        s->setGeometry(16 + kFaderPitch * (int)n, 20, 93, 251);
        // Wider than the pitch: each fader's clear edges show its neighbours' caps.
        (void)s->setOpaquePaint(false);
        s->setOrientation(Qt::Vertical);
        s->setKnobSize(63, 29);
        s->setStateBar(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/GEQ/GEQ_sld_fg");
        s->setStateBackground(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/GEQ/GEQ_sld_bg");
        s->setStateKnob(12, "black", nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/GEQ/GEQ_knob",
                        nullptr);
        s->setText(QString::fromLatin1(kBandTitles[n]));
        s->setParameterName(QStringLiteral("#SEL_CH/GEQ:0/Band:%1/Gain:0").arg(n), 0, false);
        // The nominal mark always; on the console's touch screen only the
        // knob moves a fader, so that a swipe across the bank scrolls it.
        s->setNominalMark(true);
        if (OrvaneProductInfo::getInstance()->applicationType() == APPLICATION_FIRMWARE) s->setEnableKnobGrab(true);
        UIWidgets::PALabel* v = makeLabel(base, nullptr, QRect(16 + kFaderPitch * (int)n, 0, 93, 20), "", 6,
                                          QColor(Qt::white));
        v->setTag(n);
        (void)v->setUseModel(true);
        // The same address as the slider, so the figure follows the gain without any code here.
        v->setParameterName(QStringLiteral("#SEL_CH/GEQ:0/Band:%1/Gain:0").arg(n), 0, false);
        // Keyed by band; the pair is the slider and its value label, and both are rebound and
        // enabled together.
        m_Faders[n] = {s, v};
        connect(s, &UIWidgets::PAWidget::delegatePanelEncoderEvent, this, &Widget_GEQ::encoderEventSlider);
        connect(s, &UIWidgets::PAWidget::delegatePanelButtonEvent, this, &Widget_GEQ::panelButtonEventSlider);
    }
    (void)scroll->setContentWidget(base);

    m_FaderAssign = makeKey(this, "FaderAssign", PAButton::ToggleOnRelease, QRect(541, 13, 136, 42), "Fader Assign");
    m_FaderAssign->setParameterName(QStringLiteral("/ConsoleSetup/Common:0/GEQOnFader:0/On:0"), 0, false);
    (void)m_FaderAssign->addState(KVariant(0u), 0, "#a6a6a6", nullptr, nullptr,
                                  UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Button/bt_off", nullptr);
    (void)m_FaderAssign->addState(KVariant(1u), 0, "#181818", nullptr, nullptr,
                                  UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Button/bt_on", nullptr);
    // Where there is no assigning to faders the key is hidden and left unconnected. m_FaderAssign
    // still exists, so it is not null.
    if (editor || productType == 4) m_FaderAssign->hide();
    else connect(m_FaderAssign, &PAButton::released, this, &Widget_GEQ::releaseButtonFaderAssign);

    makeLabel(this, nullptr, QRect(643, 92, 38, 21), "OUT", 12, QColor(QStringLiteral("#bebebe")));
    makeImage(this, QRect(647, 117, 31, 11), ":/Common/Meter/meter_text_over");
    // Three meters are built and setMeter shows either the single one or the pair. The single
    // bar's 658 lies midway between 652 and 664.
    m_MeterMono = new Widget_Meter(this, OrvaneMeterPool::METER_KIND_NONE, kMeteringPointGEQOut, 0);
    m_MeterStL = new Widget_Meter(this, OrvaneMeterPool::METER_KIND_NONE, kMeteringPointGEQOut, 0);
    m_MeterStR = new Widget_Meter(this, OrvaneMeterPool::METER_KIND_NONE, kMeteringPointGEQOut, 0);
    m_MeterMono->setObjectName(QStringLiteral("MeterMono"));
    m_MeterStL->setObjectName(QStringLiteral("MeterStL"));
    m_MeterStR->setObjectName(QStringLiteral("MeterStR"));
    // The selected-channel pages' standard meter: its lit bar over its
    // unlit one, the over lamp above; without the pictures a meter fills
    // its whole face, silent or not.
    const std::pair<Widget_Meter*, int> meters[] = {{m_MeterMono, 658}, {m_MeterStL, 652}, {m_MeterStR, 664}};
    for (const auto& m : meters) {
        UIWidgets::PAWidgetFactory::applyMeter(*m.first, Qt::Vertical, false, 60, 0,
                                               UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                               ":/Common/Meter/meter_selch_standard_fg",
                                               UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                               ":/Common/Meter/meter_selch_standard_bg");
        (void)m.first->setKind(Widget_Meter::KIND_SELCH_STANDARD, m.second, 147, 8, 215);
        (void)m.first->setOpaquePaint(true);
    }
    makeImage(this, QRect(674, 130, 17, 234), ":/Common/Meter/meter_selch_standard_text_scale");
    makeImage(this, QRect(609, 396, 48, 23), ":/GEQ/GEQ_bg_availablebands");
    // The %1 is a placeholder that updateAvailableBands replaces with the count.
    m_AvailableBands = makeLabel(this, "AvailableBands", QRect(653, 393, 42, 28), "%1", 14, QColor(Qt::white));
    // Both masks are made after the scroll area and overlap its ends, so faders slide out of sight
    // beneath them.
    makeImage(this, QRect(0, 150, 70, 281), ":/GEQ/GEQ_bg_mask_left");
    makeImage(this, QRect(575, 160, 34, 281), ":/GEQ/GEQ_bg_mask_right");

    m_Calc.reset(new calc_GEQ(m_SampleRate, kBands));
    (void)m_Curves.setPointNum(kCurvePoints, 1);
    // The size is taken once, so the overview must have its final geometry by now. The pixmap's
    // first content comes from the first paint.
    m_Cache.reset(new QPixmap(m_Overview->size()));
    UIWidgets::StyleCollection& styles = UIWidgets::StyleCollection::getInstance();
    (void)styles.addImage(QStringLiteral(":/GEQ/GEQ_bg_graph"), true);
    (void)styles.addImage(QStringLiteral(":/GEQ/GEQ_bg_graph_RTA"), true);

    connect(m_Overview, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_GEQ::paintGraphOverview);
    connect(m_Overview, &UIWidgets::PAWidget::delegateMouseEvent, this, &Widget_GEQ::mouseGraphOverview);
    connect(m_Scroll, &UIWidgets::PAScrollArea::offsetChanged, this, &Widget_GEQ::faderScrolled);
    connect(m_LinkOn, &PAButton::released, this, &Widget_GEQ::releaseButtonLinkOn);
    connect(m_LinkL, &PAButton::released, this, &Widget_GEQ::releaseButtonLinkL);
    connect(m_LinkR, &PAButton::released, this, &Widget_GEQ::releaseButtonLinkR);
    connect(m_RecallSafeKey, &PAButton::released, this, &Widget_GEQ::releaseButtonRecallSafe);
    connect(m_RecallSafeKey, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_GEQ::paintRecallSafeButton);

    // The position in this list is the slot number under which modelValueChanged receives the
    // change, so the order must match the SLOT_ values. Names with a # are expanded for the
    // current channel.
    static const char* const kSlots[12] = {"/ConsoleSetup/Common:0/SelectedCH:0",
                                           "#SEL_CH/Signal:0/Relation:0",
                                           "#SEL_CH/GEQ:0/LRLink:0",
                                           "/Setup/RecallSafe:0/KR:0/#SEL_RSAFE_FXTYPE/SafeOn:0",
                                           "/Setup/RecallSafe:0/KR:0/#SEL_RSAFE_FXTYPE/Target:0",
                                           "#SEL_CH/GEQ:0/On:0",
                                           "#GAIN_BAND_SEL_CH/GEQ/Band/Gain",
                                           "/ConsoleSetup/Common:0/GEQOnFader:0/On:0",
                                           "/ConsoleStatus/Common:0/GEQOnFader:0/TargetGEQ:0",
                                           "/ConsoleStatus/GUI:0/GEQ:0/KnobAssign:0",
                                           "/ConsoleStatus/GUI:0/GEQ:0/BandSelect:0",
                                           "/ConsoleStatus/GUI:0/GEQ:0/GEQOnFader:0/On:0"};
    for (unsigned i = 0; i < 12; ++i) setParameterName(QString::fromLatin1(kSlots[i]), i, false);
    // Sets the frequency labels, the page and the highlight for the starting offset, as no scroll
    // signal has arrived yet.
    faderScrolled();
    (void)setButtonRSafe();

    // SHIFT held for half a second resets the focused band; a shorter press switches the knob's
    // function instead.
    m_ShiftTimer.setInterval(500);
    m_ShiftTimer.setSingleShot(true);
    connect(&m_ShiftTimer, &QTimer::timeout, this, &Widget_GEQ::panelShiftHolded);
}

// ------------------------------------------------------------ addresses

bool Widget_GEQ::evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const {
    return expandBusMacros(m_Channel, address);
}

// Replaces the bus macros and returns whether anything was replaced. Mix 3 turns
// "#SEL_RSAFE_FXTYPE" into "Mix:3". A channel that is neither a mix nor a stereo bus leaves the
// address as it is. "#SEL_CH" is not handled here and gives false.
bool Widget_GEQ::expandBusMacros(const OrvaneChInfo& channel, QString& address) {
    QString word;
    if (channel.getCategory() == OrvaneChInfo::CH_CAT_AUX) word = QStringLiteral("Mix");
    else if (channel.getCategory() == OrvaneChInfo::CH_CAT_STEREO) word = QStringLiteral("Stereo");
    else return false;
    const QString typed = QStringLiteral("%1:%2").arg(word).arg(channel.getId());
    bool found = false;
    for (const char* macro : {"#SEL_RSAFE_FXTYPE", "#GEQ"}) {
        if (address.contains(QLatin1String(macro))) {
            address.replace(QLatin1String(macro), typed);
            found = true;
        }
    }
    if (address.contains(QLatin1String("#GAIN_BAND_SEL_CH"))) {
        // The channel path loses its ":number" parts, leaving an address with no indices. One slot
        // can then report any band, and bandChanged takes the band from the index vector of the
        // change.
        QString ch = QString::fromStdString(channel.toString(0));
        ch.remove(QRegularExpression(QStringLiteral(":\\d+")));
        address.replace(QLatin1String("#GAIN_BAND_SEL_CH"), ch);
        found = true;
    }
    return found;
}

// A band above 30 gives an empty title, not a null pointer.
const char* Widget_GEQ::bandTitle(unsigned band) { return band < kBands ? kBandTitles[band] : ""; }

// In tenths of a hertz; 0 for a band above 30.
unsigned Widget_GEQ::bandFrequency(unsigned band) { return band < kBands ? kBandFreq[band] : 0; }

// Tags count from 1, so tag 5 gives 3150; 0 for a tag outside 1 to 11.
unsigned Widget_GEQ::freqLabelFrequency(unsigned tag) { return tag >= 1 && tag <= 11 ? kFreqLabelFreq[tag - 1] : 0; }

// Returns 0 even when the address has no valid data, and then leaves value untouched. The caller
// must therefore set a default first, as drawFreqPoint does.
kerr_t Widget_GEQ::readBandGain(const UIWidgets::PAWidget& widget, const OrvaneChInfo& channel, unsigned band,
                                KVariant& value) {
    const QString address =
        QString::fromStdString(channel.toString(0)) + QStringLiteral("/GEQ:0/Band:%1/Gain:0").arg(band);
    ModelFramework::TempModelData data;
    if (widget.modelData(data, address) < 0 || !data.isValid()) return 0;
    value = data.value();
    return 0;
}

// Mixes count from 1 and stereo buses from 9: mix 0 gives 1 and stereo 1 gives 10. 0 stands for no
// target. The two series stay apart only while mix ids are below 8.
unsigned Widget_GEQ::getTargetGEQ_Number() const {
    if (isAux()) return (unsigned)m_Channel.getId() + 1;
    if (isStereoCh()) return (unsigned)m_Channel.getId() + 9;
    return 0;
}

kerr_t Widget_GEQ::getGainBandValue(unsigned band, KVariant& value) const {
    return readBandGain(*this, m_Channel, band, value);
}

// ------------------------------------------------------------- binding

kerr_t Widget_GEQ::setSelChInfo(const OrvaneChInfo& channel) {
    // Must come first: the addresses refreshed below are expanded from m_Channel.
    m_Channel = channel;
    (void)refreshAddress(true);
    // Sliders and labels hold channel-relative addresses, so each needs refreshing when the
    // channel changes.
    for (auto& f : m_Faders) {
        (void)f.second.first->refreshAddress(true);
        (void)f.second.second->refreshAddress(true);
    }
    (void)m_GEQOn->refreshAddress(true);
    (void)refreshStartBand();
    (void)updateAvailableBands();
    (void)updateFaders();
    if (!isEditorApp()) {
        PatchValue patch;
        // Points the analyser at this GEQ's output. When no patch is found, the former target
        // stays.
        if (OrvaneGUIHelper::getGEQOutputPatchValue(m_Channel, 0, patch) >= 0)
            (void)setModelValue(QStringLiteral("/Volatile/Meter:0/RTA:0/Target:0"), KVariant(patch.toData()));
    }
    markOverview();
    return 0;
}

kerr_t Widget_GEQ::setConditionButton(UIWidgets::PAButton* button, int state, bool update) {
    if (!button) return kFail;
    // A hidden key keeps its old state, which is why setConditions settles visibility before it
    // sets states.
    if (button->isHidden()) return 0;
    if (button->currentState() != state) {
        (void)button->changeState(state, false);
        if (update) button->update();
    }
    return 0;
}

// The three tabs work as one control, so they are shown and hidden together.
kerr_t Widget_GEQ::setLRLinkItems(bool visible) {
    for (UIWidgets::PAButton* b : {m_LinkL, m_LinkOn, m_LinkR}) {
        if (b) b->setVisible(visible);
    }
    return 0;
}

// Brings the link tabs and the meters in line with the channel. The odd or even id tells which
// side of the pair is selected and so which side tab is lit.
kerr_t Widget_GEQ::setConditions(bool update) {
    const int id = m_Channel.getId();
    if (isStereoCh()) {
        (void)setLRLinkItems(true);
        m_LinkL->setTitle(QStringLiteral("L"));
        m_LinkR->setTitle(QStringLiteral("R"));
    } else if (isAux()) {
        (void)setLRLinkItems(isStereo());
        // Ids 4 and 5 both give MIX5 here and MIX6 on the right, since id / 2 drops the odd part.
        // For a mono mix the tabs are hidden and the titles go unseen.
        m_LinkL->setTitle(QStringLiteral("MIX%1").arg(2 * (id / 2) + 1));
        m_LinkR->setTitle(QStringLiteral("MIX%1").arg(2 * (id / 2) + 2));
    }
    (void)setConditionButton(m_LinkOn, m_Link->isLRLink(m_Channel, OrvaneMMSLinkControl::MODULE_GEQ) ? 1 : 0, update);
    (void)setConditionButton(m_LinkR, (id & 1) ? 1 : 0, update);
    (void)setConditionButton(m_LinkL, (id & 1) ? 0 : 1, update);
    (void)setMeter();
    return 0;
}

// Moves to the other half of an even/odd pair by writing the selected channel to the model;
// m_Channel itself is not changed here.
kerr_t Widget_GEQ::changeSelCh(bool toLeft) {
    const int id = m_Channel.getId();
    // Already on the side asked for: an even id is the left one, an odd id the right one.
    if (toLeft ? (id & 1) == 0 : (id & 1) != 0) return 0;
    const OrvaneChInfo other(m_Channel.getCategory(), toLeft ? id - 1 : id + 1, 0);
    return writeSlot(SLOT_SELECTED_CH, KVariant(other.toData()));
}

void Widget_GEQ::releaseButtonLinkL(UIWidgets::PAButton*) { (void)changeSelCh(true); }
void Widget_GEQ::releaseButtonLinkR(UIWidgets::PAButton*) { (void)changeSelCh(false); }

// Breaking a link takes effect at once, while making one goes through a view that asks first.
void Widget_GEQ::releaseButtonLinkOn(UIWidgets::PAButton*) {
    if (m_Link->isLRLink(m_Channel, OrvaneMMSLinkControl::MODULE_GEQ)) {
        (void)m_Link->breakLRLink(m_Channel, OrvaneMMSLinkControl::MODULE_GEQ);
        return;
    }
    // The link is made by the confirmation view, not here.
    UIWidgets::GUISystem* system = nullptr;
    // The GUI system is found by object name among the application's direct children; without it
    // nothing opens.
    for (QObject* o : QCoreApplication::instance()->children()) {
        if (o->objectName() == QLatin1String("GUISystem")) system = qobject_cast<UIWidgets::GUISystem*>(o);
        if (system) break;
    }
    if (!system) return;
    UIWidgets::ViewOptions options;
    // The channel travels as its packed number, so the view needs no pointer back to this widget.
    options.insert(QStringLiteral("_ChInfoData"), QVariant((uint)m_Channel.toData()));
    (void)system->sendOpenViewEvent(QStringLiteral("View_ConfirmGEQLinkOn"), options, true);
}

// Only colours the words. The GEQ counts as recall safe when the safe switch is on and the target
// mask either holds the GEQ bit or is 0, which is taken to cover it.
kerr_t Widget_GEQ::setButtonRSafe() {
    if (!m_LabelRecallSafe) return kFail;
    const uint32_t target = modelValueUInt(SLOT_RSAFE_TARGET);
    const bool safe = modelValueUInt(SLOT_RSAFE_ON) != 0 && (target == 0 || (target & RSafeBitPositionFXGEQ) != 0);
    (void)m_LabelRecallSafe->setTitleColor(QColor(safe ? QStringLiteral("#82C212") : QStringLiteral("#DADADA")));
    m_LabelRecallSafe->update();
    return 0;
}

void Widget_GEQ::paintRecallSafeButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    if (!widget) return;
    QPainter p(widget);
    UIWidgets::DrawHelper::drawImage(p, QPoint(13, 11),
                                     widget->isHandled() ? QStringLiteral(":/Common/Button/bt_jump_off_handled")
                                                         : QStringLiteral(":/Common/Button/bt_jump_off"));
    returnConsumed = true;
}

void Widget_GEQ::releaseButtonRecallSafe(UIWidgets::PAButton*) { emit requestViewOpen(QStringLiteral("View_SettingRecallSafe")); }

// Points the output meters at the bus. A stereo pair gets both bars whichever half is selected: id
// 5 gives 5 & ~1 = 4 on the left and 5 | 1 = 5 on the right. Any other kind of channel fails and
// leaves the meters as they were.
kerr_t Widget_GEQ::setMeter() {
    const int id = m_Channel.getId();
    if (isAux()) {
        const unsigned cat = OrvaneMeterPool::getCategory(3, kMeteringPointGEQOut);
        (void)cat;
        if (isStereo()) {
            m_MeterMono->hide();
            m_MeterStL->meterAccessor().set(3, kMeteringPointGEQOut, (unsigned)(id & ~1));
            m_MeterStR->meterAccessor().set(3, kMeteringPointGEQOut, (unsigned)(id | 1));
            m_MeterStL->show();
            m_MeterStR->show();
        } else {
            m_MeterMono->meterAccessor().set(3, kMeteringPointGEQOut, (unsigned)id);
            m_MeterMono->show();
            m_MeterStL->hide();
            m_MeterStR->hide();
        }
        return 0;
    }
    if (isStereoCh()) {
        m_MeterMono->hide();
        m_MeterStL->meterAccessor().set(6, kMeteringPointGEQOut, (unsigned)(id & ~1));
        m_MeterStR->meterAccessor().set(6, kMeteringPointGEQOut, (unsigned)(id | 1));
        m_MeterStL->show();
        m_MeterStR->show();
        return 0;
    }
    return kFail;
}

// --------------------------------------------------------------- faders

Widget_Slider* Widget_GEQ::fader(unsigned band) const {
    auto it = m_Faders.find(band);
    return it == m_Faders.end() ? nullptr : it->second.first;
}

// Qt gives the keyboard focus to one widget at a time, so the first match is the only one. Null
// when the focus is elsewhere.
Widget_Slider* Widget_GEQ::focusedSlider() const {
    for (const auto& f : m_Faders) {
        if (f.second.first->hasFocus()) return f.second.first;
    }
    return nullptr;
}

// Sets the pictures for focus and GEQ on or off. A focused fader also publishes its band as the
// selected one; the model's answer reaches setSelectedBandFocus, which stops because the fader
// already has the focus.
kerr_t Widget_GEQ::updateFaderSlider(Widget_Slider& slider, bool on) {
    if (slider.hasFocus()) {
        slider.setStateBar(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                           on ? ":/GEQ/GEQ_sld_fg_selected" : ":/GEQ/GEQ_sld_off_fg_selected");
        slider.setStateBackground(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/GEQ/GEQ_sld_bg_selected");
        slider.setStateKnob(12, "black", nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                            ":/GEQ/GEQ_knob_selected", nullptr);
        (void)writeSlot(SLOT_BAND_SELECT, KVariant(slider.tag()));
        // Faders are 93 wide at a pitch of 63 and overlap, so the focused one is lifted above its
        // neighbours.
        slider.raise();
    } else {
        slider.setStateBar(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, on ? ":/GEQ/GEQ_sld_fg" : ":/GEQ/GEQ_sld_off_fg");
        slider.setStateBackground(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/GEQ/GEQ_sld_bg");
        slider.setStateKnob(12, "black", nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/GEQ/GEQ_knob",
                            nullptr);
    }
    slider.update();
    return 0;
}

// Needed whenever the GEQ switch changes, since the bar pictures differ between on and off.
kerr_t Widget_GEQ::updateFaders() {
    const bool on = modelValueUInt(SLOT_GEQ_ON) != 0;
    for (auto& f : m_Faders) (void)updateFaderSlider(*f.second.first, on);
    return 0;
}

// Shows how many bands can still be used and locks faders to match.
kerr_t Widget_GEQ::updateAvailableBands() {
    if (!m_AvailableBands || !m_FaderBase) return kFail;
    unsigned available = 0;
    (void)m_Link->getAvailableBands(m_Channel, &available);
    (void)m_AvailableBands->setTitle(QString::number(available));
    m_AvailableBands->update();
    for (auto& f : m_Faders) {
        bool enable = true;
        // With no band left, a fader at 0 is disabled, while one already raised or lowered can
        // still be moved, also back to 0. With at least one left, all are enabled.
        if (available == 0) enable = f.second.first->modelValueInt(0) != 0;
        f.second.first->setEnabled(enable);
        f.second.second->setEnabled(enable);
    }
    return 0;
}

// Runs for the fader losing the focus as well as the one gaining it. Both need new pictures, and
// the overview must move its focus mark.
void Widget_GEQ::faderFocuced(Widget_Slider& slider, bool focusIn) {
    (void)updateFaderSlider(slider, modelValueUInt(SLOT_GEQ_ON) != 0);
    (void)updateShiftLedStatus(!focusIn);
    markOverview();
}

void Widget_GEQ::paintSliderKnobEvent(Widget_Slider& slider, QPainter& painter, QRect knobRect) {
    if (!slider.hasFocus()) return;
    UIWidgets::DrawHelper::drawImage(painter, knobRect.topLeft(), QStringLiteral(":/GEQ/GEQ_knob_focus"));
    // The overlay shows what the knob does: _h when it steps from band to band (assign 1), _v when
    // it changes the gain.
    const QString overlay = QStringLiteral(":/GEQ/GEQ_knob_focus") + (m_KnobAssign == 1 ? "_h" : "_v");
    UIWidgets::DrawHelper::drawImage(
        painter, QPoint((knobRect.left() + knobRect.right()) / 2 - 46, (knobRect.top() + knobRect.bottom()) / 2 - 31),
        overlay);
}

kerr_t Widget_GEQ::scrollTo(int offset, bool animated) {
    if (!m_Scroll) return kFail;
    if (animated) m_Scroll->setOffsetValueWithAnimated(offset, 300, true);
    else m_Scroll->setOffsetValue(offset);
    return 0;
}

// Reason 7 is Qt's OtherFocusReason. An unknown band is ignored.
void Widget_GEQ::giveFocus(unsigned band) {
    if (Widget_Slider* s = fader(band)) s->setFocus((Qt::FocusReason)7);
}

// ------------------------------------------------------- visible range

kerr_t Widget_GEQ::getFaderDisplayRange(unsigned& first, unsigned& last, bool floorFirst) const {
    first = last = 0;
    if (!m_Scroll) return kFail;
    const int o = m_Scroll->offsetValue();
    first = (unsigned)clampBand(floorFirst ? floorDiv(o - 31, kFaderPitch) : ceilDiv(o - 31, kFaderPitch));
    last = (unsigned)clampBand(floorDiv(o + 597 - 31, kFaderPitch));
    return 0;
}

kerr_t Widget_GEQ::getFaderDisplayRangeRaw(double& first, double& last) const {
    first = last = 0.0;
    if (!m_Scroll) return kFail;
    const int o = m_Scroll->offsetValue();
    auto bound = [](double v) { return v < 0.0 ? 0.0 : (v >= 31.0 ? 30.0 : v); };
    first = bound((o - 31) / 63.0);
    last = bound((o + 597 - 31) / 63.0);
    return 0;
}

// The single place that follows a new scroll offset: labels, page, then highlight. m_FirstPos and
// m_LastPos must be fresh before changeFaderPage reads them.
void Widget_GEQ::faderScrolled() {
    if (!m_Overview || !m_Scroll || !m_Scroll->contentWidget()) return;
    unsigned first = 0, last = 0;
    (void)getFaderDisplayRange(first, last, false);
    (void)setFreqLabel(first, last);
    (void)getFaderDisplayRangeRaw(m_FirstPos, m_LastPos);
    (void)changeFaderPage();
    // During a drag the highlight drives the scrolling. Moving it back from the rounded offset
    // would make it jitter under the finger.
    if (m_Dragging) return;
    const int range = m_Scroll->contentWidget()->width() - m_Scroll->width();
    if (range == 0) return;
    // Maps the scroll range onto the free travel of the highlight, multiplying first to keep
    // precision. At the largest offset the highlight touches the right edge. updateFaderScroll
    // does the inverse.
    const int left = (m_Overview->width() - m_Highlight.width()) * m_Scroll->offsetValue() / range;
    m_Highlight.moveLeft(left);
    markOverview();
}

// Measures how well a page suits the view. For the view 5.0 to 14.48, the page 3.5 to 12.5 gives
// 12.5 - 5.0 = 7.5, and the page 7.5 to 16.5 gives 14.48 - 7.5 = 6.98. A view that covers the
// whole page scores the page's length.
double Widget_GEQ::pageOverlap(const FaderPage& page, double first, double last) {
    if (first < page.low && last > page.high) return page.high - page.low;
    const double a = (page.low <= first && first <= page.high) ? page.high - first : 0.0;
    const double b = (page.low <= last && last <= page.high) ? last - page.low : 0.0;
    return a > b ? a : b;
}

// Picks the page for the current view and writes the start band only when the page has changed, so
// ordinary scrolling does not flood the model.
kerr_t Widget_GEQ::changeFaderPage() {
    if (isEditorApp()) return 0;
    if (!m_Table) return kFail;
    if (m_Page >= m_Table->pageCount) m_Page = 0;
    unsigned chosen = m_Page;
    const int type = (int)OrvaneProductInfo::getInstance()->productType();
    if (type == 5 || type == 6) {
        // Scores rise and then fall along the pages, so the page before the first drop is the
        // best. The view 5.0 to 14.48 scores 3.5, 7.5 and 6.98 on the first three pages, which
        // selects page 1. If no drop comes, the last page stands.
        chosen = m_Table->pageCount - 1;
        double previous = -1.0;
        for (unsigned p = 0; p < m_Table->pageCount; ++p) {
            const double overlap = pageOverlap(m_Table->pages[p], m_FirstPos, m_LastPos);
            if (p > 0 && overlap < previous) {
                chosen = p - 1;
                break;
            }
            previous = overlap;
        }
    } else {
        // Steps from the current page rather than searching afresh, which is what makes the
        // overlapping ranges hold a page. The step count bounds the loop, since a view wider than
        // a page's range could otherwise send it back and forth.
        for (unsigned steps = 0; steps < m_Table->pageCount; ++steps) {
            if (chosen > 0 && m_FirstPos < m_Table->pages[chosen].low) --chosen;
            else if (chosen + 1 < m_Table->pageCount && m_LastPos > m_Table->pages[chosen].high) ++chosen;
            else break;
        }
    }
    if (chosen != m_Page) {
        m_Page = chosen;
        (void)refreshStartBand();
    }
    return 0;
}

// Writes the current page's start band without asking whether it changed, which a newly selected
// channel needs.
kerr_t Widget_GEQ::refreshStartBand() {
    if (isEditorApp()) return 0;
    if (!m_Table) return kFail;
    if (m_Page >= m_Table->pageCount) m_Page = 0;
    return writeStartBand(*m_Fields, m_Table->pages[m_Page].startBand);
}

// Gives all mix and stereo buses the same start band, so the page stays put when another bus is
// selected.
kerr_t Widget_GEQ::writeStartBand(MMSFUNC::FieldCollectionForKR& fields, unsigned startBand) {
    const KVariant start(startBand);
    struct Bus {
        const char* path;
        int count;
    };
    const Bus buses[2] = {{"Common/GEQOnFader/Mix/StartBand", OrvaneChInfo::getAUXChNum()},
                          {"Common/GEQOnFader/Stereo/StartBand", OrvaneChInfo::getStereoChNum()}};
    for (const Bus& bus : buses) {
        MMSFUNC::MMSAddress address(&fields, kConsoleSetupField, "ConsoleSetup", bus.path);
        // One resolved address is reused and only its bus index moves; an unresolved path skips
        // that kind of bus.
        for (int i = 0; i < bus.count && address.isResolved(); ++i) {
            (void)address.setChVector(0, 0, (unsigned)i, 0, 0);
            (void)address.setValue(start, 0, 1, 0, 0, 0);
        }
    }
    return 0;
}

// Restores a view from outside: page, first band and, if focusBand is below 31, the focus. A page
// out of range becomes 0.
kerr_t Widget_GEQ::setFaderInfo(unsigned page, unsigned startBand, unsigned endBand, unsigned focusBand) {
    if (!m_Table) return kFail;
    if (page >= m_Table->pageCount) page = 0;
    // Set before scrolling, because the scroll leads to changeFaderPage, which starts from m_Page.
    m_Page = page;
    // When endBand lies beyond the page, the view is placed to end on it, nine bands in all:
    // endBand 20 starts at 12. The check against 9 keeps the unsigned subtraction from wrapping.
    if (endBand > m_Table->pages[page].high) startBand = endBand < 9 ? 0 : endBand - 8;
    Widget_Slider* start = fader(startBand);
    if (!start) return kFail;
    (void)scrollTo(kFaderPitch * ((start->x() + 15) / kFaderPitch), false);
    if (focusBand < kBands) {
        giveFocus(focusBand);
        (void)adjustFocusedSliderScopeUnchangeFaderRange();
    }
    return 0;
}

// Scrolls only when the focused fader is at or past an edge. Coming from the left it becomes the
// fourth fader in view, from the right the fifth: band 10 gives offset 630 - 189 = 441 (bands 7 to
// 15) or 630 - 252 = 378 (bands 6 to 14).
kerr_t Widget_GEQ::adjustFocusedSliderScope() {
    if (!m_Scroll) return kFail;
    Widget_Slider* s = focusedSlider();
    if (!s || s->parentWidget() != m_FaderBase) return 0;
    const int q = (s->x() + 15) / kFaderPitch;
    const int px = s->mapTo(m_Scroll, QPoint(0, 0)).x();
    if (px < -15) m_Scroll->setOffsetValueWithAnimated(kFaderPitch * q - 189, 300, true);
    else if (px + s->width() + 15 >= m_Scroll->width())
        m_Scroll->setOffsetValueWithAnimated(kFaderPitch * q - 252, 300, true);
    return 0;
}

// Like adjustFocusedSliderScope, but the target offset is bounded by the current page, for moves
// that should not hand the panel faders to other bands.
kerr_t Widget_GEQ::adjustFocusedSliderScopeUnchangeFaderRange() {
    if (!m_Scroll) return kFail;
    if (!m_Table || m_Page >= m_Table->pageCount) return kFail;
    Widget_Slider* s = focusedSlider();
    if (!s || s->parentWidget() != m_FaderBase) return 0;
    const FaderPage& page = m_Table->pages[m_Page];
    const int q = (s->x() + 15) / kFaderPitch;
    const int px = s->mapTo(m_Scroll, QPoint(0, 0)).x();
    const int maxOffset = m_Scroll->contentWidget() ? m_Scroll->contentWidget()->width() - m_Scroll->width() : 0;
    if (px < -15) {
        // The offset at which the view starts on page.low, rounded up. For low 6.5 that is 409.5 +
        // 31 + 0.5 = 441, whose start is 6.508; 440 would give 6.49 and fall back to the previous
        // page.
        const int bound = m_Page == 0 ? 0 : (int)(page.low * 63 + 31 + 0.5);
        m_Scroll->setOffsetValueWithAnimated(std::max(kFaderPitch * q - 158, bound), 300, true);
    } else if (px + s->width() + 15 >= m_Scroll->width()) {
        const int bound = m_Page + 1 == m_Table->pageCount ? maxOffset : (int)((page.high - 9) * 63 + 31);
        m_Scroll->setOffsetValueWithAnimated(std::min(kFaderPitch * q - 221, bound), 300, true);
    }
    return 0;
}

kerr_t Widget_GEQ::setSelectedBandFocus() {
    if (!modelData(SLOT_BAND_SELECT)) return kFail;
    const unsigned band = modelValueUInt(SLOT_BAND_SELECT);
    Widget_Slider* s = fader(band);
    if (!s) return kFail;
    // The focus check ends the round trip with updateFaderSlider, which writes the band select
    // slot on gaining the focus.
    if (s->isVisible() && !s->hasFocus()) {
        s->setFocus((Qt::FocusReason)7);
        (void)adjustFocusedSliderScopeUnchangeFaderRange();
    }
    return 0;
}

// Refuses a slot whose address has no model data, so callers need no check of their own.
kerr_t Widget_GEQ::writeSlot(unsigned slot, const KVariant& value) {
    if (!modelData(slot)) return kFail;
    return setModelValue(value, slot);
}

// In the editor this and the two setters below do nothing and still report success, so callers
// need not ask where they run.
kerr_t Widget_GEQ::setGEQOnFader(bool on) {
    if (isEditorApp()) return 0;
    return writeSlot(SLOT_ON_FADER, KVariant(on ? 1u : 0u));
}

kerr_t Widget_GEQ::setTargetGEQ(unsigned number) {
    if (isEditorApp()) return 0;
    return writeSlot(SLOT_TARGET_GEQ, KVariant(number));
}

kerr_t Widget_GEQ::setLastGEQOnFader(bool on) {
    if (isEditorApp()) return 0;
    return writeSlot(SLOT_LAST_ON_FADER, KVariant(on ? 1u : 0u));
}

// Keeps the new state as the last one as well, so that showEvent and setUpper can bring it back
// after the page was hidden.
void Widget_GEQ::releaseButtonFaderAssign(UIWidgets::PAButton*) {
    const bool on = modelValueUInt(SLOT_ON_FADER) != 0;
    (void)setLastGEQOnFader(on);
    (void)setTargetGEQ(on ? getTargetGEQ_Number() : 0);
}

kerr_t Widget_GEQ::refreshTargetGEQ() {
    return setTargetGEQ(modelValueUInt(SLOT_ON_FADER) != 0 ? getTargetGEQ_Number() : 0);
}

// Leaves the remembered last state alone, so the assignment can still be restored.
kerr_t Widget_GEQ::clearTargetGEQ() {
    (void)setGEQOnFader(false);
    return setTargetGEQ(0);
}

// m_Upper also gates the SHIFT lamp in updateShiftLedStatus. Coming up restores the remembered
// fader assignment; going down writes nothing.
void Widget_GEQ::setUpper(bool upper) {
    m_Upper = upper;
    if (upper) (void)setGEQOnFader(modelValueUInt(SLOT_LAST_ON_FADER) != 0);
}

// ------------------------------------------------------- model changes

kerr_t Widget_GEQ::bandChanged(const ModelFramework::IModelData& data) {
    std::vector<unsigned> indices;
    (void)data.chVector(indices);
    // The band is the third index; a change without it cannot be placed and is ignored.
    if (indices.size() < 3) return 0;
    const unsigned band = indices[2];
    unsigned char writer = 0;
    (void)data.value(false, &writer);
    markOverview();
    (void)updateAvailableBands();
    bool anyFocus = false;
    // Walks up from the focused widget to learn whether the focus lies inside this one. If not,
    // the band is selected through the model, which leads to setSelectedBandFocus.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (w == this) anyFocus = true;
    }
    if (!anyFocus) (void)writeSlot(SLOT_BAND_SELECT, KVariant(band));
    // Panel faders mark their writes with consecutive numbers, one per fader on a page, so a table
    // of 24 accepts 24 marks.
    const unsigned panelEnd = kWriterPanelFader + (m_Table ? m_Table->fadersPerPage : 0);
    if (writer >= kWriterPanelFader && writer < panelEnd) {
        // The fader being moved on the panel takes the focus, and the view follows within the page
        // bounds.
        giveFocus(band);
        (void)adjustFocusedSliderScopeUnchangeFaderRange();
    } else if (writer == kWriterEncoder) {
        (void)adjustFocusedSliderScope();
    }
    (void)updateShiftLedStatus(false);
    return 0;
}

// The base class gets the change first; then the slot number picks the part to bring up to date.
kerr_t Widget_GEQ::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    (void)PAWidget::modelValueChanged(index, data);
    switch (index) {
    case SLOT_RELATION:
        (void)setConditions(true);
        markOverview();
        break;
    case SLOT_LRLINK:
        (void)setConditionButton(m_LinkOn, m_Link->isLRLink(m_Channel, OrvaneMMSLinkControl::MODULE_GEQ) ? 1 : 0,
                                 true);
        markOverview();
        break;
    case SLOT_RSAFE_ON:
    case SLOT_RSAFE_TARGET: (void)setButtonRSafe(); break;
    case SLOT_GEQ_ON:
    case SLOT_TARGET_GEQ:
    case SLOT_LAST_ON_FADER:
        markOverview();
        (void)updateFaders();
        break;
    case SLOT_BAND_GAIN: (void)bandChanged(data); break;
    // A change of the switch from anywhere sets or clears the target number to match.
    case SLOT_ON_FADER: (void)refreshTargetGEQ(); break;
    case SLOT_KNOB_ASSIGN: m_KnobAssign = (int)data.value().toUInt32(); break;
    case SLOT_BAND_SELECT: (void)setSelectedBandFocus(); break;
    default: break;
    }
    return 0;
}

// ---------------------------------------------------- panel and encoder

kerr_t Widget_GEQ::toggleGEQKnobAssign() {
    // Any value other than 1 becomes 1, so an unexpected value still toggles cleanly.
    const unsigned next = modelValueUInt(SLOT_KNOB_ASSIGN) == 1 ? 0u : 1u;
    const kerr_t r = writeSlot(SLOT_KNOB_ASSIGN, KVariant(next));
    // Read back rather than assumed, so a refused write leaves the member in step with the model.
    m_KnobAssign = (int)modelValueUInt(SLOT_KNOB_ASSIGN);
    return r;
}

// The lamp is lit while the focused band differs from its default, that is, while holding SHIFT
// would change something.
kerr_t Widget_GEQ::updateShiftLedStatus(bool off) {
    bool lit = false;
    if (!off && m_Upper) {
        if (Widget_Slider* s = focusedSlider()) {
            ModelFramework::IModelData* d = s->modelData(0);
            lit = d && d->value().toInt32() != d->defaultValue().toInt32();
        }
    }
    return OrvaneHUILEDAccessor::setLEDStatus("Shift", lit ? 1 : 0, 0);
}

// A press arms the timer if a fader has the focus; the release then toggles the knob's function.
// If the timer ran out first, panelShiftHolded has cleared m_ShiftSlider and the release does
// nothing more.
bool Widget_GEQ::handleShift(UIWidgets::HUIButtonEvent& event) {
    if (event.panelId().function() != kPanelKindShift) return false;
    if (event.type() == UIWidgets::HUIButtonEvent::ButtonPress) {
        if (Widget_Slider* s = focusedSlider()) {
            m_ShiftSlider = s;
            m_ShiftTimer.start();
        }
    } else if (event.type() == UIWidgets::HUIButtonEvent::ButtonRelease) {
        m_ShiftTimer.stop();
        if (m_ShiftSlider) (void)toggleGEQKnobAssign();
        m_ShiftSlider = nullptr;
    }
    return true;
}

// Resets the band that had the focus when SHIFT went down, even if the focus has moved since.
void Widget_GEQ::panelShiftHolded() {
    m_ShiftTimer.stop();
    if (m_ShiftSlider) {
        if (ModelFramework::IModelData* d = m_ShiftSlider->modelData(0)) (void)d->setValue(d->defaultValue(), 0);
        (void)adjustFocusedSliderScopeUnchangeFaderRange();
    }
    // Tells handleShift that the press is used up, so the release does not toggle as well.
    m_ShiftSlider = nullptr;
}

bool Widget_GEQ::panelButtonPress(UIWidgets::HUIButtonEvent* e) {
    if (e) (void)handleShift(*e);
    return true;
}

bool Widget_GEQ::panelButtonRelease(UIWidgets::HUIButtonEvent* e) {
    if (e) (void)handleShift(*e);
    return true;
}

// m_EncoderKey is 0 with the knob up, 1 when pressed and 2 when turned while pressed. Releasing
// toggles the knob's function only from 1, so a pressed turn for fine steps does not toggle it.
void Widget_GEQ::panelButtonEventSlider(UIWidgets::PAWidget*, UIWidgets::HUIButtonEvent& event, bool& returnConsumed) {
    const QEvent::Type t = event.type();
    if (t != UIWidgets::HUIButtonEvent::ButtonPress && t != UIWidgets::HUIButtonEvent::ButtonRelease) return;
    if (event.panelId().function() == kPanelKindEncoder) {
        if (t == UIWidgets::HUIButtonEvent::ButtonPress) {
            m_EncoderKey = 1;
        } else {
            if (m_EncoderKey == 1) (void)toggleGEQKnobAssign();
            m_EncoderKey = 0;
        }
        returnConsumed = true;
        return;
    }
    (void)handleShift(event);
    returnConsumed = true;
}

void Widget_GEQ::encoderEventSlider(UIWidgets::PAWidget* widget, UIWidgets::HUIEncoderEvent& event,
                                    bool& returnConsumed) {
    auto* slider = qobject_cast<Widget_Slider*>(widget);
    if (!slider || event.panelId().function() != kPanelKindEncoder) return;
    returnConsumed = true;
    // Done before the visibility check, so that even a turn without effect keeps the release from
    // toggling.
    if (m_EncoderKey == 1) m_EncoderKey = 2;
    if (m_Scroll) {
        // 31 pixels at either end lie largely under the masks; a fader lying wholly there or
        // beyond ignores the knob.
        const QRect inner(31, 0, m_Scroll->width() - 62, m_Scroll->height());
        const QRect mapped(slider->mapTo(m_Scroll, QPoint(0, 0)), slider->size());
        if (!mapped.intersects(inner)) return;
    }
    if (m_KnobAssign != 1) {
        // A speed of 0 counts as 1, so a slow turn still moves the gain.
        const unsigned speed = event.speed() == 0 ? 1 : event.speed();
        const Expression::FinenessOption fine =
            event.pressed() ? Expression::FINENESS_FINE : Expression::FINENESS_NORMAL;
        (void)slider->accessor().incDec(event.ticks(), speed, fine, true, kWriterEncoder);
        return;
    }
    const int dir = event.ticks() < 0 ? -1 : 1;
    // Steps the focus by the ticks, then on in the same direction past disabled faders: band 10
    // with 2 ticks tries 12, then 13. The start is clamped, so 29 with 5 ticks tries 30. If no
    // enabled fader is found, the focus stays.
    for (int band = clampBand((int)slider->tag() + event.ticks()); band >= 0 && band <= 30; band += dir) {
        Widget_Slider* s = fader((unsigned)band);
        if (s && s->isEnabled()) {
            s->setFocus((Qt::FocusReason)7);
            (void)adjustFocusedSliderScope();
            return;
        }
    }
}

// ---------------------------------------------------------- lifecycle

kerr_t Widget_GEQ::startTimerRTA() {
    if (isEditorApp()) return 0;
    if (m_TimerRTA == 0) m_TimerRTA = startTimer(50, Qt::CoarseTimer);
    return m_TimerRTA == 0 ? kFail : 0;
}

// Takes the id by reference and clears it, so hideEvent and the destructor may both call it.
void Widget_GEQ::deleteTimer(int& id) {
    if (id != 0) killTimer(id);
    id = 0;
}

void Widget_GEQ::timerEvent(QTimerEvent* e) {
    // Only repaints; m_Redraw stays as it is, so the 50 ms tick reuses the cached curve and
    // redraws the bars.
    if (e->timerId() == m_TimerRTA && m_Overview) m_Overview->update();
    else PAWidget::timerEvent(e);
}

void Widget_GEQ::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::fillRect(p, rect(), Qt::black);
}

// Another view may be in front when this widget is shown, so the faders are taken only if the
// focused view is the GEQ view.
void Widget_GEQ::showEvent(QShowEvent* e) {
    PAWidget::showEvent(e);
    m_Redraw = true;
    m_Upper = true;
    (void)startTimerRTA();
    // Back on the GEQ page itself: put the GEQ on the faders as it was left.
    OrvaneGUISystem* root = nullptr;
    for (QObject* o : QCoreApplication::instance()->children()) {
        if (o->objectName() == QLatin1String("GUISystem")) root = qobject_cast<OrvaneGUISystem*>(o);
        if (root) break;
    }
    QString focusView, geqView;
    QMap<QString, QVariant> options;
    if (root && root->findCurrentFocusView(focusView) &&
        OrvaneGUIHelper::getViewName(geqView, options, kModuleTypeGEQ) >= 0 && focusView == geqView)
        (void)setGEQOnFader(modelValueUInt(SLOT_LAST_ON_FADER) != 0);
    m_KnobAssign = (int)modelValueUInt(SLOT_KNOB_ASSIGN);
}

// Releases the faders without touching the remembered state, which showEvent reads on return.
void Widget_GEQ::hideEvent(QHideEvent* e) {
    (void)setGEQOnFader(false);
    (void)setTargetGEQ(0);
    deleteTimer(m_TimerRTA);
    PAWidget::hideEvent(e);
}

// ------------------------------------------------------ overview strip

void Widget_GEQ::markOverview() {
    m_Redraw = true;
    if (m_Overview) m_Overview->update();
}

kerr_t Widget_GEQ::refreshGraphCache() {
    markOverview();
    return 0;
}

// Levels below 69 give no bar and levels above 126 count as 126: 69 gives 2, 80 gives 10 and 126
// gives 45 pixels.
int Widget_GEQ::rtaBarHeight(unsigned level) {
    if (level > 126) level = 126;
    if (level < 69) return 0;
    return kRTAHeights[level - 69];
}

kerr_t Widget_GEQ::drawGraphBackground(const UIWidgets::PAWidget&, QPainter& painter) {
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0), QStringLiteral(":/GEQ/GEQ_bg_graph"));
    return 0;
}

// Paints one bar per band of the analyser's meter slot. It fails without painting when that slot
// is absent or empty or the picture is missing.
kerr_t Widget_GEQ::drawGraphBackgroundRTA(const UIWidgets::PAWidget&, QPainter& painter) {
    OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
    if (pool.slotCount() <= 71) return kFail;
    const METERPOOL::MeterPool::MeterInfo* rta = pool.getMeterInfo(71);
    if (!rta || rta->count() == 0) return kFail;
    const unsigned offset = m_Callback ? (m_Callback->getRTAOffset() & 0xFF) : 0;
    QPixmap scratch;
    const QPixmap* image =
        UIWidgets::StyleCollection::getInstance().getImage(scratch, QStringLiteral(":/GEQ/GEQ_bg_graph_RTA"));
    if (!image) return kFail;
    for (uint32_t i = 0; i < rta->count(); ++i) {
        // Saturate rather than wrap: a loud band plus a positive offset must
        // not fall back to no bar.
        const int t = rtaBarHeight(rta->getData(i) + offset);
        if (t == 0) continue;
        // Bars are 15 wide every 18 pixels and end one pixel above the bottom. The smallest height
        // in the table is 2, so t - 1 is at least 1.
        const QRect r(18 * (int)i + 10, kGraphHeight - t, 15, t - 1);
        // The same rectangle is source and target: the picture covers the whole graph and each bar
        // uncovers its part, so the colours follow the height.
        UIWidgets::DrawHelper::drawPixmap(painter, r, *image, r);
    }
    return 0;
}

// Collects the switch and the gains from the live model data. Bands without data keep what the
// caller put there, so it must pass a zeroed structure.
kerr_t Widget_GEQ::getEqMemoryData(calc_GEQ::EqMemoryData& data) {
    if (!m_GEQOn || !m_GEQOn->modelData(0) || !m_FaderBase) return kFail;
    data.on = m_GEQOn->modelValueUInt(0);
    for (auto& f : m_Faders) {
        if (f.first > 30) continue;
        ModelFramework::IModelData* d = f.second.first->modelData(0);
        if (!d) continue;
        data.band[f.first].gain = d->value().toInt32();
        data.band[f.first].gainScale = d->scalingValue();
    }
    return 0;
}

// Turns curve points into graph coordinates, with 24 dB filling half the height. At height 40, 0
// dB lies at 20, +12 dB at 10 and -24 dB at 40. The two additions of 9 place index 0 at x = 18,
// under the dot of band 0.
kerr_t Widget_GEQ::makePolygon(QPolygonF& polygon, unsigned count, const double* dB, unsigned height) {
    const double h = (double)(height / 2);
    for (unsigned i = 0; i < count; ++i) {
        const double x = (double)(float)(m_Curves.indices[i] + 9) + 9;
        polygon << QPointF(x, (double)height - (dB[i] / 24.0 * h + h));
    }
    return 0;
}

// low and high are the highlight's edges as fractions of the curve's length. Stops 0.001 apart
// make the colour change look sharp, and the outer 2 percent fade to transparent.
void Widget_GEQ::makeGraphGradient(QLinearGradient& gradient, double low, double high, const QColor& outside,
                                   const QColor& inside) {
    gradient.setColorAt(0.0, Qt::transparent);
    // Below 0.022 the stop at low - 0.001 would no longer lie clearly after the one at 0.02, so
    // the inside colour starts there. This also covers a negative low; the right end mirrors it.
    if (low >= 0.022) {
        gradient.setColorAt(0.02, outside);
        gradient.setColorAt(low - 0.001, outside);
        gradient.setColorAt(low, inside);
    } else {
        gradient.setColorAt(0.02, inside);
    }
    if (high <= 0.978) {
        gradient.setColorAt(high, inside);
        gradient.setColorAt(high + 0.001, outside);
        gradient.setColorAt(0.98, outside);
    } else {
        gradient.setColorAt(0.98, inside);
    }
    gradient.setColorAt(1.0, Qt::transparent);
}

kerr_t Widget_GEQ::drawFilter(QPainter& painter, QPolygonF polygon, bool on, bool) {
    return drawGraphPath(painter, polygon, on, m_Highlight, 2);
}

kerr_t Widget_GEQ::drawGraphPath(QPainter& painter, const QPolygonF& polygon, bool on, const QRect& highlight,
                                 int penWidth) {
    // Without two points there is no length to spread the gradient over.
    if (polygon.size() < 2) return kFail;
    const QColor lineOut = on ? QColor(Qt::white) : QColor(128, 128, 128);
    const QColor lineIn = on ? QColor(57, 222, 0) : QColor(168, 221, 155);
    const QColor fillOut = on ? QColor(255, 255, 255, 102) : QColor(255, 255, 255, 77);
    const QColor fillIn = on ? QColor(50, 191, 0, 77) : QColor(203, 228, 197, 77);
    const double x0 = polygon.first().x(), x1 = polygon.last().x();
    const double span = x1 - x0;
    // With the curve from 18 to 558 and the highlight starting at 180, low is 162 / 540 = 0.3. A
    // curve of no width would divide by zero and counts as wholly inside.
    const double low = span == 0.0 ? 0.0 : (highlight.left() - x0) / span;
    const double high = span == 0.0 ? 1.0 : (highlight.right() - x0) / span;
    QLinearGradient line(x0, 0, x1, 0), fill(x0, 0, x1, 0);
    makeGraphGradient(line, low, high, lineOut, lineIn);
    makeGraphGradient(fill, low, high, fillOut, fillIn);
    painter.setPen(QPen(QBrush(line), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(QBrush(fill));
    QPainterPath path;
    path.addPolygon(polygon);
    painter.setRenderHint(QPainter::Antialiasing, true);
    UIWidgets::DrawHelper::drawPath(painter, path);
    painter.setRenderHint(QPainter::Antialiasing, false);
    return 0;
}

// Marks the gains of the bands in view as dots on the curve. Painter state is saved and restored,
// so the clipping does not reach later drawing.
kerr_t Widget_GEQ::drawFreqPoint(QPainter& painter, const double*, unsigned width, unsigned height) {
    painter.save();
    const QPen white(QBrush(Qt::white), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(white);
    painter.setBrush(Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Partly visible bands are included below, and the clip cuts their dots at the highlight's
    // edge.
    painter.setClipRect(m_Highlight);
    unsigned first = 0, last = 0;
    (void)getFaderDisplayRange(first, last, true);
    kerr_t result = 0;
    const QString address =
        QString::fromStdString(m_Channel.toString(0)) + QStringLiteral("/GEQ:0/Band:%1/Gain:0").arg(first);
    ModelFramework::TempModelData data;
    int minimum = 0, maximum = 0;
    if (modelData(data, address) >= 0 && data.isValid()) {
        minimum = data.minimumValue().toInt32();
        maximum = data.maximumValue().toInt32();
    }
    // Both limits divide the gains below, so a zero, which is also what unread data leaves, skips
    // the dots. The limits of the first band serve for all.
    if (minimum == 0 || maximum == 0) {
        result = kFail;
    } else {
        const Widget_Slider* focused = focusedSlider();
        const double half = height * 0.5;
        for (unsigned i = first; i <= last; ++i) {
            // Set to 0 first, because a failed read leaves the value unchanged and the dot then
            // sits on the middle line.
            KVariant value(0);
            (void)getGainBandValue(i, value);
            const double v = value.toInt32() * half;
            // Each side is scaled by its own limit. With half 20 and limits of -120 and 120, a
            // gain of -60 gives 20 + 10 = 30, below the middle, and 60 gives 10.
            const double y = v < 0 ? half + v / minimum : (v > 0 ? half - v / maximum : half);
            // Multiplies before dividing to keep whole pixels: width 540 puts band 10 at 180 + 18
            // = 198.
            const double x = (double)(i * width / 30 + 18);
            if (focused && focused->tag() == i) {
                painter.setPen(QPen(QBrush(Qt::magenta), 3));
                painter.setBrush(Qt::white);
                UIWidgets::DrawHelper::drawEllipse(painter, QRectF(x - 5, y - 4, 8, 8));
                painter.setPen(white);
            } else {
                UIWidgets::DrawHelper::drawEllipse(painter, QRectF(x - 3, y - 2, 4, 4));
            }
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.restore();
    return result;
}

// Computes the response from the current gains. The order is fixed: gains give parameters,
// parameters give coefficients, and the response needs both, after the frequencies have been
// updated.
kerr_t Widget_GEQ::drawGraph(const UIWidgets::PAWidget&, QPainter& painter) {
    if (!m_Calc) return kFail;
    m_Prms = T_FILTER_PRMS<31>{};
    calc_GEQ::EqMemoryData memory{};
    (void)getEqMemoryData(memory);
    (void)m_Calc->doParamUpdate(m_Prms, memory);
    (void)m_Calc->calcCoef(m_Coefs, m_Prms);
    (void)m_Curves.updateFrequencies(m_Prms.prm, kBands);
    (void)m_Curves.calcResponse(m_Prms.prm, m_Coefs.coef, kBands, m_SampleRate);
    unsigned n = 0;
    while (n < m_Curves.pointCount && m_Curves.frequencies[n] < 20000.0) ++n;
    // The index of the first point at or above 20 kHz, or of the last point if there is none. It
    // is also the width over which the dots are spread, so band 30 lands at the curve's end.
    const double W = n < m_Curves.pointCount ? m_Curves.indices[n] : (n ? m_Curves.indices[n - 1] : 0.0);
    QPolygonF polygon;
    // The outline starts and ends on the middle line, so the fill lies between the curve and 0 dB.
    polygon << QPointF(18, kGraphHeight / 2);
    (void)makePolygon(polygon, n, m_Curves.curves[31].data(), kGraphHeight);
    polygon << QPointF(W + 17, kGraphHeight / 2);
    (void)drawFilter(painter, polygon, memory.on != 0, false);
    (void)drawFreqPoint(painter, nullptr, (unsigned)W, kGraphHeight);
    return 0;
}

// Paints from back to front: background, analyser bars, highlight, curve. Only the curve is
// costly, and it comes from the cache unless m_Redraw is set.
void Widget_GEQ::paintGraphOverview(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (!widget) return;
    QPainter p(widget);
    (void)drawGraphBackground(*widget, p);
    if (!isEditorApp()) (void)drawGraphBackgroundRTA(*widget, p);
    (void)UIWidgets::DrawHelper::drawImageHorizontal3Parts(p, m_Highlight,
                                                           QStringLiteral(":/GEQ/GEQ_bg_graph_highlight"), 10, 10);
    if (m_Cache) {
        if (m_Redraw) {
            // The cache must be transparent where no curve runs, or it would hide the bars and the
            // highlight.
            m_Cache->fill(Qt::transparent);
            // Lives only within this block, so painting on the pixmap has ended before it is drawn
            // below.
            QPainter cp(m_Cache.get());
            (void)drawGraph(*widget, cp);
            m_Redraw = false;
        }
        UIWidgets::DrawHelper::drawPixmap(p, QPoint(0, 0), *m_Cache);
    } else {
        (void)drawGraph(*widget, p);
    }
}

// Whitens the labels whose frequency lies within the bands in view and greys the rest: bands 0 to
// 8 span 200 to 1250, which lights 20, 40 and 80.
kerr_t Widget_GEQ::setFreqLabel(unsigned& first, unsigned& last) {
    if (first > 30 || last > 30) return kFail;
    if (!m_OverviewBase) return kFail;
    for (unsigned tag = 1; tag <= 11; ++tag) {
        UIWidgets::PALabel* l = m_FreqLabels[tag - 1];
        if (!l) continue;
        const unsigned f = kFreqLabelFreq[tag - 1];
        const bool in = f >= kBandFreq[first] && f <= kBandFreq[last];
        (void)l->setTitleColor(QColor(in ? Qt::white : Qt::darkGray));
        l->update();
    }
    return 0;
}

// Keeps the highlight inside the strip; callers may pass any left edge, also a negative one.
kerr_t Widget_GEQ::moveHighlightRect(int left) {
    if (!m_Overview) return kFail;
    const int maxLeft = m_Overview->width() - m_Highlight.width();
    m_Highlight.moveLeft(std::max(0, std::min(left, maxLeft)));
    return 0;
}

// Sets the fader offset from the highlight, the inverse of the step in faderScrolled. The new
// offset leads back there, where m_Dragging decides whether the highlight is placed again.
kerr_t Widget_GEQ::updateFaderScroll() {
    if (!m_Scroll || !m_Scroll->contentWidget() || !m_Overview) return kFail;
    const int R = m_Scroll->contentWidget()->width() - m_Scroll->width();
    const int S = m_Overview->width() - m_Highlight.width();
    // A highlight as wide as the strip has no travel, and the division below would fail.
    if (S == 0) return 0;
    m_Scroll->setOffsetValue(m_Highlight.left() * R / S);
    return 0;
}

// A band is 18 pixels in the strip. Bands too far right for a full view end at the right edge
// through the clamp in moveHighlightRect.
kerr_t Widget_GEQ::setStartBand(unsigned band) {
    (void)moveHighlightRect((int)std::min(band, 30u) * 18);
    (void)updateFaderScroll();
    markOverview();
    return 0;
}

// A press on the highlight prepares a drag; a press beside it centres the highlight there at once
// and starts no drag.
void Widget_GEQ::mouseGraphOverview(UIWidgets::PAWidget* widget, QMouseEvent& event, bool&) {
    if (!widget) return;
    const QPoint pos = event.localPos().toPoint();
    if (event.type() == QEvent::MouseButtonPress) {
        if (m_Highlight.contains(pos)) {
            m_PressStored = true;
            m_PressPos = pos;
            m_PressTopLeft = m_Highlight.topLeft();
        } else {
            (void)moveHighlightRect(pos.x() - m_Highlight.width() / 2);
            (void)updateFaderScroll();
            markOverview();
        }
    } else if (event.type() == QEvent::MouseMove) {
        if (!m_PressStored) return;
        // A drag starts only after 11 pixels sideways, so a shaky tap does not scroll. Once
        // started, small moves count too.
        if (!m_Dragging && abs(pos.x() - m_PressPos.x()) < 11) return;
        // Must be set before updateFaderScroll, or faderScrolled would move the highlight itself.
        m_Dragging = true;
        (void)moveHighlightRect(m_PressTopLeft.x() + pos.x() - m_PressPos.x());
        (void)updateFaderScroll();
        markOverview();
    } else if (event.type() == QEvent::MouseButtonRelease) {
        m_Dragging = false;
        m_PressStored = false;
    }
}

}  // namespace ORVANE
