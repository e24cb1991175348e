/*
 * Collects text in a buffer of fixed capacity, then paints the region's background and draws the
 * text's lines over it as one aligned block. makeBuffer has to succeed in getting storage before
 * drawText accepts anything. setFont and setTextPos share one attribute word, which drawText reads
 * back when it draws. A colour change passes the stored buffer back to drawText, which then skips
 * the copying and only paints.
 */
#include "MiniLcd/TextRegion.h"

#include "MiniLcd/lcd_image.h"
#include "MiniLcd/lcd_text.h"
#include "klib/klib_heap.h"

namespace MINILCD {

TextRegion::~TextRegion() { KLIB::ReleaseStorage(buffer_); }

int32_t TextRegion::makeBuffer(unsigned long size) {
    if (buffer_) return MINILCD_E_TWICE;
    if (size == 0) return MINILCD_E_RANGE;
    capacity_ = size;
    // A size above the limit, like a failed allocation, leaves buffer_ null though the result is
    // still MINILCD_OK; drawText then answers MINILCD_E_NOT_READY.
    if (size <= KLIB::STORAGE_MAX_PAYLOAD)
        buffer_ = static_cast<char*>(KLIB::AllocateStorage(0, (unsigned int)size, "char"));
    return MINILCD_OK;
}

int32_t TextRegion::setFont(const T_FONT_COLLECTION* font, unsigned int encoding, bool flag0, bool flag1,
                            bool flag2) {
    if (!isAttached()) return MINILCD_E_NOT_READY;
    if (encoding > ENCTYPE_UTF16LE || !font) return MINILCD_E_RANGE;
    font_ = font;
    decoder_ = strdec_GetDecoder(encoding, font->ulCodeKind);
    attributes_ = (attributes_ & ~7u) | (flag0 ? 1u : 0) | (flag1 ? 2u : 0) | (flag2 ? 4u : 0);
    return MINILCD_OK;
}

int32_t TextRegion::setTextPos(XALIGNMODE xMode, YALIGNMODE yMode, short xOffset, short yOffset) {
    if (!isAttached()) return MINILCD_E_NOT_READY;
    // Keeps the three font flags that setFont put in the low bits. An xOffset of -3 is stored as
    // 0xFD and read back as -3, but 200 comes back as -56.
    attributes_ = (attributes_ & 7u) | (uint32_t)(xMode & 3) << 3 | (uint32_t)(yMode & 3) << 5 |
                  (uint32_t)(xOffset & 0xFF) << 7 | (uint32_t)(yOffset & 0xFF) << 15;
    return MINILCD_OK;
}

int32_t TextRegion::drawText(const char* text, unsigned long length, bool replace) {
    if (!isAttached() || !buffer_) return MINILCD_E_NOT_READY;
    if (!text) return MINILCD_E_RANGE;
    // A redraw passes buffer_ itself; clearing it for a replacement would destroy the very text to
    // be drawn.
    if (text != buffer_) {
        uint64_t held = 0;
        if (replace)
            buffer_[0] = '\0';
        else
            while (held + 1 < capacity_ && buffer_[held]) ++held;
        unsigned long copied = 0;
        for (;;) {
            // One byte stays reserved for the terminator, so a capacity of 8 holds 7 characters
            // and the rest is dropped.
            if (text[copied] == '\0' || held + 1 >= capacity_) break;
            buffer_[held++] = text[copied++];
            // Tested before the next character is looked at: "abc" with length 3 returns here even
            // if its terminator follows, while "ab" with length 3 meets the terminator and is
            // drawn.
            if (length != 0 && copied == length) {
                // The text goes on in the next piece.
                buffer_[held] = '\0';
                return MINILCD_OK;
            }
        }
        buffer_[held] = '\0';
    }
    T_IMAGEAREA area;
    if (!regionArea(area)) return MINILCD_E_RANGE;
    const T_DRAWAPI* api = lcd_GetDrawAPI(&area);
    const T_COLOR bg = background(), fg = foreground();
    api->DrawBoxFill(&area, x_, y_, width_, height_, &bg, 255);

    T_ESCAPE_SEQUENCE state;
    lcd_InitEscapeSequence(&state);
    if (attributes_ & 1) state.ulAttribute |= LCD_ESC_UNDERLINE;
    if (attributes_ & 2) state.ulAttribute |= LCD_ESC_B;
    if (attributes_ & 4) state.ulAttribute |= LCD_ESC_I;
    // The region's background, so that reversed text is reversed against it
    // (the text layer reverses against black without one).
    state.ulAttribute |= LCD_ESC_BG_COLOR;
    state.ulBgColor = bg.ulRGB888;

    if (font_) {
        // Measure the lines, then place them as a block by the alignments.
        int32_t lineX[kMaxLines], lineStep[kMaxLines];
        // Each line is drawn with the attributes in force where it begins.
        T_ESCAPE_SEQUENCE lineState[kMaxLines];
        uint32_t lines = 0;
        int32_t top = y_, room = height_, gap = 0;
        const char* p = buffer_;
        while (lines < kMaxLines && *p) {
            int16_t offset[2];
            uint16_t size[2];
            // Saved before measuring, because the measuring call advances state through the line's
            // escapes; the drawing pass needs the state from before them.
            lineState[lines] = state;
            p = lcd_GetMltStringOffsetAndSize(offset, size, font_, p, decoder_, &state);
            gap = (state.ulAttribute & LCD_ESC_LINE_SPACE) ? state.lLineSpace : 1;
            // Moves the pen down so that the first line's top, not its pen position, falls on the
            // region's top edge.
            if (lines == 0) {
                top -= offset[1];
                room += offset[1] + size[1] - 1;
            }
            lineStep[lines] = size[1] + gap;
            switch (xMode()) {
                case XALIGN_LEFT:
                    lineX[lines] = xOffset();
                    break;
                case XALIGN_RIGHT:
                    lineX[lines] = (int32_t)width_ - size[0] - xOffset();
                    break;
                default:
                    // Centring ignores the offset, here and for the vertical position.
                    lineX[lines] = ((int32_t)width_ - size[0]) / 2;
                    break;
            }
            room -= size[1] + gap;
            ++lines;
        }
        int32_t start;
        switch (yMode()) {
            case YALIGN_TOP:
                start = yOffset();
                break;
            // The gap after the last line is given back. With height 20, one line of offset -10
            // and size 12, and gap 1, room is 21 - 13 = 8, start is 9 and the pen lands on y_ +
            // 19, the region's last row.
            case YALIGN_BOTTOM:
                start = room + gap - yOffset();
                break;
            default:
                start = (room + gap) / 2;
                break;
        }
        int32_t penY = top + start;
        p = buffer_;
        for (uint32_t i = 0; i < lines; ++i) {
            p = lcd_DrawMltString(&area, x_ + lineX[i], penY, p, decoder_, font_, &fg, 255, &lineState[i]);
            penY += lineStep[i];
        }
    }
    update();
    return MINILCD_OK;
}

int32_t TextRegion::onColorChanged() { return buffer_ ? drawText(buffer_, 0, true) : MINILCD_OK; }

}  // namespace MINILCD
