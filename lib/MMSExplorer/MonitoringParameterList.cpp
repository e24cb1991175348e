/*
 * Keeps a live list of model parameters, one top-level row per element address. Drops from the
 * model tree and re-picks of a row pass through a dialog that turns a node path into element
 * addresses; pastes and list files bring finished addresses. New rows are made in appendRow, which
 * makes them current and thereby also steers the slider. Rows hold references to model data and
 * the collections are borrowed pointers, so a model has to be taken out here before its collection
 * goes away.
 */
#include "MMSExplorer/MonitoringParameterList.h"

#include <new>
#include <vector>

#include <QDataStream>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSaveFile>
#include <QTextStream>

#include "MMSExplorer/DecideAddressDialog.h"
#include "MMSExplorer/ExplorerDialogs.h"
#include "MMSExplorer/IExplorerModelData.h"
#include "MMSExplorer/ItemDelegate.h"
#include "MMSExplorer/MonitoringParameterListItem.h"
#include "MMSExplorer/ParameterSlider.h"
#include "klib/klib_cfg.h"

namespace UI {

// Only marked for translation here, since static initialisation normally runs before a translator
// is installed; the constructor translates the texts when it sets the header labels.
const QStringList MonitoringParameterList::m_headTitles = {
    QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Address")), QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Current")),
    QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Max")),     QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Min")),
    QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Default")), QStringLiteral(QT_TRANSLATE_NOOP("QObject", "State")),
    QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Type"))};
const char* const MonitoringParameterList::mp_delimiter = "/";
const char* const MonitoringParameterList::mp_colon = ":";
const char* const MonitoringParameterList::MODEL_NODE_FORMAT = "tal5000/modelnode";

namespace {

const char kListFilter[] = QT_TRANSLATE_NOOP("UI::MonitoringParameterList", "list file (*.alf)");

// Null both for a null item and for an item of another class, so one test by the caller covers
// both.
MonitoringParameterListItem* monitoringRow(QTreeWidgetItem* item) {
    return dynamic_cast<MonitoringParameterListItem*>(item);
}

// The pieces of an address with its leading empty pieces dropped.
QStringList addressPieces(const QString& address) {
    // "/Model/DCA:0" splits into "", "Model" and "DCA:0"; once the empty first piece is dropped,
    // the model name comes first with or without a leading slash. Empty pieces further in stay,
    // and an address of slashes only ends as an empty list.
    QStringList pieces = address.split(QLatin1String(MonitoringParameterList::mp_delimiter));
    while (!pieces.isEmpty() && pieces.first().isEmpty()) pieces.removeFirst();
    return pieces;
}

// An address without pieces gives an empty name, which removeModelCollection handles as a case of
// its own.
QString modelOf(const QString& rowAddress) {
    const QStringList pieces = addressPieces(rowAddress);
    return pieces.isEmpty() ? QString() : pieces.first();
}

// Strings and floats fall outside; for them the callers hand the slider null instead of the row's
// data.
bool isSliderType(unsigned int code) {
    return code == EXPLORER_TYPE_S8 || code == EXPLORER_TYPE_S16 || code == EXPLORER_TYPE_S32 ||
           code == EXPLORER_TYPE_U8 || code == EXPLORER_TYPE_U16 || code == EXPLORER_TYPE_U32;
}

}  // namespace

MonitoringParameterList::MonitoringParameterList(QWidget* parent, ParameterSlider* slider)
    : QTreeWidget(parent), mp_editItem(nullptr), mp_slider(slider), mp_delegate(nullptr) {
    setAcceptDrops(true);
    // InternalMove covers reordering the list's own rows. Nodes from the model tree are foreign to
    // it, which is why the drag and drop handlers below step in.
    setDragDropMode(QAbstractItemView::InternalMove);
    setDropIndicatorShown(true);
    QStringList titles;
    for (const QString& title : m_headTitles) titles << QObject::tr(title.toLatin1().constData());
    setHeaderLabels(titles);
    mp_delegate = new ItemDelegate(this);
    setItemDelegate(mp_delegate);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The slot is told no row; it relies on mp_editItem, which editCurrentData sets before the
    // editor opens.
    connect(mp_delegate, &ItemDelegate::editingFinished, this, &MonitoringParameterList::currentDataEdited);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &MonitoringParameterList::doubleClicked);
    connect(this, &QTreeWidget::itemPressed, this, &MonitoringParameterList::pressed);
    connect(this, &QTreeWidget::currentItemChanged, this, &MonitoringParameterList::modelitemChanged);
}

