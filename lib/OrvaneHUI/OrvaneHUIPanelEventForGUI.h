// Hands the panel's four user knobs and the touch-and-turn knob to the
// touch-screen GUI while the console is in maintenance: started on run mode
// 1, stopped when normal operation returns. While started it is the second
// observer of every element of those paths, so the elements report to it
// instead of to the view sections, and it posts each key change and turn as
// a GUI panel event.
//
// Threads: the panel thread only.
#ifndef ORVANEHUI_ORVANEHUIPANELEVENTFORGUI_H
#define ORVANEHUI_ORVANEHUIPANELEVENTFORGUI_H

#include "UI/GUISystem/gui_HUIEventSender.h"
#include "UI/HUISystem/HUIElement.h"
#include "UI/HUISystem/System/HUIString.h"
#include "klib/klib_status.h"

namespace ORVANE {

// The path prefixes of the panel's sub-CPUs; the first is the fader board.
extern const char* const SubCpuTable[];
// The user knobs' element names.
extern const char* const OrvaneEncoderTable_USERKEY[];

class OrvaneHUIPanelEventForGUI : public HUISYSTEM::IHUIElementObserver {
public:
    enum : unsigned int { KNOB_COUNT = 5 };

    OrvaneHUIPanelEventForGUI();
    ~OrvaneHUIPanelEventForGUI() override;
    OrvaneHUIPanelEventForGUI(const OrvaneHUIPanelEventForGUI&) = delete;
    OrvaneHUIPanelEventForGUI& operator=(const OrvaneHUIPanelEventForGUI&) = delete;

    virtual kerr_t startSendEvent();
    virtual kerr_t endSendEvent();
    kerr_t registElementObserver(HUISYSTEM::IHUIElementObserver& observer);
    kerr_t unregistElementObserver(HUISYSTEM::IHUIElementObserver& observer);
    bool isSending() const { return m_Sending; }

    kerr_t elementStateChanged(HUISYSTEM::IHUIElement& element) override;
    kerr_t elementRequestLogging(HUISYSTEM::IHUIElement&) override { return 0; }

    // The element path and the GUI panel id of knob index 0 to 4.
    static HUISYSTEM::HUIString elementPath(unsigned int index);
    static unsigned int panelId(unsigned int index);

private:
    kerr_t secondObserverManage(HUISYSTEM::IHUIElementObserver& observer, unsigned char regist);
    kerr_t elementSecondObserver(const HUISYSTEM::HUIString& path, HUISYSTEM::IHUIElementObserver& observer,
                                 unsigned char regist);
    static HUISYSTEM::IEncoderElement* findEncoder(const HUISYSTEM::HUIString& path, HUISYSTEM::IHUIElement& element);
    static HUISYSTEM::ISwitchElement* findSwitch(const HUISYSTEM::HUIString& path, HUISYSTEM::IHUIElement& element);

    HUISYSTEM::IEncoderElement* m_Encoder = nullptr;
    HUISYSTEM::ISwitchElement* m_Switch = nullptr;
    UIWidgets::HUIEventSender m_Sender;
    bool m_Pressed[KNOB_COUNT] = {false, false, false, false, false};
    bool m_Sending = false;
};

}  // namespace ORVANE

#endif
