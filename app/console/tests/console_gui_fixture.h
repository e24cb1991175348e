// The console's GUI root as the console program makes it, over the fields
// of the installed descriptors (the model cores and the panel's strips made
// as the store-ready step makes them, no device control):
// its own window, course and registry, the diagnosis accessor installed and
// the update service set up, over a thread root with
// the console's system information, the real "GUIBridge", a probe "Diag"
// that keeps what it is sent and a probe "Worker" that stands for the
// threads that set run modes and report updates.
#ifndef APP_CONSOLE_TESTS_CONSOLE_GUI_FIXTURE_H
#define APP_CONSOLE_TESTS_CONSOLE_GUI_FIXTURE_H

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "DiagFramework/DiagFramework.h"
#include "MMSFunc/tests/console_fixture.h"
#include "OrvaneGUI/tests/gui_root_fixture.h"
#include "OrvaneConsoleGUI.h"
#include "OrvaneCore/OrvaneAppThread.h"
#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneCore/OrvaneUpdateAccessor.h"
#include "OrvaneGUI/Diag/OrvaneDiagAccessor.h"
#include "OrvaneGUI/OrvaneGUIBridgeThread.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "TMS/SystemThread.h"
#include "TMS/ThreadRepository.h"
#include "TMS/tests/tms_test_util.h"

namespace consoletest {

// The root with the console's system information and the given children.
class ConsoleRoot : public TMS::SystemThread {
public:
    explicit ConsoleRoot(std::vector<std::pair<TMS::AbstractThread*, const char*>> children)
        : SystemThread(8), m_Children(std::move(children)) {}
    ~ConsoleRoot() override { (void)release(); }

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& a) override {
        const kerr_t r = SystemThread::onInitialize(a);
        EXPECT_EQ(ORVANE::registSystemInfo(*this), 0);
        uint8_t stage = 1;
        for (auto& c : m_Children) {
            EXPECT_EQ(c.first->initialize(c.second, 0, stage++, 20000, 20000, 100, 100,
                                          TMS::AbstractMessage::getNullDataMap()),
                      0);
            EXPECT_EQ(addThread(*c.first), 0);
        }
        return r;
    }

private:
    std::vector<std::pair<TMS::AbstractThread*, const char*>> m_Children;
};

