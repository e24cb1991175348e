/*
 * Shows one log record by delegation: two labels built from a static table mark out the columns,
 * and their paint signals come back to this cell, which turns the attached record into text and
 * colour at that moment. The text makers are static and take the record as an argument, so they
 * work without a cell. Mouse and timer events pass through the inherited gesture helpers, which
 * decide when a touch counts as a press or a release. A cell whose item is missing or of another
 * type paints empty grey text.
 */
#include "OrvaneGUI/Setting/Widget_LogListCell.h"

#include <QPainter>
#include <QPen>
#include <QTimerEvent>

#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/LogItemCacheList.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory LogCellFactory;

const char kLogCellDateFormat[] = "/StaticSetup/DateTime:0/DateFormat:0";
const char kLogCellTimeFormat[] = "/StaticSetup/DateTime:0/TimeFormat:0";
const unsigned int kLogCellFont = 8;
const int kLogCellTextX = 12;

// The label text stays empty because the cell's paint slots draw the words over the label.
const UIWidgets::PALabelData kLogCellColumn = {
    false, kLogCellFont, "#808080", Qt::AlignLeft | Qt::AlignVCenter, "", {KVariant(0), 0, nullptr}};
// The comment column starts at 205 and is 513 wide, so it ends at 718, the cell's kWidth; change
// these together. The empty entry ends the table.
const LogCellFactory::WidgetData kLogCellWidgets[] = {
    {LogCellFactory::WT_LABEL, "Timestamp", Widget_LogListCell::TAG_TIMESTAMP, 1, 1, 205, 24, nullptr, nullptr, nullptr,
     true, false, false, nullptr, nullptr, &kLogCellColumn, nullptr},
    {LogCellFactory::WT_LABEL, "Comment", Widget_LogListCell::TAG_COMMENT, 205, 1, 513, 24, nullptr, nullptr, nullptr,
     true, false, false, nullptr, nullptr, &kLogCellColumn, nullptr},
    {}};

// The colours of levels 1 to 5: an event-log record's, then a debug-only one's.
const char* const kLogCellColours[5][2] = {
    {"#808080", "#404040"}, {"#FFFF60", "#AAAA40"}, {"#FF6060", "#AA4040"},
    {"#FF6060", "#FF6060"}, {"#FF6060", "#FF6060"},
};


// Text drawn in the label from x 12, vertically centred.
QRect logCellTextRect(const QWidget& label) {
    return QRect(kLogCellTextX, 0, label.width() - kLogCellTextX, label.height());
}

}  // namespace

