// The editor as a user sees it, online against the program in its console
// role: a start, a connect and a quit find every image they draw (no
// missing-image line in either log), and the editor's window is kept as a
// picture (editor_window_online.png in the run's output folder) for a look.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "klib/tests/output_folder.h"
#include "online_link.h"

using namespace onlinetest;

namespace {

const char kMissingImage[] = "[W] StyleCollection::getImage - no image";

std::string missingImages(const std::string& log) {
    std::string lines;
    for (size_t at = log.find(kMissingImage); at != std::string::npos; at = log.find(kMissingImage, at + 1))
        lines += log.substr(at, log.find('\n', at) - at) + "\n";
    return lines;
}

void startConnectQuit() {
    ConsoleProcess console;
    ASSERT_TRUE(console.start("RV8S"));
    EditorProcess editor;
    ASSERT_TRUE(editor.start());
    ASSERT_TRUE(console.waitReady()) << tail(console.log());
    ASSERT_EQ(console.ask("account-password abc12345"), "OK");
    ASSERT_TRUE(editor.waitReady()) << tail(editor.log());
    openInterface(editor, "veth0");
    ASSERT_EQ(editor.ask("connect 127.0.0.1 ServerToClient abc12345"), "OK");
    // A link that does not come up fails the case: skipped, it would pass
    // with nothing looked at.
    ASSERT_TRUE(waitUntil([&] { return editor.sysinfo("EditorState") == "6"; }, 60000)) << tail(editor.log());
    // The process's own folder; the file goes first for a repeated run.
    const std::string picture = klibtest::runOutputFolder(RV8_TEST_OUTPUT_DIR) + "/editor_window_online.png";
    (void)unlink(picture.c_str());
    const std::string grabbed = editor.ask("grab " + picture);
    EXPECT_EQ(grabbed.compare(0, 3, "OK "), 0) << grabbed;
    struct stat st = {};
    EXPECT_EQ(stat(picture.c_str(), &st), 0) << picture;
    EXPECT_GT(st.st_size, 1000) << "a picture of a whole window";
    EXPECT_EQ(editor.stop(), 0) << tail(editor.log());
    EXPECT_EQ(console.stop(), 0) << tail(console.log());
    EXPECT_EQ(missingImages(editor.log()), "") << "the editor";
    EXPECT_EQ(missingImages(console.log()), "") << "the console";
}

}  // namespace

TEST(EditorArtwork, StartConnectAndQuitFindEveryImage) {
    if (getenv(kInside) != nullptr) return startConnectQuit();
    const char* unshare = netnstest::namespaceCommand();
    if (unshare == nullptr) GTEST_SKIP() << "the link test needs a network namespace of its own";
    if (!canMake(unshare, kOneInterface)) GTEST_SKIP() << "no veth pair can be made inside a network namespace";
    runInsideOrSkip(unshare, "EditorArtwork.StartConnectAndQuitFindEveryImage", kOneInterface);
}
