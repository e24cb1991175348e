// The maintenance screen inside the console GUI root at 800 x 480, over the
// installed descriptors, with the console's system information (the view
// hands "RunMode" back when it closes): "View_Maintenance" registered in
// "LayerDiag", the confirmations it and its pages open recorded as hook
// views in "LayerDiagUpper", and the backups its pages ask "DeviceControl"
// for read back by reason.
#ifndef ORVANEGUI_TESTS_MAINTENANCE_FIXTURE_H
#define ORVANEGUI_TESTS_MAINTENANCE_FIXTURE_H

#include "OrvaneGUI/Diag/View_Maintenance.h"
#include "OrvaneGUI/Diag/Widget_ChColorCalibration.h"
#include "OrvaneGUI/Diag/Widget_FaderCalibration.h"
#include "OrvaneGUI/Diag/Widget_MaintenancePages.h"
#include "OrvaneGUI/Diag/Widget_PortTrim.h"
#include "diag_fixture.h"

namespace maintenancetest {

using ORVANE::View_Maintenance;

const char kMaintTestPage[] = "/ConsoleStatus/GUI:0/View_Maintenance:0/Tab:0/Page:0";
const char kMaintTestProgress[] = "/Volatile/FaderCalib:0/Progress:0";

class MaintenanceTest : public diagtest::DiagViewTest {
protected:
    QSize diagScreen() const override { return QSize(800, 480); }
    bool withSystemInfo() const override { return true; }

    void SetUp() override {
        DiagViewTest::SetUp();
        if (HasFatalFailure()) return;
        // The system information reaches the root once the threads run.
        ASSERT_EQ(system->start(TMS::AbstractMessage::getNullDataMap()), 0);
        maintenanceHolder.reset(
            new View_Maintenance::ViewHolder_Maintenance(nullptr, "LayerDiag", "View_Maintenance", true));
        ASSERT_EQ(root->addViewHolder(*maintenanceHolder), 0);
        for (const char* name : {"View_ConfirmFaderCalibration", "View_ConfirmResetAllPortTrim",
                                 "View_ConfirmInitializeMemory"})
            confirms[name] = &console->addView(name, "LayerDiagUpper", true);
    }
    void TearDown() override {
        (void)root->closeView("LayerDiagUpper", QString());
        rig::pumpPosted();
        DiagViewTest::TearDown();
    }

    View_Maintenance* maintenance() const {
        return maintenanceHolder ? qobject_cast<View_Maintenance*>(maintenanceHolder->instance()) : nullptr;
    }
    // Opens the screen on the page the store holds.
    View_Maintenance* openMaintenance(uint32_t page = 0) {
        set(QLatin1String(kMaintTestPage), page);
        if (root->openView(QStringLiteral("View_Maintenance"), UIWidgets::ViewOptions()) != 0) return nullptr;
        rig::pumpPosted();
        flush();
        return maintenance();
    }
    uint32_t page() { return value(QLatin1String(kMaintTestPage)); }
    uint32_t progress() { return value(QLatin1String(kMaintTestProgress)); }

    // A page widget alone on a plain view of "LayerDiag".
    UIWidgets::View* hostView() {
        rig::HookHolder& host = console->addView("View_MaintenanceDouble", "LayerDiag", true);
        if (root->openView(QStringLiteral("View_MaintenanceDouble"), UIWidgets::ViewOptions()) != 0) return nullptr;
        rig::pumpPosted();
        return host.view();
    }

    // The reasons of the "Backup" commands "DeviceControl" received, in order.
    std::vector<std::string> backups() {
        rig::pumpPosted();
        std::vector<std::string> out;
        for (const TMS::AbstractMessage& m : deviceControl->messages()) {
            const char* command = m.data("CommandName").toString();
            const char* reason = m.data("Reason").toString();
            if (command != nullptr && std::string(command) == "Backup")
                out.push_back(reason != nullptr ? reason : "");
        }
        return out;
    }
    // The backups since the last call, once at least expected of them have
    // reached the recording thread, and every other one sent before: the
    // pages send from this thread, so a message sent now comes in behind them.
    std::vector<std::string> newBackups(size_t expected) {
        EXPECT_TRUE(rig::pumpUntil([&] { return backups().size() >= m_SeenBackups + expected; }, 5000));
        deviceControl->runInThread([] {});
        std::vector<std::string> all = backups();
        std::vector<std::string> out(all.begin() + (long)std::min(m_SeenBackups, all.size()), all.end());
        m_SeenBackups = all.size();
        return out;
    }
    // The options a confirmation was last opened with (empty: not opened
    // since the last call); the upper layer is closed again.
    UIWidgets::ViewOptions takeConfirm(const char* name) {
        rig::pumpPosted();
        rig::HookView* v = confirms.at(name)->view();
        if (v == nullptr) return UIWidgets::ViewOptions();
        const UIWidgets::ViewOptions out = v->lastOptions;
        v->lastOptions.clear();
        (void)root->closeView("LayerDiagUpper", QString());
        rig::pumpPosted();
        return out;
    }

    std::unique_ptr<View_Maintenance::ViewHolder_Maintenance> maintenanceHolder;
    std::map<std::string, rig::HookHolder*> confirms;

private:
    size_t m_SeenBackups = 0;
};

}  // namespace maintenancetest

#endif
