// The key executors over the console GUI root's models (fields from the
// installed descriptors, product type 6), with a probe executor that the
// factory builds in place of a kind's class and that notes what reaches it.
#ifndef ORVANEUDKEY_TESTS_UDKEY_FIXTURE_H
#define ORVANEUDKEY_TESTS_UDKEY_FIXTURE_H

#include <string>
#include <vector>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneGUI/tests/gui_root_fixture.h"
#include "OrvaneUDKey/OrvaneUDKey.h"
#include "OrvaneUDKey/OrvaneUDKeyFactory.h"

namespace udkeytest {

using ORVANE::OrvaneUDKey;
using ORVANE::OrvaneUDKeyFactory;

const kerr_t kUdKeyTestFail = (kerr_t)0x80000000;

inline UIWidgets::PanelId udKeyId(unsigned kind, unsigned number) {
    UIWidgets::PanelId id;
    (void)id.set(0, 0, kind, 0, number);
    return id;
}

inline std::string udKeyLed(unsigned key) {
    return "/ConsoleStatus/PanelLEDState:0/Bank:0/UserDefinedKey:" + std::to_string(key);
}

inline std::string udKeyNode(unsigned key) { return "/ConsoleSetup/UserDefinedKeys:0/Bank:0/Key:" + std::to_string(key); }

class UdProbeKey : public OrvaneUDKey {
public:
    UdProbeKey(const UIWidgets::PanelId& id, unsigned int subId) : OrvaneUDKey(id, subId), serial(++made) {
        built.push_back(id.number());
    }
    ~UdProbeKey() override { ++deleted; }
    void dataChanged(const ModelFramework::IModelData&, unsigned int) override { ++changes; }
    kerr_t initialize() override { return ++initialized, 0; }
    kerr_t press() override { return events.push_back("press"), 0; }
    kerr_t hold() override { return events.push_back("hold"), 0; }
    kerr_t repeat() override { return events.push_back("repeat"), 0; }
    kerr_t release() override { return events.push_back("release"), 0; }
    kerr_t updateLED() override { return ++ledUpdates, 0; }
    bool isValid() const override { return valid; }

    const int serial;
    int changes = 0, initialized = 0, ledUpdates = 0;
    std::vector<std::string> events;
    static inline bool valid = true;
    static inline int made = 0, deleted = 0;
    static inline std::vector<unsigned> built;  // the numbers, in the order built
};

inline OrvaneUDKey* udMakeProbe(const UIWidgets::PanelId& id, unsigned int subId) {
    return new UdProbeKey(id, subId);
}

class UdKeyTest : public guiroot::GUIRootModelTest {
protected:
    // Whether the root takes the store-ready step (model cores and a strip
    // collection without banks) rather than only its model cores.
    virtual bool withStoreReady() const { return false; }
    void SetUp() override {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        GUIRootModelTest::SetUp();
        if (HasFatalFailure()) return;
        if (withStoreReady()) {
            root->makeStrips = [] { return new ORVANE::OrvaneChStripCollection(); };
            ASSERT_EQ(root->onChangeMMSStatus(ORVANE::MMSSTAT_READY), 0);
        } else {
            ASSERT_EQ(root->buildModelCore(), 0);
        }
        UdProbeKey::valid = true;
        UdProbeKey::made = UdProbeKey::deleted = 0;
        UdProbeKey::built.clear();
    }
    void TearDown() override {
        for (unsigned kind = 1; kind <= 21; ++kind) (void)OrvaneUDKeyFactory::setMaker(kind, nullptr);
        GUIRootModelTest::TearDown();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_NONE);
        ORVANE::OrvaneChInfo::test_ResetProductType();
    }
    void writeText(const std::string& address, const std::string& text, unsigned char factor = 0) {
        write(address.c_str(), KVariant(text.c_str(), (unsigned int)text.size()), factor);
    }
    uint32_t number(const std::string& address) { return read(address.c_str()).toUInt32(); }
};

}  // namespace udkeytest

#endif
