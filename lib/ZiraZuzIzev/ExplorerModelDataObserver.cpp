#include "ZiraZuzIzev/ExplorerModelDataObserver.h"

#include <QDateTime>

#include "ZiraZuzIzev/MMSEvent.h"
#include "ZiraZuzIzev/MMSEventTableModel.h"

namespace UI {

ExplorerModelDataObserver::ExplorerModelDataObserver(IExplorerModelData* modelData, MMSEventTableModel* eventTable,
                                                     kerr_t* status)
    : m_ModelData(modelData), m_EventTable(eventTable) {
    if (m_ModelData != nullptr)
        (void)m_ModelData->registerObserver(this);
    else if (status != nullptr)
        *status = KERR_FAIL;
}

ExplorerModelDataObserver::~ExplorerModelDataObserver() {
    if (m_ModelData == nullptr) return;
    (void)m_ModelData->unregisterObserver(this);
    (void)m_ModelData->release();
}

kerr_t ExplorerModelDataObserver::dataChanged(const IExplorerModelData& modelData, unsigned int kind) {
    if (&modelData != m_ModelData) return KERR_FAIL;
    if (kind != EXPLORER_CHANGED || m_EventTable == nullptr || !m_EventTable->getIsRecording()) return 0;
    unsigned int error = 0;
    if (m_Address.isEmpty()) {
        const std::string address = modelData.address(&error);
        if (KLIB_FAILED(error)) return (kerr_t)error;
        m_Address = QString::fromUtf8(address.data(), (int)address.size());
    }
    MMSEvent event;
    event.value = modelData.value(&error);
    if (KLIB_FAILED(error)) return (kerr_t)error;
    event.time = QDateTime::currentMSecsSinceEpoch();
    event.address = m_Address;
    (void)event.checkErrorLog();
    return m_EventTable->addMMSEvent(event);
}

}  // namespace UI
