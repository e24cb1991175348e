#include "MMSExplorer/MMSExplorer.h"

#include <new>
#include <string>

#include <QAction>
#include <QDataStream>
#include <QDrag>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "MMSExplorer/ExplorerDialogs.h"
#include "MMSExplorer/ExplorerModelDataCollection.h"
#include "MMSExplorer/IExplorerSnapshotController.h"
#include "MMSExplorer/MMSExplorerDesign.h"
#include "MMSExplorer/ModelParameterList.h"
#include "MMSExplorer/MonitoringParameterList.h"
#include "MMSExplorer/ParameterSlider.h"
#include "MMSExplorer/SearchParameterWindow.h"
#include "MMSExplorer/SnapshotList.h"

namespace UI {

const char* const MMSExplorer::mp_delimiter = "/";

namespace {

QPushButton* stepButton(const char* icon) {
    QPushButton* b = new (std::nothrow) QPushButton();
    if (b == nullptr) return nullptr;
    b->setMaximumSize(QSize(20, 20));
    b->setIcon(QIcon(QLatin1String(icon)));
    return b;
}

}  // namespace

MMSExplorer::MMSExplorer(unsigned int* error) {
    MMSExplorerDesign form;
    form.setupUi(this);

    mp_slider = new (std::nothrow) ParameterSlider(Qt::Horizontal, this);
    mp_modelList = new (std::nothrow) ModelParameterList(this);
    mp_monitoringList = new (std::nothrow) MonitoringParameterList(this, mp_slider);

    if (mp_modelList != nullptr) {
        connect(mp_modelList, &QTreeWidget::itemPressed, this, &MMSExplorer::modelListItemPressed);
        connect(mp_modelList, &QTreeWidget::itemDoubleClicked, this, &MMSExplorer::modelitemDoubleClicked);
    }
    if (mp_monitoringList != nullptr) {
        connect(form.action_monitoring_open, &QAction::triggered, mp_monitoringList, &MonitoringParameterList::open);
        connect(form.action_monitoring_save, &QAction::triggered, mp_monitoringList, &MonitoringParameterList::save);
        connect(form.action_monitoring_save_as, &QAction::triggered, mp_monitoringList,
                &MonitoringParameterList::saveAs);
        connect(form.action_toHex, &QAction::triggered, mp_monitoringList, &MonitoringParameterList::toHex);
        connect(form.action_resetColor, &QAction::triggered, mp_monitoringList,
                &MonitoringParameterList::resetColor);
        connect(form.action_sortAscend, &QAction::triggered, mp_monitoringList,
                &MonitoringParameterList::sortAscend);
        connect(form.action_sortDescend, &QAction::triggered, mp_monitoringList,
                &MonitoringParameterList::sortDescend);
    }
    connect(form.action_prm_load, &QAction::triggered, this, &MMSExplorer::loadData);
    connect(form.action_prm_save, &QAction::triggered, this, &MMSExplorer::saveData);
    connect(form.action_preview, &QAction::triggered, this, &MMSExplorer::changeEditMode);
    connect(form.action_snapshot_store, &QAction::triggered, this, &MMSExplorer::store);
    connect(form.action_snapshot_recall, &QAction::triggered, this, &MMSExplorer::recall);
    connect(form.action_snapshot, &QAction::triggered, this, &MMSExplorer::openSnapshotlist);
    connect(form.action_refresh, &QAction::triggered, this, &MMSExplorer::refresh);
    connect(form.action_search_open, &QAction::triggered, this, &MMSExplorer::searchParameter);

    mp_splitter = new (std::nothrow) QSplitter(this);
    QPushButton* dec = stepButton(":/MMSExplorer/Snapshot_DEC");
    QPushButton* inc = stepButton(":/MMSExplorer/Snapshot_INC");
    mp_stepBox = new (std::nothrow) QGroupBox();
    QVBoxLayout* stepLayout = new (std::nothrow) QVBoxLayout();
    mp_snapshotLabel = new (std::nothrow) QLabel();

    if (mp_slider == nullptr || mp_modelList == nullptr || mp_monitoringList == nullptr || mp_splitter == nullptr ||
        dec == nullptr || inc == nullptr || mp_stepBox == nullptr || stepLayout == nullptr ||
        mp_snapshotLabel == nullptr) {
        delete mp_snapshotLabel;
        delete stepLayout;
        delete mp_stepBox;
        delete inc;
        delete dec;
        delete mp_splitter;
        // The monitoring list holds the slider: both go.
        delete mp_monitoringList;
        delete mp_modelList;
        delete mp_slider;
        mp_snapshotLabel = nullptr;
        mp_stepBox = nullptr;
        mp_splitter = nullptr;
        mp_monitoringList = nullptr;
        mp_modelList = nullptr;
        mp_slider = nullptr;
        return;
    }

    mp_splitter->addWidget(mp_modelList);
    mp_splitter->addWidget(mp_monitoringList);
    // Set once the panes exist: the splitter drops factors of panes it has not.
    mp_splitter->setStretchFactor(0, 0);
    mp_splitter->setStretchFactor(1, 1);
    setCentralWidget(mp_splitter);

    mp_snapshotLabel->setMinimumWidth(150);
    mp_snapshotLabel->setMaximumHeight(30);
    mp_snapshotLabel->setFrameShape(QFrame::Box);
    mp_snapshotLabel->setFrameShadow(QFrame::Sunken);
    mp_snapshotLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    mp_snapshotLabel->setText(QStringLiteral("------------------"));
    mp_snapshotLabel->installEventFilter(this);
    form.toolBar->insertWidget(form.action_snapshot_store, mp_snapshotLabel);

    mp_slider->setMinimumWidth(200);
    mp_slider->setMaximumHeight(40);
    mp_slider->setFixedSize(200, 30);
    form.toolBar->addWidget(mp_slider);

    connect(dec, &QPushButton::pressed, this, &MMSExplorer::decbuttonPressed);
    connect(inc, &QPushButton::pressed, this, &MMSExplorer::incbuttonPressed);
    mp_stepBox->setMaximumSize(QSize(20, 45));
    stepLayout->setContentsMargins(0, 0, 0, 0);
    stepLayout->setSpacing(0);
    stepLayout->addWidget(dec);
    stepLayout->addWidget(inc);
    mp_stepBox->setLayout(stepLayout);
    mp_stepBox->installEventFilter(this);
    form.toolBar->insertWidget(form.action_snapshot_store, mp_stepBox);

    mp_snapshotListAction = form.action_snapshot;
    mp_snapshotStoreAction = form.action_snapshot_store;
    mp_snapshotRecallAction = form.action_snapshot_recall;
    if (error != nullptr) *error = 0;
}

MMSExplorer::~MMSExplorer() {
    // The rows and the slider let their parameters go while the collections
    // (and, at the GUI root's end, the cores) are still there.
    (void)releaseModels();
}

kerr_t MMSExplorer::addModel(ModelFramework::ModelCore* core) {
    if (core == nullptr) return KERR_FAIL;
    ExplorerModelDataCollection* collection = new (std::nothrow) ExplorerModelDataCollection(core);
    if (collection == nullptr) return KERR_FAIL;
    const QString name = QString::fromStdString(collection->name());
    // A model of a name held before replaces it whole: its rows go with it.
    removeCollection(name);
    m_Collections.insert(name, collection);
    kerr_t rc = 0;
    if (mp_modelList != nullptr) {
        rc = mp_modelList->setModel(*collection);
        if (KLIB_FAILED(rc)) return KERR_FAIL;
    }
    if (mp_monitoringList != nullptr) rc = mp_monitoringList->addModelCollection(*collection);
    return KLIB_FAILED(rc) ? KERR_FAIL : rc;
}

void MMSExplorer::removeCollection(const QString& name) {
    IExplorerModelDataCollection* old = m_Collections.value(name, nullptr);
    if (old == nullptr) return;
    if (mp_monitoringList != nullptr) mp_monitoringList->removeModelCollection(name);
    if (mp_modelList != nullptr) mp_modelList->removeModel(*old);
    m_Collections.remove(name);
    delete old;
}

kerr_t MMSExplorer::releaseModels() {
    if (mp_slider != nullptr) (void)mp_slider->changeModelData(nullptr);
    for (const QString& name : m_Collections.keys()) removeCollection(name);
    return 0;
}

kerr_t MMSExplorer::refresh() {
    if (mp_monitoringList != nullptr) (void)mp_monitoringList->refresh();
    if (mp_slider != nullptr) (void)mp_slider->update();
    return 0;
}

kerr_t MMSExplorer::setSnapshotController(IExplorerSnapshotController* controller) {
    if (controller == nullptr || mp_snapshotController != nullptr) return KERR_FAIL;
    mp_snapshotController = controller;
    if (mp_snapshotListAction != nullptr) mp_snapshotListAction->setEnabled(true);
    return 0;
}

bool MMSExplorer::nodePayload(QTreeWidgetItem* item, QString* modelName, QString* nodePath, unsigned int* depth) {
    if (item == nullptr || item->childCount() > 0) return false;
    QStringList names;
    for (QTreeWidgetItem* up = item; up != nullptr; up = up->parent()) names.prepend(up->text(0));
    *depth = (unsigned int)names.size() - 1;
    *modelName = names.takeFirst();
    *nodePath = names.isEmpty() ? QString() : names.join(QLatin1String(mp_delimiter));
    return true;
}

QByteArray MMSExplorer::dragData(const QString& modelName, const QString& nodePath, unsigned int depth) {
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_6);
    out << modelName << nodePath << QString::number(depth);
    return data;
}

