// Model cores over fields parsed from the installed descriptor files, for
// the panel tests: the GUI's collection as the panel thread sees it, with
// an empty expression collection (the accessor's fallbacks apply). A
// write is announced to observers at the next notify().
#ifndef UI_HUISYSTEM_SYSTEM_TESTS_PANEL_MODELS_H
#define UI_HUISYSTEM_SYSTEM_TESTS_PANEL_MODELS_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Expression/ExpressionCollection.h"
#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "ModelFramework/ModelCore.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "oswrap/oswrap.h"
#include "oswrap/tests/os_layer.h"

namespace paneltest {

class PanelModels {
public:
    static constexpr unsigned int kSubscriber = 0x80000000u;

    explicit PanelModels(const std::vector<std::string>& fields = {"Mixing"}) {
        if (!oswraptest::CaseOsLayer::running()) m_Ok = false;
        static const char kDir[] = RV8_DESCRIPTOR_DIR;
        for (const std::string& name : fields) {
            std::unique_ptr<MMS::Field> field(new MMS::Field(nullptr, &m_Mutex, nullptr, nullptr, nullptr));
            const std::string file = "mms_" + name + ".xml";
            bool ok = field->startBuild() == 0 &&
                      MMS::XmlParser::Parse(field.get(), name.c_str(), 24, name.c_str(), 24, kDir, sizeof kDir,
                                            file.c_str(), (unsigned)file.size() + 1, MMS::BUILD_OPTION_NONE) == 0 &&
                      field->linkBuild(1) == 0 && field->finishBuild(1) == 0;
            ok = ok && field->subscribe(6, kSubscriber, 1, false) >= 0;
            if (!ok) {
                m_Ok = false;
                continue;
            }
            std::unique_ptr<ModelFramework::ModelCore> core(
                new ModelFramework::ModelCore(*field, true, nullptr, kSubscriber));
            const std::string model = "/" + name;
            if (collection.addModelName(model.c_str()) < 0 || collection.installModel(*core, model.c_str()) < 0)
                m_Ok = false;
            m_Fields[name] = std::move(field);
            m_Cores[name] = std::move(core);
        }
    }
    ~PanelModels() {
        for (auto& c : m_Cores) (void)collection.uninstallModel(*c.second);
        m_Cores.clear();
        for (auto& f : m_Fields) (void)f.second->unsubscribe(kSubscriber);
    }
    bool ok() const { return m_Ok; }
    // Tells the observers of every change since the last call.
    void notify() {
        for (auto& c : m_Cores) (void)c.second->notify();
    }

    ModelFramework::ModelCoreCollection collection;
    Expression::ExpressionCollection expressions;

private:
    // First: the mutex makes its semaphores in this OS wrapper, which the
    // models hold for their life or share with the case's owner.
    oswraptest::CaseOsLayer m_OsWrapper;
    bool m_Ok = true;
    DeviceControl::MMSMutex m_Mutex;
    std::map<std::string, std::unique_ptr<MMS::Field>> m_Fields;
    std::map<std::string, std::unique_ptr<ModelFramework::ModelCore>> m_Cores;
};

}  // namespace paneltest

#endif
