/*
 * Reads, measures and draws decoded text that carries inline escape sequences. Reader turns a text
 * position into one Character, applying the sequences in front of it to a T_ESCAPE_SEQUENCE held
 * by reference, so code that uses the state after a read sees the attributes of the character just
 * read. Measuring hands each glyph to Extent, drawing hands it to Painter, and both move a 64-bit
 * pen along and go on from Character::next. For each glyph Painter::background must run before
 * Painter::ink, which may draw with the background colour made there.
 */
#include "MiniLcd/lcd_text.h"

#include <string.h>

#include <algorithm>

#include "MiniLcd/lcd_clip.h"
#include "MiniLcd/lcd_color.h"
#include "MiniLcd/lcd_font_p.h"
#include "MiniLcd/lcd_image.h"

namespace {

constexpr uint8_t kVariationOfBits[8] = {0, 1, 2, 3, 4, 4, 5, 5};

// One decoder call; a decoder that reports no length still moves on by one byte.
inline uint32_t codeAt(const T_STRDECODER* decoder, const char* p, const char*& next) {
    int32_t length = 0;
    const uint32_t code = decoder->GetCode(p, &length);
    next = p + (length > 0 ? length : 1);
    return code;
}

// codeAt calls GetCode without a check of its own, so the entry points test this, or the same
// conditions, before any helper decodes.
inline bool readable(const char* text, const T_STRDECODER* decoder) { return text && decoder && decoder->GetCode; }

// Letters count up to f whatever the base, so the final comparison is what rejects '8' in base 8
// or 'a' in base 10. digit may have been written even when the result is false.
bool isDigitOf(uint32_t code, uint32_t base, uint32_t& digit) {
    if (code >= '0' && code <= '9')
        digit = code - '0';
    else if (code >= 'a' && code <= 'f')
        digit = code - 'a' + 10;
    else if (code >= 'A' && code <= 'F')
        digit = code - 'A' + 10;
    else
        return false;
    return digit < base;
}

// Moves text forward only after accepting a sign or a digit, so the code that stops the number is
// left for the caller. With no digits the value is 0, and a lone sign is still consumed.
const char* readInteger(int32_t& value, const char* text, const T_STRDECODER* decoder, uint32_t base) {
    const char* next;
    uint32_t code = codeAt(decoder, text, next);
    const bool negative = code == '-';
    if (code == '-' || code == '+') {
        text = next;
        code = codeAt(decoder, text, next);
    }
    // Unsigned, so that a long number wraps modulo 2^32 instead of overflowing a signed type; the
    // minus sign is applied the same way, as 0u - v.
    uint32_t v = 0, digit;
    while (isDigitOf(code, base, digit)) {
        v = v * base + digit;
        text = next;
        code = codeAt(decoder, text, next);
    }
    value = (int32_t)(negative ? 0u - v : v);
    return text;
}

// The items that set or clear one attribute bit (the lower-case v hides).
struct FlagItem {
    uint32_t code, bit;
    bool set;
};
constexpr FlagItem kFlagItems[] = {
    {'T', LCD_ESC_T, true},         {'t', LCD_ESC_T, false},         {'B', LCD_ESC_B, true},
    {'b', LCD_ESC_B, false},        {'I', LCD_ESC_I, true},          {'i', LCD_ESC_I, false},
    {'U', LCD_ESC_UNDERLINE, true}, {'u', LCD_ESC_UNDERLINE, false}, {'R', LCD_ESC_REVERSE, true},
    {'r', LCD_ESC_REVERSE, false},  {'v', LCD_ESC_HIDDEN, true},     {'V', LCD_ESC_HIDDEN, false},
};

bool applyFlag(T_ESCAPE_SEQUENCE& s, uint32_t code) {
    for (const FlagItem& f : kFlagItems)
        if (f.code == code) {
            s.ulAttribute = f.set ? s.ulAttribute | f.bit : s.ulAttribute & ~f.bit;
            return true;
        }
    return false;
}

// One sequence from its "[" on, applied to s: the position after its "m", or
// null when it is malformed. N, F and G take a number and set their bit; n,
// f and g clear the bit and the value.
const char* parseSequence(T_ESCAPE_SEQUENCE& s, const char* p, const T_STRDECODER* decoder) {
    const char* next;
    if (codeAt(decoder, p, next) != '[') return nullptr;
    p = next;
    // empty holds only for the first item: "[m" resets the state, whereas "[;m" leaves it alone
    // because the separator already counts as an item.
    for (bool empty = true;; empty = false) {
        const uint32_t code = codeAt(decoder, p, next);
        p = next;
        if (applyFlag(s, code)) continue;
        int32_t number = 0;
        switch (code) {
            case 'm':
                if (empty) s = T_ESCAPE_SEQUENCE{};
                return p;
            // Reached only for a 0 standing as an item of its own; the zeros of a number such as
            // N10 are consumed by readInteger. Items after it build on the cleared state, so
            // "[0Bm" leaves just B set.
            case '0':
                s = T_ESCAPE_SEQUENCE{};
                break;
            case ';':
                break;
            case 'N':
            case 'n':
                if (code == 'N') p = readInteger(number, p, decoder, 10);
                s.ulAttribute = code == 'N' ? s.ulAttribute | LCD_ESC_LINE_SPACE : s.ulAttribute & ~LCD_ESC_LINE_SPACE;
                s.lLineSpace = number;
                break;
            case 'F':
            case 'f':
                // Hexadecimal digits are taken greedily, so an item letter from a to f needs a ';'
                // after a colour. "FFF0000;B" gives 0xFF0000 and then sets B, but "FFF0000B" reads
                // the B as a seventh digit and gives 0xFF0000B.
                if (code == 'F') p = readInteger(number, p, decoder, 16);
                s.ulAttribute = code == 'F' ? s.ulAttribute | LCD_ESC_FG_COLOR : s.ulAttribute & ~LCD_ESC_FG_COLOR;
                s.ulFgColor = (uint32_t)number;
                break;
            case 'G':
            case 'g':
                if (code == 'G') p = readInteger(number, p, decoder, 16);
                s.ulAttribute = code == 'G' ? s.ulAttribute | LCD_ESC_BG_COLOR : s.ulAttribute & ~LCD_ESC_BG_COLOR;
                s.ulBgColor = (uint32_t)number;
                break;
            default:
                // Giving up on the terminator here keeps an unfinished sequence from being read
                // past the end of the text.
                return nullptr;  // not an item, the terminator included
        }
    }
}

// Applies sequences back to back until something else follows. The ESC of a malformed one is the
// returned position, so a caller that sees its own position come back knows nothing was applied.
const char* applySequences(T_ESCAPE_SEQUENCE* state, const char* text, const T_STRDECODER* decoder) {
    T_ESCAPE_SEQUENCE s{};
    if (state) s = *state;
    const char* p = text;
    for (;;) {
        const char* next;
        if (codeAt(decoder, p, next) != LCD_CODE_ESC) return p;
        // Parsed into a copy, because parseSequence changes its state item by item and may still
        // fail after several of them.
        T_ESCAPE_SEQUENCE work = s;
        const char* end = parseSequence(work, next, decoder);
        if (!end) return p;  // this one is dropped; the ones before it stay
        s = work;
        if (state) *state = s;
        p = end;
    }
}

// The mask keeps the index within the eight table entries whatever other attribute bits are set.
inline uint8_t variationOf(const T_ESCAPE_SEQUENCE& s) { return kVariationOfBits[s.ulAttribute & 7]; }

// The bit decides, not the value, so an explicit N0 gives lines with no gap, and a negative number
// makes them overlap.
inline int32_t lineSpacing(const T_ESCAPE_SEQUENCE& s) { return s.ulAttribute & LCD_ESC_LINE_SPACE ? s.lLineSpace : 1; }

// Where the box of a font puts its top row for a baseline.
inline int64_t boxTop(const T_FONT* font, int64_t baseline) {
    // The box's bottom row is baseline - cOffsetY. With baseline 20, height 16 and cOffsetY -3 the
    // top is 20 + 1 - 16 + 3 = 8, and the box covers rows 8 to 23.
    return baseline + 1 - font->ubBmpHeight - font->cOffsetY;
}

enum class Item { End, LineFeed, Glyph, NoGlyph };

// One character: sequences in front of it applied to the state, at set to it.
struct Character {
    // Callers reuse one Character for a whole text, so font and glyph may be left over from an
    // earlier read; use them only when item is Glyph.
    Item item = Item::End;
    const char* at = nullptr;
    const char* next = nullptr;
    const T_FONT* font = nullptr;
    T_GLYPH glyph{};
};

// Holds the state by reference: it must outlive the reader, and changes made to it between reads
// affect the font chosen for the next character.
class Reader {
public:
    Reader(const T_STRDECODER* decoder, const T_FONT_COLLECTION* collection, T_ESCAPE_SEQUENCE& state)
        : decoder_(decoder), collection_(collection), state_(state) {}

