// The assignment vocabularies of the user-defined keys, knobs and foot
// switch, with the channel lists built from the product's channels.
#include <gtest/gtest.h>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Setting/Util_userDefinedFootSwitch.h"
#include "OrvaneGUI/Setting/Util_userDefinedKey.h"
#include "OrvaneGUI/Setting/Util_userDefinedKnob.h"

using namespace ORVANE;

namespace {

// Each test starts with the lists built for PRODUCT_RV8 and ends with them deleted and the product
// type put back. The lists are filled through static calls and are not part of the three
// vocabulary objects, so lists left behind by one test would still be there in the next.
class UDVocabularyTest : public ::testing::Test {
protected:
    // A failed ASSERT in useProduct() counts as a fatal failure of SetUp(), and gtest then skips
    // the test body. When a test body calls useProduct() itself, the same failure ends that helper
    // alone and the test runs on.
    void SetUp() override { useProduct(PRODUCT_RV8); }
    void TearDown() override {
        (void)Util_userDefinedKey::deleteItemInfo();
        // Both resets are needed: the product type is set in one class and OrvaneChInfo has a
        // reset of its own, the same pair that useProduct() calls.
        OrvaneProductInfo::getInstance()->test_SetProductType(PRODUCT_NONE);
        OrvaneChInfo::test_ResetProductType();
    }
    // The product type has to be in place before the two initialize() calls, because the channel
    // lists are built from that product's channels. It returns void, as the ASSERT macros require.
    void useProduct(ProductType type) {
        OrvaneProductInfo::getInstance()->test_SetProductType(type);
        OrvaneChInfo::test_ResetProductType();
        ASSERT_EQ(Util_userDefinedKey::initialize(), 0);
        ASSERT_EQ(Util_userDefinedKnob::initialize(), 0);
    }
    // The titles of a parameter-2 list, copied out of the shared list.
    static QStringList param2Titles(Util_userDefinedCore& v, int f, int p1) {
        // The vocabulary hands out a function, not a list, and nullptr where the pair has no
        // parameter 2 list. Both nullptr and an empty list come out of here as an empty
        // QStringList, so tests that care about nullptr ask getFuncGetTitleParam2() directly.
        TitleListFunc titles = v.getFuncGetTitleParam2(f, p1);
        return titles != nullptr ? QStringList(titles(p1)) : QStringList();
    }
    // Counts by asking for index 0, 1, 2 and so on until one is refused, so the accepted indexes
    // must run without a gap from 0. A check that refused nothing would keep this loop running.
    static int param2Count(Util_userDefinedCore& v, int f, int p1) {
        int n = 0;
        while (v.checkSelectedParam2Value(f, p1, n)) ++n;
        return n;
    }

