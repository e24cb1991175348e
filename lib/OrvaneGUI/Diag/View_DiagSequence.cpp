// The test-run engine of the self-diagnosis view: the targets of a run, the
// transport keys, one command at a time handed to the diagnostic framework
// with its prompt, judgment, timeout and abort, the results per command,
// category and run, the log box, the measurement settings and the saving
// of the log.
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <string>
#include <vector>

#include "DiagFramework/DiagFramework.h"
#include "OrvaneCore/OrvaneFactoryPresetOperator.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Diag/DiagShared_p.h"
#include "OrvaneGUI/Diag/View_Diag.h"
#include "TMS/AbstractMessage.h"
#include "TMS/AbstractThread.h"
#include "TMS/ThreadRepository.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace ORVANE {

namespace {

using DiagFramework::DiagAccessor;

// The top bit makes both codes negative as kerr_t, which the sign tests on returned values rely
// on.
const kerr_t kDiagRunFail = (kerr_t)0x80000000;
const kerr_t kDiagRunQueueFull = (kerr_t)0x80000008;
const char kDiagTransport[] = "/Diagnostics/Control:0/Transport:0";
const uint32_t kDiagCategoryPauseMs = 1501;
// Shared by refreshLog(), which has it filled, and diagClearLogBuffer(). Its size limits how much
// log text one refresh can take over.
char g_DiagLogBuffer[4096];

QString diagResultText(uint32_t result) {
    return result == 1 ? QStringLiteral("PASS") : result == 2 ? QStringLiteral("FAIL") : QStringLiteral("---");
}
QString diagTargetCategoryAddress(int category) {
    return QStringLiteral("/Diagnostics/Control:0/TargetCategory:%1").arg(category);
}
QString diagCommandTargetAddress(int id) { return QStringLiteral("/Diagnostics/Command:%1/Target:0").arg(id); }
QString diagCommandResultAddress(int id) { return QStringLiteral("/Diagnostics/Command:%1/Result:0").arg(id); }
uint32_t diagNowMs() {
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    return now;
}
// The commands that show a progress box while they run.
const char* diagProgressText(uint32_t id) {
    // A command listed here gets m_PopupMessage3 in startCommand(), and afterCommand() asks the
    // same list whether it has to hide that box again. nullptr means no box.
    switch (id) {
    case 52: return "MUTE checking...";
    case 56: return "GPIO checking...";
    case 58: return "PORT checking...";
    case 60: return "DANTE Initializing...";
    default: return nullptr;
    }
}

}  // namespace

void diagClearLogBuffer() { g_DiagLogBuffer[0] = 0; }

// ---- clocks -------------------------------------------------------------------------------

void View_Diag::restartClock(uint32_t& clock, bool& running) {
    clock = diagNowMs();
    running = true;
}

// Unsigned subtraction survives the wrap of the counter: started at 0xFFFFFFF0 and read at 0x10,
// it gives 32 ms. A clock that is not running reads 0 and so can never time out.
uint32_t View_Diag::elapsed(uint32_t clock, bool running) const { return running ? diagNowMs() - clock : 0; }

// ---- targets ------------------------------------------------------------------------------

kerr_t View_Diag::initSelection(DiagData::DiagType type) {
    // The results are ORed together: one negative code keeps the sum negative, so a failed write
    // is reported while the remaining writes still go ahead.
    kerr_t r = 0;
    for (int c = 0; c < DiagData::CATEGORY_NUM; ++c) {
        const DiagMainItemData* flags = DiagData::getDiagMainItemData(type, (DiagData::DiagCategory)c);
        if (flags == nullptr) break;
        r |= writeModel(diagTargetCategoryAddress(c), flags->defaultTarget);
    }
    for (int c = 0; c < DiagData::CATEGORY_NUM; ++c) {
        const DiagData::DiagCategory category = (DiagData::DiagCategory)c;
        if (DiagData::isInvalidDiagCategory(category)) continue;
        const DiagItemData* flags = DiagData::getDiagSubItemData(category, type);
        const unsigned int n = DiagData::getDiagSubCmdNum(category);
        for (unsigned int row = 0; flags != nullptr && row < n; ++row) {
            const int id = DiagData::getDiagSubCmdDataCommandId(category, row);
            // Categories and commands code their selection differently: a category is selected at
            // 2, a command at 1. A default of 2 therefore becomes 1 here, and a default of 1
            // becomes 0.
            r |= writeModel(diagCommandTargetAddress(id), flags[row].defaultTarget == 2 ? 1 : 0);
        }
    }
    // With true as first argument the category passed is ignored and the results of all valid
    // categories go back to 0.
    return r | clearResults(true, DiagData::CATEGORY_VERSION);
}

// mode: 0 ALL, 1 CLEAR, 2 DEFAULT.
kerr_t View_Diag::setTargetsOfType(uint32_t, int mode) {
    kerr_t r = 0;
    for (int c = 0; c < DiagData::CATEGORY_NUM; ++c) {
        const DiagMainItemData* flags = DiagData::getDiagMainItemData(m_DiagType, (DiagData::DiagCategory)c);
        // Categories that do not apply to the type keep the value they have; the command loop
        // below treats its rows the same way.
        if (flags == nullptr || flags->applicable != 1) continue;
        // ALL writes 2, CLEAR writes 1, and DEFAULT takes the value of the type's table unchanged.
        r |= writeModel(diagTargetCategoryAddress(c), mode == 0 ? 2 : mode == 1 ? 1 : flags->defaultTarget);
    }
    for (int c = 0; c < DiagData::CATEGORY_NUM; ++c) {
        const DiagData::DiagCategory category = (DiagData::DiagCategory)c;
        const DiagItemData* flags = DiagData::getDiagSubItemData(category, m_DiagType);
        const unsigned int n = DiagData::getDiagSubCmdNum(category);
        for (unsigned int row = 0; flags != nullptr && row < n; ++row) {
            if (flags[row].applicable != 1) continue;
            const uint32_t value = mode == 0 ? 1 : mode == 1 ? 0 : (flags[row].defaultTarget == 2 ? 1 : 0);
            r |= writeModel(diagCommandTargetAddress(DiagData::getDiagSubCmdDataCommandId(category, row)), value);
        }
    }
    return r;
}

