// A socket task that cannot set itself up: the start is bounded and reported,
// and a later start succeeds. The task's wake-up channel is made once per
// process and kept (a waker may write to it after the task has gone), so the
// case runs in a child process of its own.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <vector>

#include "oswrap/oswrap.h"
#include "oswrap/tests/child_process.h"
#include "vsock_test_util.h"

namespace {

void startWithoutDescriptors() {
    ASSERT_EQ(oswrap_init(), 0);
    // Leave no descriptor for the task's wake-up channel.
    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    std::vector<int> held;
    rlimit low = saved;
    low.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    for (;;) {
        const int fd = open("/dev/null", O_RDONLY);
        if (fd < 0) break;
        held.push_back(fd);
    }
    const kerr_t r = vsock_wrappedSocketInitModule();
    for (int fd : held) close(fd);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_EQ(r, VSOCK_E_FAIL);
    EXPECT_EQ(vsocktest::createSocket(NETC_SOCK_UDP, 0), VSOCK_E_OBJ);

    ASSERT_EQ(vsock_wrappedSocketInitModule(), 0);
    const kerr_t id = vsocktest::createSocket(NETC_SOCK_UDP, 0);
    ASSERT_GE(id, 0);
    EXPECT_EQ(vsock_wrappedSocketDeleteSock(id), 0);
    EXPECT_EQ(vsock_wrappedSocketEndModule(), 0);
    EXPECT_EQ(oswrap_exit(), 0);
}

TEST(VsockStart, ATaskWithoutDescriptorsFailsTheStartWithinItsBound) {
    oswraptest::inChildProcess(startWithoutDescriptors);
}

}  // namespace