    void read(const char* p, Character& c) {
        for (;;) {
            uint32_t code;
            // Takes the code endsLine has already decoded for this position. peekAt_ starts as
            // null and so matches no real text position before the first peek.
            if (p == peekAt_) {
                code = peekCode_;
                c.next = peekNext_;
            } else {
                code = codeAt(decoder_, p, c.next);
            }
            c.at = p;
            if (code == LCD_CODE_END) {
                c.item = Item::End;
                return;
            }
            if (code == LCD_CODE_LINE_FEED) {
                c.item = Item::LineFeed;
                return;
            }
            if (code == LCD_CODE_ESC) {
                const char* after = applySequences(&state_, p, decoder_);
                // A malformed sequence returns p itself. Its ESC then falls through to the font
                // lookup like any other code; continuing here would loop forever on the same
                // position.
                if (after != p) {
                    p = after;
                    continue;
                }
            }
            c.font = lcdfont::searchFont(collection_, variationOf(state_), code);
            c.item = lcdfont::glyphFor(&c.glyph, c.font, code) ? Item::Glyph : Item::NoGlyph;
            return;
        }
    }

    // The first item after any line feeds at p; returns how many were passed.
    uint32_t readAcrossLines(const char* p, Character& c) {
        uint32_t lineFeeds = 0;
        // read takes its position by value, so c.next can be passed in and overwritten by the same
        // call. Sequences between the line feeds are applied on the way.
        for (read(p, c); c.item == Item::LineFeed; read(c.next, c)) ++lineFeeds;
        return lineFeeds;
    }

