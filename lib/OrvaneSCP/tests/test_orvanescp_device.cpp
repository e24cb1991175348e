// The SCP device controller and the scene bridge behind its recall events,
// over a device-control start-up with a probe as "SCPServer".
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "OrvaneCore/OrvaneNetworkSettings.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneCore/tests/device_control_fixture.h"
#include "OrvaneSCP/OrvaneSCPDeviceController.h"
#include "OrvaneSCP/OrvaneSCPScene.h"
#include "SCP/ScpTypes.h"
#include "WMSG/WarningManager.h"

namespace {

using namespace dctest;

// Starts device control with a probe under the name "SCPServer" and calls the device controller on
// that probe's thread, as the helpers inServer, info and event do. Queries answer at once, while a
// recall goes through the scene bridge to device control and finishes later, so the tests poll the
// store and the warning manager with waitFor. Product type, rights and warning manager are shared
// by the whole process, and TearDown puts them back. The small types ahead of the fixture turn
// literals into SCP strings and argument tables, or record the calls they receive.
struct DevText {
    explicit DevText(const char* text) { (void)s.assignLatin1(text); }
    operator const SCP::ScpString&() const { return s; }
    SCP::ScpString s{64, "test"};
};

// Keeps the low byte of a character, which is enough for the plain ASCII answers compared here.
std::string devStr(const SCP::ScpString& s) {
    std::string out;
    for (uint32_t i = 0; i < s.size(); ++i) out.push_back((char)s[i].get());
    return out;
}

struct DevArgs {
    explicit DevArgs(std::initializer_list<const char*> args) {
        // Without arguments the table stays uninitialized, and this is how an event with an empty
        // argument list reaches the controller.
        if (args.size() == 0) return;
        (void)table.initialize((uint32_t)args.size(), 64);
        for (const char* a : args) (void)table.append(a);
    }
    SCP::ScpUnicodeStringTable table;
};

// Keeps the values of the latest request alone. The count tells whether a call arrived at all, and
// result is the answer the controller gets back.
struct MeterRequests : ORVANE::IOrvaneSCPMeterRequester {
    int32_t requestMeter(uint8_t s, const std::string& op, uint32_t t, uint32_t i, uint32_t d, uint32_t p) override {
        session = s;
        operation = op;
        target = t;
        interval = i;
        duration = d;
        port = p;
        ++count;
        return result;
    }
    uint8_t session = 0;
    std::string operation;
    uint32_t target = 0, interval = 0, duration = 0, port = 0;
    int count = 0;
    int32_t result = 0;
};

struct DeviceStatus : SCP::IScpDeviceCallback {
    int32_t onDeviceStatusChanged(const wchar_t* name, const wchar_t* status) override {
        // The name becomes a std::wstring first, because two plain pointers cannot be joined with
        // +.
        seen.push_back(std::wstring(name) + L"=" + status);
        return 0;
    }
    std::vector<std::wstring> seen;
};

// Refuses function 1 and permits all others. The recall events ask for this function, so they fail
// while it is set.
struct NoSceneRecall : ORVANE::IGeneralRights {
    bool isPermitted(ORVANE::GeneralUserLevel function, unsigned int) const override { return function != 1; }
};

class ScpDevice : public DeviceControlTest {
protected:
    void SetUp() override {
        DeviceControlTest::SetUp();
        // Static, so the rows outlive SetUp. They hold the message ids that the recall tests look
        // for.
        static const WMSG::WarningMessage kRows[] = {
            {"WMID_CANNOT_RECALL", 0, 0, 1, 0, 0, nullptr, "cannot recall"},
            {"WMID_PERMISSION_DENIED", 0, 0, 1, 0, 0, nullptr, "denied"},
            {"WMID_RECALLED_SCENE", 0, 0, 1, 0, 0, nullptr, "recalled"},
        };
        ASSERT_EQ(m_Table.initialize("en", kRows, 3), 0);
        ASSERT_EQ(WMSG::WarningManager::getInstance()->initialize(&m_Table), 0);
        // Has to be set before start(), which creates the probe that m_Extra[0] then refers to.
        m_ExtraNames = {"SCPServer"};
        start();
        if (HasFatalFailure()) return;
        server = m_Extra[0].get();
        inServer([&] { EXPECT_EQ(controller.start(), 0); });
    }
    // The warning manager goes last, because device control posts messages as long as it runs, but
    // still before the member table it was given is destroyed.
    void TearDown() override {
        (void)ORVANE::setGeneralRights(nullptr);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        DeviceControlTest::TearDown();
        (void)WMSG::WarningManager::getInstance()->finalize();
    }
    // The callers read their captured locals right after this call, so it must not return before
    // the body has run.
    void inServer(std::function<void()> body) { server->runInThread(body); }
    std::string info(const char* key, int32_t expected = 0) {
        SCP::ScpString out(64, "test");
        inServer([&] { EXPECT_EQ(controller.getDeviceInfo(out, DevText(key)), expected) << key; });
        return devStr(out);
    }
    // The 3 is the client's session number, which the meter test expects to find again in the
    // request.
    int32_t event(const char* id, std::initializer_list<const char*> args) {
        DevArgs a(args);
        int32_t r = 0;
        inServer([&] { r = controller.runEvent(3, DevText(id), a.table); });
        return r;
    }
    // Takes the message away as it reads it, so the same message is not seen twice. When polled,
    // it also drops other messages that come first.
    std::string prior() {
        char id[64] = {0};
        if (WMSG::WarningManager::getInstance()->getPriorMessageId(id, sizeof id) != 0) return "";
        (void)WMSG::WarningManager::getInstance()->cancelPriorMessage();
        return id;
    }
    static std::string text(unsigned int field, const char* path) {
        const KVariant v = at(field, path).getValue();
        // A std::string must not be built from a null pointer, so a value without text reads as
        // empty.
        return v.toString() != nullptr ? v.toString() : "";
    }
    // Runs on the m_Sync thread. Bank 0 holds the A numbers and bank 1 the B numbers, and the
    // caller has to pass a matching pair.
    void storeScene(unsigned int bank, const char* number) {
        m_Sync->runInThread([&] {
            MMSFUNC::ISceneList* list = ORVANE::OrvaneSceneListFacade().sceneList(bank);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->store(number, "t", "", "", 0, 0, nullptr, nullptr), 0) << number;
        });
    }
    // Writes the last scene directly, without a recall, to choose where the next step up or down
    // starts.
    void setLast(const char* number) { EXPECT_GE(at(kSetup, "Scene/LastScene").setValueStr(number, 0, 1, 0, 0, 0), 0); }

