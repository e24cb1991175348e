// The USER DEFINED KEYS page over the store: the six key blocks of the shown
// bank, their texts on every repaint, the DAW switch, the way to a key's
// assignment page and the page's bookmark.
#include "ud_pages_fixture.h"

namespace {

using udpagestest::udKeyNode;
// An alias of the shared fixture, so that this suite runs under a name of its own beside the
// assignment page's tests.
typedef udpagestest::UdPagesTest UdKeysPageTest;

const char kUdKeysTestBank[] = "/ConsoleSetup/UserDefinedKeys:0/BankSelect:0";
const char kUdKeysTestDaw[] = "/ConsoleSetup/DAWRemote:0/DAWRemoteKeys:0/Enable:0";

// The texts of key k as the page last drew them.
std::vector<std::string> udKeysShown(const View_SettingUserDefined* page, unsigned k) {
    std::vector<std::string> out;
    for (unsigned tag : {24 + k, 30 + k, 36 + k}) {
        UIWidgets::PALabel* l = settingtest::SettingTest::labelOf(page->keyArea(), tag);
        out.push_back(l != nullptr ? l->title().toStdString() : "<none>");
    }
    return out;
}

TEST_F(UdKeysPageTest, SixBlocksWithTheShownBanksTexts) {
    // Key 0 has a text in both banks, so showing bank 0 by mistake would give Tap Tempo instead of
    // Scene.
    write(kUdKeysTestBank, KVariant(1u));
    assign(udKeyNode(1, 0), "SCENE", "D RECALL STORE", "B03");
    assign(udKeyNode(1, 3), "CH ON", "SPECIFIC CH", "201529033");
    assign(udKeyNode(0, 0), "TAP TEMPO", "", "");
    View_SettingUserDefined* page = openKeys();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->keyArea(), nullptr);
    EXPECT_TRUE(page->keyArea()->isVisible());
    EXPECT_EQ(page->keyArea()->geometry(), QRect(0, 110, 800, 300));
    for (unsigned k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const int rowTops[3] = {8, 109, 209};
        // Two columns and three rows, filled row by row: k = 3 has remainder 1 and quotient 1, so
        // its block starts at x 429, y 109.
        const int x0 = k % 2 == 0 ? 91 : 429, y0 = rowTops[k / 2];
        // Each kind of part has six consecutive tags, one for each key: the setup buttons start at
        // 6, the numbers at 12, the blocks at 18 and the three texts at 24, 30 and 36.
        const struct {
            unsigned tag;
            QRect rect;
        } parts[] = {{18 + k, QRect(x0, y0, 280, 88)},          {12 + k, QRect(x0 + 4, y0 + 21, 64, 48)},
                     {24 + k, QRect(x0 + 74, y0 + 3, 182, 30)},  {30 + k, QRect(x0 + 74, y0 + 38, 182, 22)},
                     {36 + k, QRect(x0 + 74, y0 + 60, 182, 22)}, {6 + k, QRect(x0 + 247, y0 + 55, 26, 29)}};
        for (const auto& p : parts) {
            UIWidgets::PAWidget* w = page->keyArea()->findChildByTag(p.tag, 0xFFFFFFFF);
            ASSERT_NE(w, nullptr) << p.tag;
            EXPECT_EQ(w->geometry(), p.rect) << p.tag;
        }
    }
    // The grab has to come before the texts are read, since the page sets them when it paints.
    const QImage shot = rig::grabWidget(*page, rig::outputDir(), "ud_keys_page");
    EXPECT_EQ(shot.size(), QSize(800, 434));
    // The page shows the vocabulary's titles, not the stored words: D RECALL STORE appears as
    // Direct Recall/Store, and an empty key as No Assign.
    EXPECT_EQ(udKeysShown(page, 0), (std::vector<std::string>{"Scene", "Direct Recall/Store", "B03"}));
    EXPECT_EQ(udKeysShown(page, 3)[0], "CH ON");
    EXPECT_EQ(udKeysShown(page, 1), (std::vector<std::string>{"No Assign", "", ""}));
    EXPECT_EQ(page->keyOpacity(), 1.0);
}

TEST_F(UdKeysPageTest, AnyChangeOfTheShownBankRepaints) {
    View_SettingUserDefined* page = openKeys();
    ASSERT_NE(page, nullptr);
    (void)rig::grabWidget(*page, rig::outputDir(), "ud_keys_before");
    // Key 6 of the shown bank: not the node an unindexed address reads.
    writeText(udKeyNode(0, 5) + "/Function:0", "TAP TEMPO");
    // No grab is made here: the page must repaint by itself after the change, so the text is
    // waited for.
    EXPECT_TRUE(rig::pumpUntil([&] { return udKeysShown(page, 5)[0] == "Tap Tempo"; }, 2000))
        << udKeysShown(page, 5)[0];
    // Bank 1 is filled while bank 0 is still shown. Its text can appear only once the bank has
    // changed.
    assign(udKeyNode(1, 2), "SCENE", "D RECALL STORE", "A00");
    write(kUdKeysTestBank, KVariant(1u));
    EXPECT_TRUE(rig::pumpUntil([&] { return udKeysShown(page, 2)[2] == "A00"; }, 2000));
    // Key 6 read Tap Tempo in bank 0, so this shows that no text of the bank left behind remains.
    EXPECT_EQ(udKeysShown(page, 5)[0], "No Assign") << "bank 1's key 6";
    // Key 6 of bank 1 now: watched after the bank change.
    writeText(udKeyNode(1, 5) + "/Function:0", "TAP TEMPO");
    EXPECT_TRUE(rig::pumpUntil([&] { return udKeysShown(page, 5)[0] == "Tap Tempo"; }, 2000));
}

