// The diagnostic vocabulary: command lookups, the sequence state of one
// command, the messages to "Diag" (a probe thread here), the store updates
// over the installed "Diagnostics" descriptor, and the log ring.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "DiagFramework/DiagFramework.h"
#include "MMSFunc/tests/console_fixture.h"
#include "TMS/tests/tms_test_util.h"
#include "klib/tests/scratch_folder.h"

using namespace DiagFramework;

namespace {

TEST(DiagCommands, LookupsByNameIdAndCategory) {
    struct Row {
        const char* name;
        int32_t id;
        int32_t category;
    };
    const Row rows[] = {
        {"VER_PLATFORM", 0, 0}, {"FAN_ON", 17, 1},          {"DSP_REC_SDIO", 30, 3},
        {"DANTE_INIT", 60, 12}, {"DBG_CALIB", 71, 19},      {"ADDA_DISABLE", 80, 18},
        {"DIAG_INIT", 0x7FFFFFFF, -2}, {"DIAG_START", 0x7FFFFFFE, -2}, {"ABORT", 0x7FFFFFFD, -2},
        {"DIAG_END", 0x7FFFFFFB, -2},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(DiagAccessor::getCommandId(r.name), r.id) << r.name;
        EXPECT_STREQ(DiagAccessor::getCommandName(r.id), r.name);
        EXPECT_EQ(DiagAccessor::getCommandCategory(r.id), r.category) << r.name;
    }
    EXPECT_EQ(DiagAccessor::getCommandId("NOPE"), -1);
    EXPECT_EQ(DiagAccessor::getCommandId(nullptr), -1);
    for (int32_t id : {0x7FFFFFFC, 81, -1}) {
        EXPECT_EQ(DiagAccessor::getCommandName(id), nullptr) << id;
        EXPECT_EQ(DiagAccessor::getCommandCategory(id), -1) << id;
    }
    const DIAG_COMMAND_INFO* table = getDiagCommandInfoTable();
    for (int i = 0; i < DIAG_COMMAND_NUM; ++i) EXPECT_EQ(table[i].id, i);
    EXPECT_EQ(table[DIAG_COMMAND_NUM].id, -1);
}

TEST(DiagCommands, SequenceStagesResultAndText) {
    const DIAG_COMMAND_INFO* table = getDiagCommandInfoTable();
    DiagCommand cmd(&table[52]);  // DANTE_MUTE: FPGA, Dante, FPGA
    EXPECT_FALSE(cmd.isExecuting());
    cmd.startSequence();
    EXPECT_STREQ(cmd.destThreadId(), "FPGA");
    EXPECT_FALSE(cmd.isLastSequence());
    EXPECT_EQ(cmd.setSequenceResult(DIAG_RESULT_PASS, "a"), 0);
    EXPECT_EQ(cmd.setSequenceResult(DIAG_RESULT_PASS, nullptr), 0);
    EXPECT_EQ(cmd.setSequenceResult(DIAG_RESULT_PASS, ""), 0);
    EXPECT_EQ(cmd.setSequenceResult(DIAG_RESULT_PASS, "b"), 0);
    EXPECT_EQ(cmd.messageStr(), "a  b");
    EXPECT_EQ(cmd.diagResult(), DIAG_RESULT_PASS);
    EXPECT_EQ(cmd.proceedSequence(), 0);
    EXPECT_STREQ(cmd.destThreadId(), "Dante");
    EXPECT_EQ(cmd.setSequenceResult(DIAG_RESULT_NOT_PROCESSED, nullptr), 0);
    EXPECT_EQ(cmd.diagResult(), DIAG_RESULT_FAIL);
    EXPECT_EQ(cmd.proceedSequence(), 0);
    EXPECT_TRUE(cmd.isLastSequence());
    for (int i = 0; i < 2; ++i) EXPECT_EQ(cmd.proceedSequence(), 0);
    EXPECT_EQ(cmd.sequenceNo(), 4);
    EXPECT_EQ(cmd.proceedSequence(), (kerr_t)0x80000000);
    EXPECT_EQ(cmd.setSequenceResult(DIAG_RESULT_PASS, "x"), (kerr_t)0x80000000);
    EXPECT_EQ(cmd.destThreadId(), nullptr);
    cmd.stopSequence();
    EXPECT_FALSE(cmd.isExecuting());
}

class DiagMessages : public tmstest::TmsTest {};

TEST_F(DiagMessages, RequestsRepliesAndOutputReachDiag) {
    tmstest::RecordingThread diag;
    ASSERT_EQ(diag.initializeAs("Diag"), 0);
    ASSERT_EQ(diag.start(TMS::AbstractMessage::getNullDataMap()), 0);
    EXPECT_EQ(DiagAccessor::sendDiagRequest("FAN_ON"), 0);
    EXPECT_EQ(DiagAccessor::replyDiagResult(17, 0, DIAG_RESULT_PASS, "ok"), 0);
    EXPECT_EQ(DiagAccessor::replyDiagResultByOtherThread("RTC", DIAG_RESULT_FAIL, nullptr), 0);
    EXPECT_EQ(DiagAccessor::outputMessage("hello"), 0);
    EXPECT_EQ(DiagAccessor::sendDiagRequest(nullptr), (kerr_t)0x80000000);
    EXPECT_EQ(DiagAccessor::sendDiagRequest(81), (kerr_t)0x80000000);
    EXPECT_EQ(DiagAccessor::replyDiagResult(-5, 0, 1, nullptr), (kerr_t)0x80000000);
    ASSERT_TRUE(tmstest::waitFor([&] { return diag.messageCount() == 4; }));
    const std::vector<TMS::AbstractMessage> m = diag.messages();
    EXPECT_EQ(m[0].messageId(), (unsigned)DIAG_MSG_REQUEST);
    EXPECT_STREQ(m[0].data("CommandName").toString(), "FAN_ON");
    EXPECT_EQ(m[0].data("SequenceNo").getType(), 0);
    EXPECT_EQ(m[1].messageId(), (unsigned)DIAG_MSG_RESULT);
    EXPECT_EQ(m[1].data("SequenceNo").toUInt32(), 0u);
    EXPECT_EQ(m[1].data("Result").toInt32(), 1);
    EXPECT_STREQ(m[1].data("Message").toString(), "ok");
    EXPECT_STREQ(m[2].data("CommandName").toString(), "RTC");
    EXPECT_EQ(m[2].data("SequenceNo").toUInt32(), 0xFFFFFFFFu);
    EXPECT_EQ(m[2].data("Result").toInt32(), 0);
    EXPECT_EQ(m[3].messageId(), (unsigned)DIAG_MSG_OUTPUT);
    EXPECT_STREQ(m[3].data("Message").toString(), "hello");
}

TEST(DiagStore, CurrentAndFinishedCommandWriteDiagnostics) {
    mmsfunctest::Console console(mmsfunctest::Descriptors::Installed, {"Diagnostics"});
    MMS::IField* field = console.field("Diagnostics");
    ASSERT_NE(field, nullptr);
    auto read = [&](const char* path, int ch) {
        MMSFUNC::MMSAddress a(field, "Diagnostics", path);
        if (ch >= 0) a.setCh(0, (unsigned)ch);
        return a.getValue().toUInt32();
    };
    const DIAG_COMMAND_INFO* table = getDiagCommandInfoTable();
    struct Case {
        int32_t id;
        DiagResult stage;
        unsigned int written;
    };
    for (const Case c : {Case{17, DIAG_RESULT_NOT_PROCESSED, 2u}, Case{13, DIAG_RESULT_PASS, 1u},
                         Case{8, DIAG_RESULT_FAIL, 2u}}) {
        DiagCommand cmd(&table[c.id]);
        cmd.startSequence();
        ASSERT_EQ(onCurrentDiagCommandChanged(cmd, &console.collection), 0);
        EXPECT_EQ(read("Control/CurrentCommand", -1), (unsigned)c.id);
        EXPECT_EQ(read("Control/CurrentCategory", -1), table[c.id].category);
        EXPECT_EQ(read("Command/Result", c.id), 0u);
        cmd.setSequenceResult(c.stage, nullptr);
        ASSERT_EQ(onDiagCommandFinished(cmd, &console.collection), 0);
        EXPECT_EQ(read("Command/Result", c.id), c.written) << c.id;
    }
    DiagCommand none(nullptr);  // id and category 0: the first row's
    EXPECT_EQ(onDiagCommandFinished(none, &console.collection), 0);
}

TEST(DiagLog, RingKeepsNewestAndCopiesWhatFits) {
    DiagLogger& log = DiagLogger::getInstance();
    ASSERT_EQ(log.initialize(), 0);
    ASSERT_EQ(log.clear(), 0);
    EXPECT_EQ(log.getLogSize(), 1u);
    std::string text;
    for (int i = 0; i < 5000; ++i) text += (char)('a' + i % 26);
    ASSERT_EQ(log.add(text.c_str()), 0);
    EXPECT_EQ(log.add(nullptr), (kerr_t)0x80000000);
    EXPECT_EQ(log.getLogSize(), 4097u);
    std::vector<char> all(5000);
    EXPECT_EQ(log.getAll(all.data(), (unsigned)all.size()), 4097u);
    EXPECT_EQ(std::string(all.data()), text.substr(5000 - 4096));
    char small[100];
    EXPECT_EQ(DiagAccessor::getDiagLog(small, sizeof small), 100u);
    EXPECT_EQ(std::string(small), text.substr(5000 - 99));
    EXPECT_EQ(log.getAll(nullptr, 10), 0u);
    EXPECT_EQ(log.getAll(small, 0), 0u);

    const std::string folder = klibtest::makeScratchFolder("diaglog");
    ASSERT_FALSE(folder.empty());
    const std::string path = folder + "/log.txt";
    ASSERT_EQ(log.exportToFile(path.c_str()), 0);
    FILE* f = fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string back(5000, '\0');
    back.resize(fread(&back[0], 1, back.size(), f));
    fclose(f);
    remove(path.c_str());
    rmdir(folder.c_str());
    EXPECT_EQ(back, text.substr(5000 - 4096));
    EXPECT_EQ(log.exportToFile(nullptr), (kerr_t)0x80000000);
    EXPECT_EQ(log.exportToFile("/nonexistent-dir/x/log.txt"), (kerr_t)0x80000000);
    ASSERT_EQ(log.finalize(), 0);
}

}  // namespace
