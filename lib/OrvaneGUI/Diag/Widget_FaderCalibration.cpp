/*
 * Drives the fader calibration page from one number, the progress parameter in the model. When it
 * changes, modelValueChanged() maps it to a state, setupFaderCalibWidget() applies that state's
 * row of the screen table, and the strip mask is repainted. The buttons do not switch the state
 * themselves: releaseButton() writes a requested progress number, and the page moves on when the
 * model reports a new value. The Selected and isNG flags of the faders are read from the model
 * when needed and decide whether START is enabled, how the run ends and which strips are marked.
 */
#include "OrvaneGUI/Diag/Widget_FaderCalibration.h"

#include <algorithm>
#include <map>

#include <QPainter>

#include "OrvaneGUI/Diag/DiagShared_p.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// Negative as a signed status, which the "< 0" tests on faderCalibProgressToState() depend on.
const kerr_t kMtcFaderFail = (kerr_t)0x80000000;
const char kMtcFaderProgress[] = "/Volatile/FaderCalib:0/Progress:0";
// %1 takes the fader number, counted from 0. faderFlag() fills it in for this pattern and for the
// isNG one.
const char kMtcFaderSelected[] = "/Calibration/FaderCalib:0/Fader:%1/Selected:0";
const char kMtcFaderIsNG[] = "/Volatile/FaderCalib:0/Fader:%1/isNG:0";
const char kMtcFaderGrayOut[] = ":/Diag/mtc_fader_grayout";
const char kMtcFaderRedOut[] = ":/Diag/mtc_fader_redout";

using UIWidgets::PaintStateInfo;
typedef OrvaneWidgetFactory MtcFaderFactory;

// Adjacent string literals are joined, so one image name gives both pictures of a button: the
// plain one and the one ending in "_handled".
#define MTC_FADER_BUTTON_DATA(title, type, image)                                                                          \
    {                                                                                                                \
        UIWidgets::PAButton::Push, false, title, 0x84, 1,                                                            \
            {{KVariant(0), 13, "#dadada", nullptr, nullptr, PaintStateInfo::type, ":/Diag/" image,                   \
              ":/Diag/" image "_handled"},                                                                           \
             {}},                                                                                                    \
            0                                                                                                        \
    }
const UIWidgets::PAButtonData kMtcFaderStart = MTC_FADER_BUTTON_DATA("START", IMAGE_TYPE_9PARTS, "mtc_bt_start");
const UIWidgets::PAButtonData kMtcFaderCancel = MTC_FADER_BUTTON_DATA("Cancel", IMAGE_TYPE_PIXMAP, "mtc_bt_resetall");
const UIWidgets::PAButtonData kMtcFaderApply = MTC_FADER_BUTTON_DATA("Apply", IMAGE_TYPE_PIXMAP, "mtc_bt_resetall");
#undef MTC_FADER_BUTTON_DATA
const UIWidgets::PALabelData kMtcFaderMessage = {false, 12, "white", 0x84, "",
                                                 {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "black"}};
const UIWidgets::PALabelData kMtcFaderTitle = {false, 6, "white", 0x84, "",
                                               {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "black"}};
const UIWidgets::PABaseData kMtcFaderBar = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "lightgray"}};
// The widgets get no name; the page finds them by tag alone, so each tag must be used once.
#define MTC_FADER_ROW(type, tag, x, y, w, h, data)                                                                   \
    {                                                                                                                \
        MtcFaderFactory::type, nullptr, tag, x, y, w, h, nullptr, nullptr, nullptr, true, false, true, nullptr,      \
            nullptr, data, nullptr                                                                                   \
    }
