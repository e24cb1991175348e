/*
 * Turns item calls into region calls on one mini display. An item must first be created, which
 * records its kind in m_Kinds; the kind then decides which drawing call the item accepts, and
 * clearing it sets the kind back to 0. The item methods run check() first, so a null application
 * or an item past the range is refused before m_Kinds is indexed. Leaving the entity clears the
 * items and hides the frame.
 */
#include "UI/HUIEntity/Element/AppMiniLcdElement.h"

namespace HUISYSTEM {

namespace {
// Folds any negative result of the application into ERR_FATAL and any other into RES_NONE, so
// callers do not see the application's own codes. For example, 0x80000000 comes back as ERR_FATAL.
kerr_t refusedAsFatal(kerr_t r) { return r < 0 ? ERR_FATAL : RES_NONE; }
}  // namespace

AppMiniLcdElement::AppMiniLcdElement(unsigned char display, unsigned char frame, unsigned char firstRegion,
                                     unsigned char endRegion, PLIO::AppMiniLcd_PrivateInterface* app)
    : m_App(app), m_Display(display), m_Frame(frame), m_First(firstRegion), m_End(endRegion) {
    // Regions 10 to 14 give four items, 0 to 3. The test is needed because a negative difference
    // would turn into a huge vector size; an empty or reversed range leaves no items instead.
    if (firstRegion < endRegion) m_Kinds.assign(endRegion - firstRegion, 0);
}

kerr_t AppMiniLcdElement::queryInterface(const char* name, IHUIElement*& out) {
    return answerInterface(name, "ILcdElement", static_cast<ILcdElement*>(this), out);
}

kerr_t AppMiniLcdElement::unregisterObserver(IHUIElementObserver& o) {
    if (!m_App || m_Obs.first != &o) return ERR_FATAL;
    m_Obs.first = nullptr;
    // Unused items pass through clearItem() without a call. Results are dropped so that one
    // refused destroy does not stop the others or the hiding of the frame.
    for (unsigned long i = 0; i < m_Kinds.size(); ++i) (void)clearItem((unsigned char)i);
    (void)m_App->frame_SetVisible(m_Display, m_Frame, false);
    return RES_NONE;
}

// The application is tested before the index, so an element without one answers ERR_NO_APPLICATION
// for any item number.
kerr_t AppMiniLcdElement::check(unsigned char item) const {
    if (!m_App) return ERR_NO_APPLICATION;
    if (item >= m_Kinds.size()) return ERR_FATAL;
    return RES_NONE;
}

kerr_t AppMiniLcdElement::createItem(unsigned char item, Type type, short x, short y, unsigned short width,
                                     unsigned short height) {
    const kerr_t r = check(item);
    if (r != RES_NONE) return r;
    // An item in use must be cleared before it can be created again, even with the same type.
    if (m_Kinds[item] != 0 || type < 1 || type > 7) return ERR_FATAL;
    const unsigned char rg = region(item);
    // Text is region type 0, bitmap 1, and the bar types 3 to 7 share 2; the profile set below
    // tells those apart.
    const unsigned char regionType = type == 1 ? 0 : type == 2 ? 1 : 2;
    if (m_App->region_Create(m_Display, rg, m_Frame, regionType) < 0) return ERR_FATAL;
    if (m_App->region_SetGeometory(m_Display, rg, x, y, width, height) < 0) return ERR_FATAL;
    static const unsigned char kProfiles[] = {0x43, 0x83, 0x41, 0x81};
    // Types 3 to 6 index the table from 0, so type 5 takes entry 2, which is 0x41. Type 7 has its
    // own profile and gets its bar here, since drawBar() refuses that kind.
    if (type >= 3 && type <= 6) {
        if (m_App->region_SetBarProfile(m_Display, rg, kProfiles[type - 3]) < 0) return ERR_FATAL;
    } else if (type == 7) {
        if (m_App->region_SetBarProfile(m_Display, rg, 1) < 0) return ERR_FATAL;
        if (m_App->region_SetBar(m_Display, rg, 0, 0) < 0) return ERR_FATAL;
    }
    // Stored last, so an item counts as in use only after each step above was accepted.
    m_Kinds[item] = type;
    return RES_NONE;
}

kerr_t AppMiniLcdElement::clearItem(unsigned char item) {
    const kerr_t r = check(item);
    if (r != RES_NONE) return r;
    if (m_Kinds[item] == 0) return RES_NONE;
    if (m_App->region_Destroy(m_Display, region(item)) < 0) return ERR_FATAL;
    // Reached only when the destroy was accepted; otherwise the item keeps its kind and can be
    // cleared again.
    m_Kinds[item] = 0;
    return RES_NONE;
}

kerr_t AppMiniLcdElement::setGeometory(unsigned char item, short x, short y, unsigned short width,
                                       unsigned short height) {
    const kerr_t r = check(item);
    if (r != RES_NONE) return r;
    if (m_Kinds[item] == 0) return ERR_FATAL;
    return refusedAsFatal(m_App->region_SetGeometory(m_Display, region(item), x, y, width, height));
}

kerr_t AppMiniLcdElement::setInverse(unsigned char item, bool inverse) {
    const kerr_t r = check(item);
    if (r != RES_NONE) return r;
    if (m_Kinds[item] == 0) return ERR_FATAL;
    return refusedAsFatal(m_App->region_SetColorProfile(m_Display, region(item), inverse ? 1 : 0));
}

kerr_t AppMiniLcdElement::drawText(unsigned char item, const char* text, unsigned char font, unsigned char style,
                                   unsigned char alignment) {
    const kerr_t r = check(item);
    if (r != RES_NONE) return r;
    if (m_Kinds[item] != 1) return ERR_FATAL;
    // Bits 0, 1 and 2 of the style move to bits 7, 6 and 5. Style 5 has bits 0 and 2 set and
    // becomes 0x80 | 0x20 = 0xA0.
    const unsigned char styleByte =
        (unsigned char)(((style & 1) ? 0x80 : 0) | ((style & 2) ? 0x40 : 0) | ((style & 4) ? 0x20 : 0));
    if (m_App->region_SetFont(m_Display, region(item), font, styleByte) < 0) return ERR_FATAL;
    const unsigned char vertical = alignment & 0xF0;
    const unsigned char horizontal = alignment & 0x0F;
    // The high nibble picks 8, 4 or 0 and the low nibble 2, 1 or 0; other nibble values count as
    // 0. Alignment 0x23 gives 4 | 2 = 6, and 0x32 gives 8 | 1 = 9.
    const unsigned char code = (unsigned char)((vertical == 0x30 ? 8 : vertical == 0x20 ? 4 : 0) |
                                               (horizontal == 3 ? 2 : horizontal == 2 ? 1 : 0));
    return refusedAsFatal(m_App->region_SetText(m_Display, region(item), text, &code));
}

kerr_t AppMiniLcdElement::drawBar(unsigned char item, unsigned char first, unsigned char second) {
    const kerr_t r = check(item);
    if (r != RES_NONE) return r;
    if (m_Kinds[item] < 3 || m_Kinds[item] > 6) return ERR_FATAL;
    return refusedAsFatal(m_App->region_SetBar(m_Display, region(item), first, second));
}

kerr_t AppMiniLcdElement::drawBitmap(unsigned char item, const unsigned char* data, unsigned long length) {
    const kerr_t r = check(item);
    if (r != RES_NONE) return r;
    if (m_Kinds[item] != 2) return ERR_FATAL;
    return refusedAsFatal(m_App->region_SetBitmap(m_Display, region(item), data, length));
}

}  // namespace HUISYSTEM
