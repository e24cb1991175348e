// One row of the Dante patch library list (770 x 46): the item's title
// (scrolling while selected), its lock and its time stamp on two lines. A
// press waits the scroll wait time first so that a finger moving across the
// list scrolls it; a release over the lock column toggles the lock before
// the release; in the editor a row held past the drag delay and moved
// starts a drag. GUI thread only.
#ifndef ORVANEGUI_SETTING_WIDGET_DANTELIBRARYLISTCELL_H
#define ORVANEGUI_SETTING_WIDGET_DANTELIBRARYLISTCELL_H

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

class Widget_DanteLibraryListCell : public OrvaneTableCell, public ListCellGesture {
    Q_OBJECT
public:
    static constexpr int kWidth = 770;
    static constexpr int kHeight = 46;

    Widget_DanteLibraryListCell(QWidget* parent, unsigned int row, LibraryItemCache* item);
    ~Widget_DanteLibraryListCell() override;

    kerr_t attachLibraryItemCache(unsigned int row, LibraryItemCache* item);
    kerr_t attachLabel(Widget_Label& label, const char* text);
    kerr_t setSelected(bool selected) override;
    bool isSelected() const override;
    double getTimeLineValue() const override;
    void setTimeLineValue(double value) override;
    KVariant itemCacheTitle() const;
    KVariant itemCacheComment() const;
    KVariant itemCacheTimestamp() const;

    LibraryItemCache* libraryItem() const;
    bool dragArmed() const { return m_DragArmed; }
    // Whether the lock column shows the lock image now.
    bool showsLock() const;
    UIWidgets::PABase* conflictIndicator() const { return m_Conflict; }
    Widget_Label* titleLabel() const { return m_Title; }
    UIWidgets::PAButton* lockButton() const { return m_Lock; }

signals:
    void pressed(UIWidgets::PAWidget* cell, ksize32_t row);
    void released(UIWidgets::PAWidget* cell, ksize32_t row);
    void toggledLock(UIWidgets::PAButton& button, ksize32_t row);
    void startDrag(UIWidgets::PAWidget* cell, ksize32_t row);

public slots:
    void paintLock(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintTimestamp(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void timerEvent(QTimerEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void press();
    void release(const QMouseEvent& e);
    void stopDragTimer();

    UIWidgets::PABase* m_Conflict = nullptr;
    Widget_Label* m_Title = nullptr;
    UIWidgets::PAButton* m_Lock = nullptr;
    UIWidgets::PALabel* m_Timestamp = nullptr;
    int m_DragTimer = 0;
    bool m_DragArmed = false;
};

}  // namespace ORVANE

#endif
