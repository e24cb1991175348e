// The scene banks as SCP snapshots, over a device-control start-up with a
// probe as "SCPServer" that runs the adaptor in its own task.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneCore/tests/device_control_fixture.h"
#include "OrvaneSCP/OrvaneSCPSnapshotAdaptor.h"
#include "SCP/ScpTypes.h"

namespace {

using namespace dctest;

// Drives the snapshot adaptor over two scene banks with known contents, and checks the texts,
// numbers and result codes it returns and what its updates and recalls leave behind. Each case
// starts with A05, A07 and A08 stored, A08 protected and A05 as the last scene. Adaptor calls run
// in the server probe's thread through inServer, stores and protection in the m_Sync thread, and
// the results are read back from the test's own thread. A recall takes effect after its call has
// returned, so the cases poll for it. Text wraps a literal as the ScpString that names a bank.
struct Text {
    explicit Text(const char* text) { (void)s.assignLatin1(text); }
    operator const SCP::ScpString&() const { return s; }
    SCP::ScpString s{64, "test"};
};

// Narrows each character to one byte, which is enough for the Latin-1 texts compared here.
std::string str(const SCP::ScpString& s) {
    std::string out;
    for (uint32_t i = 0; i < s.size(); ++i) out.push_back((char)s[i].get());
    return out;
}

// Refuses function 1 and permits every other, whatever the second argument, so that a case can
// take away the recall right alone.
struct DenyRecall : ORVANE::IGeneralRights {
    bool isPermitted(ORVANE::GeneralUserLevel function, unsigned int) const override { return function != 1; }
};

class ScpSnapshots : public DeviceControlTest {
protected:
    void SetUp() override {
        DeviceControlTest::SetUp();
        // The name has to be set before start(), which makes the probe that m_Extra[0] then refers
        // to.
        m_ExtraNames = {"SCPServer"};
        start();
        // A failed ASSERT inside start() leaves only start(), so SetUp has to stop itself before
        // it uses m_Extra[0].
        if (HasFatalFailure()) return;
        server = m_Extra[0].get();
        inServer([&] { EXPECT_EQ(adaptor.initialize(), 0); });
        // Title, comment and owner differ within and between scenes, so a swapped field or a wrong
        // slot shows up in the comparisons.
        storeScene(0, "A05", "five", "c5", "o5");
        storeScene(0, "A07", "seven", "c7", "o7");
        storeScene(0, "A08", "eight", "c8", "o8");
        protect(0, "A08");
        // An update takes its texts from the last scene, so this makes A05 the source for the
        // updates in the cases.
        setLast("A05", 0);
    }
    // The rights are cleared first because a case may have registered an object on its own stack,
    // which must not stay registered for later cases.
    void TearDown() override {
        (void)ORVANE::setGeneralRights(nullptr);
        DeviceControlTest::TearDown();
    }
    // The bodies capture locals of the case by reference, so this must not return before the body
    // has run.
    void inServer(std::function<void()> body) { server->runInThread(body); }
    MMSFUNC::ISceneList* bank(unsigned int category) { return ORVANE::OrvaneSceneListFacade().sceneList(category); }
    // Stores in the editor run in the caller's thread.
    void storeScene(unsigned int category, const char* number, const char* title, const char* comment,
                    const char* owner) {
        m_Sync->runInThread([&] {
            // A failed ASSERT leaves only the lambda, here before a null bank would be used.
            ASSERT_NE(bank(category), nullptr);
            EXPECT_EQ(bank(category)->store(number, title, comment, owner, 0, 0, nullptr, nullptr), 0) << number;
        });
    }
    void protect(unsigned int category, const char* number) {
        m_Sync->runInThread([&] {
            MMSFUNC::ISceneList* b = bank(category);
            const MMSFUNC::ListItemHandle h = b->find(number);
            ASSERT_TRUE(h.isValid());
            ASSERT_EQ(b->beginEditPrm(h), 0);
            // An information value is set between beginEditPrm and endEditPrm. This check is an
            // EXPECT so that a failed set still reaches endEditPrm, while a failed begin above
            // ends the lambda with no edit to close.
            EXPECT_EQ(b->setInfoPrm(h, "Info/Protect", nullptr, 0, KVariant(1u), 0), 0);
            ASSERT_EQ(b->endEditPrm(h), 0);
        });
    }
    // Sets the scene text and the edited flag that getCurrentSnapshot reports. The text is written
    // as given, so a case can also plant one that is no full scene number, such as "A".
    void setLast(const char* number, unsigned int edited) {
        EXPECT_GE(at(kSetup, "Scene/LastScene").setValueStr(number, 0, 1, 0, 0, 0), 0);
        EXPECT_GE(at(kSetup, "Scene/EditFlag").setValue(KVariant(edited), 0, 1, 0, 0, 0), 0);
    }
    std::string info(unsigned int category, const char* number, const char* address) {
        MMSFUNC::ISceneList* b = bank(category);
        const MMSFUNC::ListItemHandle h = b->find(number);
        if (!h.isValid()) return "<none>";
        KVariant v;
        if (b->getInfoPrm(h, address, nullptr, 0, v, 0) < 0 || v.toString() == nullptr) return "<unread>";
        return v.toString();
    }

