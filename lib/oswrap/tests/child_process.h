// A case whose subject is made once per process and kept for it (pseudo task
// ids, the socket task's wake-up channel) runs its body in a child process of
// its own, so that a repeat of it, or another case before it, finds the
// process as it starts. Called before the case starts any thread: the child
// is a copy of a process with one thread.
#ifndef OSWRAP_TESTS_CHILD_PROCESS_H
#define OSWRAP_TESTS_CHILD_PROCESS_H

#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace oswraptest {

// Runs body in a child process; the child's failed checks print there and
// fail the case here.
template <typename Body>
void inChildProcess(Body body) {
    fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's failures are above";
}

}  // namespace oswraptest

#endif
