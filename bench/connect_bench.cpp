// The connect popup's list refresh, twice a second while it is open: the
// discovery records read, the list built and sorted, the table's rows
// refilled and the selection found again; beside std::sort of the same
// records by the same keys (the baseline).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EditorConsoleList.h"
#include "OrvaneClientGUI.h"
#include "OrvaneCore/tests/fake_ksdp_hosts.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "View_EditorPopupConnect.h"
#include "oswrap/oswrap.h"

namespace {

std::string addressOf(unsigned int i) { return "10.0." + std::to_string(i / 250) + "." + std::to_string(1 + i % 250); }
std::string unitOf(unsigned int i) { return "Desk " + std::to_string((i * 7919u) % 1000u); }

// n consoles of the editor's model, unit names in no particular order.
void announceConsoles(unsigned int n) {
    std::vector<_KSDP_HOST_INFO>& hosts = orvanetest::fakeKsdpHosts();
    hosts.assign(n, _KSDP_HOST_INFO());
    for (unsigned int i = 0; i < n; ++i) {
        const uint8_t mac[6] = {0, 0, 0, 0, (uint8_t)(i >> 8), (uint8_t)i};
        (void)orvanetest::consoleAnnouncement(addressOf(i).c_str(), mac, 0, {"Velmor", "RV8S", "host", unitOf(i)},
                                              hosts[i]);
    }
}

struct ConnectRig {
    ConnectRig() {
        (void)oswrap_init();
        (void)rig::app();
        static const int images = rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
        (void)images;
        ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
        (void)info->initialize();
        info->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
        (void)info->setProductType(ORVANE::PRODUCT_RV8S, false);
        (void)ORVANE::setKSDPApi(&orvanetest::fakeKsdpHostsApi());
        gui.reset(new ORVANE::OrvaneClientGUI());
        (void)gui->closeView("LayerLogin", QString());
        (void)gui->openView("View_EditorPopupConnect", UIWidgets::ViewOptions());
        rig::pumpPosted();
        popup = qobject_cast<ORVANE::View_EditorPopupConnect*>(gui->getCurrentView("LayerEditorPopup"));
    }
    std::unique_ptr<ORVANE::OrvaneClientGUI> gui;
    ORVANE::View_EditorPopupConnect* popup = nullptr;
};

// One GUI root for the program, as in the editor.
ConnectRig& connectRig() {
    static ConnectRig* r = new ConnectRig();
    return *r;
}

void BM_Baseline_SortRecords(benchmark::State& state) {
    (void)connectRig();
    announceConsoles((unsigned int)state.range(0));
    std::vector<ORVANE::HOST_INFO> records;
    for (unsigned int i = 0; i < orvanetest::fakeKsdpHosts().size(); ++i) {
        ORVANE::HOST_INFO info;
        info.unitName = unitOf(i);
        info.ipAddress = addressOf(i);
        records.push_back(info);
    }
    for (auto _ : state) {
        std::vector<ORVANE::HOST_INFO> copy = records;
        std::sort(copy.begin(), copy.end(), ORVANE::lessByUnitNameThenAddress);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_Baseline_SortRecords)->Arg(1)->Arg(32)->Arg(256);

void BM_UpdateMixerList(benchmark::State& state) {
    ConnectRig& r = connectRig();
    announceConsoles((unsigned int)state.range(0));
    if (r.popup == nullptr || r.popup->updateMixerList() != 0) {
        state.SkipWithError("no connect popup");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(r.popup->updateMixerList());
}
BENCHMARK(BM_UpdateMixerList)->Arg(1)->Arg(32)->Arg(256);

}  // namespace

BENCHMARK_MAIN();
