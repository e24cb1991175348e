// The parameter synchroniser driven by hand, without a connection: a change
// that meets a full port stays in the change record, a refused write keeps
// the link and is logged, the time-out never reports an association that
// did not finish, and a full transfer sends every root.
#include <gtest/gtest.h>

#include <functional>

#include "comctrl_test_util.h"
#include "devctrl/ReadonlyFacade.h"
#include "link_end.h"

using namespace ComControl;
using namespace comctrltest;
typedef MmsSynchronizerProtocol P;

namespace {

// A port that only records requests; the test runs the send steps itself.
struct SilentPort : IPort {
    kerr_t expandBufferSize(uint32_t) override { return 0; }
    kerr_t writeRequest(const char*) override {
        ++requests;
        return 0;
    }
    int requests = 0;
};

class SynchronizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)oswrap_init();
        field = buildLinkField({{"Mixing", "Mixing"}, {"Setup", "Setup"}}, &mutex);
        ASSERT_TRUE(field);
        ASSERT_EQ(broker.initialize(mutex, nullptr), 0);
        ASSERT_EQ(broker.registerMmsInstance(field.get(), "Mixing", DeviceControl::MMSInstanceBroker::PERMISSION_ALL, 0),
                  0);
        ASSERT_EQ(broker.getFacade(&facade, "Mixing", true, 1, 1, 0x10001), 0);
        ASSERT_EQ(broker.getFacade(&writer, "Mixing", true, 0, 1, 0x20001), 0);
        ASSERT_EQ(sync.initialize(true, nullptr), 0);
        ASSERT_EQ(sync.setFacade("Mixing", facade, nullptr, 0, 240), 0);
        ASSERT_EQ(sync.setPort(&port), 0);
    }
    void TearDown() override {
        (void)broker.releaseFacade(&facade, "Mixing");
        (void)broker.releaseFacade(&writer, "Mixing");
        MMS::IField* f = nullptr;
        (void)broker.unregisterMmsInstance(&f, "Mixing");
    }
    // The peer's completion while idle associates at once.
    void associate() {
        uint8_t m[9], reply[64];
        uint32_t length = 0;
        uint8_t flags = 0;
        ASSERT_EQ(P::Encode_AssociationTellComplete(m, sizeof m, &length), 0);
        ASSERT_EQ(sync.eventReceived(reply, sizeof reply, &length, m, 9, &flags), 0);
        ASSERT_EQ(sync.syncStatus(), MMS_SYNC_ASSOCIATED);
    }
    kerr_t writeLevel(unsigned channel, int value) {
        unsigned int fast[5] = {}, levels = 0;
        EXPECT_EQ(writer->cnvStrToFastAddr(fast, &levels, 5, "Mixing", "InputChannel/Level", 18), 0);
        const unsigned int idx[5] = {channel, 0, 0, 0, 0};
        return writer->setPrmFast(KVariant(value), "Mixing", fast, idx, levels, 1, 1, 0, 0, nullptr);
    }

    DeviceControl::MMSMutex mutex;
    std::unique_ptr<MMS::Field> field;
    DeviceControl::MMSInstanceBroker broker;
    DeviceControl::IFacade* facade = nullptr;
    DeviceControl::IFacade* writer = nullptr;
    MmsSynchronizer sync;
    SilentPort port;
};

}  // namespace

TEST_F(SynchronizerTest, ChangeMeetingAFullPortStaysUntilItFits) {
    ASSERT_NO_FATAL_FAILURE(associate());
    ASSERT_GE(writeLevel(6, -42), 0);
    ASSERT_EQ(sync.notify(), 0);
    uint8_t out[512];
    uint32_t length = 0;
    bool more = false;
    EXPECT_EQ(sync.eventSend(out, 20, &length, &more), (kerr_t)0x80000003);
    EXPECT_EQ(length, 0u);
    EXPECT_TRUE(sync.isSendPending());
    ASSERT_EQ(sync.eventSend(out, sizeof out, &length, &more), 0);
    ASSERT_GT(length, 0u);
    KVariant v;
    uint32_t factor = 0, fast[5], idx[5], levels = 0;
    const char *name = nullptr, *root = nullptr, *text = nullptr;
    ASSERT_EQ(P::Decode_SetParameter(out, length, &v, &factor, &name, &root, &text, fast, idx, &levels, 5), 0);
    EXPECT_EQ(v.toInt32(), -42);
    EXPECT_EQ(idx[0], 6u);
    EXPECT_EQ(factor, (uint32_t)ORIGIN_SERVER) << "written elsewhere on the console";
    // Taken out once sent: the next pass finds nothing.
    ASSERT_EQ(sync.eventSend(out, sizeof out, &length, &more), 0);
    EXPECT_EQ(length, 0u);
    EXPECT_FALSE(sync.isSendPending());
}

