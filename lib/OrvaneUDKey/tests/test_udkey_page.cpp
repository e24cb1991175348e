// The page keys through the console GUI root: bookmarks stored by a hold
// and opened by a short press, the context menu, closing the top popup, the
// insert-active question and the tutorial.
#include <memory>

#include "OrvaneGUI/Confirm/ConfirmationViews.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/tests/panel_keys_fixture.h"
#include "OrvaneGUI/tests/warning_recorder.h"
#include "OrvaneUDKey/OrvaneUDKeyFactory.h"
#include "OrvaneUDKey/OrvaneUDKeyPage.h"
#include "udkey_fixture.h"

namespace {

using ORVANE::OrvaneChInfo;
using udkeytest::OrvaneUDKey;
using udkeytest::udKeyId;
using udkeytest::udKeyLed;
using udkeytest::udKeyNode;

// Holds the packed value of the selected channel. BOOKMARK keys follow it, and BOOKMARK SEL keys
// copy it when they store.
const char kUdPageSelected[] = "/ConsoleSetup/Common:0/SelectedCH:0";
// The index of the current user. In these tests 0 is a user whose keys work and 1 is the guest,
// for whom they do nothing.
const char kUdPageGuest[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";

class UdPageTest : public panelkeys::PanelKeysTest {
protected:
    // The product type is set and the channel data reset before the base setup runs, so what it
    // builds already sees this product.
    void SetUp() override {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        panelkeys::PanelKeysTest::SetUp();
        // A failed ASSERT in the base setup only returns from that function, so without this check
        // the setup would go on with a half-built console.
        if (HasFatalFailure()) return;
        ASSERT_EQ(root->addViewHolder(selChEq), 0);
        confirmInsert.reset(
            ORVANE::createConfirmationHolder(nullptr, "LayerConfirmation", "View_ConfirmInsertActive", true));
        ASSERT_NE(confirmInsert, nullptr);
        // The root gets a reference, so the fixture keeps the ownership and the holder has to stay
        // alive while the root may use it.
        ASSERT_EQ(root->addViewHolder(*confirmInsert), 0);
        tutorial = &console->addView("View_HelpTutorial", "LayerHelp", true);
        ASSERT_EQ(WMSG::WarningManager::getInstance()->registCallback(warnings), 0);
        setValue(kUdPageGuest, 0);
    }
    // The warning manager is process-wide and the recorder is a member, so the recorder is
    // unregistered before it goes. This also comes before closeAll(), so closing the views adds
    // nothing to it.
    void TearDown() override {
        (void)WMSG::WarningManager::getInstance()->unregistCallback(warnings);
        closeAll();
        panelkeys::PanelKeysTest::TearDown();
        ORVANE::OrvaneChInfo::test_ResetProductType();
    }
    void setText(const std::string& address, const QString& text) {
        // The length passed to the store counts UTF-8 bytes, not QString characters, and the two
        // differ as soon as a text holds a non-ASCII character.
        const QByteArray bytes = text.toUtf8();
        // A negative result means the write failed. The ASSERT ends only this helper, so the
        // calling test goes on after it.
        ASSERT_GE(root->setModelValue(QString::fromStdString(address), KVariant(bytes.constData(), (unsigned)bytes.size())), 0)
            << address;
    }
    // A node without text gives an empty QString, so a missing text and an empty one compare equal
    // in the tests.
    QString text(const std::string& address) {
        const KVariant v = root->getModelValue(QString::fromStdString(address));
        return v.toString() != nullptr ? QString::fromUtf8(v.toString()) : QString();
    }
    // Reads the tag stored with a node's last write, which tells who or what the write was meant
    // for. When the node is not found it returns 0xFFFF, which cannot be a real tag because a tag
    // is one byte.
    unsigned factor(const std::string& address) {
        ModelFramework::IModelData* raw = nullptr;
        if (root->modelDataCollection()->getModelData(raw, address.c_str(), (unsigned long)address.size() + 1) < 0)
            return 0xFFFF;
        ModelFramework::TempModelData d(raw);
        unsigned char tag = 0;
        (void)d.value(false, &tag);
        return tag;
    }
    // The caller owns the executor, and null means the factory refused it. Parameter2 and Option
    // are not passed, so tests put them into the key's node.
    std::unique_ptr<OrvaneUDKey> build(unsigned key, const char* function, const char* parameter1) {
        return std::unique_ptr<OrvaneUDKey>(ORVANE::OrvaneUDKeyFactory::create(
            root->modelDataCollection(), udKeyId(11, key), KVariant(function, 32), KVariant(parameter1, 32)));
    }
    // The requests a step posts, delivered.
    // With `atLeast`, the events are pumped (5 s at most) until that many
    // requests have come: a view's answer to a notification comes later.
    template <class F>
    QStringList posted(F step, int atLeast = 0) {
        // A reference to the console's own list, not a copy. Requests that arrive during later
        // pumping show up in it, and clearing it first drops what earlier steps left.
        QStringList& all = console->recorder().requests;
        all.clear();
        step();
        rig::pumpPosted();
        QStringList out;
        const auto collect = [&] {
            // The filtered list is rebuilt from the start on each call. The source list keeps
            // growing while events are pumped, so appending would count the earlier requests
            // twice.
            out.clear();
            for (const QString& r : all)
                // Every console view's open also closes the context menu and
                // tells of the page change.
                if ((r.startsWith(QLatin1String("open:")) || r.startsWith(QLatin1String("close:")) ||
                     r.startsWith(QLatin1String("notify:"))) &&
                    r != QLatin1String("close:LayerContextMenu/") && r != QLatin1String("notify:/"))
                    out << r;
            // With the default of 0 this is true at the first look, so nothing waits. A step that
            // should post nothing is then judged after a single pumpPosted().
            return out.size() >= atLeast;
        };
        // A timeout is not reported here. The caller gets the shorter list, and its comparison
        // fails.
        if (!collect()) (void)rig::pumpUntil(collect, 5000);
        return out;
    }
    void select(const OrvaneChInfo& c) { setValue(kUdPageSelected, c.toData()); }
    unsigned led(unsigned key) { return value(udKeyLed(key).c_str()); }

    // A popup that may not close.
    struct StuckHolder : panelkeys::Holder<panelkeys::ScreenProbe> {
        using panelkeys::Holder<panelkeys::ScreenProbe>::Holder;
        bool canClose() const override { return false; }
    };
    panelkeys::Holder<panelkeys::ScreenProbe> selChEq{nullptr, "LayerMain", "View_SelChEQ", true};
    // Not registered in SetUp(). Only the test that needs a popup which refuses to close adds it
    // to the root.
    StuckHolder stuck{nullptr, "LayerService", "View_ServiceMeter", true};
    std::unique_ptr<UIWidgets::ViewHolder> confirmInsert;
    rig::HookHolder* tutorial = nullptr;
    guitest::WarningRecorder warnings;
};

TEST_F(UdPageTest, ABookmarkStoresTheEqPageAndOpensItForTheChannel) {
    // Input 1 is what gets stored, input 2 is selected later to tell the two bookmark kinds apart,
    // and the DCA serves as a channel without an EQ page.
    const OrvaneChInfo input1(3, 0, false), input2(3, 1, false), dca1(7, 0, false);
    select(input1);
    open("View_SelChEQ");
    // Parameter2 starts with a text so that the hold's reset to empty can be seen.
    setText(udKeyNode(0) + "/Parameter2:0", QStringLiteral("201529033"));
    std::unique_ptr<OrvaneUDKey> plain = build(0, "PAGE CHANGE", "BOOKMARK");
    std::unique_ptr<OrvaneUDKey> withChannel = build(1, "PAGE CHANGE", "BOOKMARK SEL");
    ASSERT_NE(dynamic_cast<ORVANE::OrvaneUDKeyBookmark*>(plain.get()), nullptr);
    ASSERT_NE(withChannel, nullptr);
    EXPECT_EQ(led(0), 0u);

    // A hold stores the page; Parameter2 goes back to its default (BOOKMARK)
    // or holds the selected channel (BOOKMARK SEL).
    for (OrvaneUDKey* k : {plain.get(), withChannel.get()}) {
        // The hold between press and release is what makes the stroke store a page. Without it,
        // the same release opens the stored one.
        EXPECT_EQ(k->press(), 0);
        EXPECT_EQ(k->hold(), 0);
        EXPECT_EQ(k->release(), 0) << "the release after a hold opens nothing";
    }
    rig::pumpPosted();
    EXPECT_EQ(warnings.take(), (std::vector<std::string>{"WMID_BOOKMARKED", "WMID_BOOKMARKED"}));
    QString stored;
    // The expected text comes from the root itself, for the page still on screen. It has to be
    // taken before closeAll() below, when there is still a page to describe.
    ASSERT_EQ(root->makeBookmark(stored, QString(), {}), 0);
    EXPECT_EQ(text(udKeyNode(0) + "/Option:0"), stored);
    EXPECT_EQ(text(udKeyNode(1) + "/Option:0"), stored);
    EXPECT_EQ(text(udKeyNode(0) + "/Parameter2:0"), QString());
    EXPECT_EQ(text(udKeyNode(1) + "/Parameter2:0"), QString::number(input1.toData()));
    // Written with factor 33: the key manager refreshes the LED, it does not
    // rebuild the key.
    EXPECT_EQ(factor(udKeyNode(1) + "/Parameter2:0"), 33u);
    // The LEDs change through delivered events some time after the write, so the test polls for up
    // to 2 s instead of reading once.
    EXPECT_TRUE(rig::pumpUntil([&] { return led(0) == 1u && led(1) == 1u; }, 2000));
    closeAll();

    // A short press with input 2 selected: BOOKMARK opens the page of the
    // selected channel, BOOKMARK SEL the one of its own.
    select(input2);
    // Cleared so that the module number read below can only come from the bookmark's open.
    setValue("/ConsoleStatus/GUI:0/Module:0", 0);
    EXPECT_EQ(posted([&] {
                  (void)plain->press();
                  EXPECT_EQ(plain->release(), 0);
              }),
              QStringList{"open:View_SelChEQ"});
    panelkeys::Recording* page = recording("View_SelChEQ");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->lastOptions.value("_Reason").toString(), QStringLiteral("Bookmark"));
    // A plain BOOKMARK passes no channel, so the page stays with the selection, which is input 2
    // here.
    EXPECT_FALSE(page->lastOptions.contains("_SelectedChannel"));
    const unsigned eqModule = ORVANE::OrvaneGUIHelper::getModuleType(QString::fromLatin1("View_SelChEQ"), {});
    EXPECT_EQ(value("/ConsoleStatus/GUI:0/Module:0"), eqModule);
    closeAll();
    // Input 2 is still selected, yet this key must open the page for input 1, the channel it
    // stored at the hold.
    EXPECT_EQ(posted([&] {
                  (void)withChannel->press();
                  EXPECT_EQ(withChannel->release(), 0);
              }),
              QStringList{"open:View_SelChEQ"});
    // The same recording is read again, and its options are now those of the second open.
    EXPECT_EQ(page->lastOptions.value("_SelectedChannel").toUInt(), input1.toData());
    EXPECT_EQ(warnings.take(), std::vector<std::string>{});

    // Refusals, each with its warning and nothing opened.
    const QString danteBookmark = QStringLiteral("Dante:View_SettingDantePatch");
    const struct Case {
        const char* name;
        OrvaneChInfo selected;
        QString option;
        ORVANE::ProductType product;
        const char* warning;
    } cases[] = {
        {"a channel without EQ", dca1, stored, ORVANE::PRODUCT_RV8, "WMID_CANNOT_OPEN_PAGE"},
        {"an empty bookmark", input2, QString(), ORVANE::PRODUCT_RV8, "WMID_NOT_BOOKMARKED"},
        {"an unreadable bookmark", input2, QStringLiteral("no page"), ORVANE::PRODUCT_RV8, "WMID_CANNOT_OPEN_PAGE"},
        {"a Dante page on type 5", input2, danteBookmark, ORVANE::PRODUCT_RV8S, "WMID_CANNOT_OPEN_PAGE"},
        {"a page without holder", input2, QStringLiteral("X:View_NoSuchPage"), ORVANE::PRODUCT_RV8,
         "WMID_CANNOT_OPEN_PAGE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.selected);
        // The executor was built once, before any of these texts. It works with what Option holds
        // when the key is used, so no rebuild is needed between cases.
        setText(udKeyNode(0) + "/Option:0", c.option);
        // The product changes only around the key stroke. It is restored before the next case
        // selects its channel, so only the type 5 case sees the other product.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(c.product);
        QStringList requests = posted([&] {
            (void)plain->press();
            // A refused page makes release() return the failure code, unlike the guest's stroke
            // further down, which does nothing and still returns 0.
            EXPECT_EQ(plain->release(), udkeytest::kUdKeyTestFail);
        });
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        EXPECT_EQ(requests, QStringList());
        EXPECT_EQ(warnings.take(), std::vector<std::string>{c.warning});
    }
    setText(udKeyNode(0) + "/Option:0", QString());
    EXPECT_TRUE(rig::pumpUntil([&] { return led(0) == 0u; }, 2000)) << "dark while Option holds no bookmark";

    // The guest opens nothing.
    setText(udKeyNode(0) + "/Option:0", stored);
    setValue(kUdPageGuest, 1);
    EXPECT_EQ(posted([&] {
                  (void)plain->press();
                  EXPECT_EQ(plain->release(), 0);
              }),
              QStringList());
    EXPECT_EQ(warnings.take(), std::vector<std::string>{});
}

TEST_F(UdPageTest, ABookmarkOpensOnlyWithTheOptionsPagesMake) {
    select(OrvaneChInfo(3, 0, false));
    // The text is a title, a colon, the view name, then options joined by an ampersand. When the
    // page opens, _TabPage=1 is passed on while _UserAccountIndex is dropped.
    setText(udKeyNode(2) + "/Option:0", QStringLiteral("EQ:View_SelChEQ&_UserAccountIndex=0&_TabPage=1"));
    std::unique_ptr<OrvaneUDKey> key = build(2, "PAGE CHANGE", "BOOKMARK");
    ASSERT_NE(key, nullptr);
    // Option was filled before the build, so the LED is lit from the start without a hold.
    EXPECT_EQ(led(2), 1u);
    EXPECT_EQ(posted([&] {
                  (void)key->press();
                  EXPECT_EQ(key->release(), 0);
              }),
              QStringList{"open:View_SelChEQ"});
    panelkeys::Recording* page = recording("View_SelChEQ");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->lastOptions.contains("_UserAccountIndex"));
    EXPECT_EQ(page->lastOptions.value("_TabPage").toInt(), 1);

    // Nothing bookmarkable on screen.
    closeAll();
    (void)warnings.take();
    EXPECT_EQ(key->press(), 0);
    // The hold returns 0 although nothing could be stored. The warning is the only sign, and the
    // bookmark already in Option must survive.
    EXPECT_EQ(key->hold(), 0);
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_CANNOT_BOOKMARK"});
    EXPECT_EQ(text(udKeyNode(2) + "/Option:0"), QStringLiteral("EQ:View_SelChEQ&_UserAccountIndex=0&_TabPage=1"));
}

TEST_F(UdPageTest, MenuClosePopupInsertAndHelp) {
    // The menu key opens the context menu over the active view (the menu
    // opens only over a view that has one), then closes it.
    open("View_SelChEQ");
    view(selChEq)->withMenu = true;
    std::unique_ptr<OrvaneUDKey> menu = build(0, "PAGE CHANGE", "MENU");
    ASSERT_NE(dynamic_cast<ORVANE::OrvaneUDKeyMenu*>(menu.get()), nullptr);
    EXPECT_EQ(posted([&] { EXPECT_EQ(menu->press(), 0); }), QStringList{"open:View_ContextMenu"});
    EXPECT_EQ(root->viewLayer(QStringLiteral("LayerContextMenu")).viewName(), QStringLiteral("View_ContextMenu"));
    EXPECT_EQ(led(0), 0u) << "the press's own update ran before the posted open";
    // Called by hand once the posted open has been delivered. The press updates the LED too early
    // to see the new view.
    EXPECT_EQ(menu->updateLED(), 0);
    EXPECT_EQ(led(0), 1u);
    (void)posted([&] { EXPECT_EQ(menu->press(), 0); });
    EXPECT_EQ(root->viewLayer(QStringLiteral("LayerContextMenu")).viewName(), QString());
    EXPECT_EQ(menu->updateLED(), 0);
    EXPECT_EQ(led(0), 0u);

    // Close popup: pattern 4 while held; closes the popup on top, or warns
    // when that one may not close.
    closeAll();
    std::unique_ptr<OrvaneUDKey> close = build(1, "PAGE CHANGE", "CLOSE POPUP");
    ASSERT_NE(dynamic_cast<ORVANE::OrvaneUDKeyClosePopup*>(close.get()), nullptr);
    open("View_ServiceEQ");
    (void)warnings.take();
    EXPECT_EQ(posted([&] { EXPECT_EQ(close->press(), 0); }), QStringList{"close:LayerService/"});
    EXPECT_EQ(led(1), 9u);
    EXPECT_EQ(close->release(), 0);
    // The LED goes dark at the release whether the popup closed or not, as the stuck popup below
    // shows again.
    EXPECT_EQ(led(1), 0u);
    ASSERT_EQ(root->addViewHolder(stuck), 0);
    open("View_ServiceMeter");
    EXPECT_EQ(posted([&] { EXPECT_EQ(close->press(), 0); }), QStringList());
    EXPECT_EQ(led(1), 9u);
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_CANNOT_CLOSE_POPUP"});
    EXPECT_EQ(close->release(), 0);
    EXPECT_EQ(led(1), 0u);

    // The guest: neither menu nor close popup reacts.
    setValue(kUdPageGuest, 1);
    EXPECT_EQ(posted([&] {
                  EXPECT_EQ(menu->press(), 0);
                  EXPECT_EQ(close->press(), 0);
              }),
              QStringList());
    EXPECT_EQ(led(1), 0u);
    EXPECT_EQ(warnings.take(), std::vector<std::string>{});
    setValue(kUdPageGuest, 0);

    // Insert: the first release asks, the second confirms; the LED follows
    // the switch.
    const char* insert = "/Setup/InsertActive:0/On:0";
    setValue(insert, 0);
    std::unique_ptr<OrvaneUDKey> key = build(2, "INSERT", "INSERT ACTIVE");
    ASSERT_NE(dynamic_cast<ORVANE::OrvaneUDKeyInsert*>(key.get()), nullptr);
    EXPECT_EQ(led(2), 0u);
    // No press comes before this. The key acts at the release alone, and the switch stays
    // untouched until the question is confirmed.
    EXPECT_EQ(posted([&] { EXPECT_EQ(key->release(), 0); }), QStringList{"open:View_ConfirmInsertActive"});
    // The second release finds the question on top once it has opened.
    ASSERT_TRUE(rig::pumpUntil(
        [&] {
            QString top;
            (void)root->currentTopViewName(top);
            return top == QLatin1String("View_ConfirmInsertActive");
        },
        5000));
    // Two requests are awaited: the key's notification to the question, and the close that the
    // question asks for in answer. The switch is written on that path, so it is polled afterwards.
    EXPECT_EQ(posted([&] { EXPECT_EQ(key->release(), 0); }, 2),
              (QStringList{"notify:LayerConfirmation/View_ConfirmInsertActive",
                           "close:LayerConfirmation/View_ConfirmInsertActive"}));
    EXPECT_TRUE(rig::pumpUntil([&] { return value(insert) == 1u; }, 2000));
    EXPECT_TRUE(rig::pumpUntil([&] { return led(2) == 1u; }, 2000)) << "the LED follows the switch";
    setValue(insert, 0);
    EXPECT_TRUE(rig::pumpUntil([&] { return led(2) == 0u; }, 2000)) << "whoever switches it";

    // Help opens the tutorial at the release.
    ORVANE::OrvaneUDKeyHelp help(udKeyId(11, 3), 0);
    EXPECT_EQ(posted([&] { EXPECT_EQ(help.press(), 0); }), QStringList());
    EXPECT_EQ(posted([&] { EXPECT_EQ(help.release(), 0); }), QStringList{"open:View_HelpTutorial"});
}

}  // namespace
