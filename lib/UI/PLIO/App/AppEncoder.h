// The encoder application (0x42): accumulates the signed click counts the
// sub-CPU reports per rotary encoder, keeps a decaying speed estimate from
// the arrival times, and hands both to the encoders' elements (in
// supervisor mode to a diagnostics observer instead). After every reset it
// sends each encoder's multiplication mode (1, 2 or 4).
//
// Threads: the exchange runs on the serial reader thread, the element
// updates and the decay timer on the panel thread; all take the shared
// "AppStack" mutex.
#ifndef UI_PLIO_APP_APPENCODER_H
#define UI_PLIO_APP_APPENCODER_H

#include <vector>

#include "UI/HUISystem/PanelTimerController.h"
#include "UI/PLIO/AbstractApp.h"
#include "UI/PLIO/AppPrivateInterfaces.h"

namespace HUISYSTEM {
class AppEncoderElement;
}

namespace PLIO {

class IAppEncoderDiagnosticsObserver {
public:
    virtual void onEncoderTicks(unsigned long long value, unsigned char id, int ticks) = 0;
    virtual ~IAppEncoderDiagnosticsObserver() {}
};

class AppEncoder : public AbstractApp, public AppEncoder_PrivateInterface, public HUISYSTEM::IPanelTimerHandler {
public:
    enum : unsigned char { NoAssign = 0xFF, CMD_CLICKS = 0x10, CMD_MODE = 0x11 };
    enum : unsigned int { DECAY_PERIOD_MS = 8192 };

    struct Encoder {
        unsigned char id = NoAssign;
        HUISYSTEM::AppEncoderElement* element = nullptr;
        int ticks = 0;
        unsigned int clickTotal = 0;
        float speed = 0.0f;
        float previousSpeed = 0.0f;
        unsigned int lastTime = 0;
        unsigned int previousTime = 0;
        bool modeDirty = false;
        unsigned char mode = 0;
    };

    explicit AppEncoder(unsigned char count);
    ~AppEncoder() override;

    // modeChoice 1, 2 or 3 gives mode 1, 2 or 4; null for another, an
    // encoder registered already, no free slot or no memory.
    HUISYSTEM::AppEncoderElement* getElement(unsigned char id, int round, unsigned char modeChoice);
    static bool compare(const Encoder& a, const Encoder& b) { return a.id < b.id; }
    bool setObserver(IAppEncoderDiagnosticsObserver* observer, unsigned long long value);

    // Reading the ticks clears them.
    int lastticks(unsigned char id, unsigned int* status) const override;
    // 1 to 10.
    unsigned int lastspeed(unsigned char id, unsigned int* status) const override;
    bool timerEvent(HUISYSTEM::PanelTimerObject& timer, unsigned int now) override;
    bool requestLogging(Encoder& encoder);

    bool eventReset(bool initial) override;
    bool eventUpdateElement() override;
    bool eventUpdateElementForSupervisor() override;
    bool eventCommunication(unsigned char* out, unsigned long capacity, unsigned long& outLength,
                            const unsigned char* in, unsigned long inLength, unsigned char& status) override;

    const Encoder* encoder(unsigned char id) const;
    // The decay step at that tick, as the timer runs it.
    void decay(unsigned int now);

private:
    Encoder* find(unsigned char id) const;
    // Fills out with mode records; false when the buffer ran out first.
    bool buildModes(unsigned char* out, unsigned long capacity, unsigned long& outLength, bool& failed);
    void eventRecv(const unsigned char* in, unsigned long inLength);

    HUISYSTEM::PanelTimerObject* m_Timer = nullptr;
    bool m_SendPending = false;
    IAppEncoderDiagnosticsObserver* m_Observer = nullptr;
    unsigned long long m_ObserverValue = 0;
    mutable std::vector<Encoder> m_Encoders;
};

}  // namespace PLIO

#endif
