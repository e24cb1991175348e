/*
 * Drives one factory reset from the question to its end. eventOpen turns the option string into a
 * mode number, which then selects the texts, the worker call in onDone and the notification that
 * ends the wait. After the hand-over the buttons are locked and a timer animates the text until
 * eventNotification brings a result or the tick limit is passed. Both ways unlock the buttons and
 * set m_Finished, after which OK only closes. The format dialog is a fixed message with a Close
 * button.
 */
#include "OrvaneGUI/Confirm/View_ConfirmInitializeMemory.h"

#include "OrvaneCore/OrvaneFactoryPresetOperator.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

using UIWidgets::RES_IGNORED;
using UIWidgets::RES_NONE;

namespace {

const char kDiagUpperLayer[] = "LayerDiagUpper";

// One row per mode: "option" is compared with "_InitMemoryType" at opening, "event" with
// "_View_Event" when the work ends. The row order must follow the InitMemoryType values.
struct Mode {
    const char* option;
    const char* title;
    const char* question;
    const char* event;
};
// By mode number less one.
const Mode kModes[3] = {
    {"AllMemory", "Initialize All Memory", "Initialize All Memories?", "InitializeAllMemories"},
    {"CurrentMemory", "Initialize Current Memory", "Initialize Current Memories?", "InitializeCurrentMemories"},
    {"Dante", "Initialize Dante Module", "Initialize Dante Module?\nIt may take up to 1 minute.", "InitializeDante"},
};

}  // namespace

View_ConfirmInitializeMemory::View_ConfirmInitializeMemory(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent) {
    // A QTimer repeats by default, so the slot runs on every tick until the timer is stopped.
    connect(&m_WaitTimer, &QTimer::timeout, this, &View_ConfirmInitializeMemory::waitingInitialize);
}

kerr_t View_ConfirmInitializeMemory::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    m_Finished = false;
    const QString type = options.value(QStringLiteral("_InitMemoryType")).toString();
    // Reset first, so that an unknown string cannot leave the mode of an earlier opening behind;
    // with INIT_NONE, onDone starts nothing and eventNotification ignores its input.
    m_InitMemoryType = INIT_NONE;
    // "CurrentMemory" matches row 1 and gives 2, which is INIT_CURRENT.
    for (int32_t i = 0; i < 3; ++i)
        if (type == QLatin1String(kModes[i].option)) m_InitMemoryType = i + 1;
    if (m_InitMemoryType == INIT_NONE) {
        K_LOG("[W] View_ConfirmInitializeMemory::eventOpen - unknown request '%s'\n", qUtf8Printable(type));
        return r;
    }
    const Mode& mode = kModes[m_InitMemoryType - 1];
    (void)setTitle(QLatin1String(mode.title));
    (void)setType(TYPE_OK_CANCEL);
    (void)setConfirmationLevel(LEVEL_WARNING);
    (void)setMessage(QString::fromLatin1(mode.question));
    // A wait left running by an earlier opening would otherwise write its text over the new
    // question.
    m_WaitTimer.stop();
    return r;
}

kerr_t View_ConfirmInitializeMemory::onCancel() { return closeNow(kDiagUpperLayer); }

kerr_t View_ConfirmInitializeMemory::onDone() {
    // Once the work has ended, OK is just another way to close; without this test a second press
    // would start the reset again.
    if (m_Finished) return onCancel();
    // Starts as a failure, so INIT_NONE, which has no case below, takes the closing path too, but
    // without the error log.
    kerr_t r = (kerr_t)0x80000000;
    switch (m_InitMemoryType) {
        case INIT_ALL: r = OrvaneFactoryPresetOperator::initializeAllMemories(); break;
        case INIT_CURRENT: r = OrvaneFactoryPresetOperator::initializeCurrentMemories(); break;
        case INIT_DANTE: r = OrvaneFactoryPresetOperator::initializeDante(); break;
        default: break;
    }
    if (r < 0) {
        if (m_InitMemoryType != INIT_NONE)
            K_LOG("[E] View_ConfirmInitializeMemory::onDone - request %d not handed over (0x%x)\n", m_InitMemoryType,
                  (unsigned int)r);
        return closeNow(kDiagUpperLayer);
    }
    (void)setEnabledButtons(false);
    (void)setMessage(QStringLiteral("Initializing."));
    // Counting restarts with each request, so an earlier wait does not shorten this one.
    m_WaitCount = 0;
    m_WaitTimer.start(kWaitTickMs);
    update();
    return RES_NONE;
}