    // The fixture's members are constructed before SetUp() runs, so these objects exist before the
    // lists do and must look the lists up at each call.
    Util_userDefinedKey key;
    Util_userDefinedKnob knob;
    Util_userDefinedFootSwitch foot;
};

// Input 1: category 3, id 0, module mask 202441.
const char* const kInput1 = "201529033";

// Reads the length of each list in two ways, by the indexes that are accepted and by the titles
// that are handed out. The two must agree, or an index could be accepted that has no title to
// show.
TEST_F(UDVocabularyTest, ChannelListsHaveTheProductsEntries) {
    struct Case {
        Util_userDefinedCore* vocabulary;
        int function, param1, count;
        const char* first;  // nullptr: not checked
    };
    // CH SELECT has 34 entries and CH ON has 30 because the select list names the sides of a pair
    // one by one, such as ST IN L and ST IN R, where the CH ON list has a single ST IN.
    const Case cases[] = {
        {&key, 1, 1, 8, kInput1},     // AUTOMIXER / SPECIFIC CH
        {&key, 3, 0, 30, kInput1},    // CH ON
        {&key, 4, 2, 34, kInput1},    // CH SELECT
        {&key, 5, 0, 30, kInput1},    // CUE
        {&key, 12, 1, 34, nullptr},   // OSCILLATOR
        {&knob, 2, 0, 30, kInput1},   // knob CH LEVEL: the CH ON list
        {&knob, 5, 10, 8, nullptr},   // knob SEND LEVEL targets
        {&foot, 6, 0, 30, kInput1},   // foot switch CUE: the keys' list
    };
    for (const Case& c : cases) {
        // The trace leaves out the vocabulary, which is enough while no two rows share the same
        // function and parameter 1 numbers.
        SCOPED_TRACE(testing::Message() << c.function << "/" << c.param1);
        EXPECT_EQ(param2Count(*c.vocabulary, c.function, c.param1), c.count);
        EXPECT_EQ(param2Titles(*c.vocabulary, c.function, c.param1).size(), c.count);
        // The stored text of a channel is its number in decimal, not its title: kInput1 is 3 x
        // 2^26 = 201326592 plus 202441, which makes 201529033.
        if (c.first != nullptr)
            EXPECT_EQ(c.vocabulary->getMMSStringParam2(c.function, c.param1, 0), QString::fromLatin1(c.first));
    }
    // Sends-on-fader buses are parameter-1 choices, each with its own mode list.
    EXPECT_EQ(Util_userDefinedKey::getTitleParam1Text(16).size(), 10);
    // With ten choices, index 9 is the last one accepted and 10 the first one refused.
    EXPECT_TRUE(key.checkSelectedParam1Value(16, 9));
    EXPECT_FALSE(key.checkSelectedParam1Value(16, 10));
    EXPECT_EQ(param2Titles(key, 16, 9), (QStringList{"Normal", "With Cue"}));
    // In a mode list the stored text equals the title, unlike the channel lists, which store a
    // number.
    EXPECT_EQ(key.getMMSStringParam2(16, 9, 1), QStringLiteral("With Cue"));
}

// Compares a list that names sides with one that names pairs, then checks the order of the send
// targets.
TEST_F(UDVocabularyTest, ChannelTitlesNamePairsAndSides) {
    const QStringList select = param2Titles(key, 4, 2);
    for (const char* t : {"ST IN L", "ST IN R", "FX RTN 1L", "FX RTN 1R", "FX RTN 2L", "FX RTN 2R", "STEREO R"})
        EXPECT_TRUE(select.contains(QString::fromLatin1(t))) << t;
    const QStringList on = param2Titles(key, 3, 0);
    EXPECT_TRUE(on.contains(QStringLiteral("ST IN")));
    EXPECT_TRUE(on.contains(QStringLiteral("FX RTN 2")));
    EXPECT_FALSE(on.contains(QStringLiteral("ST IN L")));
    EXPECT_EQ(on.first(), QStringLiteral("CH 1"));
    // The order matters as well as the names, since an assignment is picked by position: position
    // 1 is FX 2.
    EXPECT_EQ(param2Titles(knob, 5, 10),
              (QStringList{"FX 1", "FX 2", "MIX 1", "MIX 2", "MIX 3", "MIX 4", "MIX 5", "MIX 6"}));
    // The second send target is effect return id 2 (the second pair).
    EXPECT_EQ(knob.getMMSStringParam2(5, 10, 1),
              QString::number(OrvaneChInfo(OrvaneChInfo::CH_CAT_FX_RTN, 2, true).toData()));
}

// After the delete, reads must give empty answers at indexes that were valid a moment before.
TEST_F(UDVocabularyTest, DeleteItemInfoEmptiesEveryBuiltList) {
    ASSERT_EQ(Util_userDefinedKey::deleteItemInfo(), 0);
    // These are the five key lists whose lengths ChannelListsHaveTheProductsEntries checks, so
    // each of them is known to have had entries before the delete.
    for (auto fp : {std::make_pair(1, 1), std::make_pair(3, 0), std::make_pair(4, 2), std::make_pair(5, 0),
                    std::make_pair(12, 1)}) {
        EXPECT_EQ(param2Count(key, fp.first, fp.second), 0) << fp.first;
        EXPECT_TRUE(param2Titles(key, fp.first, fp.second).isEmpty()) << fp.first;
    }
    // Index 0 is now past the end, and the answer is an empty string.
    EXPECT_EQ(key.getMMSStringParam2(3, 0, 0), QString());
    EXPECT_TRUE(Util_userDefinedKey::getTitleParam1Text(16).isEmpty());
    EXPECT_FALSE(key.checkSelectedParam1Value(16, 0));
    // The knob lists go with the keys' delete call; no knob call is made here. Knob function 2
    // uses the CH ON list.
    EXPECT_EQ(param2Count(knob, 5, 10), 0);
    EXPECT_EQ(param2Count(knob, 2, 0), 0);
    QString t[3];
    // The same arguments succeed in KeyDisplayTexts. They fail here because CH 1 can no longer be
    // found in the emptied list.
    EXPECT_FALSE(Util_userDefinedKey::getDispParameterText("CH ON", "SPECIFIC CH", kInput1, "", t[0], t[1], t[2]));
}

// One call of getDispParameterText(): four stored texts in, then the expected answer and the three
// display texts.
struct DispCase {
    const char* function;
    const char* param1;
    const char* param2;
    const char* option;
    bool result;
    // "?" stands for a text that the call must leave untouched.
    const char* texts[3];
};

TEST_F(UDVocabularyTest, KeyDisplayTexts) {
    // The texts are filled from left to right, and the first part that is not found ends the call
    // with false. An unknown function, such as "cue" in lower case, leaves all three untouched,
    // while CUE with BYPASS still fills the first. For bookmarks the third text is the part of the
    // option before the colon, so "Scene:View_Scene" gives "Scene" and "nocolon" gives an empty
    // text.
    const DispCase cases[] = {
        {"", "", "", "", true, {"No Assign", "", ""}},
        {"TAP TEMPO", "", "", "", true, {"Tap Tempo", "", ""}},
        {"SCENE", "D RECALL STORE", "B03", "", true, {"Scene", "Direct Recall/Store", "B03"}},
        {"CH ON", "SPECIFIC CH", kInput1, "", true, {"CH ON", "Specific CH", "CH 1"}},
        {"EQ", "BAND SELECT", "Low-Mid", "", true, {"EQ", "Band Select", "Low-Mid"}},
        // Looked up as "ST IN 1", which this product's list does not hold.
        {"MONITOR", "SOURCE SELECT", "ST IN", "", false, {"Monitor", "Source Select", "?"}},
        {"MONITOR", "SOURCE SELECT", "MIX 3", "", true, {"Monitor", "Source Select", "MIX 3"}},
        {"PAGE CHANGE", "BOOKMARK SEL", "", "Scene:View_Scene", true, {"Page Change", "Bookmark w/-", "Scene"}},
        {"PAGE CHANGE", "BOOKMARK SEL", kInput1, "nocolon", true, {"Page Change", "Bookmark w/CH 1", ""}},
        {"PAGE CHANGE", "BOOKMARK", "", "Mix:View_Mix&_TabPage=1", true, {"Page Change", "Bookmark", "Mix"}},
        {"cue", "SPECIFIC CH", kInput1, "", false, {"?", "?", "?"}},
        {"CUE", "BYPASS", "", "", false, {"CUE", "?", "?"}},
        {"SCENE", "D RECALL STORE", "C00", "", false, {"Scene", "Direct Recall/Store", "?"}},
    };
    for (const DispCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.function << "/" << c.param1 << "/" << c.param2);
        // The preset tells a text that was never written from one that was written as empty.
        QString t[3] = {"?", "?", "?"};
        EXPECT_EQ(Util_userDefinedKey::getDispParameterText(c.function, c.param1, c.param2, c.option, t[0], t[1],
                                                            t[2]),
                  c.result);
        // The texts are compared for failed calls too, because what has been filled in by then is
        // part of the expected behaviour.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(t[i], QString::fromLatin1(c.texts[i])) << i;
    }
}

