// The channel link manager over fields of the installed descriptors: the
// queries that link plug-ins make inside parameter writes, beside a read of a
// plain uint32_t[5][22] (their baseline), and notify after 1 and after 22
// group-id changes and as a full pass, beside the store's own changed-element
// walk over every row that notify watches (its baseline); linked writes
// (unlinked, a group of 22 inputs-only, a group of 22 over all three
// categories) and a head-amp gain write whose chain reaches all 16 built-in
// ports, beside the same write on a field without a linker.
#include <benchmark/benchmark.h>
#include <string.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MMSFunc/FieldBroker.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/mmsf_ChannelLinkManager.h"
#include "MMSFunc/mmsf_HaChannelLinker.h"
#include "link_bench_fixture.h"

using MMSFUNC::ChannelLinkManager;

namespace {

// Hands out fields by name from a map of borrowed pointers; Console owns the fields. An unknown
// name gives a null field and the error code, and a null name is looked up as the empty string.
class Broker : public MMSFUNC::IFieldBroker {
public:
    kerr_t getField(MMS::IField*& field, const char* name) override {
        auto it = fields.find(name ? name : "");
        field = it == fields.end() ? nullptr : it->second;
        return field ? 0 : (kerr_t)0x80000000;
    }
    // No references are counted: a release clears the caller's pointer and leaves the field alive.
    kerr_t releaseField(MMS::IField*& field, const char*) override {
        field = nullptr;
        return 0;
    }
    std::map<std::string, MMS::IField*> fields;
};

// The id passed with every setPrm here. It differs from the two ids given to the manager and from
// kWalker, so the writes count as made by someone else.
constexpr unsigned int kWriter = 30;

// The set-up order matters: the fields go into the broker, the broker is installed, and only then
// is the collection initialised and handed to the manager. The plain fields stay out of the
// broker, which keeps them without a linker, but are subscribed with the manager's two ids.
class Console {
public:
    Console() {
        (void)oswrap_init();
        for (const char* name : {"Mixing", "Processing", "Setup", "Volatile", "Status"}) add(name);
        (void)MMSFUNC::setFieldBroker(&broker);
        (void)MMSFUNC::FieldCollectionForKR::initialize();
        manager.initialize(&collection, 0x10001, 0x20001, true, nullptr, 0);
        // A field of the same descriptor without a linker, for the write baselines.
        plain.reset(build("Mixing"));
        (void)plain->subscribe(0, 0x10001, 1, false);
        (void)plain->subscribe(0, 0x20001, 1, false);
        plainProcessing.reset(build("Processing"));
        (void)plainProcessing->subscribe(0, 0x10001, 1, false);
        (void)plainProcessing->subscribe(0, 0x20001, 1, false);
        // A group of a few members, as a console holds them.
        for (unsigned int ch : {0u, 1u, 2u, 3u}) setGroupId(ch, 1 + ch / 2);
        // The loop above puts inputs 0 and 1 in group 1 and inputs 2 and 3 in group 2 (1 + ch /
        // 2). This pass lets the manager take those writes in before a case queries it.
        manager.notify(ChannelLinkManager::NOTIFY_CHANGED);
    }

    // Position 0 to 21 of the input side: 16 inputs, 2 stereo inputs, 4 effect returns.
    void setGroupId(unsigned int position, unsigned int group) {
        static const char* const kPaths[3] = {"InputChannel/ChannelLink/GroupId", "StInChannel/ChannelLink/GroupId",
                                              "FxRtnChannel/ChannelLink/GroupId"};
        const unsigned int category = position < 16 ? 0 : position < 18 ? 1 : 2;
        // The index restarts within each category: position 17 is stereo input 1 (17 - 16),
        // position 20 is effect return 2 (20 - 18). Positions above 21 are not checked.
        const unsigned int at[3] = {position - (category == 0 ? 0 : category == 1 ? 16 : 18), 0, 0};
        const char* path = kPaths[category];
        // The path size includes the terminating zero, as sizeof does for the literal paths
        // further down.
        field("Mixing")->setPrm(KVariant(group), nullptr, path, (unsigned int)strlen(path) + 1, at, 3, 0, 1, 0, 0,
                                kWriter, nullptr);
    }
    MMS::IField* field(const char* name) { return fields[name].get(); }

