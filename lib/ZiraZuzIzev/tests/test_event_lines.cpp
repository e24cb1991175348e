// The event record's CSV line: reading every field's forms, writing every
// kind, the round trip, and the value conversions beside them.
#include <gtest/gtest.h>

#include <string>

#include "ZiraZuzIzev/MMSEvent.h"

namespace {

using UI::MMSEvent;

// Checks the text form of an event, "time,address,kind,value", in both directions. Parsing tables
// pair each line with the fields expected from it, then built events are written, measured and
// parsed back, and finally the conversions between text, KVariant and QVariant are tried by
// themselves. Results come back beside a status, which the tests set beforehand to the opposite of
// what they expect, so a call that forgets to write it is noticed.
TEST(EventLine, ReadsEachFieldAsWrittenAndRefusesTheRest) {
    struct Case {
        const char* line;
        bool ok;
        qint64 time;
        const char* address;
        int kind;
        const char* value;  // as the kind writes it back
        bool mark;
    };
    // The value is everything after the third comma, so "5,/Test/Text:0,2,Vox, Lead" gives the
    // text "Vox, Lead", and a line ending in that comma gives an empty text. With fewer than three
    // commas, as in "5,/Test/S8:0,0", the line is refused. Numbers must be read to their end and
    // fit the kind: "1x", -1 for kind 1 and 1e50 for kind 3 all fail.
    const Case cases[] = {
        {"123,/ConsoleSetup/Common:0/SelectedCH:0,0,-32768", true, 123, "/ConsoleSetup/Common:0/SelectedCH:0", 0,
         "-32768", false},
        {"5,/Test/Text:0,2,Vox, Lead", true, 5, "/Test/Text:0", 2, "Vox, Lead", false},
        {"5,/Test/Text:0,2,", true, 5, "/Test/Text:0", 2, "", false},
        {"5,/Test/Text:0,2,Gr\xC3\xB6\xC3\x9F" "e \xE9\x9F\xB3", true, 5, "/Test/Text:0", 2,
         "Gr\xC3\xB6\xC3\x9F" "e \xE9\x9F\xB3", false},
        {"-7,/Test/U32:0,1,4294967295", true, -7, "/Test/U32:0", 1, "4294967295", false},
        {"9,/Test/S8:0,abc,17", true, 9, "/Test/S8:0", 0, "17", false},  // a kind that is no number is 0
        {"9,/Test/Real:0,3,1.23457e+06", true, 9, "/Test/Real:0", 3, "1234570", false},
        {"1,/Test/ZiraZuzIzev:0,0,1", true, 1, "/Test/ZiraZuzIzev:0", 0, "1", true},
        {"1,/Test/zirazuzizev:0,0,1", true, 1, "/Test/zirazuzizev:0", 0, "1", false},
        {"5,/Test/S8:0,4,AAAA", false, 0, "", 5, "", false},
        {"5,/Test/S8:0,5,1", false, 0, "", 5, "", false},
        {"5,/Test/S8:0,-1,1", false, 0, "", 5, "", false},
        {"5,/Test/S8:0,9,1", false, 0, "", 5, "", false},
        {"5,/Test/S8:0,0", false, 0, "", 5, "", false},
        {"12x,/Test/S8:0,0,1", false, 0, "", 5, "", false},
        {",/Test/S8:0,0,1", false, 0, "", 5, "", false},
        {"5,/Test/S8:0,0,1x", false, 0, "", 5, "", false},
        {"5,/Test/U8:0,1,-1", false, 0, "", 5, "", false},
        {"5,/Test/Real:0,3,1e50", false, 0, "", 5, "", false},
        {"", false, 0, "", 5, "", false},
    };
    for (const Case& c : cases) {
        kerr_t status = 1;
        const MMSEvent e = MMSEvent::fromCSVLine(QString::fromUtf8(c.line), status);
        EXPECT_EQ(status, c.ok ? 0 : KERR_FAIL) << c.line;
        // A refused line gives a blank event: time 0, no address and kind 5, even where the time
        // or address before the bad field could be read.
        EXPECT_EQ(e.time, c.time) << c.line;
        EXPECT_EQ(e.address.toStdString(), c.address) << c.line;
        EXPECT_EQ(e.value.getType(), c.kind) << c.line;
        EXPECT_EQ(e.isErrorLog, c.mark) << c.line;
        EXPECT_FALSE(e.isExecError) << c.line;
        if (!c.ok) continue;
        int kind = -1;
        QString text;
        // The parsed value is turned back into text, so the number itself is checked: 1.23457e+06
        // comes back as 1234570.
        EXPECT_EQ(UI::KVariantToString(e.value, kind, text), 0) << c.line;
        EXPECT_EQ(text.toStdString(), c.value) << c.line;
    }
}

// Sets the three fields that a line carries and leaves the two flags as the constructor made them.
MMSEvent eventOf(qint64 time, const char* address, const KVariant& value) {
    MMSEvent e;
    e.time = time;
    e.address = QString::fromUtf8(address);
    e.value = value;
    return e;
}

// Each event is written, compared with its exact line, and read back. The address, kind and value
// must survive, floats bit for bit in effect.
TEST(EventLine, WritesLinesThatReadBackAsTheSameEvent) {
    struct Case {
        MMSEvent event;
        const char* line;
    };
    // Floats take the shortest digits that still read back equal: 0.1f is written as 0.1, while
    // 1234567 needs seven digits and the largest negative float needs eight.
    const Case cases[] = {
        {eventOf(123, "/ConsoleSetup/Common:0/SelectedCH:0", KVariant(-32768)),
         "123,/ConsoleSetup/Common:0/SelectedCH:0,0,-32768"},
        {eventOf(1, "/Test/U32:0", KVariant(0xFFFFFFFFu)), "1,/Test/U32:0,1,4294967295"},
        {eventOf(2, "/Test/Text:0", KVariant("Vox, Lead", 32)), "2,/Test/Text:0,2,Vox, Lead"},
        {eventOf(3, "/Test/Text:0", KVariant("", 32)), "3,/Test/Text:0,2,"},
        {eventOf(4, "/Test/Real:0", KVariant(0.5f)), "4,/Test/Real:0,3,0.5"},
        {eventOf(5, "/Test/Real:0", KVariant(0.00001f)), "5,/Test/Real:0,3,1e-05"},
        // Six digits would bring 1234570 back.
        {eventOf(6, "/Test/Real:0", KVariant(1234567.0f)), "6,/Test/Real:0,3,1234567"},
        {eventOf(7, "/Test/Real:0", KVariant(0.1f)), "7,/Test/Real:0,3,0.1"},
        {eventOf(-8, "/Test/Real:0", KVariant(-3.4028235e38f)), "-8,/Test/Real:0,3,-3.4028235e+38"},
    };
    for (const Case& c : cases) {
        kerr_t status = 1;
        const QString line = MMSEvent::toCSVLine(c.event, status);
        EXPECT_EQ(status, 0) << c.line;
        EXPECT_EQ(line.toStdString(), c.line);
        // The length is computed without the line and must agree with it in QString characters,
        // with no line end counted.
        EXPECT_EQ(MMSEvent::csvLineLength(c.event, status), line.size()) << c.line;
        EXPECT_EQ(status, 0) << c.line;
        const MMSEvent back = MMSEvent::fromCSVLine(line, status);
        EXPECT_EQ(status, 0) << c.line;
        EXPECT_EQ(back.time, c.event.time) << c.line;
        EXPECT_EQ(back.address, c.event.address) << c.line;
        EXPECT_EQ(back.value.getType(), c.event.value.getType()) << c.line;
        EXPECT_TRUE(back.value == c.event.value) << c.line;
    }
}

// A byte block and an empty value have no text form here, and a line feed or carriage return
// inside a text would break one record into two lines. Both the writer and the length must refuse
// them.
TEST(EventLine, ValuesALineCannotHoldMakeNoLine) {
    const unsigned char bytes[] = {1, 2, 3};
    const KVariant values[] = {KVariant(bytes, 3), KVariant(), KVariant("two\nlines", 32),
                               KVariant("carriage\rreturn", 32)};
    for (const KVariant& v : values) {
        kerr_t status = 0;
        EXPECT_TRUE(MMSEvent::toCSVLine(eventOf(1, "/Test/Text:0", v), status).isEmpty());
        EXPECT_EQ(status, KERR_FAIL);
        // Reset so that the second call has to report its own failure.
        status = 0;
        EXPECT_EQ(MMSEvent::csvLineLength(eventOf(1, "/Test/Text:0", v), status), 0);
        EXPECT_EQ(status, KERR_FAIL);
    }
}

TEST(EventLine, KindsAndTableValues) {
    struct Kind {
        const char* text;
        int kind;
    };
    // Text that is no number counts as 0, the same as "0", whereas a number outside 0 to 5 becomes
    // 5.
    for (const Kind& k : {Kind{"0", 0}, Kind{"3", 3}, Kind{"4", 4}, Kind{"5", 5}, Kind{"-1", 5}, Kind{"9", 5},
                          Kind{"abc", 0}, Kind{"", 0}}) {
        EXPECT_EQ(UI::StringToKVariantType(QString::fromLatin1(k.text)), k.kind) << k.text;
    }
    EXPECT_EQ(UI::KVariantTypeToString(3), QStringLiteral("3"));

    QVariant v;
    EXPECT_EQ(UI::KVariantToQVariant(KVariant(-5), v), 0);
    EXPECT_EQ(v.type(), QVariant::Int);
    EXPECT_EQ(v.toInt(), -5);
    EXPECT_EQ(UI::KVariantToQVariant(KVariant(7u), v), 0);
    EXPECT_EQ(v.type(), QVariant::UInt);
    EXPECT_EQ(UI::KVariantToQVariant(KVariant("Gr\xC3\xB6\xC3\x9F" "e", 32), v), 0);
    EXPECT_EQ(v.toString(), QString::fromUtf8("Gr\xC3\xB6\xC3\x9F" "e"));
    EXPECT_EQ(UI::KVariantToQVariant(KVariant(0.5f), v), 0);
    EXPECT_EQ(v.toFloat(), 0.5f);
    // The same QVariant still holds 0.5 from the call before, so this also shows that a failure
    // clears it.
    EXPECT_EQ(UI::KVariantToQVariant(KVariant(), v), KERR_FAIL);
    EXPECT_FALSE(v.isValid());

    // A number that does not read is stored as 0 beside the failure.
    KVariant out(5);
    // The target starts as 5, so reading 0 afterwards proves that it was overwritten.
    EXPECT_EQ(UI::StringToKVariant(0, QStringLiteral("x"), out), KERR_FAIL);
    EXPECT_EQ(out.getType(), 0);
    EXPECT_EQ(out.toInt32(), 0);
    // Kind 4 cannot be read from text, and the target is left with kind 5 instead of its former
    // value.
    EXPECT_EQ(UI::StringToKVariant(4, QStringLiteral("x"), out), KERR_FAIL);
    EXPECT_EQ(out.getType(), 5);
}

}  // namespace
