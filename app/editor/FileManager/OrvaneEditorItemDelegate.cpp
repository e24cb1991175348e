/*
 * Draws and edits the table cells, taking what it shows from the model's data roles at the moment
 * of painting. The check, rating and lock delegates first call paintPlainBack, which goes through
 * paintBack, and then draw their own picture on top. Clicks on a check box or rating go straight
 * to the model's setData. Typed text takes a longer way: the editor finishes, the delegate emits
 * commitData, and the view answers by calling setModelData.
 */
#include "FileManager/OrvaneEditorItemDelegate.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTimer>

#include "FileManager/OrvaneEditorAbstractFileModel.h"

namespace ORVANE {

OrvaneEditorItemDelegate::OrvaneEditorItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// Draws the whole item through the style, including any text and icon in the option. The caller's
// option is left unchanged, as the work is done on a copy.
void OrvaneEditorItemDelegate::paintBack(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    QStyleOptionViewItem copy(option);
    const bool selected = copy.state & QStyle::State_Selected;
    if (selected) {
        // With this flag left in, the style would draw its own highlight instead of the brush
        // chosen here. The active flag is taken out in the same way below.
        copy.state &= ~QStyle::State_Selected;
        if (copy.state & QStyle::State_Active) {
            copy.state &= ~QStyle::State_Active;
            copy.backgroundBrush = QBrush(QColor(9, 80, 208));
            copy.palette.setColor(QPalette::All, QPalette::Text, Qt::white);
        } else {
            copy.backgroundBrush = QBrush(QColor(240, 240, 240));
        }
    } else {
        // A model that gives no colour leaves the option's own brush; the file model, for one,
        // answers with grey just for protected rows.
        const QVariant background = index.data(Qt::BackgroundRole);
        if (background.isValid()) copy.backgroundBrush = QBrush(background.value<QColor>());
    }
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &copy, painter, nullptr);
}

// initStyleOption fills in the text and icon from the index, so they must be cleared after it and
// before the painting. The copy is returned so that the caller can place its picture in the cell's
// rectangle.
QStyleOptionViewItem OrvaneEditorItemDelegate::paintPlainBack(QPainter* painter, const QStyleOptionViewItem& option,
                                                              const QModelIndex& index) const {
    QStyleOptionViewItem copy(option);
    initStyleOption(&copy, index);
    copy.text.clear();
    copy.icon = QIcon();
    paintBack(painter, copy, index);
    return copy;
}

void OrvaneEditorItemDelegate::paintImage(QPainter* painter, const QRect& cell, const QString& resource) {
    const QPixmap image(resource);
    if (image.isNull()) return;
    // Taking the smaller of each side prevents enlarging. A 32x32 image in a 60x20 cell is bounded
    // to 32x20 and, with its proportions kept, drawn at 20x20; a 16x16 image stays as it is.
    const QSize fitted = image.size().boundedTo(cell.size());
    const QPixmap scaled = image.scaled(fitted, Qt::KeepAspectRatio, Qt::FastTransformation);
    QRect target(QPoint(0, 0), scaled.size());
    target.moveCenter(cell.center());
    // The view uses the same painter for other cells, so the changed render hint must not outlast
    // this one.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->drawPixmap(target, scaled);
    painter->restore();
}

OrvaneEditorStringDelegate::OrvaneEditorStringDelegate(QObject* parent, int maxLength, bool allowEmpty)
    : OrvaneEditorItemDelegate(parent), maxLength(maxLength), allowEmpty(allowEmpty) {}

// The maximum counts QString characters, not UTF-8 bytes. The editor reports its end through
// editingFinished, which Qt sends on Return and when the focus is lost.
QWidget* OrvaneEditorStringDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                  const QModelIndex& index) const {
    (void)option;
    (void)index;
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setMaxLength(maxLength);
    connect(editor, &QLineEdit::editingFinished, this, &OrvaneEditorStringDelegate::onEditingFinished);
    return editor;
}

// An unchanged text is not written, which spares the model a needless write. A refused empty text
// leaves the old value in the cell without a message.
void OrvaneEditorStringDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                              const QModelIndex& index) const {
    const auto* line = qobject_cast<QLineEdit*>(editor);
    if (line == nullptr || model == nullptr) return;
    const QString text = line->text();
    if (text == index.data(Qt::DisplayRole).toString()) return;
    if (text.isEmpty() && !allowEmpty) return;
    (void)model->setData(index, text, Qt::DisplayRole);
}

// One delegate serves the whole column, so sender() tells which editor has finished; a direct call
// finds none and does nothing. The commit has to come before the close, since the view gets rid of
// the editor on closing.
void OrvaneEditorStringDelegate::onEditingFinished() {
    auto* editor = qobject_cast<QLineEdit*>(sender());
    if (editor == nullptr) return;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

OrvaneEditorFileNameLineEdit::OrvaneEditorFileNameLineEdit(QWidget* parent) : QLineEdit(parent) {}

// Without a path isFile keeps its former value, which is true in a new editor. A path that is no
// existing file, such as a folder, sets it to false.
kerr_t OrvaneEditorFileNameLineEdit::setData(const QModelIndex& index) {
    const QVariant path = index.data(OrvaneEditorAbstractFileModel::ROLE_FILE_PATH);
    if (!path.isValid()) return (kerr_t)0x80000000;
    isFile = QFileInfo(path.toString()).isFile();
    return 0;
}

void OrvaneEditorFileNameLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    const QString name = text();
    int end = name.size();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot >= 0 ? name.mid(dot + 1) : QString();
    // For the file "mix.rv8s" the extension is found at 4, so end is 3 and "mix" gets selected. A
    // name ending in a dot has an empty extension and is selected whole.
    if (isFile && !extension.isEmpty()) {
        const int at = name.lastIndexOf(extension);
        end = at > 0 ? at - 1 : at;
    }
    // After the toolkit's own focus handling, which may select everything.
    QTimer::singleShot(0, this, [this, end] { setSelection(0, end); });
    setSelection(0, end);
}