    // True when the character after a glyph ends the line. The code is kept
    // for the read that follows, so each character is decoded once.
    bool endsLine(const char* next) {
        peekAt_ = next;
        peekCode_ = codeAt(decoder_, next, peekNext_);
        return peekCode_ == LCD_CODE_END || peekCode_ == LCD_CODE_LINE_FEED;
    }

private:
    const T_STRDECODER* decoder_;
    const T_FONT_COLLECTION* collection_;
    T_ESCAPE_SEQUENCE& state_;
    const char* peekAt_ = nullptr;
    const char* peekNext_ = nullptr;
    uint32_t peekCode_ = 0;
};

// Bounds of the pen positions of a measurement.
struct Extent {
    int64_t px = 0, py = 0, minX = 0, maxX = 0, minY = 0, maxY = 0, height = 0;
    bool any = false;
    int16_t offsetX = 0, offsetY = 0;

    void firstGlyph(const T_FONT* font) {
        if (any) return;
        any = true;
        offsetX = font->cOffsetX;
        // The same as boxTop for baseline 0, so adding the offset to a pen position gives the top
        // row of the first box.
        offsetY = (int16_t)(1 - font->ubBmpHeight - font->cOffsetY);
        height = font->ubBmpHeight;
    }
    void takeIn() {
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);
    }
    void advance(const T_GLYPH& g, bool last) {
        // A line's last glyph needs no gap after it. Two glyphs with cell width 8 and bitmap width
        // 6 measure 8 + 6 = 14, not 16.
        px += last ? g.ubBmpWidth : g.cCellWidth;
        py += g.cCellHeight;
        takeIn();
    }
    void store(int16_t offset[2], uint16_t size[2]) const {
        // Without a glyph the outputs keep the zeros that clearOutputs wrote at the start.
        if (!any) return;
        if (offset) {
            offset[0] = offsetX;
            offset[1] = offsetY;
        }
        if (size) {
            size[0] = (uint16_t)(maxX - minX);
            size[1] = (uint16_t)(maxY - minY + height);
        }
    }
};

