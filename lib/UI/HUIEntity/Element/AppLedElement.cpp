/*
 * Turns colours into rate, brightness and light calls on the LED application, for a single LED
 * element, a row of LEDs and the light of a mini display. For the first two, setup comes before
 * any colour: it stores the type and looks up the LED objects. A single element's type decides
 * which slots a colour changes; a row's type picks a renderer, through which setColor, setColors
 * and reset all pass. The stored colours answer color() and feed reset(), so nothing is read back
 * from the hardware.
 */
#include "UI/HUIEntity/Element/AppLedElement.h"

namespace HUISYSTEM {

namespace {
// Compared with the whole colour, level byte included, so white at a lower level does not count as
// all on.
const Expression::ColorFormat kAllOn = 0xFFFFFFFFu;
}  // namespace

kerr_t AppLedElement::queryInterface(const char* name, IHUIElement*& out) {
    return answerInterface(name, "ILEDElement", static_cast<ILEDElement*>(this), out);
}

// Sends every setting of the slot, changed or not. The application's results are dropped:
// ERR_FATAL means only that the application or the slot is missing.
kerr_t AppLedElement::setLedInfomation(LED_Info* slot) {
    if (!m_App || !slot) return ERR_FATAL;
    PLIO::AppLed_PrivateInterface::Led* led = slot->led;
    (void)m_App->setRate(led, slot->rate);
    (void)m_App->setBrightness(led, slot->brightness);
    (void)m_App->setFadeInOut(led, slot->fadeSwitch, slot->fadeValue);
    (void)m_App->setSubbrightness(led, slot->subBrightness);
    (void)m_App->setLight(led, slot->light);
    // Types 6 to 10 are the one-shot forms of the five patterns.
    const unsigned int sequence =
        slot->blinkType >= 1 && slot->blinkType <= 10 ? (unsigned int)((slot->blinkType - 1) % 5 + 1) : 0;
    // Type 7 gives (7 - 1) % 5 + 1 = 2, and types 0 and 11 give 0. A one-shot 0 is not sent, while
    // in the other branch 0 does go out.
    if (slot->blinkOneShot) {
        if (sequence != 0) (void)m_App->setLEDBlinkSequence(led, sequence, true);
    } else {
        (void)m_App->setLEDBlinkSequence(led, sequence, false);
    }
    return RES_NONE;
}

kerr_t AppLedElement::setup(unsigned short type, unsigned short id0, unsigned short id1, unsigned short id2) {
    m_Type = type;
    // Clears what an earlier setup left. 0xFFFF marks a slot without an LED, and slots that the
    // switch below does not fill keep that mark. Other settings, such as brightness, carry over.
    for (LED_Info& s : m_Slots) {
        s.light = false;
        s.ledId = 0xFFFF;
    }
    const unsigned short ids[3] = {id0, id1, id2};
    switch (type) {
    case 3:
        for (int i = 0; i < 3; ++i) m_Slots[i].ledId = ids[i];
        // These rates stay until setLedCtrlGoup replaces them, because setColor changes only
        // brightness and light for this type.
        m_Slots[0].rate = 255;
        m_Slots[1].rate = 89;
        break;
    case 7:
        for (int i = 0; i < 3; ++i) {
            m_Slots[i].ledId = ids[i];
            m_Slots[i].subBrightness = 0;
            m_Slots[i + 3].rate = 0;
        }
        break;
    case 8:
    case 16:
    case 64:
        // The ids go to the upper slots, of which setColor uses one per type: slot 3 for 8, slot 4
        // for 16 and slot 5 for 64. So id0, id1 and id2 respectively matter for colours.
        for (int i = 0; i < 3; ++i) m_Slots[i + 3].ledId = ids[i];
        break;
    default:
        for (int i = 0; i < 3; ++i) m_Slots[i].ledId = ids[i];
        break;
    }
    // Has to follow the switch, which settles the ids, and precede sendAll, which needs the
    // objects.
    for (LED_Info& s : m_Slots) s.led = m_App && s.ledId != 0xFFFF ? m_App->ledIdToObject(s.ledId) : nullptr;
    sendAll();
    return RES_NONE;
}

kerr_t AppLedElement::setColor(const Expression::ColorFormat& c) {
    if (!m_App) return ERR_FATAL;
    // Compares with the stored colour, not with the lights. setLedOnOff does not change m_Color,
    // so the same colour after it sends nothing.
    if (c == m_Color) return RES_NONE;
    m_Color = c;
    // Zero darkens every slot whatever the type, and leaves the brightness values as they are.
    if (c == 0) {
        for (LED_Info& s : m_Slots) s.light = false;
        sendAll();
        return RES_NONE;
    }
    const unsigned int L = colorLevel(c), R = colorRed(c), G = colorGreen(c), B = colorBlue(c);
    const bool allOn = c == kAllOn;
    // One colour of a single-colour LED: its own byte, or on for "on" only.
    auto single = [&](unsigned int slot, unsigned int own, bool othersZero) {
        // For type 1, red 0x80 alone gives brightness 0x800 and light. Red 0x80 with green 0x10 is
        // dark. The all-on colour lights the slot with the brightness it already had.
        if (own != 0 && othersZero) {
            m_Slots[slot].brightness = (unsigned short)(own * 16);
            m_Slots[slot].light = true;
        } else {
            m_Slots[slot].light = allOn;
        }
        send(slot);
    };
    auto rgb = [&](bool on) {
        m_Slots[0].brightness = (unsigned short)(R * 16);
        m_Slots[1].brightness = (unsigned short)(G * 16);
        m_Slots[2].brightness = (unsigned short)(B * 16);
        for (int i = 0; i < 3; ++i) m_Slots[i].light = on;
        for (unsigned int i = 0; i < 3; ++i) send(i);
    };
    switch (m_Type) {
    case 1:
        single(0, R, G == 0 && B == 0);
        break;
    case 2:
        single(1, G, R == 0 && B == 0);
        break;
    case 3:
        m_Slots[0].brightness = (unsigned short)(R * 16);
        m_Slots[1].brightness = (unsigned short)(G * 16);
        // Both lights are on even if one byte is 0; that LED then gets brightness 0.
        m_Slots[0].light = m_Slots[1].light = true;
        send(0);
        send(1);
        break;
    case 4:
        single(2, B, R == 0 && G == 0);
        break;
    case 7:
        // At a level between 0 and 0xFF the brightnesses are still stored and sent, but with the
        // lights off.
        rgb(L == 0 || L == 0xFF);
        break;
    case 8:
        if (G == 0 || B == 0 || c == makeColor(0, 0xFF, 0xFF, 0xFF)) {
            m_Slots[3].light = false;
        } else {
            // Twelve bits from two bytes, the low half of green above blue: green 0x12 and blue
            // 0x34 give 0x234, and 0xFF in both gives 0xFFF.
            m_Slots[3].brightness = (unsigned short)((G & 0x0F) * 256 + B);
            m_Slots[3].light = true;
        }
        send(3);
        break;
    case 16:
        // Red only decides between light and dark here; the brightness comes from green and blue
        // as for type 8. Full white leaves the brightness alone and is lit only at level 0xFF.
        if (R == 0 || G == 0) {
            m_Slots[4].light = false;
        } else if (B != 0xFF || !(R == 0xFF && G == 0xFF)) {
            m_Slots[4].brightness = (unsigned short)((G & 0x0F) * 256 + B);
            m_Slots[4].light = true;
        } else {
            m_Slots[4].light = L == 0xFF;
        }
        send(4);
        break;
    case 64:
        // Lit for full white only, whatever its level, and with a fixed brightness.
        if (B == 0xFF && R == 0xFF && G == 0xFF) {
            m_Slots[5].brightness = 0xFFF;
            m_Slots[5].light = true;
        } else {
            m_Slots[5].light = false;
        }
        send(5);
        break;
    case 0x200:
        // Any colour but 0 means on; the brightness is not touched.
        for (LED_Info& s : m_Slots) s.light = true;
        sendAll();
        break;
    default:
        rgb(true);
        break;
    }
    return RES_NONE;
}

Expression::ColorFormat AppLedElement::color(unsigned int* status) const {
    if (status) *status = 0;
    return m_Color;
}

kerr_t AppLedElement::setFadeInOutSetting(unsigned char value, unsigned char fadeSwitch) {
    for (LED_Info& s : m_Slots) {
        s.fadeValue = value;
        s.fadeSwitch = fadeSwitch;
    }
    sendAll();
    return RES_NONE;
}

// A one-shot goes out at each request, since repeating it has to play it again. A lasting pattern
// is sent only if the type or the mode differs: asking twice for the same one sends it once, but
// after a one-shot of the same type it is sent again.
kerr_t AppLedElement::setLedBlink(LedBlinkType type, bool oneShot) {
    for (unsigned int i = 0; i < SLOT_COUNT; ++i) {
        LED_Info& s = m_Slots[i];
        if (oneShot) {
            s.blinkType = type;
            s.blinkOneShot = true;
            send(i);
        } else if (s.blinkType != type || s.blinkOneShot) {
            s.blinkType = type;
            s.blinkOneShot = false;
            send(i);
        }
    }
    return RES_NONE;
}

kerr_t AppLedElement::setLedBrightness(unsigned short value, LED_ELEMENT_INDIV_COLOR which) {
    // Skips slots without an LED and does not update m_Color, unlike the single-colour path below.
    if (which == COLOR_ALL) {
        for (unsigned int i = 0; i < SLOT_COUNT; ++i) {
            if (m_Slots[i].ledId == 0xFFFF) continue;
            m_Slots[i].brightness = value;
            send(i);
        }
        return RES_NONE;
    }
    if (which < 0 || which > COLOR_EXTRA3) return ERR_OUT_OF_RANGE;
    if (m_Slots[which].ledId != 0xFFFF) {
        m_Slots[which].brightness = value;
        send((unsigned int)which);
    }
    // Keeps color() in step, undoing the factor 16 of setColor: 0x800 for slot 0 puts 0x80 in bits
    // 8 to 15. The lowest byte stays as it was, and this happens even if the slot has no LED.
    if (which <= COLOR_BLUE) {
        const unsigned int shift = 8 * (unsigned int)(which + 1);
        m_Color = (m_Color & ~(0xFFu << shift)) | ((uint32_t)((value / 16) & 0xFF) << shift);
    }
    return RES_NONE;
}

kerr_t AppLedElement::setLedOnOff(bool on, LED_ELEMENT_INDIV_COLOR which) {
    if (which == COLOR_ALL) {
        for (LED_Info& s : m_Slots) s.light = on;
        sendAll();
        return RES_NONE;
    }
    // The range check must come before the index is used on m_Slots.
    if (which < 0 || which > COLOR_EXTRA3) return ERR_OUT_OF_RANGE;
    m_Slots[which].light = on;
    send((unsigned int)which);
    return RES_NONE;
}

kerr_t AppLedElement::setLedCtrlGoup(unsigned char group) {
    // 255 leaves the rates as they are and still counts as success.
    if (group == 255) return RES_NONE;
    for (LED_Info& s : m_Slots) {
        if (s.ledId == 0xFFFF) continue;
        // Stored in the slot too, or the next full send would bring back the old rate.
        s.rate = group;
        if (m_App) (void)m_App->setRate(s.led, group);
    }
    return RES_NONE;
}

bool AppLedElement::reset() {
    // Tests the bit, so combined types qualify as well. Other types send nothing and still return
    // true.
    if ((m_Type & 0x200) && m_App) {
        (void)m_App->setRate(m_Slots[0].led, 255);
        (void)m_App->setLight(m_Slots[0].led, m_Color != 0);
    }
    return true;
}

// ---------------------------------------------------------------- rows

kerr_t AppLedsElement::queryInterface(const char* name, IHUIElement*& out) {
    // Answers to two names, each with its own base subobject; if neither fits, the caller gets the
    // result of the second try.
    if (answerInterface(name, "ILEDElement", static_cast<ILEDElement*>(this), out) == RES_NONE) return RES_NONE;
    return answerInterface(name, "ILEDsElement", static_cast<ILEDsElement*>(this), out);
}

kerr_t AppLedsElement::setup(unsigned short type, const unsigned short* primaryIds, const unsigned short* secondaryIds,
                             unsigned long count) {
    m_Type = type;
    // A null list leaves the ids of an earlier setup in place.
    if (primaryIds) m_Primary.assign(primaryIds, primaryIds + count);
    if (secondaryIds) m_Secondary.assign(secondaryIds, secondaryIds + count);
    m_Colors.resize(count, 0);
    // Both lists get one entry per colour, null where there is no LED, even if an id list is
    // shorter. toPanel_RedGreen indexes them without a check and relies on this.
    m_PrimaryLeds.assign(count, nullptr);
    m_SecondaryLeds.assign(count, nullptr);
    if (m_App) {
        for (unsigned long i = 0; i < m_Primary.size() && i < count; ++i)
            m_PrimaryLeds[i] = m_Primary[i] != 0xFFFF ? m_App->ledIdToObject(m_Primary[i]) : nullptr;
        for (unsigned long i = 0; i < m_Secondary.size() && i < count; ++i)
            m_SecondaryLeds[i] = m_Secondary[i] != 0xFFFF ? m_App->ledIdToObject(m_Secondary[i]) : nullptr;
    }
    if (type & 0x200) {
        if (m_App)
            for (PLIO::AppLed_PrivateInterface::Led* led : m_PrimaryLeds) {
                (void)m_App->setRate(led, 255);
                (void)m_App->setLight(led, false);
            }
        m_Renderer = &AppLedsElement::toPanel_OnOff;
        return RES_NONE;
    }
    if (m_App) {
        // The lights are switched on once, at rate 0, because the renderers for these kinds change
        // only the rate afterwards.
        for (auto* list : {&m_PrimaryLeds, &m_SecondaryLeds})
            for (PLIO::AppLed_PrivateInterface::Led* led : *list) {
                if (!led) continue;
                (void)m_App->setRate(led, 0);
                (void)m_App->setLight(led, true);
            }
    }
    const unsigned short kind = type & (unsigned short)~0x200;
    // Other kinds do not set a renderer. While it is null, setColor and setColors return RES_NONE
    // but send and store nothing.
    if (kind == 3)
        m_Renderer = &AppLedsElement::toPanel_RedGreen;
    else if (kind == 0x10 || kind == 0x20)
        m_Renderer = &AppLedsElement::toPanel_Single;
    return RES_NONE;
}

kerr_t AppLedsElement::setup(const std::vector<IUnknownElement*>& elements) {
    for (IUnknownElement* e : elements) {
        IHUIElement* led = nullptr;
        // The cast back is valid because the name asked for makes queryInterface hand out the
        // ILEDElement part. Only the raw pointer is kept, so the elements must live as long as the
        // row uses them.
        if (e && e->queryInterface("ILEDElement", led) == RES_NONE && led)
            m_Children.push_back(static_cast<ILEDElement*>(led));
    }
    m_Colors.resize(elements.size(), 0);
    m_Renderer = &AppLedsElement::toPanel_OnOff;
    return RES_NONE;
}

unsigned char AppLedsElement::singleLevel(Expression::ColorFormat c) {
    // Blue is ignored. Green 255 alone gives 116, red 255 alone 179; both together come to 296,
    // which is cut to 255.
    const unsigned int level = (colorGreen(c) * 35602u + colorRed(c) * 55022u) / 78059u;
    return (unsigned char)(level > 254 ? 255 : level);
}

void AppLedsElement::redGreenLevels(Expression::ColorFormat c, unsigned char& red, unsigned char& green) {
    const unsigned int R = colorRed(c), G = colorGreen(c);
    const unsigned int vR = R * 65536u, vG = G * 65536u, vY = G * 35602u + R * 55022u;
    const bool greenDominant = vR <= vG;
    const unsigned int dominant = greenDominant ? vG : vR;
    // Mixed colours light both LEDs equally, near-pure ones only the stronger. Red 150 with green
    // 200 gives 15373700 against 13107200, so both get 196. Red 100 with green 200 gives 12622600,
    // so green gets 200 and red 0. Full red and green hit the cap and give 214 each.
    if (vY >= dominant) {
        red = green = (unsigned char)((vY < 0xFF0000u ? vY : 0xFF0000u) / 78059u);
    } else if (greenDominant) {
        green = (unsigned char)G;
        red = 0;
    } else {
        red = (unsigned char)R;
        green = 0;
    }
}

kerr_t AppLedsElement::toPanel_OnOff(const Expression::ColorFormat* colors, unsigned long n, bool force) {
    for (unsigned long i = 0; i < n && i < m_Colors.size(); ++i) {
        if (!force && colors[i] == m_Colors[i]) continue;
        m_Colors[i] = colors[i];
        if (i < m_Children.size()) (void)m_Children[i]->setColor(colors[i]);
    }
    return RES_NONE;
}

// Uses m_App without a test: setColor, setColors and reset check it before they call a renderer,
// and a new caller must do the same.
kerr_t AppLedsElement::toPanel_Single(const Expression::ColorFormat* colors, unsigned long n, bool force) {
    if (n > m_Colors.size()) n = m_Colors.size();
    for (unsigned long i = 0; i < n; ++i) {
        if (!force && colors[i] == m_Colors[i]) continue;
        m_Colors[i] = colors[i];
        if (i >= m_Primary.size()) break;
        (void)m_App->setRate(m_PrimaryLeds[i], singleLevel(colors[i]));
    }
    return RES_NONE;
}

kerr_t AppLedsElement::toPanel_RedGreen(const Expression::ColorFormat* colors, unsigned long n, bool force) {
    if (n > m_Colors.size()) n = m_Colors.size();
    for (unsigned long i = 0; i < n; ++i) {
        if (!force && colors[i] == m_Colors[i]) continue;
        m_Colors[i] = colors[i];
        unsigned char red = 0, green = 0;
        redGreenLevels(colors[i], red, green);
        (void)m_App->setRate(m_PrimaryLeds[i], red);
        (void)m_App->setRate(m_SecondaryLeds[i], green);
    }
    return RES_NONE;
}

kerr_t AppLedsElement::setColor(const Expression::ColorFormat& c) {
    if (!m_App || m_Colors.empty()) return ERR_FATAL;
    if (!m_Renderer) return RES_NONE;
    // The renderers take one colour per LED, so the single colour is repeated. Without force, only
    // LEDs whose stored colour differs are sent.
    const std::vector<Expression::ColorFormat> repeated(m_Colors.size(), c);
    return (this->*m_Renderer)(repeated.data(), repeated.size(), false);
}

Expression::ColorFormat AppLedsElement::color(unsigned int* status) const {
    if (!m_App || m_Colors.empty()) {
        if (status) *status = (unsigned int)ERR_FATAL;
        return 0;
    }
    if (status) *status = 0;
    // Speaks for the whole row with its first LED, even if setColors gave the others different
    // colours.
    return m_Colors[0];
}

kerr_t AppLedsElement::setColors(const Expression::ColorFormat* colors, unsigned long count) {
    // The count has to match the row exactly; a shorter list is refused, not applied in part.
    if (!colors || count != m_Colors.size() || !m_App) return ERR_FATAL;
    if (!m_Renderer) return RES_NONE;
    return (this->*m_Renderer)(colors, count, true);
}

kerr_t AppLedsElement::getColors(Expression::ColorFormat* colors, unsigned long count) const {
    if (!colors || count != m_Colors.size() || !m_App) return ERR_FATAL;
    for (unsigned long i = 0; i < count; ++i) colors[i] = m_Colors[i];
    return RES_NONE;
}

kerr_t AppLedsElement::setLedCtrlGoup(unsigned char group) {
    // Reaches only a row built from elements; one built from ids has no children here.
    for (ILEDElement* child : m_Children) (void)child->setLedCtrlGoup(group);
    return RES_NONE;
}

bool AppLedsElement::reset() {
    if (!m_App || m_Colors.empty()) return false;
    if (m_Renderer) {
        // The renderers write m_Colors while they read their input, so they get a copy. Force is
        // needed because every colour equals the stored one.
        const std::vector<Expression::ColorFormat> stored = m_Colors;
        (void)(this->*m_Renderer)(stored.data(), stored.size(), true);
    }
    return true;
}

// ---------------------------------------------------------------- mini display

kerr_t AppMiniLcdLedElement::queryInterface(const char* name, IHUIElement*& out) {
    return answerInterface(name, "ILEDElement", static_cast<ILEDElement*>(this), out);
}

// Has no filter for an unchanged colour, which lets reset() send the stored one again through
// here.
kerr_t AppMiniLcdLedElement::setColor(const Expression::ColorFormat& c) {
    if (!m_App) return ERR_FATAL;
    unsigned char levels[4] = {colorRed(c), colorGreen(c), colorBlue(c), 0};
    if (m_Grey) {
        // The fraction is cut off: red 100 alone gives 29.89 and so 29. All four levels then get
        // this value, including the fourth, which is 0 otherwise.
        const double grey = colorRed(c) * 0.298912 + colorGreen(c) * 0.58661 + colorBlue(c) * 0.114478;
        const unsigned char level = (unsigned char)((unsigned int)grey & 0xFF);
        for (unsigned char& l : levels) l = level;
    }
    (void)m_App->led_SetBrightness(m_Set, levels[0], levels[1], levels[2], levels[3]);
    m_Color = c;
    return RES_NONE;
}

Expression::ColorFormat AppMiniLcdLedElement::color(unsigned int* status) const {
    if (!m_App) {
        if (status) *status = (unsigned int)ERR_FATAL;
        return 0;
    }
    if (status) *status = 0;
    return m_Color;
}

bool AppMiniLcdLedElement::reset() {
    (void)setColor(m_Color);
    return true;
}

}  // namespace HUISYSTEM
