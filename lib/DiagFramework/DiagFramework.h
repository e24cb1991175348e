// The self-diagnosis vocabulary shared by every thread: the command table,
// the control commands, the request/output/reply messages to the thread
// "Diag", the per-command sequence state of the coordinator, its effects on
// the system information and the "Diagnostics" field, and the in-memory
// diagnostic log.
#ifndef DIAGFRAMEWORK_DIAGFRAMEWORK_H
#define DIAGFRAMEWORK_DIAGFRAMEWORK_H

#include <stdint.h>

#include <mutex>
#include <string>

#include "klib/klib_status.h"

namespace MMSFUNC {
class FieldCollection;
}

namespace DiagFramework {

// One row of the command table; the table ends with a row whose id is -1.
struct DIAG_COMMAND_INFO {
    int32_t id;
    uint32_t category;
    const char* name;
    const char* dest[4];  // destination thread per stage; null past the last
};

const DIAG_COMMAND_INFO* getDiagCommandInfoTable();
enum : int32_t { DIAG_COMMAND_NUM = 81 };

// Control commands, outside the table (category -2).
enum : int32_t {
    DIAG_CMD_INIT = 0x7FFFFFFF,
    DIAG_CMD_START = 0x7FFFFFFE,
    DIAG_CMD_ABORT = 0x7FFFFFFD,
    DIAG_CMD_NONE = 0x7FFFFFFC,  // no command
    DIAG_CMD_END = 0x7FFFFFFB,
};

typedef int32_t DiagResult;
enum : int32_t { DIAG_RESULT_FAIL = 0, DIAG_RESULT_PASS = 1, DIAG_RESULT_NOT_PROCESSED = 2 };

// Message ids (type 2).
enum : unsigned int {
    DIAG_MSG_REQUEST = 0x10000000,
    DIAG_MSG_OUTPUT = 0x10000001,
    DIAG_MSG_RESULT = 0x10000002,
};

class DiagCommand {
public:
    explicit DiagCommand(const DIAG_COMMAND_INFO* row) : m_Row(row) {}

    void reset() { m_Seq = -1; }
    void stopSequence() { m_Seq = -1; }
    void startSequence();
    kerr_t setSequenceResult(DiagResult result, const char* text);
    kerr_t proceedSequence();
    // stage -1: the current one.
    const char* destThreadId(int stage = -1) const;
    bool isExecuting() const { return m_Seq >= 0; }
    bool isLastSequence() const;

    const char* commandName() const { return m_Row ? m_Row->name : nullptr; }
    int32_t commandId() const { return m_Row ? m_Row->id : 0; }
    uint32_t category() const { return m_Row ? m_Row->category : 0; }
    int32_t sequenceNo() const { return m_Seq; }
    DiagResult diagResult() const { return m_Result; }
    const std::string& messageStr() const { return m_Text; }

private:
    const DIAG_COMMAND_INFO* m_Row;
    int32_t m_Seq = -1;
    DiagResult m_Result = DIAG_RESULT_PASS;
    std::string m_Text;
};

// The most recent 4096 characters written, oldest first.
class DiagLogger {
public:
    enum : unsigned int { CAPACITY = 4096 };
    static DiagLogger& getInstance();

    kerr_t initialize();
    kerr_t finalize();
    kerr_t add(const char* text);
    unsigned int getLogSize() const;
    unsigned int getAll(char* buffer, unsigned int size) const;
    kerr_t clear();
    kerr_t exportToFile(const char* path) const;

private:
    DiagLogger() = default;
    char m_Ring[CAPACITY] = {};
    unsigned int m_Head = 0;  // index of the oldest character
    unsigned int m_Count = 0;
};

class DiagAccessor {
public:
    static int32_t getCommandId(const char* name);
    static const char* getCommandName(int32_t id);
    static int32_t getCommandCategory(int32_t id);

    static kerr_t sendDiagRequest(const char* name);
    static kerr_t sendDiagRequest(int32_t id);
    static kerr_t replyDiagResult(const char* name, unsigned int seq, DiagResult result, const char* text);
    static kerr_t replyDiagResult(int32_t id, unsigned int seq, DiagResult result, const char* text);
    static kerr_t replyDiagResultByOtherThread(const char* name, DiagResult result, const char* text);
    static kerr_t replyDiagResultByOtherThread(int32_t id, DiagResult result, const char* text);
    static kerr_t outputMessage(const char* text);
    static unsigned int getDiagLog(char* buffer, unsigned int size);
};

kerr_t sendDiagRequestMessage(const char* name);
kerr_t sendDiagSeqRequestMessage(const char* thread, const char* name, unsigned int seq);
kerr_t sendDiagSeqReplyMessage(const char* name, unsigned int seq, DiagResult result, const char* text);
kerr_t sendDiagResultMessage(const char* thread, const char* name, unsigned int seq, DiagResult result,
                             const char* text);
kerr_t sendOutputMessage(const char* text);

// The calling thread's system information.
kerr_t onDiagStarted();
kerr_t onDiagFinished();
kerr_t onDebugStarted(bool on);

// Through the "Diagnostics" field (index 16) of the collection; a null
// collection is the process's family collection.
kerr_t onCurrentDiagCommandChanged(const DiagCommand& command, MMSFUNC::FieldCollection* collection = nullptr);
kerr_t onDiagCommandFinished(const DiagCommand& command, MMSFUNC::FieldCollection* collection = nullptr);

kerr_t createDiagLogMutex();
kerr_t destroyDiagLogMutex();
kerr_t beginDiagLogMutex();
kerr_t endDiagLogMutex();

}  // namespace DiagFramework

#endif
