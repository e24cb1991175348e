// The icon column of the channel-names tables: paints the channel's icon
// image and edits it with a drop-down list of the 56 channel icons, which
// opens as soon as the editor has the focus and stores the choice as soon as
// the list closes.
#ifndef APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESICONMENUDELEGATE_H
#define APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESICONMENUDELEGATE_H

#include <QComboBox>
#include <QListView>
#include <QStyledItemDelegate>

namespace ORVANE {

// One entry of the icon menu: what the list shows, the image's name after
// kChIconPrefix and the id the icon parameter stores.
struct ChIconEntry {
    const char* menuText;
    const char* image;
    const char* id;
};
extern const ChIconEntry kChIconTable[56];
extern const int kChIconCount;
extern const char kChIconPrefix[];
// The image path of a stored icon id; the bare prefix for an unknown id.
QString chIconImagePath(const QString& id);

class OrvaneEditorChNamesListView : public QListView {
    Q_OBJECT
public:
    explicit OrvaneEditorChNamesListView(QWidget* parent = nullptr);

signals:
    void isHidden(int index);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

class OrvaneEditorChNamesComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit OrvaneEditorChNamesComboBox(QWidget* parent = nullptr);
    void showPopup() override;
    void hidePopup() override;
    // The popup's minimum width: "Exclamation" at 15 points plus 60.
    static int popupMinimumWidth();

signals:
    void finishEditMode(int index);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

class OrvaneEditorChNamesIconMenuDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kVisibleItems = 10;

    explicit OrvaneEditorChNamesIconMenuDelegate(QObject* parent = nullptr);

    bool eventFilter(QObject* object, QEvent* event) override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

public slots:
    void onFinishEditMode(int index);
};

}  // namespace ORVANE

#endif
