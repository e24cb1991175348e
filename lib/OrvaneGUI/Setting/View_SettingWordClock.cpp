/*
 * Shows the word clock state and lets the user ask for 96 kHz or 48 kHz. Ten parameters are bound
 * to numbered slots in the constructor; eventRefresh brings all the displays up to date, and
 * modelValueChanged then updates just the part that a changed slot feeds. A key press does not
 * change the source itself: onMouseEvent checks the Dante state and passes the wanted source to a
 * confirmation view. While the clock is unlocked, a time line repaints the page and paintLockFs
 * makes the text pulse; it is started only between eventOpen and eventClose.
 */
#include "OrvaneGUI/Setting/View_SettingWordClock.h"

#include <string.h>

#include <QMouseEvent>
#include <QEasingCurve>
#include <QPainter>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory ClockFactory;
using UIWidgets::PaintStateInfo;

// The Dante synchronisation state that blanks the clock display. The
// address is the store's own (no trailing "/", which binds nothing).
const char* const kClockSlots[10] = {
    "/Setup/WordClock:0/Source:0",
    "/Status/WordClock:0/LockFs:0",
    "/Status/Dante:0/Config:0/ClockStatus:0",
    "/Status/Dante:0/Config:0/DeviceLockStatus:0",
    "/Status/Dante:0/Config:0/AES67Mode:0",
    "/Status/Dante:0/DDM:0/ConnectionState:0",
    "/Status/Dante:0/Error:0",
    "/Status/Dante:0/DanteInformation:0/Sync:0",
    "/Status/Dante:0/DDM:0/DomainInfo:0/Kind:0",
    "/Status/Dante:0/DDM:0/ControlPolicy:0/ControlLocal:0",
};
const unsigned int kClockSyncBlank = 4;
const char kClockTextBox[] = ":/Common/TextBox/textbox_static";

const UIWidgets::PALabelData kClockStatusTitle = {
    false, 12, "#bebebe", Qt::AlignCenter, "Clock Status", {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "#242424"}};
const UIWidgets::PALabelData kClockLockLabel = {
    false, 12, "#bebebe", Qt::AlignCenter, "96kHz", {KVariant(0), PaintStateInfo::IMAGE_TYPE_9PARTS, kClockTextBox}};
const UIWidgets::PALabelData kClockDanteLabel = {
    false, 10, "#bebebe", Qt::AlignCenter, "DANTE Leader", {KVariant(0), PaintStateInfo::IMAGE_TYPE_9PARTS, kClockTextBox}};

// The part, l or r, is joined into the image paths by the compiler, so it must be a string
// literal. State 0 is the off look and state 1 the on look; setButtonStatus chooses between them.
#define CLOCK_KEY(name, title, part)                                                                              \
    const UIWidgets::PAButtonData name = {                                                                        \
        UIWidgets::PAButton::Push,                                                                                \
        false,                                                                                                    \
        title,                                                                                                    \
        Qt::AlignCenter,                                                                                          \
        2,                                                                                                        \
        {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,                       \
          ":/Common/Button/bt_" part "_off", ":/Common/Button/bt_" part "_off_handled"},                          \
         {KVariant(1), 13, "#181818", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,                        \
          ":/Common/Button/bt_" part "_on", ":/Common/Button/bt_" part "_on_handled"}},                           \
        0}
CLOCK_KEY(kClock96Key, "96kHz", "l");
CLOCK_KEY(kClock48Key, "48kHz", "r");
#undef CLOCK_KEY

#define CLOCK_ROW(type, tag, x, y, w, h, clickable, opaque, record) \
    {ClockFactory::type, nullptr, tag, x, y, w, h, nullptr, nullptr, nullptr, clickable, false, opaque, nullptr, nullptr, record, nullptr}
const ClockFactory::WidgetData kClockWidgets[] = {
    CLOCK_ROW(WT_LABEL, 0, 305, 68, 190, 37, false, true, &kClockStatusTitle),
    CLOCK_ROW(WT_LABEL, View_SettingWordClock::TAG_LOCK, 320, 100, 160, 48, false, false, &kClockLockLabel),
    CLOCK_ROW(WT_BUTTON, View_SettingWordClock::TAG_96K, 250, 175, 149, 42, true, false, &kClock96Key),
    CLOCK_ROW(WT_BUTTON, View_SettingWordClock::TAG_48K, 399, 175, 149, 42, true, false, &kClock48Key),
    CLOCK_ROW(WT_LABEL, View_SettingWordClock::TAG_DANTE, 320, 244, 160, 48, false, false, &kClockDanteLabel),
    {}};
#undef CLOCK_ROW

bool isClockDanteProduct() { return OrvaneProductInfo::getInstance()->productType() == PRODUCT_RV8; }

}  // namespace

