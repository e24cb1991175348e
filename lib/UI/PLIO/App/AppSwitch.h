// The switch application (0x41): receives the key states of one sub-CPU,
// queues each change with its time stamp on the serial reader thread and
// hands the queue to the keys' elements in the next element update on the
// panel thread (in supervisor mode to a diagnostics observer instead). It
// sends nothing.
//
// A full queue never loses a key's last state: a further change of a key
// already queued replaces that key's last cue, so at worst an intermediate
// press is dropped (and logged), never the final release.
#ifndef UI_PLIO_APP_APPSWITCH_H
#define UI_PLIO_APP_APPSWITCH_H

#include <vector>

#include "UI/PLIO/AbstractApp.h"

namespace HUISYSTEM {
class AppSwitchElement;
}

namespace PLIO {

class IAppSwitchDiagnosticsObserver {
public:
    virtual void onSwitchOn(unsigned long long value, unsigned char id) = 0;
    virtual void onSwitchOff(unsigned long long value, unsigned char id) = 0;
    virtual ~IAppSwitchDiagnosticsObserver() {}
};

class AppSwitch : public AbstractApp {
public:
    enum : unsigned char { NoAssign = 0xFF, CMD_SWITCH_STATES = 0x10 };
    enum : unsigned int { CUE_CAPACITY = 32 };

    struct Switch {
        HUISYSTEM::AppSwitchElement* element = nullptr;
        unsigned char id = NoAssign;
    };
    struct EventCue {
        Switch* target = nullptr;
        bool on = false;
        unsigned int timestamp = 0;
    };

    explicit AppSwitch(unsigned long count);
    ~AppSwitch() override;

    // Null for a key served already, no free slot or id 0xFF.
    HUISYSTEM::AppSwitchElement* getElement(unsigned char id);
    bool setObserver(IAppSwitchDiagnosticsObserver* observer, unsigned long long value);
    static bool compare(const Switch& a, const Switch& b) { return a.id < b.id; }
    bool requestLogging(const EventCue* cue);

    bool eventUpdateElement() override;
    bool eventUpdateElementForSupervisor() override;
    bool eventCommunication(unsigned char* out, unsigned long capacity, unsigned long& outLength,
                            const unsigned char* in, unsigned long inLength, unsigned char& status) override;

    unsigned int cueCount() const { return m_CueCount; }
    const EventCue& cue(unsigned int i) const { return m_Cues[i]; }

private:
    Switch* find(unsigned char id);
    void queue(Switch& target, bool on, unsigned int timestamp);

    std::vector<Switch> m_Switches;
    EventCue m_Cues[CUE_CAPACITY];
    unsigned int m_CueCount = 0;
    unsigned long long m_ObserverValue = 0;
    IAppSwitchDiagnosticsObserver* m_Observer = nullptr;
};

}  // namespace PLIO

#endif
