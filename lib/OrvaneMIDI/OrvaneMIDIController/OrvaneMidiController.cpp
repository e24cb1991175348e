/*
 * Ties MIDI control changes and program changes to channel parameters and scene recalls of the
 * console, in both directions. onChangeMMSStatus resolves the parameter paths and loads the MIDI
 * setup into member caches, onChangeMMSParam refreshes what changed, and the receive and transmit
 * paths take their settings from those caches. Received commands enter at onRecvStatus; outgoing
 * ones are built in m_Command and passed to the handler, so onInitialize has to supply it first.
 * m_Mutex guards this state because program changes are also sent from a second thread. In run
 * mode 2 a timer-stepped state machine answers diagnostic requests.
 */
#include "OrvaneMIDI/OrvaneMIDIController/OrvaneMidiController.h"

#include <string.h>

#include "Expression/LevelExpressions.h"
#include "MMSFunc/mmsf_SceneList.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneMIDI/OrvaneMIDIProtocol/OrvaneMidiProtocolHandler.h"
#include "TMS/AbstractMessage.h"
#include "WMSG/WarningManager.h"
#include "devctrl/IFacade.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const kerr_t kMidiCtrlFail = (kerr_t)0x80000000;

// One kind of channel parameter that a control change can drive. matchEvent compares function,
// section and prefix with the three texts of an event. level separates faders, which travel as an
// H and an L part, from on/off switches; stereo marks channels stored as pairs, whose number is
// doubled to get the store index.
struct MidiTargetRow {
    const char* path;
    bool level;
    bool stereo;
    const char* function;
    const char* section;
    const char* prefix;
    // Channels the row addresses: its level row's position cache.
    unsigned int entries;
    // Channels of the kind this console has (store indices, halves of a
    // pair counted); the cache is sized for the family.
    int (*present)(bool pairs);
};

// The row index is shared by m_TargetAddresses, m_Positions and the row of an event, so the table
// needs exactly MIDI_CC_TARGET_ROWS entries; a missing one would hand a null path to strlen in
// onChangeMMSStatus. For stereo rows entries counts both halves: 4 means two ST IN pairs.
const MidiTargetRow kMidiTargetRows[MIDI_CC_TARGET_ROWS] = {
    {"InputChannel/Fader/Level", true, false, "Fader ", "Input", "CH ", 16, &OrvaneChInfo::getInputChNum},
    {"InputChannel/Fader/On", false, false, "CH ON", "Input", "CH ", 16, &OrvaneChInfo::getInputChNum},
    {"StInChannel/Fader/Level", true, true, "Fader ", "Input", "ST IN", 4, &OrvaneChInfo::getStInChNum},
    {"StInChannel/Fader/On", false, true, "CH ON", "Input", "ST IN", 4, &OrvaneChInfo::getStInChNum},
    {"FxRtnChannel/Fader/Level", true, true, "Fader ", "Input", "FX RTN ", 4, &OrvaneChInfo::getFXRtnChNum},
    {"FxRtnChannel/Fader/On", false, true, "CH ON", "Input", "FX RTN ", 4, &OrvaneChInfo::getFXRtnChNum},
    {"Mix/Fader/Level", true, false, "Fader ", "Output", "MIX ", 6, &OrvaneChInfo::getAUXChNum},
    {"Mix/Fader/On", false, false, "CH ON", "Output", "MIX ", 6, &OrvaneChInfo::getAUXChNum},
    {"Matrix/Fader/Level", true, false, "Fader ", "Output", "MATRIX ", 2, &OrvaneChInfo::getMatrixChNum},
    {"Matrix/Fader/On", false, false, "CH ON", "Output", "MATRIX ", 2, &OrvaneChInfo::getMatrixChNum},
    {"FxBus/Fader/Level", true, false, "Fader ", "Output", "FX BUS ", 2, &OrvaneChInfo::getFXBusChNum},
    {"FxBus/Fader/On", false, false, "CH ON", "Output", "FX BUS ", 2, &OrvaneChInfo::getFXBusChNum},
    {"Stereo/Fader/Level", true, true, "Fader ", "Output", "STEREO", 2, &OrvaneChInfo::getStereoChNum},
    {"Stereo/Fader/On", false, true, "CH ON", "Output", "STEREO", 2, &OrvaneChInfo::getStereoChNum},
};

// Indexes kMidiSettingPaths and m_SettingAddresses, so the order here and the order of the paths
// below must change together; otherwise storeSetting files a value under the wrong setting.
enum MidiSettingId : unsigned int {
    SET_PORT_TX, SET_PORT_RX, SET_CHANNEL_TX, SET_CHANNEL_RX, SET_PC_TX, SET_PC_RX, SET_PC_MODE_TYPE,
    SET_PC_MODE_OMNI, SET_PC_MODE_BANK, SET_PC_TYPE, SET_PC_NUMBER, SET_CC_TX, SET_CC_RX, SET_CC_EVENT,
};

