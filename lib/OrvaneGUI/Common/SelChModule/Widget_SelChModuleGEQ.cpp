/*
 * Builds and runs a compact GEQ panel: a scrolling strip of band faders, a small overview graph
 * with a highlight rectangle, and keys for GEQ on and GEQ on fader. build() creates the widgets,
 * binds the model slots and connects the signals, and the other methods rely on the pointers it
 * finds. Scroll offset, highlight and fader page are kept in step: scrolling moves the highlight
 * and picks the page, while setStartBand moves the highlight and derives the scroll offset from
 * it. Model changes arrive in modelValueChanged; the knob and SHIFT act on the focused fader.
 */
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleGEQ.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <math.h>

#include <new>

#include <QApplication>
#include <QPainter>
#include <QPixmap>

#include "OrvaneCore/OrvaneHUI/OrvaneHUILEDAccessor.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory GeqFactory;
using UIWidgets::PaintStateInfo;

// The top bit makes this negative as a kerr_t, which is what the "< 0" tests in build() and
// modelValueChanged rely on.
constexpr kerr_t kGeqFail = (kerr_t)0x80000000u;
constexpr unsigned kGeqKnob = 8;
constexpr unsigned kGeqShift = 7;
// Sent along with gain changes made by the knob, so that bandGainChanged can tell them from
// changes made elsewhere.
constexpr unsigned char kGeqEncoderFactor = 36;

// Each page holds the band written as start band, then the low and high limits, in bands, that the
// visible window must lie strictly between for changeFaderPage to choose it. Neighbouring pages
// overlap, and pages are listed by rising start band because the last match wins.
const Widget_SelChModuleGEQ::FaderPage kGeqPages32[] = {{0, 0.0, 30.0}};
const Widget_SelChModuleGEQ::FaderPage kGeqPages24[] = {{0, 0.0, 24.5}, {7, 6.5, 30.0}};
const Widget_SelChModuleGEQ::FaderPage kGeqPages16[] = {{0, 0.0, 16.5}, {8, 7.5, 24.5}, {15, 14.5, 30.0}};
const Widget_SelChModuleGEQ::FaderPage kGeqPages8[] = {{0, -0.5, 8.5},    {4, 3.5, 12.5},   {8, 7.5, 16.5},
                                                       {12, 11.5, 20.5}, {16, 15.5, 24.5}, {20, 19.5, 28.5},
                                                       {23, 22.5, 30.5}};
// The first number is the page count and must equal the length of the page array, since it is the
// sole bound on the loop in changeFaderPage. The second is the number of faders per page, used by
// bandGainChanged to recognise a panel fader.
const Widget_SelChModuleGEQ::FaderPageTable kGeqTable32 = {1, 32, kGeqPages32};
const Widget_SelChModuleGEQ::FaderPageTable kGeqTable24 = {2, 24, kGeqPages24};
const Widget_SelChModuleGEQ::FaderPageTable kGeqTable16 = {3, 16, kGeqPages16};
const Widget_SelChModuleGEQ::FaderPageTable kGeqTable8 = {7, 8, kGeqPages8};

const UIWidgets::PAButtonData kGeqOnKey =
    Widget_SelChModuleAbstract::onKeyData("GEQ", ":/Common/Button/bt_green", ":/Common/Button/bt_green_handled");
const UIWidgets::PAButtonData kGeqFaderAssignKey = {
    UIWidgets::PAButton::ToggleOnRelease,
    true,
    "",
    132,
    2,
    {{KVariant(0u), 13, "#a6a6a6", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
      ":/SelChView/GEQ/fader_btn_off", ":/SelChView/GEQ/fader_btn_off_handled"},
     {KVariant(1u), 13, "#181818", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
      ":/SelChView/GEQ/fader_btn_on", ":/SelChView/GEQ/fader_btn_on_handled"}},
    0};
const UIWidgets::PABaseData kGeqAvailableBg = {
    {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/SelChView/GEQ/GEQ_bg_availablebands"}};
const UIWidgets::PABaseData kGeqBlack = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "#000000"}};
const UIWidgets::PABaseData kGeqScale = {
    {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/SelChView/GEQ/GEQ_bg_left"}};
const UIWidgets::PABaseData kGeqPlain = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "transparent"}};
const UIWidgets::PALabelData kGeqWhiteText = {
    false, 0, "white", 132, "", {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "transparent"}};
const UIWidgets::PAScrollAreaData kGeqScroll = {Qt::Horizontal, Widget_SelChModuleGEQ::kPitch,
                                                UIWidgets::PAScrollArea::AdjustAnimation};

// The title is also the name setChildrenPaintDelegate looks the label up by, and the tag is what
// setFreqLabel turns into a frequency, so neither can change alone.
#define GEQ_FREQ_LABEL(title, tag, x, w)                                                                       \
    {GeqFactory::WT_LABEL, title, tag, x, 0, w, 10, nullptr, nullptr, nullptr, false, false, false, nullptr,   \
     nullptr, &kGeqWhiteText, nullptr}
const GeqFactory::WidgetData kGeqOverviewChildren[] = {
    {GeqFactory::WT_BASE, "GraphOverview", 0, 0, 11, 229, 25, nullptr, nullptr, nullptr, true, false, true, nullptr,
     nullptr, nullptr, nullptr},
    GEQ_FREQ_LABEL("20", 1, -2, 22),
    GEQ_FREQ_LABEL("80", 3, 39, 25),
    GEQ_FREQ_LABEL("315", 5, 81, 25),
    GEQ_FREQ_LABEL("1.25k", 7, 123, 25),
    GEQ_FREQ_LABEL("5k", 9, 165, 25),
    GEQ_FREQ_LABEL("20k", 11, 207, 22),
    {},
};
#undef GEQ_FREQ_LABEL

// The strip is 1333 wide inside a scroll area of 215, so about a sixth of it shows at a time. The
// sliders and gain labels are added to it later by setFaderBaseWidgets.
const GeqFactory::WidgetData kGeqStrip[] = {
    {GeqFactory::WT_BASE, "FaderBase", 0, 0, 0, 1333, 105, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kGeqPlain, nullptr},
    {},
};

