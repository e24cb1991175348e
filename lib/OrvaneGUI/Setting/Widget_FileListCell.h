// One row of the save/load page's file table (710 x 46): the entry's kind
// icon, file name, comment (both scrolling while the row is selected) and
// time stamp. A press waits the scroll wait time first so that a finger
// moving across the list scrolls it; the first tap selects the row
// (pressed), a tap on a row selected at its press acts on it (released).
// GUI thread only.
#ifndef ORVANEGUI_SETTING_WIDGET_FILELISTCELL_H
#define ORVANEGUI_SETTING_WIDGET_FILELISTCELL_H

#include <QColor>
#include <QVector>

#include "OrvaneGUI/OrvaneTable.h"
#include "OrvaneGUI/Service/ListCellGesture.h"
#include "klib/KVariant.h"
#include "klib/klib_types.h"

class QPaintEvent;

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class FileItemCache;
class Widget_Label;

class Widget_FileListCell : public OrvaneTableCell, public ListCellGesture {
    Q_OBJECT
public:
    static constexpr int CellWidth = 710;
    static constexpr int CellSize = 46;

    Widget_FileListCell(QWidget* parent, unsigned int index, FileItemCache* item);
    ~Widget_FileListCell() override;

    void attachFileItemCache(unsigned int index, FileItemCache* item);
    kerr_t setSelected(bool on) override;
    bool isSelected() const override;

    // The two scrolling texts' positions: name, comment.
    QVector<double> getTimeLineValues() const;
    void setTimeLineValues(const QVector<double>& values);

    QColor textColor() const;
    KVariant itemCacheName() const;
    KVariant itemCacheComment() const;
    KVariant itemCacheTimestamp() const;
    // The kind icon drawn now; empty for none.
    QString iconImage() const;

    // The press and release steps without touch input.
    kerr_t pressedEvent();
    kerr_t releasedEvent();

    Widget_Label* nameLabel() const { return m_Name; }
    Widget_Label* commentLabel() const { return m_Comment; }

signals:
    void pressed(UIWidgets::PAWidget* pWidget, unsigned int index);
    void released(UIWidgets::PAWidget* pWidget, unsigned int index);

public slots:
    void paintIcon(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintTimestamp(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    FileItemCache* fileItem() const;
    void setLabel(Widget_Label* label, const KVariant& text);

    bool m_SelectedAtPress = false;
    UIWidgets::PAButton* m_Icon = nullptr;
    UIWidgets::PAButton* m_Timestamp = nullptr;
    Widget_Label* m_Name = nullptr;
    Widget_Label* m_Comment = nullptr;
};

}  // namespace ORVANE

#endif
