/*
 * Paints the icon cells of a channel table and edits them in place through a drop-down list. One
 * static table links each stored id to its menu text and image: painting looks the id up there,
 * and the editor carries the ids as item data behind the visible texts. When the popup closes, the
 * list view reports its selected row, the combo box relays it, and a queued call lets the delegate
 * make that row current, commit it and close the editor. The event filter starts the sequence by
 * opening the popup on the editor's first focus.
 */
#include "ChNames/OrvaneEditorChNamesIconMenuDelegate.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include "UI/GUISystem/gui_StyleCollection.h"

namespace ORVANE {

// The leading ":/" makes this a Qt resource path. An image name is appended without a separator,
// so "kick" gives ":/Common/ChIcon/ch_icon_small_kick".
const char kChIconPrefix[] = ":/Common/ChIcon/ch_icon_small_";

// The order here is also the order of the combo box items, and createEditor() uses a table index
// directly as an item index. The three strings of an entry may differ, as in "Podium", "speech",
// "SpeechMic". Only the id identifies an entry: the menu text "Dynamic" occurs twice.
const ChIconEntry kChIconTable[56] = {
    {"Blank", "blank", "Blank"},
    {"Dynamic", "dynamic", "DynamicMic"},
    {"Dynamic", "inst", "InstMic"},
    {"Wireless", "wireless", "WirelessMic"},
    {"Choir", "choir", "Choir"},
    {"Female", "female", "Female"},
    {"Male", "male", "Male"},
    {"Drumkit", "drumkit", "Drumkit"},
    {"Kick", "kick", "Kick"},
    {"Hi-Hat", "hihat", "Hi-Hat"},
    {"Snare", "snare", "Snare"},
    {"Tom", "tomtom", "TomTom"},
    {"F.Tom", "floortom", "FloorTom"},
    {"Cymbal", "cymbal", "Cymbal"},
    {"Perc.", "perc", "Perc."},
    {"Condenser", "condenser", "CondenserMic"},
    {"A.Guitar", "aguitar", "A.Guitar"},
    {"E.Guitar", "eguitar", "E.Guitar"},
    {"E.Bass", "ebass", "E.Bass"},
    {"GuitarAmp", "guitaramp", "GuitarAmp"},
    {"BassAmp", "bassamp", "BassAmp"},
    {"Piano", "piano", "Piano"},
    {"Keyboard", "keyboard", "Keyboard"},
    {"Organ", "organ", "Organ"},
    {"Mallet", "mallets", "Mallets"},
    {"Flute", "flute", "Flute"},
    {"Saxophone", "saxophone", "Saxophone"},
    {"Trombone", "trombone", "Trombone"},
    {"Trumpet", "trumpet", "Trumpet"},
    {"Strings", "strings", "Strings"},
    {"A.Bass", "abass", "A.Bass"},
    {"Headset", "headset", "Headset"},
    {"Podium", "speech", "SpeechMic"},
    {"FX", "effect", "Effect"},
    {"Processor", "processor", "Processor"},
    {"FoH", "foh", "Foh"},
    {"Speaker", "speaker", "Speaker"},
    {"Sub", "subwoofer", "SubWoofer"},
    {"Wedge", "wedge", "Wedge"},
    {"In-Ears", "inear", "In-Ear"},
    {"Monitor", "monitor", "Monitor"},
    {"Audience", "audience", "Audience"},
    {"DI", "directbox", "DirectBox"},
    {"Media1", "media1", "Media1"},
    {"Media2", "media2", "Media2"},
    {"Media3", "media3", "Media3"},
    {"Mixer", "mixer", "Mixer"},
    {"PC", "pc", "PC"},
    {"Video", "video", "Video"},
    {"Dollar", "money", "Money"},
    {"Exclamation", "exclamation", "Exclamation"},
    {"Left", "arrowL", "ArrowLeft"},
    {"Right", "arrowR", "ArrowRight"},
    {"Smile", "smile", "Smile"},
    {"Star1", "star1", "Star1"},
    {"Star2", "star2", "Star2"},
};
// Derived from the declared bound, so it is 56 even if fewer entries were initialised; the
// remaining ones would then hold null pointers.
const int kChIconCount = sizeof kChIconTable / sizeof kChIconTable[0];

// Linear search with an exact, case-sensitive match on the id: "InstMic" gives the path ending in
// "inst", while "instmic" falls through to the bare prefix.
QString chIconImagePath(const QString& id) {
    for (const ChIconEntry& e : kChIconTable)
        if (id == QLatin1String(e.id)) return QLatin1String(kChIconPrefix) + QLatin1String(e.image);
    return QLatin1String(kChIconPrefix);
}

// -------------------------------------------------------------- list view

OrvaneEditorChNamesListView::OrvaneEditorChNamesListView(QWidget* parent) : QListView(parent) {}

void OrvaneEditorChNamesListView::mouseReleaseEvent(QMouseEvent* event) { QListView::mouseReleaseEvent(event); }
void OrvaneEditorChNamesListView::focusInEvent(QFocusEvent* event) { QListView::focusInEvent(event); }
void OrvaneEditorChNamesListView::focusOutEvent(QFocusEvent* event) { QListView::focusOutEvent(event); }

// Hiding the list is the sign that the popup has closed, whether by a choice or by dismissal. The
// row comes from the list's own selection, which can differ from the combo box's current item at
// this moment.
void OrvaneEditorChNamesListView::hideEvent(QHideEvent* event) {
    QListView::hideEvent(event);
    // A view has no selection model until a model is set, hence the null check.
    const QModelIndexList selected = selectionModel() != nullptr ? selectionModel()->selectedIndexes()
                                                                 : QModelIndexList();
    // With no selected row, or several, no signal goes out, and this path then neither commits nor
    // closes the editor. The signal's name hides QWidget::isHidden() for this class.
    if (selected.size() == 1) emit isHidden(selected.first().row());
}

// -------------------------------------------------------------- combo box

OrvaneEditorChNamesComboBox::OrvaneEditorChNamesComboBox(QWidget* parent) : QComboBox(parent) {
    OrvaneEditorChNamesListView* list = new OrvaneEditorChNamesListView();
    setView(list);  // the combo box takes it over
    // combobox-popup 0: a list popup that honours the visible-item limit,
    // where the style would otherwise show every item around the current one.
    setStyleSheet(QStringLiteral("QComboBox QAbstractItemView::item { margin: 5px;} QComboBox { combobox-popup: 0; }"));
    // Signal to signal: the row passes through unchanged and still inside the list's hide event.
    // The delay that makes closing the editor possible is added by the connection in
    // createEditor().
    connect(list, &OrvaneEditorChNamesListView::isHidden, this, &OrvaneEditorChNamesComboBox::finishEditMode);
}

// "Exclamation" is the longest menu text by character count. The default QFont takes the
// application's font family, so the width follows that font.
int OrvaneEditorChNamesComboBox::popupMinimumWidth() {
    QFont font;
    font.setPointSize(15);
    return QFontMetrics(font).horizontalAdvance(QStringLiteral("Exclamation")) + 60;
}

// The width has to be set before the base call, which lays out and shows the popup.
void OrvaneEditorChNamesComboBox::showPopup() {
    if (view() != nullptr) view()->setMinimumWidth(popupMinimumWidth());
    QComboBox::showPopup();
}

void OrvaneEditorChNamesComboBox::hidePopup() { QComboBox::hidePopup(); }
void OrvaneEditorChNamesComboBox::focusInEvent(QFocusEvent* event) { QComboBox::focusInEvent(event); }
void OrvaneEditorChNamesComboBox::focusOutEvent(QFocusEvent* event) { QComboBox::focusOutEvent(event); }

// --------------------------------------------------------------- delegate

OrvaneEditorChNamesIconMenuDelegate::OrvaneEditorChNamesIconMenuDelegate(QObject* parent)
    : QStyledItemDelegate(parent) {}

// The item view installs its delegate as an event filter on each editor. Removing it after the
// first FocusIn also ends the base class's handling of Tab, Enter, Escape and focus loss for this
// combo box, so from then on the closing list is what ends the edit.
bool OrvaneEditorChNamesIconMenuDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event != nullptr && event->type() == QEvent::FocusIn) {
        if (OrvaneEditorChNamesComboBox* combo = qobject_cast<OrvaneEditorChNamesComboBox*>(object)) {
            combo->raise();
            combo->showPopup();
            // Only the first focus opens the list.
            combo->removeEventFilter(this);
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// Draws the whole cell without the base class. The delegate's parent must be a widget, since its
// palette and state supply the selection colours; with another parent, or none, the cell stays
// empty.
void OrvaneEditorChNamesIconMenuDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const {
    if (index.column() != 1) return;
    QWidget* widget = qobject_cast<QWidget*>(parent());
    if (widget == nullptr || painter == nullptr) return;
    painter->save();
    const QVariant foreground = index.data(Qt::ForegroundRole);
    QColor penColour;
    if (foreground.canConvert<QColor>()) penColour = foreground.value<QColor>();
    QPen pen(penColour);
    // The highlight follows the parent widget's state: disabled, active or inactive window. The
    // highlighted-text pen replaces the model's foreground colour and matters only for cells drawn
    // as text.
    if (option.state & QStyle::State_Selected) {
        const QPalette::ColorGroup group = widget->isEnabled() ? (widget->isActiveWindow() ? QPalette::Active
                                                                                            : QPalette::Inactive)
                                                               : QPalette::Disabled;
        painter->setPen(Qt::NoPen);
        painter->fillRect(option.rect, widget->palette().brush(group, QPalette::Highlight));
        pen = QPen(widget->palette().brush(group, QPalette::HighlightedText), 1);
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    const QAbstractItemModel* model = index.model();
    // Editability decides how the display text is read: in an editable cell it is an icon id and
    // becomes an image, otherwise it is drawn literally. An id whose image does not load leaves
    // only the background.
    if (model != nullptr && (model->flags(index) & Qt::ItemIsEditable)) {
        const QPixmap image(chIconImagePath(text));
        if (!image.isNull()) {
            // Bounding by both the cell and the image means the image is shrunk when needed but
            // never enlarged. A 32x32 image in a 60x20 cell gets the bound 32x20 and, with its
            // aspect ratio kept, is drawn at 20x20.
            const QSize bound(qMin(option.rect.width(), image.width()), qMin(option.rect.height(), image.height()));
            const QPixmap scaled = image.scaled(bound, Qt::KeepAspectRatio, Qt::FastTransformation);
            painter->setRenderHint(QPainter::Antialiasing, true);
            const int x = (option.rect.left() + option.rect.right()) / 2 - scaled.width() / 2;
            const int y = (option.rect.top() + option.rect.bottom()) / 2 - scaled.height() / 2;
            painter->drawPixmap(x, y, scaled);
        }
    } else {
        painter->setPen(pen);
        painter->drawText(option.rect, index.data(Qt::TextAlignmentRole).toInt(), text);
    }
    painter->restore();
}

QWidget* OrvaneEditorChNamesIconMenuDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                           const QModelIndex& index) const {
    OrvaneEditorChNamesComboBox* combo = new OrvaneEditorChNamesComboBox(parent);
    combo->setMaxVisibleItems(kVisibleItems);
    // The id goes in as the item's user data (Qt::UserRole), where setEditorData() and
    // setModelData() read it back.
    for (const ChIconEntry& e : kChIconTable)
        combo->addItem(QIcon(UIWidgets::StyleCollection::getInstance().pixmap(QLatin1String(kChIconPrefix) +
                                                                           QLatin1String(e.image))),
                       QString::fromLatin1(e.menuText), QString::fromLatin1(e.id));
    const QString current = index.data(Qt::DisplayRole).toString();
    for (int i = 0; i < kChIconCount; ++i)
        if (current == QLatin1String(kChIconTable[i].id)) {
            combo->setCurrentIndex(i);
            break;
        }
    // Queued because the signal is raised inside the list's hide event: committing and closing at
    // once would let the view dispose of the editor while its own popup is still being hidden.
    connect(combo, &OrvaneEditorChNamesComboBox::finishEditMode, this,
            &OrvaneEditorChNamesIconMenuDelegate::onFinishEditMode, Qt::QueuedConnection);
    return combo;
}

// Matches on the item data, not the visible text. An unknown id sets the index to -1, which clears
// the first item that Qt made current when the list was filled.
void OrvaneEditorChNamesIconMenuDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    QComboBox* combo = qobject_cast<QComboBox*>(editor);
    if (combo == nullptr) return;
    const QString current = index.data(Qt::DisplayRole).toString();
    int found = -1;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i, Qt::UserRole).toString() == current) {
            found = i;
            break;
        }
    combo->setCurrentIndex(found);
}

// Writes the id from the item data. The base class would write the combo box's user property, its
// visible text, which is not what the model stores.
void OrvaneEditorChNamesIconMenuDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                       const QModelIndex& index) const {
    QComboBox* combo = qobject_cast<QComboBox*>(editor);
    if (combo == nullptr || model == nullptr) return;
    // No item current (an id outside the table) leaves the stored id alone.
    if (combo->currentIndex() < 0) return;
    (void)model->setData(index, combo->currentData(Qt::UserRole), Qt::EditRole);
}

void OrvaneEditorChNamesIconMenuDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                               const QModelIndex&) const {
    if (editor != nullptr) editor->setGeometry(option.rect);
}

// The order matters: commitData makes the view call setModelData(), which reads the current item,
// so the index must be set first, and closeEditor comes last because the view then gives up the
// editor. sender() is null in a direct call, which therefore does nothing.
void OrvaneEditorChNamesIconMenuDelegate::onFinishEditMode(int index) {
    QComboBox* combo = qobject_cast<QComboBox*>(sender());
    if (combo == nullptr) return;
    combo->setCurrentIndex(index);
    emit commitData(combo);
    emit closeEditor(combo, QAbstractItemDelegate::NoHint);
}

}  // namespace ORVANE
