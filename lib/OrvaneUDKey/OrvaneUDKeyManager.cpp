/*
 * Keeps two sets of executors side by side, the normal keys and the DAW items, and picks between
 * them when a panel event arrives. The constructor stores the collection, observes the parameters
 * and builds the normal keys, then the DAW items, which need that collection. After that
 * dataChanged does the upkeep: a change of bank or DAW switch repaints one set, and a change under
 * a key's address rebuilds or repaints that key alone.
 */
#include "OrvaneUDKey/OrvaneUDKeyManager.h"

#include <string.h>

#include <string>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneUDKey/OrvaneUDKey.h"
#include "OrvaneUDKey/OrvaneUDKeyFactory.h"

namespace ORVANE {

namespace {

const kerr_t kUdManagerFail = (kerr_t)0x80000000;
const char kUdManagerBank[] = "/ConsoleSetup/FaderBank:0/SelectedBank:0";
const char kUdManagerDAWKeys[] = "/ConsoleSetup/DAWRemote:0/DAWRemoteKeys:0/Enable:0";
// The status byte of a value that asks for a LED refresh only.
const unsigned char kUdManagerLEDOnly = 0x21;

// Key 2 with leaf "Function" gives /ConsoleSetup/UserDefinedKeys:0/Bank:0/Key:2/Function:0. The
// key is the third index in that path, and dataChanged relies on this.
std::string udManagerKeyAddress(unsigned int key, const char* leaf) {
    return "/ConsoleSetup/UserDefinedKeys:0/Bank:0/Key:" + std::to_string(key) + "/" + leaf + ":0";
}

UIWidgets::PanelId udManagerKeyId(unsigned int number) {
    UIWidgets::PanelId id;
    (void)id.set(0, 0, OrvaneUDKey::kKindUserDefinedKey, 0, number);
    return id;
}

bool udManagerIs(const ModelFramework::IModelData& data, const char* address) {
    const char* own = data.address();
    return own != nullptr && strcmp(own, address) == 0;
}

}  // namespace

OrvaneUDKeyManager::OrvaneUDKeyManager(ModelFramework::IModelDataCollection& collection) {
    (void)setModelDataCollection(&collection);
    (void)constractDAWUdKey();
}

OrvaneUDKeyManager::~OrvaneUDKeyManager() {
    for (unsigned int k = 0; k < kKeyCount; ++k) (void)deleteUDKeyItem(k);
    for (OrvaneUDKey*& d : m_DAWKeys) {
        delete d;
        d = nullptr;
    }
    release(m_BankModel);
    release(m_DAWKeysModel);
    for (unsigned int k = 0; k < kKeyCount; ++k) {
        release(m_FunctionModels[k]);
        release(m_Parameter1Models[k]);
        release(m_Parameter2Models[k]);
    }
}

ModelFramework::IModelData* OrvaneUDKeyManager::observe(const char* address) {
    ModelFramework::IModelData* model = nullptr;
    if (m_Collection == nullptr || m_Collection->getModelData(model, address, (unsigned long)strlen(address) + 1) < 0 ||
        model == nullptr)
        return nullptr;
    // Without a registration no change would be reported, so the reference is given back and the
    // caller gets null, as for an address that cannot be fetched.
    if (model->registerObserver(*this) < 0) {
        (void)model->release();
        return nullptr;
    }
    return model;
}

// Nulls the caller's pointer, so a second call, or a slot that observe left null, does nothing.
void OrvaneUDKeyManager::release(ModelFramework::IModelData*& model) {
    if (model == nullptr) return;
    (void)model->unregisterObserver(*this);
    (void)model->release();
    model = nullptr;
}

kerr_t OrvaneUDKeyManager::setModelDataCollection(ModelFramework::IModelDataCollection* collection) {
    if (collection == nullptr) return kUdManagerFail;
    m_Collection = collection;
    m_BankModel = observe(kUdManagerBank);
    m_DAWKeysModel = observe(kUdManagerDAWKeys);
    // Each key is built after its models are in place, because reconstructUDKeyItem reads Function
    // and Parameter1 from them. Parameter2 is not read in this class; it is observed so that a
    // change of it reaches dataChanged and rebuilds the key.
    for (unsigned int k = 0; k < kKeyCount; ++k) {
        m_FunctionModels[k] = observe(udManagerKeyAddress(k, "Function").c_str());
        m_Parameter1Models[k] = observe(udManagerKeyAddress(k, "Parameter1").c_str());
        m_Parameter2Models[k] = observe(udManagerKeyAddress(k, "Parameter2").c_str());
        (void)reconstructUDKeyItem(k);
    }
    return 0;
}

kerr_t OrvaneUDKeyManager::constractDAWUdKey() {
    for (unsigned int j = 0; j < kDAWKeyCount; ++j) {
        delete m_DAWKeys[j];
        m_DAWKeys[j] = OrvaneUDKeyFactory::createDAWItem(m_Collection, udManagerKeyId(j), j);
    }
    return 0;
}

kerr_t OrvaneUDKeyManager::deleteUDKeyItem(unsigned int key) {
    if (key >= kKeyCount) return kUdManagerFail;
    delete m_Keys[key];
    m_Keys[key] = nullptr;
    return 0;
}

kerr_t OrvaneUDKeyManager::reconstructUDKeyItem(unsigned int key) {
    if (key >= kKeyCount) return kUdManagerFail;
    (void)deleteUDKeyItem(key);
    // The old executor is already gone here, so a failure leaves the key empty instead of acting
    // on an outdated assignment.
    if (m_FunctionModels[key] == nullptr || m_Parameter1Models[key] == nullptr) return kUdManagerFail;
    const KVariant function = m_FunctionModels[key]->value(false, nullptr, nullptr);
    const KVariant parameter1 = m_Parameter1Models[key]->value(false, nullptr, nullptr);
    // An assignment without a row stores null and is still answered with 0: an unassigned key is
    // not an error.
    m_Keys[key] = OrvaneUDKeyFactory::create(m_Collection, udManagerKeyId(key), function, parameter1);
    return 0;
}

kerr_t OrvaneUDKeyManager::refreshAllKeys() {
    kerr_t result = 0;
    // The results are or-ed, so one failing key shows in the answer while the others are still
    // rebuilt.
    for (unsigned int k = 0; k < kKeyCount; ++k) result |= reconstructUDKeyItem(k);
    return result;
}

kerr_t OrvaneUDKeyManager::updateAllKeys() {
    // An update may rebuild a key: walk a copy.
    OrvaneUDKey* keys[kKeyCount];
    memcpy(keys, m_Keys, sizeof keys);
    for (OrvaneUDKey* k : keys)
        if (k != nullptr) (void)k->updateLED();
    return 0;
}

void OrvaneUDKeyManager::updateDAWKeys() {
    for (OrvaneUDKey* d : m_DAWKeys)
        if (d != nullptr) (void)d->updateLED();
}

unsigned int OrvaneUDKeyManager::getFaderBankNo() const {
    if (m_BankModel == nullptr) return 0;
    const KVariant v = m_BankModel->value(false, nullptr, nullptr);
    return v.isValid() ? v.toUInt32() : 0u;
}

bool OrvaneUDKeyManager::isDAWKeysEnable() const {
    if (m_DAWKeysModel == nullptr) return false;
    const KVariant v = m_DAWKeysModel->value(false, nullptr, nullptr);
    return v.isValid() && v.toUInt32() != 0;
}

bool OrvaneUDKeyManager::isDAWMode() const {
    return getFaderBankNo() == OrvaneUDKey::kDAWFaderBank || isDAWKeysEnable();
}

OrvaneUDKey* OrvaneUDKeyManager::getUDKeyItem(const UIWidgets::PanelId& id) const {
    if (id.function() != OrvaneUDKey::kKindUserDefinedKey) return nullptr;
    const unsigned int number = id.number();
    if (!isDAWMode()) return number < kKeyCount ? m_Keys[number] : nullptr;
    // Checked before 2 is added below: a number such as 0xFFFFFFFE would otherwise wrap round to
    // item 0.
    if (number >= kDAWKeyCount) return nullptr;
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress keyMode(&fields, 15, "ConsoleSetup", "DAWRemote/DAWRemoteKeys/KeyMode1_2");
    const uint32_t mode = keyMode.isResolved() ? keyMode.getValue().toUInt32() : 0u;
    // Items 0 to 3 are two pairs sharing the first two keys. In key mode 0, number 1 gives item 1
    // (DAW_BANK_RIGHT); in another mode, item 3 (DAW_CH_RIGHT). From number 2 on the shift is
    // fixed: 5 gives 7 (DAW_PLAY). Numbers 9 and 10 land on 11 and 12 and get no executor.
    const unsigned int index = number >= 2 || mode != 0 ? number + 2 : number;
    return index < kDAWKeyCount ? m_DAWKeys[index] : nullptr;
}

kerr_t OrvaneUDKeyManager::panelButtonPress(const UIWidgets::PanelId& id) {
    // The executor's own result is dropped and a key without one is ignored; the answer is 0
    // either way. Hold, repeat and release below work alike, each looking the executor up anew.
    if (OrvaneUDKey* k = getUDKeyItem(id)) (void)k->press();
    return 0;
}

kerr_t OrvaneUDKeyManager::panelButtonHold(const UIWidgets::PanelId& id) {
    if (OrvaneUDKey* k = getUDKeyItem(id)) (void)k->hold();
    return 0;
}

kerr_t OrvaneUDKeyManager::panelButtonRepeat(const UIWidgets::PanelId& id) {
    if (OrvaneUDKey* k = getUDKeyItem(id)) (void)k->repeat();
    return 0;
}

kerr_t OrvaneUDKeyManager::panelButtonRelease(const UIWidgets::PanelId& id) {
    if (OrvaneUDKey* k = getUDKeyItem(id)) (void)k->release();
    return 0;
}

void OrvaneUDKeyManager::dataChanged(const ModelFramework::IModelData& data, unsigned int) {
    if (udManagerIs(data, kUdManagerBank)) {
        // Only LEDs are repainted; both sets of executors stay alive and keep their state.
        if (getFaderBankNo() == OrvaneUDKey::kDAWFaderBank)
            updateDAWKeys();
        else
            (void)updateAllKeys();
        return;
    }
    if (udManagerIs(data, kUdManagerDAWKeys)) {
        if (isDAWKeysEnable())
            updateDAWKeys();
        else
            (void)updateAllKeys();
        return;
    }
    std::vector<unsigned int> indices;
    if (data.chVector(indices) < 0 || indices.size() < 3) return;
    const unsigned int key = indices[2];
    if (key >= kKeyCount) return;
    // Starts at 0, so a status left unwritten counts as a changed assignment and leads to a
    // rebuild.
    unsigned char status = 0;
    (void)data.value(false, &status, nullptr);
    // The executor is kept here, because a rebuild would discard its state, such as the latch mark
    // of a key being held.
    if (status == kUdManagerLEDOnly) {
        if (m_Keys[key] != nullptr) (void)m_Keys[key]->updateLED();
        return;
    }
    (void)reconstructUDKeyItem(key);
}

}  // namespace ORVANE