View_SettingWordClock::View_SettingWordClock(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSetting(info, parent), m_TimeLine(2000, this) {
    setObjectName(QStringLiteral("View_SettingWordClock"));
    // The position in kClockSlots becomes the slot number that the SLOT_ constants address, so the
    // order of the table must agree with them.
    for (unsigned int slot = 0; slot < 10; ++slot) setParameterName(QLatin1String(kClockSlots[slot]), slot, false);
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_wordclock"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kClockWidgets);
    for (unsigned int tag : {(unsigned int)TAG_96K, (unsigned int)TAG_48K})
        if (UIWidgets::PAWidget* b = findChildByTag(tag, 0xFFFFFFFF))
            connect(b, &UIWidgets::PAWidget::delegateMouseEvent, this, &View_SettingWordClock::onMouseEvent);
    if (!isClockDanteProduct())
        for (unsigned int tag : {5u, (unsigned int)TAG_DANTE})
            if (UIWidgets::PAWidget* w = findChildByTag(tag, 0xFFFFFFFF)) w->hide();
    if (UIWidgets::PAWidget* lock = findChildByTag(TAG_LOCK, 0xFFFFFFFF))
        connect(lock, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingWordClock::paintLockFs);
    // A 100 ms step over the 2000 ms period gives about 20 repaints per pulse; loop count 0
    // repeats until stop is called.
    m_TimeLine.setUpdateInterval(100);
    m_TimeLine.setLoopCount(0);
    // Sine: 0 to 1 and back to 0 over one period.
    m_TimeLine.setEasingCurve(QEasingCurve::SineCurve);
    connect(&m_TimeLine, &QTimeLine::valueChanged, this, [this](qreal) { update(); });
}

View_SettingWordClock::~View_SettingWordClock() = default;

kerr_t View_SettingWordClock::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("WORD CLOCK");
    return 0;
}

// Chooses the source text by key and product: the 96 kHz key gives "DANTE96000" on RV8 and
// "INT96000" elsewhere. Any tag other than TAG_96K is treated as the 48 kHz key.
const char* View_SettingWordClock::sourceOf(unsigned int tag) {
    const bool dante = isClockDanteProduct();
    if (tag == TAG_96K) return dante ? "DANTE96000" : "INT96000";
    return dante ? "DANTE48000" : "INT48000";
}

// Lights one key and clears the other by comparing each with is96. For "INT96000" the 96 kHz key
// gets state 1 and the 48 kHz key 0; a null text or any text but the two 96 kHz sources lights the
// 48 kHz key. An invalid value leaves both as they are and still returns 0.
kerr_t View_SettingWordClock::setButtonStatus() {
    const KVariant v = modelValue(SLOT_SOURCE);
    if (!v.isValid()) return 0;
    const char* text = v.toString();
    const bool is96 = text != nullptr && (strcmp(text, "INT96000") == 0 || strcmp(text, "DANTE96000") == 0);
    for (unsigned int tag : {(unsigned int)TAG_96K, (unsigned int)TAG_48K}) {
        UIWidgets::PAButton* b = qobject_cast<UIWidgets::PAButton*>(findChildByTag(tag, 0xFFFFFFFF));
        if (b == nullptr) continue;
        (void)b->changeState((tag == TAG_96K) == is96 ? 1 : 0, true);
        b->update();
    }
    return 0;
}

// Sets the text and decides whether it pulses. The value is a frequency in Hz, with 0 for no lock:
// 96000 stops the time line and gives 96000 / 1000 = "96kHz". A missing label, slot or value
// returns kFail before anything has changed.
kerr_t View_SettingWordClock::setLockFs() {
    UIWidgets::PALabel* label = qobject_cast<UIWidgets::PALabel*>(findChildByTag(TAG_LOCK, 0xFFFFFFFF));
    if (label == nullptr || modelData(SLOT_LOCK_FS) == nullptr) return kFail;
    const KVariant v = modelValue(SLOT_LOCK_FS);
    if (!v.isValid()) return kFail;
    const unsigned int fs = v.toUInt32();
    if (fs != 0) {
        m_TimeLine.stop();
        (void)label->setTitle(QStringLiteral("%1kHz").arg(fs / 1000));
    } else {
        // m_Open keeps a change that reaches a closed page from starting the timer. The state test
        // avoids a second start, which QTimeLine answers with a warning.
        if (m_Open && m_TimeLine.state() != QTimeLine::Running) m_TimeLine.start();
        (void)label->setTitle(QStringLiteral("Unlock"));
    }
    return 0;
}

kerr_t View_SettingWordClock::updateDanteClockStatus() {
    UIWidgets::PALabel* label = qobject_cast<UIWidgets::PALabel*>(findChildByTag(TAG_DANTE, 0xFFFFFFFF));
    if (label == nullptr) return kFail;
    if (!isClockDanteProduct()) {
        label->hide();
        return 0;
    }
    // The sync state is tested first because "----" takes precedence over the clock status;
    // otherwise status 0 reads as Leader and any other value as Follower.
    if (modelValueUInt(SLOT_SYNC) == kClockSyncBlank)
        (void)label->setTitle(QStringLiteral("----"));
    else
        (void)label->setTitle(modelValueUInt(SLOT_CLOCK_STATUS) != 0 ? QStringLiteral("DANTE Follower")
                                                                      : QStringLiteral("DANTE Leader"));
    return 0;
}