const char* const kMidiSettingPaths[MIDI_SETTING_COUNT] = {
    "MIDI/Port/Tx",
    "MIDI/Port/Rx",
    "MIDI/Channel/Tx",
    "MIDI/Channel/Rx",
    "MIDI/ProgramChange/Tx",
    "MIDI/ProgramChange/Rx",
    "MIDI/ProgramChange/Mode/Type",
    "MIDI/ProgramChange/Mode/Omni",
    "MIDI/ProgramChange/Mode/Bank",
    "MIDI/ProgramChange/Bank/ProgramNumber/AssignedType",
    "MIDI/ProgramChange/Bank/ProgramNumber/AssignedNumber",
    "MIDI/ControlChange/Tx",
    "MIDI/ControlChange/Rx",
    "MIDI/ControlChange/Event/Param",
};

// Ten bits of fader position: the H control carries the upper seven and the L control the lower
// three, so positions run from 0 to 1023.
const unsigned int kMidiLevelResolution = 1024;
// Bounds a change record that keeps answering.
const unsigned int kMidiChangeScanMax = 4096;

// Built on the first call and then shared by reception and transmission, so both convert levels
// with the same expression.
const Expression::LevelExpression& midiLevelExpression() {
    static const Expression::LevelExpression expression;
    return expression;
}

bool midiHasPrefix(const char* text, const char* prefix) {
    const size_t n = strlen(prefix);
    return strncmp(text, prefix, n) == 0;
}

// Cuts text that does not fit and always ends it with a zero, which strncpy alone would not do for
// a text of size characters or more. A null text is stored as an empty one. size must be at least
// 1.
void midiCopyText(char* to, unsigned int size, const KVariant& value) {
    const char* text = value.toString();
    if (text == nullptr) text = "";
    strncpy(to, text, size - 1);
    to[size - 1] = 0;
}

// Holds the mutex for the enclosing scope, so that early returns release it too. Copying is
// disabled because a copy would call end a second time for a single begin.
class MidiLock {
public:
    explicit MidiLock(TMS::TMSMutex& mutex) : m_Mutex(mutex) { (void)m_Mutex.begin(); }
    ~MidiLock() { (void)m_Mutex.end(); }
    MidiLock(const MidiLock&) = delete;
    MidiLock& operator=(const MidiLock&) = delete;

private:
    TMS::TMSMutex& m_Mutex;
};

}  // namespace

OrvaneMidiController::OrvaneMidiController()
    : m_TargetAddresses(new OrvaneMidiFastAddress[MIDI_CC_TARGET_ROWS]()),
      m_SettingAddresses(new OrvaneMidiFastAddress[MIDI_SETTING_COUNT]()),
      m_Mutex(new TMS::TMSMutex("MIDI")) {
    memset(&m_Settings, 0, sizeof m_Settings);
    memset(m_Programs, 0, sizeof m_Programs);
    memset(m_Events, 0, sizeof m_Events);
    // The memset leaves row at 0, which is a valid row; -1 is what marks an event as unassigned.
    for (ControlEvent& e : m_Events) e.row = -1;
    memset(m_Positions, 0, sizeof m_Positions);
    memset(m_MsbReceived, 0, sizeof m_MsbReceived);
    memset(m_LsbReceived, 0, sizeof m_LsbReceived);
    m_LevelAttribute.minimum = KVariant(-32768);
    m_LevelAttribute.maximum = KVariant(1000);
}

OrvaneMidiController::~OrvaneMidiController() {
    // The sender goes first: "DeviceControl" may be about to call it.
    if (m_SenderInstalled) (void)setMidiProgramChangeSender(m_PreviousSender);
    {
        // Taking the lock waits for a call that still holds it before the handler is withdrawn.
        // Methods that queue afterwards find a null handler and return the failure code.
        MidiLock lock(*m_Mutex);
        m_Handler = nullptr;
    }
    delete[] m_TargetAddresses;
    delete[] m_SettingAddresses;
    delete m_Mutex;
}

// Null until onInitialize has supplied the collection, so callers have to test the result.
DeviceControl::IFacade* OrvaneMidiController::facadeOf(unsigned int field) const {
    return m_Facades != nullptr ? m_Facades->getFacade(field) : nullptr;
}

MMSFUNC::ISceneList* OrvaneMidiController::sceneListOf(unsigned int bank) const {
    return OrvaneSceneListFacade().sceneList(bank);
}

bool OrvaneMidiController::portOff(const char* text) const { return strcmp(text, "Off") == 0; }

// The last position assembled from received H and L parts, 0 to 1023, not the fader's present
// level. Rows without a level and channels out of range give 0.
unsigned int OrvaneMidiController::fadePosition(unsigned int row, unsigned int channel) const {
    if (row >= MIDI_CC_TARGET_ROWS || !kMidiTargetRows[row].level || channel >= kMidiTargetRows[row].entries)
        return 0;
    return m_Positions[row][channel];
}

kerr_t OrvaneMidiController::onInitialize(OrvaneFacadeCollection* facades, IOrvaneMidiHandleApi* handler) {
    {
        MidiLock lock(*m_Mutex);
        m_Facades = facades;
        m_Handler = handler;
    }
    if (handler == nullptr || !m_Mutex->isValid()) return kMidiCtrlFail;
    // Installed once only: a repeated onInitialize would otherwise record this object as its own
    // predecessor, and the destructor would then put it back instead of the earlier sender.
    if (!m_SenderInstalled) {
        m_PreviousSender = setMidiProgramChangeSender(this);
        m_SenderInstalled = true;
    }
    return queueConnectedStateRequest();
}

