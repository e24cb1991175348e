// Console network messages: the bytes of built messages, the readers'
// checks and log lines, answer mapping, conversions, and the parameter
// messages' refusal of bad address levels.
#include <algorithm>
#include <gtest/gtest.h>

#include "comctrl/Core/MmsSynchronizerProtocol.h"
#include "comctrl/Core/comctrl_ConsoleNetworkProtocol.h"
#include "comctrl_test_util.h"
#include "klib/klib_loglimit.h"

using namespace ComControl;
using comctrltest::Bytes;
using comctrltest::LogCapture;

namespace {

// A whole message byte by byte: 0x11, a big-endian length, three command bytes and the number of
// items, then per item a type, a four-byte element count and the elements. The length leaves out
// the first five bytes, so 48 bytes in all give 0x2B = 43. The sum is 9 for the header, 9 for each
// U32 item, 15 for the first text and 6 for the empty one.
const Bytes kKeepAlive = {0x11, 0x00, 0x00, 0x00, 0x2B, 0x03, 0x01, 0x01, 0x04, 0x14, 0x00, 0x00, 0x00, 0x01, 0x00,
                          0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x31, 0x00, 0x00,
                          0x00, 0x0A, 'K',  'e',  'e',  'p',  'A',  'l',  'i',  'v',  'e',  0x00, 0x31, 0x00, 0x00,
                          0x00, 0x01, 0x00};

// Every builder call appends at pos and moves it on, so the calls must come in the order of the
// items. The final resize to pos cuts the unused rest of the 64 bytes, without which the
// comparison with kKeepAlive would fail.
Bytes buildKeepAlive() {
    Bytes b(64);
    uint32_t pos = 0;
    const uint32_t zero = 0;
    EXPECT_EQ(cnpMakeHeaderAndCommand(b.data(), 64, &pos, 0x030101, 4), 0);
    EXPECT_EQ(cnpMakeAddPrmTypeAndData(b.data(), 64, &pos, CNP_TYPE_U32, &zero, 1), 0);
    EXPECT_EQ(cnpMakeAddPrmTypeAndData(b.data(), 64, &pos, CNP_TYPE_U32, &zero, 1), 0);
    // Text counts include the terminating zero: nine letters make 10, and the empty text still has
    // one element.
    EXPECT_EQ(cnpMakeAddPrmTypeAndData(b.data(), 64, &pos, CNP_TYPE_TEXT, "KeepAlive", 10), 0);
    EXPECT_EQ(cnpMakeAddPrmTypeAndData(b.data(), 64, &pos, CNP_TYPE_TEXT, "", 1), 0);
    // Only now is the total size known. The finished message has to carry 43 in its length field
    // to equal kKeepAlive.
    EXPECT_EQ(cnpMakeFinish(b.data(), &pos), 0);
    b.resize(pos);
    return b;
}

// A message of one item: type, count, then raw element bytes.
Bytes oneItem(uint8_t type, uint32_t count, const Bytes& elements, uint8_t items = 1) {
    // The count and the number of items are written as given, without looking at the elements, so
    // that a test can build a message which contradicts itself. The head is 14 bytes: 9 of header,
    // one of type and four of count.
    Bytes m = {0x11, 0, 0, 0, 0, 0x01, 0x01, 0x01, items, type, (uint8_t)(count >> 24), (uint8_t)(count >> 16),
               (uint8_t)(count >> 8), (uint8_t)count};
    // Sized, then copied: g++ 12 misreads an insert at the end of a literal-built vector.
    const size_t head = m.size();
    m.resize(head + elements.size());
    std::copy(elements.begin(), elements.end(), m.begin() + (std::ptrdiff_t)head);
    // The length field is kept right even when the count is false, so cnpGetCommand() accepts the
    // message and the fault is left for the item readers to find. Two U8 elements make 16 bytes
    // and a length of 11.
    const uint32_t l = (uint32_t)m.size() - 5;
    m[1] = (uint8_t)(l >> 24), m[2] = (uint8_t)(l >> 16), m[3] = (uint8_t)(l >> 8), m[4] = (uint8_t)l;
    return m;
}

// The header has to pass its check before a cursor is set on the message. The cursor then stands
// on the first item, at index 0 and offset 9.
cnpGetHndl cursorOf(const Bytes& m) {
    uint32_t command = 0;
    EXPECT_EQ(cnpGetCommand(m.data(), (uint32_t)m.size(), 0x11, &command, nullptr), 0);
    cnpGetHndl c;
    EXPECT_EQ(cnpGetResetData(m.data(), &c), 0);
    return c;
}

}  // namespace