// START (x 251 to 412) overlaps Cancel (x 217 to 323) and Apply (x 341 to 447). The screen table
// therefore never shows START together with the other two.
const MtcFaderFactory::WidgetData kMtcFaderWidgets[] = {
    MTC_FADER_ROW(WT_BUTTON, Widget_FaderCalibration::TAG_START, 251, 401, 162, 47, &kMtcFaderStart),
    MTC_FADER_ROW(WT_BUTTON, Widget_FaderCalibration::TAG_CANCEL, 217, 405, 107, 39, &kMtcFaderCancel),
    MTC_FADER_ROW(WT_BUTTON, Widget_FaderCalibration::TAG_APPLY, 341, 405, 107, 39, &kMtcFaderApply),
    MTC_FADER_ROW(WT_LABEL, Widget_FaderCalibration::TAG_MESSAGE, 0, 366, 665, 30, &kMtcFaderMessage),
    MTC_FADER_ROW(WT_LABEL, Widget_FaderCalibration::TAG_TITLE, 92, 463, 130, 15, &kMtcFaderTitle),
    MTC_FADER_ROW(WT_BASE, Widget_FaderCalibration::TAG_PROGRESS_BAR, 232, 463, 200, 15, &kMtcFaderBar),
    {}};
#undef MTC_FADER_ROW

// The six entries of a state: button 1, button 2, button 3, the message,
// the bar and the title.
struct MtcFaderScreen {
    // The order matters only to getFaderCalibWidgetProp(), which takes an index.
    // setupFaderCalibWidget() finds each widget by the tag in its entry.
    Widget_FaderCalibration::WidgetProp entries[6];
};
const char kMtcSelect[] = "Select faders. Then Press START Button.";
const char kMtcAD[] = "A/D Calibration";
const char kMtcMotor[] = "Motor Calibration";
const char kMtcFinish[] = "Press Apply or Cancel Button to Finish.";
// The literal tags 1, 2, 3, 6, 7 and 8 in these macros have to match the tags of the widget rows
// above, or the entry is skipped when a state is applied. The first field (3, 2 or 1) is not read
// by setupFaderCalibWidget().
#define MTC_B(tag, visible, enabled, text) {3, visible, enabled, tag, text}
#define MTC_SCREEN(b1v, b1e, b1t, b23v, b23e, msgv, msg, barv, titlev, title)                                      \
    {{MTC_B(1, b1v, b1e, b1t), MTC_B(2, b23v, b23e, "Cancel"), MTC_B(3, b23v, b23e, "Apply"),                      \
      {2, msgv, true, 6, msg}, {1, barv, true, 8, nullptr}, {2, titlev, true, 7, title}}}
// A step that waits for the operator. It reuses the START button with the title "NEXT", so a press
// still arrives with TAG_START.
#define MTC_MOVE(text) MTC_SCREEN(true, true, "NEXT", false, true, true, text, true, true, kMtcAD)
// The row index is the state, in the same order as kProgress in initFaderCalibProgress(); a row
// inserted in one needs its partner in the other. The move texts come in pairs: state 4 (progress
// 20) waits for NEXT, and state 5 (progress 21) keeps the same text while releaseButton() accepts
// no further press.
const MtcFaderScreen kMtcFaderScreens[Widget_FaderCalibration::STATE_NUM] = {
    MTC_SCREEN(true, false, "START", false, false, true, kMtcSelect, false, false, ""),
    MTC_SCREEN(true, false, "START", false, false, true, kMtcSelect, false, false, ""),
    MTC_SCREEN(true, false, "START", false, false, true, kMtcSelect, false, false, ""),
    MTC_SCREEN(false, true, "START", false, true, false, "", false, true, kMtcAD),
    MTC_MOVE("Move All Selected Faders to  [ -oo ]  and Press 'NEXT' Button."),
    MTC_MOVE("Move All Selected Faders to  [ -oo ]  and Press 'NEXT' Button."),
    MTC_MOVE("Move All Selected Faders to  [ -20 ]  dB and Press 'NEXT' Button."),
    MTC_MOVE("Move All Selected Faders to  [ -20 ]  dB and Press 'NEXT' Button."),
    MTC_MOVE("Move All Selected Faders to  [ 0 ]  dB and Press 'NEXT' Button."),
    MTC_MOVE("Move All Selected Faders to  [ 0 ]  dB and Press 'NEXT' Button."),
    MTC_MOVE("Move All Selected Faders to  [ +10 ]  dB and Press 'NEXT' Button."),
    MTC_MOVE("Move All Selected Faders to  [ +10 ]  dB and Press 'NEXT' Button."),
    MTC_SCREEN(true, true, "OK", false, true, true, "[Motor Calibration] Are you sure?", false, false, ""),
    MTC_SCREEN(true, false, "START", false, false, true, kMtcSelect, false, false, kMtcMotor),
    MTC_SCREEN(false, false, "START", false, false, true, "Progressing...", true, true, kMtcMotor),
    MTC_SCREEN(false, false, "START", true, true, true, kMtcFinish, true, true, kMtcMotor),
    MTC_SCREEN(false, false, "START", true, false, true, kMtcFinish, true, true, kMtcMotor),
    MTC_SCREEN(false, false, "START", true, false, true, "Calibration data applied.", false, false, kMtcMotor),
    MTC_SCREEN(false, false, "START", true, false, true, kMtcFinish, true, true, kMtcMotor),
};
#undef MTC_MOVE
#undef MTC_SCREEN
#undef MTC_B