OrvaneEditorFileNameDelegate::OrvaneEditorFileNameDelegate(QObject* parent) : OrvaneEditorItemDelegate(parent) {}

// The row's path is looked up before the editor can get the focus, because focusInEvent reads
// isFile. The new name is written back by QStyledItemDelegate itself, with Qt::EditRole.
QWidget* OrvaneEditorFileNameDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                    const QModelIndex& index) const {
    (void)option;
    auto* editor = new OrvaneEditorFileNameLineEdit(parent);
    editor->setFrame(false);
    (void)editor->setData(index);
    return editor;
}

OrvaneEditorCheckBoxDelegate::OrvaneEditorCheckBoxDelegate(QObject* parent) : OrvaneEditorItemDelegate(parent) {}

void OrvaneEditorCheckBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    const QStyleOptionViewItem cell = paintPlainBack(painter, option, index);
    QStyleOptionButton box;
    box.state = QStyle::State_Enabled |
                (index.data(Qt::CheckStateRole).toBool() ? QStyle::State_On : QStyle::State_Off) |
                (option.state & QStyle::State_MouseOver);
    QStyle* style = QApplication::style();
    // Just the size of this rectangle is used. The style would put the box at the edge, so it is
    // moved to the middle of the cell.
    QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, nullptr);
    indicator.moveCenter(cell.rect.center());
    box.rect = indicator;
    style->drawControl(QStyle::CE_CheckBox, &box, painter, nullptr);
}

// Returning true tells the view that the event is used up. Keys other than Space and Select return
// false and stay with the view, so moving through the table by keyboard goes on working.
bool OrvaneEditorCheckBoxDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                               const QStyleOptionViewItem& option, const QModelIndex& index) {
    (void)option;
    const auto toggle = [&] {
        return model != nullptr && model->setData(index, !index.data(Qt::CheckStateRole).toBool(), Qt::CheckStateRole);
    };
    switch (event->type()) {
        case QEvent::MouseButtonRelease:
            return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton ? toggle() : false;
        // A double click also brings two releases, and each of them toggles. The event itself is
        // therefore just consumed, and the mark ends where it began.
        case QEvent::MouseButtonDblClick:
            return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            return key == Qt::Key_Space || key == Qt::Key_Select ? toggle() : false;
        }
        default:
            return true;
    }
}

OrvaneEditorRatingDelegate::OrvaneEditorRatingDelegate(QTableView* view)
    : OrvaneEditorItemDelegate(view), tableView(view) {}

void OrvaneEditorRatingDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    static const char* const kRatingImages[] = {
        ":/Editor/LibSceneManager/lib_rate_none_editor", ":/Editor/LibSceneManager/lib_rate_low_editor",
        ":/Editor/LibSceneManager/lib_rate_mid_editor", ":/Editor/LibSceneManager/lib_rate_high_editor"};
    const QStyleOptionViewItem cell = paintPlainBack(painter, option, index);
    bool ok = false;
    const unsigned int rating = index.data(Qt::DisplayRole).toUInt(&ok);
    // The rating is the index into the four images, so this limit must change together with the
    // array. A value that is no number, or one above 3, shows the bare background.
    if (ok && rating <= 3) paintImage(painter, cell.rect, QString::fromLatin1(kRatingImages[rating]));
}

bool OrvaneEditorRatingDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                             const QStyleOptionViewItem& option, const QModelIndex& index) {
    // The two roles carry different things here: the rating is read from DisplayRole, while
    // EditRole has to read 0 before a press counts. The new rating is nevertheless written through
    // EditRole.
    if (event->type() == QEvent::MouseButtonPress && tableView != nullptr && model != nullptr &&
        index.data(Qt::EditRole).toUInt() == 0) {
        const unsigned int rating = index.data(Qt::DisplayRole).toUInt();
        // 2 becomes 3 and 3 goes back to 0; a number above 3, such as 7, is written back
        // unchanged.
        const unsigned int next = rating < 3 ? rating + 1 : (rating == 3 ? 0 : rating);
        (void)model->setData(index, next, Qt::EditRole);
    }
    return OrvaneEditorItemDelegate::editorEvent(event, model, option, index);
}

OrvaneEditorLockDelegate::OrvaneEditorLockDelegate(LOCK_TYPE type, QObject* parent)
    : OrvaneEditorItemDelegate(parent), lockType(type) {}

// The two kinds of table number their states differently: 1 means locked for a library but not for
// a scene, and 3 the reverse. A cell without a number reads as 0 and gets no lock.
void OrvaneEditorLockDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    const QStyleOptionViewItem cell = paintPlainBack(painter, option, index);
    const unsigned int value = index.data(Qt::DisplayRole).toUInt();
    const bool locked = lockType == LOCK_TYPE_LIBRARY ? (value == 1 || value == 2) : (value == 2 || value == 3);
    if (locked) paintImage(painter, cell.rect, QStringLiteral(":/Editor/LibSceneManager/scn_lock_editor"));
}

}  // namespace ORVANE
