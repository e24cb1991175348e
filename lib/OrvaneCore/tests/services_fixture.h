// A thread tree for the console-service tests: a root that declares the
// console's system information and probe threads under it ("GUIBridge",
// "Sync", "Diag", "Dante" ...) that record what they receive; "Worker" runs
// test code as a thread of the system.
#ifndef ORVANECORE_TESTS_SERVICES_FIXTURE_H
#define ORVANECORE_TESTS_SERVICES_FIXTURE_H

#include <memory>
#include <string>
#include <vector>

#include "OrvaneCore/OrvaneAppThread.h"
#include "TMS/SystemThread.h"
#include "TMS/tests/tms_test_util.h"

namespace servicestest {

// Builds a tree of recording probe threads under one root and lets a test drive and inspect them.
// startTree() initializes the root, whose onInitialize() registers the system information and
// initializes and adds one probe per name; it then waits for the children before starting the
// root. Tests reach a probe by name, read or write system parameters inside that probe's thread
// and filter the messages it recorded.
class Root : public TMS::SystemThread {
public:
    explicit Root(const std::vector<std::string>& names) : SystemThread(8) {
        for (const std::string& n : names) {
            m_Names.push_back(n);
            children.emplace_back(new tmstest::RecordingThread(16));
        }
    }
    // The body runs before the members are destroyed, so release() still finds the probes in
    // children alive.
    ~Root() override { (void)release(); }
    tmstest::RecordingThread& child(const std::string& name) {
        // m_Names and children are filled in step, so an index found in one is valid in the other.
        for (size_t i = 0; i < m_Names.size(); ++i)
            if (m_Names[i] == name) return *children[i];
        ADD_FAILURE() << name;
        // ADD_FAILURE() does not leave the function, so a reference must still be returned; this
        // needs at least one name in the tree.
        return *children[0];
    }
    std::vector<std::unique_ptr<tmstest::RecordingThread>> children;

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& a) override {
        const kerr_t r = SystemThread::onInitialize(a);
        EXPECT_EQ(ORVANE::registSystemInfo(*this), 0);
        for (size_t i = 0; i < children.size(); ++i) {
            EXPECT_EQ(children[i]->initializeAs(m_Names[i].c_str(), 1), 0);
            EXPECT_EQ(addThread(*children[i]), 0);
        }
        return r;
    }

private:
    std::vector<std::string> m_Names;
};

class ServicesTest : public tmstest::TmsTest {
protected:
    void startTree(const std::vector<std::string>& names) {
        m_Root.reset(new Root(names));
        ASSERT_EQ(m_Root->initialize("System", 0, 0, 20000, 20000, 100, 100, TMS::AbstractMessage::getNullDataMap()),
                  0);
        ASSERT_TRUE(tmstest::waitFor([&] { return m_Root->getChildState() == TMS::SystemThread::CHILDREN_STARTED; }));
        ASSERT_EQ(m_Root->start(TMS::AbstractMessage::getNullDataMap()), 0);
    }
    void TearDown() override {
        m_Root.reset();
        tmstest::TmsTest::TearDown();
    }
    tmstest::RecordingThread& probe(const std::string& name) { return m_Root->child(name); }
    // Sets a system parameter from `thread` and waits until its own copy shows it.
    void setSys(tmstest::RecordingThread& thread, const char* name, unsigned int value) {
        thread.runInThread([&] {
            EXPECT_EQ(thread.setSysParam(name, 0, KVariant(value)), 0);
            EXPECT_EQ(thread.flushSysParam(), 0);
        });
        ASSERT_TRUE(tmstest::waitFor([&] { return sys(thread, name) == value; }));
    }
    unsigned int sys(tmstest::RecordingThread& thread, const char* name) {
        // The preset survives a failed read, so setSys() waiting for 0 cannot mistake a failure
        // for the value.
        unsigned int v = 0xFFFFFFFF;
        thread.runInThread([&] {
            KVariant value;
            if (thread.getSysParam(value, name, 0) == 0) v = value.toUInt32();
        });
        return v;
    }
    std::vector<TMS::AbstractMessage> named(tmstest::RecordingThread& thread, const char* command) {
        std::vector<TMS::AbstractMessage> out;
        for (const TMS::AbstractMessage& m : thread.messages()) {
            const char* c = m.data("CommandName").toString();
            // A message without a usable command name may give null, from which a std::string must
            // not be built.
            if (c != nullptr && std::string(c) == command) out.push_back(m);
        }
        return out;
    }
    std::unique_ptr<Root> m_Root;
};

}  // namespace servicestest

#endif
