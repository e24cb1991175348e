// The recorder key where the recorder host has no data (the editor): it
// finds its function, sends no command and stays dark.
#include <memory>

#include "OrvaneGUI/tests/warning_recorder.h"
#include "OrvaneUDKey/OrvaneUDKeyRecorder.h"
#include "udkey_fixture.h"

namespace {

using udkeytest::OrvaneUDKey;
using udkeytest::OrvaneUDKeyFactory;
using udkeytest::udKeyId;
using udkeytest::udKeyLed;
using udkeytest::udKeyNode;
typedef udkeytest::UdKeyTest UdRecorderTest;

TEST_F(UdRecorderTest, WithoutRecorderDataTheKeyDoesNothingAndStaysDark) {
    guitest::WarningRecorder warnings;
    ASSERT_EQ(WMSG::WarningManager::getInstance()->registCallback(warnings), 0);
    const struct Case {
        const char* parameter2;
        int command;
    } cases[] = {{"Play/Pause", 0}, {"Stop", 1}, {"FF", 2},        {"Next", 3},        {"Rew", 4},
                 {"Previous", 5},   {"Rec", 6},  {"Auto Rec", 7},  {"Rec & Start", 8}, {"Pause", -1},
                 {"ff", -1},        {"", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter2);
        writeText(udKeyNode(3) + "/Parameter2:0", c.parameter2);
        std::unique_ptr<OrvaneUDKey> key(OrvaneUDKeyFactory::create(root->modelDataCollection(), udKeyId(11, 3),
                                                                    KVariant("RECORDER", 32), KVariant("TRANSPORT", 32)));
        auto* recorder = dynamic_cast<ORVANE::OrvaneUDKeyRecorder*>(key.get());
        ASSERT_NE(recorder, nullptr);
        EXPECT_EQ(recorder->command(), c.command);
        EXPECT_EQ(number(udKeyLed(3)), 0u);
        EXPECT_EQ(key->press(), 0);
        EXPECT_FALSE(recorder->held()) << "no device connected";
        EXPECT_FALSE(recorder->isRepeating());
        EXPECT_EQ(number(udKeyLed(3)), 0u);
        EXPECT_EQ(key->release(), 0);
        EXPECT_EQ(number(udKeyLed(3)), 0u);
        EXPECT_EQ(key->updateLED(), udkeytest::kUdKeyTestFail) << "no recorder data";
    }
    EXPECT_EQ(warnings.take(), std::vector<std::string>{});
    (void)WMSG::WarningManager::getInstance()->unregistCallback(warnings);
}

}  // namespace
