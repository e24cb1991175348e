// The list of contents files (".cnt", two lines naming a recording's
// snapshot and event list files in the same folder): the ones the user added
// and the ones recordings made, which one is selected, and the creation of a
// new recording's three files. In memory only; GUI thread only.
#ifndef ZIRAZUZIZEV_CONTENTSTABLEMODEL_H
#define ZIRAZUZIZEV_CONTENTSTABLEMODEL_H

#include <QAbstractTableModel>
#include <QFileInfo>
#include <QItemSelection>
#include <QList>
#include <QStringList>

#include "klib/klib_status.h"

namespace UI {

class ZiraZuzIzevModel;

class ContentsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ContentsTableModel(QObject* parent, ZiraZuzIzevModel* recorderModel);
    ~ContentsTableModel() override {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    kerr_t initialize() { return 0; }
    // Lists and selects the file; a file that does not exist yet is created
    // with its snapshot and its empty event list file. A path already listed
    // (the same text) is only selected. 0x80000000 and fileError when a file
    // cannot be made.
    kerr_t addContents(QFileInfo contentsFileInfo);
    kerr_t removeSelectedContents();
    kerr_t clearContentsList();
    kerr_t moveSelectPrevious();
    // byModel: a move for the recorder model, which does not stop the run.
    kerr_t moveSelectNext(bool byModel);
    kerr_t moveSelectTop(bool byModel);
    QFileInfo getSelectedFileInfo() const;
    int getNumContents() const { return m_Contents.size(); }
    bool getCanMoveSelectPrevious() const { return m_SelectedRow > 0; }
    bool getCanMoveSelectNext() const { return m_SelectedRow >= 0 && m_SelectedRow + 1 < m_Contents.size(); }
    // Whether the path text is listed.
    bool isListed(const QString& filePath) const;

signals:
    void selectRow(int rowIndex);
    void loadContentsFile(QFileInfo contentsFileInfo);
    void updateUI();
    void fileError(QString filePath);

public slots:
    void selectionChanged(QItemSelection selected, QItemSelection deselected);

private:
    kerr_t createContents(const QFileInfo& info);
    kerr_t moveSelectTo(int row, bool byModel);

    ZiraZuzIzevModel* m_RecorderModel;
    QList<QFileInfo> m_Contents;
    QStringList m_HeaderTexts;
    int m_SelectedRow = -1;
    // The model itself moves the selection: the change that follows stops nothing.
    bool m_ModelDrivenSelection = false;
};

}  // namespace UI

#endif