// The names here are the keys for the findChild calls in build() and its helpers. Renaming
// FaderScroll, GraphOverview, FaderBase or FaderAssign makes build() fail, while a name used for
// paint delegates would just lose its background painting.
const GeqFactory::WidgetData kGeqWidgets[] = {
    {GeqFactory::WT_BUTTON, "GEQOn", 0, 1, 5, 66, 42, "#SEL_CH/GEQ:0/On:0", nullptr, nullptr, true, false, true,
     nullptr, nullptr, &kGeqOnKey, nullptr},
    {GeqFactory::WT_BASE, "AvailableBandsLabel", 0, 132, 18, 48, 23, nullptr, nullptr, nullptr, false, false, true,
     nullptr, nullptr, &kGeqAvailableBg, nullptr},
    {GeqFactory::WT_BASE, "OverviewBase", 0, 6, 52, 229, 36, nullptr, nullptr, nullptr, false, false, true, nullptr,
     nullptr, &kGeqBlack, kGeqOverviewChildren},
    {GeqFactory::WT_SCROLL_AREA, "FaderScroll", 0, 21, 94, 215, 105, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kGeqScroll, kGeqStrip},
    {GeqFactory::WT_BASE, "FaderAssignWrapper", 0, 194, 0, 50, 51, nullptr, nullptr, nullptr, true, false, true,
     nullptr, nullptr, &kGeqPlain, nullptr},
    {GeqFactory::WT_BUTTON, "FaderAssign", 0, 205, 13, 37, 29, "/ConsoleSetup/Common:0/GEQOnFader:0/On:0", nullptr,
     nullptr, true, false, true, nullptr, nullptr, &kGeqFaderAssignKey, nullptr},
    {GeqFactory::WT_LABEL, "AvailableBands", 0, 183, 26, 20, 17, nullptr, nullptr, nullptr, false, false, true,
     nullptr, nullptr, &kGeqWhiteText, nullptr},
    {GeqFactory::WT_BASE, "GainScale", 0, 6, 105, 14, 93, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kGeqScale, nullptr},
    {},
};

// build() binds entry i to slot SLOT_GEQ_ON + i, so the order here must match the order of the
// slot constants. Inserting or moving an entry without the same change there would bind handlers
// to the wrong parameter.
const char* const kGeqSlots[] = {
    "#SEL_CH/GEQ:0/On:0",
    "#GAIN_BAND_SEL_CH/GEQ/Band/Gain",
    "/ConsoleSetup/Common:0/GEQOnFader:0/On:0",
    "/ConsoleStatus/Common:0/GEQOnFader:0/TargetGEQ:0",
    "/ConsoleSetup/Common:0/SendsOnFader:0/TargetBus:0",
    "/ConsoleStatus/GUI:0/GEQ:0/KnobAssign:0",
    "/ConsoleStatus/GUI:0/GEQ:0/BandSelect:0",
};

// Keeps a band index within 0 to 30, so -2 becomes 0 and 33 becomes 30.
int geqClampBand(int v) { return v < 0 ? 0 : (v > 30 ? 30 : v); }

// Picks the paging to suit the product. A product not listed falls back to the table with eight
// faders per page.
const Widget_SelChModuleGEQ::FaderPageTable* geqPageTable() {
    switch (OrvaneProductInfo::getInstance()->productType()) {
    case PRODUCT_ZO5:
    case PRODUCT_DA_VAVE: return &kGeqTable32;
    case PRODUCT_RO3: return &kGeqTable24;
    case PRODUCT_ZA1: return &kGeqTable16;
    default: return &kGeqTable8;
    }
}

}  // namespace

Widget_SelChModuleGEQ::Widget_SelChModuleGEQ(QWidget* parent) : Widget_SelChModuleAbstract(parent) {
    setObjectName(QStringLiteral("Widget_SelChModuleGEQ"));
    m_ModuleType = 4;
    m_ViewName = QStringLiteral("View_SelChGEQ");
    // A failed build does not throw: the object still exists with some pointers null, which is why
    // later methods test them.
    if (!build()) K_DBGBRK();
}

// The order matters. The factory has to create the widgets before they can be looked up, the
// overview has to be found before setFaderBaseWidgets reads its height, and both the overview and
// the scroll area must exist before the first faderScrolled.
bool Widget_SelChModuleGEQ::build() {
    if (createOpenButton(QRect(100, 13, 40, 40), QRect(91, 0, 58, 51)) < 0) return false;
    GeqFactory factory;
    (void)factory.create(this, kGeqWidgets);
    setChildrenPaintDelegate();
    (void)m_LinkControl.initialize(m_Fields);
    m_FaderPages = geqPageTable();
    m_FaderScroll = findChild<UIWidgets::PAScrollArea*>(QStringLiteral("FaderScroll"));
    if (m_FaderScroll == nullptr) return false;
    m_FaderScroll->momentumEnabled = true;
    connect(m_FaderScroll, &UIWidgets::PAScrollArea::offsetChanged, this, &Widget_SelChModuleGEQ::faderScrolled);
    if (setFaderAssignButton() < 0) return false;
    m_GraphOverview = findChild<UIWidgets::PABase*>(QStringLiteral("GraphOverview"));
    if (m_GraphOverview == nullptr) return false;
    connect(m_GraphOverview, &UIWidgets::PAWidget::delegatePaintEvent, this,
            &Widget_SelChModuleGEQ::paintGraphOverview);
    connect(m_GraphOverview, &UIWidgets::PAWidget::delegateMouseEvent, this,
            &Widget_SelChModuleGEQ::mouseGraphOverview);
    m_GeqCalc = new (std::nothrow) calc_GEQ(m_SampleRate, kBands);
    (void)m_Curves.setPointNum(kCurvePoints, 1);
    if (setFaderBaseWidgets() < 0) return false;
    m_OverviewCache = new (std::nothrow) QPixmap(m_GraphOverview->size());
    // Run once by hand so that the visible range, label colours, page and highlight are set before
    // the user scrolls.
    faderScrolled();
    // Half a second of holding SHIFT separates the reset in panelShiftHolded from the short press
    // handled in panelButtonRelease. The timer is single shot, so one hold resets once.
    m_ShiftHoldTimer.setInterval(500);
    m_ShiftHoldTimer.setSingleShot(true);
    connect(&m_ShiftHoldTimer, &QTimer::timeout, this, &Widget_SelChModuleGEQ::panelShiftHolded);
    // Slot 0 is left out of this loop; openView writes the module type there.
    for (unsigned i = 0; i < sizeof kGeqSlots / sizeof kGeqSlots[0]; ++i)
        setParameterName(QString::fromLatin1(kGeqSlots[i]), SLOT_GEQ_ON + i, true);
    UIWidgets::StyleCollection& style = UIWidgets::StyleCollection::getInstance();
    for (const char* path : {":/SelChView/GEQ/GEQ_bg_graph", ":/SelChView/GEQ/GEQ_bg_graph_RTA"})
        (void)style.addImage(QString::fromLatin1(path), true);
    connectFocusEventChildren();
    return true;
}

