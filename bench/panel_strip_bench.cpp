// Channel strips over a scripted store: a fader-bank change (eight strips
// rebound) and one channel-link "GroupId" write that every strip's SEL
// lighting hears, with 57 strips bound. Each sits beside the same count of
// plain getModelData lookups, the work any rebinding has to do at least
// (for the write, the link ids its SEL lighting reads).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIChStrip.h"
#include "RigModels.h"
#include "klib/klib_cfg.h"
#include "klib/tests/klib_quiet_log.h"
#include "oswrap/oswrap.h"

namespace {

// Sizes the rig and scales the group-write baseline. It must stay at 8 or more, because bankChange
// indexes strips 0 to 7, and the benchmark name BM_GroupIdWriteWith57Strips repeats the number.
const unsigned int kStrips = 57;

class StripBenchRig {
public:
    // The store is filled before any strip is made, so the addresses are already there when the
    // strips bind. All 16 input channels get the same 14 nodes.
    StripBenchRig() : store("/Mixing"), root(nullptr) {
        (void)KLIB::SetLogBackend(&m_Quiet);
        (void)oswrap_init();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8S);
        add("/ConsoleSetup/Common:0/SelectedCH:0", KVariant(ORVANE::OrvaneChInfo(3, 0, false).toData()));
        for (const char* a : {"Input", "Output", "Cue"})
            add(std::string("/ConsoleSetup/Preference:0/AutoSelect:0/") + a + ":0", KVariant(0u));
        add("/ConsoleSetup/DAWRemote:0/SelectedFunction:0", KVariant(0u));
        for (int n = 0; n < 6; ++n) add("/Mixing/Mix:" + std::to_string(n) + "/BusType:0", KVariant("VARI", 8));
        for (int n = 0; n < 2; ++n)
            add("/Mixing/StInChannel:" + std::to_string(n) + "/ChannelLink:0/GroupId:0", KVariant(0u));
        for (int n = 0; n < 4; ++n)
            add("/Mixing/FxRtnChannel:" + std::to_string(n) + "/ChannelLink:0/GroupId:0", KVariant(0u));
        for (int n = 0; n < 16; ++n) {
            const std::string ch = "InputChannel:" + std::to_string(n);
            // Channels 0, 3, 6, 9, 12 and 15 start in group 1, the others in 0. Channel 3 is the
            // one groupWrite changes.
            add("/Mixing/" + ch + "/ChannelLink:0/GroupId:0", KVariant(n % 3 == 0 ? 1u : 0u));
            add("/Mixing/" + ch + "/Fader:0/On:0", KVariant(1u));
            add("/Mixing/" + ch + "/Fader:0/Level:0", KVariant(0));
            add("/Setup/MuteSafe:0/" + ch + "/On:0", KVariant(0u));
            add("/Volatile/MuteTemporaryOff:0/" + ch + "/On:0", KVariant(0u));
            add("/Volatile/TemporaryRecallSafe:0/" + ch + "/On:0", KVariant(0u));
            add("/Volatile/Cue:0/" + ch + "/On:0", KVariant(0u));
            add("/ConsoleStatus/Fading:0/" + ch + "/On:0", KVariant(0u));
            for (int g = 0; g < 6; ++g)
                add("/Mixing/" + ch + "/MuteGroup:" + std::to_string(g) + "/Assign:0", KVariant(0u));
        }
        (void)root.setCollections(&store, nullptr);
        // Channel numbers wrap at 16, so several strips share a channel: 0 to 8 have four strips
        // each, 9 to 15 three.
        for (unsigned int i = 0; i < kStrips; ++i) {
            strips.emplace_back(new ORVANE::OrvaneHUIChStrip());
            ORVANE::OrvaneHUIChStrip& s = *strips.back();
            (void)s.setParent(&root);
            (void)s.setChStripNo(ORVANE::OrvaneHUIChStrip::KIND_CHANNEL_STRIP, i);
            (void)s.initialize();
            (void)s.setChInfo(ORVANE::OrvaneChInfo(3, (int)(i % 16), false), false, true);
        }
    }
    // The strips go first, while the log backend is still installed. The backend is then unset
    // because m_Quiet, which it points to, is destroyed right after this body.
    ~StripBenchRig() {
        strips.clear();
        (void)KLIB::SetLogBackend(nullptr);
    }
    // Remembers each address as well, so that lookups() asks only for nodes the store holds.
    void add(const std::string& address, const KVariant& value) {
        (void)store.add(address, value);
        addresses.push_back(address);
    }
    void bankChange() {
        // Flips between 0 and 8, so strips 0 to 7 go from channels 0-7 to 8-15 and back. Every
        // call is a real change, however many ran before.
        m_Bank ^= 8;
        for (unsigned int i = 0; i < 8; ++i)
            (void)strips[i]->setChInfo(ORVANE::OrvaneChInfo(3, (int)(m_Bank + i), false), false, false);
    }
    void groupWrite() {
        // Alternates 2, 1, 2 and so on. Channel 3 starts at 1, so even the first write carries a
        // new value.
        m_Group = m_Group == 1 ? 2 : 1;
        (void)store.find("/Mixing/InputChannel:3/ChannelLink:0/GroupId:0")->setValue(KVariant(m_Group), 0);
        store.notify();
    }
    // The lookups one run of work makes.
    template <class Work>
    size_t lookupsOf(Work work) {
        // Both counters are summed, so a lookup counts whether it was made by text or by number.
        const size_t before = store.textLookups + store.numberLookups;
        work();
        return store.textLookups + store.numberLookups - before;
    }
    void lookups(size_t count) {
        for (size_t i = 0; i < count; ++i) {
            // Wraps around the list when count exceeds it: 1254 lookups over 241 addresses make
            // five full passes and 49 more.
            const std::string& a = addresses[i % addresses.size()];
            ModelFramework::IModelData* d = nullptr;
            // Each node obtained is released again, so repeated passes don't pile up references.
            if (store.getModelData(d, a.c_str(), a.size()) >= 0 && d) (void)d->release();
        }
    }

