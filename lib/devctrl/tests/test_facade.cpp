// The field facades: subscriber ids put into per-subscriber calls, read-only
// refusals, subscriptions ended on destruction, the link framework first,
// unit names and scratch copies.
#include <gtest/gtest.h>
#include <string.h>

#include <functional>

#include "MMS/IField.h"
#include "ParameterProc/ILinkFramework.h"
#include "devctrl/ReadonlyFacade.h"
#include "devctrl_fixture.h"

using namespace DeviceControl;
using namespace devctrltest;

namespace {

constexpr kerr_t kReadOnly = (kerr_t)0x8000000a;
constexpr kerr_t kNoField = (kerr_t)0x80000004;

// Reads from the field itself, so that neither a facade nor a link can influence the answer. The
// first index picks the InputChannel element and the second stays 0 for Level.
int level(MMS::IField& field, unsigned int channel) {
    KVariant v;
    const unsigned int ch[2] = {channel, 0};
    EXPECT_GE(field.getPrmFast(&v, nullptr, "Mixing", kLevel, ch, 2, 0, 0), 0);
    return v.toInt32();
}

// Answers the access with answer; counts the calls.
struct Link : ParameterProc::ILinkFramework {
    // By default the link declines everything. Tests change answer between calls to switch one
    // facade from unlinked to linked to failing.
    kerr_t answer = NOT_LINKED;
    int calls = 0;
    std::string unit, field;
    kerr_t setPrmFast(const KVariant&, const char* u, const char* f, const char*, const unsigned int*,
                      const unsigned int*, unsigned int, unsigned char, unsigned char, unsigned short, unsigned char,
                      unsigned int, const MMS::ISetChecker*) override {
        return seen(u, f);
    }
    kerr_t getPrmFast(KVariant* value, unsigned char*, const char* u, const char* f, const char*, const unsigned int*,
                      const unsigned int*, unsigned int, unsigned char, unsigned int) override {
        // The value is written even when answer is an error. A caller that falls back to the field
        // must therefore overwrite the 777, which LinkFrameworkComesFirst checks.
        if (answer != NOT_LINKED) *value = KVariant(777);
        return seen(u, f);
    }
    kerr_t getPrmMinFast(KVariant* value, const char* u, const char* f, const char*, const unsigned int*,
                         unsigned int) override {
        if (answer != NOT_LINKED) *value = KVariant(-1);
        return seen(u, f);
    }
    kerr_t getPrmMaxFast(KVariant*, const char* u, const char* f, const char*, const unsigned int*,
                         unsigned int) override {
        return seen(u, f);
    }
    // Copies the names into strings, so both must be non-null. The facade's unit name meets this,
    // as it is an empty string when no unit was given.
    kerr_t seen(const char* u, const char* f) {
        ++calls;
        unit = u;
        field = f;
        return answer;
    }
};

}  // namespace

TEST(Facade, ReadOnlyRefusesEveryWrite) {
    std::unique_ptr<MMS::Field> field = buildField({"Mixing"}, nullptr);
    ReadonlyFacade facade(field.get(), 5);
    // A facade without a field still answers kReadOnly to writes, so the refusal does not depend
    // on a field being present. Reads through it give kNoField.
    ReadonlyFacade fieldless;
    KVariantArray values(0, 4, 1);
    const unsigned int ch[2] = {1, 0};
    std::vector<unsigned char> image(64, 0);
    struct Case {
        const char* what;
        // The facade is a parameter of the stored call, so that one table can run against both
        // facades.
        std::function<kerr_t(ReadonlyFacade&)> call;
    } writes[] = {
        {"setPrmFast",
         [&](ReadonlyFacade& f) { return f.setPrmFast(KVariant(9), "Mixing", kLevel, ch, 2, 0, 0, 0, 0, nullptr); }},
        {"setPrm",
         [&](ReadonlyFacade& f) {
             return f.setPrm(KVariant(9), "Mixing", "InputChannel/Level", 18, ch, 2, 0, 0, 0, 0, nullptr);
         }},
        {"setPrmArray",
         [&](ReadonlyFacade& f) {
             return f.setPrmArray(values, "Mixing", "InputChannel/Level", 18, ch, ch, 2, 0, 0, 0, 0, 0, nullptr);
         }},
        {"importData",
         [&](ReadonlyFacade& f) {
             return f.importData(image.data(), 64, nullptr, 0, "Mixing", nullptr, 0, nullptr, 0, 0, 0, 0, nullptr);
         }},
        {"setDefaultPrms", [&](ReadonlyFacade& f) { return f.setDefaultPrms("Mixing", 0, 0); }},
    };
    // Level 1 starts at 0 and must still be 0 after each refusal, which catches a write that
    // reports an error but takes effect.
    for (const Case& c : writes) {
        EXPECT_EQ(c.call(facade), kReadOnly) << c.what;
        EXPECT_EQ(c.call(fieldless), kReadOnly) << c.what << " without field";
        EXPECT_EQ(level(*field, 1), 0) << c.what;
    }
    KVariant v;
    EXPECT_GE(facade.getPrm(&v, nullptr, "Mixing", "InputChannel/Level", 18, ch, 2, 0), 0);
    EXPECT_EQ(fieldless.getPrm(&v, nullptr, "Mixing", "InputChannel/Level", 18, ch, 2, 0), kNoField);
    // The writable facade has no blanket refusal, so here the missing field is what gets reported.
    ReadwriteFacade writableFieldless;
    EXPECT_EQ(writableFieldless.setPrm(KVariant(1), "Mixing", "InputChannel/Level", 18, ch, 2, 0, 0, 0, 0, nullptr),
              kNoField);
}

