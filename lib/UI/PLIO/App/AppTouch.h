// The touch-sense application (0x43): keeps the five settings of a sub-CPU's
// touch scanner, sends each one when it changes or after a reset (one per
// exchange), and receives touch states (switch mode) or raw AD values (AD
// mode, for diagnostics). Touch states go to the channels' elements at the
// next element update, in supervisor mode to a diagnostics observer.
//
// Threads: exchanges on the serial reader thread, delivery on the panel
// thread, the setters anywhere; all under the shared "AppStack" mutex.
// getElement takes no lock: it belongs to the set-up.
#ifndef UI_PLIO_APP_APPTOUCH_H
#define UI_PLIO_APP_APPTOUCH_H

#include <vector>

#include "UI/PLIO/AbstractApp.h"

namespace HUISYSTEM {
class AppTouchElement;
}

namespace PLIO {

class IAppTouchDiagnosticsObserver {
public:
    virtual void onTouchChanged(unsigned long long value, unsigned char id, bool adMode, unsigned char data) = 0;
    virtual ~IAppTouchDiagnosticsObserver() {}
};

class AppTouch : public AbstractApp {
public:
    enum : unsigned char { NoAssign = 0xFF };
    enum : unsigned char { MODE_AD = 1, MODE_SWITCH = 2 };
    enum : unsigned char {
        CMD_SWITCH_STATES = 0x10,
        CMD_AD_VALUES = 0x12,
        CMD_MODE = 0x13,
        CMD_AD_THRESHOLD = 0x14,
        CMD_ONOFF_THRESHOLD = 0x15,
        CMD_SCAN_CHANNELS = 0x16,
        CMD_OFF_DELAY = 0x17,
    };
    enum : unsigned char {
        PENDING_MODE = 0x01,
        PENDING_SCAN_CHANNELS = 0x02,
        PENDING_AD_THRESHOLD = 0x04,
        PENDING_ONOFF_THRESHOLD = 0x08,
        PENDING_OFF_DELAY = 0x10,
        PENDING_ALL = 0x1F,
    };

    struct Touch {
        unsigned char id = NoAssign;
        bool changed = false;
        unsigned char value = 0;
        HUISYSTEM::AppTouchElement* element = nullptr;
    };

    // scanChannels 0 scans 32; never fewer than count.
    AppTouch(unsigned char count, unsigned char scanChannels);
    ~AppTouch() override;

    bool setADThreshold(unsigned char value);
    unsigned char adThreshold() const { return m_AdThreshold; }
    bool setOnOffThreshold(unsigned char value);
    unsigned char onoffThreshold() const { return m_OnOffThreshold; }
    // An observer with adMode selects AD mode, anything else switch mode.
    bool setObserver(IAppTouchDiagnosticsObserver* observer, unsigned long long value, bool adMode);
    HUISYSTEM::AppTouchElement* getElement(unsigned char id);

    static Touch* findTouch(std::vector<Touch>& touches, unsigned char id);
    static bool compare(const Touch& a, const Touch& b) { return a.id < b.id; }

    bool eventReset(bool initial) override;
    bool eventUpdateElement() override;
    bool eventUpdateElementForSupervisor() override;
    bool eventCommunication(unsigned char* out, unsigned long capacity, unsigned long& outLength,
                            const unsigned char* in, unsigned long inLength, unsigned char& status) override;
    bool eventSend(unsigned char* out, unsigned long capacity, unsigned long& outLength);
    bool eventRecv(const unsigned char* data, unsigned long length);

    unsigned char mode() const { return m_Mode; }
    unsigned char scanChannelCount() const { return m_ScanChannelCount; }
    unsigned char pending() const { return m_Pending; }

private:
    unsigned char m_Pending = 0;
    unsigned char m_Mode = MODE_SWITCH;
    unsigned char m_ScanChannelCount;
    unsigned char m_AdThreshold = 30;
    unsigned char m_OnOffThreshold = 76;
    unsigned char m_OffDelayCount = 1;
    std::vector<Touch> m_Touches;
    unsigned long long m_ObserverValue = 0;
    IAppTouchDiagnosticsObserver* m_Observer = nullptr;
};

}  // namespace PLIO

#endif
