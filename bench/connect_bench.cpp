// The connect popup's list refresh, twice a second while it is open: the
// discovery records read, the list built and sorted, the table's rows
// refilled and the selection found again; beside std::sort of the same
// records by the same keys (the baseline).
#include <benchmark/benchmark.h>

#include <string.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EditorConsoleList.h"
#include "OrvaneClientGUI.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "View_EditorPopupConnect.h"
#include "oswrap/oswrap.h"
#include "vsock/vsock.h"

namespace {

std::vector<_KSDP_HOST_INFO> g_BenchHosts;

kerr_t benchOk() { return 0; }
kerr_t benchSetup(int32_t* id, const _T_KSDP_NETWORK_SETUP_PROPERTY*) {
    *id = 1;
    return 0;
}
kerr_t benchClear(int32_t) { return 0; }
kerr_t benchStatus(int32_t, uint8_t) { return 0; }
kerr_t benchSubscribe(ksdp_subscriber_fn) { return 0; }
kerr_t benchCount(uint32_t* n) {
    *n = (uint32_t)g_BenchHosts.size();
    return 0;
}
kerr_t benchHost(uint32_t index, _KSDP_HOST_INFO* out) {
    if (index >= g_BenchHosts.size()) return (kerr_t)0x80000002;
    *out = g_BenchHosts[index];
    return 0;
}
const ORVANE::OrvaneKSDPApi kBenchApi = {benchOk,     benchOk,        benchSetup, benchClear,
                                         benchStatus, benchSubscribe, benchCount, benchHost};

std::string addressOf(unsigned int i) { return "10.0." + std::to_string(i / 250) + "." + std::to_string(1 + i % 250); }
std::string unitOf(unsigned int i) { return "Desk " + std::to_string((i * 7919u) % 1000u); }

// n consoles of the editor's model, unit names in no particular order.
void announceConsoles(unsigned int n) {
    g_BenchHosts.clear();
    for (unsigned int i = 0; i < n; ++i) {
        _KSDP_HOST_INFO h;
        memset(&h, 0, sizeof h);
        const std::string address = addressOf(i);
        (void)vsock_pton(NETC_AF_INET, address.c_str(), &h.addr);
        h.sourceAddr = h.addr;
        h.mac[4] = (uint8_t)(i >> 8);
        h.mac[5] = (uint8_t)i;
        memcpy(h.name, "_kpax-rv", 8);
        h.nameLength = 8;
        const std::string unit = unitOf(i);
        std::vector<uint8_t> data;
        for (const std::string& t : {std::string("Velmor"), std::string("RV8S"), std::string("host"), unit}) {
            data.push_back((uint8_t)t.size());
            data.insert(data.end(), t.begin(), t.end());
        }
        h.dataLength = (uint16_t)data.size();
        memcpy(h.data, data.data(), data.size());
        g_BenchHosts.push_back(h);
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
        (void)ORVANE::setKSDPApi(&kBenchApi);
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
    for (unsigned int i = 0; i < g_BenchHosts.size(); ++i) {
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