// Maps a progress number to its state. It is shared by all pages and filled once, on first use.
std::map<uint32_t, Widget_FaderCalibration::StateFaderCalib> g_MtcFaderStates;

// States 3 to 16 stand for the progress numbers 3 to 201, from the start of the A/D part up to the
// request to apply.
bool mtcFaderCalibRunning(Widget_FaderCalibration::StateFaderCalib state) { return state >= 3 && state <= 16; }

}  // namespace

// The position in kProgress is the state, so 61 at position 9 gives state 9. A filled map is left
// alone, which makes repeated calls harmless.
void Widget_FaderCalibration::initFaderCalibProgress() {
    if (!g_MtcFaderStates.empty()) return;
    static const uint32_t kProgress[STATE_NUM] = {0,  1,  2,  3,  20,  21,  40,  41,  60, 61,
                                                  80, 81, 90, 91, 100, 200, 201, 204, 205};
    for (uint32_t s = 0; s < STATE_NUM; ++s) g_MtcFaderStates[kProgress[s]] = s;
}

Widget_FaderCalibration::Widget_FaderCalibration(QWidget* parent, ProductType productType)
    : PAWidget(parent), m_ProductType(productType), m_ChFaderNum(getChFaderNum(productType)) {
    setObjectName(QStringLiteral("Widget_FaderCalibration"));
    setGeometry(135, 0, 665, 480);
    MtcFaderFactory factory;
    (void)factory.create(this, kMtcFaderWidgets);
    // Index 0 is the progress and index f + 1 is the Selected flag of fader f; modelValueChanged()
    // relies on this numbering. The isNG flags are not registered here, so they are read only when
    // a state is applied or the mask is painted.
    setParameterName(QLatin1String(kMtcFaderProgress), 0, false);
    for (unsigned int f = 0; f < FADER_NUM_MAX; ++f)
        setParameterName(QString::fromLatin1(kMtcFaderSelected).arg(f), f + 1, false);
    for (unsigned int tag : {TAG_START, TAG_CANCEL, TAG_APPLY})
        if (UIWidgets::PAButton* b = qobject_cast<UIWidgets::PAButton*>(findChildByTag(tag, ~0u)))
            connect(b, &UIWidgets::PAButton::released, this, &Widget_FaderCalibration::releaseButton);
    if (UIWidgets::PAWidget* bar = findChildByTag(TAG_PROGRESS_BAR, ~0u))
        connect(bar, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_FaderCalibration::paintBaseProgress);
    initFaderCalibProgress();
    // Created after the other widgets, so it is stacked above them. It is translucent because the
    // page's background picture has to show wherever paintChStripMask() draws nothing.
    m_GrayOut = new UIWidgets::PAWidget(this);
    m_GrayOut->setObjectName(QStringLiteral("GrayOut"));
    QRect panel;
    (void)getPanelRect(panel, productType);
    m_GrayOut->setGeometry(panel);
    m_GrayOut->setAttribute(Qt::WA_TranslucentBackground);
    (void)m_GrayOut->setOpaquePaint(false);
    m_GrayOut->setClickable(false);
    connect(m_GrayOut, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_FaderCalibration::paintChStripMask);
}

