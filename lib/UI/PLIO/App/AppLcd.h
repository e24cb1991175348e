// The LCD back-light application (0x80): keeps a brightness per LCD of one
// sub-CPU and sends the one value the sub-CPU takes, LCD 0's. It receives
// nothing. After every reset the value goes again, so a reconnected
// sub-CPU does not stay dark until the next change.
//
// Threads: the exchange runs on the serial reader thread, the setters on
// the panel thread; both take the shared "AppStack" mutex.
#ifndef UI_PLIO_APP_APPLCD_H
#define UI_PLIO_APP_APPLCD_H

#include <vector>

#include "UI/PLIO/AbstractApp.h"
#include "UI/PLIO/AppPrivateInterfaces.h"

namespace HUISYSTEM {
class AppLcdElement;
}

namespace PLIO {

class AppLcd : public AbstractApp, public AppLcd_PrivateInterface {
public:
    enum : unsigned short { NoAssign = 0xFFFF };
    enum : unsigned char { CMD_BRIGHTNESS = 0x10 };

    struct LCD {
        unsigned short id = NoAssign;
        unsigned char brightness = 0xFF;
    };

    explicit AppLcd(unsigned long count);
    ~AppLcd() override;

    // Null for 0xFFFF, an LCD registered already, no free record or no memory.
    HUISYSTEM::AppLcdElement* getElement(unsigned short id);
    static bool compare(const LCD& a, const LCD& b) { return a.id < b.id; }

    // 0, or an error code for an LCD out of range or not registered.
    kerr_t setLcdBackLight(unsigned long id, unsigned char brightness) override;
    bool setLcdBackLight(unsigned char brightness);
    unsigned char getLcdBackLight() const { return 0; }

    bool eventReset(bool initial) override;
    bool eventCommunication(unsigned char* out, unsigned long capacity, unsigned long& outLength,
                            const unsigned char* in, unsigned long inLength, unsigned char& status) override;

    bool sendPending() const;

private:
    LCD* find(unsigned short id);

    unsigned long m_LcdCount;
    bool m_SendPending = false;
    std::vector<LCD> m_Lcds;
    std::vector<HUISYSTEM::AppLcdElement*> m_Elements;
};

}  // namespace PLIO

#endif