// Called before the argument checks, so early returns leave zeros too.
void clearOutputs(int16_t offset[2], uint16_t size[2]) {
    if (offset) offset[0] = offset[1] = 0;
    if (size) size[0] = size[1] = 0;
}

const char* measureLine(int16_t offset[2], uint16_t size[2], const T_FONT_COLLECTION* collection, const char* text,
                        const T_STRDECODER* decoder, T_ESCAPE_SEQUENCE* state, uint32_t count) {
    clearOutputs(offset, size);
    if (!text) return nullptr;
    if (!readable(text, decoder)) return text;
    T_ESCAPE_SEQUENCE own{};
    Reader reader(decoder, collection, state ? *state : own);
    Extent e;
    const char* p = text;
    Character c;
    for (uint32_t measured = 0;; ++measured) {
        reader.read(p, c);
        // Uses c.at rather than the position passed in: sequences already applied to the state
        // must not be handed back to a caller who continues with that state.
        p = c.at;
        if (c.item == Item::LineFeed) p = c.next;
        // The limit is tested after the read, so a line feed directly behind the last counted
        // glyph is still passed, and with count 0 the leading sequences are applied but nothing is
        // measured.
        if (c.item != Item::Glyph || measured == count) break;
        e.firstGlyph(c.font);
        e.advance(c.glyph, reader.endsLine(c.next));
        p = c.next;
    }
    e.store(offset, size);
    return p;
}

// ---- drawing ---------------------------------------------------------------

inline int32_t clampCoordinate(int64_t v) {
    // Pens are summed in 64 bits and cannot wrap on the way; a value beyond the 32-bit range is
    // pinned to its limit instead of reappearing on the other side.
    return (int32_t)std::min<int64_t>(std::max<int64_t>(v, INT32_MIN), INT32_MAX);
}

inline void colourOf(T_COLOR& c, uint32_t rgb) {
    lcd_MakeColor(&c, (uint8_t)(rgb >> 16), (uint8_t)(rgb >> 8), (uint8_t)rgb);
}

// Draws glyphs one by one with the state's colours, background runs and decorations.
class Painter {
public:
    // Keeps the area and colour pointers without copying, so both must stay valid while the
    // painter is used. Callers reject null for either before constructing one.
    Painter(const T_IMAGEAREA* area, const T_COLOR* colour, uint8_t alpha)
        : area_(area), api_(lcd_GetDrawAPI(area)), colour_(colour), alpha_(alpha) {}