// Counts the channel faders 1 to n. Fader 0 comes on top of these, so a count of 32 means 33
// strips in the mask.
unsigned int Widget_FaderCalibration::getChFaderNum(ProductType productType) {
    switch (productType) {
    case PRODUCT_ZO5: return 32;
    case PRODUCT_RO3: return 24;
    case PRODUCT_ZA1: return 16;
    default: return 8;
    }
}

// The panel is 16 * n + 109 pixels wide, as the mask's coordinates need: with 8 faders x runs from
// 213 to 449, which is 237 pixels. The right edge is also limited to the page, so the page
// geometry must be set before this is called.
kerr_t Widget_FaderCalibration::getPanelRect(QRect& rect, ProductType productType) const {
    int left = 213, right = 449;
    switch (productType) {
    case PRODUCT_ZO5: left = 34, right = 654; break;
    case PRODUCT_RO3: left = 102, right = 594; break;
    case PRODUCT_ZA1: left = 171, right = 535; break;
    default: break;
    }
    rect = QRect(QPoint(left, 100), QPoint(std::min(right, width() - 1), 359));
    return 0;
}

// Progress 1 brings up the fader selection. With false the page reappears in whatever state the
// model holds.
kerr_t Widget_FaderCalibration::showAndSetProgress(bool set) {
    if (set) (void)setFaderCalibProgress(1);
    show();
    return 0;
}

// Progress 205 is written before hiding and belongs to the last state of the table. A failed write
// does not keep the page open, and the result is 0 either way.
kerr_t Widget_FaderCalibration::hideAndSetProgress(bool set) {
    if (set) (void)setFaderCalibProgress(205);
    hide();
    return 0;
}

// Changes only the model. m_State and the widgets follow when modelValueChanged() is called with
// the new value.
kerr_t Widget_FaderCalibration::setFaderCalibProgress(uint32_t progress) {
    return setModelValue(progress, QLatin1String(kMtcFaderProgress));
}

// An empty address, an unknown or invalid parameter and a refused write all give the same failure
// code.
kerr_t Widget_FaderCalibration::setModelValue(uint32_t value, const QString& address) {
    if (address.isEmpty()) return kMtcFaderFail;
    ModelFramework::TempModelData d;
    if (modelData(d, address) < 0 || !d.isValid()) return kMtcFaderFail;
    return d.setValue(KVariant(value), 0) < 0 ? kMtcFaderFail : 0;
}

// A state outside the table is refused and m_State keeps its last good value, since it is used to
// choose the button action and the mask.
kerr_t Widget_FaderCalibration::setFaderCalibState(StateFaderCalib state) {
    if (state >= STATE_NUM) {
        K_DBGBRK();
        return kMtcFaderFail;
    }
    m_State = state;
    return 0;
}

// 100 to 199 carry the percentage of the motor part and share one screen, so 137 becomes 100
// before the lookup. Other numbers pass unchanged.
uint32_t Widget_FaderCalibration::compensationProgressValue(uint32_t progress) {
    return progress >= 100 && progress <= 199 ? 100 : progress;
}

// Looks for the exact number, so 137 is unknown here although faderCalibProgressToState() accepts
// it. Filling the map first makes the call independent of a page having been built.
Widget_FaderCalibration::StateFaderCalib Widget_FaderCalibration::convFaderCalibProgressToStateMap(uint32_t progress) {
    initFaderCalibProgress();
    auto it = g_MtcFaderStates.find(progress);
    return it == g_MtcFaderStates.end() ? (StateFaderCalib)STATE_INVALID : it->second;
}

