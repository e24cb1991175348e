// The main window's rigs: question boxes and file dialogs answered by the
// test, screens the test sets, a thread root whose "DeviceControl", "Sync"
// and "Dante" record what they are sent, and the program's own thread tree
// over the installed descriptors.
#ifndef APP_EDITOR_TESTS_MAIN_WINDOW_FIXTURE_H
#define APP_EDITOR_TESTS_MAIN_WINDOW_FIXTURE_H

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "OrvaneClientGUI.h"
#include "OrvaneClientSyncThread.h"
#include "OrvaneClientWindow.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneTimeZone.h"
#include "OrvaneCore/tests/core_test_util.h"
#include "OrvaneEditorScreens.h"
#include "OrvaneEditorSetting.h"
#include "RigApp.h"
#include "TMS/SystemThread.h"
#include "TMS/ThreadRepository.h"
#include "TMS/tests/tms_test_util.h"
#include "editor_gui_fixture.h"
#include "installed_resources_fixture.h"
#include "window_prompts_fixture.h"
#include "fsw/fsw.h"

namespace ORVANE {
TMS::SystemThread* createClientSystemThread();
}

namespace editortest {

// "Sync", "DeviceControl" and "Dante" that record what they are sent.
class RecordingRoot : public TMS::SystemThread {
public:
    RecordingRoot() : SystemThread(8) {}
    ~RecordingRoot() override { (void)release(); }
    tmstest::RecordingThread sync{16}, device{16}, dante{16};

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& a) override {
        const kerr_t r = SystemThread::onInitialize(a);
        EXPECT_EQ(sync.initializeAs("Sync", 1), 0);
        EXPECT_EQ(device.initializeAs("DeviceControl", 1), 0);
        EXPECT_EQ(dante.initializeAs("Dante", 1), 0);
        EXPECT_EQ(addThread(sync), 0);
        EXPECT_EQ(addThread(device), 0);
        EXPECT_EQ(addThread(dante), 0);
        return r;
    }
};

inline std::string text(const TMS::AbstractMessage& m, const char* key) {
    const char* t = m.data(key).toString();
    return t != nullptr ? t : "<none>";
}

inline std::vector<std::string> commandsOf(const tmstest::RecordingThread& t) {
    std::vector<std::string> out;
    for (const TMS::AbstractMessage& m : t.messages()) out.push_back(text(m, "CommandName"));
    return out;
}

// The GUI root on recording threads: what the window sends can be read.
class RecordingWindowTest : public EditorGUITest {
protected:
    ORVANE::ProductType product() const override { return ORVANE::PRODUCT_RV8; }
    void SetUp() override {
        EditorGUITest::SetUp();
        QCoreApplication::setApplicationName("RV8 Editor");
        prompts.fallback = QStringLiteral("Don't Save");
        ORVANE::setEditorPrompts(&prompts);
        ORVANE::setEditorScreens(&screens);
        recorders.reset(new RecordingRoot());
        ASSERT_EQ(recorders->initialize("System", 0, 0, 20000, 20000, 100, 100,
                                        TMS::AbstractMessage::getNullDataMap()),
                  0);
        ASSERT_TRUE(tmstest::waitFor(
            [this] { return recorders->getChildState() == TMS::SystemThread::CHILDREN_STARTED; }, 60000));
        ASSERT_EQ(recorders->start(TMS::AbstractMessage::getNullDataMap()), 0);
        window = gui->window();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        if (recorders) (void)recorders->release();
        recorders.reset();
        EditorGUITest::TearDown();
        ORVANE::setEditorPrompts(&kUnattendedPrompts->prompts);
        ORVANE::setEditorScreens(&kUnattendedPrompts->screens);
    }
    // Waits until `t` has been sent n messages at least.
    bool received(const tmstest::RecordingThread& t, size_t n) {
        return tmstest::waitFor([&] { return t.messageCount() >= n; }, 20000);
    }

    FakePrompts prompts;
    FakeScreens screens;
    std::unique_ptr<RecordingRoot> recorders;
    ORVANE::OrvaneClientWindow* window = nullptr;
};