    // The background box of a glyph; a run of boxes does not paint over itself.
    // Reverse video without a background colour reverses against black.
    void background(const T_ESCAPE_SEQUENCE& s, const Character& c, int64_t px, int64_t py) {
        if (!(s.ulAttribute & (LCD_ESC_BG_COLOR | LCD_ESC_REVERSE))) {
            inRun_ = false;
            return;
        }
        const uint32_t bg = s.ulAttribute & LCD_ESC_BG_COLOR ? s.ulBgColor : 0;
        // Remade at the start of every run as well as on a change, because black equals the
        // initial bgMadeFrom_ and would otherwise never be made.
        if (!inRun_ || bg != bgMadeFrom_) {
            colourOf(bgColour_, bg);
            bgMadeFrom_ = bg;
        }
        int64_t x = px + c.font->cOffsetX, width = c.font->ubBmpWidth;
        // Boxes overlap when a glyph is wider than its cell. Only the new columns are filled,
        // which spares the ink of the glyph before: with runEnd_ 20, a box at 18 of width 8 is
        // filled from 20 for 6 columns, and runEnd_ becomes 26.
        if (inRun_ && x < runEnd_) {
            width -= runEnd_ - x;
            x = runEnd_;
        }
        // The run is recorded before the visibility test, so a box that is skipped still counts
        // for the next one.
        inRun_ = true;
        runEnd_ = x + width;
        if (width <= 0 ||
            (lcd_IsGlyphClipped(area_, clampCoordinate(px), clampCoordinate(py), &c.glyph) & LCD_CLIP_OUT))
            return;
        // Filled with 255 rather than alpha_: the caller's alpha applies to the glyph and its
        // underline only.
        api_->DrawBoxFill(area_, clampCoordinate(x), clampCoordinate(boxTop(c.font, py)), (int32_t)width,
                          c.font->ubBmpHeight, s.ulAttribute & LCD_ESC_REVERSE ? foreground(s) : &bgColour_, 255);
    }

    // The glyph and its underline. Hidden text draws no ink at all: mixing
    // with alpha 0 would still darken 16-bit pixels by a step.
    void ink(const T_ESCAPE_SEQUENCE& s, const Character& c, int64_t px, int64_t py) {
        if (s.ulAttribute & LCD_ESC_HIDDEN) return;
        // In reverse video this depends on background having been called for the same character,
        // since that call prepares bgColour_.
        const T_COLOR* colour = s.ulAttribute & LCD_ESC_REVERSE ? &bgColour_ : foreground(s);
        const int32_t x = clampCoordinate(px), y = clampCoordinate(py);
        api_->DrawGlyphWithClipping(area_, x, y, &c.glyph, colour, alpha_);
        // Two rows below the baseline and one cell long. DrawLine leaves out its end point, so
        // with px 10 and cell width 8 it covers columns 10 to 17, and the next underline starts at
        // 18 without blending a pixel twice.
        if (s.ulAttribute & LCD_ESC_UNDERLINE)
            api_->DrawLine(area_, x, clampCoordinate(py + 2), clampCoordinate(px + c.glyph.cCellWidth),
                           clampCoordinate(py + 2), colour, 1, alpha_);
    }

    // Without this, the first boxes of a new line would be trimmed against the right end of the
    // previous line, and mostly not filled at all.
    void newLine() { inRun_ = false; }

private:
    // The caller's colour, or the colour of the state's F value, made once per value.
    const T_COLOR* foreground(const T_ESCAPE_SEQUENCE& s) {
        if (!(s.ulAttribute & LCD_ESC_FG_COLOR)) return colour_;
        // fgMade_ is needed because 0 is a valid colour and also the initial fgMadeFrom_.
        if (!fgMade_ || fgMadeFrom_ != s.ulFgColor) {
            colourOf(fgColour_, s.ulFgColor);
            fgMadeFrom_ = s.ulFgColor;
            fgMade_ = true;
        }
        return &fgColour_;
    }

    const T_IMAGEAREA* area_;
    const T_DRAWAPI* api_;
    const T_COLOR* colour_;
    uint8_t alpha_;
    T_COLOR fgColour_{}, bgColour_{};
    uint32_t fgMadeFrom_ = 0, bgMadeFrom_ = 0;
    bool fgMade_ = false, inRun_ = false;
    int64_t runEnd_ = 0;
};

const char* drawLine(const T_IMAGEAREA* area, int32_t x, int32_t y, const char* text, const T_STRDECODER* decoder,
                     const T_FONT_COLLECTION* collection, const T_COLOR* colour, uint8_t alpha, uint32_t count,
                     const T_ESCAPE_SEQUENCE* state) {
    if (!text) return nullptr;
    if (!area || !colour || !readable(text, decoder)) return text;
    T_ESCAPE_SEQUENCE s{};
    // The sequences met while drawing change this copy, which both the reader and the painter work
    // from.
    if (state) s = *state;
    Reader reader(decoder, collection, s);
    Painter painter(area, colour, alpha);
    int64_t px = x, py = y;
    const char* p = text;
    Character c;
    for (uint32_t drawn = 0;; ++drawn) {
        reader.read(p, c);
        // Tested before the count, in step with measureLine, so measuring and drawing the same
        // text with the same count return the same position.
        if (c.item == Item::LineFeed) return c.next;
        if (c.item != Item::Glyph || drawn == count) return c.at;
        painter.background(s, c, px, py);
        painter.ink(s, c, px, py);
        px += c.glyph.cCellWidth;
        py += c.glyph.cCellHeight;
        p = c.next;
    }
}

}  // namespace

