/*
 * Shows the ducker of one fixed stereo input, whichever channel is selected elsewhere. The
 * constructor creates sliders, labels, meters and buttons from a table, then ConstructWidget adds
 * the curve and connects paint handlers by tag. Those handlers work out their text from model
 * values at each paint, so no text is stored. Addresses containing "#SEL_STINCH" are turned into
 * the fixed input's path in evaluateParameterAddress, and eventRefresh shows or hides all the
 * widgets according to the channel's module mask.
 */
#include "OrvaneGUI/Main/view_SelChDucker.h"

#include <new>

#include <QPainter>

#include "OrvaneGUI/Common/Widget_GateCurve.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory DuckerFactory;
using UIWidgets::PaintStateInfo;

const unsigned kDckWhole = PaintStateInfo::IMAGE_TYPE_PIXMAP;
const unsigned kDckColour = PaintStateInfo::IMAGE_TYPE_COLOR;
// Passed as the flags of QPainter::drawText, where 0x84 is Qt::AlignVCenter (0x80) combined with
// Qt::AlignHCenter (0x04).
const unsigned kDckCentre = 0x84;
// This path and the next are each used for a slider, a text label and the curve, so these three
// follow the same parameter.
const char kDckThreshold[] = "#SEL_STINCH/Ducker:0/Threshold:0";
const char kDckRange[] = "#SEL_STINCH/Ducker:0/Range:0";

// The vertical and horizontal sliders differ only in orientation and bar pictures; the rest, knob
// included, is common.
#define DUCKER_SLIDER(name, orientation, fg, bg)                                                                    \
    const DuckerFactory::SliderData name = {                                                                        \
        {orientation,                                                                                               \
         {KVariant(0), kDckWhole, fg},                                                                              \
         {KVariant(0), kDckWhole, bg},                                                                              \
         28,                                                                                                        \
         32,                                                                                                        \
         0,                                                                                                         \
         true,                                                                                                      \
         1.0f,                                                                                                      \
         {KVariant(0), 0, "white", nullptr, nullptr, kDckWhole, ":/Common/Slider/sld_knob_dot",                     \
          ":/Common/Slider/sld_knob_dot_handled"},                                                                  \
         true,                                                                                                      \
         "",                                                                                                        \
         kDckCentre,                                                                                                \
         true,                                                                                                      \
         0},                                                                                                        \
        Widget_Slider::focus_knob,                                                                                  \
        false}
DUCKER_SLIDER(kDckSliderV, Qt::Vertical, ":/Common/Slider/sld_bar_v_fg", ":/Common/Slider/sld_bar_v_bg");
DUCKER_SLIDER(kDckSliderH, Qt::Horizontal, ":/Common/Slider/sld_bar_h_fg", ":/Common/Slider/sld_bar_h_bg");
#undef DUCKER_SLIDER

#define DUCKER_METER(name, orientation, reverse, point) \
    const DuckerFactory::MeterData name = {orientation, reverse, 30, 0, 1, point, 0, kDckColour, "#FFFF00", kDckColour, "#000000", 0}
DUCKER_METER(kDckMeterKeyIn, Qt::Vertical, false, 11);
DUCKER_METER(kDckMeterGr, Qt::Horizontal, true, 12);
DUCKER_METER(kDckMeterEq, Qt::Vertical, false, 9);
DUCKER_METER(kDckMeterGate, Qt::Vertical, false, 13);
#undef DUCKER_METER

// Shared by both text labels. The "dB" here is not the reading, which paintLabel draws from
// levelText.
const UIWidgets::PALabelData kDckDb = {false, 0, "white", kDckCentre, "dB", {KVariant(0), 0, nullptr}};
const UIWidgets::PAButtonData kDckOn = {
    UIWidgets::PAButton::ToggleOnRelease,
    true,
    "OFF",
    kDckCentre,
    2,
    {{KVariant(0), 0, "gray", nullptr, nullptr, kDckColour, "darkBlue", "cyan"},
     {KVariant(1), 0, "white", nullptr, nullptr, kDckColour, "blue", "cyan"}},
    0};
