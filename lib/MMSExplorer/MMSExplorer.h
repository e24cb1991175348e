// The parameter-store explorer "VUV Aridaruv": every parameter model as a
// tree of nodes on the left, a live monitoring list of picked parameters on
// the right, a slider for the integer parameter in focus, model files and
// list files, a search dialog and snapshot steps. The window owns one
// collection per model core and wires its views; the views do the work.
//
// A top-level window without parent, made by the console GUI root when
// "UseMMSExplorer" is set. The root hands it every model core when the
// store is ready and lets them go (releaseModels, then the cores) when the
// store goes down; closing the window only hides it.
#ifndef MMSEXPLORER_MMSEXPLORER_H
#define MMSEXPLORER_MMSEXPLORER_H

#include <QMap>
#include <QString>

#include "OrvaneGUI/OrvaneGUIServices.h"

class QAction;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QSplitter;
class QTreeWidgetItem;

namespace UI {

class IExplorerModelDataCollection;
class IExplorerSnapshotController;
class ModelParameterList;
class MonitoringParameterList;
class ParameterSlider;

class MMSExplorer : public ORVANE::OrvaneDeveloperWindow {
    Q_OBJECT
public:
    // error receives 0 once the window is complete; it is left as it was
    // otherwise (the caller presets it).
    explicit MMSExplorer(unsigned int* error);
    ~MMSExplorer() override;

    kerr_t addModel(ModelFramework::ModelCore* core) override;
    // The rows, collections and monitored parameters of every core go; the
    // slider lets its parameter go.
    kerr_t releaseModels() override;
    kerr_t setSnapshotController(IExplorerSnapshotController* controller);
    kerr_t registerMonitorModel(QTreeWidgetItem* item);

    ModelParameterList* modelList() const { return mp_modelList; }
    MonitoringParameterList* monitoringList() const { return mp_monitoringList; }
    ParameterSlider* slider() const { return mp_slider; }
    QLabel* snapshotLabel() const { return mp_snapshotLabel; }
    QString currentSnapshotId() const { return m_CurrentSnapshotId; }
    int collectionCount() const { return m_Collections.size(); }

    // The payload of a model-tree drag of item: model name, node path (null
    // for a model row) and depth; false for a row with children.
    static bool nodePayload(QTreeWidgetItem* item, QString* modelName, QString* nodePath, unsigned int* depth);
    static QByteArray dragData(const QString& modelName, const QString& nodePath, unsigned int depth);

    static const char* const mp_delimiter;

public slots:
    kerr_t refresh() override;
    void modelListItemPressed(QTreeWidgetItem* p_item, int column);
    void modelitemDoubleClicked(QTreeWidgetItem* p_item, int column);
    void changeEditMode(bool isPreview);
    void saveData();
    void loadData();
    void searchParameter();
    void paramsliderChanged(int value);
    void openSnapshotlist();
    void store();
    void recall();
    void incbuttonPressed();
    void decbuttonPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void stepTo(unsigned int index);
    void removeCollection(const QString& name);

    QSplitter* mp_splitter = nullptr;
    ModelParameterList* mp_modelList = nullptr;
    MonitoringParameterList* mp_monitoringList = nullptr;
    ParameterSlider* mp_slider = nullptr;
    QAction* mp_snapshotListAction = nullptr;
    QAction* mp_snapshotStoreAction = nullptr;
    QAction* mp_snapshotRecallAction = nullptr;
    IExplorerSnapshotController* mp_snapshotController = nullptr;
    QLabel* mp_snapshotLabel = nullptr;
    QString m_CurrentSnapshotId;
    QMap<QString, IExplorerModelDataCollection*> m_Collections;
    QGroupBox* mp_stepBox = nullptr;
};

}  // namespace UI

#endif
