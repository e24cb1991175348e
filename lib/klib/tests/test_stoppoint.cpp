// The hold points of the test-control hook: each holds once where the
// environment names it, and a test program's later case that names another
// point after a reset has that one held.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "klib/klib_stoppoint.h"
#include "scratch_folder.h"

namespace {

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

bool waitFor(const std::string& path) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!exists(path)) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Holds a thread at the point until the file it made is removed; false when
// the point did not hold.
bool heldAt(const char* point, const std::string& file) {
    std::thread holder([point] { KLIB::holdPoint(point); });
    const bool held = waitFor(file);
    if (held) EXPECT_EQ(unlink(file.c_str()), 0);
    holder.join();
    return held;
}

// Names the point to hold, with a hold file in a scratch folder of its own;
// the file's path, empty when no folder could be made.
std::string holdAt(const char* folderName, const char* point) {
    const std::string folder = klibtest::makeScratchFolder(folderName);
    if (folder.empty()) return std::string();
    const std::string file = folder + "/held";
    EXPECT_EQ(setenv("RV8_TEST_HOLD_AT", point, 1), 0);
    EXPECT_EQ(setenv("RV8_TEST_HOLD_FILE", file.c_str(), 1), 0);
    KLIB::test_ResetHoldPoint();
    return file;
}

// No point held from now on.
void holdNothing() {
    EXPECT_EQ(unsetenv("RV8_TEST_HOLD_AT"), 0);
    EXPECT_EQ(unsetenv("RV8_TEST_HOLD_FILE"), 0);
    KLIB::test_ResetHoldPoint();
}

TEST(HoldPoint, HoldsOnceWhereNamedAndAgainAfterAResetForTheNextCase) {
    const std::string file = holdAt("holdpoint", "first");
    ASSERT_FALSE(file.empty());

    KLIB::holdPoint("second");
    EXPECT_FALSE(exists(file)) << "another point does not hold";
    EXPECT_TRUE(heldAt("first", file));
    KLIB::holdPoint("first");
    EXPECT_FALSE(exists(file)) << "a point holds once";

    // The next case names its own point.
    ASSERT_EQ(setenv("RV8_TEST_HOLD_AT", "second", 1), 0);
    KLIB::test_ResetHoldPoint();
    KLIB::holdPoint("first");
    EXPECT_FALSE(exists(file));
    EXPECT_TRUE(heldAt("second", file));

    holdNothing();
    KLIB::holdPoint("second");
    EXPECT_FALSE(exists(file));
    (void)rmdir(file.substr(0, file.rfind('/')).c_str());
}

// A place held without waiting: the first call there makes the file, and
// every call answers true until the test removes it, false from then on;
// another place, or one of another prefix, is never held.
TEST(HoldPoint, APlaceHeldWithoutWaitingAnswersHeldUntilTheFileGoes) {
    const std::string file = holdAt("holding", "look:SceneA");
    ASSERT_FALSE(file.empty());

    EXPECT_FALSE(KLIB::holding("look:", "SceneB"));
    EXPECT_FALSE(KLIB::holding("hold:", "SceneA"));
    EXPECT_FALSE(KLIB::holding("look:", "Scene"));
    EXPECT_FALSE(exists(file));
    EXPECT_TRUE(KLIB::holding("look:", "SceneA"));
    EXPECT_TRUE(exists(file));
    EXPECT_TRUE(KLIB::holding("look:", "SceneA"));
    ASSERT_EQ(unlink(file.c_str()), 0);
    EXPECT_FALSE(KLIB::holding("look:", "SceneA"));
    EXPECT_FALSE(exists(file)) << "a place holds once";
    EXPECT_FALSE(KLIB::holding("look:", "SceneA"));

    holdNothing();
    EXPECT_FALSE(KLIB::holding("look:", "SceneA"));
    EXPECT_FALSE(exists(file));
    (void)rmdir(file.substr(0, file.rfind('/')).c_str());
}

}  // namespace
