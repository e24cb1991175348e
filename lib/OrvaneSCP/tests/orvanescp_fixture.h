// The console's SCP mapping over a store of the installed descriptors (or a
// copy with widened ranges): the five fields the item rows name, behind a
// broker with one facade for the SCP model and one for the console's own
// writes, the SCP model started on a test's rows, and a callback that
// records what the model reports.
#ifndef ORVANESCP_TESTS_ORVANESCP_FIXTURE_H
#define ORVANESCP_TESTS_ORVANESCP_FIXTURE_H

#include <gtest/gtest.h>
#include <string.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneSCP/OrvaneSCPObjects.h"
#include "OrvaneSCP/OrvaneSCPPlugins.h"
#include "SCP/ScpTypes.h"
#include "SCPMMS/scpmms_ScpParameter.h"
#include "devctrl/IFacade.h"
#include "devctrl/MMSInstanceBroker.h"
#include "oswrap/oswrap.h"

namespace orvanescptest {

using SCPMMS::ParameterItem;
using SCPMMS::ParameterItemException;

constexpr uint32_t kRv8Both = (1u << 5) | (1u << 6);
constexpr uint32_t kAllProducts = 0x7E;
constexpr uint32_t kNoLevel = 5;

inline void setProduct(ORVANE::ProductType type) {
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(type);
    ORVANE::OrvaneChInfo::test_ResetProductType();
}

struct Report {
    uint8_t factor;
    uint32_t index, x, y;
    bool operator==(const Report& o) const { return factor == o.factor && index == o.index && x == o.x && y == o.y; }
};
inline std::ostream& operator<<(std::ostream& os, const Report& r) {
    return os << "(" << (int)r.factor << "," << r.index << "," << r.x << "," << r.y << ")";
}

struct Recorder : SCP::IScpParameterCallback {
    int32_t onParameterChanged(uint8_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t onFoundDirty(uint8_t factor, uint32_t index, uint32_t x, uint32_t y) override {
        dirty.push_back({factor, index, x, y});
        return 0;
    }
    int32_t onFoundDirtyWithTarget(uint8_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t onSnapshotChanged(uint8_t, const SCP::ScpString&, uint32_t, const SCP::ScpString&,
                              SSChangeReason) override {
        return 0;
    }
    std::vector<Report> dirty;
};

// An SCP text made in place (the string type is not copyable).
struct ScpText {
    explicit ScpText(const char* text) { (void)s.assignLatin1(text); }
    ScpText(const char* bytes, uint32_t n) { (void)s.assignLatin1(bytes, n); }
    operator const SCP::ScpString&() const { return s; }
    SCP::ScpString s{1100, "test"};
};

inline std::string asString(const SCP::ScpString& s) {
    std::string out;
    for (uint32_t i = 0; i < s.size(); ++i) out.push_back((char)s[i].get());
    return out;
}

inline std::string textOf(const KVariant& v) {
    bool ok = false;
    const char* s = v.toString(&ok);
    return ok && s != nullptr ? std::string(s) : std::string("<not text>");
}

// The fields by their index in the shared field numbering.
class ConsoleStore : public SCPMMS::FacadeCollection {
public:
    explicit ConsoleStore(const std::string& dir = RV8_DESCRIPTOR_DIR) {
        static const kerr_t started = oswrap_init();
        (void)started;
        ok = broker.initialize(mutex, nullptr) == 0;
        static const struct {
            uint32_t index;
            const char* name;
        } fields[] = {{0, "Mixing"}, {1, "Processing"}, {3, "Setup"}, {6, "Volatile"}, {7, "Status"}};
        uint32_t subscriber = 0x40000001u;
        for (const auto& f : fields) {
            std::unique_ptr<MMS::Field> field(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr));
            const std::string file = std::string("mms_") + f.name + ".xml";
            ok = ok && field->startBuild() == 0 &&
                 MMS::XmlParser::Parse(field.get(), f.name, 24, f.name, 24, dir.c_str(), (unsigned int)dir.size() + 1,
                                       file.c_str(), (unsigned int)file.size() + 1, MMS::BUILD_OPTION_NONE) == 0 &&
                 field->linkBuild(1) == 0 && field->finishBuild(1) == 0 &&
                 broker.registerMmsInstance(field.get(), f.name, DeviceControl::MMSInstanceBroker::PERMISSION_ALL,
                                            0) == 0;
            DeviceControl::IFacade* model = nullptr;
            DeviceControl::IFacade* console = nullptr;
            ok = ok && broker.getFacade(&model, f.name, true, 6, 1, subscriber++) == 0 &&
                 broker.getFacade(&console, f.name, true, 6, 1, subscriber++) == 0;
            m_Model[f.index] = model;
            m_Console[f.index] = console;
            m_Names[f.index] = f.name;
            m_Fields.push_back(std::move(field));
        }
    }
    ~ConsoleStore() override {
        for (auto& m : m_Model)
            if (m.second) (void)broker.releaseFacade(&m.second, m_Names[m.first]);
        for (auto& c : m_Console)
            if (c.second) (void)broker.releaseFacade(&c.second, m_Names[c.first]);
        for (auto& n : m_Names) {
            MMS::IField* handed = nullptr;
            (void)broker.unregisterMmsInstance(&handed, n.second);
        }
    }

    uint32_t getFacadeNum() override { return 18; }
    DeviceControl::IFacade* getFacade(uint32_t index) override {
        auto it = m_Model.find(index);
        return it == m_Model.end() ? nullptr : it->second;
    }
    const char* getFacadeName(uint32_t index) override {
        auto it = m_Names.find(index);
        return it == m_Names.end() ? nullptr : it->second;
    }

    // The console's own write (factor 0) at per-level indices.
    kerr_t write(uint32_t field, const char* path, std::initializer_list<unsigned int> at, const KVariant& value) {
        unsigned int fast[5] = {}, levels = 0, index[5] = {};
        DeviceControl::IFacade* c = m_Console[field];
        const kerr_t r = c->cnvStrToFastAddr(fast, &levels, 5, nullptr, path, (unsigned int)strlen(path));
        if (r < 0) return r;
        unsigned int i = 0;
        for (unsigned int v : at) index[i++] = v;
        return c->setPrmFast(value, nullptr, fast, index, levels, 0, 1, 0, 0, nullptr);
    }
    KVariant read(uint32_t field, const char* path, std::initializer_list<unsigned int> at) {
        unsigned int fast[5] = {}, levels = 0, index[5] = {};
        DeviceControl::IFacade* c = m_Console[field];
        KVariant v;
        if (c->cnvStrToFastAddr(fast, &levels, 5, nullptr, path, (unsigned int)strlen(path)) < 0) return v;
        unsigned int i = 0;
        for (unsigned int n : at) index[i++] = n;
        unsigned char mark = 0;
        (void)c->getPrmFast(&v, &mark, nullptr, fast, index, levels, 0);
        return v;
    }

    bool ok = false;
    DeviceControl::MMSMutex mutex;
    DeviceControl::MMSInstanceBroker broker;

private:
    std::vector<std::unique_ptr<MMS::Field>> m_Fields;
    std::map<uint32_t, DeviceControl::IFacade*> m_Model;
    std::map<uint32_t, DeviceControl::IFacade*> m_Console;
    std::map<uint32_t, const char*> m_Names;
};

// The SCP model over the store, driven address by address.
class MappingTest : public ::testing::Test {
protected:
    explicit MappingTest(const std::string& dir = RV8_DESCRIPTOR_DIR) : store(dir) {}
    void SetUp() override {
        ASSERT_TRUE(store.ok);
        setProduct(product());
    }
    void TearDown() override { setProduct(ORVANE::PRODUCT_RV8); }
    virtual ORVANE::ProductType product() const { return ORVANE::PRODUCT_RV8; }

