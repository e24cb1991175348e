// The explorer's monitoring list: one row per picked parameter
// (MonitoringParameterListItem), followed live. Parameters come in as nodes
// of the model tree (dropped, or handed over by the explorer and the search
// window), narrowed to elements through the address decision dialog, as a
// copied row pasted back, as a row re-picked, and from list files (".alf":
// one row address a line). The Current column is edited in place; the row
// in focus drives the explorer's slider when it is an integer.
//
// Address forms: a row address "/Model/DCA:0/Fader:0/Level:0" (column 0),
// a node path "DCA/Fader/Level", a model address "DCA:0/Fader:0/Level:0".
#ifndef MMSEXPLORER_MONITORINGPARAMETERLIST_H
#define MMSEXPLORER_MONITORINGPARAMETERLIST_H

#include <QMap>
#include <QStringList>
#include <QTreeWidget>

#include "klib/klib_status.h"

class QFileDevice;
class QIODevice;

namespace UI {

class IExplorerModelData;
class IExplorerModelDataCollection;
class ItemDelegate;
class MonitoringParameterListItem;
class ParameterSlider;

class MonitoringParameterList : public QTreeWidget {
    Q_OBJECT
public:
    MonitoringParameterList(QWidget* parent, ParameterSlider* slider);
    ~MonitoringParameterList() override;

    kerr_t addModelCollection(IExplorerModelDataCollection& collection);
    // Before a model's core goes: its rows are deleted (and the slider let
    // go when it follows one of them) and its collection is forgotten.
    void removeModelCollection(const QString& modelName);
    // The same for every model.
    void releaseModels();

    kerr_t addMonitoringParameter(const QString& modelName, const QString& nodePath, unsigned int levels);
    QStringList decidNodeAddress(int mode, const QString& modelName, const QString& nodePath,
                                 const unsigned int* indices, unsigned int levels);
    kerr_t addMonitorItem(const QString& modelName, const QString& address);
    kerr_t refresh();
    kerr_t saveCore(QFileDevice& file);
    kerr_t pasteItem();
    kerr_t changeModelData(QTreeWidgetItem* item);
    kerr_t editCurrentData(QTreeWidgetItem* item);
    // The rows of list-file lines, appended; false when a line of nothing
    // but "/" ended the reading early.
    bool readListFile(QIODevice& file);

    QString fileName() const { return m_fileName; }
    QString copiedAddress() const { return m_copiedAddress; }
    ItemDelegate* itemDelegate() const { return mp_delegate; }

    static const QStringList m_headTitles;
    static const char* const mp_delimiter;
    static const char* const mp_colon;
    // What the model tree's drag carries, and the list's drop takes.
    static const char* const MODEL_NODE_FORMAT;

public slots:
    void open();
    void save();
    void saveAs();
    void toHex(bool isChecked);
    void resetColor();
    void sortAscend();
    void sortDescend();
    void doubleClicked(QTreeWidgetItem* p_item, int column);
    void pressed(QTreeWidgetItem* p_item, int column);
    void modelitemChanged(QTreeWidgetItem* p_current, QTreeWidgetItem* p_previos);
    void currentDataEdited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    IExplorerModelDataCollection* collection(const QString& modelName) const;
    // A row over data as the new last and current row; null (data given
    // back) when it cannot be made or reports a failure.
    MonitoringParameterListItem* appendRow(IExplorerModelData* data, kerr_t lookup);
    void deleteRow(QTreeWidgetItem* row);
    // Writes the rows into file, which the developer chose; a failure is
    // told and logged.
    bool writeListFile(const QString& file);

    QString m_fileName;
    QTreeWidgetItem* mp_editItem;
    QMap<QString, IExplorerModelDataCollection*> m_collections;
    ParameterSlider* mp_slider;
    QString m_copiedAddress;
    ItemDelegate* mp_delegate;
};

}  // namespace UI

#endif