kerr_t OrvaneMidiController::onConnectedStateRequest() { return queueConnectedStateRequest(); }

// Fills the shared m_Command and queues it. It takes no lock itself, so the caller must hold
// m_Mutex; this lets sendProgramChange queue several messages under one lock. A negative data1
// means there is no second data byte, giving size 2 instead of 3. Status 0xF9 becomes the
// connected state command, and any status other than 0xB0 to 0xCF and 0xF9 a port change.
kerr_t OrvaneMidiController::queueLocked(uint8_t status, uint8_t data0, int data1) {
    if (m_Handler == nullptr) return kMidiCtrlFail;
    m_Command = OrvaneMidiCtrlCommand();
    m_Command.kind = OrvaneMidiCtrlCommand::KIND_MIDI;
    m_Command.port = OrvaneMidiCtrlCommand::PORT_MIDI;
    switch (status & 0xF0) {
    case 0xB0: m_Command.command = MIDI_CMD_CONTROL_CHANGE; break;
    case 0xC0: m_Command.command = MIDI_CMD_PROGRAM_CHANGE; break;
    default: m_Command.command = status == 0xF9 ? MIDI_CMD_CONNECTED_STATE : MIDI_CMD_PORT_CHANGE; break;
    }
    m_Command.size = data1 < 0 ? 2 : 3;
    m_Command.status.statusByte = status;
    m_Command.status.data[0] = data0;
    if (data1 >= 0) m_Command.status.data[1] = (uint8_t)data1;
    return m_Handler->setMidiTxPacketData(m_Command);
}

kerr_t OrvaneMidiController::queueConnectedStateRequest() {
    if (!m_Mutex->isValid()) return kMidiCtrlFail;
    MidiLock lock(*m_Mutex);
    return queueLocked(0xF9, 0, -1);
}

kerr_t OrvaneMidiController::onPortChangeRequest(unsigned int port) {
    if (port >= MIDI_NO_PORT || !m_Mutex->isValid()) return kMidiCtrlFail;
    MidiLock lock(*m_Mutex);
    if (m_Handler == nullptr) return kMidiCtrlFail;
    // Starting from a fresh command drops fields left by the previous message. The port goes out
    // counted from 1, so port 0 is sent as data byte 1, and the packet goes by the direct call
    // rather than through queueLocked.
    m_Command = OrvaneMidiCtrlCommand();
    m_Command.command = MIDI_CMD_PORT_CHANGE;
    m_Command.size = 2;
    m_Command.status.statusByte = 0xF5;
    m_Command.status.data[0] = (uint8_t)(port + 1);
    return m_Handler->sendDirectMidiTxPacket(m_Command);
}

kerr_t OrvaneMidiController::onChangeSystemInfo(unsigned int runMode) {
    m_RunMode = runMode;
    // Entering run mode 2 clears a diagnostic left half done; otherwise its m_DiagCommand would
    // make onReceiveMessageDiagRequest turn down every new request.
    if (runMode == 2) {
        m_DiagCommand = MIDI_DIAG_NONE;
        m_DiagSequence = MIDI_DIAG_NONE;
        m_DiagState = 0;
        m_WaitCount = 0;
    }
    return 0;
}

// ---- settings

void OrvaneMidiController::matchEvent(ControlEvent& event) const {
    // Unassigned is the starting point, so each early return, and a text that fits no row, leaves
    // the event without a target. Both receiveControlChange and transmitControlChanges then pass
    // over it.
    event.row = -1;
    event.channel = 0;
    if (event.text[0][0] == 0) return;
    for (unsigned int r = 0; r < MIDI_CC_TARGET_ROWS; ++r) {
        const MidiTargetRow& row = kMidiTargetRows[r];
        if (!midiHasPrefix(event.text[0], row.function) || !midiHasPrefix(event.text[1], row.section) ||
            !midiHasPrefix(event.text[2], row.prefix))
            continue;
        const char* at = event.text[2] + strlen(row.prefix);
        while (*at == ' ') ++at;
        unsigned int n = 0;
        // At most four digits are read, which keeps n from overflowing. Numbers in the texts count
        // from 1, store indices from 0; a missing number, as with STEREO, gives channel 0.
        for (unsigned int digits = 0; *at >= '0' && *at <= '9' && digits < 4; ++at, ++digits)
            n = n * 10 + (unsigned int)(*at - '0');
        unsigned int channel = n > 0 ? n - 1 : 0;
        // Stereo channels occupy two store indices each, and the event points at the first half:
        // "ST IN2" gives n = 2, channel 1, then index 2. "ST IN3" would give 4, which fails the
        // check against 4 entries.
        if (row.stereo) channel *= 2;
        // Event texts come in projects and by sync: a channel the row or
        // this console does not have is left unassigned rather than written
        // past the cache or refused by the store at every message.
        if (channel >= row.entries || channel >= (unsigned int)row.present(false)) {
            K_LOG("[W] OrvaneMidiController::matchEvent - channel \"%s\" out of range, event ignored\n",
                  event.text[2]);
            return;
        }
        event.row = (int)r;
        event.channel = channel;
        return;
    }
}

