/*
 * Runs the parameter commands of an ScpServer against a scripted model, with two fake sessions so
 * that one can change a value and the other can hear of it. A command line goes in through
 * exchange, the server calls the model, and the model reports a change back to the server through
 * notices before its set method returns. Answers and notices are then read from the sessions' sent
 * text, while the model's call list shows what the server asked and with which coordinates. A last
 * test runs command objects directly, with no server or socket.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "SCP/ScpServer.h"
#include "SCP/ScpServerParameterCommands.h"
#include "SCP/ScpSessionData.h"
#include "scp_fake_vcom.h"
#include "scp_test_util.h"

using namespace SCP;

namespace {

using PrmFakeChild = scptest::FakeScpChild;

class PrmFakeSocket : public PrmFakeChild {
public:
    int32_t capacityOfConnection() override { return 2; }
    IVCom* getSession(int8_t id) override { return id == 1 || id == 2 ? &children[id - 1] : nullptr; }
    PrmFakeChild children[2];
};

// Parameters from a table; every call is recorded. Values are x * 10 + y
// until written; a set reports the change as the console's model does.
class PrmScriptedModel : public ScpParameter {
public:
    // The position in the table is the parameter's index: P:Four is 0, P:Grid 1, and so on up to
    // P:NoUnit at 5. The tests name these numbers in prminfo and in recorded calls, so a new entry
    // belongs at the end, and prmnum's expected 6 changes with it.
    struct Entry {
        const char* name;
        int32_t xnum;
        int32_t ynum;
        ScpAddressAttrib::Type type;
        const char* unit;
    };
    std::vector<Entry> table = {
        {"P:Four", 4, 1, ScpAddressAttrib::TYPE_INTEGER, "dB"},
        {"P:Grid", 4, 2, ScpAddressAttrib::TYPE_INTEGER, "dB"},
        {"P:Wide", 250, 1, ScpAddressAttrib::TYPE_INTEGER, "dB"},
        {"P:Zero", 0, 1, ScpAddressAttrib::TYPE_INTEGER, "dB"},
        {"P:Name", 1, 1, ScpAddressAttrib::TYPE_STRING, ""},
        {"P:NoUnit", 1, 1, ScpAddressAttrib::TYPE_INTEGER, nullptr},
    };
    // Keyed by index, x and y; a position without an entry still has its computed value.
    std::map<std::tuple<uint32_t, uint32_t, uint32_t>, int32_t> written;
    std::vector<std::string> calls;
    int32_t setStatus = 0;
    // Null until the fixture sets it, and left null in the direct test, where changed then does
    // nothing.
    IScpParameterCallback* notices = nullptr;

    // For x = 2 and y = 0 this gives 20 until a set stores something else there. The coordinates
    // are not checked against xnum and ynum, so range errors seen in the tests come from the
    // server's side.
    int32_t held(uint32_t index, uint32_t x, uint32_t y) const {
        auto it = written.find(std::make_tuple(index, x, y));
        return it != written.end() ? it->second : (int32_t)(x * 10 + y);
    }
    void record(const char* what, uint32_t index, uint32_t x, uint32_t y) {
        calls.push_back(std::string(what) + " " + std::to_string(index) + " " + std::to_string(x) + " " +
                        std::to_string(y));
    }
    void changed(uint8_t session, uint32_t index, uint32_t x, uint32_t y) {
        if (notices) (void)notices->onFoundDirty(session, index, x, y);
    }

    int32_t getIndexFromAddress(uint32_t& index, const ScpString& address) override {
        for (uint32_t i = 0; i < table.size(); ++i) {
            if (address.compare(0, table[i].name, 1)) {
                index = i;
                return 0;
            }
        }
        return SCP_E_UNKNOWN_ADDRESS;
    }
    int32_t getAddress(ScpString& address, uint32_t index) override {
        return address.assignLatin1(index < table.size() ? table[index].name : "?");
    }
    uint32_t getAddressNum() override { return (uint32_t)table.size(); }
    int32_t getAttrib(ScpAddressAttrib& attrib, uint32_t index) override {
        // Recorded even when the index is then refused, so an empty call list proves that prminfo
        // -1 never reached the model.
        calls.push_back("getAttrib " + std::to_string(index));
        attrib.clear();
        if (index >= table.size()) return SCP_E_UNKNOWN_ADDRESS;
        (void)attrib.address.assignLatin1(table[index].name);
        attrib.xnum = table[index].xnum;
        attrib.ynum = table[index].ynum;
        attrib.min = -100;
        attrib.max = 100;
        attrib.defaultValue = 7;
        attrib.unit = table[index].unit;
        attrib.type = table[index].type;
        attrib.uiType = ScpAddressAttrib::UI_FADER;
        attrib.access = ScpAddressAttrib::ACCESS_RW;
        attrib.scaling = 10;
        return 0;
    }
    int32_t getValue(KVariant& value, uint8_t, uint32_t index, uint32_t x, uint32_t y) override {
        record("getValue", index, x, y);
        // The index must come from getIndexFromAddress, as it is not checked here. A string
        // parameter reads "ch" whatever was stored, while getText does follow the stored number.
        if (table[index].type == ScpAddressAttrib::TYPE_STRING) value.setString("ch", 3);
        else value = held(index, x, y);
        return 0;
    }
    int32_t getRatio(uint32_t& ratio, uint32_t, uint8_t, uint32_t index, uint32_t x, uint32_t y) override {
        ratio = (uint32_t)held(index, x, y);
        return 0;
    }
    int32_t getText(ScpString& text, uint8_t, uint32_t index, uint32_t x, uint32_t y) override {
        return text.assignLatin1(("t" + std::to_string(held(index, x, y))).c_str());
    }
    int32_t setValue(uint8_t session, uint32_t index, uint32_t x, uint32_t y, const KVariant& value) override {
        record("setValue", index, x, y);
        // A refusal leaves the old value and sends no notice. Otherwise the value is stored before
        // changed is called, so that a read made from within the notice finds the new value.
        if (setStatus < 0) return setStatus;
        // A model answering 1 holds a value of its own.
        written[std::make_tuple(index, x, y)] = setStatus == 1 ? 99 : value.toInt32();
        changed(session, index, x, y);
        return setStatus;
    }
    // Stores the ratio as it comes, without limiting it. The 999 and 0 that the tests expect for
    // 1000 and -5 are therefore the work of the command, not of the model.
    int32_t setRatio(uint8_t session, uint32_t index, uint32_t x, uint32_t y, uint32_t ratio, uint32_t) override {
        record("setRatio", index, x, y);
        written[std::make_tuple(index, x, y)] = (int32_t)ratio;
        changed(session, index, x, y);
        return 0;
    }
    int32_t incDec(uint8_t session, uint32_t index, uint32_t x, uint32_t y, int32_t steps, uint32_t,
                   uint32_t) override {
        record("incDec", index, x, y);
        written[std::make_tuple(index, x, y)] = held(index, x, y) + steps;
        changed(session, index, x, y);
        return 0;
    }
    int32_t setText(uint8_t session, uint32_t index, uint32_t x, uint32_t y, const ScpString& text) override {
        record("setText", index, x, y);
        // The length stands in for the text: "abcd" is stored as 4, so the text reads back as "t4"
        // and the value as 4.
        written[std::make_tuple(index, x, y)] = (int32_t)text.size();
        changed(session, index, x, y);
        return 0;
    }
};

class ScpServerParameterTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = createScpServer(0);
        ASSERT_NE(server, nullptr);
        ASSERT_EQ(server->initialize(nullptr, &socket, &device, &model, &meters), 0);
        for (int8_t id = 1; id <= 2; ++id) server->onAccepted(0, 0, id);
        // The model reports to the ScpServer object itself. The static_cast is unchecked and
        // relies on createScpServer making an ScpServer.
        model.notices = static_cast<ScpServer*>(server);
    }
    void TearDown() override { EXPECT_EQ(destroyScpServer(server), 0); }
    std::string exchange(int8_t id, const std::string& line) {
        // Both sessions are cleared, so afterwards the other one's text holds just what this line
        // caused.
        socket.children[0].sent.clear();
        socket.children[1].sent.clear();
        socket.children[id - 1].incoming += line + "\n";
        server->onReceived(0, id);
        return socket.children[id - 1].sent;
    }

    PrmFakeSocket socket;
    ScpDeviceController device;
    PrmScriptedModel model;
    ScpMeter meters;
    IScpServer* server = nullptr;
};

struct PrmCase {
    const char* in;
    const char* out;
};

}  // namespace

TEST_F(ScpServerParameterTest, GetWordsAnswerTheirRanges) {
    // P:Wide has 250 values, but the answer stops after 200, the last being 199 * 10 = 1990.
    std::string wide = "OK get P:Wide all 0";
    for (int x = 0; x < 200; ++x) wide += " " + std::to_string(x * 10);
    const PrmCase cases[] = {
        {"GET P:Four all 0", "OK get P:Four all 0 0 10 20 30\n"},
        {"get p:four 2 0", "OK get P:Four 2 0 20\n"},
        {"get P:Grid 1 all", "OK get P:Grid 1 all 10 11\n"},
        {"get P:Four all all", "ERROR get InvalidArgument\n"},
        {"get P:Four -1 0", "ERROR get InvalidArgument\n"},
        {"get P:Four 0 -1", "ERROR get InvalidArgument\n"},
        {"get P:None 0 0", "ERROR get UnknownAddress\n"},
        {"get P:Four 0", "ERROR get WrongFormat\n"},
        {"get P:Zero all 0", "ERROR get WrongFormat\n"},
        {"getn P:Four all 0", "OK getn P:Four all 0 0 10 20 30\n"},
        {"gett P:Four 3 0", "OK gett P:Four 3 0 \"t30\"\n"},
        {"get P:Name 0 0", "OK get P:Name 0 0 \"ch\"\n"},
        {"prmnum", "OK prmnum 6\n"},
        {"prminfo 0", "OK prminfo 0 \"P:Four\" 4 1 -100 100 7 \"dB\" integer fader rw 10\n"},
        {"prminfo 4", "OK prminfo 4 \"P:Name\" 1 1 -100 100 7 \"\" string fader rw 10\n"},
        {"prminfo 5", "ERROR prminfo WrongFormat\n"},
        {"prminfo 9", "ERROR prminfo UnknownAddress\n"},
    };
    for (const PrmCase& c : cases) EXPECT_EQ(exchange(1, c.in), c.out) << c.in;
    EXPECT_EQ(exchange(1, "get P:Wide all 0"), wide + "\n");
}

TEST_F(ScpServerParameterTest, PrminfoOfANegativeIndexAsksNothing) {
    EXPECT_EQ(exchange(1, "prminfo -1"), "ERROR prminfo InvalidArgument\n");
    EXPECT_TRUE(model.calls.empty());
}

TEST_F(ScpServerParameterTest, SetWordsWriteAndReadBack) {
    // The cases share one model and run in order. Position 0 0 goes to 999, then to 0 for -5, then
    // to 0 again for 0: the last answer is a plain OK, as OKm marks a stored value that differs
    // from the one asked for. The setr case takes 20 at x = 2 and adds -3, giving 17.
    const PrmCase cases[] = {
        {"set P:Four 1 0 5", "OK set P:Four 1 0 5 \"t5\"\n"},
        {"set P:Four all 0 5", "ERROR set WrongFormat\n"},
        {"set P:Four -1 0 5", "ERROR set InvalidArgument\n"},
        {"set P:None 0 0 5", "ERROR set UnknownAddress\n"},
        {"setn P:Four 0 0 1000", "OKm setn P:Four 0 0 999 \"t999\"\n"},
        {"setn P:Four 0 0 -5", "OKm setn P:Four 0 0 0 \"t0\"\n"},
        {"setn P:Four 0 0 0", "OK setn P:Four 0 0 0 \"t0\"\n"},
        {"setr P:Four 2 0 -3", "OK setr P:Four 2 0 17 \"t17\"\n"},
        {"sett p:four 3 0 \"abcd\"", "OK sett P:Four 3 0 \"t4\" 4\n"},
    };
    for (const PrmCase& c : cases) EXPECT_EQ(exchange(1, c.in), c.out) << c.in;
    // With status 1 the model keeps 99 instead of the 5 sent, and the answer must show what is
    // held.
    model.setStatus = 1;
    EXPECT_EQ(exchange(1, "set P:Four 0 0 5"), "OKm set P:Four 0 0 99 \"t99\"\n");
    model.setStatus = SCP_E_READ_ONLY;
    EXPECT_EQ(exchange(1, "set P:Four 0 0 5"), "ERROR set ReadOnly\n");
}

TEST_F(ScpServerParameterTest, OneOriginShiftsGetButNotSet) {
    ASSERT_EQ(server->setOneOriginMode(1), 0);
    model.calls.clear();
    EXPECT_EQ(exchange(1, "get P:Grid 1 1"), "OK get P:Grid 1 1 0\n");
    // The answer repeats the 1 1 of the line, while the model was asked for 0 0 and so gave 0.
    EXPECT_EQ(model.calls.back(), "getValue 1 0 0");
    EXPECT_EQ(exchange(1, "set P:Grid 1 1 8"), "OK set P:Grid 1 1 8 \"t8\"\n");
    // Entry 2 counts from the clear above and relies on two calls being recorded before it. One
    // more model call in the get or the set would shift it.
    EXPECT_EQ(model.calls[2], "setValue 1 1 1");
}

TEST_F(ScpServerParameterTest, ASetReachesTheOtherSessionInItsValueType) {
    EXPECT_EQ(exchange(1, "set P:Four 1 0 5"), "OK set P:Four 1 0 5 \"t5\"\n");
    EXPECT_EQ(socket.children[1].sent, "NOTIFY set P:Four 1 0 5 \"t5\"\n");
    // This changes the notices of session 2 alone; session 1 still gets its answers in the set
    // form.
    EXPECT_EQ(exchange(2, "scpmode valuetype normalized"), "OK scpmode valuetype normalized\n");
    EXPECT_EQ(exchange(1, "set P:Four 1 0 6"), "OK set P:Four 1 0 6 \"t6\"\n");
    EXPECT_EQ(socket.children[1].sent, "NOTIFY setn P:Four 1 0 6 \"t6\"\n");
    // Session 2 is still in normalized mode, yet a string parameter is announced with set. The
    // answer puts the text before the value, the notice the value before the text.
    EXPECT_EQ(exchange(1, "sett P:Name 0 0 \"ab\""), "OK sett P:Name 0 0 \"t2\" \"ch\"\n");
    EXPECT_EQ(socket.children[1].sent, "NOTIFY set P:Name 0 0 \"ch\" \"t2\"\n");
}

TEST(ScpServerParameterDirect, DirectFormsRunLikeALine) {
    PrmScriptedModel model;
    ScpSessionData data;
    ScpInfoAccessor accessor;
    accessor.parameter = &model;
    accessor.session = &data;
    ScpString address(201, "UnicodeString", getScpHeapId());
    (void)address.assignLatin1("P:Four");
    ScpServerCommandGET get;
    EXPECT_EQ(get.run(0, accessor, address, 2, 0), 0);
    ScpServerCommandSETN setn;
    // The return value 1 corresponds to the OKm of a line: 5000 was limited to 999.
    EXPECT_EQ(setn.run(0, accessor, address, 0, 0, 5000), 1);
    EXPECT_EQ(model.held(0, 0, 0), 999);
    ScpServerCommandSETR setr;
    EXPECT_EQ(setr.run(0, accessor, address, 1, 0, 2), 0);
    EXPECT_EQ(model.held(0, 1, 0), 12);
    ScpServerCommandSET set;
    EXPECT_EQ(set.run(0, accessor, address, -1, 0, 1), SCP_E_INVALID_ARGUMENT);
}