// state is written only on success; after a failure the caller still has its own starting value.
kerr_t Widget_FaderCalibration::faderCalibProgressToState(uint32_t progress, StateFaderCalib& state) {
    const StateFaderCalib s = convFaderCalibProgressToStateMap(compensationProgressValue(progress));
    if (s >= STATE_NUM) return kMtcFaderFail;
    state = s;
    return 0;
}

// The result points into the constant screen table: it stays valid and must not be deleted. An
// entry above 5 or an unknown progress gives null.
const Widget_FaderCalibration::WidgetProp* Widget_FaderCalibration::getFaderCalibWidgetProp(uint32_t progress,
                                                                                             unsigned int entry) {
    StateFaderCalib state = 0;
    if (entry > 5 || faderCalibProgressToState(progress, state) < 0) return nullptr;
    return &kMtcFaderScreens[state].entries[entry];
}

// A parameter that is missing reads as 0, the same as a cleared flag.
uint32_t Widget_FaderCalibration::faderFlag(const char* pattern, unsigned int fader) const {
    const KVariant v = modelValue(QString::fromLatin1(pattern).arg(fader));
    return v.isValid() ? v.toUInt32() : 0;
}

bool Widget_FaderCalibration::isFaderCalibFaderSelected() const {
    for (unsigned int f = 0; f < FADER_NUM_MAX; ++f)
        if (faderFlag(kMtcFaderSelected, f) == 1) return true;
    return false;
}

// With all set, each of the faders 0 to count - 1 must be good; otherwise one good fader is
// enough. If only fader 0 of nine has isNG 1, the first question gives false at once and the
// second gives true at fader 1. An unreadable flag ends either search with false. A count of 0
// returns all itself, and a count above 9 is refused.
bool Widget_FaderCalibration::isFaderCalibFaderIsOK(unsigned int count, bool all) const {
    if (count > 9) return false;
    if (count == 0) return all;
    for (unsigned int f = 0; f < count; ++f) {
        const KVariant v = modelValue(QString::fromLatin1(kMtcFaderIsNG).arg(f));
        const bool failed = !v.isValid() || v.toUInt32() == 1;
        if (all && failed) return false;
        if (!all) {
            if (!v.isValid()) return false;
            if (!failed) return true;
        }
    }
    return all;
}

// The type travels as a view option and tells the confirmation view which question to show; this
// page uses "CalibStart" and "CalibError".
kerr_t Widget_FaderCalibration::openConfirm(const char* type) const {
    OrvaneGUISystem* root = diagGUIRoot();
    if (root == nullptr) return kMtcFaderFail;
    UIWidgets::ViewOptions options;
    options[QStringLiteral("_ConfirmType")] = QLatin1String(type);
    return root->sendOpenViewEvent(QStringLiteral("View_ConfirmFaderCalibration"), options, true);
}

