// The Scene, Library, Mms and Sync modules against a started "DeviceControl"
// in the editor's thread tree, typed on a console over a fake channel.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>

#include "FileCache/ArchiveFile.h"
#include "FileCache/MBDFFileBlock.h"
#include "FileCache/tests/filecache_test_util.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneKSDP.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneCore/tests/device_control_fixture.h"
#include "dbgc/config/dbgc_modules.h"
#include "dbgc/console/tests/fake_channel.h"
#include "dbgc/dbgc_output.h"
#include "vsock/vsock.h"
#include "devctrl/IFacade.h"
#include "devctrl/MMSInstanceBroker.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "klib/klib_base64.h"
#include "klib/klib_md5.h"
#include "klib/klib_version.h"
#include "oswrap/oswrap.h"

using namespace dctest;

namespace {

// The enum is unscoped and has a fixed type, so its values pass as the unsigned field numbers that
// at() takes.
enum : unsigned int { kMixing = 0, kSetup = 3, kSecurity = 5 };

// Builds an address straight on the store, so that a case can set or check a value without the
// console. The index at position n goes to level n: {3} sets level 0 to 3. The collection is
// static because the returned address was built with a pointer to it, which must stay good after
// the return.
MMSFUNC::MMSAddress at(unsigned int field, const char* path, std::vector<unsigned int> indices = {}) {
    static MMSFUNC::FieldCollectionForKR collection;
    MMSFUNC::MMSAddress address(&collection, field, nullptr, path);
    EXPECT_TRUE(address.isResolved()) << path;
    for (unsigned int level = 0; level < indices.size(); ++level) (void)address.setCh(level, indices[level]);
    return address;
}

// The process-wide debug output (the Mms module's) as one text; registered
// once, as the program's own outputs are.
dbgctest::FakeChannel& everyChannel() {
    // The lambda runs at the first call only, which keeps the registration to one. The channel is
    // never deleted, because dbgAddLowIO has been given a reference to it and nothing here takes
    // it back.
    static dbgctest::FakeChannel* channel = [] {
        auto* c = new dbgctest::FakeChannel();
        EXPECT_EQ(0, dbgAddLowIO(*c));
        return c;
    }();
    (void)dbgSetDbgMode(1);
    // The channel is shared by all cases and gathers text until it is taken, so a case that
    // compares its whole content must first take what earlier commands left.
    return *channel;
}


// Each case runs with device control started and its first tick served, and types its commands on
// a console of its own. Results are seen in three places: the text run() returns, the process-wide
// output of everyChannel(), and the store itself.
class StoreModules : public DeviceControlTest {
protected:
    void SetUp() override {
        DeviceControlTest::SetUp();
        start();
        ASSERT_TRUE(gotFacades(*m_Gui));
        // The banks take stores once their first check has run: device
        // control's one-second tick, made due here, serves it.
        oswrap_test_Advance1ms(1000);
        // The count is read after the clock was advanced, so only a tick served at the new time or
        // later ends the wait.
        uint32_t due = 0;
        (void)oswrap_Get1msCount(&due);
        // The signed difference keeps the order right when the 32-bit millisecond count wraps:
        // with due at 0xFFFFFFF0 and the last tick at 0x10 it is 32, not a large negative number.
        ASSERT_TRUE(waitFor([&] { return (int32_t)(m_Dc->lastTickMs() - due) >= 0; }, 20000))
            << "device control never served its tick";
        ASSERT_EQ(0, console.initialize(owner, channel, DBGC::gDebugModuleTable, DBGC::getDebugModuleTableSize()));
        channel.take();
        (void)everyChannel().take();
    }
    // The facade chosen with the Mms module is given back before the base class takes the store
    // down, since the store's end waits for facades still held. The console is finalized while its
    // owner and channel exist.
    void TearDown() override {
        // As the debug-console thread does when the store ends.
        DBGC::dbgMmsReleaseFacade();
        (void)console.finalize();
        DeviceControlTest::TearDown();
    }
    // What the line printed after its echo, without the prompt.
    std::string run(const std::string& text) {
        channel.type(text + "\r");
        std::string out = channel.take();
        const std::string echo = text + "\r\n";
        // Only a whole echo at the start is taken off. The prompt is searched from the end, so a
        // "Top>" inside a module's own text would stay.
        if (out.compare(0, echo.size(), echo) == 0) out.erase(0, echo.size());
        const size_t prompt = out.rfind("Top>");
        if (prompt != std::string::npos) out.erase(prompt);
        return out;
    }
    // The line the console prints for a failed command. The code appears signed and in hex:
    // 0x80000006 reads -2147483642(0x80000006). The default is the plain failure most of the cases
    // expect.
    static std::string error(const char* module, kerr_t code = (kerr_t)0x80000000) {
        char text[128];
        snprintf(text, sizeof text, "Error: Module=%s, ResultCode=%d(0x%08X)\n", module, (int)code, (unsigned)code);
        return text;
    }
    dbgctest::NullOwner owner;
    dbgctest::FakeChannel channel;
    DBGC::DebugConsole console;
};

TEST_F(StoreModules, SceneRowsWorkOnTheBankTheWordNames) {
    MMSFUNC::ISceneList* bankA = ORVANE::OrvaneSceneListFacade().sceneList(0);
    MMSFUNC::ISceneList* bankB = ORVANE::OrvaneSceneListFacade().sceneList(1);
    ASSERT_NE(bankA, nullptr);
    EXPECT_EQ("", run("/Scene store p 3 Title Comment"));
    // The word "p" selects bank A and "u" bank B, and the number becomes two digits behind the
    // bank's letter: "p 3" is A03 and "u 4" is B04. The other bank is looked at too, to show that
    // it was left alone.
    EXPECT_TRUE(bankA->find("A03").isValid());
    EXPECT_FALSE(bankB->find("A03").isValid());
    EXPECT_EQ("", run("/Scene store u 4 T C"));
    EXPECT_TRUE(bankB->find("B04").isValid());

    // The failing rows lack the bank word or the target, name an empty slot (9 and 8 were never
    // stored), or use an unknown command. The one good row copies A03, stored above, to A07, which
    // the listing below expects.
    struct Case {
        const char* line;
        bool fails;
    } cases[] = {
        {"/Scene recall 3", true},   {"/Scene list", true},      {"/Scene copy p 5", true},
        {"/Scene copy p 9 7", true}, {"/Scene copy p 3 7", false}, {"/Scene remove p 8", true},
        {"/Scene frob p", true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.fails ? error("Scene") : "", run(c.line)) << c.line;
    const std::string listed = run("/Scene list p");
    EXPECT_NE(std::string::npos, listed.find("[A03]Title (Comment)")) << listed;
    EXPECT_NE(std::string::npos, listed.find("[A07]Title (Comment)")) << listed;
    // This empties slot 3, so the recall at the end of the case needs the slot stored again first.
    EXPECT_EQ("", run("/Scene remove p 3"));
    EXPECT_FALSE(bankA->find("A03").isValid());
    // A recall from this thread goes to the device-control thread.
    EXPECT_EQ("", run("/Scene store p 3 Again C"));
    EXPECT_EQ("", run("/Scene recall p 3"));
}

TEST_F(StoreModules, LibraryStoreTakesTheStereoMixFromItsNumber) {
    MMSFUNC::ILibraryList* bankA = ORVANE::OrvaneLibraryListFacade().libraryList(0);
    ASSERT_NE(bankA, nullptr);
    // This console has six mixes and no stereo mix: "aux 10" ("MXst", 1) has
    // no library item here; "aux 3" is mix 3 ("MX", 2).
    EXPECT_EQ(error("Library"), run("/Library store p 12 aux 10 MyTitle MyComment"));
    EXPECT_EQ("", run("/Library store p 12 aux 3 MyTitle MyComment"));
    // A new item takes the first free slot; item 12 would only be replaced.
    const MMSFUNC::ListItemHandle item = bankA->item(0);
    // The item is in slot 0 although the command said 12, so the commands below address it as 0.
    ASSERT_TRUE(item.isValid());
    KVariant title;
    EXPECT_EQ(0, bankA->getInfoPrm(item, "Info/Title", nullptr, 0, title, 0));
    EXPECT_STREQ("MyTitle", title.toString());
    EXPECT_EQ(error("Library"), run("/Library duplicate p 0")) << "the duplicating word is copy";
    // Unlike the Scene copy, this one takes the source alone. The duplicate lands in the next free
    // slot, 1.
    EXPECT_EQ("", run("/Library copy p 0"));
    EXPECT_EQ(error("Library"), run("/Library list"));
    EXPECT_NE(std::string::npos, run("/Library list p").find("MyTitle (MyComment)"));
    EXPECT_TRUE(bankA->item(1).isValid()) << "the duplicate";
    EXPECT_EQ("", run("/Library remove p 0"));
    // Slot 0 is empty while the duplicate was in slot 1, so a removal does not move later items
    // down. That is also why removing 0 again fails.
    EXPECT_FALSE(bankA->item(0).isValid());
    EXPECT_EQ(error("Library"), run("/Library remove p 0"));
}

// A console line takes 80 characters, and a pack line names two folders: the
// folders go under a short one of the case's own in /tmp, since the scratch
// folder under TMPDIR may alone be longer than half a line.
class ShortFolder {
public:
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable array and not a
    // literal. On failure the path stays empty, which made() reports.
    ShortFolder() {
        char pattern[] = "/tmp/dbgc-XXXXXX";
        if (mkdtemp(pattern) != nullptr) m_Path = pattern;
    }
    // Without a folder made there is nothing to remove, and an empty path must not reach
    // removeTree.
    ~ShortFolder() {
        if (!m_Path.empty()) fuzzsandbox::removeTree(m_Path);
    }
    // A copy would hold the same path, and the first of the two to go would remove the folder
    // under the other.
    ShortFolder(const ShortFolder&) = delete;
    ShortFolder& operator=(const ShortFolder&) = delete;
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }
    bool made() const { return !m_Path.empty(); }

private:
    std::string m_Path;
};

TEST_F(StoreModules, PackVersionsAndAnUnpackThatStaysInItsFolder) {
    const ShortFolder folder;
    ASSERT_TRUE(folder.made());
    const std::string in = folder / "in", out = folder / "out", into = folder / "into";
    coretest::makeDir(in);
    coretest::makeDir(out);
    coretest::makeDir(into);
    coretest::writeFile(in + "/a.txt", "hello");
    struct Case {
        const char* version;
        bool fails;
        bool packed;
    } cases[] = {{"V1", false, false}, {"V123", false, true}, {"W123", true, false}, {"V12A", true, false}};
    // The old file is removed before each row, so that finding f.bin can only mean that this row
    // wrote it. "V1" is the odd row: the command reports success and yet writes no archive.
    for (const Case& c : cases) {
        (void)remove((out + "/f.bin").c_str());
        EXPECT_EQ(c.fails ? error("Library") : "", run("/Library pack " + out + " f.bin " + in + " " + c.version))
            << c.version;
        EXPECT_EQ(c.packed, coretest::exists(out + "/f.bin")) << c.version;
    }
    // The last row above removed the archive and wrote none, so it is packed again for the checks
    // that follow.
    ASSERT_EQ("", run("/Library pack " + out + " f.bin " + in + " V123"));
    FILECACHE::ArchiveFile archive;
    ASSERT_EQ(0, archive.initialize(nullptr));
    ASSERT_EQ(0, archive.load(out.c_str(), "f.bin", "RV8", 0));
    unsigned int expected = 0;
    // The three digits of "V123" go in as 1, 2 and 3 before the letter. The result is used again
    // below as the version of the archive made by hand.
    ASSERT_EQ(0, klib_encodeVersion(&expected, 1, 1, 2, 3, 'a'));
    EXPECT_EQ(expected, archive.productVersion());

    EXPECT_EQ("", run("/Library unpack " + out + " f.bin " + into));
    EXPECT_EQ("hello", coretest::readFile(into + "/a.txt"));
    EXPECT_EQ(error("Library"), run("/Library unpack " + out + " missing.bin " + into));

    // An archive whose entry names a place above the output folder.
    FILECACHE::MBDFFileBlock::useThisBlock();
    // The archive is put together block by block to give its entry a name of the test's choosing.
    // Its product and version are those of the archive that loaded above.
    FILECACHE::MBDF hostile;
    // Only the first byte is given; the language sets the other fifteen to 0.
    const unsigned char id[16] = {1};
    ASSERT_EQ(0, hostile.initialize("Archive", "RV8", expected, id, 16));
    FILECACHE::MBDFFileBlock entry;
    unsigned consumed = 0;
    const fctest::Bytes bytes =
        fctest::block("#FILE", 12, "", fctest::fileOption("../escape.txt", 0, 0), fctest::toBytes("evil"));
    ASSERT_EQ(0, entry.initialize(bytes.data(), (unsigned)bytes.size(), consumed));
    ASSERT_EQ(0, hostile.insertBlock(FILECACHE::MBDF::BLOCKINDEX_TAIL, entry));
    ASSERT_EQ(0, hostile.writeAll((out + "/evil.bin").c_str(), nullptr, nullptr));
    EXPECT_EQ(error("Library"), run("/Library unpack " + out + " evil.bin " + into));
    // From the folder "into", "../escape.txt" leads to the case's own folder, so this is where the
    // file would appear if the name were followed.
    EXPECT_FALSE(coretest::exists(folder / "escape.txt"));
}

TEST_F(StoreModules, UserAccountShowsNoPassword) {
    // The length counts the terminator: six characters and one make 7, and "Admin" below is 6 for
    // the same reason.
    ASSERT_GE(at(kSecurity, "UserAccount/RV8/Account/Password", {0, 0, 0}).setValue(KVariant("s3cret", 7), 0, 1, 0, 0, 0), 0);
    ASSERT_GE(at(kSecurity, "UserAccount/RV8/Account/UserName", {0, 0, 0}).setValue(KVariant("Admin", 6), 0, 1, 0, 0, 0), 0);
    const std::string shown = run("/Library useraccount 0");
    // Finding the user name shows that the account was listed at all; without it, the missing
    // password would prove nothing.
    EXPECT_NE(std::string::npos, shown.find("Admin")) << shown;
    EXPECT_EQ(std::string::npos, shown.find("s3cret")) << shown;

    // The Mms module prints to every channel and standard output.
    dbgctest::FakeChannel& all = everyChannel();
    // Paths are looked up in the selected facade, so Security is chosen for the account and Setup
    // further down for the PIN. run() gives "" because this module's text goes to the process-wide
    // output.
    EXPECT_EQ("", run("/Mms facade -s Security"));
    EXPECT_EQ("Facade: Security\n", all.take());
    EXPECT_EQ("", run("/Mms get UserAccount/RV8/Account/Password:0,0,0,0"));
    const std::string got = all.take();
    EXPECT_EQ(std::string::npos, got.find("s3cret")) << got;
    EXPECT_EQ("", run("/Mms get UserAccount/RV8/Account/UserName:0,0,0,0"));
    EXPECT_EQ("Admin\n", all.take());

    // The mobile-app PIN's stored form is a secret of the same kind.
    const char pin[] = "gdyb21LQTcIANtvYMT7QVQ==";
    // The PIN's text has 24 characters, and the terminator makes 25.
    ASSERT_GE(at(kSetup, "CommSession/Corblet/Password", {0, 0}).setValue(KVariant(pin, 25), 0, 1, 0, 0, 0), 0);
    EXPECT_EQ("", run("/Mms facade -s Setup"));
    (void)all.take();
    EXPECT_EQ("", run("/Mms get CommSession/Corblet/Password:0,0,0"));
    const std::string shownPin = all.take();
    EXPECT_EQ(std::string::npos, shownPin.find(pin)) << shownPin;
    // The exact text matters as well: the command succeeds and prints a fixed note in place of the
    // value.
    EXPECT_EQ("(not shown)\n", shownPin);
}

TEST_F(StoreModules, MmsReadsAndWritesThroughTheRegistry) {
    dbgctest::FakeChannel& all = everyChannel();
    MMSFUNC::MMSAddress fader = at(kMixing, "InputChannel/Fader/Level", {3});
    // The test is for 0 or more, so a positive status from the store also counts as success.
    ASSERT_GE(fader.setValue(KVariant((int32_t)-1200), 0, 1, 0, 0, 0), 0);
    // Without a selection each command borrows "Mixing".
    EXPECT_EQ("", run("/Mms get InputChannel/Fader/Level:3,0,0"));
    EXPECT_EQ("-1200\n", all.take());
    // The letters take the following words in order: 'a' the address and 'd' the value 5. The
    // store is then read directly, not through the console.
    EXPECT_EQ("", run("/Mms set -ad InputChannel/Fader/Level:3,0,0 5"));
    EXPECT_EQ(5, fader.getValue().toInt32());
    // Six indexes mean none, which a parameter inside arrays cannot do without.
    const kerr_t kNoIndex = (kerr_t)0x80000006;  // the facade's own status
    // The facade's status reaches the console's error line unchanged, while the module's own
    // sentence goes to the process-wide output.
    EXPECT_EQ(error("Mms", kNoIndex), run("/Mms get InputChannel/Fader/Level:3,0,0,0,0,0"));
    EXPECT_EQ("failed to get parameter.\n", all.take());

    // A name outside the table selects without being remembered.
    EXPECT_EQ("", run("/Mms facade -s mixing"));
    (void)all.take();
    // The command above succeeded with "mixing", yet none is selected; only the spelling "Mixing",
    // used below, is remembered.
    EXPECT_EQ("", run("/Mms facade"));
    EXPECT_EQ("current facade is not selected.\n", all.take());

    // Import gets the bytes of the last export back.
    EXPECT_EQ("", run("/Mms export -a InputChannel/Fader:3,0"));
    EXPECT_EQ("InputChannel/Fader:3,0 export success.\n", all.take());
    // The level was 5 when it was exported. Setting -900 in between makes the 5 read after the
    // import proof that the exported bytes came back.
    ASSERT_GE(fader.setValue(KVariant((int32_t)-900), 0, 1, 0, 0, 0), 0);
    EXPECT_EQ("", run("/Mms import -a InputChannel/Fader:3,0"));
    EXPECT_EQ("InputChannel/Fader:3,0 import success.\n", all.take());
    EXPECT_EQ(5, fader.getValue().toInt32());
    EXPECT_EQ(error("Mms", kNoIndex), run("/Mms get No/Such/Path"));
    EXPECT_EQ("failed to get parameter.\n", all.take());

    // Listing needs a selected facade.
    DBGC::dbgMmsReleaseFacade();
    // With no facade selected the listing prints nothing and still succeeds, where get and set
    // would borrow one.
    EXPECT_EQ("", run("/Mms prm"));
    EXPECT_EQ("", all.take());
    EXPECT_EQ("", run("/Mms facade -s Mixing"));
    (void)all.take();
    EXPECT_EQ("", run("/Mms prm"));
    EXPECT_NE(std::string::npos, all.take().find("InputChannel\n"));
    // Here 'a' takes the path and 'r' stands alone, so the listing is limited to what lies under
    // InputChannel/Fader.
    EXPECT_EQ("", run("/Mms prm -ar InputChannel/Fader"));
    EXPECT_EQ("/Level\n/On\n", all.take());
    EXPECT_EQ("", run("/Mms facade"));
    EXPECT_EQ("Mixing\n", all.take());

    // The borrowed facades went back; the chosen one goes when the store
    // ends, so the store's end waits for nothing.
    DBGC::dbgMmsReleaseFacade();
    // The store is stopped inside the case so that its log can be read; the count of 0 shows that
    // no facade was still out.
    stop();
    EXPECT_EQ(m_log.count("Waiting all facade releasing"), 0);
}

TEST_F(StoreModules, SyncSendsItsCommandsToTheLinkThread) {
    m_Sync->clear();
    EXPECT_EQ("", run("/Sync setinterface 0"));
    EXPECT_EQ("", run("/Sync libsync 1"));
    // Case does not matter for the switch word, and "1" does not mean on: it is sent as Off.
    EXPECT_EQ("", run("/Sync libsync ON"));
    EXPECT_EQ("", run("/Sync disconnect"));
    EXPECT_EQ(error("Sync"), run("/Sync connect Console1 up"));
    // Disconnect is the last command that sends anything, so once it has arrived the earlier ones
    // are in the list too.
    ASSERT_TRUE(m_Sync->waitMessage("Disconnect"));
    std::vector<std::string> sent;
    for (const Received& r : m_Sync->received())
        sent.push_back(r.command + (r.message.data("Switch").toString() ? std::string(" ") + r.message.data("Switch").toString() : ""));
    // The exact list also shows what was not sent: neither interface 0 nor the connect with the
    // unknown direction left a message.
    EXPECT_EQ((std::vector<std::string>{"LibSync Off", "LibSync On", "Disconnect"}), sent);
}

// Consoles the discovery library reports: one of this platform, one of the
// older family under the same name.
std::vector<_KSDP_HOST_INFO> g_Hosts;

_KSDP_HOST_INFO foundConsole(const char* type, const char* name, unsigned char last) {
    _KSDP_HOST_INFO h;
    memset(&h, 0, sizeof h);
    EXPECT_EQ(vsock_pton(NETC_AF_INET, ("192.168.0." + std::to_string(last)).c_str(), &h.addr), 0);
    h.sourceAddr = h.addr;  // a console is found where its datagram came from
    h.mac[5] = last;
    h.nameLength = (uint8_t)strlen(type);
    memcpy(h.name, type, strlen(type));
    std::vector<uint8_t> data;
    // The data is a row of strings, each behind one length byte and without a terminator: "RV8"
    // becomes 3, 'R', 'V', '8'. With the name "Console1" the four strings take 7 + 4 + 9 + 5 = 25
    // bytes.
    for (const char* t : {"Velmor", "RV8", name, "Unit"}) {
        data.push_back((uint8_t)strlen(t));
        data.insert(data.end(), t, t + strlen(t));
    }
    h.dataLength = (uint16_t)data.size();
    memcpy(h.data, data.data(), data.size());
    return h;
}

// The entries are matched by position, so their order must follow the struct. Lambdas become plain
// function pointers only when they capture nothing, which is why the hosts are in a global. Apart
// from the count and the lookup by index, the entries just report success.
const ORVANE::OrvaneKSDPApi kHostsApi = {
    [] { return (kerr_t)0; },
    [] { return (kerr_t)0; },
    [](int32_t*, const _T_KSDP_NETWORK_SETUP_PROPERTY*) { return (kerr_t)0; },
    [](int32_t) { return (kerr_t)0; },
    [](int32_t, uint8_t) { return (kerr_t)0; },
    [](ksdp_subscriber_fn) { return (kerr_t)0; },
    [](uint32_t* n) { return *n = (uint32_t)g_Hosts.size(), (kerr_t)0; },
    [](uint32_t i, _KSDP_HOST_INFO* h) {
        // The first index past the end is refused, so a caller that counts too far gets an error
        // and not a read outside the list.
        if (i >= g_Hosts.size()) return (kerr_t)0x80000000;
        *h = g_Hosts[i];
        return (kerr_t)0;
    },
};

std::string digest(const char* password) {
    KLIB_MD5_CTX context;
    uint8_t bytes[16];
    klib_MD5Init(&context);
    klib_MD5Update(&context, password, (uint32_t)strlen(password));
    klib_MD5Final(bytes, &context);
    // Sixteen bytes make 24 base64 characters, so the zeroed 32 leave room for the terminator.
    char text[32] = {};
    EXPECT_EQ(0, klib_encodeBase64(text, nullptr, sizeof text, bytes, sizeof bytes));
    return text;
}

TEST_F(StoreModules, SyncConnectsToAConsoleOfThisPlatformByItsExactName) {
    // Both consoles carry the same name and differ in type and address, so only the type can
    // decide which one is listed and connected to.
    g_Hosts = {foundConsole("_kpax-kr", "Console1", 9), foundConsole("_kpax-rv", "Console1", 3)};
    // The call returns the table in use before, which the last line of the case puts back.
    const ORVANE::OrvaneKSDPApi* previous = ORVANE::setKSDPApi(&kHostsApi);
    const std::string listed = run("/Sync discover");
    EXPECT_NE(std::string::npos, listed.find("192.168.0.3")) << listed;
    EXPECT_EQ(std::string::npos, listed.find("192.168.0.9")) << "the older family's console";

    m_Sync->clear();
    // A name that matches no console is not an error: the command succeeds and sends nothing.
    EXPECT_EQ("", run("/Sync connect console1 from"));  // names are exact
    EXPECT_EQ("", run("/Sync connect Console1 from"));
    EXPECT_EQ("", run("/Sync connect Console1 TO secret"));
    ASSERT_TRUE(waitFor([&] { return m_Sync->received().size() >= 2; }));
    const std::vector<Received> got = m_Sync->received();
    // Messages keep their order, so one sent for "console1" would come first and push the
    // ServerToClient message to got[1], where the direction check would fail.
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ("Connect", got[0].command);
    EXPECT_STREQ("192.168.0.3", got[0].message.data("TargetIP").toString());
    EXPECT_STREQ("ServerToClient", got[0].message.data("Direction").toString());
    // Without a password word the field is present and empty, not null, since the comparison fails
    // on a null pointer.
    EXPECT_STREQ("", got[0].message.data("Password").toString());
    EXPECT_STREQ("ClientToServer", got[1].message.data("Direction").toString());
    // The password is not sent as typed but as the base64 text of its MD5 digest, taken over the
    // characters without the terminator.
    EXPECT_EQ(digest("secret"), got[1].message.data("Password").toString());
    (void)ORVANE::setKSDPApi(previous);
}

}  // namespace
