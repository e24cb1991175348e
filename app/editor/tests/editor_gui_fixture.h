// The editor's GUI root on its own: no parameter store, a thread root with a
// recording "Sync" so that what the root sends there can be read back, and
// an interface query the test fills.
#ifndef APP_EDITOR_TESTS_EDITOR_GUI_FIXTURE_H
#define APP_EDITOR_TESTS_EDITOR_GUI_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "OrvaneClientGUI.h"
#include "OrvaneClientWindow.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "TMS/SystemThread.h"
#include "TMS/tests/tms_test_util.h"
#include "vsock/OSSupportNetwork.h"
#include "window_prompts_fixture.h"

namespace editortest {

// Interfaces as the test sets them; each usable unless said otherwise.
class TestInterfaces : public OSSUPPORT::INetworkInterfaceQuery {
public:
    // Asked from the GUI and from the threads of the tree while a test
    // changes the list.
    std::vector<OSSUPPORT::NetworkInterfaceInfo> allInterfaces() override {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_List;
    }
    void set(const std::vector<std::pair<std::string, std::string>>& names) {
        std::vector<OSSUPPORT::NetworkInterfaceInfo> list;
        for (const auto& n : names) {
            OSSUPPORT::NetworkInterfaceInfo i;
            i.name = n.first;
            i.humanReadableName = n.second;
            i.up = i.running = i.canMulticast = true;
            OSSUPPORT::NetworkInterfaceInfo::AddressEntry a;
            a.address = OSSUPPORT::IPv4Address(192, 168, 0, (uint8_t)(1 + list.size()));
            a.netmask = OSSUPPORT::IPv4Address(255, 255, 255, 0);
            i.ipv4.push_back(a);
            list.push_back(i);
        }
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_List.swap(list);
    }

private:
    std::mutex m_Mutex;
    std::vector<OSSUPPORT::NetworkInterfaceInfo> m_List;
};

class SyncRoot : public TMS::SystemThread {
public:
    explicit SyncRoot(TMS::AbstractThread& sync) : SystemThread(8), m_Sync(sync) {}
    ~SyncRoot() override { (void)release(); }

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& a) override {
        const kerr_t r = SystemThread::onInitialize(a);
        EXPECT_EQ(m_Sync.initialize("Sync", 0, 1, 20000, 20000, 100, 100, TMS::AbstractMessage::getNullDataMap()), 0);
        EXPECT_EQ(addThread(m_Sync), 0);
        return r;
    }

private:
    TMS::AbstractThread& m_Sync;
};

class EditorGUITest : public tmstest::TmsTest {
protected:
    // The product the GUI root is built for.
    virtual ORVANE::ProductType product() const { return ORVANE::PRODUCT_RV8S; }

    void SetUp() override {
        tmstest::TmsTest::SetUp();
        (void)rig::app();
        static const int images = rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
        ASSERT_GT(images, 0);
        // The About dialog's picture, which the shared list does not carry.
        static const bool about = rig::registerResourceImages(
            {{":/Editor/About/about", rig::placeholderImage(":/Editor/About/about", QSize(657, 249), false)}});
        ASSERT_TRUE(about);
        ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
        (void)info->initialize();
        info->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
        ASSERT_EQ(info->setProductType(product(), false), 0);
        OSSUPPORT::SetNetworkInterfaceQuery(&interfaces);
        gui.reset(new ORVANE::OrvaneClientGUI());
        // The window takes its size from a short timer after its limits are
        // set: a case starts on the size it settles at.
        ASSERT_TRUE(rig::pumpUntil([this] { return gui->window() == nullptr || !gui->window()->isResizePending(); },
                                   10000));
        rig::pumpPosted();
    }

    void TearDown() override {
        if (root) (void)root->release();
        root.reset();
        sync.reset();
        (void)gui->finalize();
        rig::pumpPosted();
        gui.reset();
        OSSUPPORT::SetNetworkInterfaceQuery(nullptr);
        tmstest::TmsTest::TearDown();
    }

    // A running "Sync" that records what it is sent.
    void startSync() {
        sync.reset(new tmstest::RecordingThread(16));
        root.reset(new SyncRoot(*sync));
        ASSERT_EQ(root->initialize("System", 0, 0, 20000, 20000, 100, 100, TMS::AbstractMessage::getNullDataMap()),
                  0);
        ASSERT_TRUE(tmstest::waitFor([this] { return root->getChildState() == TMS::SystemThread::CHILDREN_STARTED; },
                                     60000));
        ASSERT_EQ(root->start(TMS::AbstractMessage::getNullDataMap()), 0);
    }

    // "CommandName[:Interface]" of every message "Sync" got.
    std::vector<std::string> syncCommands() const {
        std::vector<std::string> out;
        if (!sync) return out;
        for (const TMS::AbstractMessage& m : sync->messages()) {
            const char* name = m.data("CommandName").toString();
            std::string line = name ? name : "";
            const char* itf = m.data("Interface").toString();
            if (itf != nullptr) line += std::string(":") + itf;
            out.push_back(line);
        }
        return out;
    }

    template <class V>
    V* shown(const char* layer) const {
        return qobject_cast<V*>(gui->getCurrentView(QString::fromLatin1(layer)));
    }

    TestInterfaces interfaces;
    std::unique_ptr<ORVANE::OrvaneClientGUI> gui;
    std::unique_ptr<tmstest::RecordingThread> sync;
    std::unique_ptr<SyncRoot> root;
};

}  // namespace editortest

#endif
