// A device-control start-up over the installed descriptors (product type 6)
// with helpers for the cue switches of the Volatile root and the other
// linked roots. Writes go from the "GUIBridge" probe's own thread, as a
// screen's would.
#ifndef ORVANEMMS_TESTS_CUE_FIXTURE_H
#define ORVANEMMS_TESTS_CUE_FIXTURE_H

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "MMS/IField.h"
#include "OrvaneCore/tests/device_control_fixture.h"
#include "OrvaneMMS/OrvaneCueStack.h"
#include "OrvaneMMS/OrvaneMMSLinkPluginManager.h"

namespace cuetest {

// Every cue switch this platform has, with its channel count.
struct CueKind {
    const char* path;
    unsigned int count;
};
const CueKind kCueKinds[] = {
    {"Cue/InputChannel/On", 16}, {"Cue/InputChannel/Gate/KeyIn/On", 16}, {"Cue/StInChannel/On", 2},
    {"Cue/StInChannel/Gate/KeyIn/On", 2}, {"Cue/FxRtnChannel/On", 4}, {"Cue/FxRtnChannel/Gate/KeyIn/On", 4},
    {"Cue/Mix/On", 6}, {"Cue/Matrix/On", 2}, {"Cue/FxBus/On", 2}, {"Cue/Stereo/On", 2}, {"Cue/FX/On", 2},
    {"Cue/Recorder/Record/On", 1}, {"Cue/Recorder/Playback/On", 1},
};

typedef std::set<std::pair<std::string, unsigned int>> Switches;

// Short names of the cue paths for the tables.
inline std::string cuePath(const std::string& kind) {
    if (kind == "in") return "Cue/InputChannel/On";
    if (kind == "key") return "Cue/InputChannel/Gate/KeyIn/On";
    if (kind == "st") return "Cue/StInChannel/On";
    if (kind == "rtn") return "Cue/FxRtnChannel/On";
    if (kind == "mix") return "Cue/Mix/On";
    if (kind == "mtx") return "Cue/Matrix/On";
    if (kind == "fx") return "Cue/FX/On";
    return kind;
}

class CueTest : public dctest::DeviceControlTest {
protected:
    enum { MIX = 0, LAST = 1 };

    void SetUp() override {
        dctest::DeviceControlTest::SetUp();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        start();
        ASSERT_NE(m_Dc->linkPluginManager(), nullptr);
        ASSERT_NE(manager().getCueStack(), nullptr);
    }
    ORVANE::OrvaneMMSLinkPluginManager& manager() { return *m_Dc->linkPluginManager(); }
    ORVANE::OrvaneCueStack& cueStack() { return *manager().getCueStack(); }
    MMS::IField* field(unsigned int index) { return m_Dc->field(index); }
    static const char* rootOf(unsigned int index) {
        switch (index) {
        case 0: return "Mixing";
        case 3: return "Setup";
        case 6: return "Volatile";
        case 12: return "SceneInfo";
        default: return nullptr;
        }
    }

    // A write through the field, in the probe's thread; at is the index
    // vector.
    kerr_t write(unsigned int index, const std::string& path, std::vector<unsigned int> at, const KVariant& value) {
        at.resize(5, 0);
        kerr_t r = (kerr_t)0x80000000u;
        m_Gui->runInThread([&] {
            r = field(index)->setPrm(value, rootOf(index), path.c_str(), (unsigned int)path.size() + 1, at.data(), 5,
                                     0, 1, 0, 0, 0, nullptr);
        });
        return r;
    }
    KVariant read(unsigned int index, const std::string& path, std::vector<unsigned int> at) {
        at.resize(5, 0);
        KVariant v;
        EXPECT_GE(field(index)->getPrm(&v, nullptr, rootOf(index), path.c_str(), (unsigned int)path.size() + 1,
                                       at.data(), 5, 0, 0),
                  0)
            << path;
        return v;
    }
    // Node lists of the plug-ins change only under the store's write lock,
    // which every write holds while it runs the nodes (device control
    // writes too, in its own thread).
    void underStoreLock(const std::function<void()>& body) {
        MMS::IMutex* mutex = field(0)->getMutex();
        ASSERT_GE(mutex->setPrmLock(), 0);
        body();
        (void)mutex->setPrmUnlock();
    }
    std::vector<ORVANE::OrvaneMMSPluginNode*>& nodes(int index) {
        return const_cast<std::vector<ORVANE::OrvaneMMSPluginNode*>&>(manager().getPlugin(index)->nodes());
    }
    std::thread::id guiThread() {
        std::thread::id id;
        m_Gui->runInThread([&] { id = std::this_thread::get_id(); });
        return id;
    }
    // Cue switches: channel at level 1.
    kerr_t cue(const std::string& kind, unsigned int ch, unsigned int value) {
        return write(6, cuePath(kind), {0, ch}, KVariant(value));
    }
    unsigned int cueValue(const std::string& kind, unsigned int ch) {
        return read(6, cuePath(kind), {0, ch}).toUInt32();
    }
    int activeCategory() { return read(6, "Cue/ActiveCategory", {0}).toInt32(); }
    kerr_t setMode(unsigned int mode) { return write(3, "Cue/Mode", {0}, KVariant(mode)); }
    kerr_t pair(const char* collection, unsigned int ch, unsigned int relation) {
        return write(0, std::string(collection) + "/Signal/Relation", {ch}, KVariant(relation));
    }
    Switches switchesOn() {
        Switches on;
        for (const CueKind& k : kCueKinds)
            for (unsigned int ch = 0; ch < k.count; ++ch)
                if (read(6, k.path, {0, ch}).toUInt32() != 0) on.insert({k.path, ch});
        return on;
    }
    static Switches switches(std::vector<std::pair<std::string, unsigned int>> list) {
        Switches s;
        for (auto& e : list) s.insert({cuePath(e.first), e.second});
        return s;
    }
    // "path:[a,b]" per entry, in order; "-" for the empty cue.
    static std::string describe(const ORVANE::OrvaneCueStack::CueSet& set) {
        std::string out;
        for (const auto& e : set) {
            if (!out.empty()) out += " ";
            out += describe(e);
        }
        return out;
    }
    static std::string describe(const ORVANE::OrvaneCueStack::CueOnData& e) {
        if (e.info == nullptr) return "-";
        std::string out = std::string(e.info->address) + ":[";
        for (size_t i = 0; i < e.channels.size(); ++i) out += (i ? "," : "") + std::to_string(e.channels[i]);
        return out + "]";
    }
    // The cache, the mode and the switches back to a start: every cue off,
    // no pairs.
    void reset(unsigned int mode) {
        (void)cueStack().clearCue();
        for (const char* c : {"InputChannel", "Mix", "Matrix"})
            for (unsigned int ch = 0; ch < (c[0] == 'I' ? 16u : c[1] == 'i' ? 6u : 2u); ++ch)
                ASSERT_GE(pair(c, ch, 0), 0);
        ASSERT_GE(setMode(mode), 0);
        ASSERT_EQ(cueStack().getCueMode(), mode);
        ASSERT_TRUE(switchesOn().empty());
    }
};

}  // namespace cuetest

#endif
