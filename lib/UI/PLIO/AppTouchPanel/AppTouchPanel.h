// The touch-panel application (0x48): decodes the touch events a sub-CPU
// reports for its touch panel, keeps the last event of every served touch
// id and forwards the touches of the first three kinds to the GUI root as
// touch points through its own touch-panel event sender. It sends nothing;
// its setting operations are accepted without effect.
//
// A target of its own: the sender is Qt code of the GUI framework, and the
// rest of the panel I/O links no Qt.
//
// Threads: reception on the serial reader thread inside the frame layer's
// turn, getElement anywhere; both under the shared "AppStack" mutex. The
// sender posts to the GUI root through the Qt event queue.
#ifndef UI_PLIO_APPTOUCHPANEL_APPTOUCHPANEL_H
#define UI_PLIO_APPTOUCHPANEL_APPTOUCHPANEL_H

#include <stdint.h>

#include <vector>

#include "UI/GUISystem/gui_HUIEventSender.h"
#include "UI/PLIO/AbstractApp.h"
#include "UI/PLIO/AppPrivateInterfaces.h"

namespace HUISYSTEM {
class AppTouchPanelElement;
}

namespace PLIO {

class AppTouchPanel : public AbstractApp, public AppTouchPanel_PrivateInterface {
public:
    enum : unsigned short { NoAssign = 0xFF };
    enum : unsigned char { CMD_TOUCH_EVENTS = 0x10, MAX_TOUCH_ID = 15 };

    struct TouchEvent {
        HUISYSTEM::AppTouchPanelElement* element = nullptr;
        unsigned short status = 0xFF;
        unsigned short id = NoAssign;
        unsigned short x = 0;
        unsigned short y = 0;
        unsigned short z = 0;
        uint32_t time = 0;
        signed char kind = 0;
    };

    // Binds its sender once, with count as the highest touch id.
    explicit AppTouchPanel(unsigned long count);
    ~AppTouchPanel() override;

    // Null for an id above 15 or no free slot; the existing one when served.
    HUISYSTEM::AppTouchPanelElement* getElement(unsigned char id);
    static TouchEvent* findTouchEvent(std::vector<TouchEvent>& events, unsigned char id);
    static bool compare(const TouchEvent& a, const TouchEvent& b) { return a.id < b.id; }

    bool setNumOfTouchDetectFilter(unsigned long, unsigned char) { return false; }
    bool setTouchPanelCordinate(unsigned long, unsigned short, unsigned short) { return false; }
    bool setTouchSensitivity(unsigned long, unsigned char) { return false; }
    unsigned char getNumOfTouchDetectFilter(unsigned long) const { return 0; }
    unsigned char getTouchSensitivity(unsigned long) const { return 0; }
    bool getTouchPanelCordinate(unsigned long, unsigned long*, unsigned long*) const { return false; }

    bool eventReset(bool) override { return true; }
    bool eventUpdateElement() override { return true; }
    bool eventUpdateElementForSupervisor() override { return true; }
    bool eventCommunication(unsigned char* out, unsigned long capacity, unsigned long& outLength,
                            const unsigned char* in, unsigned long inLength, unsigned char& status) override;
    bool eventSend(unsigned char*, unsigned long, unsigned long&) { return false; }
    kerr_t eventRecv(const unsigned char* data, unsigned long length);

    // The stored event of a served id, or null.
    const TouchEvent* touchEvent(unsigned char id);
    const UIWidgets::HUITouchPanelEventSender& sender() const { return m_Sender; }

private:
    std::vector<TouchEvent> m_TouchEvents;
    UIWidgets::HUITouchPanelEventSender m_Sender{UIWidgets::HUITouchPanelEventSender::Unbound()};
};

}  // namespace PLIO

#endif