// Files one setup value in the cache under the lock, since sendProgramChange reads these fields
// from another thread. For the program and event tables, indices[2] selects the table or control
// number and indices[3] the program or text; anything outside the arrays is dropped.
void OrvaneMidiController::storeSetting(unsigned int setting, const unsigned int* indices, const KVariant& value) {
    MidiLock lock(*m_Mutex);
    const uint8_t byte = (uint8_t)value.toUInt32();
    switch (setting) {
    case SET_PORT_TX: midiCopyText(m_Settings.txPort, sizeof m_Settings.txPort, value); break;
    case SET_PORT_RX: midiCopyText(m_Settings.rxPort, sizeof m_Settings.rxPort, value); break;
    case SET_CHANNEL_TX: m_Settings.txChannel = byte; break;
    case SET_CHANNEL_RX: m_Settings.rxChannel = byte; break;
    case SET_PC_TX: m_Settings.pcTx = byte; break;
    case SET_PC_RX: m_Settings.pcRx = byte; break;
    case SET_PC_MODE_TYPE: m_Settings.pcMulti = byte; break;
    case SET_PC_MODE_OMNI: m_Settings.pcOmni = byte; break;
    case SET_PC_MODE_BANK: m_Settings.pcBank = byte; break;
    case SET_PC_TYPE:
    case SET_PC_NUMBER:
        if (indices[2] < MIDI_PC_TABLES && indices[3] < MIDI_PC_PROGRAMS) {
            ProgramEntry& entry = m_Programs[indices[2]][indices[3]];
            if (setting == SET_PC_TYPE)
                entry.assignedType = byte;
            else
                midiCopyText(entry.number, sizeof entry.number, value);
        }
        break;
    case SET_CC_TX: m_Settings.ccTx = byte; break;
    case SET_CC_RX: m_Settings.ccRx = byte; break;
    case SET_CC_EVENT:
        if (indices[2] < MIDI_CC_EVENTS && indices[3] < MIDI_CC_TEXTS) {
            ControlEvent& event = m_Events[indices[2]];
            midiCopyText(event.text[indices[3]], MIDI_CC_TEXT_SIZE, value);
            // The texts of an event arrive one by one, so the match is redone after each. The
            // event may be unassigned or matched on a mix of old and new texts until the last one
            // is in.
            matchEvent(event);
        }
        break;
    default: break;
    }
}

kerr_t OrvaneMidiController::readSetting(DeviceControl::IFacade& setup, unsigned int setting,
                                         const unsigned int* indices) {
    const OrvaneMidiFastAddress& address = m_SettingAddresses[setting];
    KVariant value;
    const kerr_t r = setup.getPrmFast(&value, nullptr, nullptr, address.levels, indices, address.depth, 1);
    // A failed read leaves the cached value as it was.
    if (KLIB_SUCCEEDED(r)) storeSetting(setting, indices, value);
    return r;
}

kerr_t OrvaneMidiController::onChangeMMSStatus() {
    if (m_Facades == nullptr && facadeOf(MIDI_FIELD_SETUP) == nullptr) return kMidiCtrlFail;
    DeviceControl::IFacade* mixing = facadeOf(MIDI_FIELD_MIXING);
    DeviceControl::IFacade* setup = facadeOf(MIDI_FIELD_SETUP);
    if (mixing == nullptr || setup == nullptr) return kMidiCtrlFail;
    for (unsigned int r = 0; r < MIDI_CC_TARGET_ROWS; ++r) {
        OrvaneMidiFastAddress& a = m_TargetAddresses[r];
        const char* path = kMidiTargetRows[r].path;
        // The length includes the terminating zero. A depth of 0 marks a path that could not be
        // resolved; onChangeMMSParam, receiveControlChange and transmitControlChanges skip such an
        // address.
        if (KLIB_FAILED(mixing->cnvStrToFastAddr(a.levels, &a.depth, MIDI_FAST_LEVELS, nullptr, path,
                                                 (unsigned int)strlen(path) + 1)))
            a.depth = 0;
    }
    for (unsigned int s = 0; s < MIDI_SETTING_COUNT; ++s) {
        OrvaneMidiFastAddress& a = m_SettingAddresses[s];
        const char* path = kMidiSettingPaths[s];
        if (KLIB_FAILED(setup->cnvStrToFastAddr(a.levels, &a.depth, MIDI_FAST_LEVELS, nullptr, path,
                                                (unsigned int)strlen(path) + 1)))
            a.depth = 0;
    }
    // Full load of the setup, needed because onChangeMMSParam later reads only changed entries.
    // The two program settings are read for each table and program, the event setting for each
    // control number and text, and the others once with all indices 0.
    for (unsigned int s = 0; s < MIDI_SETTING_COUNT; ++s) {
        unsigned int indices[MIDI_FAST_LEVELS] = {};
        if (s == SET_PC_TYPE || s == SET_PC_NUMBER) {
            for (unsigned int t = 0; t < MIDI_PC_TABLES; ++t)
                for (unsigned int p = 0; p < MIDI_PC_PROGRAMS; ++p) {
                    indices[2] = t;
                    indices[3] = p;
                    (void)readSetting(*setup, s, indices);
                }
        } else if (s == SET_CC_EVENT) {
            for (unsigned int e = 0; e < MIDI_CC_EVENTS; ++e)
                for (unsigned int t = 0; t < MIDI_CC_TEXTS; ++t) {
                    indices[2] = e;
                    indices[3] = t;
                    (void)readSetting(*setup, s, indices);
                }
        } else {
            (void)readSetting(*setup, s, indices);
        }
    }
    return 0;
}