// Has a single state, as the button shows a choice and not on or off; paintButton draws the name
// of the current source.
const UIWidgets::PAButtonData kDckSource = {
    UIWidgets::PAButton::Push, true, "SOURCE", kDckCentre, 1, {{KVariant(0), 0, "white", nullptr, nullptr, 0, nullptr, nullptr}, {}}, 0};

// Stores the address of data, so it must be a named object that lives as long as the table. No row
// has a name, which leaves the tag as the means of finding a widget.
#define DUCKER_ROW(type, tag, x, y, w, h, address, data) \
    {DuckerFactory::type, nullptr, tag, x, y, w, h, address, nullptr, nullptr, true, true, true, nullptr, nullptr, &data, nullptr}
// ConstructWidget and byTag rely on the tags, so they must stay unique. Meters 7 and 11 share one
// data record and so do 8 and 12; within each pair they stand 11 pixels apart and are 6 wide,
// which leaves a gap of 5. The empty row closes the table.
const DuckerFactory::WidgetData kDckRows[] = {
    DUCKER_ROW(WT_SLIDER, 0, 30, 58, 30, 240, kDckThreshold, kDckSliderV),
    DUCKER_ROW(WT_SLIDER, 1, 290, 58, 30, 240, kDckRange, kDckSliderV),
    DUCKER_ROW(WT_LABEL, 2, 30, 304, 40, 10, "#SEL/Ducker:0/Threshold:0", kDckDb),
    DUCKER_ROW(WT_LABEL, 3, 295, 303, 40, 10, "#SEL/Ducker:0/Range:0", kDckDb),
    DUCKER_ROW(WT_METER, 4, 12, 58, 6, 240, nullptr, kDckMeterKeyIn),
    DUCKER_ROW(WT_SLIDER, 5, 353, 100, 240, 30, "", kDckSliderH),
    DUCKER_ROW(WT_METER, 6, 353, 57, 240, 6, nullptr, kDckMeterGr),
    DUCKER_ROW(WT_METER, 7, 623, 97, 6, 240, nullptr, kDckMeterEq),
    DUCKER_ROW(WT_METER, 8, 654, 97, 6, 240, nullptr, kDckMeterGate),
    DUCKER_ROW(WT_BUTTON, 9, 618, 17, 60, 50, "#SEL_STINCH/Ducker:0/On:0", kDckOn),
    DUCKER_ROW(WT_BUTTON, 10, 24, 367, 90, 33, "#SEL_STINCH/Ducker:0/KeyIn_KR:0/Source:0", kDckSource),
    DUCKER_ROW(WT_METER, 11, 634, 97, 6, 240, nullptr, kDckMeterEq),
    DUCKER_ROW(WT_METER, 12, 665, 97, 6, 240, nullptr, kDckMeterGate),
    {},
};
#undef DUCKER_ROW

// Tests the channel's bit for the ducker in the module mask. The value -1 needs its own test: it
// has every bit set and would otherwise pass as a channel with a ducker. The cast keeps the bit
// test in unsigned arithmetic.
bool duckerShown(const OrvaneChInfo& channel) {
    const int mask = channel.getModuleParam();
    return channel.isValid() && mask != -1 && ((unsigned)mask & (1u << View_SelChDucker::kModuleDucker)) != 0;
}

}  // namespace

