// The proxy every file manager table reads its model through: sorting by the
// models' sort key (never by the marking column), a plain-text search over
// chosen key columns, and the folder of a computer model behind it.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORSORTFILTERMODEL_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORSORTFILTERMODEL_H

#include <QList>
#include <QSortFilterProxyModel>
#include <QStringList>

#include "klib/klib_status.h"

namespace ORVANE {

class OrvaneEditorSortFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit OrvaneEditorSortFilterModel(QObject* parent = nullptr);
    ~OrvaneEditorSortFilterModel() override;

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    virtual kerr_t reload();
    // Toggles the lock of the row; 0x80000000 for a model without locks.
    virtual kerr_t toggleProtected(const QModelIndex& index);
    // Removes the row's file from its bank; 0x80000000 for a model without a bank.
    virtual kerr_t removeFile(const QModelIndex& index);
    // The computer model's folder; empty without one.
    virtual QString currentPath() const;
    // searchUp first moves the path to the nearest valid folder.
    virtual bool setCurrentPath(const QString& path, bool searchUp);

    void setFilterKeyColumns(const QList<int>& columns) { m_FilterKeyColumns = columns; }
    const QList<int>& filterKeyColumns() const { return m_FilterKeyColumns; }

signals:
    void tableDataChanged();
    void changeMarking(QModelIndex index);
    void droppedFile(QStringList droppedFile);

public slots:
    void onTableDataChanged();
    void onChangeMarking(QModelIndex index);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QList<int> m_FilterKeyColumns;
};

}  // namespace ORVANE

#endif