kerr_t OrvaneMidiController::onChangeMMSParam() {
    DeviceControl::IFacade* setup = facadeOf(MIDI_FIELD_SETUP);
    if (setup == nullptr) return kMidiCtrlFail;
    if (m_Handler == nullptr) return 0;
    kerr_t last = 0;
    for (unsigned int s = 0; s < MIDI_SETTING_COUNT; ++s) {
        const OrvaneMidiFastAddress& a = m_SettingAddresses[s];
        if (a.depth == 0) continue;
        unsigned int found[MIDI_FAST_LEVELS] = {}, previous[MIDI_FAST_LEVELS] = {}, count = 0;
        // Starts the scan with no previous position. Each further call passes the indices just
        // handled, so the search goes on behind them; they are copied first because found is also
        // the output. The loop ends when a call no longer succeeds, so a result that is not a
        // success is the usual end of a scan.
        last = setup->getChangedPrmChFast(found, &count, MIDI_FAST_LEVELS, nullptr, a.levels, nullptr, a.depth, 1);
        for (unsigned int scanned = 0; KLIB_SUCCEEDED(last) && scanned < kMidiChangeScanMax; ++scanned) {
            (void)readSetting(*setup, s, found);
            memcpy(previous, found, sizeof previous);
            last = setup->getChangedPrmChFast(found, &count, MIDI_FAST_LEVELS, nullptr, a.levels, previous, a.depth,
                                              1);
        }
    }
    return last;
}

// ---- reception

kerr_t OrvaneMidiController::onRecvStatus(const OrvaneMidiCtrlCommand& command) {
    // The cast turns a negative command into a large number, so one comparison rejects both ends
    // of the range.
    if ((unsigned int)command.command >= MIDI_CMD_COUNT) return kMidiCtrlFail;
    switch (command.command) {
    case MIDI_CMD_CONTROL_CHANGE: return receiveControlChange(command);
    case MIDI_CMD_PROGRAM_CHANGE: return receiveProgramChange(command);
    case MIDI_CMD_PORT_CHANGE:
        return m_Handler != nullptr ? m_Handler->changeMidiRxPortNo(command.status.data[0]) : kMidiCtrlFail;
    case MIDI_CMD_CONNECTED_STATE: {
        if (m_Handler == nullptr) return kMidiCtrlFail;
        const uint8_t state = command.status.data[0];
        // Only 0 and 1 are accepted as states. Another value leaves m_ConnectedState unchanged, so
        // a diagnostic waiting for an answer keeps waiting.
        if (state > 1) {
            K_DBGBRK();
            return 0;
        }
        m_ConnectedState = state;
        // On state 0 both directions go back to port 0. The single | makes both calls run whatever
        // the other returns, and merges their codes.
        if (state == 0) return m_Handler->changeMidiTxPortNo(0) | m_Handler->changeMidiRxPortNo(0);
        return 0;
    }
    default: return 0;
    }
}

// Picks a program table, looks up the scene assigned to the program and recalls it. With pcMulti
// the MIDI channel is the table: status 0xC2 uses table 2 on any receive channel. Otherwise the
// channel must match rxChannel, counted from 1 (0xC2 needs 3), unless pcOmni is set, and pcBank
// replaces the table with the last bank select LSB.
kerr_t OrvaneMidiController::receiveProgramChange(const OrvaneMidiCtrlCommand& command) {
    if (!m_Settings.pcRx || portOff(m_Settings.rxPort)) return 0;
    const unsigned int channel = command.status.statusByte & 0x0F;
    const unsigned int program = command.status.data[0] & 0x7F;
    unsigned int table = channel;
    if (!m_Settings.pcMulti) {
        if (!m_Settings.pcOmni && channel + 1 != m_Settings.rxChannel) return 0;
        if (m_Settings.pcBank) {
            // Both flags start false, so bank mode ignores program changes until control 0 has
            // brought the value 0 and control 32 a table number below MIDI_PC_TABLES. A later bank
            // select outside these values clears its flag and blocks program changes again.
            if (!m_MsbReceived[m_LastMsb & 0x7F] || !m_LsbReceived[m_LastLsb & 0x7F]) return 0;
            table = m_LastLsb;
        }
    }
    if (table >= MIDI_PC_TABLES) return 0;
    const ProgramEntry& entry = m_Programs[table][program];
    // An unassigned program, or a number that is not exactly three characters long, is ignored
    // without an error. The first character then selects the scene list: A for bank 0, B for bank
    // 1.
    if (entry.assignedType == 0 || strlen(entry.number) != 3) return 0;
    unsigned int bank = 0;
    if (entry.number[0] == 'A')
        bank = 0;
    else if (entry.number[0] == 'B')
        bank = 1;
    else
        return kMidiCtrlFail;
    MMSFUNC::ISceneList* list = sceneListOf(bank);
    if (list == nullptr) return kMidiCtrlFail;
    // MIDI_FACTOR_MIDI marks the recall as caused by MIDI; sendProgramChange returns early on that
    // factor, so a received program change is not echoed to the sender.
    const kerr_t r = list->recall(list->find(entry.number), MIDI_FACTOR_MIDI, nullptr, nullptr);
    if (KLIB_FAILED(r)) (void)WMSG::requestWarningMessage("WMID_CANNOT_RECALL");
    return r;
}

