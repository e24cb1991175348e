// A whole-channel paste onto the stereo or mono bus moves a linked mono
// fader level, through the link subsystem's rounding, on a small "Mixing"
// with the two buses only.
#include "copy_buffer_fixture.h"

using namespace coretest;
using ORVANE::OrvaneCopyBuffer;

namespace {

// Records its calls and answers the sum.
struct Rounding {
    // Plain function of the kind setFaderLevelRounding takes. It has no object to store into, so
    // it notes its arguments in the static list; round(-600, 50) would answer -550.
    static int round(int level, int offset) {
        calls().push_back({level, offset});
        return level + offset;
    }
    // Shared by the whole process, hence cleared in the fixture's constructor; otherwise calls of
    // an earlier test would be counted.
    static std::vector<std::pair<int, int>>& calls() {
        static std::vector<std::pair<int, int>> c;
        return c;
    }
};

class FaderFollow : public ::testing::Test {
protected:
    using Buffer = OrvaneCopyBuffer;
    // Members are constructed before this body runs, so the console already exists when initialize
    // is called.
    FaderFollow() {
        EXPECT_EQ(Buffer::initialize(), 0);
        Rounding::calls().clear();
        previous = Buffer::setFaderLevelRounding(&Rounding::round);
    }
    ~FaderFollow() override {
        (void)Buffer::setFaderLevelRounding(previous);
        EXPECT_EQ(Buffer::finalize(), 0);
    }
    MMSFUNC::MMSAddress at(const char* path, unsigned int index) {
        MMSFUNC::MMSAddress a(&console.collection, 0, nullptr, path);
        EXPECT_TRUE(a.isResolved()) << path;
        EXPECT_GE(a.setCh(0, index), 0);
        return a;
    }
    void set(const char* path, unsigned int index, int value) {
        EXPECT_GE(at(path, index).setValue(KVariant(value), 0, 1, 0, 0, 0), 0) << path;
    }
    int get(const char* path, unsigned int index) { return at(path, index).getValue().toInt32(); }

    OnTheRV8 product;
    mmsfunctest::LogCapture log;
    mmsfunctest::Console console{RV8_TEST_DATA_DIR "/fixtures/follow", {"Mixing"}};
    OrvaneCopyBuffer::FaderLevelRounding previous = nullptr;
};

// Three pastes of stereo 1 onto stereo 0: unlinked, linked, and linked without a rounding
// function.
TEST_F(FaderFollow, ALinkedMonoLevelFollowsAPasteOntoTheStereoBus) {
    set("Stereo/Fader/Level", 1, -400);
    ASSERT_EQ(Buffer::copyCH(Buffer::COPYTYPE_CH, ORVANE::OrvaneChInfo(13, 1, 0)), 0);
    set("Mono/Fader/LevelOffset", 0, 50);
    set("Stereo/Fader/Level", 0, -600);
    (void)Buffer::pasteCH(ORVANE::OrvaneChInfo(13, 0, 0));
    EXPECT_TRUE(Rounding::calls().empty());  // not linked

    set("Mono/Fader/LevelLinkWithSt", 0, 1);
    (void)Buffer::pasteCH(ORVANE::OrvaneChInfo(13, 0, 0));
    ASSERT_EQ(Rounding::calls().size(), 1u);
    // Read back after the paste instead of assumed. The function must have received this new level
    // with the offset 50, and its answer must be what the mono fader now holds.
    const int stereo = get("Stereo/Fader/Level", 0);
    EXPECT_EQ(Rounding::calls()[0], std::make_pair(stereo, 50));
    EXPECT_EQ(get("Mono/Fader/Level", 0), stereo + 50);

    // Without the link subsystem's rounding nothing follows.
    (void)Buffer::setFaderLevelRounding(nullptr);
    set("Mono/Fader/Level", 0, -1000);
    (void)Buffer::pasteCH(ORVANE::OrvaneChInfo(13, 0, 0));
    // The link is still on, so the missing function alone keeps the mono fader at -1000.
    EXPECT_EQ(get("Mono/Fader/Level", 0), -1000);
}

}  // namespace
