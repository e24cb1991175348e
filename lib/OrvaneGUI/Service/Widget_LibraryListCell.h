// One row of the library page's table (770 x 46): the coloured channel icon
// with the item's category, the title (scrolling while selected), the lock
// column, the time stamp on two lines and the rating column. A press waits
// scrollWaitTime first, so that a finger moving across the list scrolls it
// instead of selecting a row; a row press released over the lock or rating
// column toggles it; in the editor a row held past the drag delay and moved
// starts a drag. The children show only what the cell paints into them.
// GUI thread only.
#ifndef ORVANEGUI_SERVICE_WIDGET_LIBRARYLISTCELL_H
#define ORVANEGUI_SERVICE_WIDGET_LIBRARYLISTCELL_H

#include <QColor>
#include <QPixmap>
#include <QString>

#include "OrvaneGUI/Common/LibraryItemCacheList.h"
#include "OrvaneGUI/OrvaneTable.h"
#include "OrvaneGUI/Service/ListCellGesture.h"
#include "klib/klib_types.h"

namespace UIWidgets {
class PABase;
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_Label;

class Widget_LibraryListCell : public OrvaneTableCell, public ListCellGesture {
    Q_OBJECT
public:
    static constexpr int kWidth = 770;
    static constexpr int kHeight = 46;

    // The channel icon and category over the "Category" label.
    class WidgetChID : public UIWidgets::PAWidget {
    public:
        WidgetChID(QWidget* parent, const QString& category, const QString& icon, const QString& color);
        void setAttributes(const QString& category, const QString& icon, const QString& color);
        void refreshCache() { dirty = true; }
        QColor textColor() const;
        void drawIcon(QPainter& painter);
        void drawCategory(QPainter& painter);
        void paintContents(QPainter& painter) { drawIcon(painter); }

        QString categoryText;
        QString iconName;
        QString colorName;
        QPixmap cache;
        bool dirty = true;
        bool selected = false;

    protected:
        void paintEvent(QPaintEvent* e) override;
    };

    Widget_LibraryListCell(QWidget* parent, unsigned int index, LibraryItemCache* row);
    ~Widget_LibraryListCell() override;

    kerr_t attachLibraryItemCache(unsigned int index, LibraryItemCache* row);
    kerr_t attachLabel(Widget_Label& label, const char* text);
    kerr_t setSelected(bool selected) override;
    bool isSelected() const override;
    double getTimeLineValue() const override;
    void setTimeLineValue(double value) override;
    KVariant itemCacheTitle() const;
    KVariant itemCacheComment() const;
    KVariant itemCacheTimestamp() const;
    QColor textColor() const;
    kerr_t pressedEvent();
    kerr_t releasedEvent(const QMouseEvent& e);

    // Written by the page: the item does not fit the page's channel.
    bool conflict = false;

    bool dragReady() const { return m_DragReady; }
    LibraryItemCache* libraryRow() const;
    Widget_Label* titleLabel() const { return m_TitleLabel; }
    UIWidgets::PAButton* lockButton() const { return m_LockButton; }
    UIWidgets::PAButton* ratingButton() const { return m_RatingButton; }
    UIWidgets::PABase* conflictBase() const { return m_ConflictBase; }
    WidgetChID* chId() const { return m_ChId; }

signals:
    void pressed(UIWidgets::PAWidget* cell, ksize32_t index);
    void released(UIWidgets::PAWidget* cell, ksize32_t index);
    void toggledLock(UIWidgets::PAButton& button, ksize32_t index);
    void toggledRating(UIWidgets::PAButton& button, ksize32_t index);
    void startDrag(UIWidgets::PAWidget* cell, ksize32_t index);

public slots:
    void paintTimestamp(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void paintLock(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void paintRating(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    void stopDragTimer();

    UIWidgets::PABase* m_ConflictBase = nullptr;
    WidgetChID* m_ChId = nullptr;
    Widget_Label* m_TitleLabel = nullptr;
    UIWidgets::PAButton* m_LockButton = nullptr;
    UIWidgets::PALabel* m_TimestampLabel = nullptr;
    UIWidgets::PAButton* m_RatingButton = nullptr;
    int m_DragTimerId = 0;
    bool m_DragReady = false;
};

}  // namespace ORVANE

#endif