void lcd_InitEscapeSequence(T_ESCAPE_SEQUENCE* state) {
    if (state) memset(state, 0, sizeof *state);
}

const char* lcd_GetMltEscapeSequence(T_ESCAPE_SEQUENCE* state, const char* text, const T_STRDECODER* decoder) {
    if (!readable(text, decoder)) return text;
    return applySequences(state, text, decoder);
}

uint8_t lcd_GetFontVariation(const T_ESCAPE_SEQUENCE* state) { return state ? variationOf(*state) : 0; }

const char* lcd_MltStrToInteger(int32_t* value, const char* text, const T_STRDECODER* decoder, uint32_t base) {
    if (!text) {
        if (value) *value = 0;
        return nullptr;
    }
    // Without a decoder *value keeps its old content, unlike the null text case above.
    if (!value || !decoder || !decoder->GetCode) return text;
    return readInteger(*value, text, decoder, base);
}

const char* lcd_GetMltCharOffsetAndSize(int16_t offset[2], uint16_t size[2], const T_FONT_COLLECTION* collection,
                                        const char* text, const T_STRDECODER* decoder, T_ESCAPE_SEQUENCE* state) {
    clearOutputs(offset, size);
    if (!text) return nullptr;
    if (!readable(text, decoder)) return text;
    T_ESCAPE_SEQUENCE own{};
    Character c;
    // The state is updated even when no glyph follows, since the sequences are applied before the
    // lookup.
    Reader(decoder, collection, state ? *state : own).read(text, c);
    if (c.item == Item::LineFeed) return c.next;
    if (c.item != Item::Glyph) return c.at;
    if (offset) {
        offset[0] = c.font->cOffsetX;
        offset[1] = (int16_t)(1 - c.font->ubBmpHeight - c.font->cOffsetY);
    }
    if (size) {
        // The full cell width, also for a character that ends its line; adding up single
        // characters can therefore give another width than measuring the string.
        size[0] = (uint16_t)c.glyph.cCellWidth;
        size[1] = (uint16_t)(c.glyph.cCellHeight + c.font->ubBmpHeight);
    }
    return c.next;
}

const char* lcd_GetMltStringOffsetAndSize(int16_t offset[2], uint16_t size[2], const T_FONT_COLLECTION* collection,
                                          const char* text, const T_STRDECODER* decoder, T_ESCAPE_SEQUENCE* state) {
    // UINT32_MAX serves as "no limit" on the glyph count.
    return measureLine(offset, size, collection, text, decoder, state, UINT32_MAX);
}

const char* lcd_GetMltNStringOffsetAndSize(int16_t offset[2], uint16_t size[2], const T_FONT_COLLECTION* collection,
                                           const char* text, const T_STRDECODER* decoder, T_ESCAPE_SEQUENCE* state,
                                           uint32_t count) {
    return measureLine(offset, size, collection, text, decoder, state, count);
}