TEST_F(UDVocabularyTest, KeyIndexesAndStoredTexts) {
    // Nineteen functions have the indexes 0 to 18. The empty name is a function of its own at 0,
    // and an unknown name gives -1.
    EXPECT_EQ(key.getTitleFunc().size(), 19);
    EXPECT_EQ(Util_userDefinedKey::getFuncIndex(""), 0);
    EXPECT_EQ(Util_userDefinedKey::getFuncIndex("DAW REMOTE"), 18);
    EXPECT_EQ(Util_userDefinedKey::getFuncIndex("CLEAR CUE"), -1);
    EXPECT_FALSE(key.checkSelectedParam2Value(6, 0, 2));
    EXPECT_TRUE(key.checkSelectedParam2Value(6, 0, 1));
    EXPECT_EQ(key.getMMSStringParam2(6, 0, 1), QStringLiteral("FX 2"));
    // Scene lists hold 200 entries in two banks: the letter changes at index 100 and the two
    // digits are the rest. So 199 is B99, and B03 reads back as 100 + 3 = 103.
    EXPECT_EQ(key.getMMSStringParam2(15, 6, 0), QStringLiteral("A00"));
    EXPECT_EQ(key.getMMSStringParam2(15, 6, 100), QStringLiteral("B00"));
    EXPECT_EQ(key.getMMSStringParam2(15, 6, 199), QStringLiteral("B99"));
    EXPECT_FALSE(key.checkSelectedParam2Value(15, 6, 200));
    EXPECT_EQ(Util_userDefinedKey::getParam2Index(15, 6, "B03"), 103);
    // Stored text and title may differ, so neither can be used to look up the other.
    EXPECT_EQ(key.getMMSStringParam1(13, 1), QStringLiteral("BOOKMARK SEL"));
    EXPECT_EQ(Util_userDefinedKey::getParam1Title(13, 1), QStringLiteral("Bookmark \"SEL\""));
    EXPECT_EQ(param2Count(key, 10, 1), 11);
    // Function 19 is one past the last, and function 3 has no list for parameter 1 index 1. Both
    // give nullptr, which a caller must test for before calling the result.
    EXPECT_EQ(key.getFuncGetTitleParam2(19, 0), nullptr);
    EXPECT_EQ(key.getFuncGetTitleParam2(3, 1), nullptr);
    // The -1 that getFuncIndex() gives for an unknown name can be passed on and yields an empty
    // text.
    EXPECT_EQ(key.getMMSStringFunc(-1), QString());
    EXPECT_TRUE(key.isBookmarkWithSelParam("PAGE CHANGE", "BOOKMARK SEL"));
}