// A category ticked on the main screen while none of its commands is (after
// CLEAR, say) would be run through command by command and skip every one:
// it takes the commands the type has for it, as ALL would give them. A
// category whose own screen chose some keeps that choice.
kerr_t View_Diag::tickCommandsOfCategory(DiagData::DiagCategory category) {
    uint32_t selection = 0;
    // Nothing to do unless the category is selected; an unreadable selection counts as not
    // selected.
    if (!readModel(diagTargetCategoryAddress((int)category), selection) || selection != 2) return 0;
    const DiagItemData* flags = DiagData::getDiagSubItemData(category, m_DiagType);
    const unsigned int n = DiagData::getDiagSubCmdNum(category);
    std::vector<int> commands;
    for (unsigned int row = 0; flags != nullptr && row < n; ++row) {
        if (flags[row].applicable != 1) continue;
        const int id = DiagData::getDiagSubCmdDataCommandId(category, row);
        uint32_t target = 0;
        // One ticked command is enough to leave the whole category alone. The ids are gathered
        // first and written after the loop, so this return never leaves a half-changed selection
        // behind.
        if (readModel(diagCommandTargetAddress(id), target) && target == 1) return 0;
        commands.push_back(id);
    }
    kerr_t r = 0;
    for (int id : commands) r |= writeModel(diagCommandTargetAddress(id), 1);
    return r;
}

kerr_t View_Diag::clearResults(bool allCategories, DiagData::DiagCategory only) {
    kerr_t r = 0;
    for (int c = 0; c < DiagData::CATEGORY_NUM; ++c) {
        const DiagData::DiagCategory category = (DiagData::DiagCategory)c;
        // The argument only matters when allCategories is false; otherwise it is a placeholder.
        if (DiagData::isInvalidDiagCategory(category) || (!allCategories && category != only)) continue;
        const unsigned int n = DiagData::getDiagSubCmdNum(category);
        for (unsigned int row = 0; row < n; ++row)
            r |= writeModel(diagCommandResultAddress(DiagData::getDiagSubCmdDataCommandId(category, row)), 0);
    }
    return r;
}

// ---- keys ---------------------------------------------------------------------------------

void View_Diag::pressBaseMainButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    const unsigned int tag = pButton->tag();
    switch (tag) {
    case kDiagTagMainAll: (void)setTargetsOfType(0, 0); return;
    case kDiagTagMainClear: (void)setTargetsOfType(0, 1); return;
    case kDiagTagMainDefault: (void)setTargetsOfType(0, 2); return;
    case kDiagTagMainSave: (void)saveDiagLog(); return;
    case kDiagTagMainPlay: (void)pressPlay(true); return;
    case kDiagTagMainStop: (void)pressStop(); return;
    default: break;
    }
    // The tag carries the category as an offset: kDiagTagTarget + 3 stands for category 3. The
    // range check comes first, so the cast cannot yield a value outside the categories.
    if (tag >= kDiagTagTarget && tag < kDiagTagTarget + DiagData::CATEGORY_NUM) {
        (void)tickCommandsOfCategory((DiagData::DiagCategory)(tag - kDiagTagTarget));
        return;
    }
    if (tag < kDiagTagCategoryButton || tag >= kDiagTagCategoryButton + DiagData::CATEGORY_NUM) return;
    // A category button opens the sub screen for that category and makes Play there run this
    // category alone, because pressPlay(false) looks at m_PlayMode.
    const DiagData::DiagCategory category = (DiagData::DiagCategory)(tag - kDiagTagCategoryButton);
    (void)setPlayMode(PLAY_MODE_CATEGORY);
    (void)initCountCategoryAndSubCommand();
    (void)setCurrentCategory(category);
    m_SelIndex[VIEW_MODE_SUB] = 0;
    (void)setViewMode(VIEW_MODE_SUB);
    (void)refreshView();
}

void View_Diag::pressBaseSubButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    if (pButton->tag() == kDiagTagSubPlay) (void)pressPlay(false);
    if (pButton->tag() == kDiagTagSubStop) (void)pressStop();
}