    // Members are destroyed in reverse order, so the manager goes before the collection it was
    // given, and the mutex goes last because every field was built with its address. Keep this
    // order when adding members.
    DeviceControl::MMSMutex mutex;
    std::map<std::string, std::unique_ptr<MMS::Field>> fields;
    std::unique_ptr<MMS::Field> plain;
    std::unique_ptr<MMS::Field> plainProcessing;
    Broker broker;
    MMSFUNC::FieldCollectionForKR collection;
    ChannelLinkManager manager;

private:
    void add(const char* name) {
        std::unique_ptr<MMS::Field> f(build(name));
        // The raw pointer is taken before ownership moves into the map; the field itself stays
        // where it is, so the broker's copy remains valid.
        broker.fields[name] = f.get();
        fields[name] = std::move(f);
    }
    MMS::Field* build(const char* name) { return linkbench::buildField(&mutex, name); }
};

// One console serves all cases, so groups, flags and patches written by one case are still there
// for the next. The linked-write cases therefore set their groups back to 0 at the end.
Console& console() {
    static Console c;
    return c;
}

void BM_Baseline_PlainArrayRead(benchmark::State& state) {
    static uint32_t ids[5][22] = {};
    ids[0][3] = 2;
    unsigned int i = 0;
    for (auto _ : state) {
        // 3 and 22 share no factor, so the index pair runs through all 66 combinations; i = 25
        // reads row 1, column 3. BM_GetGroupId steps through the same pairs.
        benchmark::DoNotOptimize(ids[i % 3][i % 22]);
        ++i;
    }
}

void BM_GetGroupId(benchmark::State& state) {
    const ChannelLinkManager& m = console().manager;
    unsigned int i = 0;
    for (auto _ : state) {
        bool off;
        benchmark::DoNotOptimize(m.getGroupId(&off, i % 3, i % 22));
        ++i;
    }
}

void BM_GetParameterFlag_Row(benchmark::State& state) {
    const ChannelLinkManager& m = console().manager;
    unsigned int i = 0;
    for (auto _ : state) {
        // The row is given by number here and by path in the next case, with the other arguments
        // alike; the difference between the two is the cost of the path look-up.
        benchmark::DoNotOptimize(m.getParameterFlag(0, 1 + i % 9, 13u, i % 6));
        ++i;
    }
}

void BM_GetParameterFlag_Path(benchmark::State& state) {
    const ChannelLinkManager& m = console().manager;
    unsigned int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.getParameterFlag(0, 1 + i % 9, "ChannelLink/Input/ToMix/On", i % 6));
        ++i;
    }
}

// Every row notify walks, resolved once.
struct WatchedRow {
    // Borrowed from the console's collection. The resolved address is kept with its depth, so that
    // the timed walk does no string parsing.
    MMS::IField* field;
    const char* root;
    unsigned int fast[5];
    unsigned int depth;
};

// Gathers the rows from four sources: the group ids, the temporary-off switches, the flag paths of
// the link table and the first source of each trigger. A row without a field or path, or whose
// path does not resolve, is left out silently.
std::vector<WatchedRow> watchedRows() {
    Console& c = console();
    std::vector<WatchedRow> rows;
    auto add = [&](unsigned int fieldIndex, const char* root, const char* path) {
        WatchedRow r = {c.collection.field(fieldIndex), root, {}, 0};
        if (r.field && path &&
            r.field->cnvStrToFastAddr(r.fast, &r.depth, 5, root, path, (unsigned int)strlen(path) + 1) >= 0) {
            rows.push_back(r);
        }
    };
    unsigned int field = 0, count = 0;
    const MMSFUNC::T_UPDATE_INFO* info = nullptr;
    ChannelLinkManager::getGroupIdUpdateInfo(&field, &info, &count);
    for (unsigned int i = 0; i < count; ++i) add(field, info[i].root, info[i].path);
    ChannelLinkManager::getTemporaryOffUpdateInfo(&field, &info, &count);
    for (unsigned int i = 0; i < count; ++i) add(field, info[i].root, info[i].path);
    for (unsigned int i = 0; i < ChannelLinkManager::sTableInfo.rowCount; ++i) {
        add(0, nullptr, ChannelLinkManager::sTableInfo.rows[i].flag.path);
    }
    const MMSFUNC::T_UPDATES_INFO* triggers = nullptr;
    ChannelLinkManager::getTriggerUpdatesInfo(&triggers, &count);
    for (unsigned int i = 0; i < count; ++i) add(triggers[i].fieldIndex, nullptr, triggers[i].sources[0].path);
    return rows;
}