// ConstructWidget has to follow the factory call because it walks the children the factory has
// just created.
View_SelChDucker::View_SelChDucker(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractSelCh(info, parent) {
    setObjectName(QStringLiteral("View_SelChDucker"));
    m_moduleType = kModuleDucker;
    DuckerFactory factory;
    (void)factory.create(this, kDckRows);
    (void)ConstructWidget();
}

View_SelChDucker::~View_SelChDucker() = default;

// Adds what the table cannot express: the curve, further parameter slots and signal connections.
// If the curve cannot be allocated, the page goes on without it and the function still returns 0.
kerr_t View_SelChDucker::ConstructWidget() {
    m_Curve = new (std::nothrow)
        Widget_GateCurve(this, Widget_AbstractCurve::VIEWTYPE_PAGE, Widget_GateCurve::type_ducking, QRectF(0, 3, 180, 180));
    if (m_Curve != nullptr) {
        // Built from two corner points, both of which belong to the rectangle, so the curve is 284
        // - 65 + 1 = 220 pixels wide and high.
        m_Curve->setGeometry(QRect(QPoint(65, 65), QPoint(284, 284)));
        m_Curve->setTag(TAG_CURVE);
        // Slot 1 is the threshold and slot 2 the range, the same numbers the text labels use
        // below.
        m_Curve->setParameterName(QString::fromLatin1(kDckThreshold), 1, false);
        m_Curve->setParameterName(QString::fromLatin1(kDckRange), 2, false);
        m_Curve->setParameterName(QString::fromLatin1(kSelectedCh), 0, false);
    }
    for (QObject* o : children()) {
        auto* w = qobject_cast<UIWidgets::PAWidget*>(o);
        if (w == nullptr) continue;
        switch (w->tag()) {
        case TAG_THRESHOLD_TEXT:
            connect(w, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SelChDucker::paintLabel);
            // labelText reads the threshold from this slot, so the number must match the one
            // chosen there.
            w->setParameterName(QString::fromLatin1(kDckThreshold), 1, false);
            break;
        case TAG_RANGE_TEXT:
            connect(w, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SelChDucker::paintLabel);
            w->setParameterName(QString::fromLatin1(kDckRange), 2, false);
            break;
        case TAG_GR_METER:
            if (auto* meter = qobject_cast<Widget_Meter*>(w)) (void)meter->stopMeter();
            break;
        case TAG_KEY_IN_SOURCE:
            // Should the widget not be a PAButton, m_KeyInSource keeps its earlier value and
            // nothing is connected; keyInSourceText tests the pointer for null.
            if (auto* b = qobject_cast<UIWidgets::PAButton*>(w)) {
                connect(b, &UIWidgets::PAButton::pressed, this, &View_SelChDucker::pressButton);
                m_KeyInSource = b;
                connect(b, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SelChDucker::paintButton);
            }
            break;
        default: break;
        }
    }
    return 0;
}

// Searches direct children in order and returns the first match, or null when no widget has the
// tag, so callers have to check the result.
UIWidgets::PAWidget* View_SelChDucker::byTag(unsigned tag) const {
    for (QObject* o : children()) {
        auto* w = qobject_cast<UIWidgets::PAWidget*>(o);
        if (w != nullptr && w->tag() == tag) return w;
    }
    return nullptr;
}

// Values are in hundredths of a dB, and the division drops the fraction towards zero: -1250 gives
// "-12dB" and -50 gives "0dB". For the range, -7000 and below read as minus infinity, while -6999
// still gives "-69dB". A threshold of -7000 is written as "-70dB".
QString View_SelChDucker::levelText(unsigned tag, int value) {
    if (tag == TAG_RANGE_TEXT && value < -6999) return QStringLiteral("-oodB");
    return QStringLiteral("%1dB").arg(value / 100);
}

// Maps the label's tag to the slot bound in ConstructWidget; 0 stands for a widget that is neither
// text label. That case, and a slot with no data yet, give an empty string, so no misleading "0dB"
// appears before the first value.
QString View_SelChDucker::labelText(const UIWidgets::PAWidget& label) const {
    const unsigned slot = label.tag() == TAG_RANGE_TEXT ? 2 : label.tag() == TAG_THRESHOLD_TEXT ? 1 : 0;
    if (slot == 0 || label.modelData(slot) == nullptr) return QString();
    return levelText(label.tag(), label.modelValueInt(slot));
}

// The source name depends on the page's channel as well as the value, so m_PageCh must be set
// before this gives a useful text. Without a button or a value the result is empty.
QString View_SelChDucker::keyInSourceText() const {
    if (m_KeyInSource == nullptr || m_KeyInSource->modelData(0) == nullptr) return QString();
    return m_KeyIn.GetKeyInSourceToStr(m_PageCh, m_KeyInSource->modelValueUInt(0));
}

// Paints the whole label: black ground first, then the text, which wipes the previous reading. For
// a widget that is not a PALabel it paints nothing and sets returnConsumed to false; otherwise the
// flag stays as the caller set it.
void View_SelChDucker::paintLabel(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    auto* label = qobject_cast<UIWidgets::PALabel*>(widget);
    if (label == nullptr) {
        returnConsumed = false;
        return;
    }
    QPainter painter(label);
    painter.fillRect(label->rect(), Qt::black);
    painter.setPen(Qt::white);
    painter.drawText(label->rect(), (int)kDckCentre, labelText(*label));
}

// Follows the same pattern as paintLabel. The ground is a brighter blue while the button is
// handled, and a button with any tag other than the key-in source gets no text.
void View_SelChDucker::paintButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    auto* button = qobject_cast<UIWidgets::PAButton*>(widget);
    if (button == nullptr) {
        returnConsumed = false;
        return;
    }
    const QString text = button->tag() == TAG_KEY_IN_SOURCE ? keyInSourceText() : QString();
    QPainter painter(button);
    painter.fillRect(button->rect(), button->isHandled() ? Qt::blue : Qt::darkBlue);
    painter.setPen(Qt::white);
    painter.drawText(button->rect(), (int)kDckCentre, text);
}

