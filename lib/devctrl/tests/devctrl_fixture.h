// Fields built from fixtures/ under the store mutex, a broker of their own
// and a notifier that records the broker's events.
#ifndef DEVCTRL_TESTS_DEVCTRL_FIXTURE_H
#define DEVCTRL_TESTS_DEVCTRL_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/tests/mmsfunc_test_util.h"
#include "devctrl/MMSInstanceBroker.h"

namespace devctrltest {

// The roots are parsed into one field in the order given, each named after
// its descriptor.
inline std::unique_ptr<MMS::Field> buildField(std::vector<const char*> roots, MMS::IMutex* mutex) {
    std::unique_ptr<MMS::Field> field(new MMS::Field(nullptr, mutex, nullptr, nullptr, nullptr));
    static const char kDir[] = RV8_TEST_DATA_DIR "/fixtures";
    EXPECT_EQ(field->startBuild(), 0);
    for (const char* name : roots) {
        const std::string file = std::string("mms_") + name + ".xml";
        EXPECT_EQ(MMS::XmlParser::Parse(field.get(), roots[0], 24, name, 24, kDir, sizeof kDir, file.c_str(),
                                        (unsigned int)file.size() + 1, MMS::BUILD_OPTION_NONE),
                  0)
            << name;
    }
    EXPECT_EQ(field->linkBuild(1), 0);
    EXPECT_EQ(field->finishBuild(1), 0);
    return field;
}

struct EventLog : DeviceControl::IBrokerNotifier {
    void wakeup(unsigned short owner, CATEGORY_WAKEUP_EVENT event) override { events.emplace_back(owner, event); }
    std::vector<std::pair<unsigned short, unsigned int>> events;
};

inline unsigned short ownTask() {
    uint16_t id = 0;
    EXPECT_EQ(oswrap_GetTskId(&id), 0);
    return id;
}

// Mixing: InputChannel[8] { DCAGroup { Assign[4] }, Level }, Deep/L2/L3/L4/P.
// The fast address of "InputChannel/Level", as the store numbers it.
inline const unsigned int* levelAddress() {
    static unsigned int fast[5] = {};
    static bool done = false;
    if (!done) {
        std::unique_ptr<MMS::Field> field = buildField({"Mixing"}, nullptr);
        unsigned int levels = 0;
        EXPECT_EQ(field->cnvStrToFastAddr(fast, &levels, 5, "Mixing", "InputChannel/Level", 18), 0);
        done = true;
    }
    return fast;
}
#define kLevel (::devctrltest::levelAddress())
constexpr unsigned int kChannel0[2] = {0, 0};

}  // namespace devctrltest

#endif
