// The sub-CPU's own rules: the version byte, the brightness levels with
// light-up and power save, when a firmware file needs an update, and the
// turns its applications take on a board that has every kind of element.
#include <map>

#include "UI/HUISystem/System/HUIEntity.h"
#include "UI/PLIO/App/AppLed.h"
#include "klib/klib_version.h"
#include "panel_fixture.h"

using namespace huitest;

TEST(PanelSubCpu, VersionBytesSplitIntoMajorMinorSub) {
    const struct {
        unsigned char byte;
        int major, minor, sub;
    } rows[] = {{0x12, 0, 1, 2}, {0x52, 0, 4, 2}, {0x93, 1, 1, 3}, {0x3F, 0, 3, 15}, {0x40, 0, 3, 0}, {0xFF, 1, 7, 15}};
    for (const auto& r : rows) {
        int major = -1, minor = -1, sub = -1;
        ORVANE::exchangeVersion(r.byte, &major, &minor, &sub);
        EXPECT_EQ(major, r.major) << std::hex << (int)r.byte;
        EXPECT_EQ(minor, r.minor) << std::hex << (int)r.byte;
        EXPECT_EQ(sub, r.sub) << std::hex << (int)r.byte;
    }
}

TEST(PanelSubCpu, BrightnessLevelsMapPerGroupAndOutsideOneToTwentyToZero) {
    const struct {
        unsigned char group, level;
        unsigned short value;
    } rows[] = {{4, 7, 244}, {1, 7, 410}, {4, 15, 1151}, {2, 15, 2047}, {4, 20, 2303}, {1, 20, 4095},
                {1, 1, 6},   {4, 0, 0},   {1, 0, 0},     {4, 21, 0},    {1, 21, 0}};
    for (const auto& r : rows)
        EXPECT_EQ(ORVANE::OrvaneHUISubCPU::exchangeBrightnessToGroupValue(r.group, r.level), r.value)
            << "group " << (int)r.group << " level " << (int)r.level;
}

namespace {

// The last LED function byte the board received (light-up | fade << 1),
// -1 for none.
int lastLedFunction(const plioemu::SubCpuEmulator& emulator) {
    int last = -1;
    for (const Bytes& b : emulator.payloadsOf(0x40))
        if (b.size() >= 2 && b[0] == 0x16) last = b[1];
    return last;
}

}  // namespace

TEST_F(PanelTest, LedBrightnessSetsGroupValueAndLightUpAndIsAThirdInPowerSave) {
    ASSERT_NO_FATAL_FAILURE(startRunning());
    ORVANE::OrvaneHUISubCPU& cpu = system->subCpu();
    const struct {
        unsigned char group, level;
        bool lightUp, powerSave;
        unsigned short value;
        int function;  // -1: the function is not sent
    } rows[] = {
        {1, 20, false, false, 4095, 2}, {1, 20, false, true, 1365, 2}, {4, 1, true, false, 6, 2},
        {4, 1, true, true, 2, 2},       {4, 2, true, false, 12, 3},    {1, 10, true, false, 1100, 3},
        {1, 11, true, false, 1160, 2},  {1, 2, false, true, 4, 2},     {1, 0, false, true, 1, 2},
        {3, 5, true, false, 96, -1},
    };
    for (const auto& r : rows) {
        emulator.clear();
        (void)cpu.setPowerSave(r.powerSave);
        EXPECT_EQ(cpu.setLEDBrightness(r.group, r.level, r.lightUp), 0);
        EXPECT_TRUE(groupSent(r.group, r.value)) << "group " << (int)r.group << " level " << (int)r.level << ": "
                                                 << sentGroupValue(r.group);
        if (r.function < 0) {
            EXPECT_EQ(cpu.ledApp()->sendFlags() & PLIO::AppLed::FLAG_FUNCTION, 0) << "group 3";
            continue;
        }
        ASSERT_TRUE(waitReal([&] {
            (void)cpu.run();
            return lastLedFunction(emulator) >= 0;
        })) << "group " << (int)r.group << " level " << (int)r.level;
        EXPECT_EQ(lastLedFunction(emulator), r.function) << "group " << (int)r.group << " level " << (int)r.level;
    }
}

TEST_F(PanelTest, AFirmwareFileNeedsAnUpdateUnlessItIsTheBoardsVersionInEitherForm) {
    unsigned int v113 = 0, r113 = 0, v120 = 0;
    ASSERT_EQ(klib_encodeVersion(&v113, 1, 1, 1, 3, 'a'), 0);
    ASSERT_EQ(klib_encodeVersion(&r113, 0, 1, 1, 3, 'a'), 0);
    ASSERT_EQ(klib_encodeVersion(&v120, 1, 1, 2, 0, 'a'), 0);
    const struct {
        unsigned char version, mode;
        unsigned int file;
        bool required;
    } rows[] = {{0x93, 0, v113, false}, {0x93, 0, r113, false}, {0x93, 0, v120, true},
                {0x93, 1, v113, true},  {0x9A, 0, v113, true},  {0x9A, 0, 0, true}};
    for (const auto& r : rows) {
        system.reset();
        emulator.setProfile(r.version, r.mode);
        emulator.clear();
        ASSERT_NO_FATAL_FAILURE(startSystem());
        ASSERT_TRUE(waitReal([&] { return system->subCpu().isConnected(); }));
        EXPECT_EQ(system->subCpu().firmwareUpdateRequired(r.file), r.required)
            << std::hex << (int)r.version << " mode " << (int)r.mode << " file " << r.file;
    }
    // A board that does not answer needs nothing.
    system.reset();
    emulator.setSilent(true);
    ASSERT_NO_FATAL_FAILURE(startSystem());
    EXPECT_FALSE(system->subCpu().firmwareUpdateRequired(v120));
    EXPECT_EQ(system->subCpu().version(nullptr), 0);
}

