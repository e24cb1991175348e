/*
 * Tests the snapshot commands of an ScpServer with three fake sessions and a scripted model. A
 * recall or store either finishes inside the model's call or is answered with SCP_R_ANSWER_LATER;
 * in the second case the test itself reports the end through onAnswerLaterCompleted. Until then
 * the session's further lines wait, and the tests check the order in which answers, waiting lines
 * and notices come out. Sessions have ids from 1 on the socket, but the model and
 * onAnswerLaterCompleted count them from 0, so child 0 is id 1 and session 0.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "SCP/ScpServer.h"
#include "oswrap/oswrap.h"
#include "scp_fake_vcom.h"
#include "scp_test_util.h"

using namespace SCP;

namespace {

using SsFakeChild = scptest::FakeScpChild;

class SsFakeSocket : public SsFakeChild {
public:
    int32_t capacityOfConnection() override { return 3; }
    IVCom* getSession(int8_t id) override { return id >= 1 && id <= 3 ? &children[id - 1] : nullptr; }
    // Three sessions let two wait for their own ends while a third is still served.
    SsFakeChild children[3];
};

std::string ssAscii(const ScpString& text) {
    std::string out;
    for (uint32_t i = 0; i < text.size(); ++i) {
        char c = '?';
        (void)text[i].toAscii(c, '?');
        out += c;
    }
    return out;
}

// Categories "scene_a" (3 snapshots named A00..A02) and "scene_b" (none);
// the plain forms' empty category counts no snapshots. A recall reports its
// start with the caller as origin and its end with none, as the console does.
class SsScriptedModel : public ScpParameter {
public:
    uint32_t current = 1;
    bool modified = false;
    std::vector<std::string> calls;

    // An unknown or empty category counts 0, so the number checks below refuse whatever index is
    // asked for in it.
    static int32_t count(const ScpString& category) { return ssAscii(category) == "scene_a" ? 3 : 0; }
    uint32_t getSnapshotNum(const ScpString& category) override { return (uint32_t)count(category); }
    int32_t getSnapshotAttrib(ScpSnapshotAttrib& attrib, const ScpString& category, uint32_t number) override {
        attrib.clear();
        // The number is unsigned: a -1 passed on by the server arrives as 4294967295 and is
        // refused here like any other number past the end.
        if (number >= (uint32_t)count(category)) return SCP_E_INVALID_ARGUMENT;
        (void)attrib.numberText.assignLatin1(("A0" + std::to_string(number)).c_str());
        (void)attrib.title.assignLatin1("Song");
        (void)attrib.comment.assignLatin1("loud");
        attrib.attrib = ScpSnapshotAttrib::ATTRIB_USER;
        return 0;
    }
    int32_t getSnapshotAttrib(ScpSnapshotAttrib& attrib, const ScpString& category, const ScpString& name,
                              uint32_t& number) override {
        const std::string n = ssAscii(name);
        // Only three-character names starting with A0 are taken, and the last character gives the
        // number, so "A02" is 2. "Z9" fails on its length and gives UnknownAddress, while "A09"
        // would pass here and be refused by the number form as 9.
        if (n.size() != 3 || n.compare(0, 2, "A0") != 0) return SCP_E_UNKNOWN_ADDRESS;
        number = (uint32_t)(n[2] - '0');
        return getSnapshotAttrib(attrib, category, number);
    }
    // The category is ignored, which is why the plain sscurrent answers 1 although the empty
    // category holds no snapshots.
    int32_t getCurrentSnapshot(uint32_t& number, bool& edited, const ScpString&) override {
        number = current;
        edited = modified;
        return 0;
    }
    int32_t getCurrentSnapshot(char* name, bool& edited, const ScpString&) override {
        // The caller's buffer must have room for 11 characters, terminator included.
        snprintf(name, 11, "A0%u", current);
        edited = modified;
        return 0;
    }
    int32_t recallSnapshot(uint8_t session, const ScpString& category, uint32_t number) override {
        // Recorded before any check, so the list shows what reached the model, refused or not.
        calls.push_back("recall " + std::to_string(session) + " " + ssAscii(category) + " " + std::to_string(number));
        if (recallsLater) return recallLater();
        if (number >= (uint32_t)count(category)) return SCP_E_INVALID_ARGUMENT;
        // Both notices go out before this method returns, so the recalling session gets its NOTIFY
        // line ahead of its own OK.
        report(session, category, number);
        return 0;
    }
    // Unlike the number form, this one sends no notice and leaves current as it is. The table test
    // relies on that: after ssrecallt_ex of "A02", an ssupdate_ex without a number still means
    // snapshot 1.
    int32_t recallSnapshot(uint8_t session, const ScpString& category, const ScpString& name) override {
        calls.push_back("recall " + std::to_string(session) + " " + ssAscii(category) + " " + ssAscii(name));
        return recallsLater ? recallLater() : 0;
    }
    // Recalls are carried out elsewhere, their ends reported by the test;
    // one asked while another is under way is refused, as on the console.
    bool recallsLater = false;
    bool recallUnderWay = false;
    // The flag stays set until a test clears it, since reporting the end to the server does not
    // touch the model. Left set, it would make the next recall fail with SCP_E_INTERNAL.
    int32_t recallLater() {
        if (recallUnderWay) return SCP_E_INTERNAL;
        recallUnderWay = true;
        return SCP_R_ANSWER_LATER;
    }
    // What the console reports of a recall of scene_a's snapshot.
    void reportRecall(uint8_t origin, uint32_t number, IScpParameterCallback::SSChangeReason reason) {
        ScpString category(65, "UnicodeString", getScpHeapId());
        ScpString title(65, "UnicodeString", getScpHeapId());
        (void)category.assignLatin1("scene_a");
        (void)title.assignLatin1(("A0" + std::to_string(number)).c_str());
        (void)m_pCallback->onSnapshotChanged(origin, category, number, title, reason);
    }
    int32_t updateSnapshot(uint8_t session, const ScpString& category, uint32_t number) override {
        calls.push_back("update " + std::to_string(session) + " " + ssAscii(category) + " " + std::to_string(number));
        // Comes before the range check, so a store that ends later is accepted whatever its
        // number, and the test picks the outcome through the status it reports.
        if (storesLater) return SCP_R_ANSWER_LATER;
        return number >= (uint32_t)count(category) ? SCP_E_INVALID_ARGUMENT : 0;
    }
    int32_t updateSnapshot(uint8_t session, const ScpString& category, const ScpString& name) override {
        calls.push_back("update " + std::to_string(session) + " " + ssAscii(category) + " " + ssAscii(name));
        return storesLater ? SCP_R_ANSWER_LATER : 0;
    }
    // Stores are carried out elsewhere, their ends reported by the test.
    bool storesLater = false;
    // The first notice carries the caller as origin, so that session is left out; the second
    // carries 255 and reaches the caller too. The new state is set between them, so a server that
    // asks for the current snapshot during the second notice gets the new one.
    void report(uint8_t session, const ScpString& category, uint32_t number) {
        ScpString title(65, "UnicodeString", getScpHeapId());
        (void)title.assignLatin1(("A0" + std::to_string(number)).c_str());
        (void)m_pCallback->onSnapshotChanged(session, category, number, title, IScpParameterCallback::SS_RECALL);
        current = number;
        modified = false;
        (void)m_pCallback->onSnapshotChanged(255, category, number, title, IScpParameterCallback::SS_CURRENT);
    }
};

class ScpServerSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = createScpServer(0);
        ASSERT_NE(server, nullptr);
        ASSERT_EQ(server->initialize(nullptr, &socket, &device, &model, &meters), 0);
        for (int8_t id = 1; id <= 3; ++id) server->onAccepted(0, 0, id);
    }
    void TearDown() override { EXPECT_EQ(destroyScpServer(server), 0); }
    // A notice may go to a session other than the one asked, so the sent text of the whole socket
    // is emptied before a step.
    void clearAll() {
        for (SsFakeChild& c : socket.children) c.sent.clear();
    }
    std::string exchange(int8_t id, const std::string& line) {
        clearAll();
        // The line may hold several commands separated by newlines; they then arrive together in
        // one onReceived call.
        socket.children[id - 1].incoming += line + "\n";
        server->onReceived(0, id);
        return socket.children[id - 1].sent;
    }

    SsFakeSocket socket;
    ScpDeviceController device;
    SsScriptedModel model;
    ScpMeter meters;
    IScpServer* server = nullptr;
};

struct SsCase {
    const char* in;
    const char* out;
};

}  // namespace

TEST_F(ScpServerSnapshotTest, WordsOfTheThreeForms) {
    // The cases run in order on one model. An ssupdate_ex without a number takes the current one,
    // 1; the plain ssupdate does the same but in the empty category, which holds nothing, hence
    // InvalidArgument. In the recorded calls that empty category shows as two spaces in a row.
    const SsCase cases[] = {
        {"ssnum", "OK ssnum 0\n"},
        {"ssnum_ex scene_a", "OK ssnum_ex scene_a 3\n"},
        {"ssnum_ex", "ERROR ssnum_ex WrongFormat\n"},
        {"ssinfo_ex scene_a 2", "OK ssinfo_ex scene_a 2 \"A02\" \"Song\" \"loud\" user\n"},
        {"ssinfo_ex scene_a -1", "ERROR ssinfo_ex InvalidArgument\n"},
        {"ssinfo_ex scene_b 0", "ERROR ssinfo_ex InvalidArgument\n"},
        {"ssinfo 0", "ERROR ssinfo InvalidArgument\n"},
        {"ssinfot_ex scene_a \"A01\"", "OK ssinfot_ex scene_a \"A01\" 1 \"Song\" \"loud\" user\n"},
        {"ssinfot_ex scene_a \"Z9\"", "ERROR ssinfot_ex UnknownAddress\n"},
        {"sscurrent", "OK sscurrent 1 unmodified\n"},
        {"sscurrent_ex scene_a", "OK sscurrent_ex scene_a 1 unmodified\n"},
        {"sscurrentt_ex scene_a", "OK sscurrentt_ex scene_a \"A01\" unmodified\n"},
        {"ssrecall -1", "ERROR ssrecall InvalidArgument\n"},
        {"ssrecall_ex scene_a -1", "ERROR ssrecall_ex InvalidArgument\n"},
        {"ssrecallt_ex scene_a \"A02\"", "OK ssrecallt_ex scene_a \"A02\"\n"},
        {"ssupdate_ex scene_a", "OK ssupdate_ex scene_a 1\n"},
        {"ssupdate_ex scene_a 2", "OK ssupdate_ex scene_a 2\n"},
        {"ssupdate_ex scene_a -1", "ERROR ssupdate_ex InvalidArgument\n"},
        {"ssupdate_ex", "ERROR ssupdate_ex WrongFormat\n"},
        {"ssupdate_ex scene_a x", "ERROR ssupdate_ex WrongFormat\n"},
        {"ssupdatet_ex scene_a \"A00\"", "OK ssupdatet_ex scene_a \"A00\"\n"},
        {"ssupdate", "ERROR ssupdate InvalidArgument\n"},
    };
    for (const SsCase& c : cases) EXPECT_EQ(exchange(1, c.in), c.out) << c.in;
    // The -1 of ssupdate_ex reached the model; ssrecall's never did.
    const std::vector<std::string> expected = {"recall 0 scene_a A02", "update 0 scene_a 1", "update 0 scene_a 2",
                                               "update 0 scene_a 4294967295", "update 0 scene_a A00",
                                               "update 0  1"};
    EXPECT_EQ(model.calls, expected);
    model.modified = true;
    EXPECT_EQ(exchange(1, "sscurrent"), "OK sscurrent 1 modified\n");
}

TEST_F(ScpServerSnapshotTest, RecallReachesTheOthersThenCurrentReachesAll) {
    // From here child 2 is told of snapshots by title, while child 1 still gets numbers. The title
    // form of the current notice has no modified or unmodified word.
    ASSERT_EQ(server->setSsNotifyType_Text(3), 0);
    // The caller hears no ssrecall notice of its own recall, just the sscurrent one that goes to
    // everybody.
    EXPECT_EQ(exchange(1, "ssrecall_ex scene_a 2"),
              "NOTIFY sscurrent_ex scene_a 2 unmodified\nOK ssrecall_ex scene_a 2\n");
    EXPECT_EQ(socket.children[1].sent, "NOTIFY ssrecall_ex scene_a 2\nNOTIFY sscurrent_ex scene_a 2 unmodified\n");
    EXPECT_EQ(socket.children[2].sent, "NOTIFY ssrecallt_ex scene_a \"A02\"\nNOTIFY sscurrentt_ex scene_a \"A02\"\n");
    EXPECT_EQ(exchange(2, "sscurrent_ex scene_a"), "OK sscurrent_ex scene_a 2 unmodified\n");
}

// The plain and count words are answers only: whatever the reason, origin and
// a session's notify type, a change goes out in the _ex (or t_ex) forms.
TEST_F(ScpServerSnapshotTest, PlainAndCountWordsAreNeverNotified) {
    ASSERT_EQ(server->setSsNotifyType_Text(3), 0);
    ScpString category(65, "UnicodeString", getScpHeapId());
    ScpString title(65, "UnicodeString", getScpHeapId());
    (void)category.assignLatin1("scene_a");
    (void)title.assignLatin1("A01");
    const IScpParameterCallback::SSChangeReason reasons[] = {
        IScpParameterCallback::SS_RECALL, IScpParameterCallback::SS_CURRENT, IScpParameterCallback::SS_UPDATE,
        IScpParameterCallback::SS_UPDATE_EDIT};
    std::string all;
    // Session 0, session 1 and no session as origin, with four reasons, make twelve changes; the
    // text is gathered after each one because clearAll empties it before the next.
    for (uint8_t origin : {(uint8_t)0, (uint8_t)1, (uint8_t)255})
        for (IScpParameterCallback::SSChangeReason reason : reasons) {
            clearAll();
            (void)model.callback()->onSnapshotChanged(origin, category, 1, title, reason);
            for (const SsFakeChild& c : socket.children) all += c.sent;
        }
    // The children's texts are passed by reference and read when the strings are joined, after
    // exchange has run, so they hold the notices of this recall.
    all += exchange(1, "ssrecall_ex scene_a 2") + socket.children[1].sent + socket.children[2].sent;
    // These two finds come first to show that notices were gathered at all; without them the
    // searches for missing words would pass on an empty text.
    EXPECT_NE(all.find("NOTIFY ssrecall_ex"), std::string::npos) << "changes were announced";
    EXPECT_NE(all.find("NOTIFY sscurrentt_ex"), std::string::npos) << "in both forms";
    // The space at the end matters: without it "NOTIFY sscurrent" would also match the allowed
    // "NOTIFY sscurrent_ex". "NOTIFY ssnum" has none and so covers the _ex form too.
    for (const char* word : {"NOTIFY sscurrent ", "NOTIFY ssrecall ", "NOTIFY ssnum", "NOTIFY ssupdate "})
        EXPECT_EQ(all.find(word), std::string::npos) << word << "in\n" << all;
}

// A store whose end comes later: its session's answer, and the lines it sent
// after the store, wait for that end, in order; the other sessions are served
// meanwhile; an end with an error answers the error.
TEST_F(ScpServerSnapshotTest, AStoreEndedLaterIsAnsweredThenTheLinesAfterIt) {
    model.storesLater = true;
    struct Case {
        const char* store;
        int32_t status;
        const char* answer;
    };
    const Case cases[] = {
        {"ssupdate_ex scene_a 2", 0, "OK ssupdate_ex scene_a 2\n"},
        {"ssupdate_ex scene_a", 0, "OK ssupdate_ex scene_a 1\n"},
        {"ssupdatet_ex scene_a \"A02\"", 0, "OK ssupdatet_ex scene_a \"A02\"\n"},
        {"ssupdate", 0, "OK ssupdate 1\n"},
        {"ssupdate_ex scene_a 2", SCP_E_INTERNAL, "ERROR ssupdate_ex InternalError\n"},
        {"ssupdatet_ex scene_a \"A02\"", SCP_E_READ_ONLY, "ERROR ssupdatet_ex ReadOnly\n"},
        {"ssupdate", SCP_E_INVALID_ARGUMENT, "ERROR ssupdate InvalidArgument\n"},
    };
    for (const Case& c : cases) {
        // The recall waiting behind the store leaves current at 2, but the cases without a number
        // expect the store to take 1.
        model.current = 1;
        EXPECT_EQ(exchange(1, std::string(c.store) + "\nssrecall_ex scene_a 2\nsscurrent_ex scene_a"), "") << c.store;
        EXPECT_EQ(exchange(2, "ssnum_ex scene_a"), "OK ssnum_ex scene_a 3\n") << c.store;
        // Lines that come in meanwhile wait too.
        EXPECT_EQ(exchange(1, "ssnum_ex scene_a"), "") << c.store;
        clearAll();
        server->onAnswerLaterCompleted(0, c.status);
        // The recall line runs as soon as the store is answered, and its notice comes before its
        // own OK. The ssnum_ex line arrived in a later call and is therefore last. A failed store
        // releases the waiting lines just as a successful one does.
        EXPECT_EQ(socket.children[0].sent, std::string(c.answer) +
                                               "NOTIFY sscurrent_ex scene_a 2 unmodified\nOK ssrecall_ex scene_a 2\n"
                                               "OK sscurrent_ex scene_a 2 unmodified\nOK ssnum_ex scene_a 3\n")
            << c.store;
        // Served at once again.
        EXPECT_EQ(exchange(1, "sscurrent_ex scene_a"), "OK sscurrent_ex scene_a 2 unmodified\n") << c.store;
        // A second end is nobody's.
        clearAll();
        server->onAnswerLaterCompleted(0, 0);
        EXPECT_EQ(socket.children[0].sent, "") << c.store;
    }
}

// Two sessions each wait for their own store, ended in the other order; a
// third is served meanwhile, and one that closes while its store runs is
// answered nothing, its slot free for a new session served at once.
TEST_F(ScpServerSnapshotTest, StoresEndedLaterAnswerTheirOwnSessionsAndAClosedOneNobody) {
    model.storesLater = true;
    EXPECT_EQ(exchange(1, "ssupdate_ex scene_a 1\nssnum_ex scene_a"), "");
    EXPECT_EQ(exchange(2, "ssupdate_ex scene_a 2\nssnum_ex scene_b"), "");
    EXPECT_EQ(exchange(3, "sscurrent_ex scene_a"), "OK sscurrent_ex scene_a 1 unmodified\n");
    clearAll();
    // Session 1 ends first although it started second. Its result must not release session 0,
    // whose text is still empty at the next check.
    server->onAnswerLaterCompleted(1, SCP_E_BUSY);
    EXPECT_EQ(socket.children[1].sent, "ERROR ssupdate_ex Busy\nOK ssnum_ex scene_b 0\n");
    EXPECT_EQ(socket.children[0].sent, "");
    server->onAnswerLaterCompleted(0, 0);
    EXPECT_EQ(socket.children[0].sent, "OK ssupdate_ex scene_a 1\nOK ssnum_ex scene_a 3\n");

    EXPECT_EQ(exchange(1, "ssupdate_ex scene_a 2\nssnum_ex scene_a"), "");
    server->onDisconnected(0, 1);
    // Bytes the closed session left unread would otherwise be taken as lines of the new session on
    // the same id.
    socket.children[0].incoming.clear();
    server->onAccepted(0, 0, 1);
    clearAll();
    // This end belongs to the store of the closed session. The new session has the same number, so
    // the server must not go by the number alone.
    server->onAnswerLaterCompleted(0, 0);
    EXPECT_EQ(socket.children[0].sent, "") << "the closed session's store is answered to nobody";
    EXPECT_EQ(exchange(1, "ssnum_ex scene_a"), "OK ssnum_ex scene_a 3\n");
}

// An end never reported: after the limit the store is answered Busy and the
// session goes on; its own keep-alive does not close it meanwhile.
TEST_F(ScpServerSnapshotTest, AStoreWhoseEndNeverComesIsAnsweredBusyAfterTheLimit) {
    oswrap_test_Freeze1ms(1);
    for (int8_t id : {1, 2}) EXPECT_EQ(exchange(id, "scpmode keepalive 2000"), "OK scpmode keepalive 2000\n");
    model.storesLater = true;
    EXPECT_EQ(exchange(1, "ssupdate_ex scene_a 2\nssnum_ex scene_a"), "");
    // One millisecond short of the limit. Both sessions asked for a keep-alive of 2000 and have
    // been silent equally long, but session 1 is waiting for its store and is spared, while
    // session 2 is disconnected.
    oswrap_test_Advance1ms(ScpServer::ANSWER_LATER_LIMIT_MS - 1);
    clearAll();
    (void)server->onTimer();
    EXPECT_EQ(socket.children[0].sent, "") << "neither answered nor closed before the limit";
    EXPECT_EQ(socket.children[0].disconnects, 0);
    EXPECT_GT(socket.children[1].disconnects, 0) << "while a silent one with a keep-alive is";
    // Now the wait is exactly the limit, and that is enough for the Busy answer and the waiting
    // line.
    oswrap_test_Advance1ms(1);
    (void)server->onTimer();
    EXPECT_EQ(socket.children[0].sent, "ERROR ssupdate_ex Busy\nOK ssnum_ex scene_a 3\n");
    clearAll();
    server->onAnswerLaterCompleted(0, 0);
    EXPECT_EQ(socket.children[0].sent, "") << "a late end is nobody's";
    // This test holds the clock itself, as the fixture does not. The checks above are EXPECTs,
    // which do not leave the function, so the release is reached even when one fails.
    oswrap_test_Freeze1ms(0);
}

// A recall whose end comes later: the other sessions hear it start and are
// served while the recalling one waits with the lines it sent after it; the
// end answers it (or its error), then those lines, before it hears that the
// scene is current.
TEST_F(ScpServerSnapshotTest, ARecallEndedLaterIsAnsweredThenItsSceneIsCurrent) {
    model.recallsLater = true;
    struct Case {
        const char* recall;
        int32_t status;
        const char* answer;
    };
    const Case cases[] = {
        {"ssrecall_ex scene_a 2", 0, "OK ssrecall_ex scene_a 2\n"},
        {"ssrecallt_ex scene_a \"02\"", 0, "OK ssrecallt_ex scene_a \"02\"\n"},
        {"ssrecall 2", 0, "OK ssrecall 2\n"},
        {"ssrecall_ex scene_a 2", SCP_E_INTERNAL, "ERROR ssrecall_ex InternalError\n"},
        {"ssrecallt_ex scene_a \"02\"", SCP_E_NO_PERMISSION, "ERROR ssrecallt_ex NoPermission\n"},
    };
    for (const Case& c : cases) {
        model.current = 1;
        EXPECT_EQ(exchange(1, std::string(c.recall) + "\nsscurrent_ex scene_a"), "") << c.recall;
        clearAll();
        // Origin 0 is the recalling session, so it hears nothing. The scene is not current yet:
        // session 2 asks next and is still told 1.
        model.reportRecall(0, 2, IScpParameterCallback::SS_RECALL);
        EXPECT_EQ(socket.children[1].sent, "NOTIFY ssrecall_ex scene_a 2\n") << c.recall;
        EXPECT_EQ(socket.children[0].sent, "") << c.recall;
        EXPECT_EQ(exchange(2, "sscurrent_ex scene_a"), "OK sscurrent_ex scene_a 1 unmodified\n") << c.recall;
        // Lines that come in meanwhile wait too.
        EXPECT_EQ(exchange(1, "ssnum_ex scene_a"), "") << c.recall;

        clearAll();
        // Has to happen before the end is reported, because the waiting sscurrent_ex is answered
        // inside onAnswerLaterCompleted and must already find 2. A failed recall keeps 1.
        if (c.status >= 0) model.current = 2;
        model.recallUnderWay = false;
        server->onAnswerLaterCompleted(0, c.status);
        // Reported after the end, so the notice follows the waiting answers. A failed recall
        // changes no scene and gives no notice.
        if (c.status >= 0) model.reportRecall(255, 2, IScpParameterCallback::SS_CURRENT);
        const std::string current = c.status >= 0 ? "2" : "1";
        const std::string notice = c.status >= 0 ? "NOTIFY sscurrent_ex scene_a 2 unmodified\n" : "";
        EXPECT_EQ(socket.children[0].sent, std::string(c.answer) + "OK sscurrent_ex scene_a " + current +
                                               " unmodified\nOK ssnum_ex scene_a 3\n" + notice)
            << c.recall;
        EXPECT_EQ(socket.children[1].sent, notice) << c.recall;
        EXPECT_EQ(exchange(1, "sscurrent_ex scene_a"), "OK sscurrent_ex scene_a " + current + " unmodified\n")
            << c.recall;
    }
}

// A second session's recall while the first one's is under way is refused
// at once; the first session closes before its end, which then answers
// nobody, and its slot's new session is served at once.
TEST_F(ScpServerSnapshotTest, ARecallWhileOneIsUnderWayIsRefusedAndAClosedSessionsEndAnswersNobody) {
    model.recallsLater = true;
    EXPECT_EQ(exchange(1, "ssrecall_ex scene_a 2\nssnum_ex scene_a"), "");
    // The refusal comes from the model's recallUnderWay and is a finished answer, so the line
    // behind it is served in the same exchange.
    EXPECT_EQ(exchange(2, "ssrecall_ex scene_a 0\nssnum_ex scene_b"),
              "ERROR ssrecall_ex InternalError\nOK ssnum_ex scene_b 0\n");
    server->onDisconnected(0, 1);
    socket.children[0].incoming.clear();
    server->onAccepted(0, 0, 1);
    clearAll();
    // Closing the session does not end the recall in the model. The test clears the flag as the
    // recall's end, which lets session 2 recall further down.
    model.recallUnderWay = false;
    server->onAnswerLaterCompleted(0, 0);
    EXPECT_EQ(socket.children[0].sent, "") << "the closed session's recall is answered to nobody";
    EXPECT_EQ(exchange(1, "ssnum_ex scene_a"), "OK ssnum_ex scene_a 3\n");
    EXPECT_EQ(exchange(2, "ssrecall_ex scene_a 1"), "");
    server->onAnswerLaterCompleted(1, 0);
    EXPECT_EQ(socket.children[1].sent, "OK ssrecall_ex scene_a 1\n");
}
