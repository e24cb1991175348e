// The cell painters and editors of the file manager's tables: the common
// cell background, length-limited text editors, the file-name editor, the
// check, rating and lock columns. The delegates reach the models only
// through the item data roles.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORITEMDELEGATE_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORITEMDELEGATE_H

#include <QLineEdit>
#include <QStyledItemDelegate>

#include "klib/klib_status.h"

class QTableView;

namespace ORVANE {

class OrvaneEditorItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit OrvaneEditorItemDelegate(QObject* parent = nullptr);

    // The cell's background and selection: blue with white text in an active
    // window, light grey in an inactive one, else the row's colour.
    void paintBack(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

protected:
    // The image scaled down to fit the cell, centred; nothing when it does
    // not load.
    static void paintImage(QPainter* painter, const QRect& cell, const QString& resource);
    // A copy of the option without its text, with the background painted.
    QStyleOptionViewItem paintPlainBack(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const;
};

class OrvaneEditorStringDelegate : public OrvaneEditorItemDelegate {
    Q_OBJECT
public:
    OrvaneEditorStringDelegate(QObject* parent, int maxLength, bool allowEmpty);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    int maxLength;
    bool allowEmpty;

public slots:
    void onEditingFinished();
};

class OrvaneEditorFileNameLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit OrvaneEditorFileNameLineEdit(QWidget* parent = nullptr);
    // Whether the row is a file, from its path; 0x80000000 without a path.
    kerr_t setData(const QModelIndex& index);

    bool isFile = true;

protected:
    // Selects a file's name without its extension, a folder's whole name.
    void focusInEvent(QFocusEvent* event) override;
};

class OrvaneEditorFileNameDelegate : public OrvaneEditorItemDelegate {
    Q_OBJECT
public:
    explicit OrvaneEditorFileNameDelegate(QObject* parent = nullptr);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class OrvaneEditorCheckBoxDelegate : public OrvaneEditorItemDelegate {
    Q_OBJECT
public:
    explicit OrvaneEditorCheckBoxDelegate(QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A left release or Space toggles the mark; presses are swallowed so the
    // view neither edits nor selects.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

class OrvaneEditorRatingDelegate : public OrvaneEditorItemDelegate {
    Q_OBJECT
public:
    explicit OrvaneEditorRatingDelegate(QTableView* view);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A press steps an unprotected item's rating 0, 1, 2, 3, 0.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    QTableView* tableView;
};

class OrvaneEditorLockDelegate : public OrvaneEditorItemDelegate {
    Q_OBJECT
public:
    enum LOCK_TYPE { LOCK_TYPE_LIBRARY = 0, LOCK_TYPE_SCENE = 1 };

    OrvaneEditorLockDelegate(LOCK_TYPE lockType, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    LOCK_TYPE lockType;
};

}  // namespace ORVANE

#endif
