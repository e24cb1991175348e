// Hands the panel's knobs to the touch-screen GUI while the console is in
// maintenance: started on run mode 1, stopped when normal operation returns.
// The knob bindings grow here; the panel system only switches it.
#ifndef ORVANEHUI_ORVANEHUIPANELEVENTFORGUI_H
#define ORVANEHUI_ORVANEHUIPANELEVENTFORGUI_H

#include "klib/klib_status.h"

namespace ORVANE {

class OrvaneHUIPanelEventForGUI {
public:
    OrvaneHUIPanelEventForGUI() {}
    virtual ~OrvaneHUIPanelEventForGUI() {}
    OrvaneHUIPanelEventForGUI(const OrvaneHUIPanelEventForGUI&) = delete;
    OrvaneHUIPanelEventForGUI& operator=(const OrvaneHUIPanelEventForGUI&) = delete;

    virtual kerr_t startSendEvent();
    virtual kerr_t endSendEvent();
    bool isSending() const { return m_Sending; }

private:
    bool m_Sending = false;
};

}  // namespace ORVANE

#endif
