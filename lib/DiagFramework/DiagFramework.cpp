#include "DiagFramework/DiagFramework.h"

#include <string.h>

#include <atomic>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "TMS/AbstractMessage.h"
#include "TMS/AbstractThread.h"
#include "TMS/ThreadRepository.h"
#include "fsw/fsw.h"
#include "klib/KVariant.h"
#include "klib/klib_cfg.h"

namespace DiagFramework {

namespace {

const char kDiag[] = "Diag";
const char* const DC = "DeviceControl";
const char* const GB = "GUIBridge";
const char* const HUI = "HUI";
const char* const FPGA = "FPGA";
const char* const DSP = "DSP";
const char* const MIDI = "MIDI";
const char* const RP = "RecPlay";
const char* const DANTE = "Dante";

const DIAG_COMMAND_INFO kTable[] = {
    {0, 0, "VER_PLATFORM", {DC, GB}},
    {1, 0, "VER_MAIN", {DC, GB}},
    {2, 0, "VER_PCB_RV", {DC, GB}},
    {3, 0, "VER_SUB_PNFD", {DC, GB}},
    {4, 0, "VER_FPGA", {DC, GB}},
    {5, 0, "VER_DSP", {DC, GB}},
    {6, 0, "VER_RECORDER", {DC, GB}},
    {7, 0, "MAC_ADDRESS", {DC}},
    {8, 0, "PRODUCT_TYPE", {DC, GB, HUI}},
    {9, 1, "PNFD_CONNECT", {HUI}},
    {10, 1, "USB_CONNECT", {DC}},
    {11, 1, "USB_VBUS_OFF", {DC}},
    {12, 1, "USB_VBUS_ON", {DC}},
    {13, 1, "RTC", {DC}},
    {14, 1, "ETHER", {DC}},
    {15, 1, "BATT", {DC}},
    {16, 1, "FAN_OFF", {DC}},
    {17, 1, "FAN_ON", {DC}},
    {18, 1, "TEMP_SENSOR", {DC}},
    {19, 2, "FPGA_COMM", {FPGA}},
    {20, 2, "FPGA_CLK", {FPGA, DSP}},
    {21, 2, "FPGA_GPI", {DSP, FPGA}},
    {22, 2, "FPGA_MUTE", {FPGA}},
    {23, 3, "DSP_UART", {DSP, MIDI}},
    {24, 3, "DSP_GPI", {DSP}},
    {25, 3, "DSP_SDIO1", {FPGA, DSP}},
    {26, 3, "DSP_SDIO2", {FPGA, DSP}},
    {27, 3, "DSP_SDRAM", {DSP}},
    {28, 3, "USB_TO_HOST", {MIDI}},
    {29, 3, "DSP_COMM", {DSP}},
    {30, 3, "DSP_REC_SDIO", {DSP, RP, DSP}},
    {31, 4, "AIN_AOUT", {FPGA, DSP}},
    {32, 5, "LCD", {GB}},
    {33, 5, "BACKLIGHT", {HUI}},
    {34, 5, "TOUCH", {GB}},
    {35, 6, "SW_PNFD", {HUI}},
    {36, 6, "SW_PNC", {HUI}},
    {37, 6, "SW_KNOB", {HUI}},
    {38, 7, "ALL_LEDS", {HUI}},
    {39, 7, "ORANGE_LEDS", {HUI}},
    {40, 7, "GREEN_LEDS", {HUI}},
    {41, 7, "WHITE_LEDS", {HUI}},
    {42, 7, "BLUE_LEDS", {HUI}},
    {43, 8, "LED_PNFD", {HUI}},
    {44, 8, "LED_PNC", {HUI}},
    {45, 9, "ENC_PNFD", {HUI}},
    {46, 10, "FD_TOTAL", {HUI}},
    {47, 11, "HA_GAIN_1", {FPGA, DSP}},
    {48, 11, "HA_GAIN_2", {FPGA, DSP}},
    {49, 12, "DANTE_VER_FIRM", {DANTE, DANTE}},
    {50, 12, "DANTE_VER_HARD", {DANTE, DANTE}},
    {51, 12, "DANTE_VER_VELMOR", {DANTE, DANTE}},
    {52, 12, "DANTE_MUTE", {FPGA, DANTE, FPGA}},
    {53, 12, "DANTE_UART", {DANTE}},
    {54, 12, "DANTE_API_COMM", {DANTE}},
    {55, 12, "DANTE_WDT", {DANTE}},
    {56, 12, "DANTE_GPI", {DANTE}},
    {57, 12, "DANTE_LED", {DANTE}},
    {58, 12, "DANTE_PORT", {DANTE}},
    {59, 12, "DANTE_SDIO", {DANTE, FPGA}},
    {60, 12, "DANTE_INIT", {DANTE}},
    {61, 13, "HAAD1_MAX", {FPGA}},
    {62, 13, "HAAD2_MAX", {FPGA}},
    {63, 13, "HAAD1_MIN", {FPGA}},
    {64, 13, "HAAD2_MIN", {FPGA}},
    {65, 14, "HAAD_48V_ON", {FPGA}},
    {66, 14, "HAAD_48V_OFF", {FPGA}},
    {67, 15, "DA_AUDIO", {FPGA}},
    {68, 15, "DA_NOISE", {FPGA}},
    {69, 15, "DA_MAX", {FPGA, DSP}},
    {70, 15, "DA_AMUTE", {FPGA, DSP}},
    {71, 19, "DBG_CALIB", {HUI}},
    {72, 19, "DBG_CALIB_EXIT", {HUI}},
    {73, 16, "PRODUCT_RV8", {HUI}},
    {74, 16, "PRODUCT_RV8S", {HUI}},
    {75, 16, "PRODUCT_TESTER", {HUI}},
    {76, 16, "PRODUCT_UNKNOWN", {HUI}},
    {77, 17, "I2C_ENABLE", {HUI}},
    {78, 17, "I2C_DISABLE", {HUI}},
    {79, 18, "ADDA_ENABLE", {FPGA}},
    {80, 18, "ADDA_DISABLE", {FPGA}},
    {-1, 0, nullptr, {}},
};
static_assert(sizeof kTable / sizeof kTable[0] == DIAG_COMMAND_NUM + 1, "81 commands and the end row");

struct Special {
    int32_t id;
    const char* name;
};
const Special kSpecial[] = {
    {DIAG_CMD_INIT, "DIAG_INIT"},
    {DIAG_CMD_START, "DIAG_START"},
    {DIAG_CMD_ABORT, "ABORT"},
    {DIAG_CMD_END, "DIAG_END"},
};

const Special* findSpecial(int32_t id) {
    for (const Special& s : kSpecial)
        if (s.id == id) return &s;
    return nullptr;
}

bool buildMessage(TMS::AbstractMessage& m, unsigned int id) { return m.initialize(TMS::MSG_TYPE_USER, id) == 0; }

// The log's lock; created by the diag thread's life, optional otherwise.
std::mutex g_LogMutex;
std::atomic<bool> g_LogMutexMade{false};

}  // namespace

const DIAG_COMMAND_INFO* getDiagCommandInfoTable() { return kTable; }

// ---- DiagCommand --------------------------------------------------------------------------

void DiagCommand::startSequence() {
    m_Seq = 0;
    m_Result = DIAG_RESULT_PASS;
    m_Text.clear();
}

kerr_t DiagCommand::setSequenceResult(DiagResult result, const char* text) {
    if (m_Seq > 3) return KERR_FAIL;
    if (result != DIAG_RESULT_PASS) m_Result = DIAG_RESULT_FAIL;
    if (text != nullptr) {
        if (!m_Text.empty()) m_Text += ' ';
        m_Text += text;
    }
    return 0;
}

kerr_t DiagCommand::proceedSequence() {
    if (m_Seq > 3) return KERR_FAIL;
    ++m_Seq;
    return 0;
}

const char* DiagCommand::destThreadId(int stage) const {
    if (stage == -1) stage = m_Seq;
    if (m_Row == nullptr || stage < 0 || stage > 3) return nullptr;
    return m_Row->dest[stage];
}

bool DiagCommand::isLastSequence() const {
    if (m_Seq >= 3) return true;
    return destThreadId(m_Seq + 1) == nullptr;
}

// ---- DiagAccessor -------------------------------------------------------------------------

int32_t DiagAccessor::getCommandId(const char* name) {
    if (name == nullptr) return -1;
    for (const Special& s : kSpecial)
        if (strcmp(s.name, name) == 0) return s.id;
    for (const DIAG_COMMAND_INFO* row = kTable; row->id != -1; ++row)
        if (strcmp(row->name, name) == 0) return row->id;
    return -1;
}

const char* DiagAccessor::getCommandName(int32_t id) {
    if (const Special* s = findSpecial(id)) return s->name;
    if (id < 0 || id >= DIAG_COMMAND_NUM) return nullptr;
    return kTable[id].name;
}

int32_t DiagAccessor::getCommandCategory(int32_t id) {
    if (findSpecial(id) != nullptr) return -2;
    if (id < 0 || id >= DIAG_COMMAND_NUM) return -1;
    return (int32_t)kTable[id].category;
}

kerr_t DiagAccessor::sendDiagRequest(const char* name) { return sendDiagRequestMessage(name); }
kerr_t DiagAccessor::sendDiagRequest(int32_t id) { return sendDiagRequestMessage(getCommandName(id)); }

kerr_t DiagAccessor::replyDiagResult(const char* name, unsigned int seq, DiagResult result, const char* text) {
    return sendDiagSeqReplyMessage(name, seq, result, text);
}
kerr_t DiagAccessor::replyDiagResult(int32_t id, unsigned int seq, DiagResult result, const char* text) {
    return sendDiagSeqReplyMessage(getCommandName(id), seq, result, text);
}
kerr_t DiagAccessor::replyDiagResultByOtherThread(const char* name, DiagResult result, const char* text) {
    return sendDiagSeqReplyMessage(name, 0xFFFFFFFFu, result, text);
}
kerr_t DiagAccessor::replyDiagResultByOtherThread(int32_t id, DiagResult result, const char* text) {
    return sendDiagSeqReplyMessage(getCommandName(id), 0xFFFFFFFFu, result, text);
}
kerr_t DiagAccessor::outputMessage(const char* text) { return sendOutputMessage(text); }
unsigned int DiagAccessor::getDiagLog(char* buffer, unsigned int size) {
    return DiagLogger::getInstance().getAll(buffer, size);
}

// ---- messages -----------------------------------------------------------------------------

kerr_t sendDiagRequestMessage(const char* name) {
    if (name == nullptr) return KERR_FAIL;
    TMS::AbstractMessage m;
    if (!buildMessage(m, DIAG_MSG_REQUEST)) return KERR_FAIL;
    (void)m.addData("CommandName", name);
    (void)m.addData("SequenceNo", 0);
    return m.sendWithWaiting(kDiag);
}

kerr_t sendDiagSeqRequestMessage(const char* thread, const char* name, unsigned int seq) {
    if (thread == nullptr || name == nullptr) return KERR_FAIL;
    TMS::AbstractMessage m;
    if (!buildMessage(m, DIAG_MSG_REQUEST)) return KERR_FAIL;
    (void)m.addData("CommandName", name);
    (void)m.addData("SequenceNo", seq);
    return m.sendWithWaiting(thread);
}

kerr_t sendDiagResultMessage(const char* thread, const char* name, unsigned int seq, DiagResult result,
                             const char* text) {
    if (thread == nullptr || name == nullptr) return KERR_FAIL;
    TMS::AbstractMessage m;
    if (!buildMessage(m, DIAG_MSG_RESULT)) return KERR_FAIL;
    (void)m.addData("CommandName", name);
    (void)m.addData("SequenceNo", seq);
    (void)m.addData("Result", (int)result);
    (void)m.addData("Message", text != nullptr ? text : "");
    return m.sendWithWaiting(thread);
}

kerr_t sendDiagSeqReplyMessage(const char* name, unsigned int seq, DiagResult result, const char* text) {
    return sendDiagResultMessage(kDiag, name, seq, result, text);
}

kerr_t sendOutputMessage(const char* text) {
    if (text == nullptr) return KERR_FAIL;
    TMS::AbstractMessage m;
    if (!buildMessage(m, DIAG_MSG_OUTPUT)) return KERR_FAIL;
    (void)m.addData("Message", text);
    return m.sendWithWaiting(kDiag);
}

// ---- system information and store --------------------------------------------------------

namespace {

kerr_t setOwnSysParam(const char* name, unsigned int value) {
    TMS::AbstractThread* self = TMS::getCurrentThread();
    if (self == nullptr) return KERR_FAIL;
    kerr_t status = self->setSysParam(name, 0, KVariant(value));
    if (status < 0) return status;
    return self->flushSysParam();
}

kerr_t writeDiag(MMSFUNC::FieldCollection* collection, const char* path, int index, unsigned int value) {
    MMSFUNC::FieldCollectionForKR family;
    if (collection == nullptr) collection = &family;
    MMSFUNC::MMSAddress address(collection, 16, "Diagnostics", path);
    if (!address.isResolved()) return KERR_FAIL;
    if (index >= 0 && address.setCh(0, (unsigned int)index) < 0) return KERR_FAIL;
    return address.setValue(KVariant(value), 0, 1, 0, 0, 0);
}

}  // namespace

kerr_t onDiagStarted() { return setOwnSysParam("RunMode", 2); }
kerr_t onDiagFinished() { return setOwnSysParam("RunMode", 0); }
kerr_t onDebugStarted(bool on) { return setOwnSysParam("DebugState", on ? 1u : 0u); }

kerr_t onCurrentDiagCommandChanged(const DiagCommand& command, MMSFUNC::FieldCollection* collection) {
    if (command.commandId() < 0 || (int32_t)command.category() < 0) return KERR_FAIL;
    kerr_t status = writeDiag(collection, "Control/CurrentCategory", -1, command.category());
    status |= writeDiag(collection, "Control/CurrentCommand", -1, (unsigned int)command.commandId());
    status |= writeDiag(collection, "Command/Result", command.commandId(), 0);
    return status < 0 ? KERR_FAIL : 0;
}

kerr_t onDiagCommandFinished(const DiagCommand& command, MMSFUNC::FieldCollection* collection) {
    if (command.commandId() < 0 || (int32_t)command.category() < 0) return KERR_FAIL;
    const unsigned int value = command.diagResult() == DIAG_RESULT_PASS ? 1u : 2u;
    return writeDiag(collection, "Command/Result", command.commandId(), value) < 0 ? KERR_FAIL : 0;
}

// ---- log mutex ----------------------------------------------------------------------------

kerr_t createDiagLogMutex() {
    g_LogMutexMade = true;
    return 0;
}

kerr_t destroyDiagLogMutex() {
    if (!g_LogMutexMade.exchange(false)) {
        K_DBGBRK();
        return KERR_FAIL;
    }
    return 0;
}

kerr_t beginDiagLogMutex() {
    if (!g_LogMutexMade) {
        K_DBGBRK();
        return KERR_FAIL;
    }
    g_LogMutex.lock();
    return 0;
}

kerr_t endDiagLogMutex() {
    if (!g_LogMutexMade) {
        K_DBGBRK();
        return KERR_FAIL;
    }
    g_LogMutex.unlock();
    return 0;
}

// ---- DiagLogger ---------------------------------------------------------------------------

namespace {

// Holds the log's lock for one operation when it exists; the operation runs
// unguarded otherwise, as before the diag thread has made it.
class LogLock {
public:
    LogLock() : m_Held(g_LogMutexMade && beginDiagLogMutex() == 0) {}
    ~LogLock() {
        if (m_Held) (void)endDiagLogMutex();
    }

private:
    bool m_Held;
};

}  // namespace

DiagLogger& DiagLogger::getInstance() {
    static DiagLogger logger;
    return logger;
}

kerr_t DiagLogger::initialize() { return createDiagLogMutex(); }
kerr_t DiagLogger::finalize() { return destroyDiagLogMutex(); }

kerr_t DiagLogger::add(const char* text) {
    if (text == nullptr) return KERR_FAIL;
    LogLock lock;
    for (const char* p = text; *p != '\0'; ++p) {
        if (m_Count == CAPACITY) {
            m_Ring[m_Head] = *p;
            m_Head = (m_Head + 1) % CAPACITY;
        } else {
            m_Ring[(m_Head + m_Count) % CAPACITY] = *p;
            ++m_Count;
        }
    }
    return 0;
}

unsigned int DiagLogger::getLogSize() const {
    LogLock lock;
    return m_Count + 1;
}

unsigned int DiagLogger::getAll(char* buffer, unsigned int size) const {
    if (buffer == nullptr || size == 0) return 0;
    LogLock lock;
    const unsigned int n = m_Count < size - 1 ? m_Count : size - 1;
    const unsigned int first = m_Count - n;  // newest n characters
    for (unsigned int i = 0; i < n; ++i) buffer[i] = m_Ring[(m_Head + first + i) % CAPACITY];
    buffer[n] = '\0';
    return n + 1;
}

kerr_t DiagLogger::clear() {
    LogLock lock;
    m_Head = 0;
    m_Count = 0;
    return 0;
}

kerr_t DiagLogger::exportToFile(const char* path) const {
    if (path == nullptr) return KERR_FAIL;
    std::string text;
    {
        LogLock lock;
        for (unsigned int i = 0; i < m_Count; ++i) text += m_Ring[(m_Head + i) % CAPACITY];
    }
    fsw_FileHandle file;
    if (fsw_open(&file, path, FSW_O_WRITE | FSW_O_CREATE) < 0) return KERR_FAIL;
    kerr_t status = 0;
    if (!text.empty()) {
        uint32_t written = 0;
        if (fsw_write(text.data(), &written, (uint32_t)text.size(), &file) < 0 || written != text.size())
            status = KERR_FAIL;
    }
    if (fsw_close(&file) < 0) status = KERR_FAIL;
    return status;
}

}  // namespace DiagFramework