// A subscriber id of its own, so that the walk has its own change marks and leaves the manager's
// in place.
constexpr unsigned int kWalker = 40;

// The store's walk of the changed elements of every watched row for one
// subscriber, each found element read once.
unsigned int walk(const std::vector<WatchedRow>& rows) {
    unsigned int found = 0;
    for (const WatchedRow& r : rows) {
        // The search below looks for the next changed element after the given position, so the
        // element at all zeros has to be tested on its own first. With elements 0 and 3 changed,
        // isChangedFast makes the loop read 0, the search then finds 3, and the next search fails
        // and ends the row with two found.
        unsigned int vector[5] = {};
        unsigned char changed = 0;
        if (r.field->isChangedFast(&changed, r.root, r.fast, vector, r.depth, 1, kWalker) < 0) continue;
        bool visit = changed != 0;
        for (;;) {
            if (visit) {
                KVariant value;
                r.field->getPrmFast(&value, nullptr, r.root, r.fast, vector, r.depth, 0, kWalker);
                ++found;
            }
            unsigned int next[5] = {}, levels = 0;
            if (r.field->getChangedPrmChFast(next, &levels, 5, r.root, r.fast, vector, r.depth, 1, kWalker) < 0) break;
            // The found position becomes the start of the next search; without this the loop would
            // find the same element again.
            memcpy(vector, next, sizeof vector);
            visit = true;
        }
    }
    return found;
}

void changeGroupIds(unsigned int changes, unsigned int& round) {
    for (unsigned int k = 0; k < changes && k < 22; ++k) {
        // Even rounds write groups 1 to 9 (k = 0 gives 1, k = 9 gives 1 again, k = 21 gives 4) and
        // odd rounds write 0, so within a run each round changes the values the previous one left.
        // A count above 22 is cut to the 22 positions.
        console().setGroupId(k, round % 2 == 0 ? 1 + k % 9 : 0);
    }
    ++round;
}

void BM_Baseline_StoreWalk(benchmark::State& state) {
    Console& c = console();
    // Static because the library calls this function several times while it looks for an iteration
    // count; the rows are resolved once.
    static const std::vector<WatchedRow> rows = watchedRows();
    // Subscribing may leave elements marked. The untimed walk that follows takes them off, so the
    // timed ones meet just the writes of their own round.
    for (const char* name : {"Mixing", "Volatile", "Status"}) (void)c.field(name)->subscribe(0, kWalker, 1, false);
    (void)walk(rows);
    const unsigned int changes = (unsigned int)state.range(0);
    unsigned int round = 0;
    for (auto _ : state) {
        // The group-id writes are made with the clock stopped, so the walk alone is measured.
        state.PauseTiming();
        changeGroupIds(changes, round);
        state.ResumeTiming();
        benchmark::DoNotOptimize(walk(rows));
    }
    // The manager's own marks of these writes are taken off outside the timing.
    c.manager.notify(ChannelLinkManager::NOTIFY_CHANGED);
}

void BM_Notify_Changed(benchmark::State& state) {
    Console& c = console();
    // Drops the subscription that the store walk made on the same fields, so that its marks play
    // no part here. Unsubscribing is repeated on each call of this function.
    for (const char* name : {"Mixing", "Volatile", "Status"}) (void)c.field(name)->unsubscribe(kWalker);
    const unsigned int changes = (unsigned int)state.range(0);
    unsigned int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        changeGroupIds(changes, round);
        state.ResumeTiming();
        benchmark::DoNotOptimize(c.manager.notify(ChannelLinkManager::NOTIFY_CHANGED));
    }
}

void BM_Notify_FullPass(benchmark::State& state) {
    Console& c = console();
    // Nothing is written between passes, so this is the cost of a full pass by itself, whatever
    // has changed.
    for (auto _ : state) benchmark::DoNotOptimize(c.manager.notify(ChannelLinkManager::NOTIFY_RECALLED));
}

// Linked writes beside the same write on a field without a linker.
const char kFader[] = "InputChannel/Fader/Level";
// Channel 0 followed by two zero indices; the fader and insert writes both use it.
const unsigned int kFaderAt[3] = {0, 0, 0};

