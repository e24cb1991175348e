// A console around the GUI root, as the editor starts it: the thread root
// "System" with a test "DeviceControl" child that builds the 18 fields from
// the installed descriptors (their wake-up sends event 0 to "GUIBridge"),
// the real "GUIBridge" third and a recording "Sync"; the GUI root in the
// rig's window; doubles of the facade collection and the diagnostic table.
#ifndef ORVANEGUI_TESTS_GUI_ROOT_FIXTURE_H
#define ORVANEGUI_TESTS_GUI_ROOT_FIXTURE_H

#include <gtest/gtest.h>
#include <string.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QElapsedTimer>
#include <QThread>

#include "MMS/Field.h"
#include "MMS/IEventFlagTrigger.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/MMSAddress.h"
#include "ModelFramework/TempModelData.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/tests/console_fixture.h"
#include "OrvaneCore/OrvaneAppThread.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUIBridgeThread.h"
#include "OrvaneMMS/OrvaneMMSLinkPluginManager.h"
#include "OrvaneGUI/OrvaneGUIServices.h"
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "RigApp.h"
#include "RigConsole.h"
#include "RigDraw.h"
#include "TMS/SystemThread.h"
#include "TMS/ThreadRepository.h"
#include "oswrap/oswrap.h"
#include "TMS/tests/tms_test_util.h"

namespace guiroot {

constexpr unsigned int kGUI = ORVANE::OrvaneGUISystem::kGUISubscriberId;

// The store's wake-up of the GUI subscription.
class GUIWakeTrigger : public MMS::IEventFlagTrigger {
public:
    kerr_t trigger(unsigned char, unsigned int writerId, MMS::T_TASK_LIST* tasks) override {
        for (MMS::T_TASK_ITEM* t = MMS::getTaskItem(tasks); t; t = MMS::getTaskItem(tasks)) {
            if (t->id == kGUI && writerId != kGUI) return TMS::getThreadByName("GUIBridge")->sendEvent(0);
        }
        return 0;
    }
};

// Subscribes the GUI to every field of the family collection, as the
// registry's facades do; records what it was asked.
class TestFacades : public ORVANE::IOrvaneFacadeCollection {
public:
    kerr_t initialize(const char* name, TMS::ThreadLogger*) override {
        names.push_back(name ? name : "");
        return 0;
    }
    kerr_t buildFacade(bool flag, unsigned int value, unsigned int subscriberId, bool filters) override {
        builds.push_back({flag, value, subscriberId, filters});
        if (fail) return KERR_FAIL;
        (void)releaseFacade();
        MMSFUNC::FieldCollectionForKR fields;
        for (unsigned int i = 0; i < fields.fieldNum(); ++i) {
            if (MMS::IField* f = fields.field(i)) {
                if (f->subscribe(value, subscriberId, 1, false) >= 0) m_Subscribed.push_back({f, subscriberId});
            }
        }
        return 0;
    }
    kerr_t releaseFacade() override {
        for (auto& s : m_Subscribed) (void)s.first->unsubscribe(s.second);
        m_Subscribed.clear();
        ++releases;
        return 0;
    }
    struct Build {
        bool flag;
        unsigned int value, subscriberId;
        bool filters;
    };
    std::vector<std::string> names;
    std::vector<Build> builds;
    int releases = 0;
    bool fail = false;

private:
    std::vector<std::pair<MMS::IField*, unsigned int>> m_Subscribed;
};

class TestFacadeFactory : public ORVANE::IOrvaneFacadeCollectionFactory {
public:
    ORVANE::IOrvaneFacadeCollection* createFacadeCollection() override {
        last = new TestFacades;
        return last;
    }
    TestFacades* last = nullptr;
};

// The diagnostic command table's double: a few names, and every reply.
class TestDiag : public DiagFramework::IDiagAccessor {
public:
    unsigned int getCommandId(const char* name) override {
        static const std::map<std::string, unsigned int> table = {
            {"VERSION", 0}, {"PRODUCT", 6}, {"MODEL", 8},         {"LED", 7},
            {"LCD", 32},    {"TOUCH", 34},  {"FADER", 81},        {"METER", 84},
            {"DIAG_INIT", 0x7FFFFFFF}, {"DIAG_START", 0x7FFFFFFE}, {"ABORT", 0x7FFFFFFD}, {"DIAG_END", 0x7FFFFFFB}};
        auto it = table.find(name ? name : "");
        return it == table.end() ? 0xFFFFFFFF : it->second;
    }
    kerr_t replyDiagResult(int id, unsigned int sequence, DiagFramework::DiagResult result, const char*) override {
        std::lock_guard<std::mutex> lock(m_Mutex);
        replies.push_back({(unsigned int)id, sequence, (int)result});
        return 0;
    }
    struct Reply {
        unsigned int id, sequence;
        int result;
    };
    std::vector<Reply> all() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return replies;
    }

private:
    std::mutex m_Mutex;
    std::vector<Reply> replies;
};

