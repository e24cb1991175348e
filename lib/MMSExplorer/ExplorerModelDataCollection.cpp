#include "MMSExplorer/ExplorerModelDataCollection.h"

#include <new>
#include <vector>

#include "MMSExplorer/ExplorerModelData.h"
#include "ModelFramework/ModelCore.h"

namespace UI {

namespace {

void putError(unsigned int* error, unsigned int code) {
    if (error != nullptr) *error = code;
}

}  // namespace

// Texts go to the core with their terminating NUL counted.

kerr_t ExplorerModelDataCollection::save(const std::string& path) const {
    if (m_Core == nullptr) return KERR_FAIL;
    return m_Core->save(path.c_str());
}

kerr_t ExplorerModelDataCollection::load(const std::string& path) {
    if (m_Core == nullptr) return KERR_FAIL;
    return m_Core->load(path.c_str());
}

kerr_t ExplorerModelDataCollection::getModelData(const std::string& address, IExplorerModelData*& data) const {
    if (m_Core == nullptr) return KERR_FAIL;
    ModelFramework::IModelData* modelData = nullptr;
    const kerr_t rc = m_Core->getModelData(modelData, address.c_str(), address.size() + 1);
    if (KLIB_FAILED(rc)) return rc;
    if (modelData == nullptr) return KERR_FAIL;
    ExplorerModelData* adaptor = new (std::nothrow) ExplorerModelData(modelData);
    if (adaptor == nullptr) {
        (void)modelData->release();
        data = nullptr;
        return KERR_FAIL;
    }
    data = adaptor;
    return rc;
}

std::string ExplorerModelDataCollection::name() const { return m_Core != nullptr ? m_Core->name() : std::string(); }

unsigned int ExplorerModelDataCollection::sizeOfChildNodes(const std::string& path, unsigned int* error) const {
    if (m_Core == nullptr) {
        putError(error, (unsigned int)KERR_FAIL);
        return 0;
    }
    return m_Core->sizeOfChildNodes(path.c_str(), path.size() + 1, error);
}

kerr_t ExplorerModelDataCollection::childNodeName(const std::string& path, unsigned int index,
                                                  std::string* name) const {
    if (name == nullptr) return KERR_FAIL;
    name->clear();
    if (m_Core == nullptr) return KERR_FAIL;
    unsigned int error = (unsigned int)KERR_FAIL;
    const char* child = m_Core->childNodeName(path.c_str(), path.size() + 1, index, nullptr, &error);
    if (KLIB_FAILED(error)) return (kerr_t)error;
    if (child != nullptr) *name = child;
    return (kerr_t)error;
}

unsigned int ExplorerModelDataCollection::sizeOfAddressNumber(const std::string& address, unsigned int level,
                                                            unsigned int* error) const {
    if (m_Core == nullptr) {
        putError(error, (unsigned int)KERR_FAIL);
        return 0;
    }
    std::vector<unsigned int> number(m_Core->numberAddressSize(), 0u);
    const kerr_t rc = m_Core->stringToNumber(number.data(), number.size(), address.c_str(), address.size() + 1);
    if (KLIB_FAILED(rc)) {
        putError(error, (unsigned int)rc);
        return 0;
    }
    return m_Core->sizeOfAddressNumber(number.data(), number.size(), level, error);
}

}  // namespace UI