void faderWrite(benchmark::State& state, MMS::IField* field, const char* path, unsigned int pathSize) {
    int value = -1000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            field->setPrm(KVariant(value), nullptr, path, pathSize, kFaderAt, 3, 0, 1, 0, 0, kWriter, nullptr));
        // The value alternates between -1000 and -1010, so that each write changes the stored
        // value instead of repeating it.
        value = value == -1000 ? -1010 : -1000;
    }
}

void BM_Baseline_UnlinkedRootWrite(benchmark::State& state) {
    faderWrite(state, console().plain.get(), kFader, sizeof kFader);
}

// Input 15 is in no group.
void BM_Write_Unlinked(benchmark::State& state) {
    Console& c = console();
    c.setGroupId(15, 0);
    // Input 15 leaves its group before the loop, and this pass makes the manager aware of it;
    // otherwise the writes could still be treated as linked.
    c.manager.notify(ChannelLinkManager::NOTIFY_CHANGED);
    const unsigned int at[3] = {15, 0, 0};
    int value = -1000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.field("Mixing")->setPrm(KVariant(value), nullptr, kFader, sizeof kFader, at, 3, 0, 1,
                                                           0, 0, kWriter, nullptr));
        value = value == -1000 ? -1010 : -1000;
    }
}

// All 22 input-side channels in group 1; the written channel is input 0.
void BM_Write_GroupOf22(benchmark::State& state) {
    Console& c = console();
    for (unsigned int p = 0; p < 22; ++p) c.setGroupId(p, 1);
    // The insert is linked only with its flag on (off by default).
    static const char kInsertFlag[] = "ChannelLink/Input/Insert";
    // The second index is the group, here 1, the one all the channels were just put in.
    const unsigned int flagAt[3] = {0, 1, 0};
    (void)c.field("Mixing")->setPrm(KVariant(1u), nullptr, kInsertFlag, sizeof kInsertFlag, flagAt, 3, 0, 1, 0, 0,
                                    kWriter, nullptr);
    // Groups and flag are both written by now, so one pass takes them in together before the
    // timing starts.
    c.manager.notify(ChannelLinkManager::NOTIFY_CHANGED);
    const bool allCategories = state.range(0) != 0;
    // The fader of every category, or the input-only insert switch of the same group.
    static const char kInsert[] = "InputChannel/Insert/On";
    // Argument 1 times the fader, which exists in all three categories; argument 0 times the
    // insert switch, which links inputs alone.
    if (allCategories) {
        faderWrite(state, c.field("Mixing"), kFader, sizeof kFader);
    } else {
        unsigned int value = 0;
        for (auto _ : state) {
            benchmark::DoNotOptimize(c.field("Mixing")->setPrm(KVariant(value), nullptr, kInsert, sizeof kInsert,
                                                               kFaderAt, 3, 0, 1, 0, 0, kWriter, nullptr));
            value ^= 1;
        }
        // Checked after the loop, outside the timing: if input 15 does not hold the value last
        // written to input 0, the link was not working and the case reports an error instead of a
        // figure.
        KVariant first, last;
        const unsigned int lastAt[3] = {15, 0, 0};
        (void)c.field("Mixing")->getPrm(&first, nullptr, nullptr, kInsert, sizeof kInsert, kFaderAt, 3, 0, 0);
        (void)c.field("Mixing")->getPrm(&last, nullptr, nullptr, kInsert, sizeof kInsert, lastAt, 3, 0, 0);
        if (first.toUInt32() != last.toUInt32()) state.SkipWithError("the insert did not reach input 15");
    }
    // Ungroups all 22 positions and lets the manager see it, so that later cases start unlinked.
    // The insert flag stays on.
    for (unsigned int p = 0; p < 22; ++p) c.setGroupId(p, 0);
    c.manager.notify(ChannelLinkManager::NOTIFY_CHANGED);
}

void BM_Baseline_UnlinkedInsertWrite(benchmark::State& state) {
    static const char kInsert[] = "InputChannel/Insert/On";
    unsigned int value = 0;
    for (auto _ : state) {
        // Same path, index and alternating 0 and 1 as the linked insert write, but on the field
        // without a linker.
        benchmark::DoNotOptimize(console().plain->setPrm(KVariant(value), nullptr, kInsert, sizeof kInsert, kFaderAt, 3,
                                                         0, 1, 0, 0, kWriter, nullptr));
        value ^= 1;
    }
}

const char kHaGain[] = "BuiltIn/InputPort/HeadAmp/Gain";
// A gain address has four indices, the second being the port, as the check of port 15 further down
// shows.
const unsigned int kHaGainAt[4] = {0, 0, 0, 0};

