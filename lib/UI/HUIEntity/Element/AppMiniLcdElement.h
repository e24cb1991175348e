// The element of a range of regions of one mini display: item i is region
// first + i of the display, created as text (1), bitmap (2) or one of five
// bar profiles (3 to 7) and drawn through the mini-LCD application.
#ifndef UI_HUIENTITY_ELEMENT_APPMINILCDELEMENT_H
#define UI_HUIENTITY_ELEMENT_APPMINILCDELEMENT_H

#include <vector>

#include "UI/HUIEntity/Element/ElementObservers.h"
#include "UI/PLIO/AppPrivateInterfaces.h"

namespace HUISYSTEM {

class AppMiniLcdElement : public IUnknownElement, public ILcdElement {
public:
    enum : kerr_t { ERR_NO_APPLICATION = (kerr_t)0x80000010 };

    AppMiniLcdElement(unsigned char display, unsigned char frame, unsigned char firstRegion, unsigned char endRegion,
                      PLIO::AppMiniLcd_PrivateInterface* app);
    ~AppMiniLcdElement() override {}

    kerr_t queryInterface(const char* name, IHUIElement*& out) override;
    kerr_t registerObserver(IHUIElementObserver& o) override { return ElementObservers::hold(m_Obs.first, o); }
    // Clears every item and hides the frame.
    kerr_t unregisterObserver(IHUIElementObserver& o) override;
    kerr_t registerSecondObserver(IHUIElementObserver& o) override { return ElementObservers::hold(m_Obs.second, o); }
    kerr_t unregisterSecondObserver(IHUIElementObserver& o) override { return ElementObservers::drop(m_Obs.second, o); }

    kerr_t createItem(unsigned char item, Type type, short x, short y, unsigned short width,
                      unsigned short height) override;
    kerr_t clearItem(unsigned char item) override;
    kerr_t setGeometory(unsigned char item, short x, short y, unsigned short width, unsigned short height) override;
    kerr_t setInverse(unsigned char item, bool inverse) override;
    kerr_t drawText(unsigned char item, const char* text, unsigned char font, unsigned char style,
                    unsigned char alignment) override;
    kerr_t drawBar(unsigned char item, unsigned char first, unsigned char second) override;
    kerr_t drawBitmap(unsigned char item, const unsigned char* data, unsigned long length) override;

    unsigned long itemCount() const { return m_Kinds.size(); }
    unsigned char endRegion() const { return m_End; }
    int itemKind(unsigned char item) const { return item < m_Kinds.size() ? m_Kinds[item] : 0; }

private:
    // 0 when the item may be used, else the error to return.
    kerr_t check(unsigned char item) const;
    unsigned char region(unsigned char item) const { return (unsigned char)(m_First + item); }

    PLIO::AppMiniLcd_PrivateInterface* m_App;
    ElementObservers m_Obs;
    unsigned char m_Display;
    unsigned char m_Frame;
    unsigned char m_First;
    unsigned char m_End;  // one past the last region
    std::vector<int> m_Kinds;
};

}  // namespace HUISYSTEM

#endif