TEST(Messages, KeepAliveAndBeginRequestBytes) {
    EXPECT_EQ(buildKeepAlive(), kKeepAlive);
    EXPECT_EQ(kKeepAlive.size(), 48u);

    uint8_t b[64];
    uint32_t length = 0;
    ASSERT_EQ(MmsSynchronizerProtocol::Encode_AssociationBeginRequest(b, sizeof b, "Mixing", true, &length), 0);
    // The length is 22 because the message has 27 bytes: 9 of header, 12 for the name with its
    // zero, and 6 for the one-byte direction item. A true fromTarget is sent as 0x80.
    const Bytes expected = {0x11, 0, 0, 0, 22, 0x01, 0x01, 0x01, 2, 0x31, 0, 0, 0, 7, 'M', 'i', 'x', 'i',
                            'n',  'g', 0, 0x11, 0, 0, 0, 1, 0x80};
    EXPECT_EQ(Bytes(b, b + length), expected);
    const char* name = nullptr;
    bool fromTarget = false;
    ASSERT_EQ(MmsSynchronizerProtocol::Decode_AssociationBeginRequest(b, length, &name, &fromTarget), 0);
    EXPECT_STREQ(name, "Mixing");
    EXPECT_TRUE(fromTarget);
    // The last byte is the only element of the direction item. Changing it leaves the lengths and
    // types intact, so the refusal can come from the value alone.
    b[length - 1] = 0x40;  // neither direction
    EXPECT_EQ(MmsSynchronizerProtocol::Decode_AssociationBeginRequest(b, length, &name, &fromTarget),
              (kerr_t)0x80000004);
}

TEST(Messages, BuildersKeepToTheirCapacity) {
    uint8_t b[16];
    uint32_t pos = 0;
    // A command without items is just the header, 5 + 3 + 1 = 9 bytes, so a capacity of 9 fits
    // exactly and the 8 tried below is one short.
    ASSERT_EQ(cnpMakeSimpleCommand(b, 9, &pos, 0x010401), 0);
    EXPECT_EQ(pos, 9u);
    EXPECT_EQ(Bytes(b, b + 9), (Bytes{0x11, 0, 0, 0, 4, 0x01, 0x04, 0x01, 0}));
    EXPECT_EQ(cnpMakeSimpleCommand(b, 8, &pos, 0x010401), (kerr_t)0x80000003);
    // The header starts the buffer anew instead of going on at the old pos, which is why pos is 9
    // again further down.
    ASSERT_EQ(cnpMakeHeaderAndCommand(b, 16, &pos, 1, 1), 0);
    const uint32_t values[2] = {1, 2};
    // Two U32 values need 1 + 4 + 8 = 13 bytes, and only 7 of the 16 are left behind the header.
    // The refusal leaves pos at 9, so the half-built message is unchanged in length.
    EXPECT_EQ(cnpMakeAddPrmTypeAndData(b, 16, &pos, CNP_TYPE_U32, values, 2), (kerr_t)0x80000003);
    EXPECT_EQ(pos, 9u);
    // Type codes the builder doesn't take get a result of their own, different from the one for
    // lack of room.
    EXPECT_EQ(cnpMakeAddPrmTypeAndData(b, 16, &pos, 0x13, values, 1), (kerr_t)0x80000001);
    EXPECT_EQ(cnpMakeAddPrmTypeAndData(b, 16, &pos, 0x32, values, 1), (kerr_t)0x80000001);
}

