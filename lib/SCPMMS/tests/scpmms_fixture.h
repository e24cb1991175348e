// The store the SCP model tests and the loopback host stand on: the field
// "Test" from fixtures/ registered with a broker, one facade for the SCP
// model and one for the console's own writes, and the host's side of the
// model (facade collection, session-to-factor converter, index converter).
#ifndef SCPMMS_TESTS_SCPMMS_FIXTURE_H
#define SCPMMS_TESTS_SCPMMS_FIXTURE_H

#include <string.h>

#include <memory>
#include <string>

#include "Expression/DefaultExpression.h"
#include "Expression/ExpressionCollection.h"
#include "MMS/Field.h"
#include "MMS/XmlParser.h"
#include "SCPMMS/scpmms_ScpParameter.h"
#include "devctrl/IFacade.h"
#include "devctrl/MMSInstanceBroker.h"
#include "MMS/MMSMutex.h"
#include "oswrap/oswrap.h"
#include "oswrap/tests/os_layer.h"

namespace scpmmstest {

// Sessions 0 to 14 are factors 224 to 238; any other factor is no session.
struct FactorConverter : SCPMMS::IFactorConverter {
    uint8_t scp2mms(uint8_t session) override { return (uint8_t)(session - 32); }
    uint8_t mms2scp(uint8_t factor) override {
        const uint8_t s = (uint8_t)(factor + 32);
        return s < 15 ? s : 239;
    }
};

// x is the array index at the row's x level, below a limit; y is unused.
struct IndexConverter : SCPMMS::ISubAddressConverter {
    explicit IndexConverter(uint32_t first = 0, uint32_t limit = 8) : first(first), limit(limit) {}
    bool isValid(uint32_t x, uint32_t y, uint32_t) override { return x >= first && x < limit && y == 0; }
    uint32_t getXNum(uint32_t) override { return limit; }
    uint32_t getYNum(uint32_t) override { return 1; }
    int32_t scp2mms(uint32_t& sx, uint32_t& sy, uint32_t x, uint32_t y, uint32_t) override {
        sx = x;
        sy = y;
        return 0;
    }
    int32_t mms2scp(uint32_t& x, uint32_t& y, uint32_t sx, uint32_t sy, uint32_t) override {
        x = sx;
        y = sy;
        return 0;
    }
    int32_t scp2mms(uint32_t* index, uint32_t count, uint32_t xLevel, uint32_t x, uint32_t, uint32_t y,
                    uint32_t b) override {
        if (!isValid(x, y, b) || xLevel >= count) return (int32_t)0x80000004;
        index[xLevel] = x;
        return 0;
    }
    int32_t mms2scp(uint32_t& x, uint32_t& y, const uint32_t* index, uint32_t levels, uint32_t xLevel, uint32_t,
                    uint32_t) override {
        if (xLevel >= levels) return (int32_t)0x80000004;
        x = index[xLevel];
        y = 0;
        return x >= first && x < limit ? 0 : (int32_t)0x80000004;
    }
    uint32_t first;
    uint32_t limit;
};

struct Facades : SCPMMS::FacadeCollection {
    uint32_t getFacadeNum() override { return facade ? 1 : 0; }
    DeviceControl::IFacade* getFacade(uint32_t index) override { return index == 0 ? facade : nullptr; }
    const char* getFacadeName(uint32_t index) override { return index == 0 ? "Test" : nullptr; }
    DeviceControl::IFacade* facade = nullptr;
};

// The field "Test" with the SCP model's facade and the console's.
class TestStore {
public:
    explicit TestStore(const char* dir) {
        field.reset(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr));
        const std::string d(dir);
        ok = field->startBuild() == 0 &&
             MMS::XmlParser::Parse(field.get(), "Test", 24, "Test", 24, d.c_str(), (unsigned int)d.size() + 1,
                                   "mms_Test.xml", 13, MMS::BUILD_OPTION_NONE) == 0 &&
             field->linkBuild(1) == 0 && field->finishBuild(1) == 0 && broker.initialize(mutex, nullptr) == 0 &&
             broker.registerMmsInstance(field.get(), "Test", DeviceControl::MMSInstanceBroker::PERMISSION_ALL, 0) ==
                 0 &&
             broker.getFacade(&facades.facade, "Test", true, 6, 1, 0x40000001u) == 0 &&
             broker.getFacade(&console, "Test", true, 6, 1, 0x40000002u) == 0;
        expressions.add(0, &expression);
    }
    ~TestStore() {
        if (facades.facade) (void)broker.releaseFacade(&facades.facade, "Test");
        if (console) (void)broker.releaseFacade(&console, "Test");
        MMS::IField* handed = nullptr;
        (void)broker.unregisterMmsInstance(&handed, "Test");
    }

    // The console's own write (factor 0), as the surface makes it.
    kerr_t write(const char* path, uint32_t channel, int value, uint8_t factor = 0) {
        unsigned int fast[5] = {};
        unsigned int levels = 0;
        kerr_t r = console->cnvStrToFastAddr(fast, &levels, 5, nullptr, path, (unsigned int)strlen(path));
        if (r < 0) return r;
        const unsigned int ch[5] = {channel, 0, 0, 0, 0};
        return console->setPrmFast(KVariant(value), nullptr, fast, ch, levels, factor, 1, 0, 0, nullptr);
    }
    int read(const char* path, uint32_t channel, uint8_t* factor = nullptr) {
        unsigned int fast[5] = {};
        unsigned int levels = 0;
        (void)console->cnvStrToFastAddr(fast, &levels, 5, nullptr, path, (unsigned int)strlen(path));
        const unsigned int ch[5] = {channel, 0, 0, 0, 0};
        KVariant v;
        unsigned char mark = 0;
        (void)console->getPrmFast(&v, &mark, nullptr, fast, ch, levels, 0);
        if (factor) *factor = mark;
        return v.toInt32();
    }

    // Before the mutex, which makes its semaphores in the case's own OS
    // wrapper; ended after the field is gone.
    oswraptest::CaseOsLayer osWrapper;
    bool ok = false;
    DeviceControl::MMSMutex mutex;
    DeviceControl::MMSInstanceBroker broker;
    std::unique_ptr<MMS::Field> field;
    Facades facades;
    DeviceControl::IFacade* console = nullptr;
    FactorConverter factors;
    Expression::DefaultExpression expression{30, 330};
    Expression::ExpressionCollection expressions;
};

}  // namespace scpmmstest

#endif
