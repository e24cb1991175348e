// The storage flush request reaches the device-control thread, and from that
// thread itself it is handled at once instead of waiting on its own queue.
// A program of its own: the thread system owns the OS wrapper here.
#include <gtest/gtest.h>

#include "MMSFunc/BackupFile.h"
#include "TMS/tests/tms_test_util.h"

namespace {

class FlushStorageTest : public tmstest::TmsTest {};

TEST_F(FlushStorageTest, ReachesDeviceControlAlsoFromItsOwnThread) {
    tmstest::RecordingThread control;
    ASSERT_EQ(control.initializeAs("DeviceControl"), 0);
    ASSERT_EQ(control.start(TMS::AbstractMessage::getNullDataMap()), 0);

    EXPECT_EQ(MMSFUNC::flushStorage(), 0);
    ASSERT_TRUE(tmstest::waitFor([&] { return control.messageCount() == 1; }));
    EXPECT_STREQ(control.messages().at(0).data("CommandName").toString(), "FlushStorage");
    EXPECT_EQ(control.messages().at(0).messageType(), TMS::MSG_TYPE_USER);
    EXPECT_EQ(control.messages().at(0).messageId(), 0u);

    kerr_t inside = -1;
    size_t seen = 0;
    control.runInThread([&] {
        inside = MMSFUNC::flushStorage();
        seen = control.messageCount();
    });
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(seen, 2u);
    ASSERT_EQ(control.release(), 0);
}

}  // namespace
