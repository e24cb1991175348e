// The control application (id 0x01) every sub-CPU has: starts the PLIO
// protocol and the sub-CPU's applications, reads the sub-CPU's firmware
// version and the versions of its applications, and transfers new sub-CPU
// firmware in blocks, one per status reply of the sub-CPU.
//
// Threads: its turns run on the serial reader thread; its update timer is
// created, started and fired on the panel system's thread only (the reader
// thread posts timer requests there through the element update), since the
// panel timers are ticked on that thread without a lock.
#ifndef UI_PLIO_APPCONTROL_H
#define UI_PLIO_APPCONTROL_H

#include "UI/HUISystem/PanelTimerController.h"
#include "UI/PLIO/AbstractApp.h"

namespace PLIO {

class AppControl;

class IUpdateObserver {
public:
    // result 0 for a completed firmware update, 0x80000000 for a failed one.
    virtual bool eventUpdate(AppControl& control, unsigned int result) = 0;
    virtual ~IUpdateObserver() {}
};

class AppControl : public AbstractApp, public HUISYSTEM::IPanelTimerHandler {
public:
    enum Request : unsigned int {
        REQUEST_PLIO_START = 0x01,
        REQUEST_PROFILE = 0x02,
        REQUEST_APP_START = 0x04,
        REQUEST_VERSION = 0x08,
        REQUEST_PLIO_STOP = 0x10,
        REQUEST_CONDITION = 0x20,
        REQUEST_APP_STOP = 0x40,
        REQUEST_APP_PAUSE = 0x80,
    };
    enum Status : unsigned int {
        STATUS_PLIO_STARTED = 0x01,
        STATUS_PROFILE = 0x02,
        STATUS_APPS_STARTED = 0x04,
        STATUS_VERSION = 0x08,
    };
    enum : unsigned int {
        UPDATE_REPLY_WAIT_MS = 150,
        UPDATE_FINISH_WAIT_MS = 200,
        // Waits of UPDATE_REPLY_WAIT_MS without a reply before an update
        // is given up (3 s).
        UPDATE_SILENCE_LIMIT = 20,
    };
    // Update errors of the host's own (the sub-CPU reports its own bytes).
    enum : unsigned char {
        UPDATE_ERROR_NO_TIMER = 0xFF,
        UPDATE_ERROR_PROTOCOL = 0xFE,
        UPDATE_ERROR_SILENT = 0xFD,
    };

    AppControl();
    // Destroys its update timer: the timer controller given to initialize
    // must outlive the application.
    ~AppControl() override;

    unsigned int status() const;
    // The PLIO starts sent so far; more, when given, tells whether another
    // is asked for (what a board that does not answer is still to get).
    unsigned int plioStartsSent(bool* more = nullptr) const;
    unsigned char subcpuVersion(unsigned char* second) const;
    kerr_t issuePlioStart();
    kerr_t getPLIOCondition();
    kerr_t getApplicationVersion();
    kerr_t startApplication(unsigned char id);
    kerr_t stopApplication(unsigned char id);
    kerr_t pauseApplication(unsigned char id);
    kerr_t setAutoUpdateRestart(bool on);
    // The image must stay valid until the observer has been told.
    bool firmwareUpdate(const unsigned char* image, unsigned long size, IUpdateObserver* observer);
    unsigned long firmwareUpdateRemainSize() const;
    bool isFirmwareUpdateComplete() const;

    kerr_t resetApplicaiton() override;
    bool eventReset(bool initial) override;
    bool eventUpdateElement() override;
    bool eventUpdateElementForSupervisor() override;
    bool eventCommunication(unsigned char* out, unsigned long capacity, unsigned long& outLength,
                            const unsigned char* in, unsigned long inLength, unsigned char& status) override;
    bool timerEvent(HUISYSTEM::PanelTimerObject& timer, unsigned int now) override;

private:
    typedef bool (AppControl::*Handler)(unsigned char*, unsigned long, unsigned long&, const unsigned char*,
                                        unsigned long, unsigned char&);

    bool eventProcess(unsigned char* out, unsigned long capacity, unsigned long& outLength, const unsigned char* in,
                      unsigned long inLength, unsigned char& status);
    bool eventUpdateBegin(unsigned char* out, unsigned long capacity, unsigned long& outLength,
                          const unsigned char* in, unsigned long inLength, unsigned char& status);
    bool eventUpdating(unsigned char* out, unsigned long capacity, unsigned long& outLength, const unsigned char* in,
                       unsigned long inLength, unsigned char& status);
    bool eventSendProcess(unsigned char* out, unsigned long capacity, unsigned long& outLength);
    void eventRecvProcess(const unsigned char* in, unsigned long inLength);
    kerr_t request(unsigned int bits, unsigned char target);
    // Ends the transfer in out: [.., 0x03], the finish wait started.
    void finishUpdate(unsigned char* out, unsigned long capacity, unsigned long& outLength);
    // Gives the update up: the next turn sends [0x07, 0x03].
    void abortUpdate(unsigned char error);
    // Posts a one-shot start of the update timer to the panel thread.
    void requestUpdateTimer(unsigned int ms);
    // Panel thread: the posted timer request, then the observer if due.
    void applyUpdateTimerAndTell();

    unsigned int m_Requests = 0;
    unsigned int m_Status = 0;
    unsigned int m_PlioStartsSent = 0;
    unsigned char m_Version[2] = {0, 0};
    unsigned short m_NextId = 2;
    Handler m_Handler = nullptr;
    HUISYSTEM::PanelTimerObject* m_UpdateTimer = nullptr;
    const unsigned char* m_Image = nullptr;
    unsigned long m_Remain = 0;
    unsigned short m_BlockNumber = 0;
    unsigned char m_UpdateError = 0;
    bool m_UpdateFinished = false;
    IUpdateObserver* m_UpdateObserver = nullptr;
    bool m_UpdateComplete = true;
    bool m_AutoRestart = true;
    unsigned char m_Target = 0xFF;
    // Posted to the panel thread: a timer start (ms, 0 none) and the
    // observer's turn to be told.
    unsigned int m_TimerRequest = 0;
    bool m_TellObserver = false;
    unsigned int m_SilentWaits = 0;
    bool m_AbortRequested = false;
};

}  // namespace PLIO

#endif
