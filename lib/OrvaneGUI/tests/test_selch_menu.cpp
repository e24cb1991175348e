// The container's channel menu (tables, paste rules, messages, the editor's
// menu bar) and the placeholder page for missing modules.
#include "selch_fixture.h"

namespace selchtest {
namespace {

class SelChMenu : public SelChTest {
protected:
    // Returns null for the gaps between entries, so only indices known to hold an item may be
    // dereferenced.
    static ORVANE::OrvaneContextMenuItem* item(View_SelChView& v, unsigned int i) { return v.getContextMenu().getItem(i); }
    // Sends a command the way the menu bar does, as a notification to the container in the main
    // layer. The result tells whether the notification was handled, not whether the operation
    // worked: a paste with nothing copied still returns a value of at least 0 and reports its
    // failure as a message.
    kerr_t command(const char* which) {
        UIWidgets::ViewOptions c;
        c[QStringLiteral("_NotificationType")] = QStringLiteral("_MenuCommand");
        c[QStringLiteral("_CommandType")] = QString::fromLatin1(which);
        return root->sendNotificationEvent(c, QStringLiteral("LayerMain"), QStringLiteral("View_SelChView"), false);
    }
    static std::string name(const OrvaneChInfo& c) { return c.toString(5); }
};

TEST_F(SelChMenu, InputsGetCopyPasteAndDefaultAndChannelsWithSendsCopyWithSends) {
    // Gaps count as positions. An input's five are gap, Copy, Paste, gap, Default; a channel with
    // sends adds a gap at 5 and the copy with sends at 6.
    const struct {
        int category;
        unsigned count;
        bool sends;
    } cases[] = {{C::CH_CAT_INPUT, 5, false}, {C::CH_CAT_AUX, 7, true}};
    for (const auto& c : cases) {
        View_SelChView* v = openSelCh(ch(c.category, 0));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->hasSendsMenu(), c.sends);
        ASSERT_EQ(v->getContextMenu().count(), c.count);
        // Index 5 lies outside the shorter menu, so the bound keeps that case from asking for it.
        for (unsigned gap : {0u, 3u, 5u})
            if (gap < c.count) EXPECT_EQ(item(*v, gap), nullptr) << gap;
        EXPECT_EQ(item(*v, 1)->text, QStringLiteral("CH Copy"));
        EXPECT_TRUE(item(*v, 1)->enabled);
        EXPECT_EQ(item(*v, 2)->text, QStringLiteral("CH Paste"));
        EXPECT_EQ(item(*v, 4)->text, QStringLiteral("CH Default"));
        EXPECT_TRUE(item(*v, 4)->closeAfterInvoke);
        EXPECT_EQ(item(*v, 1)->icon, QStringLiteral(":/Common/ContextMenu/icon_copy"));
        if (c.sends) {
            EXPECT_EQ(item(*v, 6)->text, QStringLiteral("CH Copy\nwith Sends"));
            EXPECT_TRUE(item(*v, 6)->enabled);
        }
    }
}

TEST_F(SelChMenu, ACopyWithSendsPastesOntoAnotherBusButNotOntoAnInput) {
    (void)ORVANE::OrvaneCopyBuffer::clear();
    View_SelChView* v = openSelCh(ch(C::CH_CAT_AUX, 0));
    ASSERT_NE(v, nullptr);
    // The copy buffer is shared by the whole process. It was emptied before the container opened,
    // so a copy left by another test cannot enable Paste here.
    EXPECT_FALSE(item(*v, 2)->enabled);
    (void)warnings.take();
    emit item(*v, 6)->invoke();
    // Comparing the complete list also proves that the copy gave exactly one message.
    EXPECT_EQ(warnings.take(),
              std::vector<std::string>{"WMID_MENU_COPY|" + name(ch(C::CH_CAT_AUX, 0)) + " Parameters Copied"});
    // The buffer stays the same while the target changes. Another AUX accepts it, and the entry's
    // text names the sends; an input refuses it, and the entry goes back to its plain text,
    // disabled.
    select(ch(C::CH_CAT_AUX, 1));
    EXPECT_EQ(item(*v, 2)->text, QStringLiteral("CH Paste\nwith Sends"));
    EXPECT_TRUE(item(*v, 2)->enabled);
    select(ch(C::CH_CAT_INPUT, 0));
    EXPECT_EQ(item(*v, 2)->text, QStringLiteral("CH Paste"));
    EXPECT_FALSE(item(*v, 2)->enabled);
}

TEST_F(SelChMenu, ShortcutsReportTheOutcomeAndCutDoesNothing) {
    (void)ORVANE::OrvaneCopyBuffer::clear();
    View_SelChView* v = openSelCh(ch(C::CH_CAT_INPUT, 1));
    ASSERT_NE(v, nullptr);
    (void)warnings.take();
    // Nothing has been copied yet, so the command is delivered but the paste fails, and the user
    // is told so.
    ASSERT_GE(command("_Paste"), 0);
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_OPERATION_FAILED|Operation Failed!"});
    // Cut is accepted as a command and must stay silent: neither a success nor a failure is
    // reported.
    ASSERT_GE(command("_Cut"), 0);
    EXPECT_TRUE(warnings.take().empty());
    ASSERT_GE(command("_Copy"), 0);
    EXPECT_EQ(warnings.take(),
              std::vector<std::string>{"WMID_MENU_COPY|" + name(ch(C::CH_CAT_INPUT, 1)) + " Parameters Copied"});
    EXPECT_TRUE(item(*v, 2)->enabled);
    // Pasting onto a different input shows that the message names the target, not the channel the
    // copy came from.
    select(ch(C::CH_CAT_INPUT, 4));
    (void)warnings.take();
    ASSERT_GE(command("_Paste"), 0);
    EXPECT_EQ(warnings.take(),
              std::vector<std::string>{"WMID_MENU_PASTE|" + name(ch(C::CH_CAT_INPUT, 4)) + " Parameters Pasted"});
}

TEST_F(SelChMenu, ARefusedUserPastesNothing) {
    (void)ORVANE::OrvaneCopyBuffer::clear();
    const char* fader = "/Mixing/InputChannel:1/Fader:0/Level:0";
    const char* source = "/Mixing/InputChannel:0/Fader:0/Level:0";
    // The source gets a level of its own, so a paste that slipped through would show in the
    // target's fader.
    write(source, KVariant(-1000));
    const KVariant before = read(fader);
    View_SelChView* v = openSelCh(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(v, nullptr);
    // The copy is made while the user still has all rights. The refusal is set before the target
    // is selected, so the menu rebuilt for that channel already takes it into account.
    ASSERT_EQ(v->menuCopy(), 0);
    rights.forbidden = {1};
    select(ch(C::CH_CAT_INPUT, 1));
    EXPECT_FALSE(item(*v, 2)->enabled);
    EXPECT_FALSE(item(*v, 4)->enabled);
    (void)warnings.take();
    // Calling the paste directly goes past the disabled entry, so the paste has to check the
    // rights itself and return an error.
    EXPECT_LT(v->menuPaste(), 0);
    settle();
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_OPERATION_FAILED|Operation Failed!"});
    EXPECT_EQ(read(fader).toInt32(), before.toInt32());
    // If the target had stood at -1000 from the start, the comparison above would pass even after
    // a paste. This check rules that out.
    EXPECT_NE(read(fader).toInt32(), -1000);
}

TEST_F(SelChMenu, DefaultAsksTheConfirmationForTheWholeChannel) {
    View_SelChView* v = openSelCh(ch(C::CH_CAT_INPUT, 2));
    ASSERT_NE(v, nullptr);
    emit item(*v, 4)->invoke();
    // The confirmation opens through posted events, so its view can be looked at only after they
    // have run.
    rig::pumpPosted();
    ASSERT_NE(confirmDefault->view(), nullptr);
    // The confirmation learns what to reset from its options alone: the view that asked, and the
    // channel packed into one number by toData().
    const UIWidgets::ViewOptions& o = confirmDefault->view()->lastOptions;
    EXPECT_EQ(o.value(QStringLiteral("_ViewName")).toString(), QStringLiteral("View_SelChView"));
    EXPECT_EQ(o.value(QStringLiteral("_ChInfoData")).toUInt(), ch(C::CH_CAT_INPUT, 2).toData());
    EXPECT_EQ(o.value(QStringLiteral("_CopyType")).toInt(), 1);
}

TEST_F(SelChMenu, TheEditorsMenuBarHearsOfTheContainerOnlyWhileItIsActive) {
    View_SelChView* v = openSelCh(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(v, nullptr);
    ASSERT_NE(editorMenu->view(), nullptr);
    // Counts all notifications so far that name the container as the current view. The recorder is
    // not emptied in between, so the checks compare two counts.
    auto heard = [&] {
        int n = 0;
        for (const UIWidgets::ViewOptions& o : editorMenu->view()->notifications)
            n += o.value(QStringLiteral("_CurrentView")).toString() == QLatin1String("View_SelChView") ? 1 : 0;
        return n;
    };
    const int first = heard();
    // Opening the container may announce it more than once, so only a lower bound is asked for.
    // The update after it must add exactly one.
    EXPECT_GE(first, 1);
    EXPECT_EQ(v->updateMenu(false), 0);
    rig::pumpPosted();
    EXPECT_EQ(heard(), first + 1);
    ASSERT_GE(root->openView(QStringLiteral("View_TestMain"), UIWidgets::ViewOptions()), 0);
    rig::pumpPosted();
    // The count is taken again once the other page is open, so anything sent during the change of
    // page is left out. The update still returns 0 but must no longer reach the menu bar.
    const int before = heard();
    EXPECT_EQ(v->updateMenu(false), 0);
    rig::pumpPosted();
    EXPECT_EQ(heard(), before);
}

TEST_F(SelChMenu, AChangeOfTheSendsRuleClosesAShownContextMenuFirst) {
    View_SelChView* v = openSelCh(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(v, nullptr);
    ASSERT_GE(root->openView(QStringLiteral("View_TestContextMenu"), UIWidgets::ViewOptions()), 0);
    rig::pumpPosted();
    ASSERT_EQ(root->viewLayer(QStringLiteral("LayerContextMenu")).viewName(), QStringLiteral("View_TestContextMenu"));
    select(ch(C::CH_CAT_INPUT, 1));  // same rule: stays
    EXPECT_EQ(root->viewLayer(QStringLiteral("LayerContextMenu")).viewName(), QStringLiteral("View_TestContextMenu"));
    // Going from an input to an AUX changes the menu from five positions to seven. A context menu
    // left open would still offer the entries of the old table, so it has to be closed.
    select(ch(C::CH_CAT_AUX, 0));
    EXPECT_TRUE(root->viewLayer(QStringLiteral("LayerContextMenu")).viewName().isEmpty());
    EXPECT_TRUE(v->hasSendsMenu());
    EXPECT_EQ(v->getContextMenu().count(), 7u);
}

class SelChPlaceholder : public SelChTest {
protected:
    // Returns null if the view is refused. Posted events run first, so the page has taken in its
    // options before the caller looks at it.
    ORVANE::View_SelChEmpty* openEmpty(const UIWidgets::ViewOptions& options) {
        if (root->openView(QStringLiteral("View_SelChEmpty"), options) < 0) return nullptr;
        rig::pumpPosted();
        return emptyPage();
    }
    // Builds the option that tells the placeholder which module was asked for.
    static UIWidgets::ViewOptions pre(unsigned int module) {
        UIWidgets::ViewOptions o;
        o[QStringLiteral("_preModule")] = module;
        return o;
    }
};

TEST_F(SelChPlaceholder, NamesTheMissingModuleAndKeepsItWithoutANewOne) {
    select(ch(C::CH_CAT_MONITOR, 0));
    ORVANE::View_SelChEmpty* page = openEmpty(UIWidgets::ViewOptions());
    ASSERT_NE(page, nullptr);
    // Before any module has been named, the page reports this value and has no line to show.
    EXPECT_EQ(page->placeholderModuleType(), 0x7FFFFFFFu);
    EXPECT_TRUE(page->placeholderText().isEmpty());  // black, no line
    EXPECT_FALSE(page->isBookmarkable());
    EXPECT_EQ(page->geometry(), QRect(104, 46, 696, 434));
    // The order of the cases matters, since they all go to one page: the third brings no module
    // and must keep the INPUT line set by the second.
    const struct {
        UIWidgets::ViewOptions options;
        const char* text;
    } cases[] = {{pre(18), "This Channel has no DELAY screen"},
                 {pre(0), "This Channel has no INPUT screen"},
                 {UIWidgets::ViewOptions(), "This Channel has no INPUT screen"},
                 {pre(22), "This Channel has no INSERT screen"},
                 {pre(23), ""}};
    for (const auto& c : cases) {
        // Opening again must reuse the same widget, which is how a module can be remembered from
        // one opening to the next.
        ASSERT_EQ(openEmpty(c.options), page);
        EXPECT_EQ(page->placeholderText(), QString::fromLatin1(c.text));
    }
    ASSERT_EQ(openEmpty(pre(18)), page);
    QImage image = page->grab().toImage();
    EXPECT_FALSE(rig::savePng(image, rig::outputDir(), QStringLiteral("selch_empty_delay")).isEmpty());
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::black));
    // Counts the pixels that are not black in a band of 16 rows around the middle, y 209 to 224
    // for a height of 434. A lower bound of 50 proves that text was drawn there without depending
    // on the font.
    int lit = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y = image.height() / 2 - 8; y < image.height() / 2 + 8; ++y)
            lit += image.pixelColor(x, y) != QColor(Qt::black) ? 1 : 0;
    EXPECT_GT(lit, 50);
    EXPECT_EQ(ORVANE::View_SelChEmpty::moduleName(99), QString());
}

TEST_F(SelChPlaceholder, AChannelWithTheModuleGetsItsPage) {
    select(ch(C::CH_CAT_MONITOR, 0));
    ASSERT_NE(openEmpty(pre(3)), nullptr);
    // Moving between two channels that both lack the module leaves the placeholder open, and its
    // text keeps naming the module asked for.
    select(ch(C::CH_CAT_DCA, 0));  // no EQ either: the line stays
    EXPECT_EQ(root->viewLayer(QStringLiteral("LayerMain")).viewName(), QStringLiteral("View_SelChEmpty"));
    EXPECT_EQ(emptyPage()->placeholderText(), QStringLiteral("This Channel has no EQ screen"));
    // An input has the module, so the placeholder gives way to the real page without another open
    // request, and the stored module number becomes 3.
    select(ch(C::CH_CAT_INPUT, 0));
    rig::pumpPosted();
    EXPECT_EQ(root->viewLayer(QStringLiteral("LayerMain")).viewName(), QStringLiteral("View_SelChEQ"));
    EXPECT_EQ(module(), 3u);
}

}  // namespace
}  // namespace selchtest
