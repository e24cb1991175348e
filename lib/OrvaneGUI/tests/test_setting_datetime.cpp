// The date and time sheet inside the console GUI root, with the process's
// clock set by the case and the time-zone call recorded: the day rows of a
// month, the hour pickers of both clocks, the pickers' places by format,
// summer time, and what OK writes (the clock only with the "Time" right)
// and Cancel does not.
#include <string.h>

#include <set>
#include <string>
#include <vector>

#include "OrvaneCore/OrvaneTimeZone.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_Picker.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingDateTime.h"
#include "klib/OSSupportTime.h"
#include "setting_fixture.h"

namespace {

using ORVANE::View_SettingDateTime;
using ORVANE::Widget_Picker;

// The four stored choices of the sheet. SetUp() gives them known values, so a case can tell a
// written choice from one left alone.
const char kDateTimeTestCity[] = "/StaticSetup/DateTime:0/CityName:0";
const char kDateTimeTestSummer[] = "/StaticSetup/DateTime:0/SummerTime:0";
const char kDateTimeTestDate[] = "/StaticSetup/DateTime:0/DateFormat:0";
const char kDateTimeTestTime[] = "/StaticSetup/DateTime:0/TimeFormat:0";

// Kept outside the fixture because the recorder is a plain function and has no object to store
// into. It outlives a case, so SetUp() empties it.
std::vector<int32_t> dateTimeTestZones;
// Notes the offset in minutes and reports success with 0, leaving the time zone of the test
// process as it is.
int32_t recordDateTimeTestZone(int32_t minutes) {
    dateTimeTestZones.push_back(minutes);
    return 0;
}

// Permits every function whose number is not in the refused set, so an empty set permits all. The
// second argument plays no part.
struct DateTimeTestRights : ORVANE::IGeneralRights {
    bool isPermitted(ORVANE::GeneralUserLevel function, unsigned int) const override {
        return refused.count((unsigned int)function) == 0;
    }
    std::set<unsigned int> refused;
};

// The length counts the terminating zero, so the stored text includes it.
KVariant dateTimeTestText(const char* text) { return KVariant(text, (unsigned)strlen(text) + 1); }

// The sheet changes state that belongs to the whole process: the clock, the rights object and the
// time-zone function. SetUp() replaces or saves each of them, and TearDown() has to put them back
// for the cases that follow.
class DateTimePageTest : public settingtest::SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        // A fatal assertion in the base SetUp() only leaves that function, so without this check
        // the code below would go on with a root that may not be ready.
        if (HasFatalFailure()) return;
        holder.reset(ORVANE::createSettingHolder(nullptr, "LayerIncoming", "View_SettingDateTime", true));
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(root->addViewHolder(*holder), 0);
        // The fixture's own rights object is installed by pointer, so the previous one must be
        // back before the fixture is destroyed.
        previousRights = ORVANE::setGeneralRights(&rights);
        dateTimeTestZones.clear();
        ORVANE::OrvaneTimeZone::test_SetTimeZoneFunction(&recordDateTimeTestZone);
        (void)OSSUPPORT::GetLocalDateTime(&year, &month, &day, nullptr, &hour, &minute, &second);
        write(kDateTimeTestCity, dateTimeTestText("Tokyo"));
        write(kDateTimeTestSummer, KVariant((unsigned char)0));
        write(kDateTimeTestDate, KVariant((unsigned char)0));
        write(kDateTimeTestTime, KVariant((unsigned char)0));
    }
    void TearDown() override {
        (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
        // Lets what closing the view has posted run while the view, the rights and the recorder
        // are still in place.
        rig::pumpPosted();
        (void)OSSUPPORT::SetLocalDateTime(year, month, day, hour, minute, second);
        ORVANE::OrvaneTimeZone::test_SetTimeZoneFunction(nullptr);
        (void)ORVANE::setGeneralRights(previousRights);
        // The holder was handed to root by reference, so it is released only after the base
        // fixture has finished its own teardown.
        SettingTest::TearDown();
        holder.reset();
    }
    // Opens the sheet with the clock at the time and waits for its slide.
    View_SettingDateTime* openAt(unsigned int y, unsigned int mo, unsigned int d, unsigned int h, unsigned int mi,
                                 unsigned int s) {
        // The clock is set before the view opens, because the pickers take their first rows from
        // it.
        EXPECT_EQ(OSSUPPORT::SetLocalDateTime(y, mo, d, h, mi, s), 0);
        if (root->openView(QStringLiteral("View_SettingDateTime"), UIWidgets::ViewOptions()) < 0) return nullptr;
        View_SettingDateTime* page = qobject_cast<View_SettingDateTime*>(holder->instance());
        if (page == nullptr) return nullptr;
        // Waits up to five seconds for the opening slide to stop, so that taps and position checks
        // meet a sheet at rest.
        EXPECT_TRUE(rig::pumpUntil([&] { return page->slideAnimation().state() == QAbstractAnimation::Stopped; }, 5000));
        // Warnings raised up to this point are then taken and dropped, so a case sees only those
        // its own steps cause.
        settle();
        (void)warnings.take();
        return page;
    }
    // A missing picker gives -1, which no real row count can equal, so the comparison fails
    // without a null access.
    static int rows(Widget_Picker* p) { return p != nullptr ? p->titles().size() : -1; }
    // An empty string stands for a missing picker, for no selection and for a row outside the
    // titles.
    static QString chosen(Widget_Picker* p) {
        return p != nullptr && p->getSelected() >= 0 ? p->titles().value(p->getSelected()) : QString();
    }

    // The pickers and what OK sets are read from the time: held, it stays
    // where a case sets it.
    rig::HeldLocalClock heldClock;
    std::unique_ptr<UIWidgets::ViewHolder> holder;
    DateTimeTestRights rights;
    ORVANE::IGeneralRights* previousRights = nullptr;
    // These defaults form a valid date. gtest runs TearDown() even after a failed SetUp(), and it
    // then sets the clock from these values if the real time was never read.
    unsigned int year = 2024, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

TEST_F(DateTimePageTest, TheDayPickerFollowsYearAndMonth) {
    View_SettingDateTime* page = openAt(2024, 2, 10, 13, 7, 30);
    ASSERT_NE(page, nullptr);
    Widget_Picker* y = page->picker("Year");
    Widget_Picker* m = page->picker("Month");
    Widget_Picker* d = page->picker("Day");
    // The 24 year rows run from 2014 to 2037, so 2024 is row 10.
    EXPECT_EQ(rows(y), 24);
    EXPECT_EQ(chosen(y), QString("2024"));
    EXPECT_EQ(rows(d), 29);
    EXPECT_EQ(chosen(d), QString("10"));
    // The cases run one after another on the same open sheet, and the order matters: the April
    // case depends on the 31st chosen by the January case before it.
    const struct {
        int yearRow, monthRow, dayRow;
        int days;
        const char* dayAfter;
    } kCases[] = {
        {9, 1, 9, 28, "10"},    // February 2023
        {10, 0, 30, 31, "31"},  // January 2024, the 31st
        {10, 3, -1, 30, "30"},  // then April: the last day
        {86, 1, 28, 28, "28"},  // a row past the last is 2037's, no leap year
    };
    for (const auto& c : kCases) {
        (void)y->setSelected(c.yearRow, false);
        // The signal is emitted by hand after the row is set, for the year, the month and then the
        // day, so the page hears of each choice in that order.
        emit y->selected(c.yearRow);
        (void)m->setSelected(c.monthRow, false);
        emit m->selected(c.monthRow);
        // A day row of -1 leaves the picker where the case before put it. That is how the 31st of
        // January meets April and has to fall back to the 30th.
        if (c.dayRow >= 0) (void)d->setSelected(c.dayRow, false);
        emit d->selected(c.dayRow);
        (void)page->updatePickerDay(-1);
        // In the last case, wrapping row 86 round the 24 years would land on row 14, the leap year
        // 2028 with 29 days. The 28 days expected here show that the row is held at the last year
        // instead.
        EXPECT_EQ(rows(d), c.days) << c.yearRow << " " << c.monthRow;
        EXPECT_EQ(chosen(d), QString(c.dayAfter)) << c.yearRow << " " << c.monthRow;
    }
    // The century rule from both sides: 2000 divides by 400 and is a leap year, while 1900 divides
    // only by 100 and is not.
    EXPECT_EQ(View_SettingDateTime::daysInMonth(2000, 2), 29);
    EXPECT_EQ(View_SettingDateTime::daysInMonth(1900, 2), 28);
    (void)rig::grabWidget(*page, rig::outputDir(), "setting_datetime");
}

TEST_F(DateTimePageTest, HourPickersFollowTheClockFormat) {
    // The hours cover the edges of the 12-hour clock: midnight and noon both show 12 and differ
    // only in AM or PM, 11 is the last hour of the morning, and 13 is the first to need 12 taken
    // off.
    const struct {
        unsigned int hour;
        const char* shown12;
        const char* ampm;
    } kCases[] = {{0, "12", "AM"}, {13, "1", "PM"}, {12, "12", "PM"}, {11, "11", "AM"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.hour);
        View_SettingDateTime* page = openAt(2024, 2, 10, c.hour, 59, 30);
        ASSERT_NE(page, nullptr);
        Widget_Picker* h = page->picker("Hour");
        Widget_Picker* mi = page->picker("Minute");
        Widget_Picker* ap = page->picker("AMPM");
        // The 60 minutes are repeated seven times. Minute 59 is chosen in the fourth run, 3 * 60 +
        // 59 = 239, which leaves rows to scroll to on both sides.
        EXPECT_EQ(rows(mi), 420);
        EXPECT_EQ(mi->getSelected(), 239);
        EXPECT_EQ(h->x(), 491);
        EXPECT_EQ(mi->x(), 578);
        EXPECT_FALSE(ap->isVisibleTo(page));
        EXPECT_EQ(chosen(h), QString::number(c.hour));
        page->selectedTimeFormat(1);
        EXPECT_EQ(chosen(h), QString(c.shown12));
        EXPECT_EQ(chosen(ap), QString(c.ampm));
        // With the third picker shown, hour and minute both move 43 to the left, and AM/PM follows
        // at the same spacing of 87: 448, 535, 622.
        EXPECT_EQ(h->x(), 448);
        EXPECT_EQ(mi->x(), 535);
        EXPECT_EQ(ap->x(), 622);
        EXPECT_TRUE(ap->isVisibleTo(page));
        // The way back from the 12-hour rows has to give the hour the clock was set to: 12 AM is
        // 0, 12 PM stays 12, and 1 PM is 13.
        EXPECT_EQ(page->get24Hour(), (int)c.hour);
        // Switching back must keep the hour, not just the format, so 1 PM has to show as 13 again.
        page->selectedTimeFormat(0);
        EXPECT_EQ(chosen(h), QString::number(c.hour));
        (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
        // The sheet is closed and settled before the next turn sets another hour and opens it
        // again.
        settle();
    }
}

TEST_F(DateTimePageTest, DatePickersStandInTheFormatsOrder) {
    View_SettingDateTime* page = openAt(2024, 2, 10, 13, 7, 30);
    ASSERT_NE(page, nullptr);
    const struct {
        int format;
        const char* order[3];
        const char* text;
    } kCases[] = {{0, {"Month", "Day", "Year"}, "MM/DD/YYYY"},
                  {1, {"Day", "Month", "Year"}, "DD/MM/YYYY"},
                  {2, {"Year", "Month", "Day"}, "YYYY/MM/DD"}};
    for (const auto& c : kCases) {
        page->selectedDateFormat(c.format);
        // The three places are 106, 193 and 280, and only the pickers trade them. In format 2, for
        // example, Year stands at 106, Month at 193 and Day at 280.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(page->picker(c.order[i])->x(), 106 + 87 * i) << c.format << " " << i;
        EXPECT_EQ(page->findChild<UIWidgets::PAButton*>(QStringLiteral("DateFormat"))->title(), QString(c.text));
    }
}

TEST_F(DateTimePageTest, OkWritesEveryChoiceAndTheClockOnlyWithTheRight) {
    for (bool permitted : {true, false}) {
        SCOPED_TRACE(permitted);
        rights.refused.clear();
        // Refusing this one function must stop the setting of the clock and nothing else: the
        // checks on the stored choices and the time zone are the same in both turns.
        if (!permitted) rights.refused.insert(17);
        dateTimeTestZones.clear();
        // The tap on the label toggles the box, so each turn has to start from 0. The first turn
        // leaves 1 behind, and the resets at the end of the loop do not cover this value.
        write(kDateTimeTestSummer, KVariant((unsigned char)0));
        View_SettingDateTime* page = openAt(2024, 2, 10, 13, 7, 30);
        ASSERT_NE(page, nullptr);
        UIWidgets::PAButton* box = page->findChild<UIWidgets::PAButton*>(QStringLiteral("DSTCheckbox"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->currentState(), 0);
        click(page->findChild<QWidget*>(QStringLiteral("DSTLabel")));
        EXPECT_EQ(box->currentState(), 1) << "the label toggles the box";
        const unsigned int berlin = ORVANE::OrvaneTimeZone::getTimeZoneIndex("Berlin");
        // Stops here if Berlin is not in the table, since this index would otherwise be used as a
        // real row further down.
        ASSERT_NE(berlin, 0xFFFFFFFFu);
        page->selectedTimeZone((int32_t)berlin);
        page->selectedDateFormat(2);
        page->selectedTimeFormat(1);
        // OK reports 0 in both turns, even when the clock is refused; the refusal shows only as a
        // warning.
        ASSERT_EQ(page->onDone(), 0);
        settle();
        EXPECT_EQ(std::string(read(kDateTimeTestCity).toString()), "Berlin");
        EXPECT_EQ(read(kDateTimeTestSummer).toUInt32(), 1u);
        EXPECT_EQ(read(kDateTimeTestDate).toUInt32(), 2u);
        EXPECT_EQ(read(kDateTimeTestTime).toUInt32(), 1u);
        // Exactly one call is expected, with the city's own difference plus 60 minutes for the
        // summer time switched on above.
        EXPECT_EQ(dateTimeTestZones,
                  std::vector<int32_t>{ORVANE::OrvaneTimeZone::getTimeDifference(berlin) + 60});
        // Hour and minute read the same whether or not OK set the clock, so the seconds decide:
        // setting it writes 13:07:00, while the held clock otherwise stays at 13:07:30.
        unsigned int h = 0, mi = 0, s = 0;
        (void)OSSUPPORT::GetLocalDateTime(nullptr, nullptr, nullptr, nullptr, &h, &mi, &s);
        EXPECT_EQ(h, 13u);
        EXPECT_EQ(mi, 7u);
        const std::vector<std::string> raised = warnings.take();
        if (permitted) {
            EXPECT_EQ(s, 0u) << "set to 13:07:00";
            EXPECT_EQ(raised, std::vector<std::string>());
        } else {
            EXPECT_EQ(s, 30u) << "left at 13:07:30";
            ASSERT_EQ(raised.size(), 1u);
            // The warning's id is the part before the first bar; the rest of the text is not
            // compared.
            EXPECT_EQ(raised[0].substr(0, raised[0].find('|')), std::string("WMID_PERMISSION_DENIED"));
        }
        (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
        settle();
        // Puts back the starting values, so the second turn cannot pass on what the first one
        // wrote.
        write(kDateTimeTestCity, dateTimeTestText("Tokyo"));
        write(kDateTimeTestDate, KVariant((unsigned char)0));
        write(kDateTimeTestTime, KVariant((unsigned char)0));
    }
}

TEST_F(DateTimePageTest, CancelWritesNothingAndTheNextOpeningShowsTheStore) {
    View_SettingDateTime* page = openAt(2024, 2, 10, 13, 7, 30);
    ASSERT_NE(page, nullptr);
    // Every kind of choice is changed before Cancel, so a single one written too early would show
    // in the checks below.
    page->selectedTimeZone((int32_t)ORVANE::OrvaneTimeZone::getTimeZoneIndex("Berlin"));
    page->selectedDateFormat(1);
    page->selectedTimeFormat(1);
    click(page->findChild<QWidget*>(QStringLiteral("DSTCheckbox")));
    (void)page->picker("Year")->setSelected(0, false);
    ASSERT_EQ(page->onCancel(), 0);
    settle();
    EXPECT_EQ(std::string(read(kDateTimeTestCity).toString()), "Tokyo");
    EXPECT_EQ(read(kDateTimeTestSummer).toUInt32(), 0u);
    EXPECT_EQ(read(kDateTimeTestDate).toUInt32(), 0u);
    EXPECT_EQ(read(kDateTimeTestTime).toUInt32(), 0u);
    EXPECT_EQ(dateTimeTestZones, std::vector<int32_t>());
    unsigned int y = 0;
    (void)OSSUPPORT::GetLocalDateTime(&y, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // The year picker was moved to row 0, which is 2014, so a clock set by Cancel would not read
    // 2024.
    EXPECT_EQ(y, 2024u);

    // The same holder opens the sheet again, so choices left over from the cancelled round must
    // give way to the stored ones.
    page = openAt(2024, 2, 10, 13, 7, 30);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->cityName(), QString("Tokyo"));
    EXPECT_EQ(page->dateFormat(), 0);
    EXPECT_EQ(page->timeFormat(), 0);
    EXPECT_EQ(page->findChild<UIWidgets::PAButton*>(QStringLiteral("DSTCheckbox"))->currentState(), 0);
    EXPECT_EQ(page->findChild<UIWidgets::PAButton*>(QStringLiteral("TimeZone"))->title(), QString("Tokyo"));
}

}  // namespace
