// The graphic-EQ page of the selected channel: its widget per channel, GEQ
// on fader across opens, bookmarks, sends on fader and the views opening
// over the page, the RTA offset label, the recall-safe open and the menu.
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/Main/View_SelChGEQ.h"
#include "RigDraw.h"
#include "selch_pages_fixture.h"

namespace selchpagestest {
namespace {

using ORVANE::View_SelChGEQ;
// Checks how the graphic-EQ page answers the selected channel, its open options and views opening
// over it, mostly through two flags in the store. The first is the live state of GEQ on fader,
// which the page clears when the GEQ may not hold the faders; the second remembers the last state
// and is what the page restores from. A typical test sets both with geqOnFader, causes one event
// and reads the live flag with onFader. Views over the page are collected in viewsAbove, and the
// live flag may return once that list is empty.
const char kGEQOnFader[] = "/ConsoleSetup/Common:0/GEQOnFader:0/On:0";
// The remembered state. It survives while the live flag is cleared: with 1 here and 0 in the live
// flag, the page sets the live flag again when it becomes uppermost.
const char kLastGEQOnFader[] = "/ConsoleStatus/GUI:0/GEQ:0/GEQOnFader:0/On:0";
// Holds the target bus, with 0 for off. Going from 0 to 3 therefore switches the mode on, while 3
// to 4 only changes the bus.
const char kSendsOnFader[] = "/ConsoleSetup/Common:0/SendsOnFader:0/TargetBus:0";
OrvaneChInfo aux(int id) { return OrvaneChInfo(C::CH_CAT_AUX, id, false); }

class SelChGEQTest : public SelChPagesTest {
protected:
    void SetUp() override {
        SelChPagesTest::SetUp();
        if (HasFatalFailure()) return;
        addPage<View_SelChGEQ>("View_SelChGEQ");
    }
    // The console writes GEQ on fader; the editor never does.
    View_SelChGEQ* openGEQ(const OrvaneChInfo& channel, const UIWidgets::ViewOptions& o = UIWidgets::ViewOptions()) {
        // Bookmark and fader options travel in o, and the default is an empty map, a plain open.
        return openPage<View_SelChGEQ>("View_SelChGEQ", channel, o);
    }
    // Both flags are needed: with the live one alone, a page that becomes uppermost again would
    // have no last state to return to.
    void geqOnFader() {
        write(kGEQOnFader, KVariant(1u));
        write(kLastGEQOnFader, KVariant(1u));
        settle();
    }
    unsigned onFader() { return read(kGEQOnFader).toUInt32(); }
};

TEST_F(SelChGEQTest, ShowsTheEditorOnABusAndHidesItOnAnInput) {
    useFirmware();
    View_SelChGEQ* p = openGEQ(aux(3));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getModuleType(), 4u);
    EXPECT_TRUE(p->isShown());
    EXPECT_TRUE(p->widgetGEQ().isVisible());
    EXPECT_EQ(p->widgetGEQ().geometry(), QRect(0, 0, 696, 434));
    EXPECT_EQ(p->widgetGEQ().channel(), aux(3));
    QString title;
    ASSERT_EQ(p->getBookmarkTitle(title), 0);
    EXPECT_EQ(title, "GEQ");
    (void)rig::grabWidget(*p, rig::outputDir(), QStringLiteral("selch_geq_aux3"));