    WMSG::WarningMessageTableStatic m_Table;
    // Not owned: it points into m_Extra.
    Probe* server = nullptr;
    ORVANE::OrvaneSCPDeviceController controller;
};

TEST_F(ScpDevice, DeviceInformationByKey) {
    ASSERT_GE(at(9, "Specification/Unit/FirmwareVersion").setValueStr("V2.10", 0, 1, 0, 0, 0), 0);
    ASSERT_GE(at(7, "Dante/Config/DeviceID").setValue(KVariant(17u), 0, 1, 0, 0, 0), 0);
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
    EXPECT_EQ(info("VERSION"), "V2.10");
    EXPECT_EQ(info("version"), "V2.10");
    EXPECT_EQ(info("protocolver"), "1.3.0");
    EXPECT_EQ(info("ParamSetVer"), "MIXER:1.3.0,IO:1.1.0");
    // Unlike the version keys above, this one is refused in mixed case and answers in lower case
    // alone.
    EXPECT_EQ(info("DeviceID", SCP::SCP_E_INVALID_ARGUMENT), "");
    EXPECT_EQ(info("deviceid"), "17");
    EXPECT_EQ(info("inputport"), "16");
    EXPECT_EQ(info("mixbus"), "6");
    EXPECT_EQ(info("nosuchkey", SCP::SCP_E_INVALID_ARGUMENT), "");
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8S);
    // 17 is still in the store; the product type alone makes the answer 0.
    EXPECT_EQ(info("deviceid"), "0");
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_ZA1);
    // Ports and channels are counted apart: the same product gives 20 here and 32 below.
    EXPECT_EQ(info("inputport"), "20");
    EXPECT_EQ(info("inputch"), "32");
    EXPECT_EQ(info("devicename"), "");
}