namespace {

const unsigned short kNone = ORVANE::HUI_ASSIGN_NONE;
// A board with touch sensors on its fader and knob and a touch panel beside
// its key, which the console's own board has none of.
const ORVANE::HUISwitchAssign kTouchBoardKeys[] = {{"Key", 0, 5, {kNone, kNone, kNone}}};
const ORVANE::HUIEncoderAssign kTouchBoardKnobs[] = {{"Knob", 1, 0, 6, 2, 24}};
const ORVANE::HUIFaderAssign kTouchBoardFaders[] = {{"Fader", 0, 1}};
const ORVANE::HUITouchPanelAssign kTouchBoardPanels[] = {{"Screen", {3, kNone, kNone}}};
const ORVANE::HUIElementsAssign kTouchBoard = {nullptr, 0, nullptr, 0, kTouchBoardKeys, 1, kTouchBoardKnobs, 1,
                                               kTouchBoardFaders, 1, kTouchBoardPanels, 1, nullptr, 0, nullptr, 0};
const ORVANE::SubCPUInfo kTouchBoardSizes = {8, 8, 0, 8, 1, 1, 2, 0, 1};

// A touch-panel report of one record.
Bytes touchPanelReport(uint8_t id, uint32_t time) {
    Bytes payload = {0x10};
    const Bytes record = plioemu::touchPanelRecord(id, 1, 0, 0x100, 0x200, 0x40, time);
    payload.insert(payload.end(), record.begin(), record.end());
    return payload;
}

bool touched(HUISYSTEM::IUnknownElement& e) {
    HUISYSTEM::IHUIElement* found = nullptr;
    return e.queryInterface("ITouchElement", found) >= 0 && found &&
           static_cast<HUISYSTEM::ITouchElement*>(found)->isTouched(nullptr);
}

// The board alone on the panel port, with the test's thread as the panel
// thread: the frame layer's turns are handed over on the port's reader as
// the panel system does, and every element request is counted per
// application, so a request left standing shows as one that is not asked
// again.
class TouchBoardTest : public PanelTest, public PLIO::IAbstractAppUpdater, public PLIO::ICommPortWrapperObserver {
protected:
    void TearDown() override {
        if (m_Wrapper) (void)m_Wrapper->close();
        (void)board.finalize();
        m_Wrapper.reset();
        m_Port.reset();
        PanelTest::TearDown();
    }

    bool requestUpdatePanel(const PLIO::AbstractApp&) override {
        (void)m_Wrapper->requestUpdatePanel();
        return true;
    }
    bool requestUpdateElement(const PLIO::AbstractApp& app) override {
        std::lock_guard<std::mutex> lock(m_Lock);
        ++m_Requests[app.application()];
        return true;
    }
    kerr_t onUpdatePanelRequested() override { return board.notifyUpdatePanel(); }

    int requests(unsigned char app) {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Requests[app];
    }
    // Up to the sub-CPU's answer and the start of the later applications,
    // as the panel system's start-up does.
    void startBoard() {
        m_Port.reset(COMM::makeCommPort(0));
        ASSERT_TRUE(m_Port);
        m_Wrapper.reset(new PLIO::CommPortWrapperForUnderPort(*m_Port, *this));
        ASSERT_EQ(m_Wrapper->open(0, 921600), 0);
        ASSERT_EQ(board.initialize("TouchBoard", 0, 3, 48, kTouchBoardSizes, kTouchBoard, *this, *m_Wrapper, &timers),
                  0);
        ASSERT_EQ(board.plioStart(), 0);
        ASSERT_TRUE(waitReal([&] { return board.isConnected(); }));
        ASSERT_EQ(board.startFunction(*this), 0);
    }
    bool sentTo(unsigned char app, const Bytes& payload) const {
        for (const Bytes& b : emulator.payloadsOf(app))
            if (b == payload) return true;
        return false;
    }
    // The element of that interface under the board's path.
    static HUISYSTEM::IUnknownElement* element(const char* name, const char* kind) {
        HUISYSTEM::HUIEntityStack* stack =
            HUISYSTEM::_getEntityStack(HUISYSTEM::HUIString((std::string("TouchBoard/") + name).c_str()));
        if (!stack) return nullptr;
        for (HUISYSTEM::IUnknownElement* e : stack->elements()) {
            HUISYSTEM::IHUIElement* found = nullptr;
            if (e && e->queryInterface(kind, found) >= 0 && found) return e;
        }
        return nullptr;
    }