TEST_F(SynchronizerTest, RefusedWriteKeepsTheLinkAndIsLogged) {
    ASSERT_NO_FATAL_FAILURE(associate());
    uint8_t m[256], reply[64];
    uint32_t length = 0, fast[5] = {}, levels = 0;
    ASSERT_EQ(facade->cnvStrToFastAddr(fast, &levels, 5, "Mixing", "InputChannel/Level", 18), 0);
    const uint32_t idx[5] = {9, 0, 0, 0, 0};  // beyond the array
    ASSERT_EQ(P::Encode_SetParameter(m, sizeof m, KVariant(5), 0xA1, "Mixing", "Mixing", nullptr, fast, idx, levels,
                                     &length),
              0);
    LogCapture log;
    uint8_t flags = 0;
    uint32_t replyLength = 0;
    EXPECT_EQ(sync.eventReceived(reply, sizeof reply, &replyLength, m, length, &flags), 0);
    EXPECT_TRUE(log.contains("was not written"));
    EXPECT_EQ(sync.syncStatus(), MMS_SYNC_ASSOCIATED);

    // Another synchroniser's name breaks the link.
    ASSERT_EQ(P::Encode_SetParameter(m, sizeof m, KVariant(5), 0xA1, "Other", "Mixing", nullptr, fast, idx, levels,
                                     &length),
              0);
    EXPECT_EQ(sync.eventReceived(reply, sizeof reply, &replyLength, m, length, &flags), (kerr_t)0x80000004);
}

TEST_F(SynchronizerTest, TimeOutNeverReportsAnUnfinishedAssociation) {
    ASSERT_EQ(sync.synchronize(true), 0);
    uint8_t out[4096];
    uint32_t length = 0;
    bool more = false;
    ASSERT_EQ(sync.eventSend(out, sizeof out, &length, &more), 0);  // the begin request
    EXPECT_EQ(sync.syncStatus(), MMS_SYNC_BUSY);
    EXPECT_EQ(sync.periodicHandle(4999), 0);
    EXPECT_EQ(sync.syncStatus(), MMS_SYNC_BUSY);
    EXPECT_EQ(sync.periodicHandle(1), 0);
    EXPECT_EQ(sync.syncStatus(), MMS_SYNC_IDLE);
    EXPECT_FALSE(sync.isSendPending());

    ASSERT_EQ(sync.analyze(), 0);
    ASSERT_EQ(sync.eventSend(out, sizeof out, &length, &more), 0);
    EXPECT_EQ(sync.syncStatus(), MMS_SYNC_ANALYZING);
    EXPECT_EQ(sync.periodicHandle(6000), 0);
    EXPECT_EQ(sync.syncStatus(), MMS_SYNC_ANALYZED);
    EXPECT_FALSE(sync.isTargetMatched());
}

TEST_F(SynchronizerTest, FullTransferSendsEveryRoot) {
    ASSERT_NO_FATAL_FAILURE(associate());
    ASSERT_EQ(sync.transferAllParam(), 0);
    uint8_t out[8192];
    std::vector<std::string> roots;
    for (int i = 0; i < 4; ++i) {
        uint32_t length = 0;
        bool more = false;
        ASSERT_EQ(sync.eventSend(out, sizeof out, &length, &more), 0);
        if (length == 0) break;
        const uint8_t *block = nullptr, *filter = nullptr;
        uint32_t blockSize = 0, filterSize = 0, factor = 0, fast[5], idx[5], levels = 0;
        const char *name = nullptr, *root = nullptr, *text = nullptr;
        ASSERT_EQ(P::Decode_SetParameterBlock(out, length, &block, &blockSize, &filter, &filterSize, &factor, &name,
                                              &root, &text, fast, idx, &levels, 5),
                  0);
        EXPECT_EQ(factor, 240u);
        roots.push_back(root);
    }
    EXPECT_EQ(roots, (std::vector<std::string>{"Mixing", "Setup"}));
    EXPECT_FALSE(sync.isSendPending());
}

