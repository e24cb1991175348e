// The preference page inside the console GUI root: its six groups, the menu
// cell's touches, the content made anew for another group and the numeric
// keyboard a value asks for.
#include <QPointer>

#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingPreference.h"
#include "OrvaneGUI/Setting/Widget_SettingPreference.h"
#include "list_cell_gesture.h"
#include "setting_fixture.h"

namespace {

using ORVANE::View_SettingPreference;
using ORVANE::Widget_PreferenceMenuCell;
using ORVANE::Widget_SettingPreference;

class SettingPreferenceTest : public settingtest::SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        if (HasFatalFailure()) return;
        pageHolder.reset(ORVANE::createSettingHolder(nullptr, "LayerService", "View_SettingPreference", true));
        ASSERT_NE(pageHolder, nullptr);
        ASSERT_EQ(root->addViewHolder(*pageHolder), 0);
        numeric = &console->addView("View_KeyboardRTAOffset", "LayerIncoming", false);
    }
    void TearDown() override {
        (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
        rig::pumpPosted();
        SettingTest::TearDown();
        pageHolder.reset();
    }
    std::unique_ptr<UIWidgets::ViewHolder> pageHolder;
    rig::HookHolder* numeric = nullptr;
};

TEST_F(SettingPreferenceTest, SixGroupsAndAnotherGroupReplacesTheContent) {
    View_SettingPreference* p = open<View_SettingPreference>("View_SettingPreference");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->tabIndex(), 6);
    ASSERT_NE(p->list(), nullptr);
    const char* const titles[] = {"Auto CH Select", "Confirmation", "Language", "Key Function", "USB", "Others"};
    for (unsigned int i = 0; i < 6; ++i) {
        Widget_PreferenceMenuCell* cell = qobject_cast<Widget_PreferenceMenuCell*>(p->list()->tableCell(i));
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(cell->tag(), i);
        EXPECT_EQ(cell->title(), QLatin1String(titles[i]));
        EXPECT_EQ(Widget_SettingPreference::getPreferenceTitle((Widget_SettingPreference::PreferenceType)i),
                  QLatin1String(titles[i]));
    }
    EXPECT_EQ(Widget_SettingPreference::getPreferenceTitle((Widget_SettingPreference::PreferenceType)6), QString());
    EXPECT_EQ(p->createCell(p->list(), 6, &p->list()->contentBase()), nullptr) << "no seventh cell";
    EXPECT_EQ(p->list()->selected(), 0u);
    QPointer<Widget_SettingPreference> first = p->content();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->geometry(), QRect(380, 74, 396, 322));
    p->selectedCell(0);
    EXPECT_EQ(p->content(), first.data()) << "the selected group keeps its content";
    p->selectedCell(4);
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(p->content(), nullptr);
    EXPECT_EQ(p->content()->group(), Widget_SettingPreference::PREFERENCE_USB);
    EXPECT_EQ(p->content()->geometry(), QRect(380, 74, 396, 322));
    EXPECT_EQ(p->list()->selected(), 4u);
    (void)rig::grabWidget(*p, rig::outputDir(), "setting_preference");

    // A value's keyboard edits the value's parameter.
    ORVANE::Widget_FocusableLabel* value = new ORVANE::Widget_FocusableLabel(p->content());
    value->setParameterName(QStringLiteral("/ConsoleSetup/Common:0/SelectedCH:0"), 0, true);
    settle();
    (void)takeRequests();
    emit p->content()->requestWeightKeyboard(value);
    settle();
    EXPECT_EQ(takeRequests().filter(QStringLiteral("open:")), QStringList{QStringLiteral("open:View_KeyboardRTAOffset")});
    ASSERT_NE(numeric->view(), nullptr);
    EXPECT_EQ(numeric->view()->lastOptions.value(QStringLiteral("_MMSAddress")).toString(),
              QStringLiteral("/ConsoleSetup/Common:0/SelectedCH:0"));
}

TEST_F(SettingPreferenceTest, ACellSelectsOnAQuickTapOrAHoldButNotOnADrag) {
    QWidget parent;
    celltest::GestureCell<Widget_PreferenceMenuCell> cell(&parent, QSize(306, 46));
    cell.setTag(3);
    QStringList got;
    QObject::connect(&cell, &Widget_PreferenceMenuCell::pressed, [&](uint32_t i) { got << QStringLiteral("pressed:%1").arg(i); });
    QObject::connect(&cell, &Widget_PreferenceMenuCell::released,
                     [&](uint32_t i) { got << QStringLiteral("released:%1").arg(i); });
    const QPoint at(100, 20);
    const struct {
        const char* what;
        int moveBy;
        bool hold;
        QStringList beforeRelease, afterRelease;
    } cases[] = {{"quick tap", 0, false, {}, {"pressed:3", "released:3"}},
                 {"hold", 0, true, {"pressed:3"}, {"pressed:3", "released:3"}},
                 {"drag of 10 pixels", 10, false, {}, {}},
                 {"move of 9 pixels", 9, false, {}, {"pressed:3", "released:3"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        got.clear();
        cell.press(at);
        if (c.moveBy != 0) cell.move(at + QPoint(c.moveBy - 3, 3));
        if (c.hold) EXPECT_TRUE(rig::pumpUntil([&] { return !got.isEmpty(); }, 3000));
        EXPECT_EQ(got, c.beforeRelease);
        cell.release(at + QPoint(c.moveBy != 0 ? c.moveBy - 3 : 0, c.moveBy != 0 ? 3 : 0));
        EXPECT_EQ(got, c.afterRelease);
    }
}

}  // namespace