MonitoringParameterList::~MonitoringParameterList() {}

// Stores a borrowed pointer: the caller keeps ownership and must keep the collection alive until
// removeModelCollection or releaseModels. A second collection of the same name replaces the first
// in the map, while rows already listed stay as they are.
kerr_t MonitoringParameterList::addModelCollection(IExplorerModelDataCollection& collection) {
    m_collections.insert(QString::fromStdString(collection.name()), &collection);
    return 0;
}

void MonitoringParameterList::removeModelCollection(const QString& modelName) {
    // The slider lets go before the rows are deleted, because a row releases its model data when
    // destroyed and the slider may be following that same object.
    if (mp_slider != nullptr && mp_slider->modelData() != nullptr) {
        const QString followed = modelOf(QString::fromStdString(mp_slider->modelData()->address()));
        // An empty name means the followed parameter cannot be tied to a model, so the slider is
        // let go in that case too.
        if (followed.isEmpty() || followed == modelName) (void)mp_slider->changeModelData(nullptr);
    }
    // Runs backwards because deleting row i shifts the rows after it, while the indexes still to
    // be visited stay valid.
    for (int i = topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* row = topLevelItem(i);
        if (modelOf(row->text(MonitoringParameterListItem::COLUMN_ADDRESS)) == modelName) deleteRow(row);
    }
    m_collections.remove(modelName);
}

void MonitoringParameterList::releaseModels() {
    if (mp_slider != nullptr) (void)mp_slider->changeModelData(nullptr);
    while (topLevelItemCount() > 0) deleteRow(topLevelItem(topLevelItemCount() - 1));
    m_collections.clear();
}

// Forgets the row as edit target first, so an editingFinished that arrives later finds null in
// currentDataEdited. Deleting the item also takes it out of the tree, so no separate removal is
// needed.
void MonitoringParameterList::deleteRow(QTreeWidgetItem* row) {
    if (row == mp_editItem) mp_editItem = nullptr;
    delete row;
}

// Null for a name that is not registered; the lookup does not insert an entry.
IExplorerModelDataCollection* MonitoringParameterList::collection(const QString& modelName) const {
    return m_collections.value(modelName, nullptr);
}

// Opens the dialog with index 0 at each level and adds a row per chosen address. A cancelled
// dialog gives an empty list, so the result is 0 with no row added. The first address that fails
// ends the loop, and the rows added before it stay.
kerr_t MonitoringParameterList::addMonitoringParameter(const QString& modelName, const QString& nodePath,
                                                       unsigned int levels) {
    const std::vector<unsigned int> starts(levels, 0u);
    const QStringList addresses = decidNodeAddress(1, modelName, nodePath, starts.data(), levels);
    for (const QString& address : addresses) {
        const kerr_t rc = addMonitorItem(modelName, address);
        if (KLIB_FAILED(rc)) return rc;
    }
    return 0;
}