TEST_F(SynchronizerTest, SetFacadeAndRootTableRules) {
    MmsSynchronizer other;
    EXPECT_EQ(other.setFacade(nullptr, facade, nullptr, 0, 240), (kerr_t)0x80000000);
    EXPECT_EQ(other.setFacade("ABCDEFGHIJKLMNOPQRSTUVWXY", facade, nullptr, 0, 240), (kerr_t)0x80000000);
    EXPECT_EQ(other.synchronize(true), (kerr_t)0x80000003) << "no port";
    ASSERT_EQ(sync.clearRootState(), 0);
    EXPECT_EQ(sync.rootState("Mixing"), MmsSynchronizer::ROOT_LOCAL);
    ASSERT_EQ(sync.setRootState("Setup", false), 0);
    const uint32_t before = sync.rootStateCount();
    EXPECT_EQ(sync.rootState("Setup"),
              MmsSynchronizer::ROOT_LOCAL | MmsSynchronizer::ROOT_IN_STEP | MmsSynchronizer::ROOT_LAYOUT_DIFFERS);
    // Names the local store does not have are ignored: no record, however
    // many a peer invents.
    for (int i = 0; i < 10000; ++i) ASSERT_EQ(sync.setRootState(("Peer" + std::to_string(i)).c_str(), true), 0);
    EXPECT_EQ(sync.rootState("Peer3"), 0);
    EXPECT_EQ(sync.rootStateCount(), before);
    EXPECT_EQ(sync.rootState(""), 0);
    EXPECT_EQ(sync.notify(), (kerr_t)0x80000000) << "not associated";
}

namespace {

// The editor's facade, on which another thread's edit can be made to land
// the moment the synchroniser reads a stored value (a store in the editor
// runs in its caller's thread, beside the link's).
class EditLandingFacade : public DeviceControl::ReadwriteFacade {
public:
    using ReadwriteFacade::ReadwriteFacade;
    kerr_t getPrmFast(KVariant* value, unsigned char* writerMark, const char* root, const unsigned int* fast,
                      const unsigned int* channel, unsigned int levels, unsigned char clear) override {
        if (landing) {
            const std::function<void()> edit = std::move(landing);
            landing = nullptr;
            edit();
        }
        return ReadwriteFacade::getPrmFast(value, writerMark, root, fast, channel, levels, clear);
    }
    std::function<void()> landing;
};

// The editor's end: what it writes of the console's words on one level.
class ClientEchoTest : public SynchronizerTest {
protected:
    void SetUp() override {
        SynchronizerTest::SetUp();
        ASSERT_EQ(sync.setPort(nullptr), 0);
        own.reset(new EditLandingFacade(field.get(), 0x30001));
        ASSERT_EQ(own->subscribe(1, 1, false), 0);
        client.reset(new MmsSynchronizer());
        ASSERT_EQ(client->initialize(false, nullptr), 0);
        ASSERT_EQ(client->setFacade("Mixing", own.get(), nullptr, 0, 240), 0);
        ASSERT_EQ(client->setPort(&port), 0);
        uint8_t m[9], reply[64];
        uint32_t length = 0;
        uint8_t flags = 0;
        ASSERT_EQ(P::Encode_AssociationTellComplete(m, sizeof m, &length), 0);
        ASSERT_EQ(client->eventReceived(reply, sizeof reply, &length, m, 9, &flags), 0);
        ASSERT_EQ(facade->cnvStrToFastAddr(fast, &levels, 5, "Mixing", "InputChannel/Level", 18), 0);
    }
    // A local edit sent to the console.
    void sendLocal(int value) {
        ASSERT_GE(writeLevel(6, value), 0);
        ASSERT_EQ(client->notify(), 0);
        uint8_t out[512];
        uint32_t length = 0;
        bool more = false;
        ASSERT_EQ(client->eventSend(out, sizeof out, &length, &more), 0);
        ASSERT_GT(length, 0u);
    }
    void receive(uint32_t factor, int value) {
        uint8_t m[256], reply[64];
        uint32_t length = 0, replyLength = 0;
        uint8_t flags = 0;
        const uint32_t idx[5] = {6, 0, 0, 0, 0};
        ASSERT_EQ(P::Encode_SetParameter(m, sizeof m, KVariant(value), factor, "Mixing", "Mixing", nullptr, fast, idx,
                                         levels, &length),
                  0);
        ASSERT_EQ(client->eventReceived(reply, sizeof reply, &replyLength, m, length, &flags), 0);
    }
    int level() {
        KVariant v;
        const uint32_t idx[5] = {6, 0, 0, 0, 0};
        EXPECT_GE(facade->getPrmFast(&v, nullptr, "Mixing", fast, idx, levels, 0), 0);
        return v.toInt32();
    }
    void TearDown() override {
        client.reset();
        if (own) (void)own->unsubscribe();
        own.reset();
        SynchronizerTest::TearDown();
    }
    std::unique_ptr<EditLandingFacade> own;
    std::unique_ptr<MmsSynchronizer> client;
    uint32_t fast[5] = {}, levels = 0;
};

}  // namespace

