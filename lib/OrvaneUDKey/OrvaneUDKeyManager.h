// Owns the executors of the six user-defined keys A to F and of the eleven
// DAW remote key items: builds each key's executor from its assignment in
// bank 0, rebuilds it when the assignment changes, refreshes the LEDs when
// the fader bank or the DAW-key switch changes, and routes panel key events
// to the executor of the key (the DAW items while the DAW remote bank or
// the DAW keys are on). GUI thread only.
#ifndef ORVANEUDKEY_ORVANEUDKEYMANAGER_H
#define ORVANEUDKEY_ORVANEUDKEYMANAGER_H

#include "ModelFramework/IModelData.h"
#include "OrvaneGUI/OrvaneGUIServices.h"

namespace ORVANE {

class OrvaneUDKey;

class OrvaneUDKeyManager : public IOrvaneUDKeyManager, public ModelFramework::IModelDataObserver {
public:
    static constexpr unsigned int kKeyCount = 6;
    static constexpr unsigned int kDAWKeyCount = 11;

    explicit OrvaneUDKeyManager(ModelFramework::IModelDataCollection& collection);
    ~OrvaneUDKeyManager() override;

    // 0x80000000 for a null collection (nothing observed or built).
    kerr_t setModelDataCollection(ModelFramework::IModelDataCollection* collection);
    kerr_t constractDAWUdKey();
    // 0x80000000 for a key above 5 or a key without its assignment models
    // (it stays without executor).
    kerr_t reconstructUDKeyItem(unsigned int key);
    kerr_t deleteUDKeyItem(unsigned int key);
    kerr_t refreshAllKeys() override;
    kerr_t updateAllKeys() override;
    OrvaneUDKey* getUDKeyItem(const UIWidgets::PanelId& id) const;
    kerr_t panelButtonPress(const UIWidgets::PanelId& id) override;
    kerr_t panelButtonHold(const UIWidgets::PanelId& id) override;
    kerr_t panelButtonRepeat(const UIWidgets::PanelId& id) override;
    kerr_t panelButtonRelease(const UIWidgets::PanelId& id) override;
    void dataChanged(const ModelFramework::IModelData& data, unsigned int reason) override;

    unsigned int getFaderBankNo() const;
    bool isDAWKeysEnable() const;
    OrvaneUDKey* key(unsigned int index) const { return index < kKeyCount ? m_Keys[index] : nullptr; }
    OrvaneUDKey* dawKey(unsigned int index) const { return index < kDAWKeyCount ? m_DAWKeys[index] : nullptr; }

private:
    ModelFramework::IModelData* observe(const char* address);
    void release(ModelFramework::IModelData*& model);
    void updateDAWKeys();
    bool isDAWMode() const;

    ModelFramework::IModelDataCollection* m_Collection = nullptr;
    ModelFramework::IModelData* m_BankModel = nullptr;
    ModelFramework::IModelData* m_DAWKeysModel = nullptr;
    ModelFramework::IModelData* m_FunctionModels[kKeyCount] = {};
    ModelFramework::IModelData* m_Parameter1Models[kKeyCount] = {};
    ModelFramework::IModelData* m_Parameter2Models[kKeyCount] = {};
    OrvaneUDKey* m_Keys[kKeyCount] = {};
    OrvaneUDKey* m_DAWKeys[kDAWKeyCount] = {};
};

}  // namespace ORVANE

#endif