TEST_F(ScpDevice, StatusAndMode) {
    SCP::ScpString out(64, "test");
    inServer([&] {
        EXPECT_EQ(controller.getDeviceStatus(out, DevText("RunMode")), SCP::SCP_E_INVALID_ARGUMENT);
        EXPECT_EQ(controller.getDeviceStatus(out, DevText("runmode")), 0);
    });
    // Start-up may or may not be over by now, so both modes are accepted.
    EXPECT_TRUE(devStr(out) == "booting" || devStr(out) == "normal") << devStr(out);
    DeviceStatus status;
    inServer([&] {
        // The callback has to be registered before the mode change, or nothing would be recorded.
        EXPECT_EQ(controller.initialize(&status), 0);
        EXPECT_EQ(controller.changeDeviceMode(DevText("Normal")), SCP::SCP_E_INVALID_ARGUMENT);
        EXPECT_EQ(controller.changeDeviceMode(DevText("emergency")), 0);
    });
    // One entry alone: the refused "Normal" must not be reported.
    EXPECT_EQ(status.seen, (std::vector<std::wstring>{L"runmode=emergency"}));
}

TEST_F(ScpDevice, EventsAndTheirArguments) {
    MeterRequests meters;
    controller.setMeterRequester(&meters);
    EXPECT_EQ(event("MIXER:KMDP/Unicast", {"start", "12", "100", "500"}), 0);
    EXPECT_EQ(meters.count, 1);
    EXPECT_EQ(meters.session, 3);
    EXPECT_EQ(meters.operation, "start");
    EXPECT_EQ(meters.target, 12u);
    EXPECT_EQ(meters.interval, 100u);
    // The duration is divided by 1000 with the rest dropped: 500 gives 0, and 10000 further down
    // gives 10.
    EXPECT_EQ(meters.duration, 0u);
    // The port used when the fifth argument is left out.
    EXPECT_EQ(meters.port, 50272u);
    EXPECT_EQ(event("MIXER:KMDP/Unicast", {"stop", "97", "30", "10000", "50300"}), 0);
    EXPECT_EQ(meters.operation, "stop");
    EXPECT_EQ(meters.duration, 10u);
    EXPECT_EQ(meters.port, 50300u);
    // The requester's own answer is the client's.
    meters.result = SCP::SCP_E_INVALID_ARGUMENT;
    EXPECT_EQ(event("MIXER:KMDP/Unicast", {"start", "98"}), SCP::SCP_E_INVALID_ARGUMENT);
    // Taken after the accepted requests, so the check behind the loop shows that no refused event
    // got as far as the requester.
    const int requested = meters.count;
    struct Case {
        const char* id;
        std::initializer_list<const char*> args;
        int32_t result;
    };
    // A number must be whole and unsigned, a port must fit 16 bits (70000 is above 65535), and a
    // sixth argument is one too many. RecallInc takes no argument, and a known prefix does not
    // help an unknown event.
    const Case refused[] = {
        {"MIXER:KMDP/Unicast", {"start", "12x"}, SCP::SCP_E_WRONG_FORMAT},
        {"MIXER:KMDP/Unicast", {"start", ""}, SCP::SCP_E_WRONG_FORMAT},
        {"MIXER:KMDP/Unicast", {"start", "-1"}, SCP::SCP_E_WRONG_FORMAT},
        {"MIXER:KMDP/Unicast", {"start", "1", "30", "0", "70000"}, SCP::SCP_E_WRONG_FORMAT},
        {"MIXER:KMDP/Unicast", {"start", "1", "30", "0", "50272", "1"}, SCP::SCP_E_WRONG_FORMAT},
        {"MIXER:KMDP/Multicast", {"start", "1", "30", "0"}, SCP::SCP_E_ACCESS_DENIED},
        {"MIXER:Lib/Scene/RecallInc", {"1"}, SCP::SCP_E_WRONG_FORMAT},
        {"MIXER:Lib/Scene/Recall", {}, SCP::SCP_E_UNKNOWN_EVENT_ID},
    };
    for (const Case& c : refused) EXPECT_EQ(event(c.id, c.args), c.result) << c.id;
    EXPECT_EQ(meters.count, requested);
    // Without a requester the request goes to "SCPServer" as a message.
    controller.setMeterRequester(nullptr);
    DevArgs args({"start", "97", "30", "10000", "50300"});
    // Called from the m_Sync thread this time, so the request really has to travel to the server
    // as a message. It carries session 4 to tell it from the calls made through event().
    m_Sync->runInThread([&] { EXPECT_EQ(controller.runEvent(4, DevText("MIXER:KMDP/Unicast"), args.table), 0); });
    TMS::AbstractMessage m;
    ASSERT_TRUE(server->waitMessage("RequestMeter", &m));
    EXPECT_STREQ(m.data("Metertype").toString(), "unicast");
    EXPECT_STREQ(m.data("Operation").toString(), "start");
    EXPECT_EQ(m.data("Target").toUInt32(), 97u);
    EXPECT_EQ(m.data("Duration").toUInt32(), 10u);
    EXPECT_EQ(m.data("Destination").toUInt32(), 50300u);
    // The session number travels as Factor.
    EXPECT_EQ(m.data("Factor").toUInt32(), 4u);
}