// The page paints opaquely and its parts leave most of it free (all of it
// where the channel has no ducker): its ground is black, as on the
// compressor and leveler pages, not the debug look of a plain widget.
void View_SelChDucker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    UIWidgets::DrawHelper::fillRect(painter, rect(), QColor(Qt::black));
}

// Serves as the slot for the key-in source button, where the signal discards the result; a direct
// caller gets the tag, or 0 for null.
unsigned View_SelChDucker::pressButton(UIWidgets::PAButton* pButton) { return pButton != nullptr ? pButton->tag() : 0; }

// The channel is a constant of the page and is not read from options.
kerr_t View_SelChDucker::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t rc = View_AbstractSelCh::eventOpen(rect, options);
    m_PageCh = OrvaneChInfo(OrvaneChInfo::CH_CAT_STIN, kStInId, false);
    return rc;
}

// Sets the page channel again so that a refresh does not depend on eventOpen having finished.
// Visibility is then applied to all direct PAWidget children, the curve included, so without a
// ducker just the black ground remains.
kerr_t View_SelChDucker::eventRefresh() {
    const kerr_t rc = View_AbstractSelCh::eventRefresh();
    m_PageCh = OrvaneChInfo(OrvaneChInfo::CH_CAT_STIN, kStInId, false);
    const bool shown = duckerShown(m_PageCh);
    for (QObject* o : children())
        if (auto* w = qobject_cast<UIWidgets::PAWidget*>(o)) w->setVisible(shown);
    return rc;
}

kerr_t View_SelChDucker::eventClose() { return View_AbstractSelCh::eventClose(); }

kerr_t View_SelChDucker::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    return View_AbstractSelCh::modelValueChanged(slot, data);
}

// Runs after the base class and replaces the token wherever it is still present:
// "#SEL_STINCH/Ducker:0/Range:0" becomes "/Mixing/StInChannel:", the number kStInId, then
// "/Ducker:0/Range:0". Other addresses stay as the base class left them. The return value is the
// base's own and does not tell whether a replacement was made.
bool View_SelChDucker::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool rc = View_AbstractSelCh::evaluateParameterAddress(widget, address);
    // The page channel, valid or not: the ducker always means stereo input 2.
    if (address.contains(QLatin1String("#SEL_STINCH")))
        address.replace(QLatin1String("#SEL_STINCH"), QStringLiteral("/Mixing/StInChannel:%1").arg(kStInId));
    return rc;
}

// Uses the object name set in the constructor, so changing that name also changes the bookmark
// title.
kerr_t View_SelChDucker::getBookmarkTitle(QString& title) const {
    title = objectName();
    return 0;
}

}  // namespace ORVANE
