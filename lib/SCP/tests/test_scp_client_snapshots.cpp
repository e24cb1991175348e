// The client's snapshot commands against a recording model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SCP/ScpClientSnapshotCommands.h"
#include "scp_test_util.h"

using namespace SCP;
using scptest::feed;

namespace {

// Records each snapshot call as one line of text. The edited flag is written out as a word and the
// list name comes last, so a call without a list name ends in a space, as the expected rows of the
// first test do.
class ClientSnapshotModel : public ScpParameter {
public:
    int32_t setCurrentSnapshot(uint32_t& number, bool edited, uint8_t, const ScpString& list) override {
        calls.push_back("current " + std::to_string(number) + (edited ? " modified " : " unmodified ") +
                        scptest::text(list));
        return 0;
    }
    int32_t recallSnapshot(uint8_t, const ScpString& list, uint32_t number) override {
        calls.push_back("recall " + std::to_string(number) + " " + scptest::text(list));
        return 0;
    }
    int32_t updateSnapshot(uint8_t, const ScpString&, uint32_t) override {
        calls.push_back("update");
        // Fails on purpose, so that a test can tell whether the command passes the model's result
        // on.
        return SCP_E_INTERNAL;
    }
    int32_t setSnapshotAttrib(ScpSnapshotAttrib& attrib, const ScpString&, uint32_t number, uint8_t) override {
        calls.push_back("attrib " + std::to_string(number) + " " + attrib.attribToString() + " " +
                        scptest::text(attrib.title));
        return 0;
    }
    std::vector<std::string> calls;
};

class ScpClientSnapshots : public ::testing::Test {
protected:
    // The model is the one part of the reporter these commands are given here; no session is set.
    void SetUp() override { reporter.parameter = &model; }
    template <class Command>
    int32_t receive(const std::string& line) {
        ScpDecoderRAW d;
        EXPECT_EQ(feed(d, line), 3) << line;
        Command c;
        return c.receive(0, d.getKeyTable(), d.getDataTable(), reporter);
    }
    ClientSnapshotModel model;
    ScpInfoReporter reporter;
};

}  // namespace

TEST_F(ScpClientSnapshots, CurrentStatusWords) {
    // An OK line must carry the status word, and its case counts: "Modified" is refused. A NOTIFY
    // line may leave it out, and sscurrent reports unmodified even when the notification says
    // modified.
    struct Case {
        std::string line;
        int32_t result;
        std::vector<std::string> calls;
    } cases[] = {
        {"OK sscurrent 3 Modified\n", SCP_E_WRONG_FORMAT, {}},
        {"OK sscurrent 3\n", SCP_E_WRONG_FORMAT, {}},
        {"OK sscurrent 3 modified\n", 0, {"current 3 modified "}},
        {"OK sscurrent 3 unmodified\n", 0, {"current 3 unmodified "}},
        {"NOTIFY sscurrent 3 modified\n", 0, {"current 3 unmodified "}},
        {"NOTIFY sscurrent 3\n", 0, {"current 3 unmodified "}},
    };
    for (const Case& c : cases) {
        model.calls.clear();
        EXPECT_EQ(receive<ScpClientCommandSSCURRENT>(c.line), c.result) << c.line;
        EXPECT_EQ(model.calls, c.calls) << c.line;
    }
    model.calls.clear();
    // The _ex form differs from the plain one: its notification does honour the word modified. The
    // list name reaches the model in lower case, SCENE as scene.
    EXPECT_EQ(receive<ScpClientCommandSSCURRENT_EX>("NOTIFY sscurrent_ex SCENE 3 modified\n"), 0);
    EXPECT_EQ(model.calls, std::vector<std::string>{"current 3 modified scene"});
}

TEST_F(ScpClientSnapshots, RecallUpdateAndInfo) {
    EXPECT_EQ(receive<ScpClientCommandSSRECALL_EX>("OK ssrecall_ex SCENE_A 5\n"), 0);
    // The negative number is refused before the model is called, so it has no entry in the list
    // compared below.
    EXPECT_EQ(receive<ScpClientCommandSSRECALL_EX>("OK ssrecall_ex SCENE_A -1\n"), SCP_E_INVALID_ARGUMENT);
    // Update answers success whatever the model says.
    EXPECT_EQ(receive<ScpClientCommandSSUPDATE_EX>("OK ssupdate_ex scene_a 5\n"), 0);
    EXPECT_EQ(receive<ScpClientCommandSSINFO_EX>("OK ssinfo_ex scene 2 \"002\" \"Intro\" \"\" user\n"), 0);
    // An attribute word that is not known, here "mine", is no error: the snapshot is still stored,
    // with the attribute reading "empty".
    EXPECT_EQ(receive<ScpClientCommandSSINFO_EX>("OK ssinfo_ex scene 2 \"002\" \"Intro\" \"\" mine\n"), 0);
    EXPECT_EQ(model.calls, (std::vector<std::string>{"recall 5 scene_a", "update", "attrib 2 user Intro",
                                                     "attrib 2 empty Intro"}));
    ScpClientCommandSSRECALL_EX recall;
    ScpOutputStream out;
    ASSERT_EQ(out.initialize(0, 1000), 0);
    // The list name and number go out in the order in which the answer above brings them back.
    ASSERT_EQ(recall.set("scene_a", 7), 0);
    EXPECT_EQ(recall.makeCommand(SCP_FORMAT_RAW, SCP_ENCODING_UTF8, out), 0);
    EXPECT_EQ(scptest::streamText(out), "ssrecall_ex scene_a 7\n");
}