    geqOnFader();
    // Confirms the starting value, so that the 0 expected after the selection is known to come
    // from the selection.
    ASSERT_EQ(onFader(), 1u);
    select(OrvaneChInfo(C::CH_CAT_INPUT, 3, false));
    settle();
    EXPECT_TRUE(p->widgetGEQ().isHidden());
    EXPECT_EQ(onFader(), 0u) << "a channel without the GEQ takes it off the faders";
}

TEST_F(SelChGEQTest, OpenClearsGEQOnFaderUnlessABookmarkBringsItBack) {
    useFirmware();
    // The live flag is on and the last one off before the page exists, so the open itself has to
    // clear the live flag.
    write(kGEQOnFader, KVariant(1u));
    write(kLastGEQOnFader, KVariant(0u));
    View_SelChGEQ* p = openGEQ(aux(3));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(onFader(), 0u);
    QMap<QString, QVariant> stored;
    ASSERT_EQ(p->getBookmarkOptions(stored), 0);
    EXPECT_EQ(stored.value("_GEQOnFader"), QVariant(false));
    geqOnFader();
    ASSERT_EQ(p->getBookmarkOptions(stored), 0);
    // The bookmark stores the state at the moment it is asked for: false right after the open,
    // true once the flags are set.
    EXPECT_EQ(stored.value("_GEQOnFader"), QVariant(true));

    (void)root->closeView(QStringLiteral("LayerMain"), QString());
    settle();
    EXPECT_FALSE(p->isShown());
    // Put back to 0 so that the 1 found after the next open can come only from the bookmark
    // option.
    write(kLastGEQOnFader, KVariant(0u));
    UIWidgets::ViewOptions bookmark;
    bookmark.insert(QStringLiteral("_GEQOnFader"), true);
    // The same pointer comes back, so the page object is kept over a close and opened again. State
    // it holds has to be set anew on each open.
    ASSERT_EQ(openGEQ(aux(3), bookmark), p);
    EXPECT_EQ(read(kLastGEQOnFader).toUInt32(), 1u);
    EXPECT_EQ(onFader(), 1u);
}

TEST_F(SelChGEQTest, FaderOptionsCountOnlyWithTheFaderPage) {
    useFirmware();
    // Both bands lie inside 9 to 17, so the range does not explain the difference between the
    // rows; the fader page option does.
    struct Case {
        bool faderPage;
        unsigned band;
    } cases[] = {{false, 14}, {true, 12}};
    for (const Case& c : cases) {
        UIWidgets::ViewOptions o;
        // The value given is 0, so it is the presence of the option that counts, not a nonzero
        // number.
        if (c.faderPage) o.insert(QStringLiteral("_FaderPage"), 0u);
        o.insert(QStringLiteral("_StartBand"), 9u);
        o.insert(QStringLiteral("_EndBand"), 17u);
        o.insert(QStringLiteral("_FocusBand"), c.band);
        View_SelChGEQ* p = openGEQ(aux(2), o);
        ASSERT_NE(p, nullptr);
        ORVANE::Widget_Slider* band = p->widgetGEQ().fader(c.band);
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->hasFocus(), c.faderPage) << c.band;
        (void)root->closeView(QStringLiteral("LayerMain"), QString());
        settle();
    }
}

TEST_F(SelChGEQTest, ViewsOverThePageTakeGEQOffTheFadersExceptAConfirmation) {
    useFirmware();
    View_SelChGEQ* p = openGEQ(aux(3));
    ASSERT_NE(p, nullptr);
    // The notices that follow are built by hand and no view really opens, so the test covers just
    // the way the page handles them.
    EXPECT_TRUE(p->viewsAbove().isEmpty());
    geqOnFader();
    (void)p->eventNotification(pageChanged("_Opened", "LayerConfirmation", "View_ConfirmWarning"));
    EXPECT_EQ(onFader(), 1u) << "a confirmation keeps GEQ on the faders";
    EXPECT_EQ(shiftLed(), 0);
    (void)p->eventNotification(pageChanged("_Opened", "LayerConfirmation", "View_ConfirmWarning"));
    // The same notice came twice. A second entry would stay behind after a single close and keep
    // the page from becoming uppermost again.
    EXPECT_EQ(p->viewsAbove(), QStringList({"View_ConfirmWarning"})) << "listed once";
    (void)p->eventNotification(pageChanged("_Opened", "LayerMain", "View_SelChEQ"));
    (void)p->eventNotification(pageChanged("_Opened", "LayerNavigation", "View_SelChNavigation"));
    EXPECT_EQ(p->viewsAbove().size(), 1) << "the main layers do not count";
    (void)p->eventNotification(pageChanged("_Opened", "LayerLibrary", "View_ServiceLibrary"));
    settle();
    EXPECT_EQ(onFader(), 0u);

    // The last one closing makes the page uppermost: the last state returns.
    (void)p->eventNotification(pageChanged("_Closed", "LayerConfirmation", "View_ConfirmWarning"));
    settle();
    // The library view is still listed, so the confirmation closing restores nothing yet.
    EXPECT_EQ(onFader(), 0u);
    (void)p->eventNotification(pageChanged("_Closed", "LayerLibrary", "View_ServiceLibrary"));
    settle();
    EXPECT_TRUE(p->viewsAbove().isEmpty());
    // The last-state flag was left at 1 throughout, and the live flag is brought back from it.
    EXPECT_EQ(onFader(), 1u);
}

