// The mute group assignment page's refresh (plates' caches, group plate,
// pencil and master, menu) and the custom fader bank page's (addresses of
// the tab, channel and fader buttons, their caches, the menu), each beside
// refreshAddress of as many loose plates. Then the MIDI program-change
// table's build over 200 stored scenes beside the two bank reloads alone.
#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "FileCache/FileAccessor.h"
#include "MMSFunc/MMSFunction.h"
#include "MMSFunc/mmsf_ListItemHandle.h"
#include "MMSFunc/tests/console_rig.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneGUI/Common/SceneItemCacheList.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Setting/Util_programChange.h"
#include "OrvaneGUI/Setting/View_SettingFaderBank.h"
#include "OrvaneGUI/Setting/View_SettingMuteGroupAssign.h"
#include "RigApp.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "gui_root_bench.h"
#include "bench_scratch.h"

namespace {

// Opens the page on the first call and keeps the pointer in a static, so repeated runs of a case
// share one page. A failed cast is kept as null too: the page is not opened again and the cases
// skip.
ORVANE::View_SettingMuteGroupAssign* settingBenchMuteGroup() {
    static ORVANE::View_SettingMuteGroupAssign* page = [] {
        guibench::Console& c = guibench::console();
        (void)guibench::subscribeGUI(c);
        auto* holder = new UIWidgets::DefaultViewHolder<ORVANE::View_SettingMuteGroupAssign>(
            nullptr, "LayerService", "View_SettingMuteGroupAssign", true);
        (void)c.root->addViewHolder(*holder);
        (void)c.root->openView(QStringLiteral("View_SettingMuteGroupAssign"), UIWidgets::ViewOptions());
        // Delivers what opening the page has posted, so that this work neither runs inside a timed
        // loop nor is still pending when the instance is read.
        rig::pumpPosted();
        return dynamic_cast<ORVANE::View_SettingMuteGroupAssign*>(holder->instance());
    }();
    return page;
}

// Works as the mute group opener does, with a static and a holder of its own. The first fader bank
// case triggers it, after the mute group cases have run in registration order.
ORVANE::View_SettingFaderBank* settingBenchFaderBank() {
    static ORVANE::View_SettingFaderBank* page = [] {
        guibench::Console& c = guibench::console();
        (void)guibench::subscribeGUI(c);
        auto* holder = new UIWidgets::DefaultViewHolder<ORVANE::View_SettingFaderBank>(
            nullptr, "LayerService", "View_SettingFaderBank", true);
        (void)c.root->addViewHolder(*holder);
        (void)c.root->openView(QStringLiteral("View_SettingFaderBank"), UIWidgets::ViewOptions());
        rig::pumpPosted();
        return dynamic_cast<ORVANE::View_SettingFaderBank*>(holder->instance());
    }();
    return page;
}

// Loose plates, one for each of the page's, on plain addresses of the same field.
std::vector<ORVANE::Widget_ChNamePlate*> settingBenchLoosePlates(QWidget* page,
                                                                  const QVector<ORVANE::Widget_ChNamePlate*>& plates,
                                                                  std::string (*address)(const ORVANE::OrvaneChInfo&, int)) {
        std::vector<ORVANE::Widget_ChNamePlate*> out;
        // The base covers the page's whole area but is lowered beneath its sibling widgets, so the
        // loose plates are shown without lying over the page's own. As a child of the page it is
        // deleted with it.
        auto* base = new UIWidgets::PABase(page);
        base->setGeometry(page->rect());
        base->lower();
        base->show();
        // Position of the plate in the list, handed to the address function. The mute group
        // address ignores it and uses the channel; the fader bank address ignores the channel and
        // uses the position.
        int n = 0;
        for (ORVANE::Widget_ChNamePlate* p : plates) {
            auto* plate = new ORVANE::Widget_ChNamePlate(base, p->channel(), ORVANE::Widget_ChNamePlate::TYPE_0, 0,
                                                         ORVANE::Widget_ChNamePlate::BACKGROUND_POPUP, false,
                                                         ":/Common/ChNamePlate/cnp_small", 300);
            (void)plate->setUseModel(true);
            plate->setParameterName(QString::fromStdString(address(p->channel(), n++)), 0, true);
            plate->show();
            out.push_back(plate);
        }
        // Events posted by showing and addressing the new plates are handled here, before the
        // caller starts timing.
        rig::pumpPosted();
        return out;
}

void BM_BaselineLoosePlatesRefreshAddress(benchmark::State& state) {
    ORVANE::View_SettingMuteGroupAssign* page = settingBenchMuteGroup();
    if (page == nullptr) return state.SkipWithError("no page");
    // Static because the library may call a case several times while it settles the iteration
    // count; without it each call would add another set of plates to the page. The lambda captures
    // nothing, as it must to convert to the plain function pointer that the helper takes.
    static std::vector<ORVANE::Widget_ChNamePlate*> loose =
        settingBenchLoosePlates(page, page->plates(), [](const ORVANE::OrvaneChInfo& c, int) {
        return "/Mixing/" + c.toString(1) + "/MuteGroup:0/Assign:0";
    });
    for (auto _ : state)
        for (ORVANE::Widget_ChNamePlate* p : loose) benchmark::DoNotOptimize(p->refreshAddress(true));
    state.counters["plates"] = (double)loose.size();
}

void BM_MuteGroupPageRefresh(benchmark::State& state) {
    ORVANE::View_SettingMuteGroupAssign* page = settingBenchMuteGroup();
    if (page == nullptr) return state.SkipWithError("no page");
    // Calls the refresh directly, so no event dispatch is included in the time.
    for (auto _ : state) benchmark::DoNotOptimize(page->eventRefresh());
    state.counters["plates"] = (double)page->plates().size();
}

void BM_BaselineFaderBankLoosePlatesRefreshAddress(benchmark::State& state) {
    ORVANE::View_SettingFaderBank* page = settingBenchFaderBank();
    if (page == nullptr) return state.SkipWithError("no page");
    // A local list, so the appends leave the page's own untouched. The loop runs up to and
    // including stripCount(), and the master comes on top: with 8 strips that is 9 fader buttons
    // and 1 master besides the channel buttons, which is the stripCount() + 2 that the page's case
    // reports as its counter.
    QVector<ORVANE::Widget_ChNamePlate*> plates = page->channelButtons();
    for (int i = 0; i <= page->stripCount(); ++i) plates.append(page->faderButton(i));
    plates.append(page->masterButton());
    static std::vector<ORVANE::Widget_ChNamePlate*> loose = settingBenchLoosePlates(page, plates, [](const ORVANE::OrvaneChInfo&, int n) {
        // Spreads the plates over eight strips: positions 0 to 7 get ChStrip:0 to ChStrip:7, and
        // position 8 starts again at ChStrip:0.
        return "/ConsoleSetup/FaderBank:0/CustomBank:0/ChStrip:" + std::to_string(n % 8) + "/Source:0";
    });
    for (auto _ : state)
        for (ORVANE::Widget_ChNamePlate* p : loose) benchmark::DoNotOptimize(p->refreshAddress(true));
    state.counters["plates"] = (double)loose.size();
}

void BM_FaderBankPageRefresh(benchmark::State& state) {
    ORVANE::View_SettingFaderBank* page = settingBenchFaderBank();
    if (page == nullptr) return state.SkipWithError("no page");
    for (auto _ : state) benchmark::DoNotOptimize(page->eventRefresh());
    state.counters["plates"] = (double)(page->channelButtons().size() + page->stripCount() + 2);
}

// Both banks full: "A00" to "A99" and "B00" to "B99" stored, with titles.
struct SettingBenchScenes {
    // An early return leaves stored at 0. The cases ask for exactly 200, so a failed setup or a
    // single scene that was not stored makes them skip instead of timing a smaller table.
    SettingBenchScenes() {
        if (!guibench::console().ok) return;
        dir = rv8bench::scratchFolder("rv8-setting-pages-bench");
        // The scene files' fields come from the installed descriptors.
        previous = MMSFUNC::setConsoleIdentity(&identity);
        if (ORVANE::initializeSceneLists(dir.c_str(), nullptr) != 0) return;
        for (int bank = 0; bank < 2; ++bank)
            for (unsigned int k = 0; k < 100; ++k) {
                // Bank 1 with k = 7 gives "B07" and "Song 7"; the number is padded to two digits,
                // the title is not.
                char number[8], title[16];
                (void)snprintf(number, sizeof number, "%c%02u", bank == 0 ? 'A' : 'B', k);
                (void)snprintf(title, sizeof title, "Song %u", k);
                if (ORVANE::SceneItemCacheList::store(bank == 0 ? ORVANE::SceneItemCacheList::BANK_A
                                                                : ORVANE::SceneItemCacheList::BANK_B,
                                                      number, title, "") == 0)
                    ++stored;
            }
    }
    // Undoes the setup in reverse: the program-change table and the scene lists go first, then the
    // identity, and the folder last, once the lists that work on it are finalized.
    ~SettingBenchScenes() {
        (void)ORVANE::Util_programChange::deleteItemInfo();
        (void)ORVANE::finalizeSceneLists();
        (void)MMSFUNC::setConsoleIdentity(previous);
        // dir stays empty when the console was not ok, and then there is no folder to remove.
        if (!dir.empty()) (void)FILECACHE::FileAccessor::remove(dir.c_str(), true);
    }
    // Installed by pointer, so it has to live as long as it is installed; the destructor body puts
    // the previous identity back before this member is destroyed.
    consolerig::Identity identity;
    MMSFUNC::IConsoleIdentity* previous = nullptr;
    std::string dir;
    unsigned int stored = 0;
};
// Built by the first scene case, so the page cases registered earlier run before any scene is
// stored. As a plain static it is destroyed at exit, which removes the scratch folder.
SettingBenchScenes& settingBenchScenes() {
    static SettingBenchScenes s;
    return s;
}

void BM_BaselineTwoBankReloads(benchmark::State& state) {
    if (settingBenchScenes().stored != 200) return state.SkipWithError("scenes not stored");
    for (auto _ : state)
        for (ORVANE::SceneItemCacheList::Bank bank : {ORVANE::SceneItemCacheList::BANK_A, ORVANE::SceneItemCacheList::BANK_B}) {
            // A new model for each bank and pass, so no reload finds items left by an earlier one;
            // building and destroying the model is timed as well.
            ORVANE::SceneItemCacheList model(ORVANE::SceneItemCacheList::SceneMaxCount,
                                             ORVANE::SceneItemCacheList::DATE_MMDDYYYY,
                                             ORVANE::SceneItemCacheList::TIME_24HOUR);
            model.setBank(bank);
            MMSFUNC::ListItemHandle added;
            benchmark::DoNotOptimize(model.reload(added, nullptr));
        }
}

void BM_ProgramChangeTableOfTwoHundredScenes(benchmark::State& state) {
    if (settingBenchScenes().stored != 200) return state.SkipWithError("scenes not stored");
    for (auto _ : state) benchmark::DoNotOptimize(ORVANE::Util_programChange::initialize());
    // Checked after the loop, outside the timing. Entry 99 has to be the last stored scene of bank
    // B, number "B99" with title "Song 99", so a short or misordered table is reported as an
    // error.
    const QStringList titles = ORVANE::Util_programChange::getTitleParam2BankB(0);
    if (titles.size() != 100 || !titles[99].startsWith(QLatin1String("B99 Song 99")))
        state.SkipWithError("bank B's titles not listed");
}

BENCHMARK(BM_BaselineLoosePlatesRefreshAddress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MuteGroupPageRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineFaderBankLoosePlatesRefreshAddress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FaderBankPageRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineTwoBankReloads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProgramChangeTableOfTwoHundredScenes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
