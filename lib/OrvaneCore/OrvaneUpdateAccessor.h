// Per-target firmware-update state: status with its allowed changes,
// progress, abort switch, last error and update information, announced to
// "GUIBridge" in update mode, and the start/abort requests to "Dante".
#ifndef ORVANECORE_ORVANEUPDATEACCESSOR_H
#define ORVANECORE_ORVANEUPDATEACCESSOR_H

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "TMS/AbstractMessage.h"
#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace ORVANE {

// The real targets are numbered below UPDATE_DEFAULT, which is what isValid() tests: UPDATE_DANTE
// (4) is valid, UPDATE_DEFAULT (5) is not. A new target must therefore go before UPDATE_DEFAULT.
enum UpdateTarget : int { UPDATE_MAIN = 0, UPDATE_PNFDC = 1, UPDATE_FPGA = 2, UPDATE_DSP = 3, UPDATE_DANTE = 4,
                          UPDATE_DEFAULT = 5 };

enum UpdateStatus : int {
    UPDATE_STATUS_INVALID = 0,
    UPDATE_STATUS_NONE = 1,
    UPDATE_STATUS_WAIT_READY = 2,
    UPDATE_STATUS_READY = 3,
    UPDATE_STATUS_UPDATING = 4,
    UPDATE_STATUS_END_SUCCESS = 5,
    UPDATE_STATUS_END_FAIL = 6,
    UPDATE_STATUS_END_DEAD = 7,
    UPDATE_STATUS_END_ABORT = 8,
};

enum : unsigned int { UPDATE_MSG_TO_GUI = 0x20000001, UPDATE_MSG_TO_DANTE = 0x20000000 };

const char* updateTargetText(UpdateTarget target);
const char* updateStatusText(UpdateStatus status);

class OrvaneUpdateAccessor {
public:
    explicit OrvaneUpdateAccessor(UpdateTarget target);

    static OrvaneUpdateAccessor* get(UpdateTarget target);
    static OrvaneUpdateAccessor* get(const char* name);
    static OrvaneUpdateAccessor* get(const KVariant& name);
    static OrvaneUpdateAccessor* get(const TMS::AbstractMessage& message);

    UpdateTarget getTargetType() const { return m_Target; }
    bool isValid() const { return m_Target < UPDATE_DEFAULT; }
    UpdateStatus getStatus() const;
    unsigned int getNumerator() const;
    unsigned int getDenominator() const;
    // Gives both values in one call. Calling getNumerator() and then getDenominator() can pair
    // values from two different setProgress() calls when another thread writes in between.
    kerr_t getProgress(unsigned int& numerator, unsigned int& denominator) const;
    bool isAbortEnable() const;
    KVariant getLastError() const;
    // Returned by value, so the caller can walk its map without holding the accessor's lock.
    std::map<std::string, KVariant> getUpdateInfoMap() const;
    KVariant getUpdateInfo(const std::string& key) const;

    kerr_t registerUpdateInfo(bool pending, const std::map<std::string, KVariant>& info);
    kerr_t setStatus(UpdateStatus status);
    // Static, so a change can be checked for any pair of statuses without an accessor at hand.
    static bool canChangeStatus(UpdateStatus from, UpdateStatus to);
    kerr_t setProgress(unsigned int numerator, unsigned int denominator);
    kerr_t setAbortEnable(bool enable);
    kerr_t setError(const KVariant& value);
    kerr_t requestStart(bool queued);
    kerr_t requestAbort(bool queued);
    static bool isUpdateMode();
    kerr_t sendPendingMessage();
    size_t pendingCount() const;

private:
    kerr_t notifyGui(TMS::AbstractMessage& message);
    kerr_t request(const char* type, bool queued);
    void queue(const char* thread, const TMS::AbstractMessage& message);

    // Fixed at construction; together with the mutex it makes an accessor neither copyable nor
    // assignable, so it is passed by pointer.
    const UpdateTarget m_Target;
    bool m_InfoRegistered = false;
    std::map<std::string, KVariant> m_Info;
    UpdateStatus m_Status = UPDATE_STATUS_INVALID;
    unsigned int m_Numerator = 0;
    // Zero until progress is first set, so a caller must check it before dividing by it.
    unsigned int m_Denominator = 0;
    bool m_AbortEnable = false;
    KVariant m_LastError;
    // Mutable so that const getters can lock it. It is not recursive: a method that holds it must
    // not call another one that locks it.
    mutable std::mutex m_Mutex;
    // Each entry keeps the receiving thread's name beside its message, the two arguments of
    // queue().
    std::deque<std::pair<std::string, TMS::AbstractMessage>> m_Pending;
};

kerr_t initializeOrvaneUpdate();
kerr_t finalizeOrvaneUpdate();
kerr_t cyclicProcessOrvaneUpdate();

}  // namespace ORVANE

#endif