TEST_F(SelChGEQTest, AHelpViewListedAtOpenLeavesTheListWhenItCloses) {
    useFirmware();
    // The holder is a local of this test, so its view is closed at the end, before the holder goes
    // out of scope.
    UIWidgets::DefaultViewHolder<TestMainView> help(nullptr, "LayerHelp", "View_TestHelp", true);
    ASSERT_EQ(root->addViewHolder(help), 0);
    // Opened before the page, which therefore gets no notice of it and has to find the view when
    // it opens itself.
    ASSERT_GE(root->openView(QStringLiteral("View_TestHelp"), UIWidgets::ViewOptions()), 0);
    settle();
    View_SelChGEQ* p = openGEQ(aux(3));
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->viewsAbove().contains("View_TestHelp"));
    // Only the remembered flag is written. The live one is expected to follow when the help view
    // leaves the list.
    write(kLastGEQOnFader, KVariant(1u));
    settle();
    (void)p->eventNotification(pageChanged("_Closed", "LayerHelp", "View_TestHelp"));
    settle();
    EXPECT_TRUE(p->viewsAbove().isEmpty());
    EXPECT_EQ(onFader(), 1u) << "uppermost again";
    (void)root->closeView(QStringLiteral("LayerHelp"), QString());
    settle();
}

TEST_F(SelChGEQTest, SendsOnFaderSwitchedOnClearsGEQOnFaderButABusChangeDoesNot) {
    useFirmware();
    // Starts with the mode off, so that the later write of 3 counts as switching it on.
    write(kSendsOnFader, KVariant(0u));
    View_SelChGEQ* p = openGEQ(aux(3));
    ASSERT_NE(p, nullptr);
    geqOnFader();
    write(kSendsOnFader, KVariant(3u));
    settle();
    EXPECT_EQ(onFader(), 0u);
    // The flags are set again while the target stays at 3, so the next write goes from one bus to
    // another with the mode already on.
    geqOnFader();
    write(kSendsOnFader, KVariant(4u));
    settle();
    EXPECT_EQ(onFader(), 1u);
}

TEST_F(SelChGEQTest, RTAOffsetLabelOnlyOnTheConsole) {
    View_SelChGEQ* editor = openGEQ(aux(3));
    ASSERT_NE(editor, nullptr);
    write("/ConsoleSetup/Preference:0/RTA:0/Offset:0", KVariant(6u));
    settle();
    // Without the console's application type the label is not made at all, and the offset reads 0
    // although the store was given 6.
    EXPECT_EQ(editor->rtaOffsetLabel(), nullptr);
    EXPECT_EQ(editor->getRTAOffset(), 0u);

    // A new page, made under the console's application type.
    (void)root->closeView(QStringLiteral("LayerMain"), QString());
    settle();
    useFirmware();
    // The application type counts when the page is built, so it is set first, and then the page is
    // registered afresh. The pointer editor belongs to the earlier page and is not used from here
    // on.
    holders.clear();
    addPage<View_SelChGEQ>("View_SelChGEQ");
    View_SelChGEQ* p = openGEQ(aux(3));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->rtaOffsetLabel(), nullptr);
    // Mapped into the page, so the position holds whatever parents lie between the label and the
    // page.
    EXPECT_EQ(p->rtaOffsetLabel()->mapTo(p, QPoint(0, 0)), QPoint(597, 89));
    EXPECT_EQ(p->rtaOffsetLabel()->size(), QSize(41, 57));
    // Compared with what the store returns and not with the number written, in case the store
    // holds another value.
    EXPECT_EQ(p->getRTAOffset(), read("/ConsoleSetup/Preference:0/RTA:0/Offset:0").toUInt32());
    // A QPixmap is null when its path cannot be loaded, so this fails if the focus image is left
    // out of the resources.
    EXPECT_FALSE(QPixmap(QStringLiteral(":EQ/EQ_RTA_offset_focus")).isNull());
}

