/*
 * Turns a table cell into a drop-down list and writes the chosen entry back to the model. Each
 * createEditor fills a box from makeEditor and keeps under Qt::UserRole the value that
 * setModelData later writes. The box's first focus-in opens the popup; when the popup list hides,
 * its selected row travels as isHidden and finishEditMode and arrives, queued, in
 * onCurrentIndexChanged, which commits the value and closes the editor. The icon and colour tables
 * feed both the lists and the painted cells, so a cell and its list entry stay in step.
 */
#include "FileManager/OrvaneEditorComboBoxDelegate.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QSet>

#include "FileManager/OrvaneEditorAbstractFileModel.h"
#include "OrvaneGUI/Common/LibraryItemCacheList.h"

namespace ORVANE {

namespace {

// The name is what a cell holds and what a list entry carries as its user data; color is the text
// QColor parses.
struct ColorRow {
    const char* name;
    const char* color;
};
// The row order is the order of the drop-down. The last row has an empty name: it stands for no
// colour, is drawn as "OFF" in the list, and shares its colour with the fallback of colorFromName.
const ColorRow kColorTable[9] = {{"Purple", "#63188c"}, {"Pink", "#ff309c"},   {"Red", "#e70000"},
                                 {"Orange", "#ff7500"}, {"Yellow", "#ceba00"}, {"Blue", "#0000ff"},
                                 {"SkyBlue", "#009aff"}, {"Green", "#21aa73"}, {"", "#4f4f4f"}};

// The categories a channel type offers, in menu order; empty for none.
QList<int> categoriesOfChType(unsigned int chType) {
    // Type 11 shares the list of types 4 to 7, so the ranges are not contiguous: 9, 10 and
    // anything above 12 fall to the default, and createEditor then opens no editor.
    switch (chType) {
        case 0: case 1: case 2: case 3: return {9, 1, 2, 3, 4, 5, 6, 7, 8};
        case 4: case 5: case 6: case 7: case 11: return {13, 11, 12};
        case 8: return {20};
        case 12: return {18, 15, 16, 17};
        default: return {};
    }
}

// The square of the cell shrunk by 5 on every side, centred.
QRect colorSquare(const QRect& cell) {
    // The smaller dimension decides: a cell 100 wide and 30 high gives 90 and 20, so the square
    // has sides of 20. A cell 8 high gives -2, which the qMax below turns into an empty square.
    int side = cell.height() - 10;
    if (cell.width() - 10 < side) side = cell.width() - 10;
    QRect square(0, 0, qMax(side, 0), qMax(side, 0));
    square.moveCenter(cell.center());
    return square;
}

}  // namespace

// "InstMic" tells itself apart from "DynamicMic" in the menu: both were
// "Dynamic", with the key and the image kept as files store them.
const OrvaneEditorComboBoxDelegate::ChIcon OrvaneEditorComboBoxDelegate::chIconTable[56] = {
    {"Blank", "Blank", "blank"},          {"DynamicMic", "Dynamic", "dynamic"},
    {"InstMic", "Inst", "inst"},          {"WirelessMic", "Wireless", "wireless"},
    {"Choir", "Choir", "choir"},          {"Female", "Female", "female"},
    {"Male", "Male", "male"},             {"Drumkit", "Drumkit", "drumkit"},
    {"Kick", "Kick", "kick"},             {"Hi-Hat", "Hi-Hat", "hihat"},
    {"Snare", "Snare", "snare"},          {"TomTom", "Tom", "tomtom"},
    {"FloorTom", "F.Tom", "floortom"},    {"Cymbal", "Cymbal", "cymbal"},
    {"Perc.", "Perc.", "perc"},           {"CondenserMic", "Condenser", "condenser"},
    {"A.Guitar", "A.Guitar", "aguitar"},  {"E.Guitar", "E.Guitar", "eguitar"},
    {"E.Bass", "E.Bass", "ebass"},        {"GuitarAmp", "GuitarAmp", "guitaramp"},
    {"BassAmp", "BassAmp", "bassamp"},    {"Piano", "Piano", "piano"},
    {"Keyboard", "Keyboard", "keyboard"}, {"Organ", "Organ", "organ"},
    {"Mallets", "Mallet", "mallets"},     {"Flute", "Flute", "flute"},
    {"Saxophone", "Saxophone", "saxophone"}, {"Trombone", "Trombone", "trombone"},
    {"Trumpet", "Trumpet", "trumpet"},    {"Strings", "Strings", "strings"},
    {"A.Bass", "A.Bass", "abass"},        {"Headset", "Headset", "headset"},
    {"SpeechMic", "Podium", "speech"},    {"Effect", "FX", "effect"},
    {"Processor", "Processor", "processor"}, {"Foh", "FoH", "foh"},
    {"Speaker", "Speaker", "speaker"},    {"SubWoofer", "Sub", "subwoofer"},
    {"Wedge", "Wedge", "wedge"},          {"In-Ear", "In-Ears", "inear"},
    {"Monitor", "Monitor", "monitor"},    {"Audience", "Audience", "audience"},
    {"DirectBox", "DI", "directbox"},     {"Media1", "Media1", "media1"},
    {"Media2", "Media2", "media2"},       {"Media3", "Media3", "media3"},
    {"Mixer", "Mixer", "mixer"},          {"PC", "PC", "pc"},
    {"Video", "Video", "video"},          {"Money", "Dollar", "money"},
    {"Exclamation", "Exclamation", "exclamation"}, {"ArrowLeft", "Left", "arrowL"},
    {"ArrowRight", "Right", "arrowR"},    {"Smile", "Smile", "smile"},
    {"Star1", "Star1", "star1"},          {"Star2", "Star2", "star2"},
};

OrvaneEditorListView::OrvaneEditorListView(QWidget* parent) : QListView(parent) {}

// Reports the row selected at the moment the popup goes away, in whichever way it was closed. With
// no selected row nothing is emitted, and the editor is not committed through this path.
void OrvaneEditorListView::hideEvent(QHideEvent* event) {
    QListView::hideEvent(event);
    // A view has no selection model until it has been given a model, hence the test.
    const QModelIndexList selected = selectionModel() != nullptr ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (selected.size() == 1) emit isHidden(selected.first().row());
}

OrvaneEditorComboBox::OrvaneEditorComboBox(QWidget* parent) : QComboBox(parent) {
    // The box needs this view in place of its standard one, because only this one announces that
    // it was hidden. setView passes the ownership of the list to the box.
    auto* list = new OrvaneEditorListView(this);
    setView(list);
    setStyleSheet(QStringLiteral("QComboBox QAbstractItemView::item { margin: 5px;}"));
    // Signal to signal: the row number is passed on unchanged as finishEditMode.
    connect(list, &OrvaneEditorListView::isHidden, this, &OrvaneEditorComboBox::finishEditMode);
}

void OrvaneEditorComboBox::showPopup() {
    // The box itself is only as wide as its cell, so the popup is widened to its longest entry.
    // This has to come before the base call, which lays the popup out.
    view()->setMinimumWidth(view()->sizeHintForColumn(0));
    QComboBox::showPopup();
}

OrvaneEditorComboBoxDelegate::OrvaneEditorComboBoxDelegate(QObject* parent) : OrvaneEditorItemDelegate(parent) {}

QString OrvaneEditorComboBoxDelegate::chIconImage(const QString& key) {
    // The key is compared, not the menu text: "DynamicMic" gives
    // ":/Common/ChIcon/ch_icon_small_dynamic", while "Dynamic" finds no row.
    for (const ChIcon& row : chIconTable)
        if (key == QLatin1String(row.key)) return QStringLiteral(":/Common/ChIcon/ch_icon_small_") + row.image;
    return QString();
}

QColor OrvaneEditorComboBoxDelegate::colorFromName(const QString& name) {
    // "Pink" gives "#ff309c", but "pink" matches no row and gets the fallback. An empty name
    // matches the last row, which yields that same colour.
    for (const ColorRow& row : kColorTable)
        if (name == QLatin1String(row.name)) return QColor(QLatin1String(row.color));
    return QColor(QStringLiteral("#4f4f4f"));
}

OrvaneEditorComboBox* OrvaneEditorComboBoxDelegate::makeEditor(QWidget* parent) const {
    auto* editor = new OrvaneEditorComboBox(parent);
    // The filter needs a non-const object, while createEditor, from which this is called, is
    // const. eventFilter takes the filter off again at the first focus-in.
    editor->installEventFilter(const_cast<OrvaneEditorComboBoxDelegate*>(this));
    // Queued, because the signal comes from inside the list's hideEvent: closing the editor right
    // there would dispose of the box while its popup is still being hidden. The slot runs from the
    // event loop once that has finished.
    connect(editor, &OrvaneEditorComboBox::finishEditMode, this, &OrvaneEditorComboBoxDelegate::onCurrentIndexChanged,
            Qt::QueuedConnection);
    return editor;
}

bool OrvaneEditorComboBoxDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<OrvaneEditorComboBox*>(object);
    if (editor != nullptr && event->type() == QEvent::FocusIn) {
        // Removed before the popup opens: opening and closing it moves the focus, and a further
        // focus-in seen here would open the popup again.
        editor->removeEventFilter(this);
        editor->showPopup();
    }
    // The focus-in is not swallowed; the base class still gets to see it.
    return OrvaneEditorItemDelegate::eventFilter(object, event);
}

void OrvaneEditorComboBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* box = qobject_cast<QComboBox*>(editor);
    if (box == nullptr) return;
    // Compares the cell's display value with the user data of the entries, so it fits the lists
    // whose user data is what the cell holds, such as icon keys and colour names. The category
    // delegate has its own version.
    const QVariant value = index.data(Qt::DisplayRole);
    // Stays -1 when no entry matches, which leaves the box without a current entry instead of
    // proposing a wrong one. The loop ends at the first match.
    int found = -1;
    for (int i = 0; i < box->count() && found < 0; ++i)
        if (box->itemData(i, Qt::UserRole) == value) found = i;
    box->setCurrentIndex(found);
}

void OrvaneEditorComboBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                const QModelIndex& index) const {
    // The user data is written, not the visible text, and under Qt::DisplayRole, the role the
    // cells are read with. A box without a current entry passes an invalid value on.
    auto* box = qobject_cast<QComboBox*>(editor);
    if (box == nullptr || model == nullptr) return;
    (void)model->setData(index, box->currentData(Qt::UserRole), Qt::DisplayRole);
}

void OrvaneEditorComboBoxDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                        const QModelIndex& index) const {
    (void)index;
    editor->setGeometry(option.rect);
}

void OrvaneEditorComboBoxDelegate::onCurrentIndexChanged(int index) {
    // The box is known only as the sender of the signal, so one delegate needs no pointer to its
    // open editor. A direct call has no sender and does nothing.
    auto* box = qobject_cast<QComboBox*>(sender());
    if (box == nullptr) return;
    // The row comes from the popup list, whose selection can differ from the box's current entry;
    // setModelData reads the latter, so it is brought in line first.
    box->setCurrentIndex(index);
    // Commit goes before close: the view answers commitData by calling setModelData with this box,
    // which closeEditor then allows it to dispose of.
    emit commitData(box);
    emit closeEditor(box, QAbstractItemDelegate::NoHint);
}

