/*
 * Edits the clock, time zone, summer time and display formats, keeping choices in the widgets and
 * in m_CityName, m_DateFormat and m_TimeFormat until onDone. eventOpen loads the clock into the
 * picker rows and the stored settings into those members; eventRefresh shows the members on the
 * buttons and in the picker layout. A pull-down button opens its menu through releaseButton, and
 * the menu's slot changes one member and calls the matching update method. Picker rows are plain
 * indexes, so values are converted both ways: year, month and day by an offset, minutes by a
 * remainder, hours by the format their rows were built in.
 */
#include "OrvaneGUI/Setting/View_SettingDateTime.h"

#include <string.h>

#include <new>

#include <QMouseEvent>
#include <QPainter>

#include "OrvaneCore/OrvaneTimeZone.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_Picker.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"
#include "klib/OSSupportTime.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory DateTimeFactory;
using UIWidgets::PaintStateInfo;

// The index in this table is the model slot number, so the order must match the Slot enum of the
// class: 0 date format, 1 time format, 2 city.
const char* const kDateTimeSlots[3] = {"/StaticSetup/DateTime:0/DateFormat:0", "/StaticSetup/DateTime:0/TimeFormat:0",
                                       "/StaticSetup/DateTime:0/CityName:0"};
// Summer time has no slot. It is read and written by address, so modelValueChanged does not follow
// it as it does the other three settings.
const char kDateTimeSummerTime[] = "/StaticSetup/DateTime:0/SummerTime:0";
// Date formats 0 to 2, an empty row, then the time formats.
const char* const kDateTimeFormats[6] = {"MM/DD/YYYY", "DD/MM/YYYY", "YYYY/MM/DD", "", "24-Hour", "12-Hour"};
const char* const kDateTimeAmPm[2] = {"AM", "PM"};
// The right that onDone checks before it sets the clock; the zone and the formats are written
// without it.
const unsigned int kDateTimeGeneralRightTime = 17;
const int kDateTimePickerY = 205;
const int kDateTimePickerW = 70;
const int kDateTimeRowH = 40;
const int kDateTimeMenuFont = 13;