// The bar runs twice, once for the A/D part and once for the motor part. Progress 61 gives 60
// percent and 90 gives 100; 91 empties the bar again, 137 gives 37, and 200 or more fills it. The
// bar is updated before the state lookup, so it follows even a number that has no screen.
kerr_t Widget_FaderCalibration::setupFaderCalibWidget(uint32_t p) {
    m_Percent = (uint8_t)(p < 90 ? p / 10 * 10 : p == 90 ? 100 : p <= 99 ? 0 : p <= 199 ? p - 100 : 100);
    if (UIWidgets::PAWidget* bar = findChildByTag(TAG_PROGRESS_BAR, ~0u)) bar->update();
    StateFaderCalib state = 0;
    if (faderCalibProgressToState(p, state) < 0) {
        K_LOG("[W] Widget_FaderCalibration - Invalid progress value! %u\n", (unsigned int)p);
        return kMtcFaderFail;
    }
    for (const WidgetProp& e : kMtcFaderScreens[state].entries) {
        UIWidgets::PAWidget* w = findChildByTag(e.tag, ~0u);
        if (w == nullptr) continue;
        w->setVisible(e.visible);
        w->setEnabled(e.enabled);
        // The casts pick the title setter by the widget's real type. The bar is neither button nor
        // label, so its null text is never used.
        if (UIWidgets::PAButton* b = qobject_cast<UIWidgets::PAButton*>(w)) b->setTitle(QLatin1String(e.text));
        if (UIWidgets::PALabel* l = qobject_cast<UIWidgets::PALabel*>(w)) (void)l->setTitle(QLatin1String(e.text));
        w->update();
    }
    // Has to follow the loop, because it overrides the row just applied. If none of the checked
    // faders is good there is nothing to apply: the message becomes "Completed." and only Cancel
    // remains enabled.
    if (p == 200) {
        UIWidgets::PAWidget* apply = findChildByTag(TAG_APPLY, ~0u);
        if (!isFaderCalibFaderIsOK(9, false)) {
            if (UIWidgets::PALabel* m = qobject_cast<UIWidgets::PALabel*>(findChildByTag(TAG_MESSAGE, ~0u)))
                (void)m->setTitle(QStringLiteral("Completed."));
            if (apply) apply->setEnabled(false);
        } else if (apply) {
            apply->setEnabled(true);
        }
    }
    return 0;
}

// Handles the progress and the Selected flags in one place, told apart by the index given in the
// constructor. Higher indexes are left to the base class, whose result is returned in every case.
kerr_t Widget_FaderCalibration::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t r = PAWidget::modelValueChanged(index, data);
    if (index > FADER_NUM_MAX) return r;
    const uint32_t value = data.value().toUInt32();
    if (index == 0 && setupFaderCalibWidget(value) == 0) {
        // The state is stored before the progress is written again below, so a notification
        // arriving during that write would not be overwritten by the older state. Progress 204,
        // the "applied" screen, leads straight back to the selection with 1, and 200 opens the
        // error question unless every checked fader is good.
        StateFaderCalib state = 0;
        (void)faderCalibProgressToState(value, state);
        (void)setFaderCalibState(state);
        if (value == 204) (void)setFaderCalibProgress(1);
        if (value == 200 && !isFaderCalibFaderIsOK(9, true)) (void)openConfirm("CalibError");
    }
    // For a Selected flag the value is 0 or 1, which read as a progress number gives state 0 or 1,
    // so the test passes and START is refreshed. The rows for the selection states disable START,
    // so this must come after setupFaderCalibWidget(): it enables the button once a fader is
    // selected.
    if (!mtcFaderCalibRunning(convFaderCalibProgressToStateMap(value)))
        if (UIWidgets::PAWidget* start = findChildByTag(TAG_START, ~0u)) start->setEnabled(isFaderCalibFaderSelected());
    if (m_GrayOut) m_GrayOut->update();
    return r;
}

// Only states that wait for the operator are listed; in the others a press does nothing. Each NEXT
// asks for the number after the current one, so state 6 (progress 40) requests 41. A request of 0
// means that the button has no action in this state.
void Widget_FaderCalibration::releaseButton(UIWidgets::PAButton* button) {
    if (button == nullptr || diagGUIRoot() == nullptr) return;
    const unsigned int tag = button->tag();
    uint32_t request = 0;
    switch (m_State) {
    case 0: request = tag == TAG_START ? 1 : 0; break;
    case 2:
        // The run is not started from here: the press only opens the confirmation view.
        if (tag == TAG_START) (void)openConfirm("CalibStart");
        return;
    case 4: request = tag == TAG_START ? 21 : 0; break;
    case 6: request = tag == TAG_START ? 41 : 0; break;
    case 8: request = tag == TAG_START ? 61 : 0; break;
    case 10: request = tag == TAG_START ? 81 : 0; break;
    case 12: request = tag == TAG_START ? 91 : 0; break;
    // Cancel returns to the selection with 2, and Apply asks for the data to be taken over with
    // 201.
    case 15: request = tag == TAG_CANCEL ? 2 : tag == TAG_APPLY ? 201 : 0; break;
    default: break;
    }
    if (request != 0) (void)setFaderCalibProgress(request);
}

