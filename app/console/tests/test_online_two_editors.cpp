// Two editors link to one console with crossing handshakes: the first has
// passed its check (no other editor was registered) and is held before it
// registers (RV8_TEST_HOLD_AT "register"); the second then passes the same
// check, registers and starts to send its memories in, and the first goes
// on. The console takes one editor: the later registration is refused and
// its link dropped, the console ends with the accepted editor's memories
// whole, and the refused editor keeps its own.
//
// The second editor runs in a network of its own, joined to the console's
// by a second veth pair (its discovery and meter ports are then its own).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "online_rig.h"

using namespace onlinetest;

namespace {

const char kSecondConsoleAddress[] = "192.168.1.3";

class SecondEditor {
public:
    ~SecondEditor() {
        editor.stop();
        endNamespaceHolder(m_Holder);
    }
    bool up(OnlineRig& rig) {
        m_Holder = startNamespaceHolder();
        if (m_Holder == 0) return false;
        const std::string own = std::to_string(m_Holder), console = std::to_string(rig.consoleNetwork());
        if (system(("ip link add veth2 netns " + own + " type veth peer name veth3 netns " + console +
                    " && nsenter -t " + own +
                    " -n sh -c 'ip link set lo up && ip addr add 192.168.1.2/24 dev veth2 && ip link set veth2 up'"
                    " && nsenter -t " + console +
                    " -n sh -c 'ip addr add 192.168.1.3/24 dev veth3 && ip link set veth3 up'")
                       .c_str()) != 0)
            return false;
        // The console takes this editor's network for its own once veth3 is
        // up there.
        const pid_t network = rig.consoleNetwork();
        if (!waitUntil([&] { return operationallyUp(network, "veth3") && operationallyUp(m_Holder, "veth2"); }, 20000))
            return false;
        if (!editor.start(true, {"nsenter", "-t", own, "-n"}) || !editor.waitReady()) return false;
        openInterface(editor, "veth2");
        return !::testing::Test::HasFatalFailure() &&
               waitUntil([&] { return editor.ask("link").find("unit=1 interface=veth2 ") != std::string::npos; },
                         20000);
    }
    bool connect(const char* direction) {
        return editor.ask(std::string("connect ") + kSecondConsoleAddress + " " + direction + " " + kPassword) == "OK";
    }
    Snapshot now() { return snapshotOf(editor, [this](const std::string& f) { return editor.dataFolder(f); }); }

    EditorProcess editor;

private:
    pid_t m_Holder = 0;
};

void seedSide(ProgramProcess& side, const std::string& who, const char* scene) {
    ASSERT_EQ(side.ask(std::string("store-scene ") + scene + " " + who), "OK");
    for (const char* bank : {"A", "B", "D"}) ASSERT_EQ(side.ask(std::string("store-library ") + bank + " " + who + bank), "OK");
    ASSERT_EQ(side.ask("channel-name 0 " + who + "-0"), "OK");
    ASSERT_EQ(side.ask("channel-name 1 " + who + "-1"), "OK");
}

bool loggedIn(const ProgramProcess& side, const std::string& line, size_t from = 0) {
    return side.log().find(line, from) != std::string::npos;
}

struct CrossingCase {
    const char* name;
    const char* heldDirection;  // the editor held before it registers
};

void PrintTo(const CrossingCase& c, std::ostream* out) { *out << c.name; }

class CrossingHandshakes : public ::testing::TestWithParam<CrossingCase> {};

void crossing(const CrossingCase& c) {
    OnlineRig rig;
    const std::string hold = rig.editor.dataFolder("register-held");
    rig.editor.holdAt("register", hold);
    ASSERT_TRUE(rig.up()) << rig.console.log() << rig.editor.log();
    SecondEditor second;
    ASSERT_TRUE(second.up(rig)) << second.editor.log();
    seedSide(rig.console, "Con", "A01");
    seedSide(rig.editor, "EdA", "A02");
    seedSide(second.editor, "EdB", "A03");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] { return scenesIn(rig.console.ask("scenes A")) == 1 &&
                                       scenesIn(rig.editor.ask("scenes A")) == 1 &&
                                       scenesIn(second.editor.ask("scenes A")) == 1; }, 20000));
    ASSERT_TRUE(rig.bothSaved());
    ASSERT_TRUE(rig.saved(second.editor, second.editor.dataFolder("Unsaved")));
    const Snapshot held0 = rig.editorNow(), second0 = second.now();

    // The first editor has found no other and is held before it registers.
    ASSERT_TRUE(rig.connect(c.heldDirection));
    ASSERT_TRUE(waitUntil([&] { return access(hold.c_str(), F_OK) == 0; }, 20000)) << rig.editor.log();
    // The second finds none either, registers and starts sending.
    ASSERT_TRUE(second.connect("ClientToServer"));
    ASSERT_TRUE(waitUntil([&] { return loggedIn(rig.console, "memories kept aside for unit 1"); }, 20000))
        << second.editor.log() << rig.console.log();
    ASSERT_EQ(unlink(hold.c_str()), 0);

    EXPECT_TRUE(waitUntil([&] { return loggedIn(rig.console, "peer 240 refused: another editor holds the console"); },
                          20000))
        << rig.editor.log() << rig.console.log();
    EXPECT_TRUE(waitUntil([&] { return rig.editor.sysinfo("EditorState") == "0"; }, 20000)) << rig.editor.log();
    ASSERT_TRUE(waitUntil([&] { return loggedIn(rig.console, "synchronisation of unit 1 completed") &&
                                       loggedIn(second.editor, "synchronisation of unit 0 completed"); }, 60000))
        << second.editor.log() << rig.console.log();
    EXPECT_FALSE(loggedIn(rig.console, "memories kept aside for unit 0")) << rig.console.log();

    // The console holds the second editor's memories, whole; both editors
    // hold their own.
    Snapshot console1, held1, second1;
    EXPECT_TRUE(waitUntil([&] {
        console1 = rig.consoleNow();
        held1 = rig.editorNow();
        second1 = second.now();
        return console1 == second0 && held1 == held0 && second1 == second0;
    }, 20000)) << "console " << console1.describe() << "\nsecond " << second1.describe() << "\n   was "
               << second0.describe() << "\nheld " << held1.describe() << "\n   was " << held0.describe() << "\n"
               << rig.editor.log() << rig.console.log();
    EXPECT_EQ(rig.console.ask("clients"), "OK 1:Editor");
}

const CrossingCase kCrossingCases[] = {
    {"BothSending", "ClientToServer"},
    {"HeldOneTaking", "ServerToClient"},
};

TEST_P(CrossingHandshakes, OneEditorIsTakenTheOtherRefused) {
    const CrossingCase c = GetParam();
    inLinkNamespaces([c] { crossing(c); });
}

INSTANTIATE_TEST_SUITE_P(TwoEditors, CrossingHandshakes, ::testing::ValuesIn(kCrossingCases),
                         [](const ::testing::TestParamInfo<CrossingCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