void MMSExplorer::modelListItemPressed(QTreeWidgetItem* p_item, int) {
    QString modelName, nodePath;
    unsigned int depth = 0;
    if (!nodePayload(p_item, &modelName, &nodePath, &depth)) return;
    QMimeData* mime = new QMimeData;
    mime->setData(QLatin1String(MonitoringParameterList::MODEL_NODE_FORMAT), dragData(modelName, nodePath, depth));
    QPointer<QDrag> drag(new QDrag(this));
    drag->setMimeData(mime);
    (void)explorerDialogs().drag(*drag, Qt::MoveAction);
    if (drag) drag->deleteLater();
}

kerr_t MMSExplorer::registerMonitorModel(QTreeWidgetItem* item) {
    QString modelName, nodePath;
    unsigned int depth = 0;
    if (mp_monitoringList == nullptr || !nodePayload(item, &modelName, &nodePath, &depth)) return KERR_FAIL;
    return mp_monitoringList->addMonitoringParameter(modelName, nodePath, depth);
}

void MMSExplorer::modelitemDoubleClicked(QTreeWidgetItem* p_item, int) { (void)registerMonitorModel(p_item); }

void MMSExplorer::changeEditMode(bool) {}

namespace {

QString report(const QStringList& files) {
    QString message;
    for (const QString& f : files)
        if (!f.isEmpty()) message += f + QLatin1Char('\n');
    return message;
}

}  // namespace