void Widget_FaderCalibration::paintEvent(QPaintEvent*) {
    const char* image = ":/Diag/mtc_fader_bg_RV8";
    switch (m_ProductType) {
    case PRODUCT_ZO5: image = ":/Diag/mtc_fader_bg_ZO5"; break;
    case PRODUCT_RO3: image = ":/Diag/mtc_fader_bg_RO3"; break;
    case PRODUCT_ZA1: image = ":/Diag/mtc_fader_bg_ZA1"; break;
    default: break;
    }
    QPainter p(this);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QLatin1String(image));
}

void Widget_FaderCalibration::paintBaseProgress(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    // The bar draws itself over its own background state, so the widget's
    // own paint (the plain colour) must not run after it.
    returnConsumed = true;
    if (widget == nullptr) return;
    QPainter p(widget);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QStringLiteral(":/Diag/mtc_fader_progressbar_base"));
    // The division comes first and is a whole number: 200 / 100 gives 2 pixels per percent, so 37
    // percent fills 74 pixels. A bar narrower than 100 pixels would stay empty.
    const int filled = widget->width() / 100 * m_Percent;
    if (filled <= 0) return;
    // The full picture is drawn at its own size and the clip uncovers it from the left, so its
    // pattern does not stretch as the bar grows.
    p.setClipRect(QRect(0, 0, filled, 15));
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QStringLiteral(":/Diag/mtc_fader_progressbar_val"));
}

void Widget_FaderCalibration::paintChStripMask(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    returnConsumed = true;
    if (widget == nullptr || widget->objectName() != QLatin1String("GrayOut")) return;
    const int n = (int)m_ChFaderNum;
    const int h = widget->height();
    QPainter p(widget);
    p.setClipping(true);
    const QString gray = QLatin1String(kMtcFaderGrayOut);
    // The parts left and right of the faders are always grey: x 0 to 21, and from 16 * n + 40 to
    // the edge of the panel.
    p.setClipRect(QRect(QPoint(0, 0), QPoint(21, h - 1)));
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), gray);
    p.setClipRect(QRect(QPoint(16 * n + 40, 0), QPoint(16 * n + 109, h - 1)));
    UIWidgets::DrawHelper::drawImage(p, QPoint(16 * n + 40, 0), gray);
    // Before and during the run unselected faders are greyed; after it the
    // failed ones are marked.
    const bool failures = m_State > 14;
    // Each strip is 15 pixels wide, and the clip keeps the larger picture from spilling into its
    // neighbours. Failures are shown from state 15 (progress 200) onwards; the flags are read anew
    // at every paint.
    auto strip = [&](unsigned int fader, int x) {
        p.setClipRect(QRect(QPoint(x, 0), QPoint(x + 14, h - 1)));
        if (failures) {
            if (faderFlag(kMtcFaderIsNG, fader) == 1)
                UIWidgets::DrawHelper::drawImage(p, QPoint(x, 5), QLatin1String(kMtcFaderRedOut));
        } else if (faderFlag(kMtcFaderSelected, fader) == 0) {
            UIWidgets::DrawHelper::drawImage(p, QPoint(x, 0), gray);
        }
    };
    // Strips repeat every 16 pixels: fader 1 covers x 22 to 36, right after the left grey part,
    // and fader 8 covers x 134 to 148.
    for (int i = 1; i <= n; ++i) strip((unsigned int)i, 16 * i + 6);
    // Fader 0 stands apart to the right of the last channel. With 8 channels it covers x 153 to
    // 167, and the right grey part starts at 168.
    strip(0, 16 * n + 25);
}

}  // namespace ORVANE