// The program's thread tree and parameter store over the installed
// descriptors, with its recording "Sync".
class RunningWindowTest : public tmstest::TmsTest {
protected:
    void SetUp() override {
        tmstest::TmsTest::SetUp();
        (void)rig::app();
        QCoreApplication::setApplicationName("RV8 Editor");
        ASSERT_GT(rig::registerPlaceholderResources(RV8_IMAGE_TABLE), 0);
        editortest::prepareInstalledResources(m_Dir, ORVANE::PRODUCT_RV8);
        if (HasFatalFailure()) return;
        coretest::makeDir(m_Dir / "projects");
        OSSUPPORT::SetNetworkInterfaceQuery(&interfaces);
        prompts.fallback = QStringLiteral("Don't Save");
        ORVANE::setEditorPrompts(&prompts);
        ORVANE::setEditorScreens(&screens);
    }

    void TearDown() override {
        if (gui) gui->onCloseLastWindow();
        system.reset();
        gui.reset();
        ORVANE::setEditorPrompts(&kUnattendedPrompts->prompts);
        ORVANE::setEditorScreens(&kUnattendedPrompts->screens);
        OSSUPPORT::SetNetworkInterfaceQuery(nullptr);
        editortest::releaseInstalledResources();
        tmstest::TmsTest::TearDown();
    }

    void start() {
        gui.reset(new ORVANE::OrvaneClientGUI());
        system.reset(ORVANE::createClientSystemThread());
        ASSERT_EQ(system->initialize("System", 0, 0, 20000, 20000, 100, 100, TMS::AbstractMessage::getNullDataMap()),
                  0);
        ASSERT_EQ(gui->initialize(*system, &system->getLogger()), 0);
        // The product state can come before the root has handled the store's
        // ready, which builds the models the tests write through.
        ASSERT_TRUE(rig::pumpUntil([this] { return gui->productState() == 1 && gui->mmsState() == 1; }, 60000))
            << startStates();
        rig::pumpPosted();
        window = gui->window();
        ASSERT_NE(window, nullptr);
    }

    // Where a start that never got ready stopped: the states as the root and
    // each of its threads hold them, then as the GUI root took them.
    std::string startStates() const {
        std::string out;
        for (const char* thread : {"System", "DeviceControl", "GUIBridge", "Sync"}) {
            TMS::AbstractThread* t = TMS::getThreadByName(thread);
            out += std::string(thread) + ":";
            for (const char* name : {"ProductState", "MMSState", "GUIState", "RunMode"}) {
                KVariant v;
                out += std::string(" ") + name + "=" +
                       (t != nullptr && t->getSysParam(v, name, 0) == 0 ? std::to_string(v.toUInt32()) : "?");
            }
            out += t != nullptr ? " status " + std::to_string((int)t->getStatus()) + "; " : "; ";
        }
        return out + "GUI root: ProductState=" + std::to_string(gui->productState()) +
               " MMSState=" + std::to_string(gui->mmsState());
    }

    std::vector<std::string> syncCommands() const {
        ORVANE::OrvaneClientSyncThread* sync =
            dynamic_cast<ORVANE::OrvaneClientSyncThread*>(TMS::getThreadByName("Sync"));
        return sync != nullptr ? sync->receivedCommands() : std::vector<std::string>();
    }

    // A warning the GUI root heard, by its id.
    bool warned(const QString& id) const {
        for (const QString& e : gui->recentEvents())
            if (e.startsWith(QStringLiteral("warning ") + id + QLatin1Char(' '))) return true;
        return false;
    }

    coretest::ScratchDir m_Dir;
    editortest::TestInterfaces interfaces;
    FakePrompts prompts;
    FakeScreens screens;
    std::unique_ptr<ORVANE::OrvaneClientGUI> gui;
    std::unique_ptr<TMS::SystemThread> system;
    ORVANE::OrvaneClientWindow* window = nullptr;
};

}  // namespace editortest

#endif