TEST_F(UDVocabularyTest, ProductType4Differences) {
    // The lists are built again with no deleteItemInfo() in between. Key 10/1 falls from 11
    // entries to 5, so nothing of the earlier product may remain in the count.
    useProduct(PRODUCT_DA_VAVE);
    EXPECT_EQ(param2Count(key, 10, 1), 5);
    QString t[3];
    // Here "ST IN 1" is found and shown as "ST IN". On PRODUCT_RV8 the stored text "ST IN" is not
    // found at all.
    EXPECT_TRUE(Util_userDefinedKey::getDispParameterText("MONITOR", "SOURCE SELECT", "ST IN 1", "", t[0], t[1], t[2]));
    EXPECT_EQ(t[2], QStringLiteral("ST IN"));
    EXPECT_EQ(Util_userDefinedKnob::getTitleParam1Text(1), (QStringList{"Screen", "Panel"}));
    EXPECT_EQ(knob.getMMSStringParam1(1, 2), QString());
    // With OUTPUT as parameter 1 the text comes back unchanged.
    EXPECT_EQ(Util_userDefinedCore::replacingParam2ByProduct("MONITOR", "OUTPUT", "ST IN 1"), QStringLiteral("ST IN 1"));
    // Going back within the same test shows that the shorter knob list does not stick: index 2,
    // empty a moment ago, is CH NAME again.
    useProduct(PRODUCT_RV8);
    EXPECT_EQ(Util_userDefinedKnob::getTitleParam1Text(1).size(), 4);
    EXPECT_EQ(knob.getMMSStringParam1(1, 2), QStringLiteral("CH NAME"));
}

