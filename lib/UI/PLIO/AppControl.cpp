#include "UI/PLIO/AppControl.h"

#include <stdio.h>

#include "UI/HUISystem/PNLMutex.h"
#include "UI/PLIO/PLIOPacket.h"
#include "klib/klib_cfg.h"

namespace PLIO {

namespace {

// Printed lines of the update go to standard output at once.
void printUpdateLine(const char* text) {
    printf("%s\n", text);
    fflush(stdout);
}

}  // namespace

AppControl::AppControl() : AbstractApp(APP_CONTROL) {}

AppControl::~AppControl() {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (m_UpdateTimer && timerController()) (void)timerController()->destroy(*m_UpdateTimer);
    m_UpdateTimer = nullptr;
}

unsigned int AppControl::status() const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    return m_Status;
}

unsigned int AppControl::plioStartsSent(bool* more) const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (more) *more = (m_Requests & REQUEST_PLIO_START) != 0;
    return m_PlioStartsSent;
}

unsigned char AppControl::subcpuVersion(unsigned char* second) const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (second) *second = m_Version[1];
    return m_Version[0];
}

kerr_t AppControl::request(unsigned int bits, unsigned char target) {
    {
        HUISYSTEM::PNLMutexLocker lock(mutex());
        m_Requests |= bits;
        if (target != 0) m_Target = target;
    }
    (void)updatePanel();
    return 0;
}

// The sub-CPU's version and mode byte come with its profile: a start asks
// for both, so that a board answering a later attempt reports them too.
kerr_t AppControl::issuePlioStart() { return request(REQUEST_PLIO_START | REQUEST_PROFILE, 0); }

kerr_t AppControl::getPLIOCondition() { return request(REQUEST_CONDITION, 0); }

kerr_t AppControl::getApplicationVersion() {
    {
        HUISYSTEM::PNLMutexLocker lock(mutex());
        m_Status &= ~(unsigned int)STATUS_VERSION;
        m_NextId = 2;
    }
    return request(REQUEST_VERSION, 0);
}

kerr_t AppControl::startApplication(unsigned char id) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    m_Target = id;
    return request(REQUEST_APP_START, 0);
}

kerr_t AppControl::stopApplication(unsigned char id) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    m_Target = id;
    return request(REQUEST_APP_STOP, 0);
}

kerr_t AppControl::pauseApplication(unsigned char id) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    m_Target = id;
    return request(REQUEST_APP_PAUSE, 0);
}

kerr_t AppControl::setAutoUpdateRestart(bool on) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    m_AutoRestart = on;
    return 0;
}

bool AppControl::firmwareUpdate(const unsigned char* image, unsigned long size, IUpdateObserver* observer) {
    if (!image || size == 0 || !observer) return false;
    HUISYSTEM::PNLMutexLocker lock(mutex());
    m_UpdateComplete = false;
    m_UpdateFinished = false;
    m_UpdateError = 0;
    m_Image = image;
    m_Remain = size;
    m_BlockNumber = 0;
    m_UpdateObserver = observer;
    m_TellObserver = false;
    m_SilentWaits = 0;
    m_AbortRequested = false;
    m_Handler = &AppControl::eventUpdateBegin;
    (void)updatePanel();
    return true;
}

unsigned long AppControl::firmwareUpdateRemainSize() const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    return m_Remain;
}

bool AppControl::isFirmwareUpdateComplete() const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    return m_UpdateComplete;
}

kerr_t AppControl::resetApplicaiton() {
    (void)eventReset(true);
    return 0;
}

bool AppControl::eventReset(bool) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    m_Handler = &AppControl::eventProcess;
    m_Requests = REQUEST_PLIO_START | REQUEST_PROFILE | REQUEST_APP_START | REQUEST_VERSION;
    m_Status = 0;
    m_NextId = 2;
    m_Version[0] = 0;
    (void)updatePanel();
    return true;
}

void AppControl::applyUpdateTimerAndTell() {
    if (m_TimerRequest != 0) {
        const unsigned int ms = m_TimerRequest;
        m_TimerRequest = 0;
        if (HUISYSTEM::PanelTimerController* timers = timerController()) {
            if (!m_UpdateTimer) m_UpdateTimer = timers->create(*this);
            if (m_UpdateTimer) {
                (void)timers->start(*m_UpdateTimer, ms, true);
            } else if (m_UpdateFinished) {
                // No timer to wait for the restart: tell the observer now.
                m_UpdateError = UPDATE_ERROR_NO_TIMER;
                m_TellObserver = true;
            } else {
                abortUpdate(UPDATE_ERROR_NO_TIMER);
            }
        }
    }
    if (m_TellObserver && m_UpdateObserver) {
        IUpdateObserver* observer = m_UpdateObserver;
        m_UpdateObserver = nullptr;
        m_TellObserver = false;
        (void)observer->eventUpdate(*this, m_UpdateError != 0 ? 0x80000000u : 0u);
    }
}