TEST_F(ScpDevice, RecallNextAndPreviousSkipGapsAndStayInTheBank) {
    // B08 is left empty and bank A has just its first and last scene, so the cases below meet both
    // a gap and an end.
    storeScene(1, "B09");
    storeScene(0, "A00");
    storeScene(0, "A99");
    setLast("B07");
    EXPECT_EQ(event("MIXER:Lib/Scene/RecallInc", {}), 0);
    // The event returns before the recall is done, so the result has to be awaited. From B07 the
    // search passes the empty B08 and stops at B09.
    EXPECT_TRUE(waitFor([] { return text(kSetup, "Scene/LastScene") == "B09"; }, 20000));
    EXPECT_EQ(text(kConsoleSetup, "Scene/SelectedScene"), "B09");
    // Device control tells of the recall after it wrote the last scene.
    EXPECT_TRUE(waitFor([&] { return prior() == "WMID_RECALLED_SCENE"; }, 20000));
    struct Case {
        const char* last;
        // A99 has no successor although B09 exists, because the search does not cross into the
        // next bank. A00 has nothing before it.
        const char* id;
    } nothing[] = {{"A99", "MIXER:Lib/Scene/RecallInc"}, {"A00", "MIXER:Lib/Scene/RecallDec"}};
    for (const Case& c : nothing) {
        setLast(c.last);
        EXPECT_EQ(event(c.id, {}), SCP::SCP_E_INTERNAL) << c.last;
        EXPECT_EQ(prior(), "WMID_CANNOT_RECALL") << c.last;
        // A failed step leaves the selection of the last successful recall in place.
        EXPECT_EQ(text(kConsoleSetup, "Scene/SelectedScene"), "B09") << c.last;
    }
    NoSceneRecall deny;
    (void)ORVANE::setGeneralRights(&deny);
    // A99 is stored, so a step up from A98 would succeed; the rights alone stop it.
    setLast("A98");
    EXPECT_EQ(event("MIXER:Lib/Scene/RecallInc", {}), SCP::SCP_E_NO_PERMISSION);
    EXPECT_EQ(prior(), "WMID_PERMISSION_DENIED");
    // Gives a recall started by mistake 300 ms to show up.
    EXPECT_FALSE(waitFor([] { return text(kSetup, "Scene/LastScene") == "A99"; }, 300));
}

TEST_F(ScpDevice, AnUnreadableLastSceneStartsAtA00) {
    storeScene(0, "A01");
    setLast("");
    // Nothing lies below A00, so the step down fails. The step up finds A01, the next number after
    // A00.
    EXPECT_EQ(ORVANE::OrvaneSCPScene::decRecall(), SCP::SCP_E_INTERNAL);
    inServer([] { EXPECT_EQ(ORVANE::OrvaneSCPScene::incRecall(), 0); });
    EXPECT_TRUE(waitFor([] { return text(kSetup, "Scene/LastScene") == "A01"; }, 20000));
}

}  // namespace

namespace {

// An address change seen by device control's network observer reaches the
// servers as memory event 7 (their peer gates follow it).
TEST_F(ScpDevice, AnAddressChangeReachesTheServers) {
    // Events from start-up are dropped, so the count below starts at 0.
    server->clear();
    std::string name;
    ASSERT_EQ(ORVANE::OrvaneNetworkSettings::getInstance(ORVANE::OrvaneNetworkSettings::NETWORK_CONSOLE).GetIfName(name),
              0);
    // Updating the interface under its own name sets off the notice without a real change of the
    // network.
    EXPECT_EQ(ORVANE::OrvaneNetworkSettings::getInstance(ORVANE::OrvaneNetworkSettings::NETWORK_CONSOLE)
                  .update(name.c_str()),
              0);
    EXPECT_TRUE(waitFor([&] { return server->countEvent(7) == 1; }, 5000));
}

}  // namespace