// Besides freeing the two plain allocations, this switches GEQ on fader off and clears the target,
// so that the console state does not keep pointing at a panel that is gone. The child widgets
// belong to their Qt parents and are not deleted here.
Widget_SelChModuleGEQ::~Widget_SelChModuleGEQ() {
    delete m_OverviewCache;
    m_OverviewCache = nullptr;
    delete m_GeqCalc;
    m_GeqCalc = nullptr;
    (void)setGEQOnFader(false);
    (void)setTargetGEQ(0);
}

// In the editor and on one product the key is hidden and left unconnected, and that counts as
// success. Elsewhere the wrapper, 50 by 51 around a key of 37 by 29, passes its mouse events on
// and so enlarges the touch area.
kerr_t Widget_SelChModuleGEQ::setFaderAssignButton() {
    m_FaderAssignButton = findChild<UIWidgets::PAButton*>(QStringLiteral("FaderAssign"));
    if (m_FaderAssignButton == nullptr) return kGeqFail;
    if (isEditorApp() || OrvaneProductInfo::getInstance()->productType() == PRODUCT_DA_VAVE) {
        m_FaderAssignButton->hide();
        return 0;
    }
    connect(m_FaderAssignButton, &UIWidgets::PAButton::released, this,
            &Widget_SelChModuleGEQ::releaseButtonFaderAssign);
    if (auto* wrapper = findChild<UIWidgets::PABase*>(QStringLiteral("FaderAssignWrapper")))
        connect(wrapper, &UIWidgets::PAWidget::delegateMouseEvent, this,
                &Widget_SelChModuleGEQ::mouseEventFaderAssignWrapper);
    return 0;
}