TEST(Facade, EachFacadeWorksUnderItsOwnSubscriber) {
    std::unique_ptr<MMS::Field> field = buildField({"Mixing"}, nullptr);
    // Two facades share one field and differ only in the id they add to each call, which is how
    // the field keeps their change flags apart.
    ReadwriteFacade a(field.get(), 11), b(field.get(), 12);
    ASSERT_EQ(a.subscribe(0, 1, false), 0);
    ASSERT_EQ(b.subscribe(0, 1, false), 0);
    EXPECT_TRUE(a.isSubscribed());
    // a's write does not flag a itself.
    ASSERT_GE(a.setPrmFast(KVariant(3), "Mixing", kLevel, kChannel0, 2, 0, 0, 0, 0, nullptr), 0);
    // Starting at 9, which is neither answer, shows that both flags were really written.
    unsigned char changedA = 9, changedB = 9;
    EXPECT_GE(a.isChangedFast(&changedA, "Mixing", kLevel, kChannel0, 2, 0), 0);
    EXPECT_GE(b.isChangedFast(&changedB, "Mixing", kLevel, kChannel0, 2, 0), 0);
    EXPECT_EQ(changedA, 0);
    EXPECT_EQ(changedB, 1);
    // The capacity of 5 passed below has to match these arrays. levels comes back as 2, the depth
    // of InputChannel/Level.
    unsigned int fast[5] = {}, ch[5] = {}, levels = 0;
    const unsigned int none[5] = {};
    // The first call reports the single change and clears it, so the same search from the all-zero
    // start then finds nothing and returns a negative status.
    EXPECT_GE(b.getChangedPrmAddrFast(fast, ch, &levels, 5, "Mixing", none, none, 0, 1), 0);
    EXPECT_EQ(levels, 2u);
    EXPECT_LT(b.getChangedPrmAddrFast(fast, ch, &levels, 5, "Mixing", none, none, 0, 1), 0);  // cleared
}

TEST(Facade, DestructionEndsOnlyItsOwnSubscription) {
    std::unique_ptr<MMS::Field> field = buildField({"Mixing"}, nullptr);
    {
        ReadonlyFacade subscribed(field.get(), 21);
        ASSERT_EQ(subscribed.subscribe(0, 1, false), 0);
        // A second subscription is refused without ending the first, so isSubscribed stays true.
        EXPECT_EQ(subscribed.subscribe(0, 1, false), (kerr_t)0x80000009);
        EXPECT_TRUE(subscribed.isSubscribed());
    }
    // Subscribing under id 21 works again only because the destructor of the first facade ended
    // its subscription.
    ReadonlyFacade again(field.get(), 21);
    ASSERT_EQ(again.subscribe(0, 1, false), 0);
    { ReadonlyFacade sharing(field.get(), 21); }                       // never subscribed
    // The field knows only the id, not the facade. Had the unsubscribed facade ended id 21 on
    // destruction, this call would succeed and the other facade would have lost its changes.
    EXPECT_EQ(field->subscribe(0, 21, 1, false), (kerr_t)0x80000009);  // still in force
}

