/*
 * Turns received command packets into calls on one controller model. The first byte picks a
 * decoder, which gets the bytes after it, checks that enough arguments are there, unpacks them and
 * calls the matching model method. Values of 16 bits travel high byte first, and small fields
 * share a byte. No packet names a CPU, since the receiver is bound to a single model, and that
 * binding must be made before the first packet arrives.
 */
#include "MiniLcd/MiniLcdReceiver.h"

#include "MiniLcd/MiniLcdRemoteApi.h"

namespace MINILCD {

namespace {

// The arguments of one packet, read only after their count was checked.
struct Args {
    const uint8_t* data;
    unsigned long length;

    // An index past the end reads as 0, because cmd_getData clears its output before it checks
    // anything.
    uint8_t u8(unsigned long i) const {
        uint8_t v = 0;
        cmd_getData(v, i, data, length);
        return v;
    }
    // High byte first: 0x01 0x40 gives 320.
    uint16_t u16(unsigned long i) const { return (uint16_t)(u8(i) << 8 | u8(i + 1)); }
    // The same two bytes read as signed, so positions can be negative: 0xFF 0xF6 gives -10.
    short s16(unsigned long i) const { return (short)u16(i); }
    // Reads width bits downwards from topBit, where bit 0 is the lowest.
    uint8_t bits(unsigned long i, uint8_t topBit, uint8_t width) const {
        uint8_t v = 0;
        cmd_getData(v, i, data, length, topBit, width);
        return v;
    }
};

// count: the arguments a command needs after its command byte.
bool shortOf(const uint8_t* data, unsigned long length, unsigned long count) { return !data || length < count; }

// Folds each failure of the model into one status, so the sender's side sees that the call failed
// but not why.
int32_t called(int32_t status) { return status == MINILCD_OK ? MINILCD_OK : MINILCD_E_NOT_FOUND; }

}  // namespace

int32_t cmd_getData(uint8_t& out, unsigned long offset, const uint8_t* data, unsigned long length) {
    out = 0;
    if (!data) return MINILCD_E_RANGE;
    if (offset >= length) return MINILCD_E_SHORT;
    out = data[offset];
    return MINILCD_OK;
}

int32_t cmd_getData(uint8_t& out, unsigned long offset, const uint8_t* data, unsigned long length, uint8_t topBit,
                    uint8_t width) {
    out = 0;
    // The field must fit between topBit and bit 0. With topBit 3 a width of 4 is the widest
    // allowed; 5 would make the shift below negative.
    if (topBit > 7 || width > topBit + 1) return MINILCD_E_RANGE;
    uint8_t byte;
    const int32_t status = cmd_getData(byte, offset, data, length);
    if (status != MINILCD_OK) return status;
    // For topBit 6 and width 3 the shift is 4 and the mask 7, so 0xB5 becomes 0x0B and then 3. A
    // width of 0 gives a mask of 0 and so the value 0.
    out = (uint8_t)((byte >> (topBit + 1 - width)) & (0xFF >> (8 - width)));
    return MINILCD_OK;
}

int32_t cmd_initCPU(MiniLcdApi& api, const uint8_t* data, unsigned long length) {
    if (shortOf(data, length, 2)) return MINILCD_E_SHORT;
    const Args a{data, length};
    return called(api.initialize(a.u8(0), a.u8(1)));
}

int32_t cmd_makeLCD(MiniLcdApi& api, const uint8_t* data, unsigned long length) {
    if (shortOf(data, length, 6)) return MINILCD_E_SHORT;
    const Args a{data, length};
    // A callback pointer cannot travel in a packet, so the LCD is made without one.
    return called(api.makeLCD(a.u8(0), a.u16(1), a.u16(3), a.u8(5), nullptr));
}

int32_t cmd_startstopLCD(MiniLcdApi& api, const uint8_t* data, unsigned long length) {
    if (shortOf(data, length, 2)) return MINILCD_E_SHORT;
    const Args a{data, length};
    // The LCD number comes first and the action second; an unknown action is refused before the
    // model is called.
    switch (a.u8(1)) {
        case MINILCD_STOP:
            return called(api.stopLCD(a.u8(0)));
        case MINILCD_START:
            return called(api.startLCD(a.u8(0), false));
        case MINILCD_START_FORCED:
            return called(api.startLCD(a.u8(0), true));
        default:
            return MINILCD_E_NOT_FOUND;
    }
}

int32_t cmd_deleteObjects(MiniLcdApi& api, const uint8_t* data, unsigned long length) {
    if (shortOf(data, length, 1)) return MINILCD_E_SHORT;
    return called(api.deleteObjects(Args{data, length}.u8(0)));
}

int32_t cmd_makePopup(MiniLcdApi& api, const uint8_t* data, unsigned long length) {
    if (shortOf(data, length, 6)) return MINILCD_E_SHORT;
    const Args a{data, length};
    return called(api.makePopup(a.u8(0), a.u8(1), a.u16(2), a.u16(4)));
}

int32_t cmd_movePopup(MiniLcdApi& api, const uint8_t* data, unsigned long length) {
    if (shortOf(data, length, 6)) return MINILCD_E_SHORT;
    const Args a{data, length};
    return called(api.movePopup(a.u8(0), a.u8(1), a.s16(2), a.s16(4)));
}

int32_t cmd_showPopup(MiniLcdApi& api, const uint8_t* data, unsigned long length) {
    if (shortOf(data, length, 3)) return MINILCD_E_SHORT;
    const Args a{data, length};
    // Only 1 and 0 are taken, so another non-zero value is an error and does not mean show.
    switch (a.u8(2)) {
        case 1:
            return called(api.showPopup(a.u8(0), a.u8(1)));
        case 0:
            return called(api.hidePopup(a.u8(0), a.u8(1)));
        default:
            return MINILCD_E_NOT_FOUND;
    }
}

int32_t cmd_animatePopup(MiniLcdApi& api, const uint8_t* data, unsigned long length) {
    if (shortOf(data, length, 7)) return MINILCD_E_SHORT;
    const Args a{data, length};
    // Byte 6 packs three fields: the curve in bits 3 to 0, the interval index in bits 6 to 4 and
    // the repeat flag in bit 7. For example 0x92 means curve 2, interval index 1, repeating.
    const auto curve = (TimeLine::TIMELINE_TYPE)a.bits(6, 3, 4);
    // Three bits hold 0 to 7, the same index range that MiniLcdDirectApi accepts.
    const uint16_t ms = getAnimateInterval(a.bits(6, 6, 3));
    const bool repeat = a.bits(6, 7, 1) != 0;
    // The loop count is 0 for a repeating animation and 1 for a single run. The packet has no
    // field for the reverse flag, so it is false.
    return called(api.animatePopup(a.u8(0), a.u8(1), a.s16(2), a.s16(4), curve, ms, repeat ? 0 : 1, false));
}

int32_t cmd_makeRegion(MiniLcdApi& api, const uint8_t* data, unsigned long length) {
    if (shortOf(data, length, 13)) return MINILCD_E_SHORT;
    const Args a{data, length};
    // Five single bytes and four 16-bit values make up the 13 arguments. The type byte is passed
    // on as it came; MiniLcdFrameBuff::makeRegion refuses a type it does not know.
    return called(api.makeRegion(a.u8(0), a.u8(1), a.u8(2), (REGIONTYPE)a.u8(3), a.u8(4), a.s16(5), a.s16(7),
                                 a.u16(9), a.u16(11)));
}

int32_t cmd_resizeRegion(MiniLcdApi& api, const uint8_t* data, unsigned long length) {
    if (shortOf(data, length, 10)) return MINILCD_E_SHORT;
    const Args a{data, length};
    return called(api.resizeRegion(a.u8(0), a.u8(1), a.s16(2), a.s16(4), a.u16(6), a.u16(8)));
}

int32_t cmd_setRegionColor(MiniLcdApi& api, const uint8_t* data, unsigned long length) {
    if (shortOf(data, length, 3)) return MINILCD_E_SHORT;
    const Args a{data, length};
    // One byte holds the pattern in bit 0, the speed in bits 5 and 4, and the two blink flags in
    // bits 7 and 6. So 0xA1 means pattern 1, speed 2, first flag on and second flag off.
    return called(api.setRegionColor(a.u8(0), a.u8(1), (COLORPAT)a.bits(2, 0, 1), (BLINKSPEED)a.bits(2, 5, 2),
                                     a.bits(2, 7, 1) != 0, a.bits(2, 6, 1) != 0));
}

int32_t cmd_setRegionFont(MiniLcdApi& api, const uint8_t* data, unsigned long length) {
    if (shortOf(data, length, 9)) return MINILCD_E_SHORT;
    const Args a{data, length};
    // The font is looked up before the region is touched, so an unknown id changes nothing.
    const T_FONT_COLLECTION* font = getFontCollection(a.u8(2));
    if (!font) return MINILCD_E_SHORT;
    // Byte 3 carries the encoding in its low five bits and the three flags in bits 7, 6 and 5,
    // passed in that order.
    const uint32_t encoding = getStrEncodingId((ENCTYPE)a.bits(3, 4, 5));
    const int32_t f = api.setRegionFont(a.u8(0), a.u8(1), font, encoding, a.bits(3, 7, 1) != 0,
                                        a.bits(3, 6, 1) != 0, a.bits(3, 5, 1) != 0);
    // Font and text position are two calls on the model but one command. The position is set even
    // when the font call failed, and a failure of either one fails the command. In byte 4, bits 3
    // and 2 are the horizontal alignment and bits 1 and 0 the vertical one.
    const int32_t p = api.setRegionTextPos(a.u8(0), a.u8(1), (XALIGNMODE)a.bits(4, 3, 2), (YALIGNMODE)a.bits(4, 1, 2),
                                           a.s16(5), a.s16(7));
    return called(f != MINILCD_OK ? f : p);
}

int32_t cmd_setRegionBarType(MiniLcdApi& api, const uint8_t* data, unsigned long length) {
    if (shortOf(data, length, 3)) return MINILCD_E_SHORT;
    const Args a{data, length};
    // The type is in the low four bits and the direction in the top two: 0x42 is type 2, direction
    // 1.
    return called(api.setRegionBarType(a.u8(0), a.u8(1), (BARTYPE)a.bits(2, 3, 4), (BARDIR)a.bits(2, 7, 2)));
}

int32_t cmd_drawRegionText(MiniLcdApi& api, const uint8_t* data, unsigned long length) {
    if (shortOf(data, length, 3)) return MINILCD_E_SHORT;
    const Args a{data, length};
    // A piece without bytes carries nothing; a count of 0 would mean "no limit" to the region.
    if (length == 3) return MINILCD_OK;
    // The text has no terminator of its own to rely on, so its size comes from the packet: 8
    // argument bytes leave 5 of text. The pointer leads into the packet, so the bytes must stay
    // valid during the call.
    return called(api.drawRegionText(a.u8(0), a.u8(1), reinterpret_cast<const char*>(data + 3), length - 3,
                                     a.u8(2) != 0));
}

int32_t cmd_drawRegionBitmap(MiniLcdApi& api, const uint8_t* data, unsigned long length) {
    if (shortOf(data, length, 4)) return MINILCD_E_SHORT;
    const Args a{data, length};
    // A piece with no pixel bytes succeeds without reaching the model, as in cmd_drawRegionText.
    if (length == 4) return MINILCD_OK;
    // Bytes 2 and 3 are one 16-bit value that goes to the model with the piece; the pixel data
    // starts at byte 4.
    return called(api.drawRegionBitmap(a.u8(0), a.u8(1), a.u16(2), data + 4, length - 4));
}

int32_t cmd_drawRegionBar(MiniLcdApi& api, const uint8_t* data, unsigned long length) {
    if (shortOf(data, length, 4)) return MINILCD_E_SHORT;
    const Args a{data, length};
    return called(api.drawRegionBar(a.u8(0), a.u8(1), a.u8(2), a.u8(3)));
}

int32_t cmd_clearRegion(MiniLcdApi& api, const uint8_t* data, unsigned long length) {
    if (shortOf(data, length, 2)) return MINILCD_E_SHORT;
    const Args a{data, length};
    return called(api.clearRegion(a.u8(0), a.u8(1)));
}

int32_t cmd_setContrast(MiniLcdApi& api, const uint8_t* data, unsigned long length) {
    if (shortOf(data, length, 2)) return MINILCD_E_SHORT;
    const Args a{data, length};
    return called(api.setContrast(a.u8(0), a.u8(1)));
}

int32_t cmd_setBasicBrightness(MiniLcdApi& api, const uint8_t* data, unsigned long length) {
    if (shortOf(data, length, 1)) return MINILCD_E_SHORT;
    return called(api.setBasicBrightness(Args{data, length}.u8(0)));
}

int32_t cmd_setLED(MiniLcdApi& api, const uint8_t* data, unsigned long length) {
    if (shortOf(data, length, 9)) return MINILCD_E_SHORT;
    const Args a{data, length};
    return called(api.setLED(a.u8(0), a.u16(1), a.u16(3), a.u16(5), a.u16(7)));
}

int32_t cmd_blinkLED(MiniLcdApi& api, const uint8_t* data, unsigned long length) {
    if (shortOf(data, length, 10)) return MINILCD_E_SHORT;
    const Args a{data, length};
    // Only the low four bits of byte 1 select the blink type; 0x13 is taken as type 3.
    return called(
        api.blinkLED(a.u8(0), (LIGHTBLINK_TYPE)(a.u8(1) & 0x0F), a.u16(2), a.u16(4), a.u16(6), a.u16(8)));
}

int32_t cmd_syncTrigger(MiniLcdApi& api, const uint8_t* data, unsigned long length) {
    if (shortOf(data, length, 4)) return MINILCD_E_SHORT;
    const Args a{data, length};
    const uint32_t tick = (uint32_t)a.u8(0) << 12 | (uint32_t)a.u8(1) << 8 | (uint32_t)a.u8(2) << 4 | a.u8(3);
    return called(api.syncTrigger(tick));
}

int32_t cmd_changeMode(MiniLcdApi& api, const uint8_t* data, unsigned long length) {
    if (shortOf(data, length, 4)) return MINILCD_E_SHORT;
    // The mode is sent as a four-byte word, and the index of the matching table entry is the mode
    // number. All four bytes must match.
    for (uint32_t mode = 0; mode < 3; ++mode) {
        bool same = true;
        // Without the cast, a table character above 0x7F could be negative where char is signed
        // and would not equal the received byte.
        for (int i = 0; i < 4; ++i) same = same && data[i] == (uint8_t)gMiniLcdModeWords[mode][i];
        if (same) return called(api.changeMode((CPUMODE)mode));
    }
    return MINILCD_E_NOT_FOUND;
}

// Keeps a pointer to the model, which therefore has to outlive the receiver's use of it. A second
// call switches to another model, and until the first one onReceived refuses all packets.
int32_t MiniLcdReceiver::initialize(MiniLcdApi& api) {
    api_ = &api;
    return MINILCD_OK;
}

int32_t MiniLcdReceiver::onReceived(const uint8_t* data, unsigned long length) {
    if (!api_) return MINILCD_E_TWICE;
    if (!data) return MINILCD_E_RANGE;
    // Must come before data[0] is read, and it keeps length - 1 below from wrapping round to a
    // huge count.
    if (length == 0) return MINILCD_E_SHORT;
    int32_t (*decoder)(MiniLcdApi&, const uint8_t*, unsigned long);
    switch (data[0]) {
        case MINILCD_CMD_INIT_CPU: decoder = cmd_initCPU; break;
        case MINILCD_CMD_MAKE_LCD: decoder = cmd_makeLCD; break;
        case MINILCD_CMD_STARTSTOP_LCD: decoder = cmd_startstopLCD; break;
        case MINILCD_CMD_DELETE_OBJECTS: decoder = cmd_deleteObjects; break;
        case MINILCD_CMD_MAKE_POPUP: decoder = cmd_makePopup; break;
        case MINILCD_CMD_MOVE_POPUP: decoder = cmd_movePopup; break;
        case MINILCD_CMD_SHOW_POPUP: decoder = cmd_showPopup; break;
        case MINILCD_CMD_ANIMATE_POPUP: decoder = cmd_animatePopup; break;
        case MINILCD_CMD_MAKE_REGION: decoder = cmd_makeRegion; break;
        case MINILCD_CMD_RESIZE_REGION: decoder = cmd_resizeRegion; break;
        case MINILCD_CMD_SET_REGION_COLOR: decoder = cmd_setRegionColor; break;
        case MINILCD_CMD_SET_REGION_FONT: decoder = cmd_setRegionFont; break;
        case MINILCD_CMD_SET_REGION_BAR_TYPE: decoder = cmd_setRegionBarType; break;
        case MINILCD_CMD_DRAW_REGION_TEXT: decoder = cmd_drawRegionText; break;
        case MINILCD_CMD_DRAW_REGION_BITMAP: decoder = cmd_drawRegionBitmap; break;
        case MINILCD_CMD_DRAW_REGION_BAR: decoder = cmd_drawRegionBar; break;
        case MINILCD_CMD_CLEAR_REGION: decoder = cmd_clearRegion; break;
        case MINILCD_CMD_SET_CONTRAST: decoder = cmd_setContrast; break;
        case MINILCD_CMD_SET_BASIC_BRIGHTNESS: decoder = cmd_setBasicBrightness; break;
        case MINILCD_CMD_SET_LED: decoder = cmd_setLED; break;
        case MINILCD_CMD_BLINK_LED: decoder = cmd_blinkLED; break;
        case MINILCD_CMD_SYNC_TRIGGER: decoder = cmd_syncTrigger; break;
        case MINILCD_CMD_CHANGE_MODE: decoder = cmd_changeMode; break;
        default: return MINILCD_E_SHORT;
    }
    // For a packet of just the command byte, data + 1 points one past the end. It is not read,
    // since each decoder needs at least one argument and answers MINILCD_E_SHORT first.
    return decoder(*api_, data + 1, length - 1);
}

}  // namespace MINILCD