    void start(const ParameterItem* rows, uint32_t count, const ParameterItemException* exceptions = nullptr,
               uint32_t exceptionCount = 0) {
        ASSERT_EQ(model.start(&store, &factors, nullptr, ORVANE::getExpressionCollection(), rows, count, exceptions,
                              exceptionCount),
                  0);
        ASSERT_EQ(model.initialize(&callback), 0);
    }
    uint32_t indexOf(const char* address) {
        uint32_t index = 0xFFFFFFFFu;
        EXPECT_EQ(model.getIndexFromAddress(index, ScpText(address)), 0) << address;
        return index;
    }
    int32_t set(const char* address, uint32_t x, uint32_t y, const KVariant& value) {
        return model.setValue(1, indexOf(address), x, y, value);
    }
    int32_t setText(const char* address, uint32_t x, uint32_t y, const char* text) {
        return model.setText(1, indexOf(address), x, y, ScpText(text));
    }
    int32_t get(KVariant& value, const char* address, uint32_t x = 0, uint32_t y = 0) {
        return model.getValue(value, 1, indexOf(address), x, y);
    }
    int32_t getText(std::string& text, const char* address, uint32_t x = 0, uint32_t y = 0) {
        SCP::ScpString s(256, "test");
        const int32_t r = model.getText(s, 1, indexOf(address), x, y);
        text = asString(s);
        return r;
    }
    int32_t attrib(SCP::ScpAddressAttrib& a, const char* address) { return model.getAttrib(a, indexOf(address)); }
    uint32_t pass() {
        uint32_t count = 0;
        EXPECT_EQ(model.checkDirty(count), 0);
        return count;
    }

    ConsoleStore store;
    ORVANE::OrvaneSCPFactorConverter factors;
    Recorder callback;
    SCPMMS::ScpParameterForMMS model;
};

}  // namespace orvanescptest

#endif
