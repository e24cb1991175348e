// The MIDI event assignment tables on an RV8 over a running device control's
// scene banks, called in the MIDI pages' order: the channel lists of the
// control changes, the scene lists of the program changes, the way back
// from stored values, and what "No Assign" writes.
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Setting/Util_controlChange.h"
#include "OrvaneGUI/Setting/Util_programChange.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "scene_page_fixture.h"

using namespace scenepage;

namespace {

using ORVANE::Util_controlChange;
using ORVANE::Util_programChange;

// The size counts the terminating zero, so "CH 1" goes in as 5 bytes and the empty string as 1.
KVariant midiTableText(const char* text) { return KVariant(text, (unsigned)strlen(text) + 1); }
// An invalid variant and a null text both read as "", so a failed lookup shows up as a mismatch
// and not as a crash.
std::string midiString(const KVariant& v) { return v.isValid() && v.toString() != nullptr ? v.toString() : ""; }

// The item lists are made and deleted through static calls, so they do not go away with cc and pc
// and would carry over into the next test if TearDown left them.
class MidiTablesTest : public ScenePageTest {
protected:
    void SetUp() override {
        ScenePageTest::SetUp();
        // A fatal ASSERT in the base SetUp leaves only that function, so the failure has to be
        // asked for here.
        if (HasFatalFailure()) return;
        ORVANE::OrvaneChInfo::test_ResetProductType();
    }
    // Both lists are deleted although each test initializes just one, and the control change test
    // has already deleted its own, so the results are not checked.
    void TearDown() override {
        (void)Util_controlChange::deleteItemInfo();
        (void)Util_programChange::deleteItemInfo();
        ScenePageTest::TearDown();
        ORVANE::OrvaneChInfo::test_ResetProductType();
    }
    Util_controlChange cc;
    Util_programChange pc;
};

TEST_F(MidiTablesTest, ControlChangeChannelListsOfTheProduct) {
    const ORVANE::Util_changeEventCore& core = cc;
    EXPECT_FALSE(core.checkSelectedParam2Value(1, 0, 0)) << "no list before initialize";
    EXPECT_TRUE(Util_controlChange::getTitleParam2Input(0).isEmpty());
    EXPECT_EQ(core.getMMSValueParam2(1, 0, 0).isValid(), false);
    ASSERT_EQ(Util_controlChange::initialize(), 0);

    EXPECT_EQ(core.getTitleFunc(), (QStringList{"No Assign", "Fader H", "Fader L", "CH ON"}));
    // The first call returns the getter for function 1 with first parameter 0 (Input), and the
    // second pair of parentheses runs it.
    const QStringList inputs = core.getFuncGetTitleParam2(1, 0)(0);
    QStringList expectedInputs;
    for (int i = 1; i <= 16; ++i) expectedInputs << QString("CH %1").arg(i);
    expectedInputs << "ST IN" << "FX RTN 1" << "FX RTN 2";
    EXPECT_EQ(inputs, expectedInputs);
    const QStringList outputs = core.getFuncGetTitleParam2(2, 1)(0);
    EXPECT_EQ(outputs, (QStringList{"FX BUS 1", "FX BUS 2", "MIX 1", "MIX 2", "MIX 3", "MIX 4", "MIX 5", "MIX 6",
                                    "STEREO", "MATRIX 1", "MATRIX 2"}));
    // The output list holds 2 + 6 + 1 + 2 = 11 titles, so 10 (MATRIX 2) is the last valid index
    // and 11 the first beyond it.
    EXPECT_TRUE(core.checkSelectedParam2Value(2, 1, 10));
    EXPECT_FALSE(core.checkSelectedParam2Value(2, 1, 11));
    // Every choice's value is its title, and the value finds the choice again.
    for (int p1 = 0; p1 < 2; ++p1) {
        const QStringList titles = core.getFuncGetTitleParam2(3, p1)(0);
        // The way back must give p2 itself, so a title occurring twice in a list would fail here
        // too.
        for (int p2 = 0; p2 < titles.size(); ++p2) {
            const KVariant v = core.getMMSValueParam2(3, p1, p2);
            EXPECT_EQ(QString::fromStdString(midiString(v)), titles[p2]);
            EXPECT_EQ(core.getParam2Index(3, p1, v), p2) << titles[p2].toStdString();
        }
    }
    EXPECT_EQ(core.getParam2Index(1, 2, midiTableText("CH 1")), -1) << "first parameter beyond the row";
    EXPECT_EQ(core.getParam2Index(1, 1, midiTableText("CH 1")), -1) << "an input on the output side";

    // A function is found by its whole text with case respected: "Fader" is only the beginning of
    // two titles and "ch on" differs in case, so both give -1. The empty text stands for "No
    // Assign".
    const struct {
        const char* value;
        int index;
    } kFuncs[] = {{"", 0}, {"Fader H", 1}, {"CH ON", 3}, {"Fader", -1}, {"ch on", -1}};
    for (const auto& f : kFuncs) EXPECT_EQ(core.getFuncIndex(midiTableText(f.value)), f.index) << f.value;
    // 1 would be a valid index, but this table looks for texts; the program change table is the
    // one that takes numbers.
    EXPECT_EQ(core.getFuncIndex(KVariant(1u)), -1);
    EXPECT_EQ(core.getParam1Index(2, midiTableText("Output")), 1);
    // The functions end at 3, so 4 gives -1, an empty list or a null getter, depending on what the
    // call returns.
    EXPECT_EQ(core.getParam1Index(4, midiTableText("Output")), -1);
    EXPECT_TRUE(Util_controlChange::getTitleParam1Text(4).isEmpty());
    EXPECT_EQ(Util_controlChange::getTitleParam1Text(1), (QStringList{"Input", "Output"}));
    EXPECT_EQ(core.getFuncGetTitleParam1(4), nullptr);
    EXPECT_EQ(core.getFuncGetTitleParam2(1, 2), nullptr);

    // "No Assign" writes the empty string into all three parameters.
    for (const KVariant& v : {core.getMMSValueFunc(0), core.getMMSValueParam1(0, 0), core.getMMSValueParam2(0, 0, 0)}) {
        // Validity is asserted first because midiString would turn an invalid variant into "" as
        // well.
        ASSERT_TRUE(v.isValid());
        EXPECT_EQ(midiString(v), "");
    }

    ASSERT_EQ(Util_controlChange::deleteItemInfo(), 0);
    EXPECT_FALSE(core.checkSelectedParam2Value(1, 0, 0));
    EXPECT_EQ(core.getParam2Index(1, 0, midiTableText("CH 1")), -1);
}

TEST_F(MidiTablesTest, ProgramChangeScenesOfBothBanks) {
    const ORVANE::Util_changeEventCore& core = pc;
    const QString wide = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW");
    // The check of the shortened title needs one that is too wide for 200 pixels; with a name that
    // fitted, there would be no ellipsis to look for.
    ASSERT_FALSE(UIWidgets::DrawHelper::isInWidth("A05 " + wide, Util_programChange::kTitleFont, 200));
    // Both scenes have to be stored before initialize, which is when the banks are read.
    store("B12", "Verse", "");
    store("B40", wide.toLatin1().constData(), "");
    ASSERT_EQ(Util_programChange::initialize(), 0);

    EXPECT_EQ(core.getFuncIndex(KVariant((int32_t)1)), 1);
    EXPECT_EQ(core.getFuncIndex(KVariant((int32_t)2)), -1);
    EXPECT_EQ(core.getTitleFunc(), (QStringList{"No Assign", "Scene"}));
    EXPECT_EQ(Util_programChange::getTitleParam1Text(1), (QStringList{"Bank A", "Bank B"}));
    EXPECT_TRUE(Util_programChange::getTitleParam1Text(2).isEmpty());
    // A scene value such as "B12" already begins with the letter of its bank.
    EXPECT_FALSE(core.getMMSValueParam1(1, 1).isValid()) << "the bank is never written";

    // An empty bank A still has its hundred numbers.
    const QStringList a = core.getFuncGetTitleParam2(1, 0)(0);
    // List index and scene number agree, so entry 12 of bank B is B12. A scene without a name
    // keeps the space behind its number.
    ASSERT_EQ(a.size(), 100);
    EXPECT_EQ(a.first(), QString("A00 "));
    EXPECT_EQ(a.last(), QString("A99 "));
    EXPECT_EQ(midiString(core.getMMSValueParam2(1, 0, 7)), "A07");
    const QStringList b = core.getFuncGetTitleParam2(1, 1)(0);
    ASSERT_EQ(b.size(), 100);
    EXPECT_EQ(b[12], QString("B12 Verse"));
    // The number and at least the first letter of the name survive the cut, and the dots are
    // included in the 200 pixels.
    EXPECT_TRUE(b[40].startsWith("B40 W")) << b[40].toStdString();
    EXPECT_TRUE(b[40].endsWith("...")) << b[40].toStdString();
    EXPECT_TRUE(UIWidgets::DrawHelper::isInWidth(b[40], Util_programChange::kTitleFont, 200));
    EXPECT_EQ(core.getParam2Index(1, 1, midiTableText("B40")), 40);
    // The bank counts in the search: B40 is entry 40 of bank B and nothing in bank A.
    EXPECT_EQ(core.getParam2Index(1, 0, midiTableText("B40")), -1);

    // "No Assign": the function 0, the scene left as stored.
    EXPECT_EQ(core.getMMSValueFunc(0).toInt32(), 0);
    // An invalid variant means there is nothing to write, unlike the valid empty string of the
    // control changes.
    EXPECT_FALSE(core.getMMSValueParam2(0, 0, 0).isValid());
    EXPECT_TRUE(core.checkSelectedParam2Value(0, 0, 0));

    // A second initialize reads the banks again.
    store("A03", "Intro", "");
    // A03 was stored after the first initialize, so its name can only come from this second
    // reading.
    ASSERT_EQ(Util_programChange::initialize(), 0);
    EXPECT_EQ(core.getFuncGetTitleParam2(1, 0)(0)[3], QString("A03 Intro"));
}

}  // namespace
