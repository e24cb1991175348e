// A user-defined knob's Parameter2 arrives as stored text (project files,
// peers by sync): a fixed channel or a send destination as a packed channel
// identity in decimal. Any text reads as C's atoi reads text in the 32-bit
// signed range (leading white space, a sign, the digits up to the first
// other character) and as 0 outside that range or without digits, without
// undefined behaviour; the channel identity made of it answers its texts.
//
// Input: the whole input is the text, byte for byte (Latin-1).
#include <stdint.h>
#include <stdlib.h>

#include <QString>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Common/Widget_KnobTipItem.h"

namespace {

void check(bool ok) {
    if (!ok) abort();
}

bool isSpace(uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// atoi's reading for in-range text; 0 beyond the range.
unsigned int expected(const uint8_t* data, size_t size) {
    size_t i = 0;
    while (i < size && isSpace(data[i])) ++i;
    bool negative = false;
    if (i < size && (data[i] == '+' || data[i] == '-')) negative = data[i++] == '-';
    int64_t value = 0;
    for (; i < size && data[i] >= '0' && data[i] <= '9'; ++i) {
        value = value * 10 + (data[i] - '0');
        if (value > (int64_t)INT32_MAX + 1) return 0;
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return 0;
    return (unsigned int)(int32_t)value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), (int)size);
    const unsigned int packed = ORVANE::Widget_KnobTipItem::packedChannelOf(text);
    // The text ends at its first NUL, as the stored C string does.
    size_t length = 0;
    while (length < size && data[length] != 0) ++length;
    check(packed == expected(data, length));
    const ORVANE::OrvaneChInfo channel(packed);
    (void)channel.isValid();
    (void)channel.toString(0);
    (void)channel.toString(5);
    return 0;
}