// Widening follows the sign of the type in the message, not that of the type asked for. The byte
// 0xFF is -1 as S8 and becomes 0xFFFF in a U16, while as U8 it is 255 and becomes 0x00FF.
TEST(Messages, ValueReaderConvertsBySourceSign) {
    struct Case {
        uint8_t source;
        uint16_t expected[3];
    } cases[] = {{CNP_TYPE_S8, {0xFFFF, 0xFF80, 0x007F}}, {CNP_TYPE_U8, {0x00FF, 0x0080, 0x007F}}};
    for (const Case& c : cases) {
        const Bytes m = oneItem(c.source, 3, {0xFF, 0x80, 0x7F});
        cnpGetHndl cursor = cursorOf(m);
        // The room offered is one more than the three elements in the item. The fourth slot holds
        // a mark to show that only as many values are stored as were received.
        uint16_t out[4] = {1, 2, 3, 0xABCD};
        ASSERT_EQ(cnpGetDataValue(m.data(), &cursor, CNP_TYPE_U16, out, 4), 0);
        EXPECT_EQ(out[0], c.expected[0]);
        EXPECT_EQ(out[1], c.expected[1]);
        EXPECT_EQ(out[2], c.expected[2]);
        EXPECT_EQ(out[3], 0xABCD);  // beyond n untouched
        EXPECT_EQ(cursor.index, 1);
        // One item was taken: 9 bytes of header, 5 of type and count, and 3 elements put the
        // cursor at 17, the end of the message.
        EXPECT_EQ(cursor.offset, m.size());
    }
}

TEST(Messages, ReaderFailuresLogAndKeepOrMoveTheCursor) {
    LogCapture log;
    const Bytes two = oneItem(CNP_TYPE_U8, 2, {1, 2});
    cnpGetHndl c = cursorOf(two);
    uint8_t one[1];
    // Two elements don't fit into room for one. This refusal comes before the item is consumed, so
    // the cursor stays put and the caller could read again with more room.
    EXPECT_EQ(cnpGetDataValue(two.data(), &c, CNP_TYPE_U8, one, 1), (kerr_t)0x80000004);
    EXPECT_TRUE(log.contains("(Parse Error 3)"));
    EXPECT_EQ(c.index, 0);
    EXPECT_EQ(c.offset, 9u);

    const Bytes text = oneItem(CNP_TYPE_TEXT, 2, {'a', 0});
    c = cursorOf(text);
    uint8_t out[4];
    // A text can't be read as a number. Unlike the refusal above, this one comes after the cursor
    // has moved, so the item can't be read a second time.
    EXPECT_EQ(cnpGetDataValue(text.data(), &c, CNP_TYPE_U8, out, 4), (kerr_t)0x80000004);
    EXPECT_TRUE(log.contains("Parameter FromType String"));
    EXPECT_EQ(c.index, 1);  // consumed at step 7

    // Counts near 2^32 and lengths one off: refused, nothing read beyond.
    struct Case {
        // The second count is chosen for its product: 0x40000001 * 4 is 0x100000004, which in 32
        // bits is 4, just the number of bytes present. A check that multiplied in 32 bits would
        // let it pass. The third case has 7 bytes where two elements need 8.
        Bytes message;
        const char* line;
    } cases[] = {
        {oneItem(CNP_TYPE_U32, 0xFFFFFFFFu, {0, 0, 0, 1}), "想定サイズ"},
        {oneItem(CNP_TYPE_U32, 0x40000001u, {0, 0, 0, 1}), "想定サイズ"},
        {oneItem(CNP_TYPE_U32, 2, {0, 0, 0, 1, 0, 0, 0}), "想定サイズ"},
        {oneItem(CNP_TYPE_U32, 1, {0, 0, 0, 1}, 2), "データがあると思われる位置"},
        {oneItem(CNP_TYPE_U32, 1, {0, 0, 0, 1}, 1), "パラメータ数"},
    };
    uint32_t peer = 0x0A000001;
    for (Case& k : cases) {
        // Lines of an earlier case must not satisfy this one, since the first three cases look for
        // the same text.
        log.lines.clear();
        // A statement is heard once a period from one peer: each case is
        // another peer's.
        KLIB::LogSource source(peer++);
        c = cursorOf(k.message);
        uint32_t v[4] = {};
        kerr_t r = cnpGetDataValue(k.message.data(), &c, CNP_TYPE_U32, v, 4);
        // A message whose one item is sound fails only when a further item is asked for, so a
        // successful read is followed by a second. The last two cases differ in the header: one
        // announces two items but holds one, the other announces one and has it read twice.
        if (r == 0) r = cnpGetDataValue(k.message.data(), &c, CNP_TYPE_U32, v, 4);
        EXPECT_EQ(r, (kerr_t)0x80000004);
        EXPECT_TRUE(log.contains(k.line)) << k.line;
    }
    // A count past the end also fails the pointer and variant readers.
    const Bytes huge = oneItem(CNP_TYPE_TEXT, 0xFFFFFFFFu, {'a', 0});
    c = cursorOf(huge);
    const uint8_t* p = nullptr;
    EXPECT_EQ(cnpGetDataPtr(huge.data(), &c, true, &p, nullptr), (kerr_t)0x80000004);
    EXPECT_TRUE(log.contains("cnpGetDataPtr (Error:parse 2)"));
    // Both counted bytes are letters. A text has to hold its zero within its count, or string
    // functions given the pointer would run on past the message.
    const Bytes unterminated = oneItem(CNP_TYPE_TEXT, 2, {'a', 'b'});
    c = cursorOf(unterminated);
    EXPECT_EQ(cnpGetDataPtr(unterminated.data(), &c, true, &p, nullptr), (kerr_t)0x80000004);
    EXPECT_TRUE(log.contains("cnpGetDataPtr (Error:parse 3)"));
    // The variant reader hands out a single value, so an item with two elements is refused, though
    // each element is valid.
    const Bytes pair = oneItem(CNP_TYPE_U32, 2, {0, 0, 0, 1, 0, 0, 0, 2});
    c = cursorOf(pair);
    KVariant value;
    EXPECT_EQ(cnpGetDataValueForSetPrm(pair.data(), &c, &value), (kerr_t)0x80000004);
    EXPECT_TRUE(log.contains("cnpGetDataValueForSetPrm (Error:parse 2)"));

    // The header check matches the real length.
    Bytes longer = kKeepAlive;
    // The length field still says 43, but 49 bytes would need 44. A message longer than it claims
    // is refused as well as a shorter one.
    longer.push_back(0);
    uint32_t command = 0;
    EXPECT_EQ(cnpGetCommand(longer.data(), (uint32_t)longer.size(), 0x11, &command, nullptr), (kerr_t)0x80000004);
    EXPECT_TRUE(log.contains("cnpGetCommand (Error:size)"));
}

