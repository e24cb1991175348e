#include "MMSExplorer/ExplorerModelData.h"

#include <algorithm>

namespace UI {

namespace {

void put(unsigned int* error, unsigned int code) {
    if (error != nullptr) *error = code;
}

bool isPassedKind(unsigned int kind) { return kind == 1 || kind == 2 || kind == 4 || kind == 8 || kind == 16; }

}  // namespace

ExplorerModelData::ExplorerModelData(ModelFramework::IModelData* modelData)
    : m_ModelData(modelData), m_Notifying(false) {
    if (m_ModelData != nullptr) (void)m_ModelData->registerObserver(*this);
}

ExplorerModelData::~ExplorerModelData() {
    if (m_ModelData != nullptr) {
        (void)m_ModelData->unregisterObserver(*this);
        (void)m_ModelData->release();
    }
}

kerr_t ExplorerModelData::registerObserver(IExplorerModelDataObserver* observer) {
    if (observer == nullptr) return KERR_FAIL;
    if (std::find(m_Observers.begin(), m_Observers.end(), observer) == m_Observers.end())
        m_Observers.push_back(observer);
    return 0;
}

kerr_t ExplorerModelData::unregisterObserver(IExplorerModelDataObserver* observer) {
    if (observer == nullptr || m_Notifying) return KERR_FAIL;
    auto it = std::find(m_Observers.begin(), m_Observers.end(), observer);
    if (it != m_Observers.end()) m_Observers.erase(it);
    return 0;
}

kerr_t ExplorerModelData::release() {
    if (!m_Notifying && m_Observers.empty()) delete this;
    return 0;
}

unsigned int ExplorerModelData::valueType(unsigned int* error) const {
    if (m_ModelData == nullptr) {
        put(error, (unsigned int)KERR_FAIL);
        return EXPLORER_TYPE_NONE;
    }
    unsigned int result = (unsigned int)KERR_FAIL;
    const unsigned int code = m_ModelData->valueType(&result);
    put(error, result);
    if (KLIB_FAILED(result)) return EXPLORER_TYPE_NONE;
    switch (code) {
        case 0: case 1: case 2: case 4: case 8: case 16: case 32: case 64: case 128: case 256:
            return code;
        default:
            return EXPLORER_TYPE_NONE;
    }
}

kerr_t ExplorerModelData::setValue(const KVariant& value) {
    if (m_ModelData == nullptr) return KERR_FAIL;
    return m_ModelData->setValue(value, 0);
}

#define EXPLORER_READ(call)                       \
    if (m_ModelData == nullptr) {                 \
        put(error, (unsigned int)KERR_FAIL);      \
        return KVariant(0);                       \
    }                                             \
    return m_ModelData->call

KVariant ExplorerModelData::value(unsigned int* error) const { EXPLORER_READ(value(false, nullptr, error)); }
KVariant ExplorerModelData::minimumValue(unsigned int* error) const { EXPLORER_READ(minimumValue(error)); }
KVariant ExplorerModelData::maximumValue(unsigned int* error) const { EXPLORER_READ(maximumValue(error)); }
KVariant ExplorerModelData::defaultValue(unsigned int* error) const { EXPLORER_READ(defaultValue(error)); }

#undef EXPLORER_READ

std::string ExplorerModelData::address(unsigned int* error) const {
    if (m_ModelData == nullptr) {
        put(error, (unsigned int)KERR_FAIL);
        return std::string();
    }
    const char* text = m_ModelData->address(error);
    return text != nullptr ? std::string(text) : std::string();
}

unsigned int ExplorerModelData::state() const {
    if (m_ModelData == nullptr) return EXPLORER_STATE_NONE;
    const unsigned int s = m_ModelData->state();
    if (s == EXPLORER_STATE_PARAMETER || s == EXPLORER_STATE_NODE || s == EXPLORER_STATE_OTHER) return s;
    return EXPLORER_STATE_INVALID;
}

void ExplorerModelData::dataChanged(const ModelFramework::IModelData&, unsigned int kind) {
    if (isPassedKind(kind)) notify(kind);
}

void ExplorerModelData::notify(unsigned int kind) {
    // An observer may register another during the walk (the list may then
    // grow, so it is indexed, never iterated); removal waits for the end.
    const bool outer = !m_Notifying;
    m_Notifying = true;
    for (size_t i = 0; i < m_Observers.size(); ++i) (void)m_Observers[i]->dataChanged(*this, kind);
    if (outer) m_Notifying = false;
}

}  // namespace UI
