// The parameters of one effect slot as the simple model "FxModel": parameter
// i is bank value i of the slot, named, ranged and typed by the parameter
// table of the slot's current effect type. A screen wraps it in a
// SimpleModelCore and addresses the parameters as "$" plus their name.
//
// The access observes the slot's plug-in name (and follows it with its
// table) and its 64 bank values (and tells the core). Writes run the
// parameter's change handler first. GUI thread only; no locks.
#ifndef FXAPI_FXMODELACCESS_H
#define FXAPI_FXMODELACCESS_H

#include "FxAPI/fxapi_FxParamInfo.h"
#include "ModelFramework/IModelData.h"
#include "ModelFramework/ISimpleModelAccess.h"

namespace FXAPI {

class FxModelAccess : public ModelFramework::ISimpleModelAccess, public ModelFramework::IModelDataObserver {
public:
    static constexpr unsigned int kValueCount = 64;
    static constexpr unsigned int kAddressSize = 64;

    FxModelAccess();
    ~FxModelAccess() override;
    FxModelAccess(const FxModelAccess&) = delete;
    FxModelAccess& operator=(const FxModelAccess&) = delete;

    // Stores the collection the slot data comes from; clears the callback.
    kerr_t initialize(ModelFramework::IModelDataCollection* collection);
    // Follows rack (insert false) or insert slot n; with initialise the new
    // type's defaults (0 past its table) and its library name are written.
    // 0x80000000 without collection or when the slot has no plug-in name.
    kerr_t changeFxId(bool insert, unsigned int slot, bool initialise);
    // Reads the held plug-in name again; changeFxType's answer.
    kerr_t refreshFxType();
    // Gives up every held handle.
    kerr_t release();
    kerr_t convertMeterAddress(unsigned int& index, const char* text) const;

    const FxAddressConverter& converter() const { return m_Converter; }

    // ISimpleModelAccess
    kerr_t setCallback(ModelFramework::ISimpleModelAccessCallback* callback) override;
    const char* modelName() const override { return "FxModel"; }
    kerr_t convertAddress(unsigned int& number, const char* text) const override;
    unsigned int addressNum() const override { return kValueCount; }
    const char* address(unsigned int number) const override;
    unsigned int type(unsigned int number) const override;
    kerr_t minimumValue(unsigned int number, KVariant& value) const override;
    kerr_t maximumValue(unsigned int number, KVariant& value) const override;
    kerr_t defaultValue(unsigned int number, KVariant& value) const override;
    kerr_t nominalValue(unsigned int number, KVariant& value) const override;
    kerr_t scaleValue(unsigned int number, unsigned int& scaling) const override;
    kerr_t stepValue(unsigned int number, KVariant& value) const override;
    const char* unitString(unsigned int number) const override;
    kerr_t kind(unsigned int number, unsigned int& kind) const override;
    // runHandler: run the parameter's change handler first. A handler that
    // refuses (it could not read or write what it needs) fails the write.
    kerr_t setValue(unsigned int number, const KVariant& value, unsigned char level, bool runHandler) override;
    kerr_t value(unsigned int number, KVariant& value, unsigned char* tag) const override;

    // IModelDataObserver
    void dataChanged(const ModelFramework::IModelData& data, unsigned int reason) override;

private:
    const FxAddressInfo* record(unsigned int number) const;
    ModelFramework::IModelData* fetch(const char* format, unsigned int slot, int index = -1);
    void drop(ModelFramework::IModelData*& data);
    kerr_t followPluginName();

    ModelFramework::IModelDataCollection* m_Collection;
    ModelFramework::ISimpleModelAccessCallback* m_Callback;
    ModelFramework::IModelData* m_PluginName;
    ModelFramework::IModelData* m_Values[kValueCount];
    FxAddressConverter m_Converter;
};

}  // namespace FXAPI

#endif