// The GUI root with its event handlers and message slot recorded.
class TestRoot : public ORVANE::OrvaneGUISystem {
public:
    kerr_t onChangeMMSParam() override {
        handled.push_back("param");
        return OrvaneGUISystem::onChangeMMSParam();
    }
    kerr_t onRecalled() override { return note("recalled"); }
    kerr_t onSceneListChanged() override { return note("scenes"); }
    kerr_t onLibraryListChanged() override { return note("libraries"); }
    kerr_t onFileListChanged() override { return note("files"); }
    kerr_t onProjectChanged() override { return note("project"); }
    kerr_t onMemoryInitialized() override { return note("memories"); }
    kerr_t onIPAddressChanged() override { return note("ip"); }
    kerr_t onDanteLibraryListChanged() override { return note("dante"); }
    kerr_t onReceiveLocalEvent(unsigned int id) override { return note("local:" + std::to_string(id)); }
    // The log page's save dialog: the path a test chose ("" cancels) and the
    // folder the page gave back.
    QString getOpenLogFilePath(const QString& name) const override {
        askedLogName = name;
        return logFilePath;
    }
    void setOpenLogFilePath(const QString& folder) override { logFolder = folder; }
    QString logFilePath;
    mutable QString askedLogName;
    QString logFolder;
    // The settle barrier (GUIRootTest::settle): taken here, never recorded
    // or handled.
    static constexpr const char* kSettleBarrier = "_SettleBarrier";
    unsigned int settleBarrierSeen = 0;
    void onReceiveMessage(TMS::AbstractMessage m) override {
        const char* name = m.data("CommandName").toString();
        if (name != nullptr && strcmp(name, kSettleBarrier) == 0) {
            settleBarrierSeen = m.data("Sequence").toUInt32();
            return;
        }
        handled.push_back(std::string("message:") + (name ? name : "") +
                          (QThread::currentThread() == thread() ? "@gui" : "@other"));
        OrvaneGUISystem::onReceiveMessage(m);
    }
    // Each change takes the bridge's values of the watched names just before
    // the root reads them, so a test can wait for the very values it set
    // (another change seen first would not mean the root saw those).
    void onChangeSystemInfo() override {
        TMS::AbstractThread* bridge = TMS::getThreadByName("GUIBridge");
        const char* name = bridge ? bridge->getName() : nullptr;
        if (name != nullptr && std::string(name) == "GUIBridge") {
            for (auto& watched : seenSysParams) {
                KVariant value;
                if (bridge->getSysParam(value, watched.first.c_str(), 0) == 0) watched.second = value.toUInt32();
            }
        }
        ++systemInfoChanges;
        OrvaneGUISystem::onChangeSystemInfo();
    }
    std::map<std::string, unsigned int> seenSysParams;
    kerr_t transitionViews(GUIMode mode) override { return note("transition:" + std::to_string(mode)); }
    kerr_t CalibrateColor() override {
        note("calibrate");
        return OrvaneGUISystem::CalibrateColor();
    }
    kerr_t setHomeLED(bool on) override { return note(on ? "homeLED:on" : "homeLED:off"); }
    ORVANE::IOrvaneUDKeyManager* createUDKeyManager(ModelFramework::IModelDataCollection&) override {
        note("keyManager");
        return nullptr;
    }
    kerr_t initializeSceneFacade(ModelFramework::IModelDataCollection&) override { return note("sceneFacade"); }
    kerr_t initializeInsertActiveBlink(ModelFramework::IModelDataCollection&) override { return note("blink"); }
    kerr_t releaseModelCore() override {
        note("release");
        return OrvaneGUISystem::releaseModelCore();
    }
    std::atomic<int> systemInfoChanges{0};
    // The strip collection the store-ready step takes (none when unset).
    std::function<ORVANE::OrvaneChStripCollection*()> makeStrips;
    ORVANE::OrvaneChStripCollection* createChStripCollection() override { return makeStrips ? makeStrips() : nullptr; }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            handled.push_back("user");
            return true;
        }
        if (e->type() == UIWidgets::HUIEncoderEvent::EncoderTick) {
            auto* t = static_cast<UIWidgets::HUIEncoderEvent*>(e);
            panel.push_back("tick:" + std::to_string(t->ticks()) + (t->pressed() ? ":pressed" : ""));
        }
        return OrvaneGUISystem::event(e);
    }
    // The root's own button handlers, as "press:<id hex>".
    bool panelButtonPress(UIWidgets::HUIButtonEvent* e) override { return button("press", e); }
    bool panelButtonRelease(UIWidgets::HUIButtonEvent* e) override { return button("release", e); }
    kerr_t setLibraryLED(bool on) override { return led("library", on); }
    kerr_t setMenuLED(bool on) override { return led("menu", on); }
    kerr_t setFxEDITLED(unsigned int unit, bool on) override { return led("fx" + std::to_string(unit + 1), on); }
    std::vector<std::string> handled;
    std::vector<std::string> panel;
    std::vector<std::string> leds;  // "library:1", "fx2:0"
    int ledRefreshes = 0;           // library LED writes: one per full refresh