class ConsoleGUITest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        (void)rig::app();
        ASSERT_GT(rig::registerPlaceholderResources(RV8_IMAGE_TABLE), 0);
        (void)ORVANE::OrvaneProductInfo::getInstance()->initialize();
    }

    void SetUp() override {
        ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
        info->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
        info->test_SetProductType(ORVANE::PRODUCT_RV8);
        // The case's thread system owns its OS wrapper, as the program's does
        // (oswrap/tests/os_layer.h).
        ASSERT_EQ(oswrap_GetLife(), 0u) << "the OS wrapper runs before the case's thread system";
        m_Tms.reset(new TMS::TMSystem());
        m_PreviousDiag = ORVANE::OrvaneDiagAccessor::install();
        ASSERT_EQ(ORVANE::initializeOrvaneUpdate(), 0);
        // The lists the list pages show, empty, in a scratch folder.
        ASSERT_TRUE(m_Data.isValid());
        for (const char* sub : {"Library", "SceneList"}) ASSERT_TRUE(QDir(m_Data.path()).mkpath(QLatin1String(sub)));
        ASSERT_EQ(ORVANE::initializeLibraryLists((m_Data.path() + "/Library").toLocal8Bit().constData(), nullptr), 0);
        ASSERT_EQ(ORVANE::initializeSceneLists((m_Data.path() + "/SceneList").toLocal8Bit().constData(), nullptr), 0);
        fields.reset(new mmsfunctest::Console(mmsfunctest::Descriptors::Installed,
                                              mmsfunctest::Console::familyFieldNames()));
        m_PreviousFacades = ORVANE::setFacadeCollectionFactory(&m_Facades);
        gui.reset(new ORVANE::OrvaneConsoleGUI());
        ASSERT_EQ(gui->buildModelCore(), 0);
        // The panel's strips, as the store-ready step makes them.
        ORVANE::OrvaneChStripCollection* strips = gui->createChStripCollection();
        ASSERT_NE(strips, nullptr);
        (void)strips->setModelDataCollection(gui->modelDataCollection());
        gui->test_SetChStripCollection(strips);
        bridge.reset(new ORVANE::OrvaneGUIBridgeThread);
        diag.reset(new tmstest::RecordingThread(16));
        worker.reset(new tmstest::RecordingThread(16));
        root.reset(new ConsoleRoot({{bridge.get(), "GUIBridge"}, {diag.get(), "Diag"}, {worker.get(), "Worker"}}));
        ASSERT_EQ(root->initialize("System", 0, 0, 20000, 20000, 100, 100, TMS::AbstractMessage::getNullDataMap()),
                  0);
        ASSERT_TRUE(tmstest::waitFor([this] { return root->getChildState() == TMS::SystemThread::CHILDREN_STARTED; },
                                     60000));
        ASSERT_EQ(root->start(TMS::AbstractMessage::getNullDataMap()), 0);
    }

    void TearDown() override {
        for (const UIWidgets::ViewLayer* l : gui->mainCourse().layers())
            if (!l->viewName().isEmpty()) (void)gui->closeView(l->name(), QString());
        rig::pumpPosted();
        (void)gui->finalize();
        if (root) (void)root->release();
        root.reset();
        worker.reset();
        diag.reset();
        bridge.reset();
        rig::pumpPosted();
        // The strips' fader banks first: they hear the model cores go and
        // would reach into the process-wide DCA list, bound to these fields.
        gui->test_SetChStripCollection(nullptr);
        gui.reset();
        (void)ORVANE::setFacadeCollectionFactory(m_PreviousFacades);
        fields.reset();
        (void)ORVANE::finalizeSceneLists();
        (void)ORVANE::finalizeLibraryLists();
        (void)ORVANE::finalizeOrvaneUpdate();
        (void)DiagFramework::GUIDiagAccessor::setAccessor(m_PreviousDiag);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_NONE);
        m_Tms.reset();
    }

    // "ProductState" 1 and the run mode, set as a thread of the tree sets
    // them; waits until the GUI root and the worker have both.
    void enterRunMode(unsigned int mode) {
        worker->runInThread([&] {
            EXPECT_EQ(worker->setSysParam("ProductState", 0, KVariant(1u)), 0);
            EXPECT_EQ(worker->setSysParam("RunMode", 0, KVariant(mode)), 0);
            EXPECT_EQ(worker->flushSysParam(), 0);
        });
        ASSERT_TRUE(rig::pumpUntil([&] { return gui->productState() == 1u && gui->runMode() == mode; }, 10000))
            << "run mode " << mode << " root " << sysParam(*root, "ProductState") << "/" << sysParam(*root, "RunMode")
            << " bridge " << sysParam(*bridge, "ProductState") << "/" << sysParam(*bridge, "RunMode") << " gui "
            << gui->productState() << "/" << gui->runMode();
        // Each thread takes the root's values in its own task: the bridge
        // may hand them to the GUI before the worker has them, and a report
        // the worker makes outside update mode goes nowhere.
        ASSERT_TRUE(tmstest::waitFor(
            [&] { return sysParam(*worker, "ProductState") == 1u && sysParam(*worker, "RunMode") == mode; }, 10000))
            << "worker " << sysParam(*worker, "ProductState") << "/" << sysParam(*worker, "RunMode");
        rig::pumpPosted();
    }
    static unsigned int sysParam(TMS::AbstractThread& t, const char* name) {
        KVariant v;
        return t.getSysParam(v, name, 0) == 0 ? v.toUInt32() : 0xFFFFFFFFu;
    }
    // The run mode as the tree's threads have it now.
    unsigned int treeRunMode() {
        KVariant v;
        return root->getSysParam(v, "RunMode", 0) == 0 ? v.toUInt32() : 0xFFFFFFFFu;
    }
    template <class V>
    V* shown(const char* layer) const {
        return qobject_cast<V*>(gui->getCurrentView(QString::fromLatin1(layer)));
    }

    std::unique_ptr<TMS::TMSystem> m_Tms;
    std::unique_ptr<mmsfunctest::Console> fields;
    std::unique_ptr<ORVANE::OrvaneConsoleGUI> gui;
    std::unique_ptr<ORVANE::OrvaneGUIBridgeThread> bridge;
    std::unique_ptr<tmstest::RecordingThread> diag;
    std::unique_ptr<tmstest::RecordingThread> worker;
    std::unique_ptr<ConsoleRoot> root;

private:
    DiagFramework::IDiagAccessor* m_PreviousDiag = nullptr;
    // The GUI subscribed to every field, as the registry's facades do.
    guiroot::TestFacadeFactory m_Facades;
    ORVANE::IOrvaneFacadeCollectionFactory* m_PreviousFacades = nullptr;
    QTemporaryDir m_Data;
};

}  // namespace consoletest

#endif