    // Borrowed from m_Extra, which keeps ownership.
    Probe* server = nullptr;
    ORVANE::OrvaneSCPSnapshotAdaptor adaptor;
};

TEST_F(ScpSnapshots, ReadsOfSlotsAndNumberTexts) {
    // One read with all it should leave behind. The number counts only for the reads by text;
    // those by slot number ignore it and it keeps the 0 it starts with.
    struct Case {
        const char* what;
        std::function<int32_t(SCP::ScpSnapshotAttrib&, uint32_t&)> run;
        int32_t result;
        const char* name;
        uint32_t attrib;
        const char* title;
        uint32_t number;
    };
    const Case cases[] = {
        {"free slot 7 of bank B", [&](SCP::ScpSnapshotAttrib& a, uint32_t&) {
             // A free slot is no error: the read succeeds with its name, attribute 0 and an empty
             // title.
             return adaptor.getSnapshotAttrib(a, Text("scene_b"), 7); }, 0, "07", 0, "", 0},
        {"number 150", [&](SCP::ScpSnapshotAttrib& a, uint32_t&) {
             // A read by number is not held to the 100 slots: 150 succeeds as a free slot named
             // "150", while the text "100" is refused below.
             return adaptor.getSnapshotAttrib(a, Text("scene_a"), 150); }, 0, "150", 0, "", 0},
        {"number 7 of A07", [&](SCP::ScpSnapshotAttrib& a, uint32_t&) {
             return adaptor.getSnapshotAttrib(a, Text("scene_a"), 7); }, 0, "07", 1, "seven", 0},
        {"\"07\" of A07", [&](SCP::ScpSnapshotAttrib& a, uint32_t& n) {
             // A read by text names the slot with its bank letter, "A07", where the read by number
             // gives "07" for the same scene. It also returns the slot number, 7.
             return adaptor.getSnapshotAttrib(a, n, Text("scene_a"), "07"); }, 0, "A07", 1, "seven", 7},
        {"\"7\" of A07, two digits", [&](SCP::ScpSnapshotAttrib& a, uint32_t& n) {
             return adaptor.getSnapshotAttrib(a, n, Text("scene_a"), "7"); }, 0, "A07", 1, "seven", 7},
        {"\"07\" of a free B07", [&](SCP::ScpSnapshotAttrib& a, uint32_t& n) {
             return adaptor.getSnapshotAttrib(a, n, Text("scene_b"), "07"); }, 0, "B07", 0, "", 7},
        {"\"\"", [&](SCP::ScpSnapshotAttrib& a, uint32_t& n) {
             // A refused text still writes the number: it goes from 0 to 100, one past the last
             // slot, 99. The same holds for too many digits, a value of 100, a trailing letter and
             // a sign.
             return adaptor.getSnapshotAttrib(a, n, Text("scene_a"), ""); }, SCP::SCP_E_INVALID_ARGUMENT, "", 0, "", 100},
        {"\"123\"", [&](SCP::ScpSnapshotAttrib& a, uint32_t& n) {
             return adaptor.getSnapshotAttrib(a, n, Text("scene_a"), "123"); }, SCP::SCP_E_INVALID_ARGUMENT, "", 0, "", 100},
        {"\"100\"", [&](SCP::ScpSnapshotAttrib& a, uint32_t& n) {
             return adaptor.getSnapshotAttrib(a, n, Text("scene_a"), "100"); }, SCP::SCP_E_INVALID_ARGUMENT, "", 0, "", 100},
        {"\"7a\"", [&](SCP::ScpSnapshotAttrib& a, uint32_t& n) {
             return adaptor.getSnapshotAttrib(a, n, Text("scene_a"), "7a"); }, SCP::SCP_E_INVALID_ARGUMENT, "", 0, "", 100},
        {"\"-1\"", [&](SCP::ScpSnapshotAttrib& a, uint32_t& n) {
             return adaptor.getSnapshotAttrib(a, n, Text("scene_a"), "-1"); }, SCP::SCP_E_INVALID_ARGUMENT, "", 0, "", 100},
        {"category \"scene_c\"", [&](SCP::ScpSnapshotAttrib& a, uint32_t&) {
             return adaptor.getSnapshotAttrib(a, Text("scene_c"), 7); }, SCP::SCP_E_INVALID_ARGUMENT, "", 0, "", 0},
    };
    inServer([&] {
        EXPECT_EQ(adaptor.getSnapshotNum(Text("scene_a")), 100u);
        EXPECT_EQ(adaptor.getSnapshotNum(Text("scene_b")), 100u);
        // Bank names are matched with their case, and an unknown name has 0 snapshots.
        EXPECT_EQ(adaptor.getSnapshotNum(Text("Scene_A")), 0u);
        EXPECT_EQ(adaptor.getSnapshotNum(Text("")), 0u);
        for (const Case& c : cases) {
            // A fresh attribute and number for each case, so that nothing left by the one before
            // can satisfy a check.
            SCP::ScpSnapshotAttrib a;
            uint32_t number = 0;
            EXPECT_EQ(c.run(a, number), c.result) << c.what;
            EXPECT_EQ(str(a.numberText), c.name) << c.what;
            EXPECT_EQ((uint32_t)a.attrib, c.attrib) << c.what;
            EXPECT_EQ(str(a.title), c.title) << c.what;
            EXPECT_EQ(number, c.number) << c.what;
        }
        SCP::ScpSnapshotAttrib a;
        ASSERT_EQ(adaptor.getSnapshotAttrib(a, Text("scene_a"), 5), 0);
        EXPECT_EQ(str(a.comment), "c5");
    });
}

TEST_F(ScpSnapshots, RecallsAndUpdates) {
    struct Case {
        const char* what;
        std::function<int32_t()> run;
        int32_t result;
    };
    // Recalls need a stored scene, so the free slot 9 is refused with the same code as a malformed
    // text. Updates accept a free slot and fill it, as with B12, but refuse a protected one with
    // SCP_E_READ_ONLY, whether it is given as a number or as text.
    const Case cases[] = {
        {"recall of a free slot", [&] { return adaptor.recallSnapshot(224, Text("scene_a"), 9); },
         SCP::SCP_E_INVALID_ARGUMENT},
        {"recall of 100", [&] { return adaptor.recallSnapshot(224, Text("scene_a"), 100); }, SCP::SCP_E_INVALID_ARGUMENT},
        {"recall of \"\"", [&] { return adaptor.recallSnapshot(224, Text("scene_a"), ""); }, SCP::SCP_E_INVALID_ARGUMENT},
        {"recall of \"123\"", [&] { return adaptor.recallSnapshot(224, Text("scene_a"), "123"); },
         SCP::SCP_E_INVALID_ARGUMENT},
        {"recall of \"100\"", [&] { return adaptor.recallSnapshot(224, Text("scene_a"), "100"); },
         SCP::SCP_E_INVALID_ARGUMENT},
        {"recall in \"scene_c\"", [&] { return adaptor.recallSnapshot(224, Text("scene_c"), 7); },
         SCP::SCP_E_INVALID_ARGUMENT},
        {"update of protected A08", [&] { return adaptor.updateSnapshot(224, Text("scene_a"), 8); },
         SCP::SCP_E_READ_ONLY},
        {"update of protected \"8\"", [&] { return adaptor.updateSnapshot(224, Text("scene_a"), "8"); },
         SCP::SCP_E_READ_ONLY},
        {"update of 100", [&] { return adaptor.updateSnapshot(224, Text("scene_a"), 100); },
         SCP::SCP_E_INVALID_ARGUMENT},
        {"update of \"100\"", [&] { return adaptor.updateSnapshot(224, Text("scene_a"), "100"); },
         SCP::SCP_E_INVALID_ARGUMENT},
        {"update of \"\"", [&] { return adaptor.updateSnapshot(224, Text("scene_a"), ""); },
         SCP::SCP_E_INVALID_ARGUMENT},
        {"update into B12", [&] { return adaptor.updateSnapshot(224, Text("scene_b"), 12); }, 0},
        {"update into \"5\" of B", [&] { return adaptor.updateSnapshot(224, Text("scene_b"), "5"); }, 0},
    };
    inServer([&] {
        for (const Case& c : cases) EXPECT_EQ(c.run(), c.result) << c.what;
    });
    // Nothing stored on the protected slot; the new ones carry A05's texts.
    EXPECT_EQ(info(0, "A08", "Info/Title"), "eight");
    EXPECT_EQ(info(1, "B12", "Info/Title"), "five");
    EXPECT_EQ(info(1, "B12", "Info/Comment"), "c5");
    EXPECT_EQ(info(1, "B12", "Info/OwnerName"), "o5");
    EXPECT_EQ(info(1, "B05", "Info/Title"), "five");
    // The text "5" was padded to "B05" before the store; no second scene exists under the short
    // form.
    EXPECT_EQ(info(1, "B5", "Info/Title"), "<none>");
    // "7" recalls A07: two digits in every text form.
    inServer([&] { EXPECT_EQ(adaptor.recallSnapshot(224, Text("scene_a"), "7"), 0); });
    // A value without text is read as "", since a std::string can't be made from a null pointer.
    auto last = [] {
        const KVariant v = at(kSetup, "Scene/LastScene").getValue();
        return std::string(v.toString() != nullptr ? v.toString() : "");
    };
    // The recall's 0 says only that it was accepted; the last scene changes later, so it is polled
    // for up to 20 s.
    EXPECT_TRUE(waitFor([&] { return last() == "A07"; }, 20000)) << last();
    // Without the recall right nothing is recalled.
    DenyRecall deny;
    (void)ORVANE::setGeneralRights(&deny);
    // A05 is stored and could be recalled, so the refusal comes from the missing right and not
    // from the slot.
    inServer([&] { EXPECT_EQ(adaptor.recallSnapshot(224, Text("scene_a"), 5), SCP::SCP_E_NO_PERMISSION); });
    // The last scene is A07 by now, so A05 turning up within the 300 ms would mean that the
    // refused recall had run after all.
    EXPECT_FALSE(waitFor([&] { return last() == "A05"; }, 300));
}

TEST_F(ScpSnapshots, TheCurrentSceneAndTheSceneTexts) {
    setLast("B12", 1);
    inServer([&] {
        uint32_t number = 0;
        bool edited = false;
        // The bank passed in has to be that of the last scene: B12 is number 12 for "scene_b",
        // while "scene_a" is refused below. The text form gives "12", without the bank letter.
        EXPECT_EQ(adaptor.getCurrentSnapshot(number, edited, Text("scene_b")), 0);
        EXPECT_EQ(number, 12u);
        EXPECT_TRUE(edited);
        std::string name = "x";
        EXPECT_EQ(adaptor.getCurrentSnapshot(name, edited, Text("scene_b")), 0);
        EXPECT_EQ(name, "12");
        EXPECT_EQ(adaptor.getCurrentSnapshot(number, edited, Text("scene_a")), SCP::SCP_E_INVALID_ARGUMENT);
        EXPECT_EQ(adaptor.getCurrentSnapshot(name, edited, Text("")), SCP::SCP_E_INVALID_ARGUMENT);
        // A failed call clears its results: the name was "12" and the flag true after the last
        // successful one.
        EXPECT_EQ(name, "");
        EXPECT_FALSE(edited);

        SCP::ScpString category(16, "test");
        (void)category.assignLatin1("keep");
        // The letter picks the bank and the digits after it the number, so "B07" gives "scene_b"
        // and 7. The last argument is the length of the text.
        EXPECT_EQ(adaptor.getSnapshotIndex(category, number, "B07", 3), 0);
        EXPECT_EQ(str(category), "scene_b");
        EXPECT_EQ(number, 7u);
        (void)category.assignLatin1("keep");
        number = 0;
        // The number is written although the call fails: it goes from 0 to 7, while the category
        // keeps its old text. A caller must look at the result before using the number.
        EXPECT_EQ(adaptor.getSnapshotIndex(category, number, "C07", 3), SCP::SCP_E_INTERNAL);
        EXPECT_EQ(number, 7u);
        EXPECT_EQ(str(category), "keep");
        // A letter without digits is refused, and so is a sign in place of a digit.
        EXPECT_EQ(adaptor.getSnapshotIndex(category, number, "A", 1), SCP::SCP_E_INTERNAL);
        EXPECT_EQ(adaptor.getSnapshotIndex(category, number, "B-1", 3), SCP::SCP_E_INTERNAL);
        EXPECT_EQ(adaptor.getSnapshotCategory(category, 0), 0);
        EXPECT_EQ(str(category), "scene_a");
        // Index 2 is past the two banks; the call fails and leaves the text from the call before.
        EXPECT_EQ(adaptor.getSnapshotCategory(category, 2), SCP::SCP_E_INTERNAL);
        EXPECT_EQ(str(category), "scene_a");
    });
    // A current scene of one letter leaves no current snapshot and no update.
    setLast("A", 0);
    // "A" has no digits, so it fails with the same code as in getSnapshotIndex. The update fails
    // too, although slot 20 is free, because it has no scene to take its texts from.
    inServer([&] {
        uint32_t number = 0;
        bool edited = false;
        EXPECT_EQ(adaptor.getCurrentSnapshot(number, edited, Text("scene_a")), SCP::SCP_E_INTERNAL);
        EXPECT_EQ(adaptor.updateSnapshot(224, Text("scene_a"), 20), SCP::SCP_E_INTERNAL);
    });
    // The failed update left no empty or half-filled scene in the slot.
    EXPECT_EQ(info(0, "A20", "Info/Title"), "<none>");
}

}  // namespace