// Breaks lines at line feeds only. It knows no clip rectangle, so a text that lcd_DrawMltText
// wraps can come out taller than measured here.
const char* lcd_GetMltTextOffsetAndSize(int16_t offset[2], uint16_t size[2], const T_FONT_COLLECTION* collection,
                                        const char* text, const T_STRDECODER* decoder) {
    clearOutputs(offset, size);
    if (!text) return nullptr;
    if (!readable(text, decoder)) return text;
    T_ESCAPE_SEQUENCE s{};
    Reader reader(decoder, collection, s);
    Extent e;
    uint32_t pending = 0;
    const char* p = text;
    Character c;
    for (;;) {
        pending += reader.readAcrossLines(p, c);
        p = c.at;
        if (c.item != Item::Glyph) break;
        // Line feeds are settled only when a glyph follows, because the step needs that glyph's
        // font and line spacing; trailing ones add nothing. Two line feeds with box height 16 and
        // default spacing move the pen 2 x 17 = 34 rows, giving a total height of 34 + 16 = 50 if
        // cells do not advance downwards.
        for (; pending > 0; --pending) {
            e.py += lineSpacing(s) + c.font->ubBmpHeight;
            e.px = 0;
            e.takeIn();
        }
        e.firstGlyph(c.font);
        e.advance(c.glyph, reader.endsLine(c.next));
        p = c.next;
    }
    e.store(offset, size);
    return p;
}

const char* lcd_DrawMltString(const T_IMAGEAREA* area, int32_t x, int32_t y, const char* text,
                              const T_STRDECODER* decoder, const T_FONT_COLLECTION* collection, const T_COLOR* colour,
                              uint8_t alpha, const T_ESCAPE_SEQUENCE* state) {
    return drawLine(area, x, y, text, decoder, collection, colour, alpha, UINT32_MAX, state);
}

const char* lcd_DrawMltNString(const T_IMAGEAREA* area, int32_t x, int32_t y, const char* text,
                               const T_STRDECODER* decoder, const T_FONT_COLLECTION* collection, const T_COLOR* colour,
                               uint8_t alpha, uint32_t count, const T_ESCAPE_SEQUENCE* state) {
    return drawLine(area, x, y, text, decoder, collection, colour, alpha, count, state);
}

const char* lcd_DrawMltText(const T_IMAGEAREA* area, int32_t x, int32_t y, const char* text,
                            const T_STRDECODER* decoder, const T_FONT_COLLECTION* collection, const T_COLOR* colour,
                            uint8_t alpha) {
    if (!text) return nullptr;
    if (!area || !colour || !readable(text, decoder)) return text;
    T_ESCAPE_SEQUENCE s{};
    Reader reader(decoder, collection, s);
    Painter painter(area, colour, alpha);
    int64_t px = x, py = y;
    uint32_t pending = 0;
    bool lineHasGlyph = false;
    const char* p = text;
    Character c;
    for (;;) {
        // Added, not assigned: a wrap below leaves one line break pending, and the re-read of the
        // same character reports none.
        pending += reader.readAcrossLines(p, c);
        if (c.item != Item::Glyph) return c.at;
        if (pending > 0) {
            // The same step as in lcd_GetMltTextOffsetAndSize; the two must stay equal for
            // measured and drawn heights to agree. A sequence at the start of the new line already
            // affects this gap.
            for (; pending > 0; --pending) py += lineSpacing(s) + c.font->ubBmpHeight;
            px = x;
            lineHasGlyph = false;
            painter.newLine();
            // Lines below the clip rectangle show nothing more.
            if (boxTop(c.font, py) > area->sClipBottom) return c.at;
        }
        painter.background(s, c, px, py);
        // Last column taken by the wider of bitmap and cell. With px 90, cOffsetX 1, bitmap width
        // 8 and cell width 10 it is 100, so a clip edge at 99 wraps the glyph.
        const int64_t right = px + c.glyph.cOffsetX + std::max<int>(c.glyph.ubBmpWidth, c.glyph.cCellWidth) - 1;
        // lineHasGlyph stops a glyph wider than the clip rectangle from being pushed down line
        // after line without ever being drawn.
        if (right > area->sClipRight && lineHasGlyph) {
            ++pending;  // the same character again, at the start of the next line
            // c.at lies behind the sequences already applied, so reading the character again does
            // not apply them twice.
            p = c.at;
            continue;
        }
        painter.ink(s, c, px, py);
        lineHasGlyph = true;
        px += c.glyph.cCellWidth;
        py += c.glyph.cCellHeight;
        p = c.next;
    }
}