bool AppControl::eventUpdateElement() {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    applyUpdateTimerAndTell();
    return true;
}

bool AppControl::eventUpdateElementForSupervisor() {
    // The transfer runs on in supervisor mode as well.
    return eventUpdateElement();
}

void AppControl::requestUpdateTimer(unsigned int ms) {
    m_TimerRequest = ms;
    (void)updateElement();
}

void AppControl::abortUpdate(unsigned char error) {
    m_UpdateError = error;
    m_AbortRequested = true;
    m_Handler = &AppControl::eventUpdating;
    (void)updatePanel();
}

bool AppControl::eventCommunication(unsigned char* out, unsigned long capacity, unsigned long& outLength,
                                    const unsigned char* in, unsigned long inLength, unsigned char& status) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (!m_Handler) return true;
    return (this->*m_Handler)(out, capacity, outLength, in, inLength, status);
}

bool AppControl::eventProcess(unsigned char* out, unsigned long capacity, unsigned long& outLength,
                              const unsigned char* in, unsigned long inLength, unsigned char& status) {
    if (out) (void)eventSendProcess(out, capacity, outLength);
    if (in) eventRecvProcess(in, inLength);
    if (m_Requests != 0) status |= 0x01;
    return true;
}

bool AppControl::eventSendProcess(unsigned char* out, unsigned long capacity, unsigned long& outLength) {
    if (capacity < 2) return false;
    static const struct {
        unsigned int bit;
        unsigned char command;
    } kControlRequestOrder[] = {{REQUEST_PLIO_START, 0x01}, {REQUEST_APP_START, 0x08}, {REQUEST_PROFILE, 0x04},
                                {REQUEST_VERSION, 0x06},    {REQUEST_PLIO_STOP, 0x02}, {REQUEST_CONDITION, 0x05},
                                {REQUEST_APP_STOP, 0x09},   {REQUEST_APP_PAUSE, 0x0A}};
    for (const auto& entry : kControlRequestOrder) {
        if ((m_Requests & entry.bit) == 0) continue;
        unsigned char argument = 0x00;
        if (entry.bit == REQUEST_VERSION) {
            unsigned int id = m_NextId;
            while (id <= 255 && !isAvailableApplication((unsigned char)id)) ++id;
            if (id > 255) {
                m_Requests &= ~(unsigned int)REQUEST_VERSION;
                return true;
            }
            argument = (unsigned char)id;
            m_NextId = (unsigned short)(id + 1);
        } else {
            m_Requests &= ~entry.bit;
            if (entry.bit == REQUEST_PLIO_START) ++m_PlioStartsSent;
            if (entry.bit == REQUEST_APP_START) argument = 0xFF;
            if (entry.bit == REQUEST_APP_STOP || entry.bit == REQUEST_APP_PAUSE) argument = m_Target;
        }
        out[0] = entry.command;
        out[1] = argument;
        outLength = 2;
        return true;
    }
    return true;
}

void AppControl::eventRecvProcess(const unsigned char* in, unsigned long inLength) {
    if (inLength < 1) return;
    switch (in[0]) {
    case 0x01: m_Status |= STATUS_PLIO_STARTED; break;
    case 0x04:
        if (inLength < 4) break;
        m_Status |= STATUS_PROFILE;
        m_Version[0] = in[1];
        m_Version[1] = in[3];
        // A late answer to the start-up's profile query during a transfer is
        // not the restarted sub-CPU: the update is complete only after it.
        if (m_Handler != &AppControl::eventUpdating && m_Handler != &AppControl::eventUpdateBegin)
            m_UpdateComplete = true;
        break;
    case 0x06:
        if (inLength < 3) break;
        m_Status |= STATUS_VERSION;
        (void)setApplicationVersion(in[1], in[2]);
        break;
    case 0x08: m_Status |= STATUS_APPS_STARTED; break;
    default: break;
    }
}