    ORVANE::OrvaneHUISubCPU board;

private:
    std::unique_ptr<COMM::ICommPort> m_Port;
    std::unique_ptr<PLIO::CommPortWrapperForUnderPort> m_Wrapper;
    std::mutex m_Lock;
    std::map<unsigned char, int> m_Requests;
};

// Names the elements that report, in the order they report.
class DeliveryLog : public HUISYSTEM::IHUIElementObserver {
public:
    void watch(HUISYSTEM::IUnknownElement& e, const char* kind, const std::string& label) {
        HUISYSTEM::IHUIElement* found = nullptr;
        (void)e.queryInterface(kind, found);
        m_Labels[found] = label;
        (void)e.registerObserver(*this);
        m_Watched.push_back(&e);
    }
    ~DeliveryLog() override {
        for (HUISYSTEM::IUnknownElement* e : m_Watched) (void)e->unregisterObserver(*this);
    }
    kerr_t elementStateChanged(HUISYSTEM::IHUIElement& e) override {
        order.push_back(m_Labels.count(&e) ? m_Labels[&e] : "?");
        return 0;
    }
    kerr_t elementRequestLogging(HUISYSTEM::IHUIElement&) override { return 0; }

    std::vector<std::string> order;

private:
    std::map<HUISYSTEM::IHUIElement*, std::string> m_Labels;
    std::vector<HUISYSTEM::IUnknownElement*> m_Watched;
};

}  // namespace

TEST_F(TouchBoardTest, EveryApplicationTakesItsTurnsAndDeliversInMemberOrder) {
    ASSERT_NO_FATAL_FAILURE(startBoard());
    // The touch sensors of the fader and the knob stand beside them.
    HUISYSTEM::IUnknownElement* key = element("Key", "ISwitchElement");
    HUISYSTEM::IUnknownElement* knob = element("Knob", "IEncoderElement");
    HUISYSTEM::IUnknownElement* fader = element("Fader", "IFaderElement");
    HUISYSTEM::IUnknownElement* faderTouch = element("Fader", "ITouchElement");
    HUISYSTEM::IUnknownElement* knobTouch = element("Knob", "ITouchElement");
    ASSERT_TRUE(key && knob && fader);
    ASSERT_NE(faderTouch, nullptr);
    ASSERT_NE(knobTouch, nullptr);
    ASSERT_NE(faderTouch, knobTouch);
    // The touch application is served its panel turns: its scanner's
    // settings go out after its reset, the switch-off delay last.
    EXPECT_TRUE(waitReal([&] { return sentTo(0x43, {0x17, 0x01}); }));

    DeliveryLog deliveries;
    deliveries.watch(*key, "ISwitchElement", "key");
    deliveries.watch(*knob, "IEncoderElement", "knob");
    deliveries.watch(*fader, "IFaderElement", "fader");
    deliveries.watch(*faderTouch, "ITouchElement", "fader touch");
    deliveries.watch(*knobTouch, "ITouchElement", "knob touch");
    // One frame whose reports stand in the reverse of the member order; the
    // key's comes last and so tells when the reader has taken them all in.
    emulator.sendPlio({{48, 0x48, touchPanelReport(3, 10)},
                       {48, 0x43, {0x10, 2, 1, 1, 1}},
                       {48, 0xC7, {0x10, 0, 0, 0x01, 0x00}},
                       {48, 0x42, {0x10, 0, 2}},
                       {48, 0x41, {0x10, 5, 1}}});
    ASSERT_TRUE(waitReal([&] { return requests(0x41) == 1; }));
    EXPECT_EQ(requests(0x43), 1);
    EXPECT_EQ(requests(0x48), 1);
    ASSERT_EQ(board.onReceiveSubCPUEvent(), 0);
    // Touch ids in ascending order within the touch application's turn.
    EXPECT_EQ(deliveries.order, (std::vector<std::string>{"key", "knob", "fader", "fader touch", "knob touch"}));
    EXPECT_TRUE(touched(*faderTouch));
    EXPECT_TRUE(touched(*knobTouch));
}

TEST_F(TouchBoardTest, ATouchPanelReportIsServedSoItsNextReportAsksAgain) {
    ASSERT_NO_FATAL_FAILURE(startBoard());
    ASSERT_NE(element("Screen", "ITouchPanelElement"), nullptr);
    // Each frame's key report, behind the touch panel's, marks the frame
    // taken in.
    for (int report = 1; report <= 3; ++report) {
        const uint8_t state = report % 2;
        emulator.sendPlio({{48, 0x48, touchPanelReport(3, (uint32_t)report)},
                           {48, 0x41, {0x10, 5, state}}});
        ASSERT_TRUE(waitReal([&] { return requests(0x41) == report; })) << "report " << report;
        EXPECT_EQ(requests(0x48), report) << "report " << report;
        ASSERT_EQ(board.onReceiveSubCPUEvent(), 0);
    }
}