// Checks the edges of the knob's 7 functions and the foot switch's 18, then their stored texts and
// display texts.
TEST_F(UDVocabularyTest, KnobAndFootSwitchTables) {
    // Index 7 is the first one past the knob's functions but a valid one for the foot switch, so
    // each class must check against its own table.
    EXPECT_FALSE(knob.checkSelectedFuncValue(7));
    EXPECT_TRUE(foot.checkSelectedFuncValue(7));
    EXPECT_FALSE(knob.checkSelectedFuncValue(-1));
    EXPECT_FALSE(foot.checkSelectedFuncValue(-1));
    EXPECT_FALSE(foot.checkSelectedFuncValue(18));
    EXPECT_EQ(knob.getTitleFunc().size(), 7);
    EXPECT_EQ(foot.getTitleFunc().size(), 18);
    EXPECT_EQ(foot.getMMSStringParam1(12, 0), QStringLiteral("INPUT"));
    EXPECT_EQ(Util_userDefinedFootSwitch::getParam1Title(12, 0), QStringLiteral("MUTE 1 (INPUT)"));
    EXPECT_TRUE(foot.checkSelectedParam1Value(14, 2));
    EXPECT_FALSE(foot.checkSelectedParam1Value(14, 3));
    // The same two texts are a bookmark with SEL for the foot switch and not for the knob, and
    // plain BOOKMARK is one for neither.
    EXPECT_FALSE(knob.isBookmarkWithSelParam("PAGE CHANGE", "BOOKMARK SEL"));
    EXPECT_TRUE(foot.isBookmarkWithSelParam("PAGE CHANGE", "BOOKMARK SEL"));
    EXPECT_FALSE(knob.isBookmarkWithSelParam("PAGE CHANGE", "BOOKMARK"));
    EXPECT_FALSE(foot.isBookmarkWithSelParam("PAGE CHANGE", "BOOKMARK"));
    // Shared rows: the keys' SCENE choices and lists.
    EXPECT_EQ(foot.getMMSStringParam2(16, 6, 199), QStringLiteral("B99"));
    // This is a list with one empty title, not an empty list, so index 0 still has an entry.
    EXPECT_EQ(Util_userDefinedFootSwitch::getTitleParam1Text(9), QStringList{QString()});
    EXPECT_EQ(foot.getFuncGetTitleParam1(17), &Util_userDefinedFootSwitch::getTitleParam1Empty);

    QString t[3] = {"?", "?", "?"};
    // kInput1 is a well-formed channel number, but input 1 is not among the send targets. The
    // first two texts are filled and the third stays as preset.
    EXPECT_FALSE(Util_userDefinedKnob::getDispParameterText("SELECTED CH", "SEND LEVEL", kInput1, "", t[0], t[1],
                                                            t[2]));
    EXPECT_EQ(t[1], QStringLiteral("Send Level"));
    EXPECT_EQ(t[2], QStringLiteral("?"));
    // Taking the stored text from the list and passing it back in checks both directions without
    // writing the number here.
    const QString fx2 = knob.getMMSStringParam2(5, 10, 1);
    EXPECT_TRUE(Util_userDefinedKnob::getDispParameterText("SELECTED CH", "SEND LEVEL", fx2, "", t[0], t[1], t[2]));
    EXPECT_EQ(t[2], QStringLiteral("FX 2"));
    // The empty parameter 2 shows as the "-" after "w/".
    EXPECT_TRUE(Util_userDefinedFootSwitch::getDispParameterText("PAGE CHANGE", "BOOKMARK SEL", "", "A:View_A", t[0],
                                                                 t[1], t[2]));
    EXPECT_EQ(t[1], QStringLiteral("Bookmark w/-"));
    EXPECT_EQ(t[2], QStringLiteral("A"));
    EXPECT_FALSE(Util_userDefinedFootSwitch::getDispParameterText("INSERT", "INSERT ACTIVE", "", "", t[0], t[1], t[2]));
}

}  // namespace