OrvaneEditorCategoryComboBoxDelegate::OrvaneEditorCategoryComboBoxDelegate(QObject* parent)
    : OrvaneEditorComboBoxDelegate(parent) {}

QWidget* OrvaneEditorCategoryComboBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                            const QModelIndex& index) const {
    (void)option;
    // The choice depends on the channel type of the same row: type 8, for instance, offers the
    // single category 20. A role without a value reads as 0 and gets the list of type 0.
    const QList<int> categories =
        categoriesOfChType(index.data(OrvaneEditorAbstractFileModel::ROLE_CHANNEL_TYPE).toUInt());
    if (categories.isEmpty()) return nullptr;
    OrvaneEditorComboBox* editor = makeEditor(parent);
    // The user data is the category number, so setModelData hands the model a number although the
    // cell shows a text.
    for (int category : categories)
        editor->addItem(QString::fromUtf8(LibraryItemCacheList::categoryToMenuText((LibraryItemCache::CategoryEnum)category)),
                        category);
    return editor;
}

void OrvaneEditorCategoryComboBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* box = qobject_cast<QComboBox*>(editor);
    if (box == nullptr) return;
    // Looked up by text, because the cell shows the category's text while the user data is a
    // number that the base version would never find equal. A text the list lacks gives -1, no
    // current entry.
    box->setCurrentIndex(box->findText(index.data(Qt::DisplayRole).toString(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

OrvaneEditorIconComboBoxDelegate::OrvaneEditorIconComboBoxDelegate(QObject* parent)
    : OrvaneEditorComboBoxDelegate(parent) {}

void OrvaneEditorIconComboBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const {
    const QStyleOptionViewItem cell = paintPlainBack(painter, option, index);
    // The cell holds the key; one that is not in the table leaves just the background.
    const QString image = chIconImage(index.data(Qt::DisplayRole).toString());
    if (!image.isEmpty()) paintImage(painter, cell.rect, image);
}

QWidget* OrvaneEditorIconComboBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                        const QModelIndex& index) const {
    (void)option;
    (void)index;
    OrvaneEditorComboBox* editor = makeEditor(parent);
    // The table has 56 rows, so the popup scrolls instead of growing over the screen.
    editor->setMaxVisibleItems(10);
    // Text and key can differ: the entry shown as "Podium" carries "SpeechMic", and that key is
    // what setModelData writes.
    for (const ChIcon& row : chIconTable)
        editor->addItem(QIcon(QStringLiteral(":/Common/ChIcon/ch_icon_small_") + row.image),
                        QString::fromLatin1(row.menuText), QString::fromLatin1(row.key));
    return editor;
}

OrvaneEditorColorComboBoxDelegate::OrvaneEditorColorComboBoxDelegate(QObject* parent)
    : OrvaneEditorComboBoxDelegate(parent) {}

void OrvaneEditorColorComboBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const {
    const QStyleOptionViewItem cell = paintPlainBack(painter, option, index);
    const QString name = index.data(Qt::DisplayRole).toString();
    // No name means no square at all, whereas a name missing from the table still gets one in the
    // fallback colour.
    if (name.isEmpty()) return;
    painter->fillRect(colorSquare(cell.rect), colorFromName(name));
}

QWidget* OrvaneEditorColorComboBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                         const QModelIndex& index) const {
    (void)option;
    (void)index;
    OrvaneEditorComboBox* editor = makeEditor(parent);
    // Draws the rows of the popup; the box is its parent and deletes it along with itself.
    editor->setItemDelegate(new OrvaneEditorColorListItemDelegate(editor));
    const int side = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    for (const ColorRow& row : kColorTable) {
        const QString name = QString::fromLatin1(row.name);
        // The row for no colour gets no icon; its empty user data is what setModelData writes when
        // it is chosen.
        if (name.isEmpty()) {
            editor->addItem(QString(), name);
            continue;
        }
        QPixmap square(side, side);
        square.fill(QColor(QLatin1String(row.color)));
        // The text stays blank because the list painter works from the user data alone; the icon
        // is for the closed box.
        editor->addItem(QIcon(square), QString(), name);
    }
    return editor;
}

OrvaneEditorColorListItemDelegate::OrvaneEditorColorListItemDelegate(QObject* parent)
    : OrvaneEditorItemDelegate(parent) {}

void OrvaneEditorColorListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const {
    paintBack(painter, option, index);
    // Fills the whole width of the row less 5 on every side, unlike the square a table cell gets.
    const QRect inner = option.rect.adjusted(5, 5, -5, -5);
    const QString name = index.data(Qt::UserRole).toString();
    if (!name.isEmpty())
        painter->fillRect(inner, OrvaneEditorComboBoxDelegate::colorFromName(name));
    else
        painter->drawText(inner, Qt::AlignCenter, QStringLiteral("OFF"));
}

QSize OrvaneEditorColorListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    (void)index;
    // With the margins of 5 that paint takes off at top and bottom, 30 leaves a bar 20 high.
    return QSize(option.rect.width(), 30);
}

}  // namespace ORVANE
