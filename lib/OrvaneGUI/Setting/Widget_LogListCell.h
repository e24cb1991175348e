// One row of the event log list: a record's time stamp and message in two
// columns, coloured by the record's level and kind. A press waits the scroll
// wait time before it is the row's, so that a finger moving across the list
// scrolls it. The text makers are also what the log page writes into the
// editor's log file. GUI thread only.
#ifndef ORVANEGUI_SETTING_WIDGET_LOGLISTCELL_H
#define ORVANEGUI_SETTING_WIDGET_LOGLISTCELL_H

#include <QColor>
#include <QString>

#include "OrvaneGUI/OrvaneTable.h"
#include "OrvaneGUI/Service/ListCellGesture.h"
#include "klib/KVariant.h"

class QPaintEvent;

namespace ORVANE {

class LogItemCache;

class Widget_LogListCell : public OrvaneTableCell, public ListCellGesture {
    Q_OBJECT
public:
    static constexpr int kWidth = 718;
    static constexpr int kHeight = 24;
    enum Tag : unsigned int { TAG_COMMENT = 100, TAG_TIMESTAMP = 101 };

    Widget_LogListCell(QWidget* parent, unsigned int index, LogItemCache* item);
    ~Widget_LogListCell() override;

    void attachLogItemCache(unsigned int index, LogItemCache* item);
    kerr_t pressedEvent();
    kerr_t releasedEvent();
    QColor textColor() const;
    KVariant itemCacheComment() const;
    KVariant itemCacheTimestamp() const;
    kerr_t setSelected(bool) override { return 0; }
    bool isSelected() const override { return false; }

    // The message on one line: line feeds and carriage returns dropped.
    static QString comment(const LogItemCache& item);
    // "%1/%2/%0" and the other orders of year (%0), month and day.
    static QString getDataFormatStr(unsigned int dateFormat);
    // The date, " h:mm:ss" and, on the 12-hour clock (time format not 0),
    // " AM" or " PM".
    static QString timestamp(const LogItemCache& item, unsigned int dateFormat, unsigned int timeFormat);

signals:
    void pressed(UIWidgets::PAWidget* cell, ksize32_t index);
    void released(UIWidgets::PAWidget* cell, ksize32_t index);

public slots:
    void paintTimestamp(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintComment(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void timerEvent(QTimerEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    const LogItemCache* logItem() const;
};

}  // namespace ORVANE

#endif
