// The explorer's model tree: one top-level row per model (ticked: taking
// part in storing and loading model files), its node tree below it, and on
// every model row a selector that assigns one model file to the model. A
// model file "<model> - <name>.kmp" in the current directory holds the
// export block of the model's whole root, as the model core writes it.
#ifndef MMSEXPLORER_MODELPARAMETERLIST_H
#define MMSEXPLORER_MODELPARAMETERLIST_H

#include <string>

#include <QIcon>
#include <QMap>
#include <QStringList>
#include <QTreeWidget>

#include "klib/klib_status.h"

class QComboBox;

namespace UI {

class IExplorerModelDataCollection;

class ModelParameterList : public QTreeWidget {
    Q_OBJECT
public:
    explicit ModelParameterList(QWidget* parent);

    // The tree's own model stays the tree widget's: this adds a model row.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    kerr_t setModel(IExplorerModelDataCollection& collection);
#pragma GCC diagnostic pop
    kerr_t makeModelList(QTreeWidgetItem& parent, const std::string& path, IExplorerModelDataCollection& collection);
    kerr_t updateFiles(QTreeWidgetItem& modelRow);
    // One text per ticked model row, in row order: the file name written
    // (read), or empty when nothing was.
    QStringList store();
    QString store(QTreeWidgetItem& modelRow);
    QStringList recall();
    QString recall(QTreeWidgetItem& modelRow);
    // The full path of the row's assigned model file; empty when none is.
    QString assignedFilePath(QTreeWidgetItem& row);
    // Before a model's core goes: its rows go, and its collection is no
    // longer used.
    void removeModel(const IExplorerModelDataCollection& collection);

    QComboBox* fileSelector(QTreeWidgetItem& modelRow) const;
    IExplorerModelDataCollection* collectionOf(QTreeWidgetItem& modelRow) const;

    static const QStringList HEADER_TITLES;
    static const char* const MODELPARAM_FILE_EXTENSION;

public slots:
    void fileAssignChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString fileName(QTreeWidgetItem& modelRow, const QString& entry) const;
    // The row's assigned model file written (read); its name, or empty.
    QString modelFile(QTreeWidgetItem& modelRow, bool write);
    QStringList everyTicked(QString (ModelParameterList::*one)(QTreeWidgetItem&));
    // The name the developer gives a new model file of the row; false when
    // cancelled or refused.
    bool askNewFileName(QTreeWidgetItem& modelRow, QString* name);

    QMap<QTreeWidgetItem*, IExplorerModelDataCollection*> m_Collections;
    QIcon m_ModelIcon;
};

}  // namespace UI

#endif
