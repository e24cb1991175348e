/*
 * Runs the automatic Dante patch in two phases, told apart by the grid's view mode: 1 during the
 * device search, 2 during the apply. Changes on the two candidate slots fill m_Candidates, and a
 * queued evaluateCandidates judges the table: in mode 1 it sets whether Apply is enabled, in mode
 * 2 it ends the apply. The Apply button only opens a confirmation; the work starts when
 * eventNotification brings recallExec, and finishApply or the timeout ends it. eventOpen has to
 * reset this state before it raises the request to 1.
 */
#include "OrvaneGUI/Setting/View_SettingDanteAutoSetup.h"

#include <new>

#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/Widget_DantePatch.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory DanteAutoFactory;

// Indexed by the slot enum: the constructor binds entry n to slot n, so an entry moved without its
// enumerator would feed one value to another value's reader.
const char* const kDanteAutoSlots[View_SettingDanteAutoSetup::SLOT_COUNT] = {
    "/Status/WordClock:0/LockFs:0",
    "/Setup/WordClock:0/Source:0",
    "/Status/Dante:0/Config:0/ReceiveLatency:0",
    "/Status/Dante:0/Config:0/BitDepth:0",
    "/Status/Dante/InputPort/Patch/CandidateStatus",
    "/Status/Dante/OutputPort/Patch/CandidateStatus",
    "/Status/Dante:0/Config:0/DeviceLockStatus:0",
    "/Status/Dante:0/DDM:0/ConnectionState:0",
    "/Status/Dante:0/DanteInformation:0/Sync:0",
    "/Volatile/Dante:0/Request:0",
    "/Status/Dante:0/Error:0",
    "/Status/Dante:0/DDM:0/ControlPolicy:0/ControlLocal:0",
    "/Status/Dante:0/DDM:0/ControlPolicy:0/ControlRemote:0",
};

// didFindKem compares this with a port's whole model name, so a longer or shorter name does not
// match.
const char kDanteAutoKem[] = "Kem24-N";
const char kDanteAutoReady[] = "Above settings will be applied";