kerr_t View_Diag::pressPlay(bool mainScreen) {
    // The key only prepares the run and writes the transport value. The state machine moves when
    // the model reports that change back through modelValueChanged() to onTransportChanged().
    uint32_t transport = 0;
    if (!readModel(QLatin1String(kDiagTransport), transport)) return kDiagRunFail;
    // The same key toggles a run between play and pause; neither way touches the results or
    // counters, so the run can go on where it was.
    if (transport == TRANSPORT_PAUSE) return writeModel(QLatin1String(kDiagTransport), TRANSPORT_PLAY);
    if (transport == TRANSPORT_PLAY) return writeModel(QLatin1String(kDiagTransport), TRANSPORT_PAUSE);
    if (transport != TRANSPORT_STOP) return writeModel(QLatin1String(kDiagTransport), transport);
    // A fresh run. Started from the sub screen in category mode it clears and runs just that
    // category; any other start, also from the sub screen in PLAY_MODE_ALL, clears everything and
    // begins at CATEGORY_VERSION.
    if (!mainScreen && m_PlayMode == PLAY_MODE_CATEGORY) {
        DiagData::DiagCategory category;
        if (!readCurrentCategory(category)) return kDiagRunFail;
        (void)clearResults(false, category);
        (void)initCountCategoryAndSubCommand();
        (void)setCurrentCategory(category);
    } else {
        (void)clearResults(true, DiagData::CATEGORY_VERSION);
        (void)initCountCategoryAndSubCommand();
        (void)setCurrentCategory(DiagData::CATEGORY_VERSION);
        (void)setPlayMode(PLAY_MODE_ALL);
    }
    // Written last: onTransportChanged() sets STATE_START_COMMAND on it, and the tick then reads
    // the category and counters prepared above.
    return writeModel(QLatin1String(kDiagTransport), TRANSPORT_PLAY);
}

kerr_t View_Diag::pressStop() {
    uint32_t transport = 0;
    if (!readModel(QLatin1String(kDiagTransport), transport)) return kDiagRunFail;
    // A stop while already stopped writes nothing, so no stop request is left over for the next
    // run.
    if (transport == TRANSPORT_PLAY || transport == TRANSPORT_PAUSE)
        return writeModel(QLatin1String(kDiagTransport), TRANSPORT_STOP);
    return 0;
}

// ---- model changes ------------------------------------------------------------------------

kerr_t View_Diag::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t r = View::modelValueChanged(index, data);
    // This tells which screen is up, not whether a run is going on: results and transport drive
    // the state machine on the main and sub screens only.
    const bool running = m_ViewMode == VIEW_MODE_MAIN || m_ViewMode == VIEW_MODE_SUB;
    bool ok = false;
    // ok stays false when the value is no number; such a change is then not passed on as a
    // transport or progress value.
    const uint32_t value = data.value().toUInt32(&ok);
    switch (index) {
    case 0:
        if (running) onResultChanged();
        break;
    case 1:
        if (running && ok) onTransportChanged(value);
        if (m_Panels[m_ViewMode]) m_Panels[m_ViewMode]->update();
        break;
    case 2:
        if (m_ViewMode == VIEW_MODE_FADER_CALIB && ok) onFaderCalibProgress(value);
        break;
    case 3:
        if (m_ViewMode == VIEW_MODE_FADER_CALIB) onFaderSelectionChanged();
        break;
    default: break;
    }
    return r;
}

void View_Diag::onTransportChanged(uint32_t transport) {
    switch (transport) {
    case TRANSPORT_PLAY:
        // The paused command has already finished: afterCommand() went to STATE_PAUSE without
        // moving the index on. Resuming at STATE_COMMAND_END catches up on that step; with command
        // index 3 done before the pause, the run goes on with 4 and does not repeat 3.
        if (m_State == STATE_PAUSE) {
            m_State = STATE_COMMAND_END;
        } else {
            m_State = STATE_START_COMMAND;
            // A run started from the main screen is followed on the sub screen; setDiagSeqEnd()
            // switches back at the end of a full run.
            if (m_ViewMode == VIEW_MODE_MAIN) {
                (void)setViewMode(VIEW_MODE_SUB);
                (void)refreshView();
            }
        }
        (void)setDisableWidgetUnderDiagPlay(true);
        // From here on runSequenceTick() uses automaticTick(), until the tick in STATE_END clears
        // the flag.
        m_AutoRun = true;
        break;
    case TRANSPORT_PAUSE:
        // Only a request: the running command is not broken off. afterCommand() turns it into
        // STATE_PAUSE once the command has ended.
        m_TransportRequest = REQUEST_PAUSE;
        (void)setDisableWidgetUnderDiagPlay(true);
        break;
    case TRANSPORT_STOP:
        // The tick in STATE_PAUSE does nothing but drop the request, so a stop would be lost
        // there. Moving to STATE_COMMAND_END lets afterCommand() see the request and end the run.
        if (m_State == STATE_PAUSE) m_State = STATE_COMMAND_END;
        m_TransportRequest = REQUEST_STOP;
        (void)setDisableWidgetUnderDiagPlay(false);
        break;
    default: break;
    }
}

void View_Diag::onResultChanged() {
    // A change of a result is the signal that the command has ended; its value is not looked at
    // here. States outside these three ignore it, so clearing the results before a run moves
    // nothing. The popup goes away too if the result came without its button.
    switch (m_State) {
    case STATE_WAIT_AUTOMATIC: m_State = STATE_COMMAND_END; break;
    case STATE_JUDGMENT:
        if (m_PopupJudgment) m_PopupJudgment->hide();
        m_State = STATE_COMMAND_END;
        break;
    case STATE_OPERATION:
        if (m_PopupMessage1) m_PopupMessage1->hide();
        m_State = STATE_COMMAND_END;
        break;
    default: break;
    }
}

// ---- the tick -----------------------------------------------------------------------------

kerr_t View_Diag::runSequenceTick() { return m_AutoRun ? automaticTick() : manualTick(); }