private:
    kerr_t note(const std::string& what) {
        handled.push_back(what);
        return 0;
    }
    bool button(const char* what, UIWidgets::HUIButtonEvent* e) {
        char id[16];
        snprintf(id, sizeof id, "%x", (unsigned int)e->panelId().value());
        panel.push_back(std::string(what) + ":" + id);
        return what[0] == 'p' ? OrvaneGUISystem::panelButtonPress(e) : OrvaneGUISystem::panelButtonRelease(e);
    }
    kerr_t led(const std::string& which, bool on) {
        if (which == "library") ++ledRefreshes;
        leds.push_back(which + (on ? ":1" : ":0"));
        return 0;
    }
};

// The thread root as the editor's: children made and added in its start.
class TestSystem : public TMS::SystemThread {
public:
    explicit TestSystem(std::vector<std::pair<TMS::AbstractThread*, std::pair<const char*, uint8_t>>> children,
                        bool systemInfo = false)
        : SystemThread(8), m_Children(std::move(children)), m_SystemInfo(systemInfo) {}
    ~TestSystem() override { (void)release(); }

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& a) override {
        const kerr_t r = SystemThread::onInitialize(a);
        if (m_SystemInfo) { EXPECT_EQ(ORVANE::registSystemInfo(*this), 0); }
        for (auto& c : m_Children) {
            EXPECT_EQ(c.first->initialize(c.second.first, 0, c.second.second, 20000, 20000, 100, 100,
                                          TMS::AbstractMessage::getNullDataMap()),
                      0);
            EXPECT_EQ(addThread(*c.first), 0);
        }
        return r;
    }

private:
    std::vector<std::pair<TMS::AbstractThread*, std::pair<const char*, uint8_t>>> m_Children;
    bool m_SystemInfo;
};

class GUIRootTest : public ::testing::Test {
protected:
    // A field the test's device control does not build (empty: none).
    virtual std::string missingField() const { return std::string(); }
    // Further probe threads the thread root starts after the three, by name.
    virtual std::vector<const char*> probeNames() const { return {}; }
    // The size of the diagnosis layers (invalid: the console's 800 x 480).
    virtual QSize diagScreen() const { return QSize(); }
    // Whether the thread root carries the console's system information.
    virtual bool withSystemInfo() const { return false; }
    // Whether the fields carry the console's link plug-ins (the copies
    // between parameters that the device control attaches).
    virtual bool withLinkPlugins() const { return false; }
    // The folder a field's descriptor is read from (with its final '/' or
    // not, as the installed one): the installed descriptors unless a fixture
    // brings its own.
    virtual std::string descriptorDir(const std::string& field) const {
        (void)field;
        return RV8_DESCRIPTOR_DIR;
    }

