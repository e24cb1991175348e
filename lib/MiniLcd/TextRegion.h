// A region that shows a text of up to five lines in one font, aligned in
// the region. Long texts arrive in pieces: a piece with a length limit and no
// terminator is stored without drawing, and the piece that ends the text
// draws it.
#ifndef MINILCD_TEXTREGION_H
#define MINILCD_TEXTREGION_H

#include "MiniLcd/Region.h"
#include "MiniLcd/lcd_strdec.h"

namespace MINILCD {

class TextRegion : public Region {
public:
    TextRegion() = default;
    ~TextRegion() override;

    // Font, decoder for the encoding (0..4, else 0x80000001) and the three
    // font flags: underline and the variation bits B and I.
    int32_t setFont(const T_FONT_COLLECTION* font, unsigned int encoding, bool flag0, bool flag1,
                    bool flag2) override;
    // Alignments and offsets; the offsets keep their low 8 bits, signed.
    int32_t setTextPos(XALIGNMODE xMode, YALIGNMODE yMode, short xOffset, short yOffset) override;
    // Takes text in (replacing or appending) up to its terminator, the
    // buffer's capacity, or length characters (0: no limit); draws unless
    // the limit was reached first.
    int32_t drawText(const char* text, unsigned long length, bool replace) override;
    // Redraws the stored text in the new colours.
    int32_t onColorChanged() override;

    // The text buffer of size bytes, terminator included. 0x80000006 when it
    // exists, 0x80000001 for size 0; without memory the region stays
    // without one and refuses to draw.
    int32_t makeBuffer(unsigned long size);

    const char* getText() const { return buffer_; }

private:
    enum : uint32_t { kMaxLines = 5 };

    uint32_t xMode() const { return attributes_ >> 3 & 3; }
    uint32_t yMode() const { return attributes_ >> 5 & 3; }
    int32_t xOffset() const { return (int8_t)(attributes_ >> 7 & 0xFF); }
    int32_t yOffset() const { return (int8_t)(attributes_ >> 15 & 0xFF); }

    uint32_t attributes_ = 0;  // font flags 0..2, X align 3..4, Y align 5..6, X offset 7..14, Y offset 15..22
    char* buffer_ = nullptr;
    const T_FONT_COLLECTION* font_ = nullptr;
    const T_STRDECODER* decoder_ = &sDefaultStrDecoder;
    uint64_t capacity_ = 0;
};

}  // namespace MINILCD

#endif