TEST(Messages, EmptyTextItems) {
    // A text of count 0 is valid and comes back as a null pointer with a count of 0. It differs
    // from an empty text, which has count 1 and holds its zero.
    const Bytes absent = oneItem(CNP_TYPE_TEXT, 0, {});
    cnpGetHndl c = cursorOf(absent);
    // Both outputs start with values the reader would not give, so the checks prove that it wrote
    // them.
    const uint8_t* p = (const uint8_t*)1;
    uint32_t n = 9;
    ASSERT_EQ(cnpGetDataPtr(absent.data(), &c, true, &p, &n), 0);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(n, 0u);
    // The bytes 0xFF 0xFE are 65534 unsigned; as S16 they are 65534 - 65536 = -2, and the variant
    // must hold the extended sign.
    const Bytes signedValue = oneItem(CNP_TYPE_S16, 1, {0xFF, 0xFE});
    c = cursorOf(signedValue);
    KVariant v;
    ASSERT_EQ(cnpGetDataValueForSetPrm(signedValue.data(), &c, &v), 0);
    EXPECT_EQ(v.getType(), 0);
    EXPECT_EQ(v.toInt32(), -2);
}

TEST(Messages, AnswersConversionsAndOrigins) {
    struct {
        // Results that are not negative all become 0, as 5 shows, and a code outside the small
        // general group, such as 0x80003002, passes unchanged. The general codes are renumbered,
        // and several may share one answer: 2 and 3 both become 4, 1 and 7 both become 0.
        uint32_t code, expected;
    } answers[] = {{0, 0},
                   {5, 0},
                   {0x80003002, 0x80003002},
                   {0x80000002, 0x80000004},
                   {0x80000003, 0x80000004},
                   {0x80000004, 0x80000001},
                   {0x80000005, 0x80000002},
                   {0x80000006, 0x80000003},
                   {0x80000007, 0x80000000},
                   {0x80000001, 0x80000000}};
    for (auto& a : answers) EXPECT_EQ((uint32_t)cnpGetAnswer((kerr_t)a.code), a.expected) << std::hex << a.code;

    const uint8_t fffe[2] = {0xFF, 0xFE};
    EXPECT_EQ(Utility::toInt(fffe, 2), -2);
    EXPECT_EQ(Utility::toUint(fffe, 2), 65534u);
    uint8_t b[5];
    // A width of five bytes is more than a 32-bit value has and is refused.
    EXPECT_EQ(Utility::fromUint(b, 5, 1), (kerr_t)0x80000000);
    ASSERT_EQ(Utility::fromFloat(b, 1.5f), 0);
    // 1.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(Utility::toFloat(b), 1.5f);
    EXPECT_EQ(Utility::toFloat(nullptr), 2147483648.0f);

    FactorConverter::ConvertedInfoOnReceive r;
    // The flag tells the server's side from the client's. A client doesn't apply what comes in
    // marked 0xA0, as that is its own change returning; 0xA1 is the server's change and is applied
    // with factor 240. A server applies 0xA0 and notes in serverSide where it stands.
    FactorConverter::commFactorToMmsFactor(&r, false, 240, 0xA0);
    EXPECT_EQ(r.apply, 0);
    FactorConverter::commFactorToMmsFactor(&r, false, 240, 0xA1);
    EXPECT_EQ(r.apply, 1);
    EXPECT_EQ(r.factor, 0xF0);
    EXPECT_EQ(r.serverSide, 0);
    FactorConverter::commFactorToMmsFactor(&r, true, 240, 0xA0);
    EXPECT_EQ(r.apply, 1);
    EXPECT_EQ(r.factor, 240);
    EXPECT_EQ(r.serverSide, 1);
    FactorConverter::ConvertedInfoOnSend s;
    // A server marks a change 0xA0 when its factor equals the base 240, which means it came from a
    // client, and 0xA1 for any other factor. A client sends 0xA0 in either case, even for factor
    // 1.
    FactorConverter::mmsFactorToCommFactor(&s, true, 240, 240);
    EXPECT_EQ(s.factor, 0xA0u);
    FactorConverter::mmsFactorToCommFactor(&s, true, 240, 1);
    EXPECT_EQ(s.factor, 0xA1u);
    FactorConverter::mmsFactorToCommFactor(&s, false, 240, 1);
    EXPECT_EQ(s.factor, 0xA0u);
}