kerr_t View_Diag::manualTick() {
    // Outside a run a renewed judgment is the one thing handled. The command comes from
    // m_GUICommandId, whereas the automatic tick takes it from the current category and index.
    if (m_State != STATE_REJUDGE) return 0;
    DiagData::DiagCategory category;
    unsigned int row = 0;
    if (DiagData::getDiagCommandIdToCategorySubCommandId((int)m_GUICommandId, category, row) < 0) {
        // An id without a table row cannot be judged; going idle keeps the next ticks from trying
        // again.
        m_State = STATE_IDLE;
        return 0;
    }
    return showJudgment(category, row, m_GUICommandId);
}

kerr_t View_Diag::showJudgment(DiagData::DiagCategory category, unsigned int row, uint32_t commandId) {
    if (m_PopupJudgment) {
        (void)m_PopupJudgment->setCommandId(commandId);
        (void)m_PopupJudgment->setMessage(getPopupJudgmentMessage(category, row));
        showPopup(m_PopupJudgment);
    }
    // Set even without a popup: the run then waits for a result from elsewhere, which
    // onResultChanged() accepts in this state.
    m_State = STATE_JUDGMENT;
    return 0;
}

kerr_t View_Diag::automaticTick() {
    DiagData::DiagCategory category;
    // Without a category that has commands no state below can work. The state is left as it is, so
    // the next tick makes the same check again.
    if (!readCurrentCategory(category) || DiagData::getDiagSubCmdNum(category) == 0) {
        K_DBGBRK();
        return kDiagRunFail;
    }
    kerr_t r = 0;
    switch (m_State) {
    case STATE_END:
        // The stop that led here is used up; left standing, it would end the next run after its
        // first command.
        m_TransportRequest = REQUEST_NONE;
        m_AutoRun = false;
        break;
    case STATE_PAUSE:
        // Dropped for the same reason: after a resume, afterCommand() would find the old request
        // and pause again at once.
        m_TransportRequest = REQUEST_NONE;
        if (m_ViewMode == VIEW_MODE_SUB) (void)refreshSubResults(category);
        break;
    case STATE_START_COMMAND: r = startCommand(category); break;
    case STATE_WAIT_AUTOMATIC: r = waitAutomatic(category); break;
    case STATE_COMMAND_END: r = afterCommand(category); break;
    case STATE_REJUDGE: {
        uint32_t command = 0;
        (void)readCurrentCommand(command);
        // In a run the popup belongs to the current row, so the index and the command read from
        // the model have to go together.
        r = showJudgment(category, m_CommandIndex, command);
        break;
    }
    case STATE_CATEGORY_PAUSE:
        // With the constant at 1501 a tick at 1500 ms still waits and one at 1501 ms goes on.
        // Title and view then follow the new category before its first command starts.
        if (elapsed(m_PauseClock, m_PauseClockRunning) >= kDiagCategoryPauseMs) {
            m_State = STATE_START_COMMAND;
            DiagData::DiagCategory now;
            if (readCurrentCategory(now)) setTitleResult(getCategoryResult(now));
            (void)refreshView();
        }
        break;
    default: break;
    }
    refreshLog();
    return r;
}

namespace {

// Where the shown log's text goes on in the new one: the new log is the
// shown one from that offset on plus what was added (the ring drops its
// oldest characters when full); npos when it is not (the log was cleared).
size_t diagLogOverlap(const std::string& shown, const std::string& now) {
    if (shown.empty()) return 0;
    // At most 32 characters serve to find candidates quickly. If the common part is shorter than
    // this head, no match is found and the caller sets the whole text.
    const std::string head = now.substr(0, std::min<size_t>(32, now.size()));
    for (size_t k = shown.find(head); k != std::string::npos; k = shown.find(head, k + 1)) {
        // The head may occur several times, so the complete rest must match as well. With 100
        // characters shown, the first 10 dropped and 5 added, now has 95: the head is found at 10,
        // the rest of 90 fits and is equal, and 10 is returned.
        const size_t rest = shown.size() - k;
        if (rest <= now.size() && shown.compare(k, rest, now, 0, rest) == 0) return k;
    }
    return std::string::npos;
}

}  // namespace

void View_Diag::refreshLog() {
    if (m_LogRefresh) {
        const unsigned int n = DiagAccessor::getDiagLog(g_DiagLogBuffer, sizeof g_DiagLogBuffer);
        // Setting the same text again is skipped. m_LogShownSet tells an empty box that was really
        // filled from one never written.
        if (n != 0 && m_LogBox != nullptr && !(m_LogShownSet && m_LogShown == g_DiagLogBuffer)) {
            const std::string now(g_DiagLogBuffer);
            QTextDocument* document = m_LogBox->document();
            // npos leads to a full replacement; it covers the first fill, an emptied log and a log
            // that no longer continues the shown one.
            const size_t from = m_LogShownSet && !now.empty() ? diagLogOverlap(m_LogShown, now) : std::string::npos;
            if (from == std::string::npos || m_LogShown.empty()) {
                // Plain text: a '<' in the log is no markup.
                document->setPlainText(QString::fromLatin1(now.c_str()));
            } else {
                // Only what changed: the characters the ring dropped at the
                // front, what it gained at the end.
                QTextCursor cursor(document);
                // Groups the removal and the insertion into one edit, so the document updates once
                // for both.
                cursor.beginEditBlock();
                if (from > 0) {
                    // A new cursor stands at 0 with its anchor there, so this selects exactly the
                    // first from characters. Latin-1 gives one character per byte, which lets byte
                    // offsets serve as document positions.
                    cursor.setPosition((int)from, QTextCursor::KeepAnchor);
                    cursor.removeSelectedText();
                }
                cursor.movePosition(QTextCursor::End);
                // m_LogShown.size() - from characters are already in the box; the text after them
                // is new. In the case of 100 shown and 10 dropped, insertion starts at index 90 of
                // now.
                cursor.insertText(QString::fromLatin1(now.c_str() + (m_LogShown.size() - from)));
                cursor.endEditBlock();
            }
            // Must mirror what the box contains, as the next overlap and both offsets are computed
            // from it.
            m_LogShown = now;
            m_LogShownSet = true;
            // To the end by the scroll bar, which counts lines: moving the
            // text cursor there would lay the whole text out.
            QScrollBar* bar = m_LogBox->verticalScrollBar();
            bar->setValue(bar->maximum());
            m_LogBox->update();
        }
    }
    // Cleared even if there was no text or no box: a request is served once, not repeated on each
    // tick.
    m_LogRefresh = false;
}

