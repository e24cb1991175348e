// The confirmation family, the warning popup and the channel default inside
// the console GUI root: their holders as the editor (and the console)
// registers them, the views they open as named test views, a recording
// system driver behind the platform's (which still answers 0x80000000), a
// recorder host with a scripted answer, and a user level whose filter a
// test may turn to refusing. The root owns the copy buffer.
#ifndef ORVANEGUI_TESTS_CONFIRM_FAMILY_FIXTURE_H
#define ORVANEGUI_TESTS_CONFIRM_FAMILY_FIXTURE_H

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvanePortInfo.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "RecPlay/App/OrvaneRecPlayFacade.h"
#include "RecPlay/Core/RecPlayHost.h"
#include "confirm_fixture.h"

namespace familytest {

using ORVANE::View_AbstractConfirmation;

// Every system-driver write, in order.
struct DriverWrites : ORVANE::ISystemDriverObserver {
    void onWrite(unsigned int command) override {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Commands.push_back(command);
    }
    std::vector<unsigned int> take() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::vector<unsigned int> out;
        out.swap(m_Commands);
        return out;
    }

private:
    std::mutex m_Mutex;
    std::vector<unsigned int> m_Commands;
};

// A recorder host that answers the bus-power request with `answer`.
struct ScriptedVBusHost : RecPlay::ExclusiveRecPlayHost {
    uint32_t requestSetVBUS(bool on) override {
        asked.push_back(on);
        return answer;
    }
    std::vector<bool> asked;
    uint32_t answer = RecPlay::RECPLAY_OK;
};

// The user-level objects with a filter that refuses every write while
// `refuse` is set.
class RefusingUserLevels : public ORVANE::IUserLevelObjectFactory {
public:
    class Level : public ORVANE::IExclusiveUserLevel {
    public:
        kerr_t initialize(MMSFUNC::FieldCollection&, MMSFUNC::RecursiveMutex&) override { return 0; }
        kerr_t getExportDataSize(unsigned int& size) override {
            size = 0;
            return 0;
        }
        kerr_t exportData(void*, unsigned int, unsigned int) override { return 0; }
        kerr_t importData(const void*, unsigned int, unsigned int) override { return 0; }
        kerr_t importFromFile(const char*, unsigned int, unsigned int, unsigned int) override { return 0; }
    };
    class Filter : public ORVANE::IExclusiveUserLevelFilter {
    public:
        explicit Filter(const std::atomic<bool>& refuse) : m_Refuse(refuse) {}
        kerr_t initialize(MMSFUNC::FieldCollection&, MMSFUNC::RecursiveMutex&) override { return 0; }
        bool isPermitted(const MMSFUNC::MMSAddress&, unsigned char) override { return !m_Refuse; }
        bool isPermitted(const char*, const unsigned int*, const unsigned int*, unsigned int, unsigned char) override {
            return !m_Refuse;
        }

    private:
        const std::atomic<bool>& m_Refuse;
    };
    ORVANE::IExclusiveUserLevel* createUserLevel() override { return new Level(); }
    ORVANE::IExclusiveUserLevelFilter* createUserLevelFilter() override { return new Filter(refuse); }
    std::atomic<bool> refuse{false};
};

class FamilyTest : public confirmtest::ConfirmTest {
protected:
    void SetUp() override {
        ConfirmTest::SetUp();
        if (HasFatalFailure()) return;
        struct Registration {
            const char* name;
            bool keep;
        } registrations[] = {
            {"View_ConfirmPhantomMaster", false}, {"View_ConfirmWordClock", false},
            {"View_ConfrimStartupHelp", false},   {"View_ConfirmReturnDefaultChSetting", false},
            {"View_ConfirmWarning", true},        {"View_ConfirmSwitchToGuest", false},
            {"View_ConfirmUSBDriverMode", false}, {"View_ConfirmVBusOnOff", false},
            {"View_ConfirmQuickConfig", false},
        };
        for (const Registration& r : registrations) {
            holders.emplace_back(ORVANE::createConfirmationHolder(nullptr, "LayerConfirmation", r.name, r.keep));
            ASSERT_NE(holders.back(), nullptr) << r.name;
            ASSERT_EQ(root->addViewHolder(*holders.back()), 0) << r.name;
        }
        lockView = &console->addView("View_Lock", "LayerLogin", false);
        slotSetup = &console->addView("View_SettingSlotSetup", "LayerService", false);
        helpPage = &console->addView("View_HelpPage", "LayerHelp", false);
        opener = &console->addView("View_Opener", "LayerMain", true);
        previousObserver = ORVANE::SystemDriverAPI::setObserver(&driver);
        previousHost = ORVANE::OrvaneRecPlayFacade::setHost(&recorder);
        previousLevels = ORVANE::setUserLevelObjectFactory(&levels);
        ASSERT_EQ(ORVANE::initializeUserLevel(), 0);
        ASSERT_EQ(WMSG::WarningManager::getInstance()->registCallback(texts), 0);
    }