// The title given to this macro is only a start text: updateDateFormat, updateTimeFormat and
// updateTimeZone replace it with the current choice.
#define DATETIME_PULLDOWN(name, title, states)                                                                    \
    const UIWidgets::PAButtonData name = {                                                                        \
        UIWidgets::PAButton::Push,                                                                                \
        false,                                                                                                    \
        title,                                                                                                    \
        Qt::AlignCenter,                                                                                          \
        states,                                                                                                   \
        {{KVariant(0), 13, "#FFFFFF", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,                       \
          ":/Common/PullDown/pulldown_bt", ":/Common/PullDown/pulldown_bt_handled"},                              \
         {KVariant(1), 13, "#FFFFFF", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_on", \
          ":/Common/Button/bt_on_handled"}},                                                                      \
        0}
DATETIME_PULLDOWN(kDateTimeDateKey, "DateFormat", 2);
DATETIME_PULLDOWN(kDateTimeTimeKey, "TimeFormat", 2);
DATETIME_PULLDOWN(kDateTimeZoneKey, "TimeZone", 1);
#undef DATETIME_PULLDOWN

const UIWidgets::PAButtonData kDateTimeCheckbox = {
    UIWidgets::PAButton::ToggleOnRelease,
    false,
    "",
    Qt::AlignCenter,
    2,
    {{KVariant(0), 12, "#a6a6a6", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
      ":/Common/Button/bt_checkbox_off", ":/Common/Button/bt_checkbox_off_handled"},
     {KVariant(1), 12, "#181818", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
      ":/Common/Button/bt_checkbox_on", ":/Common/Button/bt_checkbox_on_handled"}},
    0};
const UIWidgets::PALabelData kDateTimeDSTLabel = {
    false, 12, "#bebebe", Qt::AlignLeft | Qt::AlignVCenter, "DST (+1:00)", {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kDateTimeTimeLabel = {
    false, 12, "#bebebe", Qt::AlignCenter, "Time", {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kDateTimeDateLabel = {
    false, 12, "#bebebe", Qt::AlignCenter, "Date", {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};

#define DATETIME_ROW(type, name, x, y, w, h, clickable, record) \
    {DateTimeFactory::type, name, 0, x, y, w, h, nullptr, nullptr, nullptr, clickable, false, false, nullptr, nullptr, record, nullptr}
// The names are the keys by which button() and the constructor find these widgets, and
// releaseButton tells the pull-downs apart by them, so a rename has to be made there too. The two
// captions have no name because nothing looks them up. The empty record ends the table.
const DateTimeFactory::WidgetData kDateTimeWidgets[] = {
    DATETIME_ROW(WT_BUTTON, "DateFormat", 134, 148, 192, 42, true, &kDateTimeDateKey),
    DATETIME_ROW(WT_BUTTON, "TimeFormat", 474, 148, 192, 42, true, &kDateTimeTimeKey),
    DATETIME_ROW(WT_BUTTON, "TimeZone", 310, 71, 180, 42, true, &kDateTimeZoneKey),
    DATETIME_ROW(WT_BUTTON, "DSTCheckbox", 524, 73, 40, 40, true, &kDateTimeCheckbox),
    DATETIME_ROW(WT_LABEL, "DSTLabel", 564, 73, 112, 40, true, &kDateTimeDSTLabel),
    DATETIME_ROW(WT_LABEL, nullptr, 523, 124, 91, 24, false, &kDateTimeTimeLabel),
    DATETIME_ROW(WT_LABEL, nullptr, 183, 124, 91, 24, false, &kDateTimeDateLabel),
    {}};
#undef DATETIME_ROW

// Both ends are included and the whole run is repeated: 0 to 59 taken seven times gives 420 rows.
// An end below the start gives an empty list.
QStringList dateTimeNumbers(int from, int to, int repeat = 1) {
    QStringList out;
    for (int r = 0; r < repeat; ++r)
        for (int i = from; i <= to; ++i) out << QString::number(i);
    return out;
}

}  // namespace

View_SettingDateTime::View_SettingDateTime(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractIncoming(info, parent) {
    setObjectName(QStringLiteral("View_SettingDateTime"));
    for (unsigned int slot = 0; slot < 3; ++slot) setParameterName(QLatin1String(kDateTimeSlots[slot]), slot, false);
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_time"));
    // The table's widgets must exist before the lookups by name that follow; a lookup that finds
    // nothing just leaves that control unconnected.
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kDateTimeWidgets);
    for (const char* name : {"TimeZone", "DateFormat", "TimeFormat"})
        if (UIWidgets::PAButton* b = button(name))
            connect(b, &UIWidgets::PAButton::released, this, &View_SettingDateTime::releaseButton);
    m_SummerTimeCheckbox = button("DSTCheckbox");
    if (UIWidgets::PAWidget* label = findChild<UIWidgets::PAWidget*>(QStringLiteral("DSTLabel")))
        connect(label, &UIWidgets::PAWidget::delegateMouseEvent, this, &View_SettingDateTime::mouseCheckbox);

    // A row is the value less its first value: year row 0 is 2014 and row 23 is 2037. The day and
    // hour pickers start empty because their rows depend on the month and on the time format;
    // eventOpen fills them.
    m_YearPicker = makePicker("Year", 106, dateTimeNumbers(kFirstYear, kLastYear));
    m_MonthPicker = makePicker("Month", 193, dateTimeNumbers(1, 12));
    m_DayPicker = makePicker("Day", 280, QStringList());
    m_HourPicker = makePicker("Hour", 432, QStringList());
    m_MinutePicker = makePicker("Minute", 502, dateTimeNumbers(0, 59, kMinuteBlocks));
    m_AmPmPicker = makePicker("AMPM", 572, QStringList{QLatin1String(kDateTimeAmPm[0]), QLatin1String(kDateTimeAmPm[1])});
    for (Widget_Picker* p : {m_YearPicker, m_MonthPicker, m_DayPicker})
        if (p != nullptr) connect(p, &Widget_Picker::selected, this, &View_SettingDateTime::selectedDate);

    QStringList cities;
    (void)getTimeZoneCities(cities);
    if (button("TimeZone") != nullptr && !cities.isEmpty()) {
        // QRect counts both corner pixels in, hence the - 1: 250 to 549 is 300 pixels wide, and
        // the height is exactly that of six rows.
        m_TimeZoneMenu = makeMenu(QRect(QPoint(250, 110), QPoint(549, 110 + Widget_PopupMenu::getHeight(6) - 1)), cities);
        if (m_TimeZoneMenu != nullptr)
            connect(m_TimeZoneMenu, &Widget_PopupMenu::selected, this, &View_SettingDateTime::selectedTimeZone);
    }
    // The field first is where a menu's titles begin in kDateTimeFormats. Starting at 0 and 4
    // makes the menu row equal to the format value, so time row 1 is "12-Hour" and also format 1.
    // The field menu points at the class member so that the loop can fill it in.
    const struct {
        const char* name;
        int first;
        int rows;
        Widget_PopupMenu** menu;
        void (View_SettingDateTime::*slot)(int32_t);
    } kFormatMenus[] = {{"DateFormat", 0, 3, &m_DateFormatMenu, &View_SettingDateTime::selectedDateFormat},
                        {"TimeFormat", 4, 2, &m_TimeFormatMenu, &View_SettingDateTime::selectedTimeFormat}};
    for (const auto& m : kFormatMenus) {
        UIWidgets::PAButton* b = button(m.name);
        if (b == nullptr) continue;
        QStringList rows;
        for (int i = 0; i < m.rows; ++i) rows << QLatin1String(kDateTimeFormats[m.first + i]);
        // The menu hangs directly under its button and is as wide: a button at y 148 with height
        // 42 puts the menu at y 190.
        const QRect under(QPoint(b->x(), b->y() + b->height()),
                          QSize(b->width(), Widget_PopupMenu::getHeight((unsigned int)m.rows)));
        *m.menu = makeMenu(under, rows);
        if (*m.menu != nullptr) connect(*m.menu, &Widget_PopupMenu::selected, this, m.slot);
    }
}

View_SettingDateTime::~View_SettingDateTime() = default;

// Returns null when memory runs out, so the picker members are tested before use. The height of
// five rows, 5 * 40 = 200 pixels, sets how much of the list is in view.
Widget_Picker* View_SettingDateTime::makePicker(const char* name, int x, const QStringList& rows) {
    Widget_Picker* p = new (std::nothrow) Widget_Picker(this);
    if (p == nullptr) return nullptr;
    p->setObjectName(QLatin1String(name));
    (void)p->initialize(QRect(x, kDateTimePickerY, kDateTimePickerW, 5 * kDateTimeRowH),
                        QSize(kDateTimePickerW, kDateTimeRowH), rows, 0);
    return p;
}

// A menu is created hidden; releaseButton selects the current choice in it and shows it.
Widget_PopupMenu* View_SettingDateTime::makeMenu(const QRect& rect, const QStringList& rows) {
    Widget_PopupMenu* menu = new (std::nothrow) Widget_PopupMenu(*this, rect, rows, -1, kDateTimeMenuFont);
    if (menu == nullptr) return nullptr;
    menu->hide();
    (void)menu->setNozzle(Widget_PopupMenu::NOZZLE_TOP, -1);
    return menu;
}

// Searches direct children only and returns null if the name is unknown or belongs to another kind
// of widget.
UIWidgets::PAButton* View_SettingDateTime::button(const char* name) const {
    return findChild<UIWidgets::PAButton*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

Widget_Picker* View_SettingDateTime::picker(const char* name) const {
    return findChild<Widget_Picker*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

// The fallback stands in for a picker that could not be created; with 0, onDone gets the first
// year, January and day 1.
int View_SettingDateTime::pickerRow(Widget_Picker* p, int fallback) const {
    return p != nullptr ? p->getSelected() : fallback;
}

kerr_t View_SettingDateTime::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("TIME");
    return 0;
}

// Appends to the list without clearing it. selectedTimeZone uses the menu row as the city index,
// so the rows must keep the order of getCityName.
kerr_t View_SettingDateTime::getTimeZoneCities(QStringList& out) const {
    for (unsigned int i = 0, n = OrvaneTimeZone::getCityNameNum(); i < n; ++i)
        if (const char* city = OrvaneTimeZone::getCityName(i)) out << QString::fromLatin1(city);
    return 0;
}

QString View_SettingDateTime::getTimeZone() const {
    if (modelData(SLOT_CITY) == nullptr) return QStringLiteral("Tokyo");
    return modelValueText(SLOT_CITY);
}

unsigned int View_SettingDateTime::getDateFormat() const { return modelValueUInt(SLOT_DATE_FORMAT); }

unsigned int View_SettingDateTime::getTimeFormat() const { return modelValueUInt(SLOT_TIME_FORMAT); }

// A missing value counts as summer time off.
bool View_SettingDateTime::getSummerTime() const {
    const KVariant v = modelValue(QLatin1String(kDateTimeSummerTime));
    return v.isValid() && v.toUInt32() != 0;
}

kerr_t View_SettingDateTime::setSummerTime(bool on) {
    return setModelValue(QLatin1String(kDateTimeSummerTime), KVariant((unsigned char)(on ? 1 : 0))) < 0 ? kFail : 0;
}

// The full leap-year rule: 2016 and 2000 have 29 days in February, 2015 and 2100 have 28. A month
// outside 1 to 12 gets 31, which also keeps the table index in range.
int View_SettingDateTime::daysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 31;
    const bool leap = year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Reads year and month from their pickers, so those must be set first. The day is cut to the new
// length: going from 31 March to February 2015 gives 28 rows and selects row 27, which is day 28.
kerr_t View_SettingDateTime::updatePickerDay(int day) {
    if (m_DayPicker == nullptr) return kFail;
    const int year = pickerRow(m_YearPicker, 0) + kFirstYear;
    const int month = pickerRow(m_MonthPicker, 0) + 1;
    if (day < 0) day = m_DayPicker->getSelected() + 1;
    const int days = daysInMonth(year, month);
    return m_DayPicker->replaceTitles(dateTimeNumbers(1, days), (day < days ? day : days) - 1) < 0 ? kFail : 0;
}

// Expects an hour from 0 to 23 and rebuilds the hour rows for the format, 1 being the 12-hour one.
// It changes nothing if one of the three pickers is missing.
kerr_t View_SettingDateTime::setPickerAmPmHour(int format, int hour) {
    if (m_HourPicker == nullptr || m_MinutePicker == nullptr || m_AmPmPicker == nullptr) return kFail;
    if (format == 1) {
        (void)m_AmPmPicker->setSelected(hour > 11 ? 1 : 0, false);
        m_HourPicker->move(448, kDateTimePickerY);
        m_MinutePicker->move(535, kDateTimePickerY);
        m_AmPmPicker->move(622, kDateTimePickerY);
        m_AmPmPicker->show();
        // Rows 0 to 11 show 1 to 12, so midnight and noon both land on row 11 and differ only in
        // AM or PM. Hour 15 becomes 3, which is row 2 with PM.
        const int h12 = hour < 13 ? hour : hour - 12;
        (void)m_HourPicker->replaceTitles(dateTimeNumbers(1, 12), h12 == 0 ? 11 : h12 - 1);
    } else {
        m_HourPicker->move(491, kDateTimePickerY);
        m_MinutePicker->move(578, kDateTimePickerY);
        m_AmPmPicker->hide();
        (void)m_HourPicker->replaceTitles(dateTimeNumbers(0, 23), hour);
    }
    // Records how the hour rows are now built. get24Hour decodes by this and not by m_TimeFormat,
    // which may already hold the next format.
    m_HourPickerFormat = format;
    update();
    return 0;
}

// Reverses setPickerAmPmHour. In the 12-hour layout row 11 with AM gives 12 % 12 = 0, row 11 with
// PM gives 0 + 12 = 12, and row 2 with PM gives 3 + 12 = 15.
int View_SettingDateTime::get24Hour() const {
    if (m_HourPicker == nullptr || m_AmPmPicker == nullptr) return 0;
    const int row = m_HourPicker->getSelected();
    if (m_HourPickerFormat != 1) return row;
    return (row + 1) % 12 + (m_AmPmPicker->getSelected() == 1 ? 12 : 0);
}

kerr_t View_SettingDateTime::updatePickerAmPmHour() { return setPickerAmPmHour(m_TimeFormat, get24Hour()); }

// Moves the three date pickers into the order of the format; their selected rows stay as they are.
// A value other than 1 or 2 gives month, day, year.
kerr_t View_SettingDateTime::updateDateFormat() {
    Widget_Picker* order[3] = {m_MonthPicker, m_DayPicker, m_YearPicker};
    if (m_DateFormat == 2) {
        order[0] = m_YearPicker, order[1] = m_MonthPicker, order[2] = m_DayPicker;
    } else if (m_DateFormat == 1) {
        order[0] = m_DayPicker, order[1] = m_MonthPicker, order[2] = m_YearPicker;
    }
    const int xs[3] = {106, 193, 280};
    for (int i = 0; i < 3; ++i)
        if (order[i] != nullptr) order[i]->move(xs[i], kDateTimePickerY);
    // Entry 3 of the titles is empty and the time formats follow it, so a stored value outside 0
    // to 2 shows title 0, in line with the default order above.
    const int row = m_DateFormat >= 0 && m_DateFormat <= 2 ? m_DateFormat : 0;
    if (UIWidgets::PAButton* b = button("DateFormat")) b->setTitle(QLatin1String(kDateTimeFormats[row]));
    return 0;
}

// The hour rows are rebuilt only when the format differs from the one they were built in.
// get24Hour runs first, as an argument, and still decodes the old layout, so the chosen hour
// survives the switch.
kerr_t View_SettingDateTime::updateTimeFormat() {
    if (m_TimeFormat != m_HourPickerFormat) (void)setPickerAmPmHour(m_TimeFormat, get24Hour());
    if (UIWidgets::PAButton* b = button("TimeFormat"))
        b->setTitle(QLatin1String(kDateTimeFormats[m_TimeFormat == 1 ? 5 : 4]));
    update();
    return 0;
}

kerr_t View_SettingDateTime::updateTimeZone() {
    UIWidgets::PAButton* b = button("TimeZone");
    if (b == nullptr) return kFail;
    // Only the button text is shortened to 130 pixels; m_CityName keeps the full name, which
    // onDone stores and passes to the time zone.
    b->setTitle(UIWidgets::DrawHelper::elidedText(m_CityName, kDateTimeMenuFont, 130, QStringLiteral("..")));
    return 0;
}

// Serves all three pull-downs and tells them apart by object name. The member, not the stored
// value, is marked in the menu, so a choice not yet applied shows as current.
void View_SettingDateTime::releaseButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    const QString name = pButton->objectName();
    if (name == QLatin1String("TimeZone") && m_TimeZoneMenu != nullptr) {
        // The lookup answers 0xFFFFFFFF for a city it does not know; that becomes -1 for the menu.
        const unsigned int index = OrvaneTimeZone::getTimeZoneIndex(m_CityName.toLatin1().constData());
        (void)m_TimeZoneMenu->setSelectIndex(index == 0xFFFFFFFFu ? -1 : (int)index);
        (void)m_TimeZoneMenu->show(true);
    } else if (name == QLatin1String("DateFormat") && m_DateFormatMenu != nullptr) {
        (void)m_DateFormatMenu->setSelectIndex(m_DateFormat);
        (void)m_DateFormatMenu->show(true);
    } else if (name == QLatin1String("TimeFormat") && m_TimeFormatMenu != nullptr) {
        (void)m_TimeFormatMenu->setSelectIndex(m_TimeFormat);
        (void)m_TimeFormatMenu->show(true);
    }
}

// Only a new year or month can change the number of days. A day selection, or a direct call
// without a sender, leaves the rows alone.
void View_SettingDateTime::selectedDate(int32_t) {
    const QString name = sender() != nullptr ? sender()->objectName() : QString();
    if (name == QLatin1String("Year") || name == QLatin1String("Month")) (void)updatePickerDay(-1);
}

// A negative row or one without a city keeps the present city.
void View_SettingDateTime::selectedTimeZone(int32_t selectedIndex) {
    const char* city = selectedIndex >= 0 ? OrvaneTimeZone::getCityName((unsigned int)selectedIndex) : nullptr;
    if (city == nullptr) return;
    m_CityName = QString::fromLatin1(city);
    (void)updateTimeZone();
}

void View_SettingDateTime::selectedDateFormat(int32_t selectedIndex) {
    if (selectedIndex < 0 || selectedIndex > 2) return;
    m_DateFormat = selectedIndex;
    (void)updateDateFormat();
}

void View_SettingDateTime::selectedTimeFormat(int32_t selectedIndex) {
    if (selectedIndex < 0 || selectedIndex > 1) return;
    m_TimeFormat = selectedIndex;
    (void)updateTimeFormat();
}

void View_SettingDateTime::mouseCheckbox(UIWidgets::PAWidget*, QMouseEvent& event, bool&) {
    // The label is part of the check box: its clicks toggle summer time.
    if (m_SummerTimeCheckbox == nullptr) return;
    // Qt sends the second press of a quick double click as MouseButtonDblClick. Without that case
    // the second release would reach the check box with no press before it.
    if (event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick)
        (void)m_SummerTimeCheckbox->press();
    else if (event.type() == QEvent::MouseButtonRelease)
        (void)m_SummerTimeCheckbox->release();
}

// Each background starts 16 pixels left of its first picker: 90 for 106, 432 for 448, 475 for 491.
// Positions changed in setPickerAmPmHour or updateDateFormat must be changed here too.
void View_SettingDateTime::paintEvent(QPaintEvent* event) {
    View_AbstractIncoming::paintEvent(event);
    QPainter painter(this);
    UIWidgets::DrawHelper::drawImage(painter, QPoint(90, kDateTimePickerY), QStringLiteral(":/Setting/Time/time_picker_bg_x3"));
    if (m_TimeFormat == 1)
        UIWidgets::DrawHelper::drawImage(painter, QPoint(432, kDateTimePickerY),
                                         QStringLiteral(":/Setting/Time/time_picker_bg_x3"));
    else
        UIWidgets::DrawHelper::drawImage(painter, QPoint(475, kDateTimePickerY),
                                         QStringLiteral(":/Setting/Time/time_picker_bg_x2"));
}

kerr_t View_SettingDateTime::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t result = View_AbstractIncoming::eventOpen(rect, options);
    // These start values stand for whatever the clock call leaves unwritten, since its result is
    // not checked.
    unsigned int year = kFirstYear, month = 1, day = 1, hour = 0, minute = 0;
    (void)OSSUPPORT::GetLocalDateTime(&year, &month, &day, nullptr, &hour, &minute, nullptr);
    if (m_YearPicker != nullptr) {
        // A year outside the rows opens on the nearest end.
        const int row = (int)year - kFirstYear;
        (void)m_YearPicker->setSelected(row < 0 ? 0 : row > kLastYear - kFirstYear ? kLastYear - kFirstYear : row,
                                        false);
    }
    // The month, like the year above, has to be in its picker before updatePickerDay, which works
    // out the number of days from both.
    if (m_MonthPicker != nullptr) (void)m_MonthPicker->setSelected((int)month - 1, false);
    (void)updatePickerDay((int)day);
    m_CityName = getTimeZone();
    m_DateFormat = (int)getDateFormat();
    // Read before setPickerAmPmHour, which needs the format to build the hour rows.
    m_TimeFormat = (int)getTimeFormat();
    (void)setPickerAmPmHour(m_TimeFormat, (int)hour);
    // 180 is three blocks of 60, so the selection starts with 180 rows above and 180 below its
    // block. Minute 25 selects row 205, and onDone gets it back as 205 % 60.
    if (m_MinutePicker != nullptr) (void)m_MinutePicker->setSelected((int)minute + 180, false);
    if (m_SummerTimeCheckbox != nullptr) {
        (void)m_SummerTimeCheckbox->changeState(getSummerTime() ? 1 : 0, false);
        m_SummerTimeCheckbox->update();
    }
    return result;
}

// Works from the members alone and does not read the model, so choices not yet applied survive a
// refresh.
kerr_t View_SettingDateTime::eventRefresh() {
    const kerr_t result = View_AbstractIncoming::eventRefresh();
    (void)updateDateFormat();
    (void)updateTimeFormat();
    (void)updateTimeZone();
    return result;
}

kerr_t View_SettingDateTime::eventClose() {
    for (Widget_PopupMenu* m : {m_TimeZoneMenu, m_DateFormatMenu, m_TimeFormatMenu})
        if (m != nullptr) m->hide();
    return View_AbstractIncoming::eventClose();
}

kerr_t View_SettingDateTime::setDefaultFocus() {
    if (!isCurrentFocusedView()) return kFail;
    clearFocus();
    return 0;
}

// A stored value that changes while the sheet is open replaces the user's choice for that slot
// only; the other members stay as chosen.
kerr_t View_SettingDateTime::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t result = View_AbstractIncoming::modelValueChanged(index, data);
    if (index == SLOT_CITY) {
        m_CityName = getTimeZone();
        (void)updateTimeZone();
    } else if (index == SLOT_TIME_FORMAT) {
        m_TimeFormat = (int)getTimeFormat();
        (void)updateTimeFormat();
    } else if (index == SLOT_DATE_FORMAT) {
        m_DateFormat = (int)getDateFormat();
        (void)updateDateFormat();
    }
    return result;
}

// The zone and summer time go first and the clock last, because the picked time is local time and
// has to be taken in the new zone.
kerr_t View_SettingDateTime::onDone() {
    if (modelData(SLOT_CITY) != nullptr) {
        // The length includes the closing zero byte, which QByteArray keeps behind its data.
        const QByteArray city = m_CityName.toUtf8();
        (void)setModelValue(KVariant(city.constData(), (unsigned int)city.size() + 1), SLOT_CITY);
    }
    const bool summer = m_SummerTimeCheckbox != nullptr && m_SummerTimeCheckbox->currentState() == 1;
    (void)OrvaneTimeZone::setTimeZone(m_CityName.toLatin1().constData(), summer);
    (void)setSummerTime(summer);
    if (modelData(SLOT_DATE_FORMAT) != nullptr) (void)setModelValue(KVariant((unsigned char)m_DateFormat), SLOT_DATE_FORMAT);
    if (modelData(SLOT_TIME_FORMAT) != nullptr) (void)setModelValue(KVariant((unsigned char)m_TimeFormat), SLOT_TIME_FORMAT);
    const int year = pickerRow(m_YearPicker, 0) + kFirstYear;
    const int month = pickerRow(m_MonthPicker, 0) + 1;
    const int day = pickerRow(m_DayPicker, 0) + 1;
    const int hour = get24Hour();
    const int minute = m_MinutePicker != nullptr ? m_MinutePicker->getSelected() % 60 : 0;
    // Without the right the warning replaces only the clock change; the settings above are already
    // written, and the base class still gets its onDone. With it, the seconds start at 0.
    if (OrvaneUserLevelFacade().isPermitted((GeneralUserLevel)kDateTimeGeneralRightTime, 0))
        (void)OSSUPPORT::SetLocalDateTime((unsigned int)year, (unsigned int)month, (unsigned int)day,
                                          (unsigned int)hour, (unsigned int)minute, 0);
    else
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
    return View_AbstractIncoming::onDone();
}

}  // namespace ORVANE
