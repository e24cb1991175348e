#include "OrvaneCore/OrvaneUpdateAccessor.h"

#include <string.h>

#include <new>

#include "TMS/AbstractThread.h"
#include "TMS/ThreadRepository.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const char* const kTargetText[] = {"MAIN", "PNFDC", "FPGA", "DSP", "DANTE", ""};
const char* const kStatusText[] = {"Invalid",    "None",    "WaitReady", "Ready",   "Updating",
                                   "EndSuccess", "EndFail", "EndDead",   "EndAbort"};
const char kGui[] = "GUIBridge";
const char kDante[] = "Dante";

// The table is written only by initialize/finalize; the accessors guard
// themselves.
OrvaneUpdateAccessor* g_Accessors[6] = {};

TMS::AbstractThread* self() { return TMS::getCurrentThread(); }

bool threadRunning(const char* name) {
    TMS::AbstractThread* t = TMS::getThreadByName(name);
    return t != nullptr && !t->isNull() && t->getStatus() >= TMS::STOP;
}

}  // namespace

const char* updateTargetText(UpdateTarget target) {
    return target >= UPDATE_MAIN && target <= UPDATE_DEFAULT ? kTargetText[target] : "";
}

const char* updateStatusText(UpdateStatus status) {
    return status >= UPDATE_STATUS_INVALID && status <= UPDATE_STATUS_END_ABORT ? kStatusText[status] : "";
}

OrvaneUpdateAccessor::OrvaneUpdateAccessor(UpdateTarget target) : m_Target(target) {}

OrvaneUpdateAccessor* OrvaneUpdateAccessor::get(UpdateTarget target) {
    OrvaneUpdateAccessor* a = target >= UPDATE_MAIN && target < UPDATE_DEFAULT ? g_Accessors[target] : nullptr;
    if (a == nullptr) a = g_Accessors[UPDATE_DEFAULT];
    if (a == nullptr) K_DBGBRK();
    return a;
}

OrvaneUpdateAccessor* OrvaneUpdateAccessor::get(const char* name) {
    if (name != nullptr) {
        for (int t = UPDATE_MAIN; t < UPDATE_DEFAULT; ++t)
            if (strncmp(name, kTargetText[t], strlen(kTargetText[t])) == 0) return get((UpdateTarget)t);
    }
    return get(UPDATE_DEFAULT);
}

OrvaneUpdateAccessor* OrvaneUpdateAccessor::get(const KVariant& name) { return get(name.toString()); }
OrvaneUpdateAccessor* OrvaneUpdateAccessor::get(const TMS::AbstractMessage& message) {
    return get(message.data("Target").toString());
}

UpdateStatus OrvaneUpdateAccessor::getStatus() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Status;
}
unsigned int OrvaneUpdateAccessor::getNumerator() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Numerator;
}
unsigned int OrvaneUpdateAccessor::getDenominator() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Denominator;
}
kerr_t OrvaneUpdateAccessor::getProgress(unsigned int& numerator, unsigned int& denominator) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    numerator = m_Numerator;
    denominator = m_Denominator;
    return 0;
}
bool OrvaneUpdateAccessor::isAbortEnable() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_AbortEnable;
}
KVariant OrvaneUpdateAccessor::getLastError() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_LastError;
}
std::map<std::string, KVariant> OrvaneUpdateAccessor::getUpdateInfoMap() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Info;
}
KVariant OrvaneUpdateAccessor::getUpdateInfo(const std::string& key) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto it = m_Info.find(key);
    return it == m_Info.end() ? KVariant() : it->second;
}

size_t OrvaneUpdateAccessor::pendingCount() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Pending.size();
}

bool OrvaneUpdateAccessor::isUpdateMode() {
    TMS::AbstractThread* t = self();
    if (t == nullptr || t->isNull() || t->getStatus() < TMS::STOP) return false;
    KVariant mode;
    return t->getSysParam(mode, "RunMode", 0) == 0 && mode.toUInt32() == 3u;
}