TEST(Facade, LinkFrameworkComesFirst) {
    std::unique_ptr<MMS::Field> field = buildField({"Mixing"}, nullptr);
    Link link;
    // The last argument is the length of the unit name: "Engine00" has 8 characters.
    ReadwriteFacade facade(field.get(), 31, &link, "Engine00", 8);
    const unsigned int ch[2] = {2, 0};
    KVariant v;
    // Not linked: as without framework.
    ASSERT_GE(facade.setPrmFast(KVariant(5), "Mixing", kLevel, ch, 2, 0, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(level(*field, 2), 5);
    ASSERT_GE(facade.getPrmFast(&v, nullptr, "Mixing", kLevel, ch, 2, 0), 0);
    EXPECT_EQ(v.toInt32(), 5);
    EXPECT_EQ(link.unit, "Engine00");
    EXPECT_EQ(link.field, "Mixing");

    // Linked: the link answers and the field is not touched.
    link.answer = 0;
    // The write of 6 returns the link's 0, yet the field keeps the 5 from before. setPrm must
    // behave the same, because it converts its path and takes the same route.
    EXPECT_EQ(facade.setPrmFast(KVariant(6), "Mixing", kLevel, ch, 2, 0, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(facade.setPrm(KVariant(6), "Mixing", "InputChannel/Level", 18, ch, 2, 0, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(level(*field, 2), 5);
    EXPECT_EQ(facade.getPrmFast(&v, nullptr, "Mixing", kLevel, ch, 2, 0), 0);
    EXPECT_EQ(v.toInt32(), 777);
    // The limit queries also convert their path and ask the link first. The -1 can only come from
    // the link.
    EXPECT_EQ(facade.getPrmMin(&v, "Mixing", "InputChannel/Level", 18), 0);
    EXPECT_EQ(v.toInt32(), -1);

    // An error of the link sends the access to the field.
    link.answer = (kerr_t)0x80000000;
    // The link has already put 777 into the value when it fails, so reading 5 proves that the
    // field was asked afterwards.
    ASSERT_GE(facade.getPrmFast(&v, nullptr, "Mixing", kLevel, ch, 2, 0), 0);
    EXPECT_EQ(v.toInt32(), 5);

    // A path that does not convert goes straight to the field.
    link.answer = 0;
    const int before = link.calls;
    // With answer 0 the link would have made this call succeed. The negative status and the
    // unchanged call count both show that it was not asked.
    EXPECT_LT(facade.getPrm(&v, nullptr, "Mixing", "No/Such", 7, ch, 2, 0), 0);
    EXPECT_EQ(link.calls, before);
}

TEST(Facade, UnitNames) {
    const char kLong[] = "ABCDEFGHIJKLMNOPQRSTUVWX";  // 24
    struct Case {
        const char* unit;
        unsigned int length;
        const char* expected;
    } cases[] = {{kLong, 24, ""}, {kLong, 23, "ABCDEFGHIJKLMNOPQRSTUVW"}, {nullptr, 3, ""}, {"Eng", 3, "Eng"}};
    // A length of 24 gives an empty name, not a shortened one, while 23 takes just the first 23
    // characters of the longer text. A null name is empty whatever its length, and none of this
    // needs a field.
    for (const Case& c : cases) {
        ReadonlyFacade facade(nullptr, 0, nullptr, c.unit, c.length);
        EXPECT_STREQ(facade.unitName(), c.expected) << c.length;
    }
}

TEST(Facade, ScratchCopyHasTheStructureAndValues) {
    std::unique_ptr<MMS::Field> field = buildField({"Mixing", "Setup"}, nullptr);
    // This goes to the field directly, so the subscriber id that a facade would add is passed here
    // by hand as 0.
    ASSERT_GE(field->setPrmFast(KVariant(-7), "Mixing", kLevel, kChannel0, 2, 0, 0, 0, 0, 0, nullptr), 0);
    ReadwriteFacade facade(field.get(), 41);
    EXPECT_EQ(facade.createAlternateField(nullptr), (kerr_t)0x80000002);
    MMS::IField* copy = nullptr;
    ASSERT_EQ(facade.createAlternateField(&copy), 0);
    unsigned int roots = 0;
    ASSERT_GE(copy->getRootNum(&roots), 0);
    // Must stop the case on failure, since the loop below relies on there being two roots.
    ASSERT_EQ(roots, 2u);
    for (unsigned int i = 0; i < 2; ++i) {
        // The buffers are zeroed first, so a call that wrote nothing would compare as an empty
        // string instead of reading stray bytes.
        char a[24] = {}, b[24] = {};
        field->getRootIdentifier(a, i);
        copy->getRootIdentifier(b, i);
        EXPECT_STREQ(a, b);
    }
    EXPECT_EQ(level(*copy, 0), -7);
    EXPECT_EQ(copy->subscribe(0, 41, 1, false), (kerr_t)0x80000009);  // subscribed under the facade's id
    // The copy belongs to the caller until it is given back through the facade. Afterwards the
    // pointer is reused only as an output argument.
    EXPECT_EQ(facade.destroyAlternateField(copy), 0);

    ReadonlyFacade fieldless;
    EXPECT_EQ(fieldless.createAlternateField(&copy), kNoField);

    // A copy that cannot take every root is reported.
    std::unique_ptr<MMS::Field> partial = buildField({"Mixing"}, nullptr);
    // The destination comes first. It has only the Mixing root, so Setup from the source has no
    // place to go and the copy fails.
    EXPECT_LT(ReadonlyFacade::copyToAlternateField(partial.get(), field.get(), 41, 0), 0);
}