namespace {
// A SetParameter with the given level count and element counts of items 5
// and 6, built by hand.
Bytes setParameter(uint16_t levels, uint32_t addressCount, uint32_t indexCount) {
    Bytes b(512);
    uint32_t pos = 0;
    const uint8_t zero = 0;
    // One element more than asked for keeps data() a valid pointer when the count is 0.
    std::vector<uint32_t> address(addressCount + 1, 1), indices(indexCount + 1, 0);
    const uint32_t factor = 0xA1;
    const int32_t value = 7;
    cnpMakeHeaderAndCommand(b.data(), 512, &pos, MmsSynchronizerProtocol::CMD_SET_PARAMETER, 8);
    cnpMakeAddPrmTypeAndData(b.data(), 512, &pos, CNP_TYPE_U8, &zero, 1);
    cnpMakeAddPrmTypeAndData(b.data(), 512, &pos, CNP_TYPE_TEXT, "Mixing", 7);
    cnpMakeAddPrmTypeAndData(b.data(), 512, &pos, CNP_TYPE_TEXT, "Mixing", 7);
    // The level count is an item of its own, apart from the element counts of the next two, so the
    // three can be made to disagree.
    cnpMakeAddPrmTypeAndData(b.data(), 512, &pos, CNP_TYPE_U16, &levels, 1);
    cnpMakeAddPrmTypeAndData(b.data(), 512, &pos, CNP_TYPE_U32, address.data(), addressCount);
    cnpMakeAddPrmTypeAndData(b.data(), 512, &pos, CNP_TYPE_U32, indices.data(), indexCount);
    cnpMakeAddPrmTypeAndData(b.data(), 512, &pos, CNP_TYPE_U32, &factor, 1);
    cnpMakeAddPrmTypeAndData(b.data(), 512, &pos, CNP_TYPE_S32, &value, 1);
    cnpMakeFinish(b.data(), &pos);
    b.resize(pos);
    return b;
}
}  // namespace