// Controls 0 and 32 are taken as bank select and return before the event table is consulted, so
// they never drive a parameter on reception. They pass the same port, ccRx and channel tests as
// the other controls, so bank select too needs control change reception switched on.
kerr_t OrvaneMidiController::receiveControlChange(const OrvaneMidiCtrlCommand& command) {
    if (portOff(m_Settings.rxPort) || !m_Settings.ccRx) return 0;
    const unsigned int channel = command.status.statusByte & 0x0F;
    if (channel + 1 != m_Settings.rxChannel) return 0;
    const unsigned int control = command.status.data[0] & 0x7F;
    const unsigned int value = command.status.data[1] & 0x7F;
    if (control == 0) {
        // Only MSB 0 is a usable bank. Any other value leaves the flag false, and
        // receiveProgramChange then refuses the program.
        m_MsbReceived[0] = false;
        m_LastMsb = (uint8_t)value;
        if (value == 0) m_MsbReceived[0] = true;
        return 0;
    }
    if (control == 32) {
        // Clearing all flags first keeps at most one LSB valid, the latest.
        for (unsigned int i = 0; i < MIDI_PC_TABLES; ++i) m_LsbReceived[i] = false;
        m_LastLsb = (uint8_t)value;
        if (value < MIDI_PC_TABLES) m_LsbReceived[value] = true;
        return 0;
    }
    if (control >= MIDI_CC_EVENTS) return 0;
    const ControlEvent& event = m_Events[control];
    if (event.row < 0) return 0;
    const MidiTargetRow& row = kMidiTargetRows[event.row];
    DeviceControl::IFacade* mixing = facadeOf(MIDI_FIELD_MIXING);
    const OrvaneMidiFastAddress& address = m_TargetAddresses[event.row];
    if (mixing == nullptr || address.depth == 0) return 0;
    KVariant written;
    if (!row.level) {
        written = KVariant((unsigned int)(value >= 64 ? 1 : 0));
    } else {
        // H and L arrive as separate messages, so each replaces only its own bits and the cache
        // keeps the rest. H = 100 gives 100 << 3 = 800; L = 80 then adds 80 >> 4 = 5, making 805.
        // The parameter is written after each part, so a pair moves the level in two steps. The
        // letter is the character right behind "Fader " in the first text.
        unsigned int& position = m_Positions[event.row][event.channel];
        const char part = event.text[0][strlen(row.function)];
        if (part == 'H')
            position = (position & 0x7u) | (value << 3);
        else if (part == 'L')
            position = (position & ~0x7u) | (value >> 4);
        const kerr_t r = midiLevelExpression().fromRatio(written, position, kMidiLevelResolution, m_LevelAttribute);
        if (KLIB_FAILED(r)) return r;
    }
    // Only the first index level carries the channel; for stereo rows it is the index already
    // doubled by matchEvent.
    const unsigned int indices[MIDI_FAST_LEVELS] = {event.channel, 0, 0, 0, 0};
    const kerr_t r = mixing->setPrmFast(written, nullptr, address.levels, indices, address.depth, 0, 0, 0, 0, nullptr);
    return KLIB_SUCCEEDED(r) ? 0 : r;
}

// ---- transmission

kerr_t OrvaneMidiController::onReceiveLocalEvent(unsigned int event) {
    return event == MIDI_EVENT_CC_TX ? transmitControlChanges() : 0;
}

