// The developer tools' collection over one model core, which it neither owns
// nor outlives: the user that made it deletes it before the core goes.
#ifndef MMSEXPLORER_EXPLORERMODELDATACOLLECTION_H
#define MMSEXPLORER_EXPLORERMODELDATACOLLECTION_H

#include "MMSExplorer/IExplorerModelData.h"

namespace ModelFramework {
class ModelCore;
}

namespace UI {

class ExplorerModelDataCollection : public IExplorerModelDataCollection {
public:
    explicit ExplorerModelDataCollection(ModelFramework::ModelCore* core) : m_Core(core) {}
    ~ExplorerModelDataCollection() override {}

    kerr_t save(const std::string& path) const override;
    kerr_t load(const std::string& path) override;
    kerr_t getModelData(const std::string& address, IExplorerModelData*& data) const override;
    std::string name() const override;
    unsigned int sizeOfChildNodes(const std::string& path, unsigned int* error = nullptr) const override;
    kerr_t childNodeName(const std::string& path, unsigned int index, std::string* name) const override;
    unsigned int sizeOfAddressNumber(const std::string& address, unsigned int level,
                                     unsigned int* error = nullptr) const override;

    ModelFramework::ModelCore* core() const { return m_Core; }

private:
    ModelFramework::ModelCore* m_Core;
};

}  // namespace UI

#endif