void gainWrite(benchmark::State& state, MMS::IField* field) {
    int value = 1000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            field->setPrm(KVariant(value), nullptr, kHaGain, sizeof kHaGain, kHaGainAt, 4, 0, 1, 0, 0, kWriter, nullptr));
        // Alternates 1000 and 1010 for the same reason as the fader: a repeated value would be no
        // change.
        value = value == 1000 ? 1010 : 1000;
    }
}

void BM_Baseline_UnlinkedGainWrite(benchmark::State& state) { gainWrite(state, console().plainProcessing.get()); }

// Inputs 0 to 15 fed by built-in ports 0 to 15, all 22 channels in group 1
// with the head-amp flag on: a write on port 0 moves all 16 ports.
void BM_Write_HeadAmpChainOf16(benchmark::State& state) {
    Console& c = console();
    // The chain spans two fields: patches, link flag and group ids are in Mixing, while the gain
    // written and checked is in Processing.
    MMS::IField* mixing = c.field("Mixing");
    static const char kSource[] = "InputChannel/Patch/Source";
    static const char kFlag[] = "ChannelLink/Input/HeadAmp/Gain";
    // Input ch is patched to built-in port ch. A gain write on port 0 thus leads to input 0,
    // through group 1 to inputs 1 to 15, and from those to ports 1 to 15.
    for (unsigned int ch = 0; ch < 16; ++ch) {
        const unsigned int at[3] = {ch, 0, 0};
        (void)mixing->setPrm(KVariant(MMSFUNC::PatchWord::make(MMSFUNC::PatchWord::CATEGORY_BUILTIN, 0, ch)), nullptr,
                             kSource, sizeof kSource, at, 3, 0, 1, 0, 0, kWriter, nullptr);
    }
    const unsigned int flagAt[4] = {0, 1, 0, 0};
    (void)mixing->setPrm(KVariant(1u), nullptr, kFlag, sizeof kFlag, flagAt, 4, 0, 1, 0, 0, kWriter, nullptr);
    for (unsigned int p = 0; p < 22; ++p) c.setGroupId(p, 1);
    // The manager must have taken in patches, flag and groups before the first gain write, or the
    // chain would not be complete when timing starts.
    c.manager.notify(ChannelLinkManager::NOTIFY_CHANGED);
    gainWrite(state, c.field("Processing"));
    KVariant first, last;
    const unsigned int lastAt[4] = {0, 15, 0, 0};
    (void)c.field("Processing")->getPrm(&first, nullptr, nullptr, kHaGain, sizeof kHaGain, kHaGainAt, 4, 0, 0);
    (void)c.field("Processing")->getPrm(&last, nullptr, nullptr, kHaGain, sizeof kHaGain, lastAt, 4, 0, 0);
    // Equal gains on ports 0 and 15 show that the last write went through to the far end of the
    // chain; otherwise the case is reported as failed.
    if (first.toInt32() != last.toInt32()) state.SkipWithError("the chain did not reach port 15");
    for (unsigned int p = 0; p < 22; ++p) c.setGroupId(p, 0);
    c.manager.notify(ChannelLinkManager::NOTIFY_CHANGED);
}

}  // namespace

BENCHMARK(BM_Baseline_PlainArrayRead);
BENCHMARK(BM_GetGroupId);
BENCHMARK(BM_GetParameterFlag_Row);
BENCHMARK(BM_GetParameterFlag_Path);
// The argument is the number of group ids changed per round. The store walk is registered ahead of
// the notify case, which then removes the walker's subscription.
BENCHMARK(BM_Baseline_StoreWalk)->Arg(1)->Arg(22);
BENCHMARK(BM_Notify_Changed)->Arg(1)->Arg(22);
BENCHMARK(BM_Notify_FullPass);
BENCHMARK(BM_Baseline_UnlinkedRootWrite);
BENCHMARK(BM_Write_Unlinked);
BENCHMARK(BM_Baseline_UnlinkedInsertWrite);
// Argument 0 selects the insert switch and 1 the fader, so each has its own unlinked baseline
// above.
BENCHMARK(BM_Write_GroupOf22)->Arg(0)->Arg(1);
BENCHMARK(BM_Baseline_UnlinkedGainWrite);
BENCHMARK(BM_Write_HeadAmpChainOf16);

BENCHMARK_MAIN();
