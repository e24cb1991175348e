// The adaptor over one model data object of a model core: reads and writes
// pass through, change notifications reach the adaptor's own observers in
// registration order. Made only by ExplorerModelDataCollection::getModelData
// and destroyed only by release().
#ifndef MMSEXPLORER_EXPLORERMODELDATA_H
#define MMSEXPLORER_EXPLORERMODELDATA_H

#include <vector>

#include "MMSExplorer/IExplorerModelData.h"
#include "ModelFramework/IModelData.h"

namespace UI {

class ExplorerModelData : public IExplorerModelData, public ModelFramework::IModelDataObserver {
public:
    // Registers itself with the model data, whose reference it takes over.
    explicit ExplorerModelData(ModelFramework::IModelData* modelData);
    ExplorerModelData(const ExplorerModelData&) = delete;
    ExplorerModelData& operator=(const ExplorerModelData&) = delete;

    kerr_t registerObserver(IExplorerModelDataObserver* observer) override;
    kerr_t unregisterObserver(IExplorerModelDataObserver* observer) override;
    kerr_t release() override;
    unsigned int valueType(unsigned int* error = nullptr) const override;
    kerr_t setValue(const KVariant& value) override;
    KVariant value(unsigned int* error = nullptr) const override;
    KVariant minimumValue(unsigned int* error = nullptr) const override;
    KVariant maximumValue(unsigned int* error = nullptr) const override;
    KVariant defaultValue(unsigned int* error = nullptr) const override;
    std::string address(unsigned int* error = nullptr) const override;
    unsigned int state() const override;

    // The model framework's call: kinds 1, 2, 4, 8 and 16 are passed on.
    void dataChanged(const ModelFramework::IModelData& data, unsigned int kind) override;

    void notify(unsigned int kind);

private:
    // Through release() only; gives the model data back.
    ~ExplorerModelData() override;

    ModelFramework::IModelData* m_ModelData;
    bool m_Notifying;
    std::vector<IExplorerModelDataObserver*> m_Observers;
};

}  // namespace UI

#endif