    static void SetUpTestSuite() {
        (void)rig::app();
        ASSERT_GT(rig::registerPlaceholderResources(RV8_IMAGE_TABLE), 0);
        (void)ORVANE::OrvaneProductInfo::getInstance()->initialize();
        QImage bg(764, 53, QImage::Format_ARGB32);
        bg.fill(QColor("#202830"));
        QImage icon(30, 30, QImage::Format_ARGB32);
        icon.fill(QColor("#e0a000"));
        QImage info(30, 30, QImage::Format_ARGB32);
        info.fill(QColor("#3080e0"));
        QImage error(30, 30, QImage::Format_ARGB32);
        error.fill(QColor("#e03030"));
        ASSERT_TRUE(rig::registerResourceImages({{":/Common/Warning/wrg_bg", bg},
                                                 {":/Common/Warning/wrg_icon_info", info},
                                                 {":/Common/Warning/wrg_icon_warn", icon},
                                                 {":/Common/Warning/wrg_icon_error", error}}));
    }

    void SetUp() override {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
        // The case's thread system owns its OS wrapper, as the program's does
        // (oswrap/tests/os_layer.h); the singletons make their semaphores
        // again in its life.
        ASSERT_EQ(oswrap_GetLife(), 0u) << "the OS wrapper runs before the case's thread system";
        m_Tms.reset(new TMS::TMSystem());
        m_Mutex.reset(new DeviceControl::MMSMutex());
        m_PreviousBroker = MMSFUNC::setFieldBroker(&broker);
        (void)ORVANE::setFacadeCollectionFactory(&facadeFactory);
        m_PreviousDiag = DiagFramework::GUIDiagAccessor::setAccessor(&diag);

        root.reset(new TestRoot);
        facades = facadeFactory.last;
        console.reset(diagScreen().isValid() ? new rig::RigConsole(*root, diagScreen()) : new rig::RigConsole(*root));
        bridge.reset(new ORVANE::OrvaneGUIBridgeThread);
        deviceControl.reset(new tmstest::RecordingThread(16));
        deviceControl->onInit = [this] { buildFields(); };
        sync.reset(new tmstest::RecordingThread(2));
        std::vector<std::pair<TMS::AbstractThread*, std::pair<const char*, uint8_t>>> children = {
            {deviceControl.get(), {"DeviceControl", 2}}, {bridge.get(), {"GUIBridge", 3}}, {sync.get(), {"Sync", 4}}};
        for (const char* name : probeNames()) {
            probes[name].reset(new tmstest::RecordingThread(4));
            children.push_back({probes[name].get(), {name, 4}});
        }
        system.reset(new TestSystem(children, withSystemInfo()));
        ASSERT_EQ(system->initialize("System", 0, 0, 20000, 20000, 100, 100, TMS::AbstractMessage::getNullDataMap()),
                  0);
        ASSERT_TRUE(tmstest::waitFor([this] { return system->getChildState() == TMS::SystemThread::CHILDREN_STARTED; },
                                     60000));
        ASSERT_TRUE(m_FieldsReady.load());
    }

    void TearDown() override {
        (void)root->finalize();
        rig::pumpPosted();
        (void)system->release();
        system.reset();
        bridge.reset();
        sync.reset();
        probes.clear();
        deviceControl.reset();
        console.reset();
        root.reset();
        // The copy-type table is the process's, chosen by the first GUI
        // system for its product: each case stands for a program of its own
        // product, so the next one's chooses again.
        ORVANE::OrvaneCopyBuffer::test_ResetTable();
        (void)MMSFUNC::FieldCollectionForKR::finalize();
        m_Fields.clear();
        // After the fields: the plug-ins are not detached from them.
        m_Links.reset();
        (void)DiagFramework::GUIDiagAccessor::setAccessor(m_PreviousDiag);
        (void)ORVANE::setFacadeCollectionFactory(nullptr);
        (void)MMSFUNC::setFieldBroker(m_PreviousBroker);
        m_Mutex.reset();
        m_Tms.reset();
    }