TEST_F(UdKeysPageTest, ATapOnAKeyOpensItsAssignmentPageOnlyWithTheRight) {
    View_SettingUserDefined* page = openKeys();
    ASSERT_NE(page, nullptr);
    (void)takeRequests();
    // Tag 15 is 12 + 3, the number of the key with index 3, and the assignment page must open with
    // that index.
    click(page->keyArea()->findChildByTag(15, 0xFFFFFFFF), QPoint(30, 20));  // key 4's number
    EXPECT_EQ(takeRequests().filter(QStringLiteral("open:")), QStringList{QStringLiteral("open:View_SettingUserDefinedKey")});
    UIWidgets::ViewHolder* h = root->viewHolder(QStringLiteral("View_SettingUserDefinedKey"));
    ASSERT_NE(h, nullptr);
    auto* key = qobject_cast<ORVANE::View_SettingUserDefinedKey*>(h->instance());
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(rig::pumpUntil([&] { return key->isVisible(); }, 2000));
    EXPECT_EQ(key->itemIndex(), 3u);
    (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
    settle();

    udpagestest::UdNoControlsRight rights;
    // The rights object lives on this test's stack while the library holds a pointer to it, so the
    // previous one must be put back before the test ends.
    ORVANE::IGeneralRights* previous = ORVANE::setGeneralRights(&rights);
    (void)warnings.take();
    (void)takeRequests();
    click(page->keyArea()->findChildByTag(6 + 1, 0xFFFFFFFF), QPoint(10, 10));  // key 2's setup button
    // Posted work runs while the restricted rights are still in place. If they were restored
    // first, a late open could slip past the refusal tested here.
    rig::pumpPosted();
    (void)ORVANE::setGeneralRights(previous);
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_PERMISSION_DENIED|Permission Denied!"});
    EXPECT_TRUE(takeRequests().filter(QStringLiteral("open:")).isEmpty());
}

// The switch is tried both ways: on by a click, which must reach the store, and off by a write to
// the store, which must reach the page. The grab after each change makes the page paint before its
// state is read.
TEST_F(UdKeysPageTest, TheDawSwitchHidesAndDisablesTheKeys) {
    View_SettingUserDefined* page = openKeys();
    ASSERT_NE(page, nullptr);
    UIWidgets::PAButton* box = buttonOf(page, 2);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->geometry(), QRect(272, 60, 40, 40));
    EXPECT_FALSE(page->dawImage()->isVisible());
    click(box, QPoint(20, 20));
    settle();
    EXPECT_EQ(read(kUdKeysTestDaw).toUInt32(), 1u);
    (void)rig::grabWidget(*page, rig::outputDir(), "ud_keys_daw_on");
    EXPECT_EQ(page->keyOpacity(), 0.0);
    EXPECT_TRUE(page->dawImage()->isVisible());
    EXPECT_EQ(page->dawImage()->geometry(), QRect(232, 110, 320, 310));
    // Hidden keys must not react either, so the buttons are disabled as well as made transparent.
    // Tag 6, the setup button of the first key, stands for the others.
    EXPECT_FALSE(page->keyArea()->findChildByTag(6, 0xFFFFFFFF)->isEnabled());
    write(kUdKeysTestDaw, KVariant(0u));
    (void)rig::grabWidget(*page, rig::outputDir(), "ud_keys_daw_off");
    EXPECT_EQ(page->keyOpacity(), 1.0);
    EXPECT_FALSE(page->dawImage()->isVisible());
    EXPECT_TRUE(page->keyArea()->findChildByTag(6, 0xFFFFFFFF)->isEnabled());
}

TEST_F(UdKeysPageTest, TabPagesAndTheBookmark) {
    // Tab page 1 opens the same view with the key area hidden, so the page index has to come from
    // the options.
    View_SettingUserDefined* page = openKeys({{"_TabPage", 1}});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->pageIndex(), 1u);
    EXPECT_FALSE(page->keyArea()->isVisible());
    closePage();
    // A text that is no number is refused as a whole: openView returns a negative value and the
    // page stays closed, rather than falling back to tab 0.
    EXPECT_LT(root->openView(QStringLiteral("View_SettingUserDefined"), {{"_TabPage", QStringLiteral("x")}}), 0);
    settle();
    EXPECT_FALSE(page->isVisible());
    page = openKeys({{"_TabPage", 0}});
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->keyArea()->isVisible());
    QString title;
    QMap<QString, QVariant> options;
    // Both calls return 0 for success and fill the variable passed in. The options carry the tab
    // page, so opening the bookmark can lead back to the same tab.
    EXPECT_EQ(page->getBookmarkTitle(title), 0);
    EXPECT_EQ(page->getBookmarkOptions(options), 0);
    EXPECT_EQ(title, QStringLiteral("USER DEFINED KEYS"));
    EXPECT_EQ(options.value(QStringLiteral("_TabPage")).toUInt(), 0u);
    EXPECT_TRUE(page->isBookmarkable());
}

}  // namespace