void MMSExplorer::saveData() {
    QString message = report(mp_modelList != nullptr ? mp_modelList->store() : QStringList());
    if (message.isEmpty()) message = QStringLiteral("No files were saved!");
    explorerDialogs().information(this, tr("Store data to files"), message);
}

void MMSExplorer::loadData() {
    QString message = report(mp_modelList != nullptr ? mp_modelList->recall() : QStringList());
    if (message.isEmpty()) message = QStringLiteral("No files were loaded!");
    explorerDialogs().information(this, tr("Load data from files"), message);
}

void MMSExplorer::searchParameter() {
    if (mp_modelList == nullptr || mp_monitoringList == nullptr) return;
    SearchParameterWindow window;
    window.setModelParameterList(mp_modelList);
    window.setMonitoringParameterList(mp_monitoringList);
    explorerDialogs().runModeless(window);
}

void MMSExplorer::paramsliderChanged(int value) {
    IExplorerModelData* data = mp_slider != nullptr ? mp_slider->modelData() : nullptr;
    if (data == nullptr) return;
    switch (data->valueType()) {
        case EXPLORER_TYPE_S8: case EXPLORER_TYPE_S16: case EXPLORER_TYPE_S32:
            (void)data->setValue(KVariant(value));
            break;
        case EXPLORER_TYPE_U8: case EXPLORER_TYPE_U16: case EXPLORER_TYPE_U32:
            (void)data->setValue(KVariant((unsigned int)value));
            break;
        case EXPLORER_TYPE_STRING: {
            const QByteArray text = QByteArray::number(value);
            KVariant v;
            (void)v.setString(text.constData(), (unsigned int)text.size());
            (void)data->setValue(v);
            break;
        }
        default:
            break;
    }
}