kerr_t OrvaneUpdateAccessor::registerUpdateInfo(bool pending, const std::map<std::string, KVariant>& info) {
    TMS::AbstractThread* t = self();
    if (t == nullptr || t->isNull() || t->getStatus() < TMS::STOP) return KERR_FAIL;
    const std::string name = std::string("UpdateState/") + kTargetText[m_Target];
    KVariant state;
    if (t->getSysParam(state, name.c_str(), 0) != 0 || !state.isValid() || state.toUInt32() != 0) return KERR_FAIL;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_InfoRegistered = pending;
        if (pending) {
            if (&info != &m_Info) m_Info = info;
            auto it = m_Info.find("Denominator");
            if (it == m_Info.end() || !it->second.isValid()) return KERR_FAIL;
            m_Denominator = it->second.toUInt32();
        }
    }
    (void)t->setSysParam(name.c_str(), 0, KVariant(pending ? 2u : 1u));
    (void)t->flushSysParam();
    return 0;
}

bool OrvaneUpdateAccessor::canChangeStatus(UpdateStatus from, UpdateStatus to) {
    switch (from) {
        case UPDATE_STATUS_INVALID:
            return to == UPDATE_STATUS_NONE || to == UPDATE_STATUS_WAIT_READY || to == UPDATE_STATUS_READY ||
                   to == UPDATE_STATUS_END_SUCCESS;
        case UPDATE_STATUS_WAIT_READY:
            return to == UPDATE_STATUS_READY || to == UPDATE_STATUS_END_ABORT;
        case UPDATE_STATUS_READY:
            return to == UPDATE_STATUS_UPDATING || to == UPDATE_STATUS_END_ABORT;
        case UPDATE_STATUS_UPDATING:
            return to == UPDATE_STATUS_END_SUCCESS || to == UPDATE_STATUS_END_FAIL || to == UPDATE_STATUS_END_DEAD ||
                   to == UPDATE_STATUS_END_ABORT;
        case UPDATE_STATUS_END_FAIL:
            return to == UPDATE_STATUS_WAIT_READY || to == UPDATE_STATUS_READY;
        default:
            return false;
    }
}

void OrvaneUpdateAccessor::queue(const char* thread, const TMS::AbstractMessage& message) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Pending.emplace_back(thread, message);
}

kerr_t OrvaneUpdateAccessor::notifyGui(TMS::AbstractMessage& message) {
    if (!isUpdateMode()) return 0;
    (void)message.addData("Target", kTargetText[m_Target]);
    if (!threadRunning(kGui)) {
        K_DBGBRK();
        return KERR_FAIL;
    }
    if (message.sendWithWaiting(kGui) >= 0) return 0;
    queue(kGui, message);
    return 1;
}

namespace {

TMS::AbstractMessage guiMessage(const char* command) {
    TMS::AbstractMessage m;
    (void)m.initialize(TMS::MSG_TYPE_USER, UPDATE_MSG_TO_GUI);
    (void)m.addData("CommandName", command);
    return m;
}

}  // namespace

kerr_t OrvaneUpdateAccessor::setStatus(UpdateStatus status) {
    if (status < UPDATE_STATUS_INVALID || status > UPDATE_STATUS_END_ABORT) return KERR_FAIL;
    UpdateStatus old;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!canChangeStatus(m_Status, status)) return KERR_FAIL;
        old = m_Status;
        m_Status = status;
    }
    TMS::AbstractMessage m = guiMessage("Status");
    (void)m.addData("Prev", kStatusText[old]);
    (void)m.addData("Current", kStatusText[status]);
    const kerr_t sent = notifyGui(m);
    if (sent != 0) return sent;
    if (m_Target == UPDATE_DANTE && (old == UPDATE_STATUS_WAIT_READY || old == UPDATE_STATUS_READY) &&
        status == UPDATE_STATUS_END_ABORT) {
        bool othersNone = true;
        for (UpdateTarget t : {UPDATE_MAIN, UPDATE_FPGA, UPDATE_DSP, UPDATE_PNFDC}) {
            OrvaneUpdateAccessor* a = t < UPDATE_DEFAULT ? g_Accessors[t] : nullptr;
            if (a == nullptr || a->getStatus() != UPDATE_STATUS_NONE) othersNone = false;
        }
        TMS::AbstractThread* caller = self();
        if (othersNone && caller != nullptr && !caller->isNull()) {
            (void)caller->setSysParam("RunMode", 0, KVariant(0u));
            (void)caller->flushSysParam();
        }
    }
    return 0;
}