kerr_t View_Diag::startCommand(DiagData::DiagCategory category) {
    uint32_t command = 0;
    // No command at the current position means the run is over.
    if (!readCurrentCommand(command)) return setDiagSeqEnd(m_PlayMode, category);
    const int seqType = DiagData::getDiagSubSeqType(category, m_CommandIndex);
    if (m_PlayMode == PLAY_MODE_ALL) {
        uint32_t selection = 0;
        if (!readModel(diagTargetCategoryAddress(category), selection)) {
            const kerr_t r = setDiagSeqEnd(m_PlayMode, category);
            (void)refreshView();
            return r;
        }
        // Looks for the next selected category. If 3 is current and neither 3 nor 4 is selected
        // but 5 is, the loop stops at 5 with index 0. Past CATEGORY_DANTE there is none left and
        // the run ends.
        if (selection != 2) {
            for (;;) {
                m_CommandIndex = 0;
                ++m_CategoryCounter;
                if (m_CategoryCounter > (uint32_t)DiagData::CATEGORY_DANTE) {
                    const kerr_t r = setDiagSeqEnd(m_PlayMode, category);
                    (void)refreshView();
                    return r;
                }
                const DiagData::DiagCategory next = (DiagData::DiagCategory)m_CategoryCounter;
                (void)setCurrentCategory(next);
                uint32_t nextSelection = 0;
                if (!readModel(diagTargetCategoryAddress(next), nextSelection)) {
                    const kerr_t r = setDiagSeqEnd(m_PlayMode, next);
                    (void)refreshView();
                    return r;
                }
                if (nextSelection == 2) {
                    // The first command of the category found does not start in this call; after
                    // the pause automaticTick() comes back here with the new category.
                    m_State = STATE_CATEGORY_PAUSE;
                    restartClock(m_PauseClock, m_PauseClockRunning);
                    (void)refreshView();
                    return 0;
                }
            }
        }
    }
    const char* name = DiagAccessor::getCommandName((int32_t)command);
    if (name == nullptr) {
        K_DBGBRK();
        // A command without a name cannot be requested; this state makes the next tick move past
        // it, so the run is not stuck.
        m_State = STATE_COMMAND_END;
        return kDiagRunFail;
    }
    uint32_t target = 0;
    (void)readModel(diagCommandTargetAddress((int)command), target);
    // target keeps its 0 if the model cannot be read, so such a command is skipped as well.
    if (target == 0) {
        m_State = STATE_COMMAND_END;
        K_LOG("[i] Skip command:%s\n", name);
        // Unselected commands pass without waiting for the next tick.
        return automaticTick();
    }
    (void)writeModel(QStringLiteral("/Diagnostics/Control:0/CurrentCategory:0"),
                     (uint32_t)DiagAccessor::getCommandCategory((int32_t)command));
    (void)writeModel(QStringLiteral("/Diagnostics/Control:0/CurrentCommand:0"), command);
    (void)DiagAccessor::sendDiagRequest(name);
    K_LOG("[i] Command:%s\n", name);
    // The sequence type decides what the run waits for: an operation or judgment shows its popup,
    // the default case waits for the result alone.
    switch (seqType) {
    case DiagData::SEQ_OPERATION:
        if (m_PopupMessage1) {
            (void)m_PopupMessage1->setMessage(getPopupAbortMessage(category));
            (void)m_PopupMessage1->setCommandId(command);
            (void)m_PopupMessage1->setPopupType(DIAG_POPUP_OPERATION);
            (void)m_PopupMessage1->setButton1Title(QStringLiteral("ABORT"));
            showPopup(m_PopupMessage1);
        }
        m_State = STATE_OPERATION;
        break;
    case DiagData::SEQ_JUDGMENT: (void)showJudgment(category, m_CommandIndex, command); break;
    case DiagData::SEQ_RESERVED: m_State = STATE_WAIT; break;
    default:
        m_State = STATE_WAIT_AUTOMATIC;
        // Only automatic commands start the clock; waitAutomatic() exempts SEQ_EXTERNAL from the
        // limit, so a clock still running from an earlier command does it no harm.
        if (seqType == DiagData::SEQ_AUTOMATIC) restartClock(m_CommandClock, m_CommandClockRunning);
        break;
    }
    if (const char* progress = diagProgressText(command)) {
        if (m_PopupMessage3) {
            (void)m_PopupMessage3->setMessage(QLatin1String(progress));
            (void)m_PopupMessage3->setPopupType(DIAG_POPUP_PROGRESS);
            showPopup(m_PopupMessage3);
        }
    }
    m_LogRefresh = true;
    return 0;
}

