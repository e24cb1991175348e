// The guard for names from outside: joined only when they stay in the base.
#include <string.h>

#include "fsw/fsw.h"
#include "fsw_test_util.h"

using namespace fswtest;

namespace {

// Each test gets a fresh base directory holding "Bank A", with "elsewhere" beside it as a target
// outside the base. The order in SetUp matters because mkdir makes one level at a time, so base
// must exist before "Bank A" goes into it.
class FswJoinPath : public TempDir {
protected:
    void SetUp() override {
        TempDir::SetUp();
        base_ = path("base");
        ASSERT_EQ(mkdir(base_.c_str(), 0755), 0);
        ASSERT_EQ(mkdir(path("base/Bank A").c_str(), 0755), 0);
        ASSERT_EQ(mkdir(path("elsewhere").c_str(), 0755), 0);
    }
    // Joins a name to base_ and also checks that a failed call leaves the output buffer as it was.
    // The marker text has to be written before the call for that check to mean anything. On
    // failure `out` receives the marker.
    kerr_t join(const std::string& name, std::string* out = nullptr) {
        char buf[4096];
        strcpy(buf, "untouched");
        kerr_t rc = fsw_joinPath(buf, sizeof buf, base_.c_str(), name.c_str());
        if (rc != FSW_OK) {
            EXPECT_STREQ(buf, "untouched") << name;
        }
        if (out) *out = buf;
        return rc;
    }
    std::string base_;
};

TEST_F(FswJoinPath, RefusesNamesThatLeaveOrBendThePath) {
    LogCatcher log;
    // A ".." component is refused even where the path would end inside the base, as in "x/..".
    // Empty components, a leading slash, backslashes and control characters are refused too.
    const char* refused[] = {
        "../x", "a/../../x", "..", "x/..", "/etc/passwd", "//x", "\\x",
        "a//b", "a/", "", "a\\..\\x", "..\\x", "a\\\\b", "a\nb.rv8s", "x\r\x1b[2J.rv8s", "del\x7f",
    };
    for (const char* name : refused) {
        // Without this, a line logged for an earlier name would satisfy the check for the current
        // one.
        log.messages.clear();
        EXPECT_EQ(join(name), FSW_E_ARG) << name;
        EXPECT_TRUE(log.logged("fsw_joinPath - refused name")) << name;
    }
    // The peer's name in the line cannot end it or forge another.
    log.messages.clear();
    EXPECT_EQ(join("a\n[E] forged\r.rv8s"), FSW_E_ARG);
    // The doubled backslashes mean the log holds the four characters \x0A in place of the newline,
    // and \x0D in place of the carriage return.
    EXPECT_TRUE(log.logged("a\\x0A[E] forged\\x0D.rv8s"));
}

TEST_F(FswJoinPath, AcceptsOrdinaryNames) {
    struct Row { const char* name; const char* rel; };
    // The result is the name unchanged behind the base: nothing is normalised, and ".." counts
    // only as a whole component, so "..x" passes.
    const Row rows[] = {
        {"Bank A/Scene 01.rv8s", "Bank A/Scene 01.rv8s"},
        {"Scene 02.rv8s", "Scene 02.rv8s"},
        {"..x/y..", "..x/y.."},
        {"a/./b", "a/./b"},                   // "." stays where it is
        {"new/folder/file", "new/folder/file"},    // need not exist yet
    };
    for (const Row& r : rows) {
        std::string out;
        EXPECT_EQ(join(r.name, &out), FSW_OK) << r.name;
        EXPECT_EQ(out, base_ + "/" + r.rel);
    }

    // A base given with its separator gets no second one.
    char buf[256];
    const std::string slashBase = base_ + "/";
    ASSERT_EQ(fsw_joinPath(buf, sizeof buf, slashBase.c_str(), "Bank A"), FSW_OK);
    EXPECT_EQ(std::string(buf), base_ + "/Bank A");
    // A base that does not exist yet holds no links.
    const std::string later = path("later");
    ASSERT_EQ(fsw_joinPath(buf, sizeof buf, later.c_str(), "x/y"), FSW_OK);
    EXPECT_EQ(std::string(buf), later + "/x/y");
}

TEST_F(FswJoinPath, RefusesLinksLeadingOutOfTheBase) {
    ASSERT_EQ(symlink(path("elsewhere").c_str(), path("base/out").c_str()), 0);
    // The target is resolved from "Bank A", so the first ".." reaches base and the second its
    // parent, where "elsewhere" lies.
    ASSERT_EQ(symlink("../../elsewhere", path("base/Bank A/rel").c_str()), 0);
    ASSERT_EQ(symlink("/etc/passwd", path("base/passwd").c_str()), 0);
    // This target would lie inside the base but does not exist, and the link is still expected to
    // be refused.
    ASSERT_EQ(symlink("missing-target", path("base/dangling").c_str()), 0);
    // The link names itself, so following it never arrives anywhere.
    ASSERT_EQ(symlink("loop", path("base/loop").c_str()), 0);
    ASSERT_EQ(symlink("Bank A", path("base/alias").c_str()), 0);
    ASSERT_EQ(symlink(".", path("base/self").c_str()), 0);
    writeFile(path("base/Bank A/Scene 01.rv8s"), "s");

    LogCatcher log;
    for (const char* name : {"out", "out/file", "out/new/deeper", "Bank A/rel/x", "passwd",
                             "dangling", "loop/x", "alias/rel"}) {
        EXPECT_EQ(join(name), FSW_E_ARG) << name;
    }
    // The log is not cleared between names, so this proves the message for at least one of them.
    EXPECT_TRUE(log.logged("a link leads out of the base"));

    // Links that stay inside are fine.
    for (const char* name : {"alias/Scene 01.rv8s", "self/alias/x", "alias"})
        EXPECT_EQ(join(name), FSW_OK) << name;
    // A regular file in the middle ends the check; the later call fails on its own.
    EXPECT_EQ(join("Bank A/Scene 01.rv8s/x"), FSW_OK);
}

TEST_F(FswJoinPath, BadArgumentsAndShortBuffers) {
    char buf[16];
    // One argument is bad in each of these calls, so a failure points straight at the check that
    // is missing.
    EXPECT_EQ(fsw_joinPath(nullptr, 16, "/b", "x"), FSW_E_ARG);
    EXPECT_EQ(fsw_joinPath(buf, 0, "/b", "x"), FSW_E_ARG);
    EXPECT_EQ(fsw_joinPath(buf, sizeof buf, nullptr, "x"), FSW_E_ARG);
    EXPECT_EQ(fsw_joinPath(buf, sizeof buf, "", "x"), FSW_E_ARG);
    EXPECT_EQ(fsw_joinPath(buf, sizeof buf, "/b", nullptr), FSW_E_ARG);

    strcpy(buf, "keep");
    // "/nx/b" takes 5 bytes, the separator 1, "x" 1 and the terminator 1. Size 7 must fail without
    // a partial write, and size 8 fits exactly.
    EXPECT_EQ(fsw_joinPath(buf, 7, "/nx/b", "x"), FSW_E_NAMETOOLONG);    // needs 8 bytes
    EXPECT_STREQ(buf, "keep");
    EXPECT_EQ(fsw_joinPath(buf, 8, "/nx/b", "x"), FSW_OK);
    EXPECT_STREQ(buf, "/nx/b/x");
}

}  // namespace
