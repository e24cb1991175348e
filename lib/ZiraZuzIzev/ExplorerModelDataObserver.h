// The recorder's observer on one parameter instance: while a recording runs,
// each value change of the parameter becomes an event of the event table.
// Made by the recorder model, which owns it; GUI thread only.
#ifndef ZIRAZUZIZEV_EXPLORERMODELDATAOBSERVER_H
#define ZIRAZUZIZEV_EXPLORERMODELDATAOBSERVER_H

#include <QString>

#include "MMSExplorer/IExplorerModelData.h"

namespace UI {

class MMSEventTableModel;

class ExplorerModelDataObserver : public IExplorerModelDataObserver {
public:
    // Registers itself with modelData and gives it back at its end; without
    // one, status (when given) becomes 0x80000000.
    ExplorerModelDataObserver(IExplorerModelData* modelData, MMSEventTableModel* eventTable,
                              kerr_t* status = nullptr);
    ~ExplorerModelDataObserver() override;
    ExplorerModelDataObserver(const ExplorerModelDataObserver&) = delete;
    ExplorerModelDataObserver& operator=(const ExplorerModelDataObserver&) = delete;

    kerr_t dataChanged(const IExplorerModelData& modelData, unsigned int kind) override;

private:
    IExplorerModelData* m_ModelData;
    MMSEventTableModel* m_EventTable;
    // The parameter's address, read at its first change (it never changes).
    QString m_Address;
};

}  // namespace UI

#endif