TEST_F(SelChGEQTest, RecallSafeOpensWithTheChannel) {
    View_SelChGEQ* p = openGEQ(aux(3));
    ASSERT_NE(p, nullptr);
    p->requestViewOpen(QStringLiteral("View_SettingRecallSafe"));
    // A second request for a view that needs no channel, to show that the channel is added for the
    // recall-safe view and not for whatever is opened.
    p->requestViewOpen(QStringLiteral("View_SettingPatchInsertOut"));
    settle();
    const UIWidgets::ViewOptions o = opens->last("View_SettingRecallSafe");
    // The option carries the channel object itself, not the packed number used for the default
    // confirmation. A receiver that unpacks it depends on this type name.
    EXPECT_STREQ(o.value("_ChInfo").typeName(), "ORVANE::OrvaneChInfo");
    EXPECT_EQ(o.value("_ChInfo").value<OrvaneChInfo>(), aux(3));
    EXPECT_FALSE(opens->last("View_SettingPatchInsertOut").contains("_ChInfo"));
}

TEST_F(SelChGEQTest, MenuCopiesTheGEQAndPastesOnlyAGEQ) {
    View_SelChGEQ* p = openGEQ(aux(3));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(menuEnabled(*p, View_SelChGEQ::MENU_COPY));
    EXPECT_FALSE(menuEnabled(*p, View_SelChGEQ::MENU_PASTE));
    ASSERT_GE(ORVANE::OrvaneCopyBuffer::copyCH(ORVANE::OrvaneCopyBuffer::COPYTYPE_EQ, aux(3)), 0);
    (void)p->eventRefresh();
    EXPECT_FALSE(menuEnabled(*p, View_SelChGEQ::MENU_PASTE)) << "an EQ in the buffer";
    (void)warnings.take();
    // A paste with the wrong type in the buffer returns 0, which is no error, and must report
    // nothing: the empty list checked below covers this call as well as _Cut.
    EXPECT_EQ(p->menuPaste(), 0);
    (void)p->eventNotification(menuCommand("_Cut"));
    EXPECT_TRUE(warnings.take().empty());

    (void)p->eventNotification(menuCommand("_Copy"));
    EXPECT_EQ(ORVANE::OrvaneCopyBuffer::bufferedType(nullptr), ORVANE::OrvaneCopyBuffer::COPYTYPE_GEQ);
    EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_MENU_COPY|GEQ Parameters Copied"}));
    EXPECT_TRUE(menuEnabled(*p, View_SelChGEQ::MENU_PASTE));
    EXPECT_TRUE(menuEnabled(*p, View_SelChGEQ::MENU_COMPARE));
    (void)p->eventNotification(menuCommand("_Paste"));
    EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_MENU_PASTE|GEQ Parameters Pasted"}));
    EXPECT_GE(p->menuCompare(), 0);
    EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_MENU_COMPARE|GEQ Parameters Swapped with Copy Buffer"}));

    // Forbids the category of the open channel, an aux bus. The default item follows at the next
    // refresh.
    rights.forbiddenCategory = C::CH_CAT_AUX;
    (void)p->eventRefresh();
    EXPECT_FALSE(menuEnabled(*p, View_SelChGEQ::MENU_DEFAULT));
    rights.forbiddenCategory = -1;
    (void)p->eventRefresh();
    EXPECT_TRUE(menuEnabled(*p, View_SelChGEQ::MENU_DEFAULT));
    EXPECT_GE(p->menuDefault(), 0);
    settle();
    // Fatal, because the options are read through this pointer.
    ASSERT_NE(confirmDefault->view(), nullptr);
    const UIWidgets::ViewOptions& o = confirmDefault->view()->lastOptions;
    EXPECT_EQ(o.value("_ViewName"), QVariant("View_SelChGEQ"));
    EXPECT_EQ(o.value("_ChInfoData").toUInt(), aux(3).toData());
    EXPECT_EQ(o.value("_CopyType").toInt(), 11);
}

}  // namespace
}  // namespace selchpagestest