kerr_t View_Diag::waitAutomatic(DiagData::DiagCategory category) {
    // A stop ends the run here at once, without waiting for the command's result.
    if (m_TransportRequest == REQUEST_STOP) {
        m_State = STATE_END;
        return 0;
    }
    // The state stays, so a result arriving now still leads to STATE_COMMAND_END, and
    // afterCommand() then makes the real pause out of the request.
    if (m_TransportRequest == REQUEST_PAUSE) {
        // A pause does not count against the command's time.
        restartClock(m_CommandClock, m_CommandClockRunning);
        return 0;
    }
    const int seqType = DiagData::getDiagSubSeqType(category, m_CommandIndex);
    const int timeout = getCommandTimeOutValue(category, m_CommandIndex);
    // The limit itself is still in time: with a timeout of 5000, 5000 ms keep waiting and 5001 ms
    // abort.
    if (seqType == DiagData::SEQ_EXTERNAL || elapsed(m_CommandClock, m_CommandClockRunning) <= (uint32_t)timeout)
        return 0;
    (void)DiagAccessor::sendDiagRequest("ABORT");
    if (m_PopupMessage3) {
        (void)m_PopupMessage3->setMessage(QStringLiteral("Replay Time Out! (%1sec)").arg(timeout / 1000));
        (void)m_PopupMessage3->setPopupType(DIAG_POPUP_OPERATION);
        showPopup(m_PopupMessage3);
    }
    // The time-out ends the whole run, not just this command: the written stop returns as
    // REQUEST_STOP through onTransportChanged(), and a following tick goes to STATE_END.
    return writeModel(QLatin1String(kDiagTransport), TRANSPORT_STOP);
}

kerr_t View_Diag::afterCommand(DiagData::DiagCategory category) {
    // Both requests are checked before anything advances. The index still points at the finished
    // command, which is what resuming from STATE_PAUSE counts on.
    if (m_TransportRequest == REQUEST_STOP) {
        m_State = STATE_END;
        return 0;
    }
    if (m_TransportRequest == REQUEST_PAUSE) {
        m_State = STATE_PAUSE;
        return 0;
    }
    uint32_t command = 0;
    (void)readCurrentCommand(command);
    // Not reached on a stop, so the time-out message, which uses the same popup, is not hidden
    // here. The focus returns to this view because the popup may have held it.
    if (diagProgressText(command) != nullptr) {
        if (m_PopupMessage3) m_PopupMessage3->hide();
        setFocus(Qt::OtherFocusReason);
    }
    // The usual next state; the end of the run and the change of category below replace it.
    m_State = STATE_START_COMMAND;
    if (m_ViewMode == VIEW_MODE_SUB) (void)refreshSubResults(category);
    setTitleResult(getCategoryResult(category));
    kerr_t r = 0;
    const unsigned int rows = DiagData::getDiagSubCmdNum(category);
    // With 5 rows, index 3 moves on to 4, while index 4 is the last and leads to the next
    // category.
    if (m_CommandIndex + 1 < rows) {
        ++m_CommandIndex;
        const int id = DiagData::getDiagSubCmdDataCommandId(category, m_CommandIndex);
        // An invalid id in the table ends the run instead of being requested.
        if (DiagData::isInvalidDiagCommandId(id)) {
            r = setDiagSeqEnd(m_PlayMode, category);
            (void)refreshView();
        } else {
            r = setModelCurrentCategory(category, id);
        }
    } else {
        m_CommandIndex = 0;
        ++m_CategoryCounter;
        const DiagData::DiagCategory next = (DiagData::DiagCategory)m_CategoryCounter;
        // One category is all that category mode runs. A full run ends after CATEGORY_DANTE or at
        // a category that has no commands.
        if (m_PlayMode == PLAY_MODE_CATEGORY || m_CategoryCounter > (uint32_t)DiagData::CATEGORY_DANTE ||
            DiagData::getDiagSubCmdNum(next) == 0) {
            r = setDiagSeqEnd(m_PlayMode, category);
            (void)refreshView();
        } else {
            r = setCurrentCategory(next);
            // The new category is already current during the pause; automaticTick() updates title
            // and view to it when the time is up.
            m_State = STATE_CATEGORY_PAUSE;
            restartClock(m_PauseClock, m_PauseClockRunning);
        }
    }
    m_LogRefresh = true;
    return r;
}

kerr_t View_Diag::setDiagSeqEnd(PlayMode mode, DiagData::DiagCategory category) {
    // Set before the transport is written: onTransportChanged() alters the state on a stop only if
    // it is STATE_PAUSE, so STATE_END holds until the tick that closes the run.
    m_State = STATE_END;
    kerr_t r = 0;
    // Category mode stays on its category, ready for another run; a full run goes back to
    // CATEGORY_VERSION and the main screen.
    if (mode == PLAY_MODE_CATEGORY) {
        (void)initCountCategoryAndSubCommand();
        if (!DiagData::isInvalidDiagCategory(category)) r = setCurrentCategory(category);
    } else {
        r = setModelCurrentCategory(DiagData::CATEGORY_VERSION, 0);
        (void)setViewMode(VIEW_MODE_MAIN);
    }
    // Also reached when the run ends by itself: the reported stop is what enables the locked keys
    // again.
    return r | writeModel(QLatin1String(kDiagTransport), TRANSPORT_STOP);
}

// ---- texts --------------------------------------------------------------------------------