kerr_t View_ConfirmInitializeMemory::setEnabledButtons(bool enabled) {
    // A button may be null and is skipped then. Close is locked along with Cancel and OK, so
    // during the wait none of the three can dismiss the dialog.
    for (UIWidgets::PAButton* b : {closeButton(), cancelButton(), okButton()})
        if (b) b->setEnabled(enabled);
    return RES_NONE;
}

// Tick 1 shows two dots, tick 2 three, tick 3 one again. Tick 240 still animates; tick 241, about
// 120.5 s after the start, gives up.
kerr_t View_ConfirmInitializeMemory::waitingInitialize() {
    ++m_WaitCount;
    if (m_WaitCount <= kMaxWaitTicks) {
        (void)setMessage(QStringLiteral("Initializing.") + QString(m_WaitCount % 3, QLatin1Char('.')));
        update();
        return RES_NONE;
    }
    K_LOG("[E] View_ConfirmInitializeMemory - no answer to request %d\n", m_InitMemoryType);
    m_WaitCount = 0;
    showFailure();
    return RES_NONE;
}

// Serves both the time-out and a reported failure. The mode number is kept, so a success
// notification that arrives after the time-out still passes the filter in eventNotification and
// replaces the failure text.
void View_ConfirmInitializeMemory::showFailure() {
    m_WaitTimer.stop();
    m_Finished = true;
    (void)setType(TYPE_CLOSE);
    (void)setConfirmationLevel(LEVEL_ERROR);
    // Close stays usable: the user can always leave the failure.
    (void)setEnabledButtons(true);
    (void)setMessage(QStringLiteral("Failed to finish the process!\nPlease restart the Console and try again."));
    update();
}

kerr_t View_ConfirmInitializeMemory::eventNotification(const UIWidgets::ViewOptions& options) {
    // INIT_NONE has to be excluded before the table lookup below, where it would give index -1.
    if (!isVisible() || m_InitMemoryType == INIT_NONE) return RES_IGNORED;
    if (options.value(QStringLiteral("_View_Event")).toString() !=
        QLatin1String(kModes[m_InitMemoryType - 1].event))
        return RES_IGNORED;
    m_WaitCount = 0;
    const QVariant result = options.value(QStringLiteral("_Result"));
    // A missing "_Result" counts as success. Otherwise the top bit decides: 0x80000008 is a
    // failure, 1 is not.
    if (result.isValid() && (result.toUInt() & 0x80000000u) != 0) {
        K_LOG("[E] View_ConfirmInitializeMemory - request %d failed (0x%x)\n", m_InitMemoryType, result.toUInt());
        showFailure();
        return RES_NONE;
    }
    // Without the stop, later ticks would overwrite the final text and at last report a time-out.
    m_WaitTimer.stop();
    m_Finished = true;
    (void)setType(TYPE_CLOSE);
    (void)setEnabledButtons(true);
    if (messageLabel()) {
        (void)setMessage(QStringLiteral("Initializing Done."));
        update();
    }
    return RES_NONE;
}

View_ConfirmFormatComplete::View_ConfirmFormatComplete(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent) {}

kerr_t View_ConfirmFormatComplete::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    // The statuses are OR-ed: one negative code sets the sign bit and makes the result negative,
    // but several failures mix their bits, so only the sign is meaningful then.
    kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    r |= setConfirmationLevel(LEVEL_INFORMATION);
    r |= setType(TYPE_CLOSE);
    r |= setMessage(QStringLiteral("Format Completed.\nPlease remove and reconnect the USB Storage manually."));
    return r;
}

}  // namespace ORVANE
