// The drop-down editors of the library tables' category, icon and colour
// columns, with the painters of the icon and colour cells and the channel
// icon and colour vocabularies they share.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORCOMBOBOXDELEGATE_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORCOMBOBOXDELEGATE_H

#include <QColor>
#include <QComboBox>
#include <QListView>

#include "FileManager/OrvaneEditorItemDelegate.h"

namespace ORVANE {

class OrvaneEditorListView : public QListView {
    Q_OBJECT
public:
    explicit OrvaneEditorListView(QWidget* parent = nullptr);

signals:
    void isHidden(int index);

protected:
    void hideEvent(QHideEvent* event) override;
};

class OrvaneEditorComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit OrvaneEditorComboBox(QWidget* parent = nullptr);
    void showPopup() override;

signals:
    void finishEditMode(int index);
};

class OrvaneEditorComboBoxDelegate : public OrvaneEditorItemDelegate {
    Q_OBJECT
public:
    explicit OrvaneEditorComboBoxDelegate(QObject* parent = nullptr);

    bool eventFilter(QObject* object, QEvent* event) override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    struct ChIcon {
        const char* key;  // what library files store
        const char* menuText;
        const char* image;  // below ":/Common/ChIcon/ch_icon_small_"
    };
    static const ChIcon chIconTable[56];
    // The image of an icon key (case-sensitive); empty for no key.
    static QString chIconImage(const QString& key);
    // The colour of a colour name (case-sensitive); "#4f4f4f" for "" and
    // for names not in the table.
    static QColor colorFromName(const QString& name);

public slots:
    void onCurrentIndexChanged(int index);

protected:
    // The editor, filtered until its first focus-in opens the popup, its
    // choice taken once the popup has gone.
    OrvaneEditorComboBox* makeEditor(QWidget* parent) const;
};

class OrvaneEditorCategoryComboBoxDelegate : public OrvaneEditorComboBoxDelegate {
    Q_OBJECT
public:
    explicit OrvaneEditorCategoryComboBoxDelegate(QObject* parent = nullptr);
    // No editor for a channel type without categories.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
};

class OrvaneEditorIconComboBoxDelegate : public OrvaneEditorComboBoxDelegate {
    Q_OBJECT
public:
    explicit OrvaneEditorIconComboBoxDelegate(QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class OrvaneEditorColorComboBoxDelegate : public OrvaneEditorComboBoxDelegate {
    Q_OBJECT
public:
    explicit OrvaneEditorColorComboBoxDelegate(QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class OrvaneEditorColorListItemDelegate : public OrvaneEditorItemDelegate {
    Q_OBJECT
public:
    explicit OrvaneEditorColorListItemDelegate(QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace ORVANE

#endif