TEST_F(ClientEchoTest, TheConsolesLastWordStandsWithoutJumpingBackToOlderEchoes) {
    // Two edits on their way; the echo of the first comes back first.
    ASSERT_NO_FATAL_FAILURE(sendLocal(-100));
    ASSERT_NO_FATAL_FAILURE(sendLocal(-200));
    EXPECT_EQ(client->inFlightCount(), 1u);
    ASSERT_NO_FATAL_FAILURE(receive(0xA0, -100));
    EXPECT_EQ(level(), -200) << "an older echo of ours: the newer one is on its way";
    // The console's own edit crossed ours: it is written ...
    ASSERT_NO_FATAL_FAILURE(receive(0xA1, -300));
    EXPECT_EQ(level(), -300);
    // ... and the console took ours after it: its echo is the last word.
    ASSERT_NO_FATAL_FAILURE(receive(0xA0, -200));
    EXPECT_EQ(level(), -200);
    EXPECT_EQ(client->inFlightCount(), 0u);
    // An edit here not yet sent: the console takes it later, so its own
    // word of now is not written over it.
    ASSERT_GE(writeLevel(6, -400), 0);
    ASSERT_NO_FATAL_FAILURE(receive(0xA1, -500));
    EXPECT_EQ(level(), -400);
    ASSERT_NO_FATAL_FAILURE(sendLocal(-400));
    // An echo nothing of ours waits for (a value the console returns after
    // a link came back) is its value too.
    ASSERT_NO_FATAL_FAILURE(receive(0xA0, -400));
    ASSERT_NO_FATAL_FAILURE(receive(0xA0, -600));
    EXPECT_EQ(level(), -600);
    // A reset forgets what was on its way.
    ASSERT_NO_FATAL_FAILURE(sendLocal(-700));
    ASSERT_EQ(client->eventReset(), 0);
    EXPECT_EQ(client->inFlightCount(), 0u);
}

// An edit made here while a word of the console's is being taken (after the
// look for edits of ours still to go, before the write) is not written over:
// the console takes it later. An echo of an older edit of ours once wrote
// over a scene's new file name so, and the editor lost the scene.
TEST_F(ClientEchoTest, AnEditLandingWhileAConsolesWordIsTakenIsNotWrittenOver) {
    const struct {
        const char* word;
        uint32_t factor;
        int value;
    } words[] = {{"the echo of our older edit", 0xA0, -100}, {"the console's own edit", 0xA1, -300}};
    for (const auto& w : words) {
        ASSERT_NO_FATAL_FAILURE(sendLocal(-100));
        own->landing = [this] { ASSERT_GE(writeLevel(6, -200), 0); };
        ASSERT_NO_FATAL_FAILURE(receive(w.factor, w.value));
        EXPECT_FALSE(own->landing) << w.word << ": the edit did not land";
        EXPECT_EQ(level(), -200) << w.word;
        // The edit still goes out, and its echo is the last word.
        ASSERT_NO_FATAL_FAILURE(sendLocal(-200));
        ASSERT_NO_FATAL_FAILURE(receive(0xA0, -200));
        EXPECT_EQ(level(), -200) << w.word;
        EXPECT_EQ(client->inFlightCount(), 0u) << w.word;
    }
}
