// The date and time sheet: the clock on scrolling pickers, the time zone by
// city, the summer-time flag and the date and time display formats. Nothing
// takes effect while the user chooses: OK applies every choice in one fixed
// order (the clock only with the "Time" right), Cancel discards them, and
// every opening reads the clock and the stored settings again. GUI thread
// only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGDATETIME_H
#define ORVANEGUI_SETTING_VIEW_SETTINGDATETIME_H

#include <QString>
#include <QStringList>

#include "OrvaneGUI/View_AbstractIncoming.h"

class QMouseEvent;
class QPaintEvent;

namespace UIWidgets {
class PAButton;
class PAWidget;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_Picker;
class Widget_PopupMenu;

class View_SettingDateTime : public View_AbstractIncoming {
    Q_OBJECT
public:
    enum Slot : unsigned int { SLOT_DATE_FORMAT = 0, SLOT_TIME_FORMAT = 1, SLOT_CITY = 2 };
    static constexpr int kFirstYear = 2014;
    static constexpr int kLastYear = 2037;
    // The minute rows repeat seven times; an opening selects the fourth block.
    static constexpr int kMinuteBlocks = 7;

    View_SettingDateTime(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingDateTime() override;

    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t getBookmarkTitle(QString& out) const override;
    kerr_t setDefaultFocus() override;
    kerr_t onDone() override;

    kerr_t getTimeZoneCities(QStringList& out) const;
    QString getTimeZone() const;
    unsigned int getDateFormat() const;
    unsigned int getTimeFormat() const;
    bool getSummerTime() const;
    kerr_t setSummerTime(bool on);
    // A negative day keeps the day now chosen, cut to the month's last.
    kerr_t updatePickerDay(int day);
    kerr_t setPickerAmPmHour(int format, int hour);
    int get24Hour() const;
    kerr_t updatePickerAmPmHour();
    kerr_t updateDateFormat();
    kerr_t updateTimeFormat();
    kerr_t updateTimeZone();

    const QString& cityName() const { return m_CityName; }
    int dateFormat() const { return m_DateFormat; }
    int timeFormat() const { return m_TimeFormat; }
    Widget_Picker* picker(const char* name) const;
    Widget_PopupMenu* timeZoneMenu() const { return m_TimeZoneMenu; }
    Widget_PopupMenu* dateFormatMenu() const { return m_DateFormatMenu; }
    Widget_PopupMenu* timeFormatMenu() const { return m_TimeFormatMenu; }
    static int daysInMonth(int year, int month);

public slots:
    void releaseButton(UIWidgets::PAButton* pButton);
    void selectedDate(int32_t selectedIndex);
    void selectedTimeZone(int32_t selectedIndex);
    void selectedDateFormat(int32_t selectedIndex);
    void selectedTimeFormat(int32_t selectedIndex);
    void mouseCheckbox(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Widget_Picker* makePicker(const char* name, int x, const QStringList& rows);
    Widget_PopupMenu* makeMenu(const QRect& rect, const QStringList& rows);
    UIWidgets::PAButton* button(const char* name) const;
    int pickerRow(Widget_Picker* p, int fallback) const;

    QString m_CityName = QStringLiteral("Tokyo");
    int m_DateFormat = 0;
    int m_TimeFormat = 0;
    int m_HourPickerFormat = 0;
    Widget_Picker* m_YearPicker = nullptr;
    Widget_Picker* m_MonthPicker = nullptr;
    Widget_Picker* m_DayPicker = nullptr;
    Widget_Picker* m_HourPicker = nullptr;
    Widget_Picker* m_MinutePicker = nullptr;
    Widget_Picker* m_AmPmPicker = nullptr;
    Widget_PopupMenu* m_TimeZoneMenu = nullptr;
    Widget_PopupMenu* m_DateFormatMenu = nullptr;
    Widget_PopupMenu* m_TimeFormatMenu = nullptr;
    UIWidgets::PAButton* m_SummerTimeCheckbox = nullptr;
};

}  // namespace ORVANE

#endif