// Scans each target row for changed parameters and sends one message for every control number
// assigned to the changed channel. A fader with both an H and an L event therefore produces two
// messages, in the order of their control numbers.
kerr_t OrvaneMidiController::transmitControlChanges() {
    DeviceControl::IFacade* mixing = facadeOf(MIDI_FIELD_MIXING);
    if (mixing == nullptr) return kMidiCtrlFail;
    kerr_t last = 0;
    for (unsigned int r = 0; r < MIDI_CC_TARGET_ROWS; ++r) {
        const OrvaneMidiFastAddress& a = m_TargetAddresses[r];
        if (a.depth == 0) continue;
        const MidiTargetRow& row = kMidiTargetRows[r];
        unsigned int found[MIDI_FAST_LEVELS] = {}, previous[MIDI_FAST_LEVELS] = {}, count = 0;
        last = mixing->getChangedPrmChFast(found, &count, MIDI_FAST_LEVELS, nullptr, a.levels, nullptr, a.depth, 1);
        for (unsigned int scanned = 0; KLIB_SUCCEEDED(last) && scanned < kMidiChangeScanMax; ++scanned) {
            // Ends the whole pass, not just this row: with the port or control change sending off,
            // nothing in the remaining rows could be sent either.
            if (portOff(m_Settings.txPort) || !m_Settings.ccTx) return 0;
            KVariant value;
            last = mixing->getPrmFast(&value, nullptr, nullptr, a.levels, found, a.depth, 1);
            if (KLIB_SUCCEEDED(last) && m_Handler != nullptr && m_Mutex->isValid()) {
                unsigned int ratio = 0;
                if (row.level)
                    (void)midiLevelExpression().toRatio(ratio, kMidiLevelResolution, value, m_LevelAttribute);
                // txChannel counts from 1 while the status byte needs 0 to 15; a setting of 0 is
                // sent as the first channel.
                const uint8_t ch = m_Settings.txChannel > 0 ? (uint8_t)(m_Settings.txChannel - 1) : 0;
                for (unsigned int n = 0; n < MIDI_CC_EVENTS; ++n) {
                    const ControlEvent& event = m_Events[n];
                    // Stereo events hold the index of the first half, so a change reported for the
                    // second half, such as index 3 of the second ST IN pair, matches no event and
                    // is not sent.
                    if (event.row != (int)r || event.channel != found[0]) continue;
                    int sent = -1;
                    if (!row.level) {
                        sent = value.toInt32() != 0 ? 127 : 0;
                    } else {
                        // Inverse of the assembly in receiveControlChange: 805 gives L = 5 << 4 =
                        // 80 and H = 805 >> 3 = 100. At the top position 1023, L is sent as 127
                        // instead of 112 so that both parts reach full scale; the receiver shifts
                        // either value down to 7.
                        const char part = event.text[0][strlen(row.function)];
                        if (part == 'L')
                            sent = ratio == kMidiLevelResolution - 1 ? 127 : (int)((ratio << 4) & 0x70);
                        else if (part == 'H')
                            sent = (int)((ratio >> 3) & 0x7F);
                    }
                    if (sent < 0) continue;
                    MidiLock lock(*m_Mutex);
                    last = queueLocked((uint8_t)(0xB0 | (ch & 0x0F)), (uint8_t)n, sent);
                }
            }
            // The next call overwrites last, so a failed read or send skips that change without
            // stopping the scan.
            memcpy(previous, found, sizeof previous);
            last = mixing->getChangedPrmChFast(found, &count, MIDI_FAST_LEVELS, nullptr, a.levels, previous, a.depth,
                                               1);
        }
    }
    return last;
}

// Returns the lowest program holding the scene, or -1. Only entries of type 1 count here, whereas
// receiveProgramChange accepts any type other than 0.
int OrvaneMidiController::findProgram(unsigned int table, const char* sceneNumber) const {
    if (table >= MIDI_PC_TABLES) return -1;
    for (unsigned int p = 0; p < MIDI_PC_PROGRAMS; ++p) {
        const ProgramEntry& entry = m_Programs[table][p];
        if (entry.assignedType == 1 && strncmp(entry.number, sceneNumber, MIDI_SCENE_TEXT_SIZE) == 0) return (int)p;
    }
    return -1;
}

kerr_t OrvaneMidiController::sendProgramChange(const char* sceneNumber, unsigned int factor) {
    if (factor == MIDI_FACTOR_MIDI || sceneNumber == nullptr) return 0;
    if (!m_Mutex->isValid()) return kMidiCtrlFail;
    // The settings are read under the same lock the MIDI thread writes
    // them with: this runs on "DeviceControl".
    MidiLock lock(*m_Mutex);
    if (m_Handler == nullptr) return kMidiCtrlFail;
    if (portOff(m_Settings.txPort) || !m_Settings.pcTx) return 0;
    const unsigned int ch = m_Settings.txChannel > 0 ? (m_Settings.txChannel - 1u) & 0x0F : 0;
    // One message for each table that holds the scene, with the table number as the MIDI channel,
    // mirroring the table choice in receiveProgramChange. txChannel plays no part in this mode.
    if (m_Settings.pcMulti) {
        kerr_t last = 0;
        for (unsigned int t = 0; t < MIDI_PC_TABLES; ++t) {
            const int p = findProgram(t, sceneNumber);
            if (p >= 0) last = queueLocked((uint8_t)(0xC0 | t), (uint8_t)p, -1);
        }
        return last;
    }
    // Only the first table holding the scene is used. Bank select has to precede the program
    // change, and the lock held throughout keeps other messages from being queued in between. A
    // scene at program 9 of table 3 on channel 1 gives B0 00 00, B0 20 03, C0 09.
    if (m_Settings.pcBank) {
        for (unsigned int t = 0; t < MIDI_PC_TABLES; ++t) {
            const int p = findProgram(t, sceneNumber);
            if (p < 0) continue;
            (void)queueLocked((uint8_t)(0xB0 | ch), 0x00, 0x00);
            (void)queueLocked((uint8_t)(0xB0 | ch), 0x20, (int)t);
            (void)queueLocked((uint8_t)(0xC0 | ch), (uint8_t)p, -1);
            return 0;
        }
        return 0;
    }
    // Without multi or bank mode the transmit channel itself picks the table: txChannel 3 searches
    // table 2. A scene not assigned there sends nothing and counts as success.
    const int p = findProgram(ch, sceneNumber);
    return p >= 0 ? queueLocked((uint8_t)(0xC0 | ch), (uint8_t)p, -1) : 0;
}

// ---- messages and diagnostics