    // In the device-control thread: a write as another task makes it.
    void writeFromDeviceControl(const char* field, const char* path, const KVariant& value) {
        deviceControl->runInThread([&] {
            MMSFUNC::MMSAddress a(m_Fields.at(field).get(), field, path);
            EXPECT_TRUE(a.isResolved()) << path;
            EXPECT_GE(a.setValue(value, 0, 0, 0, 0, 0), 0) << path;
        });
    }

    // The same at the given array indices of the path's levels, outermost first.
    void writeFromDeviceControl(const char* field, const char* path, const KVariant& value,
                                const std::vector<unsigned int>& indices) {
        deviceControl->runInThread([&] {
            MMSFUNC::MMSAddress a(m_Fields.at(field).get(), field, path);
            EXPECT_TRUE(a.isResolved()) << path;
            EXPECT_GE(a.setChVector(indices.data(), (unsigned int)indices.size()), 0) << path;
            EXPECT_GE(a.setValue(value, 0, 0, 0, 0, 0), 0) << path;
        });
    }

    // What was written before has reached the views, however slowly the
    // threads run: a write wakes the root through "GUIBridge" (event 0) and
    // the root's event-flag dispatch. The bridge's loop takes events before
    // messages, so once a barrier message sent now has come through it to
    // the root, every event sent before has been handed to the root; then
    // the dispatch has run them and gone quiet, and what the views posted
    // meanwhile is delivered. With the bridge not running (stopped, paused)
    // events wait there and only the posted events are delivered. A barrier
    // occupies the bridge's one-message queue only until the bridge takes it.
    void settle() {
        TMS::AbstractThread* through = bridge.get();
        if (through != nullptr && root != nullptr && through->isLoopAlive() && through->getStatus() == TMS::RUN) {
            const unsigned int sequence = ++m_SettleBarrier;
            TMS::AbstractMessage m;
            (void)m.initialize(TMS::MSG_TYPE_USER, 0);
            (void)m.addData("CommandName", TestRoot::kSettleBarrier);
            (void)m.addData("Sequence", sequence);
            EXPECT_EQ(through->sendMessageWithWaiting(m), 0) << "the settle barrier found no room at the bridge";
            EXPECT_TRUE(rig::pumpUntil(
                [&] { return root->settleBarrierSeen == sequence && root->eventFlagsQuiet(); }, 20000))
                << "the root never settled: barrier " << root->settleBarrierSeen << " of " << sequence
                << ", dispatch " << (root->eventFlagsQuiet() ? "quiet" : "busy");
        }
        rig::pumpPosted();
    }

    // Stages the system information values in device control, flushes them
    // to every thread and waits until the root has taken these very values
    // (another change of the system information, seen first, would not mean
    // it had).
    void publish(const std::vector<std::pair<const char*, unsigned int>>& values) {
        for (const auto& v : values) root->seenSysParams[v.first] = ~v.second;
        deviceControl->runInThread([&] {
            for (const auto& v : values) EXPECT_EQ(deviceControl->setSysParam(v.first, 0, KVariant(v.second)), 0);
            EXPECT_EQ(deviceControl->flushSysParam(), 0);
        });
        ASSERT_TRUE(rig::pumpUntil(
            [&] {
                for (const auto& v : values)
                    if (root->seenSysParams[v.first] != v.second) return false;
                return true;
            },
            10000));
        rig::pumpPosted();
    }

    // The bridge's queue holds one message.
    kerr_t sendToBridge(const TMS::AbstractMessage& m) {
        return TMS::getThreadByName("GUIBridge")->sendMessageWithWaiting(m);
    }