// Creates a slider and a gain label for every band, both bound to the same gain parameter, and
// needs m_GraphOverview to be set already. Failure to allocate either one ends the build.
kerr_t Widget_SelChModuleGEQ::setFaderBaseWidgets() {
    m_FaderBase = findChild<UIWidgets::PABase*>(QStringLiteral("FaderBase"));
    if (m_FaderBase == nullptr) return kGeqFail;
    // A QRect made from two points includes both corners, so the highlight is 42 pixels wide, not
    // 41, and exactly as tall as the overview.
    m_HighlightRect = QRect(QPoint(0, 0), QPoint(41, m_GraphOverview->height() - 1));
    for (unsigned i = 0; i < kBands; ++i) {
        const QString gain = QStringLiteral("#SEL_CH/GEQ:0/Band:%1/Gain:0").arg(i);
        auto* fader = new (std::nothrow) Widget_Slider(m_FaderBase, 300, Widget_Slider::focus_delegate);
        auto* label = new (std::nothrow) UIWidgets::PALabel(m_FaderBase);
        if (fader == nullptr || label == nullptr) return kGeqFail;
        // Object names count from 01 while tags, parameter addresses and m_Bands keys count from
        // 0, so SliderFader01 is band 0.
        fader->setObjectName(QStringLiteral("SliderFader%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        // The tag carries the band number. The knob handler, the band selection and the options in
        // openView read it back from the slider.
        fader->setTag(i);
        fader->setGeometry(i == 8 ? 339 : -6 + kPitch * (int)i, 12, 55, 93);
        fader->setOrientation(Qt::Vertical);
        fader->setFocusPolicy(Qt::ClickFocus);
        fader->setKnobSize(37, 19);
        fader->setStateBar(PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/SelChView/GEQ/GEQ_sld_fg");
        fader->setStateBackground(PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/SelChView/GEQ/GEQ_sld_bg");
        fader->setStateKnob(2, "black", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
                            ":/SelChView/GEQ/GEQ_knob", nullptr);
        fader->setText(QString::fromLatin1(Widget_GEQ::bandTitle(i)));
        fader->setTextAlignment(Qt::AlignCenter);
        fader->setDoubleClickToDefault(true);
        fader->setParameterName(gain, 0, false);
        connect(fader, &Widget_Slider::focuced, this, &Widget_SelChModuleGEQ::faderFocuced);
        connect(fader, &Widget_Slider::paintSliderFocusKnob, this, &Widget_SelChModuleGEQ::paintSliderKnobEvent);
        connect(fader, &UIWidgets::PAWidget::delegatePanelEncoderEvent, this,
                &Widget_SelChModuleGEQ::encoderEventSlider);
        connect(fader, &UIWidgets::PAWidget::delegatePanelButtonEvent, this,
                &Widget_SelChModuleGEQ::panelButtonEventSlider);
        label->setObjectName(QStringLiteral("GeqG%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        label->setTag(i);
        label->setGeometry(i == 19 ? 816 : -6 + kPitch * (int)i, 0, 55, 12);
        (void)label->setUseModel(true);
        (void)label->setTitleColor(QColor(Qt::white));
        (void)label->setAlignment(Qt::AlignCenter);
        label->setParameterName(gain, 0, false);
        connect(label, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_SelChModuleGEQ::paintGraphBGColor);
        // Stored after the null check above, so every entry holds two valid pointers.
        // updateAvailableBands, updateFaders and drawnFromCurrentValues dereference them without
        // testing.
        m_Bands[i] = {fader, label};
    }
    // Extends the slider background past the last band. It is decoration without a parameter, so a
    // failed allocation is ignored.
    auto* end = new (std::nothrow) UIWidgets::PABase(m_FaderBase);
    if (end != nullptr) {
        end->setGeometry(1339, 12, 43, 93);
        (void)end->addState(KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/SelChView/GEQ/GEQ_sld_bg");
    }
    return 0;
}

// Gives the top row widgets the panel background and the frequency labels a black one. The lookup
// goes by object name, so this must run after the factory, and a name that is not found is skipped
// silently.
void Widget_SelChModuleGEQ::setChildrenPaintDelegate() {
    for (const char* name : {"AvailableBands", "GEQOn", "AvailableBandsLabel", "FaderAssignWrapper", "FaderAssign"})
        if (auto* w = findChild<UIWidgets::PAWidget*>(QLatin1String(name)))
            connect(w, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_SelChModuleAbstract::paintPanelBG);
    for (const char* name : {"20", "80", "315", "1.25k", "5k", "20k"})
        if (auto* w = findChild<UIWidgets::PAWidget*>(QLatin1String(name)))
            connect(w, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_SelChModuleGEQ::paintGraphBGColor);
}

// Fills the widget with black and reports the event as not consumed. It serves both the frequency
// labels and the gain labels above the faders.
void Widget_SelChModuleGEQ::paintGraphBGColor(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    returnConsumed = false;
    if (widget == nullptr) return;
    QPainter painter(widget);
    UIWidgets::DrawHelper::fillRect(painter, widget->rect(), Qt::black);
}

bool Widget_SelChModuleGEQ::isEditorApp() const { return isEditor(); }

// ------------------------------------------------------------ binding

kerr_t Widget_SelChModuleGEQ::setChInfo(const OrvaneChInfo& channel) {
    return Widget_SelChModuleAbstract::setChInfo(channel);
}

// Resolves a child's address for the selected channel. The base class gets the address first and
// may already have changed it, but a channel that is neither aux nor stereo is refused whatever
// the base answered. For the other two, success of either step is enough.
bool Widget_SelChModuleGEQ::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool base = Widget_SelChModuleAbstract::evaluateParameterAddress(widget, address);
    const int category = m_Channel.getCategory();
    if (category != OrvaneChInfo::CH_CAT_AUX && category != OrvaneChInfo::CH_CAT_STEREO) return false;
    return Widget_GEQ::expandBusMacros(m_Channel, address) || base;
}

// Brings everything that depends on the channel or the model up to date: start band, band count
// and enabling, fader images, target, overview and SHIFT light. Results of the earlier steps are
// dropped, so one failing does not stop the rest; the light's result is returned.
kerr_t Widget_SelChModuleGEQ::refreshContents() {
    (void)refreshStartBand();
    (void)updateAvailableBands();
    (void)updateFaders();
    (void)refreshTargetGEQ();
    markOverview();
    return updateShiftLedStatus(false);
}

// Numbers the GEQs in one row that starts at 1: aux id 0 gives 1 and stereo id 0 gives 9. The two
// groups stay apart as long as aux ids end at 7. Zero means no GEQ and is also what clears the
// target.
unsigned Widget_SelChModuleGEQ::getTargetGEQNumber() const {
    if (m_Channel.getCategory() == OrvaneChInfo::CH_CAT_AUX) return (unsigned)m_Channel.getId() + 1;
    if (m_Channel.getCategory() == OrvaneChInfo::CH_CAT_STEREO) return (unsigned)m_Channel.getId() + 9;
    return 0;
}

// Fails without writing when the slot has no model data behind it, for instance when its address
// did not resolve.
kerr_t Widget_SelChModuleGEQ::writeSlot(unsigned slot, const KVariant& value) {
    if (modelData(slot) == nullptr) return kGeqFail;
    return setModelValue(value, slot);
}

// In the editor this does nothing and reports success, so callers need no check of their own.
// setGEQOnFader follows the same rule.
kerr_t Widget_SelChModuleGEQ::setTargetGEQ(unsigned number) {
    if (isEditorApp()) return 0;
    return writeSlot(SLOT_TARGET_GEQ, KVariant(number));
}

kerr_t Widget_SelChModuleGEQ::setGEQOnFader(bool on) {
    if (isEditorApp()) return 0;
    return writeSlot(SLOT_ON_FADER, KVariant(on ? 1u : 0u));
}

// Derives the target from the flag: with the flag on it is the number of the selected bus,
// otherwise 0. It is called again whenever the flag or the contents change, so the two stay in
// step.
kerr_t Widget_SelChModuleGEQ::refreshTargetGEQ() {
    return setTargetGEQ(modelValueUInt(SLOT_ON_FADER) != 0 ? getTargetGEQNumber() : 0);
}

// The flag goes off first. A refreshTargetGEQ running between the two writes then also arrives at
// 0 instead of putting the bus number back.
kerr_t Widget_SelChModuleGEQ::clearTargetGEQ() {
    (void)setGEQOnFader(false);
    return setTargetGEQ(0);
}

// The key is bound to the on-fader flag by its own parameter address, so what remains here is to
// bring the target into line with it.
void Widget_SelChModuleGEQ::releaseButtonFaderAssign(UIWidgets::PAButton*) { (void)refreshTargetGEQ(); }

void Widget_SelChModuleGEQ::mouseEventFaderAssignWrapper(UIWidgets::PAWidget*, QMouseEvent& event, bool&) {
    forwardMouse(m_FaderAssignButton, event);
}

// Places the highlight for a band at 7.2 pixels per band and scrolls the faders to match. With an
// overview 229 wide and a highlight of 42, band 10 gives x = 72, while band 30 gives 216 and is
// held at 187 so the rectangle stays inside.
kerr_t Widget_SelChModuleGEQ::setStartBand(unsigned band) {
    if (m_GraphOverview == nullptr) return kGeqFail;
    int x = (int)(band * 7.2);
    x = std::max(0, std::min(x, m_GraphOverview->width() - m_HighlightRect.width()));
    m_HighlightRect.moveLeft(x);
    (void)updateFaderScroll();
    markOverview();
    return 0;
}

// Opens the full view and hands over where this panel stands: the page, the visible bands and the
// focused band. The band entries are left out when there is no scroll area or no focused slider,
// so the receiver cannot count on them.
kerr_t Widget_SelChModuleGEQ::openView() {
    (void)setModelValue(KVariant((int32_t)m_ModuleType), 0);
    QMap<QString, QVariant> options;
    options.insert(QStringLiteral("_FaderPage"), QVariant((uint)m_FaderPage));
    unsigned first = 0, last = 0;
    if (getFaderDisplayRange(first, last, false) >= 0) {
        options.insert(QStringLiteral("_StartBand"), QVariant((uint)first));
        options.insert(QStringLiteral("_EndBand"), QVariant((uint)last));
    }
    if (Widget_Slider* focused = qobject_cast<Widget_Slider*>(focusWidget()))
        options.insert(QStringLiteral("_FocusBand"), QVariant((uint)focused->tag()));
    // Has to be set before the base class opens the view, because that can hide this panel and
    // hideEvent reads the flag.
    m_PageOpening = true;
    (void)setOpenViewOptions(options);
    return Widget_SelChModuleAbstract::openView();
}

// Ends the page-opening state, so that the next hide clears GEQ on fader again, and rereads the
// knob assignment that painting and the encoder use from the cached member.
void Widget_SelChModuleGEQ::showEvent(QShowEvent*) {
    m_PageOpening = false;
    m_KnobAssign = modelValueUInt(SLOT_KNOB_ASSIGN);
}

void Widget_SelChModuleGEQ::hideEvent(QHideEvent*) {
    // Leaving the panel ends GEQ on fader; opening its own page does not.
    if (!m_PageOpening) (void)clearTargetGEQ();
    // Forgets a knob press begun while the panel was visible, so a release arriving later does not
    // toggle the knob assignment.
    m_EncoderPushState = 0;
}

// Takes the focus back to the selected band without animation, but not while another view has the
// focus, which would otherwise lose it.
kerr_t Widget_SelChModuleGEQ::setDefaultFocus() {
    if (!isMyParentCurrentFocusedView()) return 0;
    (void)setSelectedBandFocus(false);
    markOverview();
    return 0;
}

kerr_t Widget_SelChModuleGEQ::prePaintEvent(QPainter& painter) {
    UIWidgets::DrawHelper::fillRect(painter, rect(), QColor(43, 43, 43));
    UIWidgets::DrawHelper::drawImage(painter, QPoint(4, 51), QStringLiteral(":/SelChView/GEQ/GEQ_bg"));
    return 0;
}

// ------------------------------------------------------------- window

kerr_t Widget_SelChModuleGEQ::getFaderDisplayRange(unsigned& first, unsigned& last, bool floorFirst) const {
    first = last = 0;
    if (m_FaderScroll == nullptr) return kGeqFail;
    const double o = m_FaderScroll->offsetValue();
    first = (unsigned)geqClampBand((int)(floorFirst ? floor(o / kPitch) : ceil(o / kPitch)));
    last = (unsigned)geqClampBand((int)floor((o + kWindow) / kPitch));
    return 0;
}

// The same window as fractional bands for comparison with the page limits. Values below 0 become 0
// and values from 31 up become 30; those between pass unrounded.
kerr_t Widget_SelChModuleGEQ::getFaderDisplayRangeRaw(double& from, double& to) const {
    from = to = 0.0;
    if (m_FaderScroll == nullptr) return kGeqFail;
    const double o = m_FaderScroll->offsetValue();
    auto bound = [](double v) { return v < 0.0 ? 0.0 : (v >= 31.0 ? 30.0 : v); };
    from = bound(o / kPitch);
    to = bound((o + kWindow) / kPitch);
    return 0;
}

// Greys the frequency labels outside the visible bands. It walks all labels below the panel, so
// those whose tag has no frequency are passed over, as are the gain labels, whose tags are band
// numbers and could be mistaken for frequency tags.
kerr_t Widget_SelChModuleGEQ::setFreqLabel(unsigned first, unsigned last) {
    for (UIWidgets::PALabel* label : findChildren<UIWidgets::PALabel*>()) {
        const unsigned f = Widget_GEQ::freqLabelFrequency(label->tag());
        if (f == 0 || label->parentWidget() == m_FaderBase) continue;
        const bool outside = f < Widget_GEQ::bandFrequency(first) || f > Widget_GEQ::bandFrequency(last);
        (void)label->setTitleColor(QColor(outside ? Qt::darkGray : Qt::white));
        label->update();
    }
    return 0;
}

// Answers a scroll by recolouring the labels, choosing the page and moving the highlight. The raw
// range must be stored before changeFaderPage, which compares m_VisibleFrom and m_VisibleTo with
// the page limits.
void Widget_SelChModuleGEQ::faderScrolled() {
    if (m_GraphOverview == nullptr || m_FaderScroll == nullptr || m_FaderScroll->contentWidget() == nullptr) return;
    unsigned first = 0, last = 0;
    (void)getFaderDisplayRange(first, last, false);
    (void)setFreqLabel(first, last);
    (void)getFaderDisplayRangeRaw(m_VisibleFrom, m_VisibleTo);
    (void)changeFaderPage();
    // During a drag the highlight leads and the scroll offset follows, so writing it back from the
    // offset would work against the pointer.
    if (m_OverviewDragging) return;
    const int range = m_FaderScroll->contentWidget()->width() - m_FaderScroll->width();
    // When the content is no wider than the scroll area needs, the range is 0 and the division has
    // to be skipped.
    if (range != 0)
        m_HighlightRect.moveLeft((m_GraphOverview->width() - m_HighlightRect.width()) * m_FaderScroll->offsetValue() /
                                 range);
    markOverview();
}

kerr_t Widget_SelChModuleGEQ::changeFaderPage() {
    if (isEditorApp() || m_FaderPages == nullptr) return 0;
    if (m_FaderPage >= m_FaderPages->pageCount) m_FaderPage = 0;
    int candidate = -1;
    for (unsigned p = 0; p < m_FaderPages->pageCount; ++p) {
        const FaderPage& page = m_FaderPages->pages[p];
        if (page.low < m_VisibleFrom && page.high > m_VisibleTo) candidate = (int)p;
    }
    if (candidate < 0) return 0;
    m_FaderPage = (unsigned)candidate;
    return refreshStartBand();
}

kerr_t Widget_SelChModuleGEQ::refreshStartBand() {
    if (isEditorApp() || m_FaderPages == nullptr) return 0;
    // The page index is brought back into range before it is used to index the table.
    if (m_FaderPage >= m_FaderPages->pageCount) m_FaderPage = 0;
    return Widget_GEQ::writeStartBand(m_Fields, m_FaderPages->pages[m_FaderPage].startBand);
}

// Moves the rectangle and keeps it inside the overview. It does not scroll; that takes a call to
// updateFaderScroll.
kerr_t Widget_SelChModuleGEQ::moveHighlightRect(int x) {
    if (m_GraphOverview == nullptr) return kGeqFail;
    m_HighlightRect.moveLeft(std::max(0, std::min(x, m_GraphOverview->width() - m_HighlightRect.width())));
    return 0;
}

// The reverse of the mapping in faderScrolled: the highlight's share of its free travel becomes
// the same share of the scroll range. With content 1333 wide, a scroll area of 215 and a free
// travel of 187, left = 72 gives 72 * 1118 / 187 = 430.
kerr_t Widget_SelChModuleGEQ::updateFaderScroll() {
    if (m_FaderScroll == nullptr || m_FaderScroll->contentWidget() == nullptr || m_GraphOverview == nullptr)
        return kGeqFail;
    const int span = m_GraphOverview->width() - m_HighlightRect.width();
    // No free travel means there is no share to compute, and dividing by it would fail.
    if (span == 0) return 0;
    const int range = m_FaderScroll->contentWidget()->width() - m_FaderScroll->width();
    m_FaderScroll->setOffsetValue(m_HighlightRect.left() * range / span);
    return 0;
}

// Uses m_FaderScroll without a test, so callers must have checked it.
kerr_t Widget_SelChModuleGEQ::scrollTo(int offset, bool animated) {
    if (animated) m_FaderScroll->setOffsetValueWithAnimated(offset, 300, true);
    else m_FaderScroll->setOffsetValue(offset);
    return 0;
}

// Scrolls when the focused fader has left the window. The 12 is the fader's side margin, and k +
// 12 is the fader's position rounded down to a multiple of kPitch. For a fader at -6 + kPitch * i
// the remainder is 6, so the requested offset places it 123 pixels from the left edge when it was
// hidden on the left, and 37 when hidden on the right.
kerr_t Widget_SelChModuleGEQ::adjustFocusedSliderScope(bool animated) {
    if (m_FaderScroll == nullptr) return kGeqFail;
    Widget_Slider* f = focusedFader();
    if (f == nullptr) return 0;
    const int x = f->x(), m = f->mapTo(m_FaderScroll, QPoint(0, 0)).x();
    const int k = x - ((x + 12) % kPitch);
    if (m + 12 < 0) return scrollTo(k - 117, animated);
    if (m + 12 >= kWindow) return scrollTo(k - 31, animated);
    return 0;
}

// Differs from adjustFocusedSliderScope on the right side: it acts as soon as the fader's right
// edge plus 12 reaches the window's end, and requests x - 166 for a regularly placed fader. That
// brings it to the right end of the window, a shorter move than bringing it near the left.
kerr_t Widget_SelChModuleGEQ::adjustFocusedSliderScopeUnchangeFaderRange(bool animated) {
    if (m_FaderScroll == nullptr) return kGeqFail;
    Widget_Slider* f = focusedFader();
    if (f == nullptr || m_FaderPages == nullptr || m_FaderPage >= m_FaderPages->pageCount) return 0;
    const int x = f->x(), m = f->mapTo(m_FaderScroll, QPoint(0, 0)).x();
    const int k = x - ((x + 12) % kPitch);
    if (m < -12) return scrollTo(k - 117, animated);
    if (m + f->width() + 12 >= kWindow) return scrollTo(k - 160, animated);
    return 0;
}

// ------------------------------------------------------------- faders

Widget_Slider* Widget_SelChModuleGEQ::fader(unsigned band) const {
    // A band without an entry gives null, so callers can pass an unchecked number and test the
    // result.
    auto it = m_Bands.find(band);
    return it == m_Bands.end() ? nullptr : it->second.first;
}

UIWidgets::PALabel* Widget_SelChModuleGEQ::gainLabel(unsigned band) const {
    auto it = m_Bands.find(band);
    return it == m_Bands.end() ? nullptr : it->second.second;
}

// The panel's focus widget when it is one of the band faders.
Widget_Slider* Widget_SelChModuleGEQ::focusedFader() const {
    auto* f = qobject_cast<Widget_Slider*>(focusWidget());
    return f != nullptr && f->hasFocus() && f->parentWidget() == m_FaderBase ? f : nullptr;
}

// Shows how many more bands may be moved and enables the faders to suit. With 0 left, a band at
// gain 0 is locked, while one at another value stays movable so that it can be returned to flat.
kerr_t Widget_SelChModuleGEQ::updateAvailableBands() {
    auto* label = findChild<UIWidgets::PALabel*>(QStringLiteral("AvailableBands"));
    if (label == nullptr) return kGeqFail;
    unsigned available = 0;
    (void)m_LinkControl.getAvailableBands(m_Channel, &available);
    // Kept so that drawnFromCurrentValues can compare the number on screen with a fresh count.
    m_AvailableShown = available;
    (void)label->setTitle(QString::number(available));
    label->update();
    if (m_FaderBase == nullptr) return kGeqFail;
    for (auto& band : m_Bands) {
        // At the limit only bands already away from flat may move.
        const bool enable = available > 0 || band.second.first->modelValueInt(0) != 0;
        band.second.first->setEnabled(enable);
        band.second.second->setEnabled(enable);
    }
    return 0;
}

// Chooses the slider's images from focus and GEQ state. For a focused slider it also publishes the
// band as the selected one and raises the widget above its siblings, so neighbours do not paint
// over it.
kerr_t Widget_SelChModuleGEQ::updateFaderSlider(Widget_Slider& f, bool geqOn) {
    using UIWidgets::PaintStateInfo;
    if (f.hasFocus()) {
        f.setStateBar(PaintStateInfo::IMAGE_TYPE_PIXMAP,
                      geqOn ? ":/SelChView/GEQ/GEQ_sld_fg_selected" : ":/SelChView/GEQ/GEQ_sld_off_fg_selected");
        f.setStateBackground(PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/SelChView/GEQ/GEQ_sld_bg_selected");
        f.setStateKnob(0, "black", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
                       ":/SelChView/GEQ/GEQ_knob_selected", nullptr);
        (void)writeSlot(SLOT_BAND_SELECT, KVariant(f.tag()));
        f.raise();
    } else {
        f.setStateBar(PaintStateInfo::IMAGE_TYPE_PIXMAP,
                      geqOn ? ":/SelChView/GEQ/GEQ_sld_fg" : ":/SelChView/GEQ/GEQ_sld_off_fg");
        f.setStateBackground(PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/SelChView/GEQ/GEQ_sld_bg");
        f.setStateKnob(0, "black", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/SelChView/GEQ/GEQ_knob",
                       nullptr);
    }
    f.update();
    return 0;
}

kerr_t Widget_SelChModuleGEQ::updateFaders() {
    const bool on = modelValueUInt(SLOT_GEQ_ON) != 0;
    for (auto& band : m_Bands) (void)updateFaderSlider(*band.second.first, on);
    // Records which ON state all faders were drawn for: 1 or 0, with -1 meaning that they may
    // differ from one another.
    m_FadersStyledOn = on ? 1 : 0;
    return 0;
}

// Tells whether what is on screen still matches the model. It changes nothing and returns false at
// the first difference, with the simple flags tested before the bands are gone through.
bool Widget_SelChModuleGEQ::drawnFromCurrentValues() const {
    // The faders' look follows the ON key; the count of bands left and which
    // faders may move follow the gains; the overview's cache, the focus
    // image's knob assignment as the panel last heard them.
    const bool on = modelValueUInt(SLOT_GEQ_ON) != 0;
    if (m_FadersStyledOn != (on ? 1 : 0) || m_KnobAssign != modelValueUInt(SLOT_KNOB_ASSIGN)) return false;
    if (m_OverviewDirty || !m_OverviewDrawn) return false;
    calc_GEQ::EqMemoryData now{};
    (void)getEqMemoryData(now);
    // m_OverviewFrom holds the values the overview was drawn from, so a change shows up here even
    // if nothing marked the overview dirty.
    if (now.on != m_OverviewFrom.on) return false;
    for (unsigned b = 0; b < kBands; ++b)
        if (now.band[b].gain != m_OverviewFrom.band[b].gain || now.band[b].gainScale != m_OverviewFrom.band[b].gainScale)
            return false;
    unsigned available = 0;
    (void)m_LinkControl.getAvailableBands(m_Channel, &available);
    if (available != m_AvailableShown) return false;
    for (const auto& band : m_Bands)
        if (band.second.first->isEnabled() != (available > 0 || band.second.first->modelValueInt(0) != 0))
            return false;
    return true;
}

void Widget_SelChModuleGEQ::faderFocuced(Widget_Slider& f, bool) {
    const bool on = modelValueUInt(SLOT_GEQ_ON) != 0;
    // Just this one fader is restyled below. If the ON state has changed since the last full pass,
    // the others still show the old one, so the record becomes -1 and drawnFromCurrentValues
    // reports false until updateFaders runs.
    if (m_FadersStyledOn != (on ? 1 : 0)) m_FadersStyledOn = -1;
    (void)updateFaderSlider(f, on);
    (void)updateShiftLedStatus(false);
    markOverview();
}

// Draws the focus image over the knob and a direction image around its centre. The suffix follows
// what turning the knob does in encoderEventSlider: "_h" when it moves between bands, "_v" when it
// changes the gain.
void Widget_SelChModuleGEQ::paintSliderKnobEvent(Widget_Slider& f, QPainter& painter, QRect knob) {
    if (!f.hasFocus()) return;
    const QString focus = QStringLiteral(":/SelChView/GEQ/GEQ_knob_focus");
    UIWidgets::DrawHelper::drawImage(painter, knob.topLeft(), focus);
    UIWidgets::DrawHelper::drawImage(
        painter, QPoint((knob.left() + knob.right()) / 2 - 35, (knob.top() + knob.bottom()) / 2 - 26),
        focus + (m_KnobAssign == 1 ? QStringLiteral("_h") : QStringLiteral("_v")));
}

// Moves the focus to the band held in the model. An index outside the bands is a failure, while a
// fader that is not visible merely loses its focus and counts as handled.
kerr_t Widget_SelChModuleGEQ::setSelectedBandFocus(bool animated) {
    const unsigned band = modelValueUInt(SLOT_BAND_SELECT);
    Widget_Slider* f = band < kBands ? fader(band) : nullptr;
    if (f == nullptr) return kGeqFail;
    if (!f->isVisible()) {
        f->clearFocus();
        return 0;
    }
    // Focusing a fader writes the band selection, and that change can lead back here. Stopping
    // when the fader already has the focus ends the circle.
    if (f->hasFocus()) return 0;
    f->setFocus(Qt::OtherFocusReason);
    return adjustFocusedSliderScopeUnchangeFaderRange(animated);
}

kerr_t Widget_SelChModuleGEQ::toggleGEQKnobAssign() {
    // Any value other than 1 counts as gain mode and turns into 1.
    return writeSlot(SLOT_KNOB_ASSIGN, KVariant(modelValueUInt(SLOT_KNOB_ASSIGN) == 1 ? 0u : 1u));
}

// Lights SHIFT while the focused fader's gain differs from its default, which is when holding the
// key has something to reset. Switching off is done at once; otherwise the light is left alone
// unless this module is current in the focused view.
kerr_t Widget_SelChModuleGEQ::updateShiftLedStatus(bool off) {
    if (off) return OrvaneHUILEDAccessor::setLEDStatus("Shift", 0, 0);
    if (!isMyParentCurrentFocusedView() || !isCurrentModuleType()) return 0;
    unsigned status = 0;
    if (Widget_Slider* f = focusedFader())
        if (const ModelFramework::IModelData* d = f->modelData(0)) status = d->value() == d->defaultValue() ? 0 : 1;
    return OrvaneHUILEDAccessor::setLEDStatus("Shift", status, 0);
}

// -------------------------------------------------------- knob and keys

void Widget_SelChModuleGEQ::encoderEventSlider(UIWidgets::PAWidget* widget, UIWidgets::HUIEncoderEvent& event,
                                               bool&) {
    if (event.panelId().function() != kGeqKnob) return;
    // Turning while pressed moves the press from state 1 to 2, which tells the release that it was
    // a fine adjustment and not a click.
    if (m_EncoderPushState == 1) m_EncoderPushState = 2;
    auto* f = qobject_cast<Widget_Slider*>(widget);
    if (f == nullptr || m_FaderScroll == nullptr) return;
    // Trims 12 pixels from both sides, leaving 31 of the 55, so a fader showing no more than its
    // margin counts as out of view and ignores the knob.
    const QRect narrowed(f->mapTo(m_FaderScroll, QPoint(12, 0)), QSize(f->width() - 24, f->height()));
    if (!narrowed.intersects(QRect(QPoint(0, 0), m_FaderScroll->size()))) return;
    // Gain mode. A speed of 0 is raised to 1 so that a slow turn still has effect, and a held knob
    // gives fine steps.
    if (m_KnobAssign != 1) {
        (void)m_Accessor.incDec(f->modelData(0), f->expression(0), event.ticks(),
                                event.speed() == 0 ? 1u : event.speed(),
                                event.pressed() ? Expression::FINENESS_FINE : Expression::FINENESS_NORMAL,
                                kGeqEncoderFactor);
        return;
    }
    const int step = event.ticks() < 0 ? -1 : 1;
    // Selection mode starts at the band the ticks lead to and goes on in the same direction past
    // disabled faders. From band 5 with 3 ticks it tries 8, then 9 if 8 is locked. Reaching the
    // end without an enabled fader leaves the focus where it is.
    for (int band = geqClampBand((int)f->tag() + event.ticks()); band >= 0 && band < (int)kBands; band += step) {
        Widget_Slider* next = fader((unsigned)band);
        if (next != nullptr && next->isEnabled()) {
            next->setFocus(Qt::OtherFocusReason);
            (void)adjustFocusedSliderScope(true);
            return;
        }
    }
}

void Widget_SelChModuleGEQ::panelButtonEventSlider(UIWidgets::PAWidget*, UIWidgets::HUIButtonEvent& event, bool&) {
    const unsigned element = event.panelId().function();
    const bool press = event.type() == UIWidgets::HUIButtonEvent::ButtonPress;
    const bool release = event.type() == UIWidgets::HUIButtonEvent::ButtonRelease;
    // SHIFT reaches the focused fader first: the panel handles it.
    if (element == kGeqShift) {
        if (press) (void)panelButtonPress(&event);
        else if (release) (void)panelButtonRelease(&event);
        return;
    }
    if (element != kGeqKnob) return;
    if (press) {
        m_EncoderPushState = 1;
    } else if (release) {
        // State 1 means the knob was pressed and not turned, which is a click and swaps the knob's
        // role. State 2 just returns to idle.
        if (m_EncoderPushState == 1) (void)toggleGEQKnobAssign();
        m_EncoderPushState = 0;
    }
}

// Remembers the fader focused at the moment of the press and starts the hold timer. Without a
// focused fader nothing is stored, so neither the release nor the timer has an effect.
bool Widget_SelChModuleGEQ::panelButtonPress(UIWidgets::HUIButtonEvent* e) {
    if (e != nullptr && e->panelId().function() == kGeqShift) {
        if (Widget_Slider* f = focusedFader()) {
            m_ShiftSlider = f;
            m_ShiftHoldTimer.start();
        }
    }
    return true;
}

bool Widget_SelChModuleGEQ::panelButtonRelease(UIWidgets::HUIButtonEvent* e) {
    if (e != nullptr && e->panelId().function() == kGeqShift) {
        m_ShiftHoldTimer.stop();
        // A fader still stored here means the hold time had not run out, so this was a short
        // press. After a hold, panelShiftHolded has already cleared the pointer.
        if (m_ShiftSlider != nullptr) (void)toggleGEQKnobAssign();
        m_ShiftSlider = nullptr;
    }
    return true;
}

// Returns the fader remembered at the press to its nominal value, if it has a valid one, and
// scrolls the focused fader into view.
void Widget_SelChModuleGEQ::panelShiftHolded() {
    m_ShiftHoldTimer.stop();
    if (m_ShiftSlider != nullptr) {
        ModelFramework::IModelData* d = m_ShiftSlider->modelData(0);
        if (d != nullptr && d->nominalValue().isValid()) (void)d->setValue(d->nominalValue(), 0);
        (void)adjustFocusedSliderScopeUnchangeFaderRange(true);
    }
    // Clearing the pointer keeps the release that follows from toggling the knob assignment as
    // well.
    m_ShiftSlider = nullptr;
}

// ------------------------------------------------------- model changes

kerr_t Widget_SelChModuleGEQ::bandGainChanged(const ModelFramework::IModelData& data) {
    std::vector<unsigned int> indices;
    if (data.chVector(indices) < 0 || indices.size() < 3) return kGeqFail;
    const unsigned band = indices[2];
    // The factor tells where the change came from and stays 0 if the call does not fill it in.
    unsigned char factor = 0;
    (void)data.value(false, &factor);
    markOverview();
    (void)updateAvailableBands();
    // The slot hears every GEQ of the kind: only this bus's bands move the
    // selection and the focus.
    if (m_Channel.getId() >= 0 && indices[0] == (unsigned)m_Channel.getId()) {
        bool anyFocus = false;
        // Climbs from the application's focus widget through its parents to learn whether the
        // focus is inside this panel. If it is not, the selection follows the band that changed.
        for (QWidget* w = QApplication::focusWidget(); w != nullptr && !anyFocus; w = w->parentWidget())
            anyFocus = w == this;
        if (!anyFocus) (void)writeSlot(SLOT_BAND_SELECT, KVariant(band));
        const unsigned faders = m_FaderPages != nullptr ? m_FaderPages->fadersPerPage : 0;
        // Panel faders report consecutive factors, one for each fader on a page: with eight per
        // page, kPanelFaderFactor up to kPanelFaderFactor + 7. Touching one moves the focus to its
        // band, whereas a knob change already concerns the focused fader and only needs scrolling.
        if (factor >= kPanelFaderFactor && factor < kPanelFaderFactor + faders) {
            if (Widget_Slider* f = fader(band)) {
                f->setFocus(Qt::OtherFocusReason);
                (void)adjustFocusedSliderScopeUnchangeFaderRange(true);
            }
        } else if (factor == kGeqEncoderFactor) {
            (void)adjustFocusedSliderScope(true);
        }
    }
    (void)updateShiftLedStatus(false);
    return 0;
}

// The base class sees every change first, and its result is returned for the slots handled here.
// Other slots return 0 without a repaint, and a gain change that cannot be resolved returns its
// failure before the repaint.
kerr_t Widget_SelChModuleGEQ::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t base = Widget_SelChModuleAbstract::modelValueChanged(index, data);
    switch (index) {
    case SLOT_GEQ_ON:
        markOverview();
        (void)updateFaders();
        break;
    case SLOT_BAND_GAIN:
        if (bandGainChanged(data) < 0) return kGeqFail;
        break;
    case SLOT_ON_FADER: (void)refreshTargetGEQ(); break;
    // Painting and the encoder read this cached copy, so it has to follow the model before
    // update() asks for a repaint.
    case SLOT_KNOB_ASSIGN: m_KnobAssign = data.value().toUInt32(); break;
    case SLOT_BAND_SELECT: (void)setSelectedBandFocus(true); break;
    default: return 0;
    }
    update();
    return base;
}

}  // namespace ORVANE