// Returns true when no Dante condition forbids changing the source. The table order is the
// priority: with both an error and a device lock the user gets only the error warning, since the
// first match ends the loop.
bool View_SettingWordClock::checkDanteDevice() {
    const struct {
        unsigned int slot;
        unsigned int value;
        const char* warning;
    } kChecks[] = {
        {SLOT_ERROR, 1, "WMID_DANTE_STATUS_ERROR"},
        {SLOT_DEVICE_LOCK, 1, "WMID_DANTE_DEVICE_LOCKED"},
        {SLOT_AES67, 1, "WMID_DANTE_CHANGE96K_AES67MODE"},
        {SLOT_DOMAIN, 1, "WMID_DANTE_QUICKCONFIG_DISABLED"},
        {SLOT_CONTROL_LOCAL, 2, "WMID_DANTE_DDM_LOCAL_READONLY"},
    };
    for (const auto& c : kChecks) {
        // A slot without data does not block, and the comparison is exact: SLOT_CONTROL_LOCAL
        // blocks at 2 but not at 1.
        if (modelData(c.slot) == nullptr || modelValueUInt(c.slot) != c.value) continue;
        (void)WMSG::requestWarningMessage(c.warning);
        return false;
    }
    return true;
}

void View_SettingWordClock::onMouseEvent(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed) {
    if (event.type() != QEvent::MouseButtonPress) {
        returnConsumed = false;
        return;
    }
    UIWidgets::PAButton* button = qobject_cast<UIWidgets::PAButton*>(widget);
    if (button == nullptr) return;
    const bool allowed = checkDanteDevice();
    // State 0 means this key is not the current source. Pressing the lit key therefore asks
    // nothing, although the Dante check has already run and may have requested its warning.
    if (allowed && button->currentState() == 0) {
        UIWidgets::ViewOptions options;
        options.insert(QStringLiteral("_WordClock"), QString::fromLatin1(sourceOf(button->tag())));
        options.insert(QStringLiteral("_Message"), QStringLiteral("Change WORD CLOCK Source?"));
        (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmWordClock"), options, true);
    }
    // A refused press is reported as consumed so that the button does not go on to handle it.
    returnConsumed = !allowed;
}

// Takes over the label's painting while the lock frequency is 0; otherwise returnConsumed false
// leaves it to the label.
void View_SettingWordClock::paintLockFs(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    UIWidgets::PALabel* label = qobject_cast<UIWidgets::PALabel*>(widget);
    if (label == nullptr || modelValueUInt(SLOT_LOCK_FS) != 0) {
        returnConsumed = false;
        return;
    }
    QPainter painter(label);
    UIWidgets::DrawHelper::drawBackground(painter, label->rect(), PaintStateInfo::IMAGE_TYPE_9PARTS, kClockTextBox);
    const qreal previous = painter.opacity();
    // Maps the curve's 0..1 to an opacity from 1.0 down to 0.3, so the text never vanishes: 0 ms
    // gives 1.0, 500 ms gives (1 - 0.5) * 0.7 + 0.3 = 0.65 and 1000 ms gives 0.3. The box is drawn
    // before this and stays solid.
    painter.setOpacity((1.0 - m_TimeLine.currentValue()) * 0.7 + 0.3);
    (void)UIWidgets::DrawHelper::drawText(painter, label->rect(), label->title(), label->titleFontId(),
                                          label->titleColor(), label->alignment());
    painter.setOpacity(previous);
}

kerr_t View_SettingWordClock::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t result = View_AbstractSetting::eventOpen(rect, options);
    setGeometry(rect);
    // setLockFs does not start the pulse until this is set, so an unlocked clock begins to pulse
    // with the first refresh or lock change after it.
    m_Open = true;
    return result;
}

kerr_t View_SettingWordClock::eventRefresh() {
    // A base failure is returned before the widgets are touched; failures of the three updates
    // below do not reach the caller.
    const kerr_t base = View_AbstractSetting::eventRefresh();
    if (base != 0) return base;
    (void)setButtonStatus();
    // Without the lock status (no console behind the editor) the display
    // keeps its text; the page still opens.
    (void)setLockFs();
    (void)updateDanteClockStatus();
    return 0;
}

kerr_t View_SettingWordClock::eventClose() {
    // Cleared as well as stopping the time line, so that a later lock change cannot start it again
    // on the closed page.
    m_Open = false;
    if (m_TimeLine.state() == QTimeLine::Running) m_TimeLine.stop();
    return View_AbstractSetting::eventClose();
}

kerr_t View_SettingWordClock::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t base = View_AbstractSetting::modelValueChanged(index, data);
    if (base != 0) return base;
    switch (index) {
    case SLOT_SOURCE: return setButtonStatus();
    case SLOT_LOCK_FS: return setLockFs();
    case SLOT_CLOCK_STATUS:
    case SLOT_SYNC: return updateDanteClockStatus();
    // The slots that checkDanteDevice uses are read at the key press, so their changes need no
    // redraw.
    default: return 0;
    }
}

}  // namespace ORVANE
