// The parameter store has one lock for every field: a write into Mixing
// that makes a pair writes Volatile, Setup and SceneInfo inside it, while a
// mute-master write into Setup writes Mixing inside it. Both at once, from
// two threads, must end. Run it under ThreadSanitizer as well
// (scripts/build tsan).
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "MMS/CollectionWrapper.h"
#include "cue_fixture.h"

using namespace ORVANE;
using cuetest::CueTest;

namespace {

// The write path of the Setup root's mute link: a mute master switched
// over channels whose temporary-off flag is set clears the flag (Volatile)
// and, switched off, sets the channel's on switch (Mixing), each through
// its field and so through that root's plug-in.
class MuteMasterProbe : public OrvaneMMSPluginNode {
public:
    MuteMasterProbe(MMS::IField* mixing, MMS::IField* vol) : m_Mixing(mixing), m_Volatile(vol) {}
    kerr_t initialize() override {
        static const char kMaster[] = "MuteMaster/On";
        return getCollectionWrapper()->cnvStrToFastAddr(m_Master, &m_MasterLevels, 5, kMaster, sizeof kMaster - 1);
    }
    kerr_t execute(const KVariant& value, const KVariant&, unsigned int, const MMS_FAST_ADDR& a,
                   MMS::MMS_PLUGIN_STRUCT*) override {
        if (!m_Active.load() || a.levels != m_MasterLevels || memcmp(a.ids, m_Master, a.levels * 4) != 0) return 0;
        const unsigned int group = a.indices[0];
        kerr_t n = 0;
        for (unsigned int ch = 0; ch < 16; ++ch) {
            if (read(m_Mixing, "Mixing", "InputChannel/MuteGroup/Assign", {ch, group, 0, 0, 0}) == 0) continue;
            if (read(m_Volatile, "Volatile", "MuteTemporaryOff/InputChannel/On", {0, ch, 0, 0, 0}) == 0) continue;
            n += write(m_Volatile, "Volatile", "MuteTemporaryOff/InputChannel/On", {0, ch, 0, 0, 0}, 0);
            if (value.toUInt32() == 0) n += write(m_Mixing, "Mixing", "InputChannel/Fader/On", {ch, 0, 0, 0, 0}, 1);
        }
        return n;
    }
    static unsigned int read(MMS::IField* f, const char* root, const char* path, std::vector<unsigned int> at) {
        KVariant v;
        return f->getPrm(&v, nullptr, root, path, (unsigned int)strlen(path) + 1, at.data(), 5, 0, 0) < 0
                   ? 0
                   : v.toUInt32();
    }
    static kerr_t write(MMS::IField* f, const char* root, const char* path, std::vector<unsigned int> at,
                        unsigned int value) {
        return f->setPrm(KVariant(value), root, path, (unsigned int)strlen(path) + 1, at.data(), 5, 0, 1, 0, 0, 0,
                         nullptr) < 0
                   ? 0
                   : 1;
    }
    std::atomic<bool> m_Active{true};

private:
    MMS::IField* m_Mixing;
    MMS::IField* m_Volatile;
    unsigned int m_Master[5] = {0, 0, 0, 0, 0};
    unsigned int m_MasterLevels = 0;
};

class OneStoreLock : public CueTest {};

TEST_F(OneStoreLock, PairingInMixingAndMuteMastersInSetupAtOnce) {
    constexpr int kRounds = 1000;
    constexpr int kChunk = 100;  // rounds per hand-over to a probe thread
    OrvaneMMSLinkPlugin* setup = manager().getPlugin(3);
    MuteMasterProbe probe(field(0), field(6));
    (void)probe.setCollectionWrapper(setup->getCollWrapper());
    ASSERT_GE(probe.initialize(), 0);
    underStoreLock([&] { ASSERT_EQ(setup->registNode(&probe), 0); });

    // Inputs 4 and 5 in mute group 0, cued, with their flags to clear.
    for (unsigned int ch : {4u, 5u}) ASSERT_GE(write(0, "InputChannel/MuteGroup/Assign", {ch, 0}, KVariant(1u)), 0);
    ASSERT_GE(cue("in", 4, 1), 0);

    std::atomic<int> pairings{0}, masters{0};
    auto pairing = [&] {
        for (int chunk = 0; chunk < kRounds / kChunk; ++chunk)
            m_Gui->runInThread([&] {
                for (int i = 0; i < kChunk; ++i) {
                    MMS::IField* mixing = field(0);
                    static const char kRelation[] = "InputChannel/Signal/Relation";
                    unsigned int four[5] = {4, 0, 0, 0, 0}, five[5] = {5, 0, 0, 0, 0};
                    bool ok = mixing->setPrm(KVariant(128u), "Mixing", kRelation, sizeof kRelation, four, 5, 0, 1, 0,
                                             0, 0, nullptr) >= 0;
                    ok = mixing->setPrm(KVariant(0u), "Mixing", kRelation, sizeof kRelation, four, 5, 0, 1, 0, 0, 0,
                                        nullptr) >= 0 && ok;
                    ok = mixing->setPrm(KVariant(0u), "Mixing", kRelation, sizeof kRelation, five, 5, 0, 1, 0, 0, 0,
                                        nullptr) >= 0 && ok;
                    if (ok) ++pairings;
                }
            });
    };
    auto muting = [&] {
        for (int chunk = 0; chunk < kRounds / kChunk; ++chunk)
            m_Sync->runInThread([&] {
                for (int i = 0; i < kChunk; ++i) {
                    bool ok = true;
                    for (unsigned int master : {1u, 0u}) {
                        for (unsigned int ch : {4u, 5u})
                            ok = MuteMasterProbe::write(field(6), "Volatile", "MuteTemporaryOff/InputChannel/On",
                                                        {0, ch, 0, 0, 0}, 1) == 1 && ok;
                        ok = MuteMasterProbe::write(field(3), "Setup", "MuteMaster/On", {0, 0, 0, 0, 0}, master) == 1 &&
                             ok;
                    }
                    if (ok) ++masters;
                }
            });
    };
    std::thread a(pairing), b(muting);
    a.join();
    b.join();
    probe.m_Active = false;
    underStoreLock([&] { nodes(3).erase(std::find(nodes(3).begin(), nodes(3).end(), &probe)); });

    EXPECT_EQ(pairings.load(), kRounds);
    EXPECT_EQ(masters.load(), kRounds);
    // The last master write cleared the flags and set the on switches.
    for (unsigned int ch : {4u, 5u}) {
        EXPECT_EQ(read(6, "MuteTemporaryOff/InputChannel/On", {0, ch}).toUInt32(), 0u) << ch;
        EXPECT_EQ(read(0, "InputChannel/Fader/On", {ch}).toUInt32(), 1u) << ch;
    }
    EXPECT_EQ(manager().getStLinkInfo()->getType(STLINK_CH_INPUT, 4), STLINK_NONE);
    EXPECT_EQ(manager().getStLinkInfo()->getType(STLINK_CH_INPUT, 5), STLINK_NONE);
    // The cue cache is still whole: at most the pair on, nothing else.
    const cuetest::Switches on = switchesOn();
    for (const auto& s : on) EXPECT_EQ(s.first, "Cue/InputChannel/On");
    EXPECT_LE(on.size(), 2u);
}

// The manager's refreshes run in the device-control thread, outside any
// write, while other threads switch cues: they take the store's lock for
// the cue cache.
TEST_F(OneStoreLock, RefreshesOfTheCueCacheBesideCueWrites) {
    constexpr int kRounds = 300, kRoundsPerRefresh = 30;
    std::atomic<bool> done{false};
    std::atomic<int> refreshes{0};
    std::thread writer([&] {
        m_Gui->runInThread([&] {
            for (int i = 0; i < kRounds; ++i) {
                // Every few writes wait until a refresh has begun since: the
                // refreshes run beside the writes whatever the machine's load.
                if (i % kRoundsPerRefresh == 0) {
                    const int seen = refreshes.load();
                    while (refreshes.load() < seen + 2) std::this_thread::yield();
                }
                static const char kCue[] = "Cue/InputChannel/On";
                unsigned int at[5] = {0, (unsigned int)(i % 3), 0, 0, 0};
                (void)field(6)->setPrm(KVariant((unsigned int)(i & 1)), "Volatile", kCue, sizeof kCue, at, 5, 0, 1, 0,
                                       0, 0, nullptr);
            }
        });
        done = true;
    });
    while (!done.load()) {
        EXPECT_EQ((refreshes.load() & 1) ? manager().onRecalled() : manager().onSynchronized(), 0);
        ++refreshes;
    }
    writer.join();
    EXPECT_GT(refreshes.load(), 0);
    // A last rebuild agrees with the stored switches.
    ASSERT_EQ(manager().onSynchronized(), 0);
    std::vector<unsigned int> cached;
    for (const auto& e : cueStack().getMixCueSet())
        if (e.info != nullptr) cached.insert(cached.end(), e.channels.begin(), e.channels.end());
    std::sort(cached.begin(), cached.end());
    std::vector<unsigned int> stored;
    for (unsigned int ch = 0; ch < 16; ++ch)
        if (cueValue("in", ch) != 0) stored.push_back(ch);
    if (activeCategory() == 6) EXPECT_EQ(cached, stored);
}

}  // namespace