// Measures how many elements each level has, lets the user pick indexes in the dialog and returns
// the resulting addresses. The indices array must hold levels entries, the starting index of each
// level. An empty list stands alike for bad input, an unknown model, a failed count and a
// cancelled dialog, so callers cannot tell these apart.
QStringList MonitoringParameterList::decidNodeAddress(int mode, const QString& modelName, const QString& nodePath,
                                                      const unsigned int* indices, unsigned int levels) {
    const QStringList pieces = nodePath.split(QLatin1String(mp_delimiter));
    // The loop below reads one piece per level, so a level count that differs from the path's own
    // would run past the list or leave pieces out.
    if (levels == 0 || (unsigned int)pieces.size() != levels) return QStringList();
    IExplorerModelDataCollection* models = collection(modelName);
    if (models == nullptr) return QStringList();

    std::vector<unsigned int> maxima(levels, 0u);
    QString prefix;
    // For "DCA/Fader/Level" the prefix grows from "DCA:0" to "DCA:0/Fader:0" to
    // "DCA:0/Fader:0/Level:0", and the model is asked for the element count at levels 1, 2 and 3.
    // The upper levels stand at index 0 throughout, so the counts are those found under the first
    // element.
    for (unsigned int k = 1; k <= levels; ++k) {
        if (k > 1) prefix += QLatin1String(mp_delimiter);
        prefix += pieces[(int)k - 1] + QLatin1String(":0");
        unsigned int error = 0;
        const unsigned int count = models->sizeOfAddressNumber(prefix.toStdString(), k, &error);
        if (KLIB_FAILED(error)) return QStringList();
        // Indexes start at 0, so a count of 8 gives 7 as the highest index the dialog is told.
        maxima[k - 1] = count - 1;
    }

    unsigned int error = 0;
    DecideAddressDialog dialog(mode, nodePath, maxima.data(), indices, levels, parentWidget(), &error);
    // The dialog reports a failed construction through error, so this has to be tested before it
    // is run.
    if (KLIB_FAILED(error)) return QStringList();
    if (explorerDialogs().exec(dialog) != QDialog::Accepted) return QStringList();
    return dialog.getDecidedAddress();
}

// Takes the address without its model name, as in "DCA:0/Fader:0/Level:0". Each failure comes back
// as KERR_FAIL, while success passes on the lookup's own code.
kerr_t MonitoringParameterList::addMonitorItem(const QString& modelName, const QString& address) {
    IExplorerModelDataCollection* models = collection(modelName);
    if (models == nullptr) return KERR_FAIL;
    IExplorerModelData* data = nullptr;
    const kerr_t rc = models->getModelData(address.toUtf8().toStdString(), data);
    if (KLIB_FAILED(rc)) return KERR_FAIL;
    MonitoringParameterListItem* row = appendRow(data, rc);
    if (row == nullptr) return KERR_FAIL;
    row->setSelected(true);
    return rc;
}

MonitoringParameterListItem* MonitoringParameterList::appendRow(IExplorerModelData* data, kerr_t lookup) {
    // Seeded with the lookup's result because the row's constructor writes a status only when data
    // is null; otherwise the seed is what gets tested below.
    unsigned int status = (unsigned int)lookup;
    MonitoringParameterListItem* row = new (std::nothrow) MonitoringParameterListItem(data, this, &status);
    // Without a row there is no destructor to give the reference back, so it is released here.
    if (row == nullptr) {
        (void)data->release();
        return nullptr;
    }
    // The row has taken over data by now: deleting it releases the reference and also removes the
    // row from the tree it was built into.
    if (KLIB_FAILED((kerr_t)status)) {
        delete row;
        return nullptr;
    }
    // A change of the current item reaches modelitemChanged, so the slider moves to the new row as
    // a side effect of adding it.
    setCurrentItem(row);
    return row;
}

// Reads the columns of each row again from the model. A row that fails does not stop the others,
// and its code is not passed on.
kerr_t MonitoringParameterList::refresh() {
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (MonitoringParameterListItem* row = monitoringRow(topLevelItem(i))) (void)row->update();
    return 0;
}

void MonitoringParameterList::toHex(bool isChecked) {
    // Rows added later show the mode last chosen, also when the list was
    // empty then.
    MonitoringParameterListItem::setDisplayHex(isChecked);
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (MonitoringParameterListItem* row = monitoringRow(topLevelItem(i))) row->toggleHex(isChecked);
}

void MonitoringParameterList::resetColor() {
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (MonitoringParameterListItem* row = monitoringRow(topLevelItem(i))) row->resetColor();
}

void MonitoringParameterList::sortAscend() { sortItems(0, Qt::AscendingOrder); }

void MonitoringParameterList::sortDescend() { sortItems(0, Qt::DescendingOrder); }

// Works from the address kept by Ctrl+C in this list, not from the system clipboard. The address
// is kept after use, so pasting again adds another row for the same parameter. The model is looked
// up anew, so a paste fails once that model has been removed.
kerr_t MonitoringParameterList::pasteItem() {
    const QStringList pieces = addressPieces(m_copiedAddress);
    if (pieces.isEmpty()) return KERR_FAIL;
    IExplorerModelDataCollection* models = collection(pieces.first());
    if (models == nullptr) return KERR_FAIL;
    IExplorerModelData* data = nullptr;
    const kerr_t rc = models->getModelData(m_copiedAddress.toUtf8().toStdString(), data);
    if (KLIB_FAILED(rc)) return rc;
    return appendRow(data, rc) != nullptr ? rc : KERR_FAIL;
}