Widget_LogListCell::Widget_LogListCell(QWidget* parent, unsigned int index, LogItemCache* item)
    : OrvaneTableCell(parent, index, item) {
    setFixedSize(kWidth, kHeight);
    setObjectName(QStringLiteral("Widget_LogListCell"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kLogCellWidgets);
    // A column whose label is not found stays unconnected and blank, and the other still works.
    if (UIWidgets::PAWidget* w = findChildByTag(TAG_TIMESTAMP, 0xFFFFFFFF))
        connect(w, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_LogListCell::paintTimestamp);
    if (UIWidgets::PAWidget* w = findChildByTag(TAG_COMMENT, 0xFFFFFFFF))
        connect(w, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_LogListCell::paintComment);
}

Widget_LogListCell::~Widget_LogListCell() = default;

// Reuses the cell for another record. The texts are made afresh at each paint, so a repaint is
// enough.
void Widget_LogListCell::attachLogItemCache(unsigned int index, LogItemCache* item) {
    setIndex(index);
    setItemCache(item);
    update();
}

// Gives null for no item as well as for an item of another type, so callers test the result before
// use.
const LogItemCache* Widget_LogListCell::logItem() const { return dynamic_cast<const LogItemCache*>(itemCache()); }

kerr_t Widget_LogListCell::pressedEvent() {
    emit pressed(this, (ksize32_t)index());
    update();
    return 0;
}

kerr_t Widget_LogListCell::releasedEvent() {
    emit released(this, (ksize32_t)index());
    update();
    return 0;
}

QColor Widget_LogListCell::textColor() const {
    const LogItemCache* item = logItem();
    // Levels count from 1 and table rows from 0, so this range check also guards the index below.
    // Level 2 reads row 1: "#FFFF60" for category 0, "#AAAA40" for any other category.
    if (item == nullptr || item->level < 1 || item->level > 5) return QColor(QLatin1String("#808080"));
    return QColor(QLatin1String(kLogCellColours[item->level - 1][item->category == 0 ? 0 : 1]));
}

QString Widget_LogListCell::comment(const LogItemCache& item) {
    QString text = QString::fromUtf8(item.message.c_str(), (int)item.message.size());
    // A CR LF record must not keep its carriage return either.
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\r'));
    return text;
}

QString Widget_LogListCell::getDataFormatStr(unsigned int dateFormat) {
    // The order table in timestamp makes the same choice with its own numbers, so a new format has
    // to go into both.
    switch (dateFormat) {
    case 1: return QStringLiteral("%2/%1/%0");
    case 2: return QStringLiteral("%0/%1/%2");
    default: return QStringLiteral("%1/%2/%0");
    }
}

namespace {

// Decimal digits at out, at least `width` of them with leading zeros.
char* logCellDigits(char* out, unsigned int value, unsigned int width) {
    // A 32-bit value needs at most 10 digits. The padding loop is not bounded by the buffer, so
    // width must not exceed 12; the calls here pass 1 or 2.
    char reversed[12];
    unsigned int n = 0;
    do {
        // Digits come out lowest first and are copied backwards at the end: 7 with width 2 is
        // stored as "7", "0" and written as "07".
        reversed[n++] = (char)('0' + value % 10u);
        value /= 10u;
    } while (value != 0 && n < sizeof reversed);
    while (n < width) reversed[n++] = '0';
    while (n > 0) *out++ = reversed[--n];
    return out;
}

}  // namespace

QString Widget_LogListCell::timestamp(const LogItemCache& item, unsigned int dateFormat, unsigned int timeFormat) {
    // Made by hand in one buffer: the log page's file makes a thousand of these.
    char text[64];
    char* p = text;
    if (item.year < 0) *p++ = '-';
    // The magnitude is taken in unsigned arithmetic, because negating the smallest int would
    // overflow.
    const unsigned int year = item.year < 0 ? 0u - (unsigned int)item.year : (unsigned int)item.year;
    const unsigned int order[3][3] = {{1, 2, 0}, {2, 1, 0}, {0, 1, 2}};  // month 1, day 2, year 0
    // Any format other than 1 or 2 falls back to row 0. For 7 March 2024 the rows give
    // "03/07/2024", "07/03/2024" and "2024/03/07".
    const unsigned int* parts = order[dateFormat == 1 ? 1 : dateFormat == 2 ? 2 : 0];
    for (unsigned int i = 0; i < 3; ++i) {
        if (i != 0) *p++ = '/';
        if (parts[i] == 0)
            p = logCellDigits(p, year, 1);
        else
            p = logCellDigits(p, parts[i] == 1 ? item.month : item.day, 2);
    }
    unsigned int hour = item.hour;
    const char* suffix = "";
    // The subtraction has to come before the test for zero, so that noon and midnight both end as
    // 12: 0 is 12 AM, 11 is 11 AM, 12 is 12 PM and 13 is 1 PM.
    if (timeFormat != 0) {
        suffix = " AM";
        if (hour > 11) {
            suffix = " PM";
            hour -= 12;
        }
        if (hour == 0) hour = 12;
    }
    *p++ = ' ';
    p = logCellDigits(p, hour, 1);
    *p++ = ':';
    p = logCellDigits(p, item.minute, 2);
    *p++ = ':';
    p = logCellDigits(p, item.second, 2);
    while (*suffix != '\0') *p++ = *suffix++;
    // The buffer has no terminating zero, so the length is passed.
    return QString::fromLatin1(text, (int)(p - text));
}

KVariant Widget_LogListCell::itemCacheComment() const {
    const LogItemCache* item = logItem();
    const QByteArray text = item != nullptr ? comment(*item).toUtf8() : QByteArray();
    // The size includes the zero that QByteArray keeps behind its data, so an empty text has size
    // 1.
    return KVariant(text.constData(), (unsigned int)text.size() + 1);
}

KVariant Widget_LogListCell::itemCacheTimestamp() const {
    const LogItemCache* item = logItem();
    if (item == nullptr) return KVariant("", 1);
    const KVariant date = modelValue(QLatin1String(kLogCellDateFormat));
    const KVariant time = modelValue(QLatin1String(kLogCellTimeFormat));
    // A setting that is not valid counts as 0, which means month/day/year on the 24-hour clock.
    const QByteArray text =
        timestamp(*item, date.isValid() ? date.toUInt32() : 0u, time.isValid() ? time.toUInt32() : 0u).toUtf8();
    return KVariant(text.constData(), (unsigned int)text.size() + 1);
}

void Widget_LogListCell::paintTimestamp(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter painter(widget);
    const KVariant text = itemCacheTimestamp();
    (void)UIWidgets::DrawHelper::drawText(painter, logCellTextRect(*widget), QString::fromUtf8(text.toString()),
                                          kLogCellFont, textColor(), Qt::AlignLeft | Qt::AlignVCenter);
}

void Widget_LogListCell::paintComment(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter painter(widget);
    painter.setPen(QPen(textColor(), 1));
    const KVariant text = itemCacheComment();
    // The width limit equals that of logCellTextRect, 501 for a 513 wide label, so the shortened
    // text fits the rectangle it is drawn in.
    const QString shown = UIWidgets::DrawHelper::elidedText(QString::fromUtf8(text.toString()), kLogCellFont,
                                                            widget->width() - kLogCellTextX, QStringLiteral(".."));
    (void)UIWidgets::DrawHelper::drawText(painter, logCellTextRect(*widget), shown, kLogCellFont, textColor(),
                                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
}

void Widget_LogListCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    UIWidgets::DrawHelper::drawBackground(painter, rect(), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                          ":/Setting/Log/log_list_area_bg");
}

void Widget_LogListCell::mousePressEvent(QMouseEvent* e) {
    if (gesturePress(*this, *e)) (void)pressedEvent();
}

// Timers that the gesture does not claim belong to the base class and must still reach it.
void Widget_LogListCell::timerEvent(QTimerEvent* e) {
    if (gestureTimer(*this, e->timerId()))
        (void)pressedEvent();
    else
        OrvaneTableCell::timerEvent(e);
}

void Widget_LogListCell::mouseMoveEvent(QMouseEvent* e) { gestureMove(*this, *e); }

void Widget_LogListCell::mouseReleaseEvent(QMouseEvent* e) {
    // Both actions are handed over, and the helper chooses which of them this release runs.
    gestureRelease(*this, *e, [this] { (void)pressedEvent(); }, [this] { (void)releasedEvent(); });
}

}  // namespace ORVANE