bool AppControl::eventUpdateBegin(unsigned char* out, unsigned long capacity, unsigned long& outLength,
                                  const unsigned char*, unsigned long, unsigned char&) {
    if (!out || capacity < 2) return false;
    if (timerController()) {
        out[0] = 0x07;
        out[1] = 0x01;
        outLength = 2;
        m_Handler = &AppControl::eventUpdating;
        requestUpdateTimer(UPDATE_REPLY_WAIT_MS);
    } else {
        m_UpdateError = UPDATE_ERROR_NO_TIMER;
        m_Handler = &AppControl::eventProcess;
        m_TellObserver = true;
        (void)updateElement();
    }
    return true;
}

void AppControl::finishUpdate(unsigned char* out, unsigned long capacity, unsigned long& outLength) {
    m_Remain = 0;
    m_Image = nullptr;
    if (outLength < capacity) out[outLength++] = 0x03;
    m_UpdateFinished = true;
    m_AbortRequested = false;
    m_Handler = nullptr;
    requestUpdateTimer(UPDATE_FINISH_WAIT_MS);
}

bool AppControl::eventUpdating(unsigned char* out, unsigned long capacity, unsigned long& outLength,
                               const unsigned char* in, unsigned long inLength, unsigned char& status) {
    if (!out || capacity == 0) {
        status = 0x02;
        return true;
    }
    out[0] = 0x07;
    outLength = 1;
    if (m_AbortRequested) {
        finishUpdate(out, capacity, outLength);
        return true;
    }
    if (!in) {
        requestUpdateTimer(UPDATE_REPLY_WAIT_MS);
        return true;
    }
    // A late answer to an earlier command is no update status: taken as
    // such, and the transfer goes on waiting for its own reply.
    if (in[0] != 0x07) {
        eventRecvProcess(in, inLength);
        outLength = 0;
        return true;
    }
    m_SilentWaits = 0;
    unsigned char state = 0;
    unsigned char error = 0;
    if (inLength < 5 || PLIOControl_GetUpdateStatus(in + 1, inLength - 1, nullptr, &state, &error, nullptr,
                                                    nullptr) != 0) {
        printUpdateLine("AppControl::eventUpdating. Protocol Error. GetUpdateStatus");
        m_UpdateError = UPDATE_ERROR_PROTOCOL;
        finishUpdate(out, capacity, outLength);
        return true;
    }
    if (error != 0) {
        m_UpdateError = error;
        printUpdateLine("AppControl::eventUpdating. UpdateError(from subcpu)");
        finishUpdate(out, capacity, outLength);
        return true;
    }
    if (state == 1 || state == 2 || state == 4) {
        if (m_Remain == 0) {
            printUpdateLine("AppControl::eventUpdating. UpdateBinarySize is 0");
            finishUpdate(out, capacity, outLength);
            return true;
        }
        plio_len written = 0;
        plio_len taken = 0;
        if (PLIOControl_SendUpdateBinary(out + 1, capacity - 1, &written, m_BlockNumber, m_Image, m_Remain,
                                         &taken) != 0) {
            printUpdateLine("AppControl::eventUpdating. Protocol Error. SendUpdateBinary");
            m_UpdateError = UPDATE_ERROR_PROTOCOL;
            finishUpdate(out, capacity, outLength);
            return true;
        }
        outLength += written;
        m_Image += taken;
        m_Remain -= taken;
        ++m_BlockNumber;
        requestUpdateTimer(UPDATE_REPLY_WAIT_MS);
        return true;
    }
    if (state == 5) {
        finishUpdate(out, capacity, outLength);
        return true;
    }
    requestUpdateTimer(UPDATE_REPLY_WAIT_MS);
    return true;
}

bool AppControl::timerEvent(HUISYSTEM::PanelTimerObject& timer, unsigned int) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (m_UpdateFinished) {
        if (!m_UpdateComplete) {
            m_TellObserver = true;
            (void)updateElement();
            if (m_AutoRestart) (void)eventReset(false);
            m_BlockNumber = 0;
            m_UpdateFinished = false;
            K_LOG("[i] AppControl - SubCPU Update Completed.\n");
        }
        return true;
    }
    if (m_Handler != &AppControl::eventUpdating || m_AbortRequested) return true;
    K_LOG("[i] AppControl - Remain size(%d byte).\n", (int)m_Remain);
    // A sub-CPU that stops answering would leave the update waiting for good.
    if (++m_SilentWaits >= UPDATE_SILENCE_LIMIT) {
        abortUpdate(UPDATE_ERROR_SILENT);
    } else if (HUISYSTEM::PanelTimerController* timers = timerController()) {
        (void)timers->start(timer, UPDATE_REPLY_WAIT_MS, true);
    }
    return true;
}

}  // namespace PLIO