QString View_Diag::getPopupJudgmentMessage(DiagData::DiagCategory category, unsigned int row) {
    const DiagSubCmdData* rows = DiagData::getDiagSubCmdData(category);
    if (rows == nullptr || DiagData::getDiagSubCmdNum(category) == 0) {
        K_DBGBRK();
        return QStringLiteral("???");
    }
    if (row >= DiagData::getDiagSubCmdNum(category)) return QString();
    if (rows[row].prompt == nullptr) return QStringLiteral("???");
    const QString prompt = QString::fromUtf8(rows[row].prompt);
    // Only version questions carry a value to compare; for the other categories the prompt is the
    // complete text.
    if (category != DiagData::CATEGORY_VERSION) return prompt;
    refreshProductRecord();
    const std::string* value = nullptr;
    // Declared outside the switch because value may point to it until the text is put together at
    // the end.
    std::string sheet;
    switch (rows[row].commandId) {
    case 0: value = &m_Product.versionPlatform; break;
    case 1: value = &m_Product.versionMain; break;
    case 2:
        sheet = m_Product.versionSheet + " hex";
        value = &sheet;
        break;
    case 3: value = &m_Product.versionPnfd; break;
    case 4: value = &m_Product.versionFpga; break;
    case 5: value = &m_Product.versionDsp; break;
    case 6: value = &m_Product.versionRecorder; break;
    // The product name stands alone, without prompt or question mark.
    case 8: return QString::fromStdString(OrvaneProductInfo::getInstance()->productName(PRODUCT_TYPE_SUGGESTED));
    default: return QStringLiteral("???");
    }
    // A prompt "Main " with the value "1.20" gives "Main 1.20 ?".
    return prompt + QString::fromStdString(*value) + QStringLiteral(" ?");
}

QString View_Diag::getPopupAbortMessage(DiagData::DiagCategory category) {
    const DiagSubCmdData* rows = DiagData::getDiagSubCmdData(category);
    if (rows == nullptr || DiagData::getDiagSubCmdNum(category) == 0) {
        K_DBGBRK();
        return QStringLiteral("???");
    }
    // Unlike the judgment text, this one takes its row from m_CommandIndex, so it must be asked
    // for while the command is the current one.
    if (m_CommandIndex >= DiagData::getDiagSubCmdNum(category)) return QString();
    if (rows[m_CommandIndex].prompt == nullptr) return QStringLiteral("???");
    return QString::fromUtf8(rows[m_CommandIndex].prompt);
}

// ---- results ------------------------------------------------------------------------------

uint32_t View_Diag::getCategoryResult(DiagData::DiagCategory category) {
    if (DiagData::isInvalidDiagCategory(category)) return 2;
    const unsigned int n = DiagData::getDiagSubCmdNum(category);
    uint32_t result = 0;
    for (unsigned int row = 0; row < n; ++row) {
        const int id = DiagData::getDiagSubCmdDataCommandId(category, row);
        uint32_t target = 0;
        // An unreadable selection counts as a failure, so it cannot pass unnoticed.
        if (!readModel(diagCommandTargetAddress(id), target)) return 2;
        if (target != 1) continue;
        uint32_t commandResult = 0;
        (void)readModel(diagCommandResultAddress(id), commandResult);
        // The last selected command decides, unless one failed: 1, 1, 0 gives 0, while 1, 2, 0
        // returns 2 at the second. Rows run in order, so 0 at the end means the category is not
        // through. With no command selected the result is 0.
        result = commandResult;
        if (result == 2) return 2;
    }
    return result;
}

void View_Diag::setTitleResult(uint32_t result) {
    if (m_TitleBar == nullptr) return;
    // The label is found by tag and checked by type; without it the title stays as it is.
    UIWidgets::PALabel* l = qobject_cast<UIWidgets::PALabel*>(m_TitleBar->findChildByTag(kDiagTagJudgeResult, ~0u));
    if (l == nullptr) return;
    (void)l->setTitle(diagResultText(result));
    l->update();
}

kerr_t View_Diag::refreshMainResults() {
    bool anySelected = false, anyOpen = false, anyFailed = false;
    for (int c = 0; c < DiagData::CATEGORY_NUM; ++c) {
        const DiagData::DiagCategory category = (DiagData::DiagCategory)c;
        if (DiagData::isInvalidDiagCategory(category)) continue;
        const uint32_t result = getCategoryResult(category);
        // Each valid category gets its text, selected or not; only the selected ones count for the
        // title below.
        if (UIWidgets::PALabel* l = labelOf(VIEW_MODE_MAIN, kDiagTagResult + c)) {
            (void)l->setTitle(diagResultText(result));
            l->update();
        }
        uint32_t selection = 0;
        if (!readModel(diagTargetCategoryAddress(c), selection) || selection != 2) continue;
        anySelected = true;
        if (result == 0) anyOpen = true;
        if (result == 2) anyFailed = true;
    }
    // An open category outweighs a failed one: 1, 2, 0 shows "---", 1, 2 shows FAIL and 1, 1 shows
    // PASS. Nothing selected also shows "---".
    setTitleResult(!anySelected || anyOpen ? 0 : anyFailed ? 2 : 1);
    return 0;
}

kerr_t View_Diag::refreshSubResults(DiagData::DiagCategory category) {
    const unsigned int n = DiagData::getDiagSubCmdNum(category);
    for (unsigned int row = 0; row < n; ++row) {
        uint32_t result = 0;
        (void)readModel(diagCommandResultAddress(DiagData::getDiagSubCmdDataCommandId(category, row)), result);
        // Labels are matched to rows by tag offset; a row without a label is passed over.
        if (UIWidgets::PALabel* l = labelOf(VIEW_MODE_SUB, kDiagTagResult + row)) {
            (void)l->setTitle(diagResultText(result));
            l->update();
        }
    }
    setTitleResult(getCategoryResult(category));
    return 0;
}