kerr_t OrvaneMidiController::onReceiveMessage(const TMS::AbstractMessage& message) {
    const unsigned int id = message.messageId();
    if (id == 0) {
        // Scene messages count only in run mode 0, and only the start of a recall sends a program
        // change, so other status reports of the same recall do not repeat it. The factor is
        // passed on so that recalls caused by MIDI stay silent.
        if (m_RunMode != 0) return 0;
        if (message.data("CommandName") == KVariant("Scene", 16) &&
            message.data("Operation") == KVariant("Recall", 16) && message.data("Status") == KVariant("Start", 16))
            return sendProgramChange(message.data("NumberString").toString(), message.data("Factor").toUInt32());
        return 0;
    }
    if (id == 0x10000000) {
        K_LOG("[i] MIDI::MSGID_DIAG_REQUEST (m_CurrentRunMode:%d)\n", (int)m_RunMode);
        if (m_RunMode != 2) return 0;
        const char* name = message.data("CommandName").toString();
        return onReceiveMessageDiagRequest(DiagFramework::DiagAccessor::getCommandId(name != nullptr ? name : ""),
                                           message.data("SequenceNo").toUInt32());
    }
    if (id == 0x10000002) {
        K_LOG("[i] MIDI::MSGID_DIAG_REPLY (m_CurrentRunMode:%d)\n", (int)m_RunMode);
        return 0;
    }
    return 0;
}

kerr_t OrvaneMidiController::onReceiveMessageDiagRequest(int command, unsigned int sequence) {
    if (command > (int)MIDI_DIAG_END || command == -1) K_DBGBRK();
    // One diagnostic runs at a time. A request arriving meanwhile is answered at once as not
    // processed, under its own sequence number, and the running one is left undisturbed.
    if (m_DiagCommand != (int)MIDI_DIAG_NONE)
        return replyDiagCommandResult(command, sequence, DiagFramework::DIAG_RESULT_NOT_PROCESSED, nullptr);
    if (command != (int)MIDI_DIAG_DSP_UART && command != (int)MIDI_DIAG_USB_TO_HOST && command != (int)MIDI_DIAG_END)
        return kMidiCtrlFail;
    m_DiagCommand = command;
    m_DiagSequence = sequence;
    m_DiagState = 1;
    // The first step runs straight away to send the query; onTimer drives the rest.
    return diagStep();
}

kerr_t OrvaneMidiController::onTimer(unsigned int timerId, unsigned int) {
    if (timerId == MIDI_TIMER_DIAG && m_RunMode == 2) return diagStep();
    return 0;
}

// Advances the running diagnostic by one step: state 1 sends the connected state query, state 2
// waits for the answer, state 3 replies and frees the slot. State 0 means that nothing is running
// and returns the failure code.
kerr_t OrvaneMidiController::diagStep() {
    if (m_DiagState == 0) return kMidiCtrlFail;
    if (m_DiagCommand != (int)MIDI_DIAG_DSP_UART && m_DiagCommand != (int)MIDI_DIAG_USB_TO_HOST) return 0;
    if (m_DiagState == 1) {
        // Forgetting the old state first is what lets state 2 tell a fresh answer, stored by
        // onRecvStatus, from an earlier one.
        m_ConnectedState = MIDI_NOT_CONNECTED;
        const kerr_t r = queueConnectedStateRequest();
        m_DiagState = 2;
        if (KLIB_FAILED(r)) K_DBGBRK();
        return r;
    }
    if (m_DiagState == 2) {
        // Waits until an answer arrives or the step count reaches MIDI_DIAG_WAIT_STEPS. Running
        // out of steps is not an error here: m_ConnectedState simply stays at MIDI_NOT_CONNECTED,
        // and the next timer step judges that value.
        if (m_ConnectedState == MIDI_NOT_CONNECTED && ++m_WaitCount < MIDI_DIAG_WAIT_STEPS) return 0;
        m_DiagState = 3;
        return 0;
    }
    DiagFramework::DiagResult result = DiagFramework::DIAG_RESULT_FAIL;
    const char* text = nullptr;
    if (m_DiagCommand == (int)MIDI_DIAG_DSP_UART) {
        // For the UART any valid answer passes, whether USB is connected or not, since the reply
        // itself shows that the link works. The USB test below passes only on state 1.
        const bool known = m_ConnectedState <= 1;
        result = known ? DiagFramework::DIAG_RESULT_PASS : DiagFramework::DIAG_RESULT_FAIL;
        text = known ? "UART3 CONNECTED" : "DIAG_CMDID_DSP_UART Unknown Result";
    } else if (m_ConnectedState == 0) {
        text = "USB DISCONNECTED";
    } else if (m_ConnectedState == 1) {
        result = DiagFramework::DIAG_RESULT_PASS;
        text = "USB CONNECTED";
    } else {
        text = "DIAG_CMDID_USB_TO_HOST Unknown Result";
    }
    const kerr_t r = replyDiagCommandResult(m_DiagCommand, m_DiagSequence, result, text);
    // Cleared after the reply, which still needs the command and sequence, and even if the reply
    // failed, so that the next request is accepted with a full waiting time.
    m_DiagCommand = MIDI_DIAG_NONE;
    m_DiagSequence = MIDI_DIAG_NONE;
    m_DiagState = 0;
    m_WaitCount = 0;
    if (KLIB_FAILED(r)) K_DBGBRK();
    return r;
}

kerr_t OrvaneMidiController::replyDiagCommandResult(int command, unsigned int sequence,
                                                    DiagFramework::DiagResult result, const char* text) {
    return DiagFramework::DiagAccessor::replyDiagResult(command, sequence, result, text);
}

}  // namespace ORVANE