// Re-picks from an existing row: its address is taken apart again and the dialog opens at the
// row's own indexes. "/Model/DCA:0/Fader:2" becomes model "Model", path "DCA/Fader" and indexes 0
// and 2. The chosen addresses are appended as new rows, and the row itself is left unchanged.
kerr_t MonitoringParameterList::changeModelData(QTreeWidgetItem* item) {
    MonitoringParameterListItem* row = monitoringRow(item);
    if (row == nullptr) return KERR_FAIL;
    QStringList pieces = addressPieces(row->text(MonitoringParameterListItem::COLUMN_ADDRESS));
    if (pieces.isEmpty() || collection(pieces.first()) == nullptr) return KERR_FAIL;
    const QString modelName = pieces.takeFirst();
    QStringList names;
    std::vector<unsigned int> indices;
    for (const QString& piece : pieces) {
        const QStringList parts = piece.split(QLatin1String(mp_colon));
        // A level has to be a name and an index around exactly one colon; otherwise names and
        // indices would no longer run in step.
        if (parts.size() != 2) return KERR_FAIL;
        names << parts[0];
        indices.push_back(parts[1].toUInt());
    }
    // An address of a model name alone has no level to choose from.
    if (names.isEmpty()) return KERR_FAIL;
    const QStringList addresses = decidNodeAddress(1, modelName, names.join(QLatin1String(mp_delimiter)),
                                                   indices.data(), (unsigned int)names.size());
    for (const QString& address : addresses) {
        const kerr_t rc = addMonitorItem(modelName, address);
        if (KLIB_FAILED(rc)) return rc;
    }
    return 0;
}

// Rows are editable only while this method opens the editor. The flag is set because the view
// refuses to edit an item without it, and it is taken away again at once so that the view's own
// edit triggers open no editor in other columns. The editor already open stays.
kerr_t MonitoringParameterList::editCurrentData(QTreeWidgetItem* item) {
    if (item == nullptr) return KERR_FAIL;
    const Qt::ItemFlags flags = item->flags();
    item->setFlags(flags | Qt::ItemIsEditable);
    // Set before the editor opens, since currentDataEdited needs it to find the row when editing
    // ends.
    mp_editItem = item;
    editItem(item, MonitoringParameterListItem::COLUMN_CURRENT);
    item->setFlags(flags & ~Qt::ItemIsEditable);
    return 0;
}

void MonitoringParameterList::doubleClicked(QTreeWidgetItem* p_item, int column) {
    if (column == MonitoringParameterListItem::COLUMN_ADDRESS) (void)changeModelData(p_item);
    else if (column == MonitoringParameterListItem::COLUMN_CURRENT && p_item != nullptr) (void)editCurrentData(p_item);
}

// Complements modelitemChanged: pressing the row that is already current does not change the
// current item, yet the selection may have changed and the slider has to follow it.
void MonitoringParameterList::pressed(QTreeWidgetItem* p_item, int) {
    MonitoringParameterListItem* row = monitoringRow(p_item);
    if (row == nullptr || row->modelData() == nullptr || mp_slider == nullptr) return;
    // With several rows selected there is no single parameter for the slider to stand for, so it
    // is let go.
    if (!isSliderType(row->modelData()->valueType()) || selectedItems().size() != 1)
        (void)mp_slider->changeModelData(nullptr);
    else
        (void)mp_slider->changeModelData(row->modelData());
}

// Follows the current row however it changes: by keyboard, by mouse, or through appendRow.
void MonitoringParameterList::modelitemChanged(QTreeWidgetItem* p_current, QTreeWidgetItem*) {
    if (mp_slider == nullptr) return;
    MonitoringParameterListItem* row = monitoringRow(p_current);
    // There is no current row when the list has become empty, and the slider must not go on
    // following the old one.
    if (row == nullptr) {
        (void)mp_slider->changeModelData(nullptr);
        return;
    }
    if (row->modelData() == nullptr) return;
    (void)mp_slider->changeModelData(isSliderType(row->modelData()->valueType()) ? row->modelData() : nullptr);
}

