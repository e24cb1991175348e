// Field dumps: writing, restoring by root name, byte orders, filters, and
// damaged dumps that must neither hang nor leave a root half-written.
#include <stdint.h>
#include <string.h>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "MMS/CommonFunction.h"
#include "MMS/DumpHeaderInfo.h"
#include "MMS/MMSStatus.h"
#include "field_fixture.h"

using namespace MMS;
using namespace MMS::test;

namespace {

const unsigned int kCh[2] = {2, 1};
const unsigned int kNameCh[2] = {2, 0};
const unsigned int kFxValue[1] = {1};
const unsigned int kFxElement[1] = {3};

// Offsets in a dump of makeMix(): the Mix section first, then Fx.
const unsigned int kMixHeader = 48;               // root header of Mix
const unsigned int kMixExport = kMixHeader + 32;  // its "MMS" header
const unsigned int kMixUuid = kMixExport + 44;    // digest of its tags
const unsigned int kMixTags = kMixExport + 88;    // top "COL" tag
const unsigned int kChTag = kMixTags + 48 + 32;   // "COL" tag of Ch, after the Master "PR" tag

uint32_t load32(const std::vector<unsigned char>& d, unsigned int at) {
    uint32_t v;
    memcpy(&v, d.data() + at, 4);
    return v;
}
void store32(std::vector<unsigned char>& d, unsigned int at, uint32_t v) { memcpy(d.data() + at, &v, 4); }

// A field whose values differ from the defaults in both roots.
std::unique_ptr<Field> changedMix() {
    auto field = makeMix();
    field->setPrmFast(KVariant(5), "Mix", kMaster, kMaster, 1, 0, 0, 0, 0, 0, nullptr);
    field->setPrmFast(KVariant(500), "Mix", kLevel, kCh, 2, 0, 0, 0, 0, 0, nullptr);
    field->setPrmFast(KVariant("abc", 8), "Mix", kName, kNameCh, 2, 0, 0, 0, 0, 0, nullptr);
    field->setPrmFast(KVariant(9), "Fx", kFxValue, kFxElement, 1, 0, 0, 0, 0, 0, nullptr);
    return field;
}

bool mixRestored(IField& f) {
    return readInt(f, "Mix", kMaster, kMaster, 1) == 5 && readInt(f, "Mix", kLevel, kCh, 2) == 500;
}
bool mixUntouched(IField& f) {
    return readInt(f, "Mix", kMaster, kMaster, 1) == 0 && readInt(f, "Mix", kLevel, kCh, 2) == 0;
}
bool fxRestored(IField& f) { return readInt(f, "Fx", kFxValue, kFxElement, 1) == 9; }

TEST(Dump, RestoredIntoAFreshFieldDumpsTheSameBytes) {
    auto source = changedMix();
    unsigned int size = 0;
    ASSERT_EQ(source->getDumpSizeFast(&size), 0);
    std::vector<unsigned char> dump(size);
    unsigned int written = 0;
    ASSERT_EQ(source->getDumpFast(dump.data(), &written, size, 0, 0, 0), 0);
    EXPECT_EQ(written, size);
    EXPECT_EQ(memcmp(dump.data(), "MDF", 3), 0);
    EXPECT_EQ(dump[3], 48);
    EXPECT_EQ(load32(dump, 44), 2u);
    EXPECT_EQ(memcmp(dump.data() + kMixHeader, "MDR\x20Mix", 7), 0);

    auto target = makeMix();
    std::vector<unsigned char> copy = dump;
    EXPECT_EQ(target->setDumpFast(copy.data(), size, nullptr, 0, 0, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(dumpOf(*target), dump);
    KVariant name;
    EXPECT_GE(target->getPrmFast(&name, nullptr, "Mix", kName, kNameCh, 2, 0, 0), 0);
    EXPECT_STREQ(name.toString(), "abc");
}

TEST(Dump, OtherByteOrderRestoresTheSameValues) {
    auto source = changedMix();
    const unsigned char foreign = CommonFunction::isBigEndian() ? 1 : 2;
    std::vector<unsigned char> dump = dumpOf(*source, foreign);
    EXPECT_EQ(memcmp(dump.data() + 4, foreign == 2 ? "BIG" : "LIT", 4), 0);
    uint32_t count = load32(dump, 44);
    CommonFunction::swapEndian(&count, 4);
    EXPECT_EQ(count, 2u);

    auto target = makeMix();
    EXPECT_EQ(
        target->setDumpUsingMuchMemoryFast(dump.data(), (unsigned int)dump.size(), nullptr, 0, 0, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(dumpOf(*target), dumpOf(*source));
}

TEST(Dump, HeadersAndCapacities) {
    auto field = changedMix();
    std::vector<unsigned char> dump = dumpOf(*field);
    std::vector<unsigned char> buffer(dump.size() + 64);
    unsigned int size = 0;

    // Room for the first section and less than one more root header.
    const unsigned int first = kMixHeader + 32 + load32(dump, kMixHeader + 28);
    EXPECT_EQ(field->getDumpFast(buffer.data(), &size, first + 31, 0, 0, 0), 0);
    EXPECT_EQ(size, first);
    EXPECT_EQ(load32(buffer, 44), 1u);
    EXPECT_EQ(field->getDumpFast(buffer.data(), &size, 60, 0, 0, 0), 0);
    EXPECT_EQ(size, 48u);
    EXPECT_EQ(load32(buffer, 44), 0u);
    // A capacity that runs out inside a root's export fails the whole call.
    EXPECT_LT(field->getDumpFast(buffer.data(), &size, first + 40, 0, 0, 0), 0);
    EXPECT_EQ(field->getDumpFast(buffer.data(), &size, 4096, 0, 3, 0), (kerr_t)MMS_E_ARG);
    EXPECT_EQ(field->getDumpFast(buffer.data(), &size, 47, 0, 0, 0), (kerr_t)MMS_E_ARG);

    Field empty(nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(empty.getDumpSizeFast(&size), 0);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(empty.getDumpFast(buffer.data(), &size, 48, 0, 0, 0), 0);
    EXPECT_EQ(size, 48u);
    EXPECT_EQ(load32(buffer, 44), 0u);

    // Refused field headers change nothing.
    auto target = makeMix();
    std::vector<unsigned char> bad = dump;
    bad[2] = 'X';
    EXPECT_EQ(target->setDumpFast(bad.data(), (unsigned int)bad.size(), nullptr, 0, 0, 0, 0, 0, nullptr),
              (kerr_t)MMS_E_ARG);
    bad = dump;
    memcpy(bad.data() + 4, "MID", 4);
    EXPECT_EQ(target->setDumpFast(bad.data(), (unsigned int)bad.size(), nullptr, 0, 0, 0, 0, 0, nullptr),
              (kerr_t)MMS_E_ARG);
    EXPECT_EQ(target->setDumpFast(dump.data(), (unsigned int)dump.size(), dump.data(), 0, 0, 0, 0, 0, nullptr),
              (kerr_t)MMS_E_ARG);
    EXPECT_EQ(target->setDumpFast(dump.data(), 7, nullptr, 0, 0, 0, 0, 0, nullptr), (kerr_t)MMS_E_ARG);
    EXPECT_TRUE(mixUntouched(*target));

    // A root the field does not have is skipped.
    auto mixOnly = makeField(nullptr, nullptr, {{"Mix", mixDescriptor()}});
    std::vector<unsigned char> copy = dump;
    EXPECT_EQ(mixOnly->setDumpFast(copy.data(), (unsigned int)copy.size(), nullptr, 0, 0, 0, 0, 0, nullptr), 0);
    EXPECT_TRUE(mixRestored(*mixOnly));
}

TEST(Dump, SearchFindsSectionsByName) {
    auto field = changedMix();
    std::vector<unsigned char> dump = dumpOf(*field);
    const unsigned char* section = nullptr;
    T_DUMP_ROOT_HEADER header;
    ASSERT_EQ(DumpHeaderInfo::searchRootHeader(&section, &header, dump.data(), (unsigned int)dump.size(), 0, "Fx", 255),
              0);
    EXPECT_EQ(section, dump.data() + kMixHeader + 32 + load32(dump, kMixHeader + 28));
    EXPECT_STREQ(header.rootName, "Fx");
    EXPECT_EQ(
        DumpHeaderInfo::searchRootHeader(&section, &header, dump.data(), (unsigned int)dump.size(), 0, "Nope", 255),
        (kerr_t)MMS_E_NO_ITEM);
    // A count that ends the search before the section: 0, outputs untouched.
    section = nullptr;
    EXPECT_EQ(DumpHeaderInfo::searchRootHeader(&section, &header, dump.data(), (unsigned int)dump.size(), 1, "Fx", 255),
              0);
    EXPECT_EQ(section, nullptr);

    // Root headers that would not move the walk on, or move it backwards in
    // 32 bits: the search ends, and a restore through such a filter takes
    // nothing it cannot check against the filter.
    struct Damage {
        const char* what;
        unsigned int headerSize;
        uint32_t exportSize;
    } damages[] = {
        {"empty root header", 0, 0},
        {"export size wraps", 32, 0xFFFFFFF0u},
    };
    for (const Damage& d : damages) {
        std::vector<unsigned char> bad = dump;
        bad[kMixHeader + 3] = (unsigned char)d.headerSize;
        store32(bad, kMixHeader + 28, d.exportSize);
        EXPECT_EQ(DumpHeaderInfo::searchRootHeader(&section, &header, bad.data(), (unsigned int)bad.size(), 0, "Fx",
                                                   255),
                  (kerr_t)MMS_E_NO_ITEM)
            << d.what;
        auto target = makeMix();
        std::vector<unsigned char> copy = dump;
        EXPECT_EQ(target->setDumpFast(copy.data(), (unsigned int)copy.size(), bad.data(), (unsigned int)bad.size(), 0,
                                      0, 0, 0, nullptr),
                  (kerr_t)MMS_E_ARG)
            << d.what;
        EXPECT_TRUE(mixUntouched(*target)) << d.what;
        EXPECT_FALSE(fxRestored(*target)) << d.what;
    }
}

TEST(Dump, RestoreWakesOncePerChangedRootEvenWithOption02) {
    auto source = changedMix();
    std::vector<unsigned char> dump = dumpOf(*source);
    RecordingTrigger trigger;
    auto target = makeMix(&trigger);
    ASSERT_EQ(target->subscribe(0, 10, 1, false), 0);
    trigger.calls.clear();
    EXPECT_EQ(target->setDumpFast(dump.data(), (unsigned int)dump.size(), nullptr, 0, 0, 0, 0x02, 3, nullptr), 0);
    ASSERT_EQ(trigger.calls.size(), 2u);
    EXPECT_EQ(trigger.calls[0].writerId, 3u);
    // The same dump again changes nothing and wakes nobody.
    dump = dumpOf(*source);
    EXPECT_EQ(target->setDumpFast(dump.data(), (unsigned int)dump.size(), nullptr, 0, 0, 0, 0, 3, nullptr), 0);
    EXPECT_EQ(trigger.calls.size(), 2u);
}

TEST(Dump, FilterProtectsWhatItsBitsCover) {
    auto source = changedMix();
    std::vector<unsigned char> dump = dumpOf(*source);
    // The filter's Master holds all bits: protected; everything else 0.
    auto filterField = makeMix();
    filterField->setPrmFast(KVariant(-1), "Mix", kMaster, kMaster, 1, 0, 0, 0, 0, 0, nullptr);
    for (unsigned int ch = 0; ch < 4; ++ch) {
        const unsigned int at[2] = {ch, 0};
        filterField->setPrmFast(KVariant("", 8), "Mix", kName, at, 2, 0, 0, 0, 0, 0, nullptr);
    }
    std::vector<unsigned char> filter = dumpOf(*filterField);

    auto target = makeMix();
    target->setPrmFast(KVariant(1), "Mix", kMaster, kMaster, 1, 0, 0, 0, 0, 0, nullptr);
    std::vector<unsigned char> copy = dump;
    EXPECT_EQ(target->setDumpFast(copy.data(), (unsigned int)copy.size(), filter.data(), (unsigned int)filter.size(), 0,
                                  0, 0, 0, nullptr),
              0);
    EXPECT_EQ(readInt(*target, "Mix", kMaster, kMaster, 1), 1);
    EXPECT_EQ(readInt(*target, "Mix", kLevel, kCh, 2), 500);
    EXPECT_TRUE(fxRestored(*target));

    // A damaged filter section must not let the import overwrite what it protects.
    auto other = makeMix();
    other->setPrmFast(KVariant(1), "Mix", kMaster, kMaster, 1, 0, 0, 0, 0, 0, nullptr);
    std::vector<unsigned char> badFilter = filter;
    memcpy(badFilter.data() + kChTag, "XOL", 3);
    copy = dump;
    EXPECT_EQ(other->setDumpFast(copy.data(), (unsigned int)copy.size(), badFilter.data(),
                                 (unsigned int)badFilter.size(), 0, 0, 0, 0, nullptr),
              (kerr_t)MMS_E_ARG);
    EXPECT_EQ(readInt(*other, "Mix", kMaster, kMaster, 1), 1);
    EXPECT_EQ(readInt(*other, "Mix", kLevel, kCh, 2), 0);
    EXPECT_TRUE(fxRestored(*other));

    // A whole filter section of another structure: the root's import refuses
    // it, and the restore says so while the other root is still restored.
    auto foreignField = makeField(nullptr, nullptr, {{"Mix", fxDescriptor()}, {"Fx", fxDescriptor()}});
    std::vector<unsigned char> foreign = dumpOf(*foreignField);
    auto third = makeMix();
    copy = dump;
    EXPECT_EQ(third->setDumpFast(copy.data(), (unsigned int)copy.size(), foreign.data(), (unsigned int)foreign.size(),
                                 0, 0, 0, 0, nullptr),
              (kerr_t)MMS_E_ARG);
    EXPECT_TRUE(mixUntouched(*third));
    EXPECT_TRUE(fxRestored(*third));
}

TEST(Dump, DamagedDumpsEndOrSkipWholeAndSaySo) {
    auto source = changedMix();
    const std::vector<unsigned char> dump = dumpOf(*source);
    const unsigned int mixSection = 32 + load32(dump, kMixHeader + 28);
    const unsigned int fxHeader = kMixHeader + mixSection;
    struct Case {
        const char* what;
        std::function<void(std::vector<unsigned char>&)> damage;
        kerr_t result;
        bool mix, fx;  // restored
    } cases[] = {
        {"intact", [](std::vector<unsigned char>&) {}, 0, true, true},
        // A root header of size 0 with an export of size 0 would never move on.
        {"empty root header",
         [&](std::vector<unsigned char>& d) {
             d[kMixHeader + 3] = 0;
             store32(d, kMixHeader + 28, 0);
         },
         MMS_E_ARG, false, false},
        {"no root magic", [&](std::vector<unsigned char>& d) { d[kMixHeader] = 'X'; }, MMS_E_ARG, false, false},
        // Header plus export sizes that wrap in 32 bits.
        {"export size wraps", [&](std::vector<unsigned char>& d) { store32(d, kMixHeader + 28, 0xFFFFFFF0u); },
         MMS_E_ARG, false, false},
        {"more roots counted than present", [&](std::vector<unsigned char>& d) { store32(d, 44, 3); }, MMS_E_ARG, true,
         true},
        {"cut inside the second section", [&](std::vector<unsigned char>& d) { d.resize(fxHeader + 40); }, MMS_E_ARG,
         true, false},
        {"cut inside the second root header", [&](std::vector<unsigned char>& d) { d.resize(fxHeader + 10); },
         MMS_E_ARG, true, false},
        // Without the whole-section check the import would take Master and then
        // stop at the damaged child tag, reporting success.
        {"damaged tag behind an intact one",
         [&](std::vector<unsigned char>& d) {
             d[kMixUuid] ^= 0x01;
             memcpy(d.data() + kChTag, "XOL", 3);
         },
         MMS_E_ARG, false, true},
        {"tag sizes that do not add up",
         [&](std::vector<unsigned char>& d) { store32(d, kMixTags + 28, load32(d, kMixTags + 28) + 4); }, MMS_E_ARG,
         false, true},
        {"top elements placed beyond the values",
         [&](std::vector<unsigned char>& d) { store32(d, kMixTags + 36, 0x03000000u); }, MMS_E_ARG, false, true},
        {"values shorter than the tags",
         [&](std::vector<unsigned char>& d) { store32(d, kMixExport + 84, load32(d, kMixExport + 84) - 2); }, MMS_E_ARG,
         false, true},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> damaged = dump;
        c.damage(damaged);
        auto target = makeMix();
        EXPECT_EQ(target->setDumpFast(damaged.data(), (unsigned int)damaged.size(), nullptr, 0, 0, 0, 0, 0, nullptr),
                  c.result)
            << c.what;
        EXPECT_EQ(mixRestored(*target), c.mix) << c.what;
        if (!c.mix) {
            EXPECT_TRUE(mixUntouched(*target)) << c.what;
        }
        EXPECT_EQ(fxRestored(*target), c.fx) << c.what;
    }
}

TEST(Dump, StringWithoutMaximumTakesNoBytes) {
    // A string parameter without maximum holds nothing: the byte-order
    // conversion and the import by tag matching must not take it for bits.
    const char* older =
        "<function name=\"Z\"><collections><parameter name=\"Text\" type=\"string\"/>"
        "<parameter name=\"Word\" type=\"uint16_t\"/><parameter name=\"Bits\" type=\"bit\" arraysize=\"3\"/>"
        "</collections></function>";
    const char* newer =
        "<function name=\"Z\"><collections><parameter name=\"Text\" type=\"string\"/>"
        "<parameter name=\"Word\" type=\"uint16_t\"/><parameter name=\"Bits\" type=\"bit\" arraysize=\"3\"/>"
        "<parameter name=\"Extra\" type=\"uint8_t\"/></collections></function>";
    const unsigned int word[1] = {1}, bits[1] = {2}, zero[1] = {0}, second[1] = {1};
    auto source = makeField(nullptr, nullptr, {{"Z", newer}}, false);
    ASSERT_GE(source->setPrmFast(KVariant(0xBEEFu), "Z", word, zero, 1, 0, 0, 0, 0, 0, nullptr), 0);
    ASSERT_GE(source->setPrmFast(KVariant(1u), "Z", bits, second, 1, 0, 0, 0, 0, 0, nullptr), 0);
    for (unsigned char order : {1, 2}) {
        std::vector<unsigned char> dump = dumpOf(*source, order);
        auto same = makeField(nullptr, nullptr, {{"Z", newer}}, false);
        EXPECT_EQ(same->setDumpFast(dump.data(), (unsigned int)dump.size(), nullptr, 0, 0, 0, 0, 0, nullptr), 0);
        EXPECT_EQ(readInt(*same, "Z", word, zero, 1), 0xBEEF);
        dump = dumpOf(*source, order);
        auto old = makeField(nullptr, nullptr, {{"Z", older}}, false);
        EXPECT_EQ(old->setDumpFast(dump.data(), (unsigned int)dump.size(), nullptr, 0, 0, 0, 0, 0, nullptr), 0);
        EXPECT_EQ(readInt(*old, "Z", word, zero, 1), 0xBEEF) << (int)order;
        EXPECT_EQ(readInt(*old, "Z", bits, second, 1), 1) << (int)order;
    }
}

}  // namespace
