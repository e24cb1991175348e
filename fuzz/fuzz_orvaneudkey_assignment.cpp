// A user-defined key's assignment comes from stored settings, projects and
// sync. Any four texts stored as a key's Function, Parameter1, Parameter2
// and Option go through the factory and the executor's initialize, press,
// hold, repeat and release over the installed descriptors' fields without
// crashing or reaching past an array; a channel executor is built only for a
// Parameter2 that is a whole unsigned decimal channel identity.
//
// Input: the key (first byte, modulo 6), then the four texts split at line
// feeds, each cut to 1023 bytes.
#include <stdint.h>

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/tests/console_rig.h"
#include "MMSFunc/tests/field_rig.h"
#include "ModelFramework/ModelCore.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneUDKey/OrvaneUDKey.h"
#include "OrvaneUDKey/OrvaneUDKeyFactory.h"
#include "fuzz_byte_reader.h"

namespace {

const char* const kUdFuzzFields[] = {"Mixing", "FX", "Setup", "StaticSetup", "Volatile", "ConsoleSetup",
                                     "ConsoleStatus"};
const unsigned int kUdFuzzFieldIndex[] = {0, 2, 3, 4, 6, 15, 17};
const char* const kUdFuzzLeaves[4] = {"Function", "Parameter1", "Parameter2", "Option"};

struct UdFuzzStore {
    UdFuzzStore() : rig({"Mixing", "FX", "Setup", "StaticSetup", "Volatile", "ConsoleSetup", "ConsoleStatus"}) {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        MMSFUNC::FieldCollectionForKR fields;
        for (size_t i = 0; i < sizeof kUdFuzzFields / sizeof kUdFuzzFields[0]; ++i) {
            MMS::IField* field = fields.field(kUdFuzzFieldIndex[i]);
            fuzzinput::check(field != nullptr);
            const std::string name = std::string("/") + kUdFuzzFields[i];
            cores.emplace_back(new ModelFramework::ModelCore(*field, true, nullptr, 0x80000000u));
            (void)collection.addModelName(name.c_str());
            (void)collection.installModel(*cores.back(), name.c_str());
        }
    }
    fieldrig::Rig<consolerig::Identity> rig;
    std::vector<std::unique_ptr<ModelFramework::ModelCore>> cores;
    ModelFramework::ModelCoreCollection collection;
};

UdFuzzStore& udFuzzStore() {
    // Taken down at exit, before the leak check.
    static UdFuzzStore store;
    return store;
}

// At most 1023 bytes, as a setting holds.
KVariant udFuzzText(const QString& text) {
    const QByteArray bytes = text.toUtf8().left(1023);
    return KVariant(bytes.constData(), (unsigned int)bytes.size());
}

}  // namespace

// The store is built before the first input, so that its blocks count as
// kept rather than leaked by one input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)udFuzzStore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UdFuzzStore& store = udFuzzStore();  // the replay driver calls no initialize
    if (size < 1) return 0;
    const unsigned int key = data[0] % 6;
    const QStringList parts =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), (int)(size - 1)).split(QLatin1Char('\n'));
    QString t[4];
    for (int i = 0; i < 4; ++i) t[i] = QString::fromUtf8(parts.value(i).toUtf8().left(1023));

    MMSFUNC::FieldCollectionForKR fields;
    for (unsigned int p = 0; p < 4; ++p) {
        const std::string path = std::string("UserDefinedKeys/Bank/Key/") + kUdFuzzLeaves[p];
        MMSFUNC::MMSAddress a(&fields, 15, "ConsoleSetup", path.c_str());
        fuzzinput::check(a.isResolved() && a.setChVector(0, 0, key, 0, 0) >= 0);
        (void)a.setValue(udFuzzText(t[p]), 0, 0, 0, 0, 0);
    }
    UIWidgets::PanelId id;
    (void)id.set(0, 0, ORVANE::OrvaneUDKey::kKindUserDefinedKey, 0, key);
    std::unique_ptr<ORVANE::OrvaneUDKey> executor(
        ORVANE::OrvaneUDKeyFactory::create(&store.collection, id, udFuzzText(t[0]), udFuzzText(t[1])));
    if (executor) {
        // The stored Parameter2 as the executor reads it back.
        const QString stored = executor->parameter2Text();
        const ORVANE::OrvaneUDKeyFactory::ItemInfo* row = ORVANE::OrvaneUDKeyFactory::findItem(t[0], t[1]);
        fuzzinput::check(row != nullptr);
        uint32_t packed = 0;
        if (row->kind == 3 || row->kind == 5 || (row->kind == 4 && row->subId == 2))
            fuzzinput::check(ORVANE::OrvaneUDKey::parseChannelText(stored, packed));
        (void)executor->initialize();
        (void)executor->press();
        (void)executor->hold();
        (void)executor->repeat();
        (void)executor->release();
        (void)executor->updateLED();
    }
    // DAW bank items over the same key settings.
    std::unique_ptr<ORVANE::OrvaneUDKey> item(
        ORVANE::OrvaneUDKeyFactory::createDAWItem(&store.collection, id, (data[0] >> 3) % 11));
    if (item) {
        (void)item->press();
        (void)item->release();
    }
    return 0;
}