// Hands the edited text to the row, which checks it and writes it to the model or puts the model's
// value back.
void MonitoringParameterList::currentDataEdited() {
    // By address only: a row deleted since editing began is no longer listed.
    if (mp_editItem == nullptr || indexOfTopLevelItem(mp_editItem) < 0) return;
    MonitoringParameterListItem* row = monitoringRow(mp_editItem);
    if (row == nullptr) return;
    (void)row->currentDataChange();
    // A refused text is replaced by the value in the row: the open editor
    // follows, so the view's own hand-over of the editor's text later does
    // not bring the refused text back.
    const QModelIndex index = indexFromItem(row, MonitoringParameterListItem::COLUMN_CURRENT);
    if (QLineEdit* editor = qobject_cast<QLineEdit*>(indexWidget(index))) {
        if (editor->text() != row->text(MonitoringParameterListItem::COLUMN_CURRENT))
            editor->setText(row->text(MonitoringParameterListItem::COLUMN_CURRENT));
    }
}

void MonitoringParameterList::keyPressEvent(QKeyEvent* event) {
    MonitoringParameterListItem* current = monitoringRow(currentItem());
    // An exact comparison: Ctrl+Shift+V or Ctrl+Shift+C does not count as paste or copy.
    const bool control = event->modifiers() == Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_Delete:
            // selectedItems returns a list of its own, so deleting rows does not disturb the loop.
            // The pointer in current may be stale afterwards and must not be used below.
            for (QTreeWidgetItem* row : selectedItems())
                if (row->parent() == nullptr) deleteRow(row);
            break;
        case Qt::Key_V:
            if (control) (void)pasteItem();
            break;
        case Qt::Key_C:
            if (control && current != nullptr) m_copiedAddress = current->text(MonitoringParameterListItem::COLUMN_ADDRESS);
            break;
        case Qt::Key_Minus:
            // Returns without the base class, because a tree view takes plus and minus itself to
            // expand or collapse the current item.
            if (current != nullptr) {
                (void)current->currentDataDec();
                return;
            }
            break;
        case Qt::Key_Plus:
            if (current != nullptr) {
                (void)current->currentDataInc();
                return;
            }
            break;
        case Qt::Key_F1:
            if (current != nullptr) (void)changeModelData(current);
            break;
        case Qt::Key_F2:
            if (current != nullptr) (void)editCurrentData(current);
            break;
        // Swallowed while a row is current, so the view does not act on it; without a current row
        // it goes on to the base class.
        case Qt::Key_Return:
            if (current != nullptr) return;
            break;
        default:
            break;
    }
    QTreeWidget::keyPressEvent(event);
}

// The base class may ignore a drag that is not a move of its own rows, so the event is accepted
// after that call; the other way round its refusal would win.
void MonitoringParameterList::dragEnterEvent(QDragEnterEvent* event) {
    QTreeWidget::dragEnterEvent(event);
    event->accept();
}

// Same order as in dragEnterEvent. Without it the cursor would refuse the drop while moving over
// the list.
void MonitoringParameterList::dragMoveEvent(QDragMoveEvent* event) {
    QTreeWidget::dragMoveEvent(event);
    event->accept();
}

// Handles two kinds of drop. Data in MODEL_NODE_FORMAT is a node from the model tree and goes
// through the address dialog; other drops are left to the base class, which moves the list's own
// rows.
void MonitoringParameterList::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    if (data != nullptr && data->hasFormat(QLatin1String(MODEL_NODE_FORMAT))) {
        QDataStream in(data->data(QLatin1String(MODEL_NODE_FORMAT)));
        // Fixes the encoding whatever Qt version is running; the side that writes the node has to
        // use a compatible stream version.
        in.setVersion(QDataStream::Qt_5_6);
        QString modelName, nodePath, levels;
        in >> modelName >> nodePath >> levels;
        event->acceptProposedAction();
        // Bytes that are not the tree's three texts add nothing.
        if (in.status() != QDataStream::Ok) {
            K_LOG("[W] MonitoringParameterList::dropEvent - unreadable model node dropped\n");
            return;
        }
        (void)addMonitoringParameter(modelName, nodePath, levels.toUInt());
        return;
    }
    // With drops onto it disabled, the base class puts the moved row above or below the target
    // instead of inside it. Rows have to stay top-level, since the loops over the list visit
    // top-level items only.
    if (QTreeWidgetItem* target = itemAt(event->pos())) target->setFlags(target->flags() & ~Qt::ItemIsDropEnabled);
    QTreeWidget::dropEvent(event);
}