// ---- popups -------------------------------------------------------------------------------

void View_Diag::slotPopupMessage(DiagPopupType type, uint32_t commandId) {
    // The state is not changed here: during a run the sequence goes on when the result of the
    // aborted command changes. A progress box takes neither branch.
    if (type == DIAG_POPUP_OPERATION) {
        (void)DiagAccessor::sendDiagRequest("ABORT");
    } else if (type == DIAG_POPUP_MEASURE) {
        // "BREAK" ends the measurement setting.
        (void)DiagAccessor::replyDiagResultByOtherThread((int32_t)commandId, DiagFramework::DIAG_RESULT_PASS, nullptr);
        (void)setDisableWidgetUnderDiagPlay(false);
    }
    m_LogRefresh = true;
}

void View_Diag::slotPopupJudgmentResult(uint32_t result, uint32_t commandId) {
    const char* name = DiagAccessor::getCommandName((int32_t)commandId);
    // An id the framework has no name for gets no reply.
    if (name == nullptr) return;
    const DiagFramework::DiagResult answer =
        result != 0 ? DiagFramework::DIAG_RESULT_PASS : DiagFramework::DIAG_RESULT_FAIL;
    // These two commands are answered directly with sequence number 0, the others through the
    // other-thread call.
    if (commandId == 32 || commandId == 34)
        (void)DiagAccessor::replyDiagResult((int32_t)commandId, 0, answer, nullptr);
    else
        (void)DiagAccessor::replyDiagResultByOtherThread((int32_t)commandId, answer, nullptr);
    // Starts the time anew from the moment of the answer, so the time the operator took to decide
    // is not counted.
    restartClock(m_CommandClock, m_CommandClockRunning);
    m_LogRefresh = true;
    K_LOG("[i] Command:%s !\n", name);
}

void View_Diag::slotPopupAbortResult() {
    (void)DiagAccessor::sendDiagRequest("ABORT");
    m_LogRefresh = true;
}

void View_Diag::slotPopupConfirm(uint32_t result, uint32_t confirmType) {
    // Anything but a yes to this one question leaves the memories untouched.
    if (result != 1 || confirmType != 1) return;
    const kerr_t r = OrvaneFactoryPresetOperator::initializeAllMemories();
    // A result of 0 or above means the request was accepted, and the popup keeps its text.
    if (r >= 0 || m_PopupConfirm == nullptr) return;
    // No answer follows a request that was not sent: say so and let the
    // technician close or try again.
    K_LOG("[E] View_Diag - the memory initialisation was not requested (0x%08x)\n", (unsigned int)r);
    (void)m_PopupConfirm->setMessage(QStringLiteral("Initializing failed!"));
}

// ---- measurement support and the log file --------------------------------------------------

void View_Diag::pressBaseMeasureButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    const unsigned int n = pButton->tag();
    // Tags count from 1 and table rows from 0, so tag 1 is row 0. Refusing 0 matters because n - 1
    // would wrap around in unsigned arithmetic.
    if (n < 1 || n > (unsigned int)DiagData::MEASURE_COMMANDS) return;
    const DiagMeasureCmdData& row = DiagData::getDiagMeasureCmdTable()[n - 1];
    const char* name = DiagAccessor::getCommandName((int32_t)row.commandId);
    // Checked before the request and before the keys are locked, so an unknown command changes
    // nothing.
    if (name == nullptr) return;
    (void)DiagAccessor::sendDiagRequest(name);
    (void)setDisableWidgetUnderDiagPlay(true);
    if (m_PopupMessage2 == nullptr) return;
    (void)m_PopupMessage2->setMessage(QString::fromLatin1(row.tag) + QLatin1Char('\n') +
                                      QString::fromLatin1(row.description));
    (void)m_PopupMessage2->setCommandId((unsigned int)row.commandId);
    (void)m_PopupMessage2->setPopupType(DIAG_POPUP_MEASURE);
    (void)m_PopupMessage2->setButton1Title(QStringLiteral("BREAK"));
    // Closing this popup arrives in slotPopupMessage() as DIAG_POPUP_MEASURE, which sends the
    // reply and unlocks the keys.
    showPopup(m_PopupMessage2);
}

kerr_t View_Diag::saveDiagLog() {
    const std::string path = OrvaneProductInfo::getInstance()->storagePath() + "/DiagLog.txt";
    TMS::AbstractMessage message;
    kerr_t r = message.initialize(TMS::MSG_TYPE_USER, 0);
    // Each step runs only if the one before succeeded, so a partly filled message is never sent.
    if (!KLIB_FAILED(r)) r = message.addData("CommandName", "SaveDiagLog");
    if (!KLIB_FAILED(r)) r = message.addData("Path", path.c_str());
    if (KLIB_FAILED(r)) return r;
    // The file is left to the thread "Diag": a good return code means that the message was handed
    // over, not that the log has been written. A missing thread gives kDiagRunFail.
    TMS::AbstractThread* thread = TMS::getThreadByName("Diag");
    // Never wait on the GUI thread: a full queue fails now, visibly.
    r = thread != nullptr ? thread->sendMessage(message) : kDiagRunFail;
    if (KLIB_FAILED(r))
        K_LOG("[E] View_Diag - SaveDiagLog not sent (0x%08x)%s\n", (unsigned int)r,
              r == kDiagRunQueueFull ? ", the queue of \"Diag\" is full" : "");
    return r;
}

}  // namespace ORVANE