void MMSExplorer::openSnapshotlist() {
    if (mp_snapshotController == nullptr) return;
    SnapshotList list(*mp_snapshotController, this);
    (void)explorerDialogs().exec(list);
}

void MMSExplorer::store() {
    if (mp_snapshotController == nullptr || m_CurrentSnapshotId.isEmpty()) return;
    (void)mp_snapshotController->storeSnapshot(m_CurrentSnapshotId.toLocal8Bit().constData());
}

void MMSExplorer::recall() {
    if (mp_snapshotController == nullptr || m_CurrentSnapshotId.isEmpty()) return;
    (void)mp_snapshotController->recallSnapshot(m_CurrentSnapshotId.toLocal8Bit().constData());
}

void MMSExplorer::incbuttonPressed() {
    if (mp_snapshotController == nullptr) return;
    const long long start =
        m_CurrentSnapshotId.isEmpty()
            ? -1
            : (long long)mp_snapshotController->indexOfSnapshot(m_CurrentSnapshotId.toLocal8Bit().constData(), nullptr);
    const unsigned int count = mp_snapshotController->snapshotCount(nullptr);
    for (long long i = start + 1; i < (long long)count; ++i) {
        if (mp_snapshotController->isSnapshotStored((unsigned int)i, nullptr)) {
            stepTo((unsigned int)i);
            return;
        }
    }
}

void MMSExplorer::decbuttonPressed() {
    if (mp_snapshotController == nullptr || m_CurrentSnapshotId.isEmpty()) return;
    const unsigned int index =
        mp_snapshotController->indexOfSnapshot(m_CurrentSnapshotId.toLocal8Bit().constData(), nullptr);
    for (unsigned int i = index; i-- > 0;) {
        if (mp_snapshotController->isSnapshotStored(i, nullptr)) {
            stepTo(i);
            return;
        }
    }
}

void MMSExplorer::stepTo(unsigned int index) {
    if (mp_snapshotController->snapshotIdSize(nullptr) == 0) return;
    const std::string id = SnapshotList::idOf(*mp_snapshotController, index);
    m_CurrentSnapshotId = QString::fromLocal8Bit(id.c_str());
    mp_snapshotLabel->setText(QString::asprintf("%03d: ", (int)index) +
                              QString::fromLocal8Bit(SnapshotList::nameOf(*mp_snapshotController, id).c_str()));
    mp_snapshotStoreAction->setEnabled(true);
    mp_snapshotRecallAction->setEnabled(true);
}

bool MMSExplorer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && watched != nullptr &&
        (watched == mp_snapshotLabel || watched == mp_stepBox)) {
        if (static_cast<QWheelEvent*>(event)->angleDelta().y() < 0) incbuttonPressed();
        else decbuttonPressed();
    }
    return OrvaneDeveloperWindow::eventFilter(watched, event);
}

void MMSExplorer::keyPressEvent(QKeyEvent* event) {
    OrvaneDeveloperWindow::keyPressEvent(event);
    if (event->key() == Qt::Key_Return && mp_modelList != nullptr)
        (void)registerMonitorModel(mp_modelList->currentItem());
}

}  // namespace UI
