/*
 * Lets the user store, recall and rename snapshots through a controller, with a table whose row
 * number is also the controller's slot index. The constructor fills the table from the controller;
 * a click then sets m_CurrentRow, which the store and recall buttons act on. Edits of a name come
 * back through the model's dataChanged signal and are matched to their snapshot by the ID text in
 * column 2. The results of the controller's storing, recalling and naming calls are dropped, so
 * the dialog reports no failure of them.
 */
#include "MMSExplorer/SnapshotList.h"

#include <string.h>

#include <new>
#include <string>

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTreeView>

#include "MMSExplorer/ExplorerForms_p.h"
#include "MMSExplorer/IExplorerSnapshotController.h"

namespace UI {

namespace {

const char kSnapshotContext[] = "SnapshotListDesign";


// Pads to at least three digits: 7 becomes "007", while 1000 keeps its four.
QString slotNumber(int index) { return QString::asprintf("%03d", index); }

// Gives null when the allocation fails, so callers check their cells before use.
QStandardItem* cell(const QString& text, bool editable) {
    QStandardItem* item = new (std::nothrow) QStandardItem(text);
    if (item != nullptr) item->setEditable(editable);
    return item;
}

// The form lives while the dialog is built; the dialog finds its buttons by
// name afterwards.
struct SnapshotListDesign {
    QTreeView* mp_snapshotList = nullptr;

