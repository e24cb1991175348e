// The volume application (0x44): receives the positions of a sub-CPU's
// volume knobs as index/value pairs, keeps the last value of each and hands
// changed values to the knobs' elements at the next element update; in
// supervisor mode a diagnostics observer hears them first, and the elements
// still get them. It sends nothing.
//
// Threads: reception on the serial reader thread, delivery on the panel
// thread, volume() anywhere; all under the shared "AppStack" mutex.
// getElement and setObserver take no lock: they belong to the set-up.
#ifndef UI_PLIO_APP_APPVOLUME_H
#define UI_PLIO_APP_APPVOLUME_H

#include <vector>

#include "UI/PLIO/AbstractApp.h"

namespace HUISYSTEM {
class AppVolumeElement;
}

namespace PLIO {

class IAppVolumeDiagnosticsObserver {
public:
    virtual void onVolumeChanged(unsigned long long value, unsigned long long index, unsigned char data) = 0;
    virtual ~IAppVolumeDiagnosticsObserver() {}
};

class AppVolume : public AbstractApp {
public:
    enum : unsigned char { CMD_VALUES = 0x10 };

    struct Volume {
        bool changed = false;
        unsigned char value = 0;
        HUISYSTEM::AppVolumeElement* element = nullptr;
    };

    explicit AppVolume(unsigned char count);
    ~AppVolume() override;

    HUISYSTEM::AppVolumeElement* getElement(unsigned long index);
    bool setObserver(IAppVolumeDiagnosticsObserver* observer, unsigned long long value);
    // 0 for an index out of range.
    unsigned char volume(unsigned char index) const;

    bool eventUpdateElement() override;
    bool eventUpdateElementForSupervisor() override;
    bool eventCommunication(unsigned char* out, unsigned long capacity, unsigned long& outLength,
                            const unsigned char* in, unsigned long inLength, unsigned char& status) override;

private:
    std::vector<Volume> m_Volumes;
    unsigned long long m_ObserverValue = 0;
    IAppVolumeDiagnosticsObserver* m_Observer = nullptr;
};

}  // namespace PLIO

#endif
