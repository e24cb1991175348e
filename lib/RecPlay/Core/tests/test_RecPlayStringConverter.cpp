/*
 * Checks conversion between UTF-16 bytes and UTF-8 in both directions, and a test for printable
 * UTF-8, largely through tables of input and expected result. The directions differ on failure:
 * utf16to8 leaves its output string as it was, while utf8to16 may already have written a
 * shortened, terminated text when the room runs out.
 */
#include <gtest/gtest.h>

#include "RecPlay/Core/RecPlayStringConverter.h"
#include "RecPlay/Core/tests/recplay_test_support.h"

using RecPlay::RecPlayStringConverter;
using recplaytest::Bytes;

TEST(RecPlayStringConverter, Utf16ToUtf8) {
    struct Case {
        Bytes data;
        // Counts 16-bit units, byte order mark included: FF FE 41 00 42 00 is 3 units for two
        // letters.
        unsigned count;
        // AUTO follows the mark and keeps it out of the text; with no mark the high byte comes
        // first, so 00 41 00 42 gives "AB". A zero unit ends the text, so 00 41 00 00 00 42 gives
        // "A", but as the first unit it is a failure.
        RecPlay::UTF16TYPE type;
        bool ok;
        std::string text;
    } cases[] = {
        {{0x00, 0x41, 0x00, 0x42}, 2, RecPlay::UTF16TYPE_AUTO, true, "AB"},
        {{0xFF, 0xFE, 0x41, 0x00, 0x42, 0x00}, 3, RecPlay::UTF16TYPE_AUTO, true, "AB"},
        {{0xFE, 0xFF, 0x00, 0x41}, 2, RecPlay::UTF16TYPE_AUTO, true, "A"},
        {{0x41, 0x00, 0x42, 0x00}, 2, RecPlay::UTF16TYPE_LE, true, "AB"},
        {{0x00, 0x41, 0x00, 0x00, 0x00, 0x42}, 3, RecPlay::UTF16TYPE_BE, true, "A"},
        {{0xD8, 0x3D, 0xDE, 0x00}, 2, RecPlay::UTF16TYPE_BE, true, "\xF0\x9F\x98\x80"},
        {{0x30, 0x42, 0x00, 0xE9}, 2, RecPlay::UTF16TYPE_BE, true, "\xE3\x81\x82\xC3\xA9"},
        // Unpaired surrogates become U+FFFD, and what follows keeps its place.
        {{0xDC, 0x00, 0x00, 0x41}, 2, RecPlay::UTF16TYPE_BE, true, "\xEF\xBF\xBD" "A"},
        {{0xD8, 0x00, 0x00, 0x41}, 2, RecPlay::UTF16TYPE_BE, true, "\xEF\xBF\xBD" "A"},
        {{0x00, 0x41, 0xD8, 0x3D}, 2, RecPlay::UTF16TYPE_BE, false, ""},  // cut pair
        {{0x00, 0x41}, 0, RecPlay::UTF16TYPE_BE, false, ""},
        {{0x00, 0x00, 0x00, 0x41}, 2, RecPlay::UTF16TYPE_BE, false, ""},
        {{0xFF, 0xFE}, 1, RecPlay::UTF16TYPE_AUTO, false, ""},
        {{0x00, 0x41}, 1, (RecPlay::UTF16TYPE)3, false, ""},
    };
    for (const Case& c : cases) {
        // Preset so that a failing conversion that touches its output is noticed.
        std::string out = "unchanged";
        const uint32_t r = RecPlayStringConverter::utf16to8(out, c.data.data(), c.count, c.type);
        EXPECT_EQ(r == 0, c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.text : std::string("unchanged"));
    }
    std::string out;
    EXPECT_EQ(RecPlayStringConverter::utf16to8(out, nullptr, 1, RecPlay::UTF16TYPE_BE), 0x80000000u);
}

TEST(RecPlayStringConverter, Utf8ToUtf16KeepsRoomForTheTerminator) {
    const unsigned char abc[] = "abc";
    Bytes out(8, 0xEE);
    // Six bytes hold three units, and "abc" needs four with its terminator. The call fails but
    // leaves "ab" properly ended, as the next check shows.
    EXPECT_EQ(RecPlayStringConverter::utf8to16(out.data(), 6, abc, 16), 0x80000000u);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 6), (Bytes{'a', 0, 'b', 0, 0, 0}));
    EXPECT_EQ(RecPlayStringConverter::utf8to16(out.data(), 8, abc, 16), 0u);
    EXPECT_EQ(out, (Bytes{'a', 0, 'b', 0, 'c', 0, 0, 0}));
    // A pair that no longer fits is not cut silently.
    const unsigned char smile[] = "a\xF0\x9F\x98\x80";
    EXPECT_EQ(RecPlayStringConverter::utf8to16(out.data(), 6, smile, 16), 0x80000000u);
    EXPECT_EQ(RecPlayStringConverter::utf8to16(out.data(), 8, smile, 16), 0u);
    EXPECT_EQ(out, (Bytes{'a', 0, 0x3D, 0xD8, 0x00, 0xDE, 0, 0}));
    // Too many characters, bad UTF-8, no room, nothing to write: nothing written.
    Bytes untouched(8, 0xEE);
    const unsigned char bad[] = "a\xC3";
    const unsigned char empty[] = "";
    // The last argument limits the characters read: "abc" has three, so a limit of 2 is refused.
    EXPECT_EQ(RecPlayStringConverter::utf8to16(untouched.data(), 8, abc, 2), 0x80000000u);
    EXPECT_EQ(RecPlayStringConverter::utf8to16(untouched.data(), 8, bad, 8), 0x80000000u);
    EXPECT_EQ(RecPlayStringConverter::utf8to16(untouched.data(), 1, abc, 8), 0x80000000u);
    EXPECT_EQ(RecPlayStringConverter::utf8to16(untouched.data(), 8, empty, 8), 0x80000000u);
    EXPECT_EQ(untouched, Bytes(8, 0xEE));
}

TEST(RecPlayStringConverter, PrintableUtf8) {
    struct Case {
        std::string text;
        bool printable;
    } cases[] = {
        {"Song 1", true},
        {"日本語のタイトル", true},
        {"caf\xC3\xA9", true},
        {"", true},
        {"tab\there", false},
        {std::string("nul\0x", 5), false},
        {"\xC3", false},              // cut sequence
        {"\xC0\xAF", false},          // overlong
        {"\xED\xA0\x80", false},      // surrogate
        {"\xC2\x85", false},          // C1 control
        {"\xFF", false},
    };
    // The size is passed along, so a NUL inside the text is judged as a character and does not end
    // it.
    for (const Case& c : cases)
        EXPECT_EQ(RecPlayStringConverter::isPrintableUtf8(c.text.data(), c.text.size()), c.printable) << c.text;
}