    rig::ScriptedCollection store;
    HUISYSTEM::HUIObject root;
    std::vector<std::unique_ptr<ORVANE::OrvaneHUIChStrip>> strips;
    std::vector<std::string> addresses;

private:
    klibtest::QuietLog m_Quiet;
    unsigned int m_Bank = 0;
    unsigned int m_Group = 1;
};

StripBenchRig& rig() {
    // Built on first use and kept for the whole process, so the benchmarks share its strips and
    // its bank and group state.
    static StripBenchRig* r = new StripBenchRig();
    return *r;
}

void BM_BankChangeOfEightStrips(benchmark::State& state) {
    StripBenchRig& r = rig();
    for (auto _ : state) r.bankChange();
    // One extra bank change after the timed loop supplies the count, so counting adds nothing to
    // the measured time.
    state.counters["lookups"] = (double)r.lookupsOf([&] { r.bankChange(); });
}
BENCHMARK(BM_BankChangeOfEightStrips);

void BM_BankChangeLookupsAlone(benchmark::State& state) {
    StripBenchRig& r = rig();
    // Measured on a real bank change before timing starts, so the baseline follows the strips if
    // their number of lookups changes.
    const size_t count = r.lookupsOf([&] { r.bankChange(); });
    for (auto _ : state) r.lookups(count);
    state.counters["lookups"] = (double)count;
}
BENCHMARK(BM_BankChangeLookupsAlone);

void BM_GroupIdWriteWith57Strips(benchmark::State& state) {
    StripBenchRig& r = rig();
    for (auto _ : state) r.groupWrite();
    // Reports 0 as long as the strips answer the write from their bound slots.
    state.counters["lookups"] = (double)r.lookupsOf([&] { r.groupWrite(); });
}
BENCHMARK(BM_GroupIdWriteWith57Strips);

// The write reads every strip's 22 link ids from its bound slots and looks
// nothing up; the baseline is those reads as lookups.
void BM_GroupIdWriteLookupsAlone(benchmark::State& state) {
    StripBenchRig& r = rig();
    // 22 is the 16 input, 2 StIn and 4 FxRtn GroupId nodes the rig adds, giving 57 * 22 = 1254
    // lookups.
    const size_t count = kStrips * 22;
    for (auto _ : state) r.lookups(count);
    state.counters["lookups"] = (double)count;
}
BENCHMARK(BM_GroupIdWriteLookupsAlone);

}  // namespace

BENCHMARK_MAIN();