    tmstest::LogCapture log;  // the threads log too
    mmsfunctest::TestBroker broker;
    TestFacadeFactory facadeFactory;
    TestFacades* facades = nullptr;
    TestDiag diag;
    std::unique_ptr<TestRoot> root;
    std::unique_ptr<rig::RigConsole> console;
    std::unique_ptr<ORVANE::OrvaneGUIBridgeThread> bridge;
    std::unique_ptr<tmstest::RecordingThread> deviceControl;
    std::unique_ptr<tmstest::RecordingThread> sync;
    std::map<std::string, std::unique_ptr<tmstest::RecordingThread>> probes;  // by probeNames()
    std::unique_ptr<TestSystem> system;

private:
    void buildFields() {
        MMSFUNC::FieldCollectionForKR family;
        if (withLinkPlugins()) m_Links.reset(new ORVANE::OrvaneMMSLinkPluginManager);
        for (unsigned int i = 0; i < family.fieldNum(); ++i) {
            const std::string name = family.fieldInfo(i)->name;
            if (name == missingField()) continue;
            std::unique_ptr<MMS::Field> field(new MMS::Field(&m_Trigger, m_Mutex.get(), nullptr, nullptr, nullptr));
            const std::string file = "mms_" + name + ".xml";
            const std::string dir = descriptorDir(name);
            const bool ok = field->startBuild() == 0 &&
                            MMS::XmlParser::Parse(field.get(), name.c_str(), 24, name.c_str(), 24, dir.c_str(),
                                                  (unsigned int)dir.size() + 1,
                                                  file.c_str(), (unsigned int)file.size() + 1,
                                                  MMS::BUILD_OPTION_NONE) == 0 &&
                            field->linkBuild(1) == 0 &&
                            (!m_Links || m_Links->appendPlugin(field.get(), i) >= 0) && field->finishBuild(1) == 0;
            EXPECT_TRUE(ok) << name;
            if (!ok) return;
            broker.add(family.fieldInfo(i)->name, field.get());
            m_Fields[name] = std::move(field);
        }
        EXPECT_EQ(MMSFUNC::FieldCollectionForKR::initialize(), 0);
        if (m_Links) { EXPECT_GE(m_Links->initialize(m_LinkFields), 0); }
        m_FieldsReady = true;
    }

    MMSFUNC::IFieldBroker* m_PreviousBroker = nullptr;
    DiagFramework::IDiagAccessor* m_PreviousDiag = nullptr;
    GUIWakeTrigger m_Trigger;
    std::unique_ptr<TMS::TMSystem> m_Tms;
    std::unique_ptr<DeviceControl::MMSMutex> m_Mutex;
    std::map<std::string, std::unique_ptr<MMS::Field>> m_Fields;
    MMSFUNC::FieldCollectionForKR m_LinkFields;
    std::unique_ptr<ORVANE::OrvaneMMSLinkPluginManager> m_Links;
    std::atomic<bool> m_FieldsReady{false};
    unsigned int m_SettleBarrier = 0;
};

// The GUI root with the parameter writes and reads of the view tests.
class GUIRootModelTest : public GUIRootTest {
protected:
    // Writes through the GUI's models with a change factor and lets the
    // root's dispatch deliver it.
    void write(const char* address, const KVariant& value, unsigned char factor = 0) {
        ModelFramework::TempModelData d;
        ModelFramework::IModelData* raw = nullptr;
        ModelFramework::IModelDataCollection* models = root->modelDataCollection();
        ASSERT_NE(models, nullptr);
        ASSERT_GE(models->getModelData(raw, address, (unsigned long)strlen(address) + 1), 0) << address;
        ASSERT_GE(d.initialize(raw), 0);
        ASSERT_GE(d.setValue(value, factor), 0) << address;
        settle();
    }
    KVariant read(const char* address, unsigned char* factor = nullptr) {
        ModelFramework::TempModelData d;
        ModelFramework::IModelData* raw = nullptr;
        ModelFramework::IModelDataCollection* models = root->modelDataCollection();
        if (models == nullptr || models->getModelData(raw, address, (unsigned long)strlen(address) + 1) < 0)
            return KVariant();
        (void)d.initialize(raw);
        return d.value(false, factor);
    }
    QStringList takeRequests() {
        rig::pumpPosted();
        QStringList out = console->recorder().requests;
        console->recorder().requests.clear();
        return out;
    }
};

}  // namespace guiroot

#endif