void MonitoringParameterList::open() {
    const QString name =
        explorerDialogs().getOpenFileName(this, QStringLiteral("Open File"), QStringLiteral("./"), tr(kListFilter));
    if (name.isEmpty()) return;
    QFile file(name);
    // Opened without the Text flag, so line ends reach readListFile as they stand in the file.
    if (!file.open(QIODevice::ReadOnly)) {
        K_LOG("[W] MonitoringParameterList::open - cannot open %s\n", name.toUtf8().constData());
        return;
    }
    // The name becomes the target of save() only when the file was read to its end. Rows are
    // appended to those already listed.
    if (readListFile(file)) m_fileName = name;
}

// Adds one row per line. A line whose model or address is not found is skipped without ending the
// read; rows added before an early end stay.
bool MonitoringParameterList::readListFile(QIODevice& file) {
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // Text after a NUL byte is dropped, so the address ends where a C string would.
        const int nul = line.indexOf('\0');
        if (nul >= 0) line.truncate(nul);
        QStringList pieces = addressPieces(QString::fromUtf8(line));
        // Reached by a line that is empty or only slashes without a line end, for example after
        // the cut above. A plain blank line still holds its line end as a piece and merely fails
        // the lookup.
        if (pieces.isEmpty()) return false;
        const QString modelName = pieces.takeFirst();
        // The line end stays in the address: the lookup ignores what
        // follows a level's index.
        (void)addMonitorItem(modelName, pieces.join(QLatin1String(mp_delimiter)));
    }
    return true;
}

namespace {

void tellNotWritten(QWidget* parent, const QString& name) {
    K_LOG("[E] MonitoringParameterList - cannot write %s\n", name.toUtf8().constData());
    explorerDialogs().warning(parent, QStringLiteral("Save File"),
                              QObject::tr("The list file could not be written:\n%1").arg(name));
}

// QSaveFile writes to a temporary file and replaces the target only in commit, so a failed write
// shows up here and the old list file keeps its content.
bool commitListFile(QSaveFile& file, QWidget* parent) {
    if (file.commit()) return true;
    tellNotWritten(parent, file.fileName());
    return false;
}

}  // namespace

// Writes to the known file without asking. Without a name, or when that file cannot be opened, it
// falls through to saveAs so the user can choose another place; a failed commit is reported
// instead.
void MonitoringParameterList::save() {
    if (!m_fileName.isEmpty()) {
        QSaveFile file(m_fileName);
        if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
            (void)saveCore(file);
            (void)commitListFile(file, this);
            return;
        }
    }
    saveAs();
}

void MonitoringParameterList::saveAs() {
    const QString name =
        explorerDialogs().getSaveFileName(this, QStringLiteral("Save File"), QStringLiteral("./"), tr(kListFilter));
    if (name.isEmpty()) return;
    // Remembered only after a complete write, so a failed attempt leaves save() with its former
    // target.
    if (writeListFile(name)) m_fileName = name;
}

bool MonitoringParameterList::writeListFile(const QString& name) {
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        tellNotWritten(this, name);
        return false;
    }
    (void)saveCore(file);
    return commitListFile(file, this);
}

// Writes column 0 of each row in list order, which is the form readListFile takes back. It returns
// 0 in any case: write errors stay with the device and surface when the caller commits.
kerr_t MonitoringParameterList::saveCore(QFileDevice& file) {
    QTextStream out(&file);
    for (int i = 0; i < topLevelItemCount(); ++i)
        out << topLevelItem(i)->text(MonitoringParameterListItem::COLUMN_ADDRESS) << '\n';
    // The stream buffers its text, and the caller commits the file after this returns, so the text
    // has to be in the device by then.
    out.flush();
    return 0;
}

}  // namespace UI
