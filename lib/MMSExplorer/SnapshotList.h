// The dialog "Select Snapshot": the slots of a snapshot controller as rows
// (number, name, ID), storing the current state into a slot, recalling a
// slot, and renaming a stored snapshot by editing its name.
#ifndef MMSEXPLORER_SNAPSHOTLIST_H
#define MMSEXPLORER_SNAPSHOTLIST_H

#include <string>

#include <QDialog>
#include <QModelIndex>

class QStandardItemModel;

namespace UI {

class IExplorerSnapshotController;

class SnapshotList : public QDialog {
    Q_OBJECT
public:
    SnapshotList(IExplorerSnapshotController& controller, QWidget* parent);
    ~SnapshotList() override;

    QStandardItemModel* table() const { return m_Table; }

    // A slot's snapshot ID, empty for an ID size of 0; a snapshot's name.
    static std::string idOf(IExplorerSnapshotController& controller, unsigned int index);
    static std::string nameOf(IExplorerSnapshotController& controller, const std::string& id);

public slots:
    void storeButtonPressed();
    void recallButtonPressed();
    void currentChanged(const QModelIndex& current);
    void dataChanged(const QModelIndex& topleft, const QModelIndex& bottomright);

private:
    int m_CurrentRow;
    QStandardItemModel* m_Table;
    IExplorerSnapshotController& m_Controller;
};

}  // namespace UI

#endif