kerr_t OrvaneUpdateAccessor::setProgress(unsigned int numerator, unsigned int denominator) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (numerator == m_Numerator && denominator == m_Denominator) return 0;
        m_Numerator = numerator;
        m_Denominator = denominator;
    }
    TMS::AbstractMessage m = guiMessage("Progress");
    (void)m.addData("Numerator", numerator);
    (void)m.addData("Denominator", denominator);
    return notifyGui(m);
}

kerr_t OrvaneUpdateAccessor::setAbortEnable(bool enable) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (enable == m_AbortEnable) return 0;
        m_AbortEnable = enable;
    }
    TMS::AbstractMessage m = guiMessage("Enable");
    (void)m.addData("Type", "Abort");
    (void)m.addData("Value", enable ? "Enable" : "Disable");
    return notifyGui(m);
}

kerr_t OrvaneUpdateAccessor::setError(const KVariant& value) {
    if (!value.isValid()) return KERR_FAIL;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_LastError = value;
    }
    TMS::AbstractMessage m = guiMessage("Error");
    switch (value.getType()) {
        case 0:
            (void)m.addData("Reason", value.toInt32());
            break;
        case 1:
            (void)m.addData("Reason", value.toUInt32());
            break;
        case 2:
            (void)m.addData("Reason", value.toString());
            break;
        case 3:
            (void)m.addData("Reason", value.toFloat());
            break;
        case 4:
            (void)m.addData("Reason", value.toBinary(), value.getBinaryLength());
            break;
        default:
            (void)m.addData("Reason", "");
            break;
    }
    return notifyGui(m);
}

kerr_t OrvaneUpdateAccessor::request(const char* type, bool queued) {
    TMS::AbstractMessage m;
    (void)m.initialize(TMS::MSG_TYPE_USER, UPDATE_MSG_TO_DANTE);
    (void)m.addData("CommandName", "Request");
    (void)m.addData("Target", kTargetText[m_Target]);
    (void)m.addData("Type", type);
    if (queued) {
        queue(kDante, m);
        return 1;
    }
    if (!isUpdateMode()) return KERR_FAIL;
    if (!threadRunning(kDante)) {
        K_DBGBRK();
        return KERR_FAIL;
    }
    if (m.sendWithWaiting(kDante) >= 0) return 0;
    queue(kDante, m);
    return 1;
}

kerr_t OrvaneUpdateAccessor::requestStart(bool queued) { return request("Start", queued); }
kerr_t OrvaneUpdateAccessor::requestAbort(bool queued) { return request("Abort", queued); }

kerr_t OrvaneUpdateAccessor::sendPendingMessage() {
    // The send runs outside the mutex: a waiting send to a full queue must not
    // hold up the updaters and the GUI page that read this accessor.
    std::pair<std::string, TMS::AbstractMessage> entry;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Pending.empty()) return 0;
        entry = std::move(m_Pending.front());
        m_Pending.pop_front();
    }
    if (threadRunning(entry.first.c_str()) && entry.second.sendWithWaiting(entry.first.c_str()) < 0)
        queue(entry.first.c_str(), entry.second);
    return 0;
}

kerr_t initializeOrvaneUpdate() {
    (void)finalizeOrvaneUpdate();
    for (int t = UPDATE_MAIN; t < UPDATE_DEFAULT; ++t) {
        g_Accessors[t] = new (std::nothrow) OrvaneUpdateAccessor((UpdateTarget)t);
        if (g_Accessors[t] == nullptr) return KERR_FAIL;
    }
    g_Accessors[UPDATE_DEFAULT] = new (std::nothrow) OrvaneUpdateAccessor(UPDATE_DEFAULT);
    return g_Accessors[UPDATE_DEFAULT] == nullptr ? KERR_FAIL : 0;
}

kerr_t finalizeOrvaneUpdate() {
    for (OrvaneUpdateAccessor*& a : g_Accessors) {
        delete a;
        a = nullptr;
    }
    return 0;
}

kerr_t cyclicProcessOrvaneUpdate() {
    for (int t = UPDATE_MAIN; t < UPDATE_DEFAULT; ++t)
        if (g_Accessors[t] != nullptr) (void)g_Accessors[t]->sendPendingMessage();
    return 0;
}

}  // namespace ORVANE
