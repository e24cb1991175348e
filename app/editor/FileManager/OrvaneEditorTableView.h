// The tables of the file manager: the computer table and, as a subclass, the
// console table. They start drags of the selected rows, hand drops to their
// sort-and-filter model with an action code taken from the modifier keys,
// make their first column a check column with a select-all header, tint the
// row under a drag where the page asks for it, and turn a double click on a
// folder or a project file into doubleClickedItem.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORTABLEVIEW_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORTABLEVIEW_H

#include <QHeaderView>
#include <QTableView>

namespace ORVANE {

class OrvaneEditorTableHeaderView : public QHeaderView {
    Q_OBJECT
public:
    OrvaneEditorTableHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

class OrvaneEditorTableView : public QTableView {
    Q_OBJECT
public:
    // Where drag moves and drops read the modifier keys (tests replace it);
    // null restores the application's query.
    using ModifierSource = Qt::KeyboardModifiers (*)();
    static void setModifierSource(ModifierSource source);
    // Move 2 for Control alone (Command), copy 1 for Alt alone (Option),
    // else 4: no modifier, which the models resolve by their own rules.
    static Qt::DropAction actionCode(Qt::KeyboardModifiers modifiers);
    // The rows' height, and the header's: the 10-point default font's height
    // plus the width of "Ws".
    static int rowHeightOfDefaultFont();

    explicit OrvaneEditorTableView(QWidget* parent = nullptr);
    ~OrvaneEditorTableView() override;

    bool isSelectedAll() const;

    int checkColumn = 0;
    bool highlightDrops = false;
    QRect dropHighlight() const { return m_DropHighlight; }
    bool isDragOver() const { return m_DragOver; }

signals:
    void pressEnter(QModelIndex index);
    void doubleClickedItem(QModelIndex index);

public slots:
    virtual void onSectionClicked(int logicalIndex);
    virtual void onSortIndicatorChanged(int logicalIndex, Qt::SortOrder order);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

    // The drag move shared by both tables; folders decides whether only a
    // folder row is tinted (the computer table) or any row (the console's).
    void dragMove(QDragMoveEvent* event, bool folders);

    bool m_DragOver = false;
    QRect m_DropHighlight;
    bool m_ReleaseSwallow = true;
};

class OrvaneEditorTableViewMixer : public OrvaneEditorTableView {
    Q_OBJECT
public:
    explicit OrvaneEditorTableViewMixer(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
};

}  // namespace ORVANE

#endif