const UIWidgets::PABaseData kDanteAutoInfoBg = {{KVariant(0), 2, ":/Setting/Dante/dantepatch_info_bg"}};
const UIWidgets::PABaseData kDanteAutoBottomBg = {{KVariant(0), 2, ":/Setting/Dante/dantepatch_info_bpttom_bg"}};
const UIWidgets::PABaseData kDanteAutoMsgImage = {{KVariant(0), 2, ":/Setting/Dante/dante_autosetup_msg"}};
const UIWidgets::PALabelData kDanteAutoInfo = {false, 4, "#2cde2c", 0x81, "", {KVariant(0), 1, "#242424"}};
const UIWidgets::PALabelData kDanteAutoMessage = {false, 10, "#2cde2c", 0x81, "", {KVariant(0), 1, "#171717"}};
const UIWidgets::PAButtonData kDanteAutoApply = {
    UIWidgets::PAButton::Push,
    false,
    "Apply",
    0x84,
    1,
    {{KVariant(0), 13, "#dadada", nullptr, nullptr, 3, ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"}, {}},
    0};
const UIWidgets::PAButtonData kDanteAutoClose = {
    UIWidgets::PAButton::Push,
    false,
    "Close",
    0x84,
    1,
    {{KVariant(0), 13, "#dadada", nullptr, nullptr, 3, ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"}, {}},
    0};

#define DANTE_AUTO_ROW(type, tag, x, y, w, h, clickable, record)                                                    \
    {DanteAutoFactory::type, nullptr, tag, x, y, w, h, nullptr, nullptr, nullptr, clickable, false, false, nullptr, \
     nullptr, record, nullptr}
// Apply and Close lie on the same rectangle, so only one of them may be visible. eventOpen and
// eventClose show Apply and hide Close; for an apply, eventNotification hides Apply and
// finishApply shows Close.
const DanteAutoFactory::WidgetData kDanteAutoRows[] = {
    DANTE_AUTO_ROW(WT_BASE, 0, 39, 65, 162, 303, false, &kDanteAutoInfoBg),
    DANTE_AUTO_ROW(WT_BASE, 0, 206, 373, 406, 48, false, &kDanteAutoBottomBg),
    DANTE_AUTO_ROW(WT_BASE, 0, 52, 102, 137, 88, false, &kDanteAutoMsgImage),
    DANTE_AUTO_ROW(WT_LABEL, View_SettingDanteAutoSetup::TAG_FS, 151, 272, 48, 16, false, &kDanteAutoInfo),
    DANTE_AUTO_ROW(WT_LABEL, View_SettingDanteAutoSetup::TAG_LATENCY, 151, 291, 48, 16, false, &kDanteAutoInfo),
    DANTE_AUTO_ROW(WT_LABEL, View_SettingDanteAutoSetup::TAG_BIT_DEPTH, 151, 308, 48, 16, false, &kDanteAutoInfo),
    DANTE_AUTO_ROW(WT_LABEL, View_SettingDanteAutoSetup::TAG_MESSAGE, 238, 388, 342, 20, false, &kDanteAutoMessage),
    DANTE_AUTO_ROW(WT_BUTTON, View_SettingDanteAutoSetup::TAG_APPLY, 488, 376, 120, 42, true, &kDanteAutoApply),
    DANTE_AUTO_ROW(WT_BUTTON, View_SettingDanteAutoSetup::TAG_CLOSE, 488, 376, 120, 42, true, &kDanteAutoClose),
    {}};
#undef DANTE_AUTO_ROW

}  // namespace

View_SettingDanteAutoSetup::View_SettingDanteAutoSetup(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSetting(info, parent), m_Timer(this) {
    setObjectName(QStringLiteral("View_SettingDanteAutoSetup"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_dante_autosetup"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kDanteAutoRows);
    for (unsigned int slot = 0; slot < SLOT_COUNT; ++slot)
        setParameterName(QLatin1String(kDanteAutoSlots[slot]), slot, true);
    m_Grid = new (std::nothrow) Widget_DantePatch(this, 1);
    // Later uses test the grid too. Without it evaluateCandidates sees mode 0 and does nothing.
    if (m_Grid != nullptr) {
        m_Grid->move(207, 65);
        m_Grid->show();
    }
    // Labels are stored by their distance from TAG_FS, so the label tags have to be consecutive. A
    // missing label ends the constructor here, before the buttons are looked up and the timer is
    // connected.
    for (unsigned int tag = TAG_FS; tag <= TAG_MESSAGE; ++tag) {
        m_Labels[tag - TAG_FS] = qobject_cast<UIWidgets::PALabel*>(findChildByTag(tag, 0xFFFFFFFF));
        if (m_Labels[tag - TAG_FS] == nullptr) return;
    }
    m_Apply = qobject_cast<UIWidgets::PAButton*>(findChildByTag(TAG_APPLY, 0xFFFFFFFF));
    m_Close = qobject_cast<UIWidgets::PAButton*>(findChildByTag(TAG_CLOSE, 0xFFFFFFFF));
    if (m_Apply != nullptr) {
        m_Apply->setEnabled(false);
        connect(m_Apply, &UIWidgets::PAButton::released, this, &View_SettingDanteAutoSetup::releasedRecallButton);
    }
    if (m_Close != nullptr)
        connect(m_Close, &UIWidgets::PAButton::released, this, &View_SettingDanteAutoSetup::releasedCloseButton);
    // A repeating timer goes on firing until it is stopped, so the code that ends an apply has to
    // stop it.
    m_Timer.setSingleShot(false);
    connect(&m_Timer, &QTimer::timeout, this, &View_SettingDanteAutoSetup::onTimeout);
}

// The range test keeps the index inside the array; a tag outside it gives null, as a label that
// was not found does.
UIWidgets::PALabel* View_SettingDanteAutoSetup::label(unsigned int tag) const {
    return tag >= TAG_FS && tag <= TAG_MESSAGE ? m_Labels[tag - TAG_FS] : nullptr;
}

void View_SettingDanteAutoSetup::setMessage(const char* text, unsigned int alignment) {
    showDanteMessage(label(TAG_MESSAGE), text, alignment);
}

// Brings each visit to the same starting point. The request goes to 0 first and to 1 only after
// the table and the candidate states are reset, so that states reported after the 1 are not wiped.
kerr_t View_SettingDanteAutoSetup::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t base = View_AbstractSetting::eventOpen(rect, options);
    m_ApplyAllowed = false;
    // Lets the question about the sampling frequency come up once per opening.
    m_FsAsked = false;
    if (m_Grid != nullptr) (void)m_Grid->setViewMode(1);
    (void)setModelValue(KVariant(0u), SLOT_REQUEST);
    m_Candidates.clear();
    setMessage(kDanteAutoReady, 0x81);
    if (m_Apply != nullptr) {
        m_Apply->show();
        m_Apply->setEnabled(false);
    }
    if (m_Close != nullptr) m_Close->hide();
    (void)resetDanteCandidateStates();
    (void)setModelValue(KVariant(1u), SLOT_REQUEST);
    return base;
}

kerr_t View_SettingDanteAutoSetup::eventRefresh() {
    const kerr_t base = View_AbstractSetting::eventRefresh();
    if (base != 0) return base;
    const uint32_t fs = modelValueUInt(SLOT_LOCK_FS);
    if (UIWidgets::PALabel* l = label(TAG_FS)) {
        // A rate below 1000 is shown as Unlock; otherwise the rate is shown in thousands, so 96000
        // reads 96k. Both branches set the colour, because a change from one to the other must
        // also undo the earlier colour.
        if (fs < 1000) {
            (void)l->setTitleColor(QColor(QStringLiteral("#ff6e00")));
            (void)l->setTitle(QStringLiteral("Unlock"));
        } else {
            (void)l->setTitleColor(QColor(QStringLiteral("#2cde2c")));
            (void)l->setTitle(QStringLiteral("%1k").arg(fs / 1000));
        }
    }
    if (UIWidgets::PALabel* l = label(TAG_LATENCY)) (void)l->setTitle(danteLatencyText(modelValueUInt(SLOT_RECEIVE_LATENCY)));
    if (UIWidgets::PALabel* l = label(TAG_BIT_DEPTH)) (void)l->setTitle(QString::number(modelValueUInt(SLOT_BIT_DEPTH)));
    return base;
}

// The search counts as finished when no port is at state 0 and the ports are not all at state 1. A
// single 0 keeps it open, and so does a table full of 1; a mix of 1 and 2 ends it.
bool View_SettingDanteAutoSetup::isFinishedSearchDevice() const {
    return !m_Candidates.any(0) && !m_Candidates.all(1);
}

// One matching port in either direction is enough, so the search stops at the first hit.
bool View_SettingDanteAutoSetup::didFindKem() const {
    // The states as the changes reported them; only a found port's model is read.
    for (unsigned int i = 0; i < 16; ++i) {
        for (unsigned int direction = 0; direction < 2; ++direction) {
            if (m_Candidates.states[direction][i] != 2) continue;
            // For direction 1 and i = 4 the address is
            // /Volatile/Dante:0/OutputPort:4/Patch:0/ModelName:0.
            const KVariant model = modelValue(QStringLiteral("/Volatile/Dante:0/%1:%2/Patch:0/ModelName:0")
                                                  .arg(QLatin1String(direction == 0 ? "InputPort" : "OutputPort"))
                                                  .arg(i));
            const char* text = model.isValid() ? model.toString() : nullptr;
            if (text != nullptr && QString::fromUtf8(text) == QLatin1String(kDanteAutoKem)) return true;
        }
    }
    return false;
}

// Only asks the question. The clock source is written in eventNotification when the fsChange
// notification arrives; _ViewName tells the confirmation view which page asked.
void View_SettingDanteAutoSetup::opneFsChangeConfirmation() {
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_Message"),
                   QStringLiteral("Found: Kem24-N. Change RV8 sampling frequency from 96kHz to 48kHz?"));
    options.insert(QStringLiteral("_ViewName"), objectName());
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmFsChange"), options, true);
}

// Candidate changes are gathered for a later verdict. The other slots go through the base class
// and, if that succeeds, ask for a refresh so that the labels show the new values.
kerr_t View_SettingDanteAutoSetup::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    if (index != SLOT_INPUT_CANDIDATES && index != SLOT_OUTPUT_CANDIDATES) {
        const kerr_t base = View_AbstractSetting::modelValueChanged(index, data);
        if (base == 0) (void)refreshView();
        return base;
    }
    // The inherited handling only repaints the whole page; the grid's cells
    // repaint themselves for their ports, so a candidate change skips it.
    const kerr_t base = 0;
    (void)takeDanteCandidate(m_Candidates, index == SLOT_INPUT_CANDIDATES, data);
    // One dispatch carries many port changes: they are judged once after it.
    if (!m_EvaluationPosted) {
        // Stays set until the queued call runs: if 32 port changes arrive before that, they lead
        // to one evaluation. With this as the context object, Qt drops the call if the page is
        // destroyed first.
        m_EvaluationPosted = true;
        QMetaObject::invokeMethod(this, [this] { evaluateCandidates(); }, Qt::QueuedConnection);
    }
    return base;
}

void View_SettingDanteAutoSetup::evaluateCandidates() {
    // Cleared before the judging, so that a change arriving during it can post another evaluation.
    m_EvaluationPosted = false;
    const unsigned int mode = m_Grid != nullptr ? m_Grid->viewMode() : 0;
    if (mode == 1) {
        const bool finished = isFinishedSearchDevice();
        // The model names are read last, and only if the search is finished, the question is still
        // open and the clock source is DANTE96000. The flag is set before the view opens, so
        // further evaluations do not ask again.
        if (finished && !m_FsAsked && modelValueText(SLOT_CLOCK_SOURCE) == QLatin1String("DANTE96000") &&
            didFindKem()) {
            m_FsAsked = true;
            opneFsChangeConfirmation();
        }
        if (m_Apply != nullptr) {
            m_ApplyAllowed = true;
            // Follows the current table, so a port that falls back to state 0 disables Apply
            // again.
            m_Apply->setEnabled(finished);
            m_Apply->update();
        }
    } else if (mode == 2 && !m_Candidates.any(3) && m_Timer.isActive()) {
        // The apply is over when no port is at state 3. The timer has to be active because
        // finishApply stops it, which keeps later changes from announcing Done a second time.
        finishApply();
    }
}

// Stopping the timer keeps a later timeout from replacing the message. When there was nothing to
// patch the timer was never started, and stopping an idle QTimer has no effect.
void View_SettingDanteAutoSetup::finishApply() {
    if (m_Close != nullptr) {
        m_Close->show();
        m_Close->update();
    }
    setMessage("Done", 0x84);
    m_Timer.stop();
}

// Takes the five values at the moment of the press and leaves the verdict to the shared
// checkDanteChange.
bool View_SettingDanteAutoSetup::checkDanteDevice() {
    DanteChangeState s;
    s.error = modelValueUInt(SLOT_ERROR);
    s.deviceLock = modelValueUInt(SLOT_DEVICE_LOCK);
    s.sync = modelValueUInt(SLOT_SYNC);
    s.controlLocal = modelValueUInt(SLOT_CONTROL_LOCAL);
    s.controlRemote = modelValueUInt(SLOT_CONTROL_REMOTE);
    return checkDanteChange(s);
}

void View_SettingDanteAutoSetup::releasedRecallButton(UIWidgets::PAButton*) {
    // The first mode 1 evaluation after opening sets m_ApplyAllowed; before that, or when
    // checkDanteDevice refuses, the press has no effect.
    if (!m_ApplyAllowed || !checkDanteDevice()) return;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_Message"), QStringLiteral("Apply Dante Patch ?"));
    options.insert(QStringLiteral("_ViewName"), objectName());
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmDantePatchRecall"), options, true);
}

// Carries out what was confirmed: recallExec starts the apply and fsChange sets the clock source.
// Other types go no further than the base class.
kerr_t View_SettingDanteAutoSetup::eventNotification(const UIWidgets::ViewOptions& options) {
    const kerr_t base = View_AbstractSetting::eventNotification(options);
    const QString type = options.value(QStringLiteral("_NotificationType")).toString();
    if (type == QLatin1String("recallExec")) {
        if (m_Apply != nullptr) {
            m_Apply->hide();
            m_Apply->update();
        }
        setMessage("Applying...", 0x84);
        // The grid enters mode 2 before the request is raised to 3, so the port changes that
        // follow are judged as progress of the apply and not as search results.
        if (m_Grid != nullptr) (void)m_Grid->setViewMode(2);
        (void)setModelValue(KVariant(3u), SLOT_REQUEST);
        // Nothing to patch: no port will be applied, so the apply has ended.
        if (!m_Candidates.any(2)) {
            finishApply();
        } else {
            // Limits the wait. A port that stayed at state 3 would otherwise leave the page on
            // Applying... with no Close button.
            m_Timer.start(kApplyTimeoutMs);
        }
    } else if (type == QLatin1String("fsChange")) {
        // An array, so that sizeof gives the length of the text with its terminator: 10 characters
        // and the zero make 11. A pointer would give the pointer's size.
        const char source[] = "DANTE48000";
        (void)setModelValue(KVariant(source, (unsigned int)sizeof(source)), SLOT_CLOCK_SOURCE);
    }
    return base;
}

// Hands over the Close button, the message label and the timer, the same three things finishApply
// deals with.
void View_SettingDanteAutoSetup::onTimeout() { endTimedOutDanteApply(m_Close, label(TAG_MESSAGE), m_Timer); }

void View_SettingDanteAutoSetup::releasedCloseButton(UIWidgets::PAButton*) { releaseDantePageBack(*this); }

// Puts the buttons back as eventOpen leaves them and stops the timer, so that an apply still
// running cannot time out on a closed page.
kerr_t View_SettingDanteAutoSetup::eventClose() {
    m_ApplyAllowed = false;
    if (m_Grid != nullptr) (void)m_Grid->clear();
    if (m_Apply != nullptr) {
        m_Apply->show();
        m_Apply->setEnabled(false);
    }
    if (m_Close != nullptr) m_Close->hide();
    m_Timer.stop();
    return View_AbstractSetting::eventClose();
}

}  // namespace ORVANE
