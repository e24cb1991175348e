// The effect edit screen alone over the effect model of rack unit FX:0: its
// frame per type, page tabs and page memory, backgrounds by bypass, tempo
// rows, note pictures, the focus a tab moves and the mute-safe key by
// product.
#include <QSignalSpy>

#include "RigDraw.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "fx_edit_fixture.h"

namespace fxedittest {
namespace {

const char kFxScreenBypass[] = "/FX/FX:0/Bypass:0";

// Reads the picture of state 0, the unselected one, so the result is the same whichever tab is
// lit.
QStringList tabPictures(const Widget_Fx& s) {
    QStringList out;
    for (UIWidgets::PAButton* t : s.pageTabs()) out << QString::fromLatin1(t->paintState(0)->background);
    return out;
}

TEST_F(FxEditTest, ScreenFrameFollowsTheType) {
    // The first tab has the left end picture, the last one the right end, and those between share
    // the centre picture.
    const QString l = ":/Common/Button/bt_tab_l_off", c = ":/Common/Button/bt_tab_c_off",
                  r = ":/Common/Button/bt_tab_r_off";
    struct Case {
        EffectType::TypeEnum type;
        // The tabs are 56 wide and centred on x 248, so the first starts at 248 minus 28 for each
        // tab: 136 for four tabs, 164 for three and 192 for two.
        QList<int> tabX;
        QStringList pictures;
        bool tempo;
        QStringList notes;
    } cases[] = {
        {EffectType::DELAY_LCR,
         {136, 192, 248, 304},
         {l, c, c, r},
         true,
         {"DelayLcr_NoteL", "DelayLcr_NoteC", "DelayLcr_NoteR", "DelayLcr_NoteFeedback"}},
        {EffectType::REV_HD_HALL, {192, 248}, {l, r}, false, {}},
        {EffectType::REV_Q5_HALL, {164, 220, 276}, {l, c, r}, false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(EffectType::getEffectName(k.type).toStdString());
        Widget_Fx* s = buildScreen(k.type);
        EXPECT_EQ(s->tag(), 400u);
        auto* area = child<UIWidgets::PAScrollArea>(s, "BASE_MAIN_CONTENT");
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->tag(), 402u);
        EXPECT_EQ(area->geometry(), QRect(0, 97, 500, 290));
        QList<int> xs;
        for (UIWidgets::PAButton* t : s->pageTabs()) {
            xs << t->x();
            EXPECT_EQ(t->y(), 371);
            EXPECT_EQ(t->size(), QSize(56, 42));
        }
        EXPECT_EQ(xs, k.tabX);
        EXPECT_EQ(tabPictures(*s), k.pictures);
        // A new screen starts on page 0, so the first tab is lit and the others are dark.
        EXPECT_EQ(s->pageTabs().first()->currentState(), 1);
        for (int i = 1; i < s->pageTabs().size(); ++i) EXPECT_EQ(s->pageTabs()[i]->currentState(), 0);
        // The Sync key is found by position. Another widget may lie at this point on types without
        // tempo, so the geometry and the bound parameter are compared as well before it counts as
        // the key.
        auto* sync = qobject_cast<UIWidgets::PAButton*>(s->childAt(450, 8));
        EXPECT_EQ(sync != nullptr && sync->geometry() == QRect(447, 5, 66, 42) && sync->parameterName(0) == "$SyncOn",
                  k.tempo);
        EXPECT_EQ(child(s, "LabelBPM") != nullptr, k.tempo);
        EXPECT_EQ(child(s, "LabelBPMValue") != nullptr, k.tempo);
        for (const QString& n : k.notes) EXPECT_NE(child<UIWidgets::PABase>(s, n), nullptr) << n.toStdString();
    }

    // A type outside the 18: the header alone on the "not available" ground.
    Widget_Fx* none = buildScreen(EffectType::TYPE_NONE);
    QStringList named;
    // Looks at direct children in the order they were made. Comparing the whole list also proves
    // that there are no tabs, no tempo row and no scroll area.
    for (QObject* o : none->children())
        if (auto* w = qobject_cast<UIWidgets::PAWidget*>(o)) named << w->objectName();
    EXPECT_EQ(named, QStringList({"BackGround", "BaseTop", "RSafe", "ButtonLaunchRSafe", "MSafe",
                                  "BaseMainSelectEffect", "ButtonEffectType", "LibraryName", "TypeName"}));
    auto* ground = child<UIWidgets::PABase>(none, "BackGround");
    ASSERT_NE(ground, nullptr);
    EXPECT_STREQ(ground->stateInfo().background, ":/FX/FX_bg_not_available");
    // Without pages the current page still reads 0, but the calls that would move to a page or to
    // a slider return an error code.
    EXPECT_EQ(none->getCurrentPage(), 0u);
    EXPECT_EQ(none->setPage(1), (kerr_t)0x80000000);
    EXPECT_EQ(none->setFocusToSliderInLeftTopOnTab(), (kerr_t)0x80000000);
    EXPECT_TRUE(none->pageTabs().isEmpty());
}

TEST_F(FxEditTest, ScreenBackgroundFollowsTheBypassWithoutARebuild) {
    Widget_Fx* s = buildScreen(EffectType::MONO_DELAY);
    auto* ground = child<UIWidgets::PABase>(s, "BackGround");
    ASSERT_NE(ground, nullptr);
    // The value is the bypass, so it works the other way round from the picture's name: 1 shows
    // the "off" ground and 0 the "on" ground.
    write(kFxScreenBypass, KVariant(1u));
    EXPECT_STREQ(ground->stateInfo().background, ":/FX/FX_bg_delay_off");
    write(kFxScreenBypass, KVariant(0u));
    // The same pointer as before shows that the picture was changed on the existing widget and no
    // new screen was built.
    EXPECT_EQ(child<UIWidgets::PABase>(s, "BackGround"), ground);
    EXPECT_STREQ(ground->stateInfo().background, ":/FX/FX_bg_delay_on");
    EXPECT_STREQ(Widget_Fx::backgroundImage(EffectType::EARLY_REF, true), ":/FX/FX_bg_er_off");
    EXPECT_STREQ(Widget_Fx::backgroundImage(EffectType::PHASER, false), ":/FX/FX_bg_mod_on");
    EXPECT_STREQ(Widget_Fx::backgroundImage(EffectType::REV_Q5_PLATE, false), ":/FX/FX_bg_rev_on");
}

TEST_F(FxEditTest, ScreenTempoRowsShowTheTapTempoUnlessInTheEditor) {
    useFirmware();
    Widget_Fx* s = buildScreen(EffectType::ECHO);
    auto* bpm = child<UIWidgets::PALabel>(s, "LabelBPM");
    auto* value = child<UIWidgets::PALabel>(s, "LabelBPMValue");
    ASSERT_TRUE(bpm && value);
    // The interval is in milliseconds and the label shows beats per minute: 60000 / 500 = 120. The
    // label is painted once before its text is read.
    write("/ConsoleSetup/Tap:0/Interval:0", KVariant(500u));
    (void)value->grab();
    EXPECT_EQ(value->title(), QString("120"));
    // The store keeps 250 to 3000 ms; the text covers any interval.
    EXPECT_EQ(Widget_Fx::bpmText(0), QString("60000"));
    EXPECT_EQ(Widget_Fx::bpmText(70000), QString("0"));
    ModelFramework::IModelData* sync = s->modelData(Widget_Fx::SLOT_SYNC_ON);
    ASSERT_NE(sync, nullptr);
    // Sync switches the two labels between enabled and disabled; they stay visible in both states.
    for (unsigned on : {0u, 1u}) {
        ASSERT_GE(sync->setValue(KVariant(on), 0), 0);
        settle();
        EXPECT_EQ(bpm->isEnabled(), on != 0);
        EXPECT_EQ(value->isEnabled(), on != 0);
    }
    EXPECT_FALSE(bpm->isHidden());

    // The application type is set before the second screen is built, and both labels are fetched
    // again from that screen. In the editor they are hidden, not left out.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
    s = buildScreen(EffectType::ECHO);
    EXPECT_TRUE(child(s, "LabelBPM")->isHidden());
    EXPECT_TRUE(child(s, "LabelBPMValue")->isHidden());
    EXPECT_FALSE(qobject_cast<QWidget*>(s->childAt(450, 8))->isHidden()) << "the Sync key stays";
}

TEST_F(FxEditTest, ScreenNoteWidgetsShowTheNotePicture) {
    Widget_Fx* s = buildScreen(EffectType::MONO_DELAY);
    auto* note = child<UIWidgets::PABase>(s, "BaseMonoDelayNote");
    ASSERT_NE(note, nullptr);
    ModelFramework::IModelData* value = note->modelData(0);
    ASSERT_NE(value, nullptr);
    ASSERT_GE(value->setValue(KVariant(0u), 0), 0);
    settle();
    // The expected picture is drawn by the same helper on a transparent image of the widget's
    // size, so the two images can be compared as a whole.
    QImage expected(note->size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // comparison.
        QPainter p(&expected);
        UIWidgets::DrawHelper::drawBackground(p, expected.rect(), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                              ":/FX/FX_icon_note_dashedline");
    }
    QImage shown(note->size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::transparent);
    // With DrawChildren alone the window background is not painted, so pixels the note leaves free
    // stay transparent as in the expected image.
    note->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(shown, expected) << "value 0: the dashed line";
    EXPECT_EQ(Widget_Fx::noteImage(14), QString(":/FX/FX_icon_note_tie"));
    EXPECT_EQ(Widget_Fx::noteImage(15), nullptr);
    // The parameter's range ends at 14; a value past it draws nothing.
    ASSERT_GE(value->setValue(KVariant(15u), 0), 0);
    settle();
    // Runs only if the store took 15. If it held the value within its range, there is no blank
    // case to look at.
    if (note->modelValueUInt(0) == 15u) {
        shown.fill(Qt::transparent);
        note->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_TRUE(rig::allPixels(shown, shown.rect(), Qt::transparent)) << "value 15: blank";
    }
}

TEST_F(FxEditTest, ScreenPagesFollowTheOffsetAndTheTabs) {
    Widget_Fx* three = buildScreen(EffectType::REV_Q5_HALL);
    ASSERT_NE(three->scrollArea(), nullptr);
    // Pages are 500 wide and the nearest one counts as current: 740 / 500 is 1.48 and gives page
    // 1, 760 / 500 is 1.52 and gives page 2. The change lies at 750.
    three->scrollArea()->setOffsetValue(740);
    EXPECT_EQ(three->getCurrentPage(), 1u);
    three->scrollArea()->setOffsetValue(760);
    EXPECT_EQ(three->getCurrentPage(), 2u);

    Widget_Fx* two = buildScreen(EffectType::REV_HD_HALL);
    QSignalSpy changes(two, &Widget_Fx::pageChanged);
    // A page past the end is brought back to the last one instead of being refused: 3 on a screen
    // with two pages becomes page 1 at offset 500.
    EXPECT_EQ(two->setPage(3), 0);
    EXPECT_EQ(two->scrollArea()->offsetValue(), 500);
    EXPECT_EQ(two->getCurrentPage(), 1u);
    // After setPage no tab is lit, not even the first one, which was lit when the screen was
    // built.
    for (UIWidgets::PAButton* t : two->pageTabs()) EXPECT_EQ(t->currentState(), 0);
    EXPECT_EQ(changes.count(), 0) << "setPage is no page change of the user's";
}

TEST_F(FxEditTest, ScreenTabMovesTheFocusOnlyWhenItWasInTheScreen) {
    Widget_Fx* s = buildScreen(EffectType::DELAY_LCR);
    // Qt gives keyboard focus only inside the active window, so without this the focus checks
    // below could not hold.
    QApplication::setActiveWindow(&console->window());
    auto* first = child<UIWidgets::PASlider2>(s, "DelayLcr_DelayL");
    ASSERT_NE(first, nullptr);
    first->setFocus(Qt::MouseFocusReason);
    rig::pumpPosted();
    ASSERT_TRUE(s->hasFocusWithChildren());
    QSignalSpy changes(s, &Widget_Fx::pageChanged);
    tap(s->pageTabs()[1]);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(s->getCurrentPage(), 1u);
    EXPECT_EQ(s->pageTabs()[1]->currentState(), 1);
    EXPECT_EQ(focusName(), "DelayLcr_DelayFeedback");

    // The focus outside the screen stays there.
    auto* outside = new UIWidgets::PASlider2(host.get(), 0);
    outside->setObjectName(QStringLiteral("Outside"));
    outside->setGeometry(600, 10, 40, 100);
    outside->setFocusPolicy(Qt::ClickFocus);
    outside->show();
    outside->setFocus(Qt::MouseFocusReason);
    rig::pumpPosted();
    tap(s->pageTabs()[2]);
    // The spy was not cleared, so 2 means one more signal: the page still changes when the focus
    // stays outside.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(s->getCurrentPage(), 2u);
    EXPECT_EQ(focusName(), "Outside");
    delete outside;
}

TEST_F(FxEditTest, ScreenMuteSafeKeyOnlyOnTheOlderFamily) {
    for (int product = 0; product <= 6; ++product) {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType((ORVANE::ProductType)product);
        Widget_Fx* s = buildScreen(EffectType::REV_HD_ROOM);
        auto* mute = child(s, "MSafe");
        ASSERT_NE(mute, nullptr);
        // The key is shown for products 1 to 4 and hidden for 0, 5 and 6. It is built and bound to
        // its address in both cases.
        EXPECT_EQ(mute->isHidden(), product == 0 || product >= 5) << product;
        EXPECT_EQ(bound(mute), "/Setup/MuteSafe:0/FxBus:0/On:0");
    }
    // The product type is held in a singleton shared by the tests, so the last value of the loop
    // would otherwise carry over into the next one.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
}

TEST_F(FxEditTest, ScreenFrameTableCopiesBlocksAndCountsPages) {
    typedef ORVANE::EffectFactoryTableFactory F;
    // Starts at a value no table has, so the checks show that getTable really sets the page count,
    // also when it is 0.
    unsigned pages = 99;
    const F::WidgetData* rows = F::getTable(EffectType::DUAL_PITCH, pages);
    EXPECT_EQ(pages, 4u);
    int n = 0;
    while (rows[n].type != 0) ++n;
    EXPECT_EQ(n, 12) << "eight header rows, three tempo rows, the scroll area";
    EXPECT_STREQ(rows[11].objectName, "BASE_MAIN_CONTENT");
    // A type without a screen of its own still gets the eight header rows, so the end row is at
    // index 8.
    rows = F::getTable(EffectType::TYPE_NUM, pages);
    EXPECT_EQ(pages, 0u);
    EXPECT_EQ(rows[8].type, 0u);
    // Room for the start index 2, one copied row and the end row. attachTble returns the next free
    // index: 2 after an empty block and 3 after one row.
    F::WidgetData into[4] = {};
    const F::WidgetData empty[] = {{}};
    EXPECT_EQ(F::attachTble(2, into, empty), 2ul);
    const F::WidgetData one[] = {{1, "X", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, false, false, false, nullptr,
                                  nullptr, nullptr, nullptr},
                                 {}};
    EXPECT_EQ(F::attachTble(2, into, one), 3ul);
    EXPECT_STREQ(into[2].objectName, "X");
    EXPECT_EQ(into[3].type, 0u);
}

}  // namespace
}  // namespace fxedittest