TEST(Messages, SetParameterRoundTripAndLevelRefusals) {
    uint8_t b[256];
    uint32_t length = 0;
    const uint32_t fast[2] = {3, 1}, indices[2] = {5, 0};
    ASSERT_EQ(MmsSynchronizerProtocol::Encode_SetParameter(b, sizeof b, KVariant(-5), 0xA1, "Mixing", "Mixing",
                                                           nullptr, fast, indices, 2, &length),
              0);
    KVariant v;
    uint32_t factor = 0, gotFast[5] = {}, gotIndices[5] = {}, levels = 9;
    const char *sync = nullptr, *root = nullptr, *text = nullptr;
    ASSERT_EQ(MmsSynchronizerProtocol::Decode_SetParameter(b, length, &v, &factor, &sync, &root, &text, gotFast,
                                                           gotIndices, &levels, 5),
              0);
    EXPECT_EQ(v.toInt32(), -5);
    EXPECT_EQ(factor, 0xA1u);
    EXPECT_EQ(levels, 2u);
    EXPECT_EQ(gotFast[0], 3u);
    EXPECT_EQ(gotIndices[0], 5u);
    EXPECT_EQ(text, nullptr);
    // One byte less than the header's length claims: refused as a whole.
    EXPECT_EQ(MmsSynchronizerProtocol::Decode_SetParameter(b, length - 1, &v, &factor, &sync, &root, &text, gotFast,
                                                           gotIndices, &levels, 5),
              (kerr_t)0x80000004);
    // Levels 0: a fast-address and an index item of count 0.
    ASSERT_EQ(MmsSynchronizerProtocol::Encode_SetParameter(b, sizeof b, KVariant(1u), 0xA0, "Mixing", nullptr,
                                                           nullptr, nullptr, nullptr, 0, &length),
              0);
    ASSERT_EQ(MmsSynchronizerProtocol::Decode_SetParameter(b, length, &v, &factor, &sync, &root, &text, gotFast,
                                                           gotIndices, &levels, 5),
              0);
    EXPECT_EQ(levels, 0u);
    EXPECT_EQ(root, nullptr);
    // The encoder refuses a float value, though every other argument is the same as in the call
    // that passed.
    EXPECT_EQ(MmsSynchronizerProtocol::Encode_SetParameter(b, sizeof b, KVariant(1.5f), 0xA0, "Mixing", nullptr,
                                                           nullptr, nullptr, nullptr, 0, &length),
              (kerr_t)0x80000000);

    struct Case {
        uint16_t levels;
        // The caller has room for five levels. The first two cases announce six, once with lists
        // of five and once with six; the others announce a number that one or both lists don't
        // match, down to no levels with one address.
        uint32_t address, index;
    } bad[] = {{6, 5, 5}, {6, 6, 6}, {2, 3, 2}, {2, 2, 1}, {3, 2, 2}, {0, 1, 0}};
    LogCapture log;
    for (const Case& c : bad) {
        const Bytes m = setParameter(c.levels, c.address, c.index);
        // Six slots while the decoder is told five: the last one lies just past the stated room
        // and would show a copy that went by the message's own count.
        uint32_t sentinel[6] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
        uint32_t sentinelIdx[6] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
        levels = 0xEE;
        EXPECT_EQ(MmsSynchronizerProtocol::Decode_SetParameter(m.data(), (uint32_t)m.size(), &v, &factor, &sync,
                                                               &root, &text, sentinel, sentinelIdx, &levels, 5),
                  (kerr_t)0x80000004)
            << c.levels << " " << c.address << " " << c.index;
        EXPECT_EQ(levels, 0xEEu);  // nothing handed out
        EXPECT_EQ(sentinel[5], 0xEEu);
        EXPECT_EQ(sentinelIdx[5], 0xEEu);
    }
    // The same builder with counts that agree is accepted, so the refusals above come from the
    // levels and not from the way the message was built.
    const Bytes good = setParameter(2, 2, 2);
    EXPECT_EQ(MmsSynchronizerProtocol::Decode_SetParameter(good.data(), (uint32_t)good.size(), &v, &factor, &sync,
                                                           &root, &text, gotFast, gotIndices, &levels, 5),
              0);
}