    void setupUi(QDialog* dialog) {
        if (dialog->objectName().isEmpty()) dialog->setObjectName(QStringLiteral("SnapshotListDesign"));
        dialog->resize(500, 485);
        dialog->setMaximumSize(QSize(16777215, 16777215));
        QGridLayout* gridLayout = new QGridLayout(dialog);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        mp_snapshotList = new QTreeView(dialog);
        mp_snapshotList->setObjectName(QStringLiteral("mp_snapshotList"));
        mp_snapshotList->setRootIsDecorated(false);
        gridLayout->addWidget(mp_snapshotList, 0, 0);
        QHBoxLayout* horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        QPushButton* store = new QPushButton(dialog);
        // The object names are what findChild looks up later, so a change here must be made in
        // those calls too.
        store->setObjectName(QStringLiteral("mp_storebutton"));
        horizontalLayout->addWidget(store);
        QPushButton* recall = new QPushButton(dialog);
        recall->setObjectName(QStringLiteral("mp_recallbutton"));
        horizontalLayout->addWidget(recall);
        // The expanding spacer keeps store and recall at the left and pushes close to the right
        // edge.
        horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        QPushButton* close = new QPushButton(dialog);
        close->setObjectName(QStringLiteral("m_closebutton"));
        horizontalLayout->addWidget(close);
        gridLayout->addLayout(horizontalLayout, 1, 0);

        dialog->setWindowTitle(formText(kSnapshotContext, "Select Snapshot"));
        store->setText(formText(kSnapshotContext, "store"));
        recall->setText(formText(kSnapshotContext, "recall"));
        close->setText(formText(kSnapshotContext, "close"));
        // Store, recall and rename reach the controller at once, so closing has nothing left to
        // apply or undo.
        QObject::connect(close, &QPushButton::pressed, dialog, &QDialog::reject);
        QMetaObject::connectSlotsByName(dialog);
    }
};

}  // namespace

// The controller is kept by reference and must outlive the dialog. A row of -1 means that nothing
// has been clicked yet.
SnapshotList::SnapshotList(IExplorerSnapshotController& controller, QWidget* parent)
    : QDialog(parent, Qt::Dialog), m_CurrentRow(-1), m_Table(new QStandardItemModel(this)), m_Controller(controller) {
    SnapshotListDesign form;
    form.setupUi(this);

    const unsigned int count = m_Controller.snapshotCount(nullptr);
    const size_t idSize = m_Controller.snapshotIdSize(nullptr);
    // With an ID size of 0 the setup ends here: the view gets no model, and store and recall stay
    // unconnected.
    if (idSize == 0) return;
    for (unsigned int i = 0; i < count; ++i) {
        QStandardItem* number = cell(slotNumber((int)i), false);
        QStandardItem* name = cell(QString(), false);
        QStandardItem* idCell = cell(QString(), false);
        // Deleting a null cell does nothing, so all three can go the same way. Stopping the loop
        // instead of skipping a slot keeps row numbers equal to slot indexes.
        if (number == nullptr || name == nullptr || idCell == nullptr) {
            delete number;
            delete name;
            delete idCell;
            break;
        }
        // An empty slot keeps a read-only name, as there is no snapshot ID yet to set a name for.
        if (m_Controller.isSnapshotStored(i, nullptr)) {
            name->setEditable(true);
            const std::string id = idOf(m_Controller, i);
            idCell->setText(QString::fromLocal8Bit(id.c_str()));
            name->setText(QString::fromLocal8Bit(nameOf(m_Controller, id).c_str()));
        }
        m_Table->appendRow(QList<QStandardItem*>() << number << name << idCell);
    }
    m_Table->setHorizontalHeaderLabels(QStringList() << tr("Number") << tr("Name") << tr("ID"));
    form.mp_snapshotList->setModel(m_Table);
    QPushButton* store = findChild<QPushButton*>(QStringLiteral("mp_storebutton"));
    QPushButton* recall = findChild<QPushButton*>(QStringLiteral("mp_recallbutton"));
    store->setEnabled(false);
    recall->setEnabled(false);
    connect(form.mp_snapshotList, &QTreeView::clicked, this, &SnapshotList::currentChanged);
    connect(m_Table, &QStandardItemModel::dataChanged, this, &SnapshotList::dataChanged);
    connect(store, &QPushButton::pressed, this, &SnapshotList::storeButtonPressed);
    connect(recall, &QPushButton::pressed, this, &SnapshotList::recallButtonPressed);
}

SnapshotList::~SnapshotList() {}

// Zero-filled buffers of the sizes the controller gives; its texts are taken
// up to their NUL or the buffer's end, whether it ended them or not.
std::string SnapshotList::idOf(IExplorerSnapshotController& controller, unsigned int index) {
    const size_t size = controller.snapshotIdSize(nullptr);
    if (size == 0) return std::string();
    std::string buffer(size, '\0');
    (void)controller.snapshotId(index, &buffer[0], size);
    // Cuts the zero padding: "ab" in a buffer of 16 becomes a string of length 2, and a text that
    // fills the buffer is kept whole.
    buffer.resize(strnlen(buffer.c_str(), size));
    return buffer;
}

std::string SnapshotList::nameOf(IExplorerSnapshotController& controller, const std::string& id) {
    // One byte more than the reported size leaves room for the NUL, and a reported size of 0 still
    // gives a buffer to point into.
    const size_t size = controller.snapshotNameSize(id.c_str(), nullptr) + 1;
    std::string buffer(size, '\0');
    (void)controller.snapshotName(id.c_str(), &buffer[0], size);
    buffer.resize(strnlen(buffer.c_str(), size));
    return buffer;
}

// Any clicked row can be stored into, but only a filled slot can be recalled. The row is tested
// first, so a negative one is never cast to a slot index.
void SnapshotList::currentChanged(const QModelIndex& current) {
    m_CurrentRow = current.row();
    if (QPushButton* store = findChild<QPushButton*>(QStringLiteral("mp_storebutton"))) store->setEnabled(true);
    if (QPushButton* recall = findChild<QPushButton*>(QStringLiteral("mp_recallbutton")))
        recall->setEnabled(m_CurrentRow >= 0 && m_Controller.isSnapshotStored((unsigned int)m_CurrentRow, nullptr));
}

void SnapshotList::storeButtonPressed() {
    if (m_CurrentRow < 0) return;
    const unsigned int row = (unsigned int)m_CurrentRow;
    if (m_Controller.snapshotIdSize(nullptr) == 0) return;
    // A filled slot is overwritten under its existing ID; its name and table row stay as they are.
    if (m_Controller.isSnapshotStored(row, nullptr)) {
        (void)m_Controller.storeSnapshot(idOf(m_Controller, row).c_str());
        return;
    }
    (void)m_Controller.createSnapshot(row);
    // Read after createSnapshot, since the slot was empty until then.
    const std::string idText = idOf(m_Controller, row);
    QStandardItem* number = cell(slotNumber(m_CurrentRow), false);
    QStandardItem* name = cell(QString(), true);
    QStandardItem* idCell = cell(QString::fromLocal8Bit(idText.c_str()), false);
    // Without cells to show it, the new snapshot is removed again, so that the table and the
    // controller still agree on the slot.
    if (number == nullptr || name == nullptr || idCell == nullptr) {
        delete number;
        delete name;
        delete idCell;
        (void)m_Controller.removeSnapshot(idText.c_str());
        return;
    }
    m_Table->setItem(m_CurrentRow, 0, number);
    m_Table->setItem(m_CurrentRow, 1, name);
    // Placing a cell makes the model emit dataChanged, so the slot below runs here and passes the
    // ID text as the name. The setSnapshotName call at the end sets the name back to empty,
    // matching the name cell.
    m_Table->setItem(m_CurrentRow, 2, idCell);
    (void)m_Controller.storeSnapshot(idText.c_str());
    (void)m_Controller.setSnapshotName(idText.c_str(), "");
}

void SnapshotList::recallButtonPressed() {
    // The slot is asked again here rather than relying on the button state, which was set at the
    // last click.
    if (m_CurrentRow < 0 || !m_Controller.isSnapshotStored((unsigned int)m_CurrentRow, nullptr)) return;
    if (m_Controller.snapshotIdSize(nullptr) == 0) return;
    (void)m_Controller.recallSnapshot(idOf(m_Controller, (unsigned int)m_CurrentRow).c_str());
}

// Number and ID cells are read-only, so a user's edit is always a name. An edit changes one cell,
// which is why the top left index is enough; its row leads to the ID.
void SnapshotList::dataChanged(const QModelIndex& topleft, const QModelIndex&) {
    const QByteArray name = topleft.data(Qt::DisplayRole).toString().toLocal8Bit();
    const QByteArray id = m_Table->index(topleft.row(), 2).data(Qt::DisplayRole).toString().toLocal8Bit();
    (void)m_Controller.setSnapshotName(id.constData(), name.constData());
}

}  // namespace UI
