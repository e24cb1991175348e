// The process-wide warning-message manager.
//
// Any thread raises a warning by its id, optionally with up to four
// arguments. The manager looks the id up in its table, builds the text, keeps
// the warning in its current list until it times out or is cancelled, logs it
// and tells its observers. It has no thread: the GUI polls run() every 100 ms.
//
// Observers are called outside the lock, on the raising thread for
// onSetMessage and on the polling thread for onTimeout. Registration and
// notification exclude each other by 1 ms polls, so an observer must not
// register or unregister from inside its own callback: such a call is
// reported (log line and debug break) and refused instead of waiting for ever.
#ifndef WMSG_WARNINGMANAGER_H
#define WMSG_WARNINGMANAGER_H

#include <stdint.h>

#include <mutex>
#include <vector>

#include "WMSG/Mutex.h"
#include "WMSG/WarningMessage.h"
#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace WMSG {

enum : unsigned int {
    WARNING_TEXT_MAX = 100,  // characters of a shown text
    WARNING_POPUP_LEVEL = 10,
};

class WarningManager {
public:
    enum KIND { KIND_MESSAGE = 0, KIND_POPUP = 1 };
    enum APPEND_RESULT { APPEND_NONE = 0, APPEND_NEW = 1, APPEND_MOVED = 2 };

    struct WarningInfo {
        uint32_t startTime;                  // millisecond count of the last raise
        char text[WARNING_TEXT_MAX + 1];     // the text as shown
    };

    // N records and a ring of the free ones.
    class WarningInfoPool {
    public:
        ~WarningInfoPool() { fin(); }
        kerr_t init(unsigned int count);  // 0x80000000 for 0 or no memory
        void fin();
        WarningInfo* take();              // null when none is free
        void give(WarningInfo* record);
        bool isValid() const { return m_records != nullptr; }

    private:
        WarningInfo* m_records = nullptr;
        WarningInfo** m_free = nullptr;
        unsigned int m_count = 0;
        unsigned int m_inUse = 0;
        unsigned int m_takeIndex = 0;
        unsigned int m_returnIndex = 0;
    };

    // One current warning. Pointers to it are valid until the list next changes.
    struct Runtime {
        WarningInfo* info;
        const WarningMessage* row;
    };

    static WarningManager* getInstance();
    virtual ~WarningManager();

    // 0x80000000 for a null or empty table, or when memory or the semaphore
    // cannot be had. A second call starts over with the new table.
    kerr_t initialize(IWarningMessageTable* table);
    kerr_t finalize();
    bool isValid();

    // 0; 0x80000000 for a null id, an id the table lacks, a row without text,
    // or a manager not initialised (no observer is told then).
    kerr_t setMessage(const char* id, const std::vector<const KVariant*>& arguments);
    // The given text (cut to 100 characters) in place of the row's, unsubstituted.
    kerr_t setMessageStr(const char* id, const char* text);

    // Removes timed-out warnings, telling the observers; whether anything
    // changed since the last call.
    bool run();
    bool hasMessage();
    // Level, display time and text (cut to size - 1) of the current warning
    // `id`; 0, or 0x80000000 with the outputs zeroed and the buffer emptied.
    kerr_t getMessage(unsigned int& level, unsigned int& displayTime, char* buffer, unsigned int size, const char* id);
    // The id of the prior message (level below 10) or popup: the highest
    // level, of equal levels the latest raised. Copied only when its length is
    // less than size - 1; else, or with none, 0x80000000.
    kerr_t getPriorMessageId(char* buffer, unsigned int size);
    kerr_t getPriorPopupId(char* buffer, unsigned int size);
    // Remove the prior message or popup without telling the observers.
    kerr_t cancelPriorMessage();
    kerr_t closePriorPopup();
    // Display type: levels 0-2 and 10-19 give 0, 3-4 and 20-29 give 1, 5-9
    // and 30 or more give 2.
    unsigned int level2type(unsigned int level) const;

    // 0x80000000 when already registered, when the manager is not initialised,
    // or from inside an observer callback.
    kerr_t registCallback(IWarningMessageCallback& callback);
    // 0 also when absent; 0x80000000 from inside an observer callback.
    kerr_t unregistCallback(IWarningMessageCallback& callback);
    // The waits the calls above use. startRegisteringCallback refuses (and
    // reports) a call from inside an observer callback with 0x80000000.
    kerr_t startRegisteringCallback();
    void finishRegisteringCallback();
    void startNotifyingCallback();
    void finishNotifyingCallback();

    const Runtime* getRuntime(const char* id);
    const Runtime* getPriorRuntime(KIND kind);

private:
    WarningManager() = default;
    WarningManager(const WarningManager&) = delete;
    WarningManager& operator=(const WarningManager&) = delete;

    bool initialised() const { return m_table && m_pool.isValid() && m_list; }
    int indexOf(const WarningMessage* row) const;
    int indexOf(const char* id) const;
    int priorIndex(KIND kind) const;
    void removeAt(int index);
    void releaseState();
    kerr_t raise(const char* id, const char* readyText, const std::vector<const KVariant*>* arguments);
    kerr_t copyPriorId(KIND kind, char* buffer, unsigned int size);
    kerr_t removePrior(KIND kind);

    IWarningMessageTable* m_table = nullptr;
    WarningInfoPool m_pool;
    Runtime* m_list = nullptr;  // oldest first
    unsigned int m_listSize = 0;
    unsigned int m_listCapacity = 0;
    bool m_changed = false;
    std::vector<IWarningMessageCallback*> m_callbacks;
    Mutex m_mutex;
    // Notifications in progress and a registration in progress; changed
    // together under m_waitGuard so that the two exclude each other.
    std::mutex m_waitGuard;
    unsigned int m_notifying = 0;
    bool m_registering = false;
};

// getInstance()->setMessage with the arguments in order; 0 or 0x80000000.
kerr_t requestWarningMessage(const char* id);
kerr_t requestWarningMessage(const char* id, const KVariant& a1);
kerr_t requestWarningMessage(const char* id, const KVariant& a1, const KVariant& a2);
kerr_t requestWarningMessage(const char* id, const KVariant& a1, const KVariant& a2, const KVariant& a3);
kerr_t requestWarningMessage(const char* id, const KVariant& a1, const KVariant& a2, const KVariant& a3,
                             const KVariant& a4);
kerr_t requestWarningString(const char* id, const char* text);

// Replaces the first "%<index>" by the value's text (a string) or its
// toInt32() in decimal. 0x80000000, text unchanged, when the placeholder does
// not occur or the result would reach `size` characters.
kerr_t defaultReplaceFunc(char* text, unsigned int size, int index, const KVariant& value);

// One record into the data logger's event log (level `logType`, no file, the
// text verbatim) and the same line on the debug output; 0x80000000 for a null
// text.
kerr_t addWarningLog(unsigned int logType, const char* text);

}  // namespace WMSG

#endif