    void TearDown() override {
        (void)WMSG::WarningManager::getInstance()->unregistCallback(texts);
        (void)ORVANE::finalizeUserLevel();
        (void)ORVANE::setUserLevelObjectFactory(previousLevels);
        (void)ORVANE::OrvaneRecPlayFacade::setHost(previousHost);
        (void)ORVANE::SystemDriverAPI::setObserver(previousObserver);
        ConfirmTest::TearDown();
    }

    // A parameter through the GUI's models, as text: a string as it is,
    // a number in decimal; "-" when there is no such parameter.
    std::string valueText(const char* address) const {
        ModelFramework::TempModelData d;
        ModelFramework::IModelData* raw = nullptr;
        ModelFramework::IModelDataCollection* models = root->modelDataCollection();
        if (models == nullptr || models->getModelData(raw, address, (unsigned long)strlen(address) + 1) < 0 ||
            raw == nullptr)
            return "-";
        (void)d.initialize(raw);
        const KVariant v = d.value();
        // Kinds: 0 signed, 2 text.
        if (v.getType() == 2) return v.toString() ? v.toString() : "";
        if (v.getType() == 0) return std::to_string(v.toInt32());
        return std::to_string(v.toUInt32());
    }
    // A write through the GUI's models, delivered to the views as the
    // program delivers it (the store wakes "GUIBridge", the root's dispatch
    // tells the views) and waited for until the dispatch is quiet.
    void writeModel(const char* address, const KVariant& value) {
        ModelFramework::TempModelData d;
        ModelFramework::IModelData* raw = nullptr;
        ModelFramework::IModelDataCollection* models = root->modelDataCollection();
        ASSERT_NE(models, nullptr);
        ASSERT_GE(models->getModelData(raw, address, (unsigned long)strlen(address) + 1), 0) << address;
        ASSERT_GE(d.initialize(raw), 0);
        ASSERT_GE(d.setValue(value, 0), 0) << address;
        settle();
    }
    // The posted opens, closes and refreshes since the last take, leaving
    // out the dialogs' own and the root's page-change notices.
    QStringList takePosted() {
        rig::pumpPosted();
        QStringList out;
        for (const QString& r : console->recorder().requests)
            if (!r.startsWith(QLatin1String("notify:")) && !r.contains(QLatin1String("View_Confirm")) &&
                !r.contains(QLatin1String("View_Confrim")))
                out << r;
        console->recorder().requests.clear();
        return out;
    }
    // The icon shown in "TitleLabel".
    static QString icon(View_AbstractConfirmation& d) {
        UIWidgets::PALabel* l = d.base()->findChild<UIWidgets::PALabel*>(QStringLiteral("TitleLabel"));
        return l ? l->title() : QString();
    }
    // Waits until the buttons take presses again.
    static bool buttonsBack(View_AbstractConfirmation& d) {
        return rig::pumpUntil(
            [&] {
                for (UIWidgets::PAButton* b : {d.okButton(), d.closeButton(), d.cancelButton()})
                    if (b && !b->isEnabled()) return false;
                return true;
            },
            5000);
    }

    DriverWrites driver;
    ScriptedVBusHost recorder;
    RefusingUserLevels levels;
    guitest::WarningRecorder texts{true};
    rig::HookHolder* lockView = nullptr;
    rig::HookHolder* slotSetup = nullptr;
    rig::HookHolder* helpPage = nullptr;
    rig::HookHolder* opener = nullptr;

private:
    ORVANE::ISystemDriverObserver* previousObserver = nullptr;
    RecPlay::ExclusiveRecPlayHost* previousHost = nullptr;
    ORVANE::IUserLevelObjectFactory* previousLevels = nullptr;
};

}  // namespace familytest

#endif
