// The five fields the SCP item rows name, built from a descriptor folder
// behind a broker, with one facade for the SCP model and one for the
// console's own writes; without the test framework, for the fuzz target and
// the benchmark as well as the tests.
#ifndef ORVANESCP_TESTS_ORVANESCP_STORE_H
#define ORVANESCP_TESTS_ORVANESCP_STORE_H

#include <string.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "SCPMMS/scpmms_ParameterAdaptor.h"
#include "devctrl/IFacade.h"
#include "devctrl/MMSInstanceBroker.h"
#include "oswrap/oswrap.h"
#include "oswrap/tests/os_layer.h"

namespace orvanescptest {

// The fields by their index in the shared field numbering.
class ConsoleStore : public SCPMMS::FacadeCollection {
public:
    explicit ConsoleStore(const std::string& dir = RV8_DESCRIPTOR_DIR) {
        // From here on ok gathers every step: once it is false, the && chains skip the remaining
        // steps and the fields after them. Callers test ok instead of catching an exception.
        ok = broker.initialize(mutex, nullptr) == 0;
        static const struct {
            uint32_t index;
            const char* name;
        } fields[] = {{0, "Mixing"}, {1, "Processing"}, {3, "Setup"}, {6, "Volatile"}, {7, "Status"}};
        // Each facade gets its own subscriber number. When all goes well Mixing takes 0x40000001
        // for the model and 0x40000002 for the console, and Status ends with 0x4000000A.
        uint32_t subscriber = 0x40000001u;
        for (const auto& f : fields) {
            std::unique_ptr<MMS::Field> field(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr));
            const std::string file = std::string("mms_") + f.name + ".xml";
            // The order matters: the field is opened for building, filled from its descriptor,
            // such as mms_Mixing.xml, then linked and finished, and only a finished field is
            // registered with the broker. The sizes passed for folder and file name include the
            // closing zero.
            ok = ok && field->startBuild() == 0 &&
                 MMS::XmlParser::Parse(field.get(), f.name, 24, f.name, 24, dir.c_str(), (unsigned int)dir.size() + 1,
                                       file.c_str(), (unsigned int)file.size() + 1, MMS::BUILD_OPTION_NONE) == 0 &&
                 field->linkBuild(1) == 0 && field->finishBuild(1) == 0 &&
                 broker.registerMmsInstance(field.get(), f.name, DeviceControl::MMSInstanceBroker::PERMISSION_ALL,
                                            0) == 0;
            // Null until the broker fills them, so a failed step leaves null entries in the maps,
            // which the destructor skips.
            DeviceControl::IFacade* model = nullptr;
            DeviceControl::IFacade* console = nullptr;
            ok = ok && broker.getFacade(&model, f.name, true, 6, 1, subscriber++) == 0 &&
                 broker.getFacade(&console, f.name, true, 6, 1, subscriber++) == 0;
            m_Model[f.index] = model;
            m_Console[f.index] = console;
            m_Names[f.index] = f.name;
            // The store keeps ownership, as the broker was given a plain pointer. The move comes
            // last because field.get() is needed above.
            m_Fields.push_back(std::move(field));
        }
    }
    ~ConsoleStore() override {
        // Facades go back to the broker before their fields are unregistered, and the fields
        // themselves are destroyed after this body has run.
        for (auto& m : m_Model)
            if (m.second) (void)broker.releaseFacade(&m.second, m_Names[m.first]);
        for (auto& c : m_Console)
            if (c.second) (void)broker.releaseFacade(&c.second, m_Names[c.first]);
        for (auto& n : m_Names) {
            // The pointer handed back is not deleted here, since m_Fields still owns the field.
            MMS::IField* handed = nullptr;
            (void)broker.unregisterMmsInstance(&handed, n.second);
        }
    }

    // More than the fields built here: an index without one, such as 2, gives a null facade and a
    // null name, so callers must allow for both.
    uint32_t getFacadeNum() override { return 18; }
    DeviceControl::IFacade* getFacade(uint32_t index) override {
        // Hands out the model's facade; the console's own is reached through consoleFacade, so the
        // two writers stay separate subscribers.
        auto it = m_Model.find(index);
        return it == m_Model.end() ? nullptr : it->second;
    }
    const char* getFacadeName(uint32_t index) override {
        auto it = m_Names.find(index);
        return it == m_Names.end() ? nullptr : it->second;
    }

    // The console's own write (factor 0) at per-level indices.
    kerr_t write(uint32_t field, const char* path, std::initializer_list<unsigned int> at, const KVariant& value) {
        // Room for five levels, so at may hold five indices at most. Levels it does not cover stay
        // at index 0.
        unsigned int fast[5] = {}, levels = 0, index[5] = {};
        // The field must be one of the indices built in the constructor, since the map gives a
        // null pointer for others and the next line uses it.
        DeviceControl::IFacade* c = m_Console[field];
        const kerr_t r = c->cnvStrToFastAddr(fast, &levels, 5, nullptr, path, (unsigned int)strlen(path));
        if (r < 0) return r;
        unsigned int i = 0;
        for (unsigned int v : at) index[i++] = v;
        // The number of levels comes from the resolved path, not from how many indices the caller
        // listed.
        return c->setPrmFast(value, nullptr, fast, index, levels, 0, 1, 0, 0, nullptr);
    }
    KVariant read(uint32_t field, const char* path, std::initializer_list<unsigned int> at) {
        unsigned int fast[5] = {}, levels = 0, index[5] = {};
        DeviceControl::IFacade* c = m_Console[field];
        KVariant v;
        // A path that does not resolve gives back the default-constructed value, so the caller
        // sees no error code.
        if (c->cnvStrToFastAddr(fast, &levels, 5, nullptr, path, (unsigned int)strlen(path)) < 0) return v;
        unsigned int i = 0;
        for (unsigned int n : at) index[i++] = n;
        unsigned char mark = 0;
        (void)c->getPrmFast(&v, &mark, nullptr, fast, index, levels, 0);
        return v;
    }

    DeviceControl::IFacade* consoleFacade(uint32_t field) {
        // Uses find where write and read use the subscript, so asking for an unknown field adds no
        // entry to the map.
        auto it = m_Console.find(field);
        return it == m_Console.end() ? nullptr : it->second;
    }

    // Before the mutex, which makes its semaphores in the case's own OS
    // wrapper; ended after the fields are gone.
    oswraptest::CaseOsLayer osWrapper;
    bool ok = false;
    DeviceControl::MMSMutex mutex;
    DeviceControl::MMSInstanceBroker broker;

private:
    // Declared after the mutex and the broker, so the fields are destroyed before both; each field
    // was given a pointer to that mutex.
    std::vector<std::unique_ptr<MMS::Field>> m_Fields;
    std::map<uint32_t, DeviceControl::IFacade*> m_Model;
    std::map<uint32_t, DeviceControl::IFacade*> m_Console;
    // The names point at string literals from the constructor's table, so they stay valid for the
    // whole run.
    std::map<uint32_t, const char*> m_Names;
};

}  // namespace orvanescptest

#endif
