// What the library page starts on its items: recall at once or through the
// library question (with the target channel's name), store, store as, edit
// and delete, the context menu over the copy buffer, the edit commands and
// the drag of an item's file in the editor. The title keyboard and the
// library question are test views that keep the options they were opened
// with.
#include <QApplication>
#include <QDir>
#include <QMouseEvent>

#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "fake_library_list.h"
#include "library_page_fixture.h"

using namespace libpage;

namespace {

// Label category of input channel 0. A store takes the item's category from here when the page
// shows that channel.
const char kLibOpsChannelCategory[] = "/Mixing/InputChannel:0/Label:0/Category:0";

// Adds to the page fixture a test view for the question, one for the keyboard, and a second
// warning recorder that keeps the message texts. An operation that only asks can then be checked
// by the options its view received, without the view carrying it out.
class LibraryOpsTest : public LibraryPageTest {
protected:
    void SetUp() override {
        LibraryPageTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be
        // checked here before `console` is used.
        if (HasFatalFailure()) return;
        question = &console->addView("View_ConfirmLibrary", "LayerConfirmation", true);
        keyboard = &console->addView("View_KeyboardLibrary", "LayerLibrarySub", true);
        ASSERT_EQ(WMSG::WarningManager::getInstance()->registCallback(texts), 0);
    }
    void TearDown() override {
        (void)WMSG::WarningManager::getInstance()->unregistCallback(texts);
        // The test views are closed and the posted requests run while the root still exists; the
        // base TearDown comes last.
        for (const char* layer : {"LayerConfirmation", "LayerLibrarySub"})
            (void)root->closeView(QString::fromLatin1(layer), QString());
        rig::pumpPosted();
        LibraryPageTest::TearDown();
    }
    // Whether the test view is shown now, after the posted requests.
    static bool shown(rig::HookHolder* hook) {
        rig::pumpPosted();
        return hook->view() != nullptr && hook->view()->isVisible();
    }
    // Returns a copy, so the options outlast closeAsked(). Without a view the options are empty,
    // and the value checks fail instead of the test crashing.
    static UIWidgets::ViewOptions asked(rig::HookHolder* hook) {
        return hook->view() != nullptr ? hook->view()->lastOptions : UIWidgets::ViewOptions();
    }
    // Closes both layers, whichever view is open, so that the next shown() can only see a view
    // opened after this call.
    void closeAsked() {
        for (const char* layer : {"LayerConfirmation", "LayerLibrarySub"})
            (void)root->closeView(QString::fromLatin1(layer), QString());
        rig::pumpPosted();
    }
    // Whether the warning (as "id" or "id|text") was raised since the last take.
    bool raised(const std::string& entry) {
        // Posted warnings are run first. The form of the entry picks the recorder: with a '|' it
        // is looked up among the texts, without one among the plain ids. Looking does not remove
        // anything, so an old warning still counts until forget() is called.
        rig::pumpPosted();
        const std::vector<std::string> all = entry.find('|') == std::string::npos ? warnings.all() : texts.all();
        return std::find(all.begin(), all.end(), entry) != all.end();
    }
    void forget() {
        (void)warnings.take();
        (void)texts.take();
    }
    // ASSERT_GE leaves only this helper when the title is not listed; the calling test goes on
    // with its old selection.
    static void select(View_ServiceLibrary& p, const char* title) {
        const int row = rowOf(p, title);
        ASSERT_GE(row, 0) << title;
        (void)p.table()->setSelected((unsigned int)row, false);
    }
    // Reads the value from the bank itself, not from the page's rows, so it needs no refresh
    // first. The first item with the title is used, and items whose title cannot be read are
    // passed over. Each failure has its own text in brackets, which makes a failed comparison
    // explain itself.
    static std::string infoText(List::Bank bank, const char* title, const char* address) {
        MMSFUNC::ILibraryList* list = List::libraryList(bank);
        if (list == nullptr) return "(no list)";
        for (unsigned int i = 0; i < list->size(); ++i) {
            const MMSFUNC::ListItemHandle h = list->item(i);
            KVariant t, v;
            if (list->getInfoPrm(h, "Info/Title", nullptr, 0, t, 0) < 0 || t.toString() == nullptr ||
                strcmp(t.toString(), title) != 0)
                continue;
            if (list->getInfoPrm(h, address, nullptr, 0, v, 0) < 0) return "(unread)";
            return v.toString() != nullptr ? v.toString() : "(not a text)";
        }
        return "(no item)";
    }
    // A menu item that does not exist counts as disabled.
    bool menuEnabled(View_ServiceLibrary& p, unsigned int index) {
        ORVANE::OrvaneContextMenuItem* item = p.getContextMenu().getItem(index);
        return item != nullptr && item->enabled;
    }
    // One digit each for copy, cut, paste and delete, in that order; index 3 is left out. "1101"
    // therefore means that everything but paste is enabled.
    std::string menuState(View_ServiceLibrary& p) {
        std::string out;
        for (unsigned int i : {0u, 1u, 2u, 4u}) out += menuEnabled(p, i) ? '1' : '0';
        return out;
    }

    rig::HookHolder* question = nullptr;
    rig::HookHolder* keyboard = nullptr;
    guitest::WarningRecorder texts{true};
};

}  // namespace

TEST_F(LibraryOpsTest, RecallsAtOnceOrThroughTheQuestionAndNeedsASelectionAndTheRight) {
    storeItem(List::BANK_A, Item::CHTYPE_CH, 0, "Bright Vox");
    View_ServiceLibrary* p = openLibrary("View_SelChEQ", packed(OrvaneChInfo::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    // The name is the short category name plus the channel number counted from 1, so id 0 gives
    // "1".
    const std::string target = OrvaneChInfo(packed(OrvaneChInfo::CH_CAT_INPUT, 0)).toString(3) + "1";
    ASSERT_EQ(p->makeRecallChannelName().toStdString(), target);

    // Nothing selected (the panel key reaches the page without one). A key
    // of another function numbered 8 (a user-defined key pair) is no recall.
    forget();
    UIWidgets::HUIButtonEvent other(UIWidgets::PanelId(0x000B0008u), UIWidgets::HUIButtonEvent::ButtonPress);
    bool consumed = true;
    p->delegatePanelButtonPress(other, consumed);
    EXPECT_FALSE(raised("WMID_CANNOT_RECALL"));
    // The touch-and-turn push.
    UIWidgets::HUIButtonEvent key(UIWidgets::PanelId(0x20080000u), UIWidgets::HUIButtonEvent::ButtonPress);
    // Set to true beforehand, so the false expected below can only come from the page.
    consumed = true;
    p->delegatePanelButtonPress(key, consumed);
    EXPECT_FALSE(consumed);
    EXPECT_TRUE(raised("WMID_CANNOT_RECALL"));

    select(*p, "Bright Vox");
    forget();
    click(child<UIWidgets::PAButton>(*p, "ButtonRecallModule"));
    EXPECT_TRUE(raised("WMID_RECALLED_LIBRARY|EQ Parameters are Recalled from Bright Vox to " + target));

    // Confirmed first: the question gets what a recall needs.
    setConsole("Preference/Confirmation/Recall", 1u);
    select(*p, "Bright Vox");
    // Gives the page a recall filter that is not 0. A recall of the whole channel hands it on, and
    // the check below the table makes sure that it can be told from the module's 0.
    writeModel("/Setup/Library:0/KR:0/Filter:0/Name:0", KVariant((unsigned char)1));
    // A module recall from the EQ page goes to "EQ" with filter 0 and the EQ library type. A full
    // recall goes to "CH" with the page's filter and all types.
    const struct {
        bool module;
        unsigned int filter;
        const char* destination;
        Item::LibTypeEnum libType;
    } kRecalls[] = {{true, 0u, "EQ", Item::LIBTYPE_EQ}, {false, p->getRecallChFilter(), "CH", Item::LIBTYPE_ALL}};
    ASSERT_NE(p->getRecallChFilter(), 0u);
    for (const auto& c : kRecalls) {
        forget();
        // Returns 0 although nothing has been recalled yet: opening the question already counts as
        // success.
        EXPECT_EQ(p->exeRecall(c.module), 0);
        ASSERT_TRUE(shown(question)) << c.destination;
        const UIWidgets::ViewOptions o = asked(question);
        EXPECT_EQ(o.value("_Mode").toString(), QStringLiteral("recall"));
        EXPECT_EQ(o.value("_ChFilter").toUInt(), c.filter) << c.destination;
        EXPECT_EQ(o.value("_Destination").toString(), QLatin1String(c.destination));
        EXPECT_EQ(o.value("_TargetSelCh").toString().toStdString(), target);
        EXPECT_EQ(o.value("_EventType").toString(), QStringLiteral("Recalled"));
        EXPECT_EQ(o.value("_Title").toString(), QStringLiteral("Bright Vox"));
        EXPECT_EQ(o.value("_LibType").value<Item::LibTypeEnum>(), c.libType);
        EXPECT_EQ(o.value("_ChType").value<Item::ChTypeEnum>(), Item::CHTYPE_CH);
        EXPECT_EQ(o.value("_Bank").value<List::Bank>(), List::BANK_A);
        EXPECT_EQ(o.value("_Handle").value<MMSFUNC::ListItemHandle>(), p->selectedLibrary().handle);
        EXPECT_FALSE(raised("WMID_RECALLED_LIBRARY")) << "the question recalls";
        closeAsked();
    }

    // Without the recall right, whatever is selected.
    rights.refused.insert({3u, 0u});
    // The right is checked before the selection. Even with nothing selected the warning is the
    // denied permission and not the missing item.
    for (bool selected : {true, false}) {
        if (!selected) (void)p->table()->clearSelected((unsigned int)rowOf(*p, "Bright Vox"));
        forget();
        p->delegatePanelButtonPress(key, consumed);
        EXPECT_TRUE(raised("WMID_PERMISSION_DENIED")) << selected;
        EXPECT_FALSE(raised("WMID_CANNOT_RECALL")) << selected;
        EXPECT_FALSE(shown(question));
    }
}

TEST_F(LibraryOpsTest, ATitleWiderThanTheMessageRoomArrivesCut) {
    // Wider than any title the keyboard takes: an item from another source.
    libfake::FakeBanks banks;
    const std::string wide(40, 'W');
    // The bank is filled before the page opens, so the page lists the item without a refresh.
    banks.a.items.push_back(libfake::item("wide", "CH", 0, wide.c_str()));
    View_ServiceLibrary* p = openLibrary("View_SelChEQ", packed(OrvaneChInfo::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    select(*p, wide.c_str());
    forget();
    EXPECT_EQ(p->exeRecall(true), 0);
    // The cut applies to the message only; the bank is asked for the item by its file name.
    ASSERT_EQ(banks.a.calls.back(), "recall wide CH 0 EQ");
    // The expected text comes from the same helper with the same size and room, so the test does
    // not depend on the widths of the installed font.
    const std::string cut =
        UIWidgets::DrawHelper::elidedText(QString::fromStdString(wide), 12, 410, QStringLiteral("..")).toStdString();
    // Makes sure the title really was too wide; if it fitted, the message check would prove
    // nothing about cutting.
    ASSERT_LT(cut.size(), wide.size());
    EXPECT_EQ(cut.substr(cut.size() - 2), "..");
    EXPECT_TRUE(raised("WMID_RECALLED_LIBRARY|EQ Parameters are Recalled from " + cut + " to " +
                       OrvaneChInfo(packed(OrvaneChInfo::CH_CAT_INPUT, 0)).toString(3) + "1"));
}

TEST_F(LibraryOpsTest, TheTargetNameFollowsCategoryLinkAndFamily) {
    View_ServiceLibrary* p = openLibrary("View_SelChView", packed(OrvaneChInfo::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    ORVANE::OrvaneMMSLinkControl link;
    MMSFUNC::FieldCollectionForKR fields;
    ASSERT_EQ(link.initialize(fields), 0);
    // Ids count from 0, so these are channels 5 and 6, and either side of the linked pair must
    // give "5/6".
    const OrvaneChInfo in4(packed(OrvaneChInfo::CH_CAT_INPUT, 4)), in5(packed(OrvaneChInfo::CH_CAT_INPUT, 5));
    // The tail is what follows the category name. Stereo categories number pairs: id 3 belongs to
    // the second pair, hence "2 L/R", but the RV8's stereo input has no number. The extension
    // auxes continue after the 8 ordinary ones, so id 3 is the twelfth and its pair is "11/12".
    const struct {
        ORVANE::ProductType product;
        int category;
        int id;
        bool linked;
        const char* tail;
    } kNames[] = {
        {ORVANE::PRODUCT_RV8, OrvaneChInfo::CH_CAT_INPUT, 4, true, "5/6"},
        {ORVANE::PRODUCT_RV8, OrvaneChInfo::CH_CAT_INPUT, 5, true, "5/6"},
        {ORVANE::PRODUCT_RV8, OrvaneChInfo::CH_CAT_INPUT, 4, false, "5"},
        {ORVANE::PRODUCT_RV8, OrvaneChInfo::CH_CAT_STIN, 3, false, " L/R"},
        {ORVANE::PRODUCT_ZO5, OrvaneChInfo::CH_CAT_STIN, 3, false, "2 L/R"},
        {ORVANE::PRODUCT_RV8, OrvaneChInfo::CH_CAT_FX_RTN, 3, false, "2 L/R"},
        {ORVANE::PRODUCT_ZO5, OrvaneChInfo::CH_CAT_AUX_EXT, 3, false, "11/12"},
        {ORVANE::PRODUCT_RV8, OrvaneChInfo::CH_CAT_SUB, 0, false, ""},
        {ORVANE::PRODUCT_RV8, OrvaneChInfo::CH_CAT_STEREO, 0, false, " L/R"},
        {ORVANE::PRODUCT_RV8, OrvaneChInfo::CH_CAT_FX_BUS, 1, false, "2"},
    };
    for (const auto& c : kNames) {
        // The link stays from one entry to the next, so it is broken at the first entry that wants
        // none. Breaking is only tried while a link exists.
        if (c.linked)
            ASSERT_EQ(link.makeStereoLink(in4, in5), 0);
        else if (link.isStereoLink(in4))
            ASSERT_EQ(link.breakStereoLink(in4), 0);
        // The product is set first, then OrvaneChInfo is reset, and only then is the channel
        // built, so that its name and ranges follow the product of this entry.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(c.product);
        OrvaneChInfo::test_ResetProductType();
        if (c.category == OrvaneChInfo::CH_CAT_AUX_EXT) ASSERT_EQ(OrvaneChInfo::getAUXChNum(false), 8);
        const OrvaneChInfo channel(packed(c.category, c.id));
        ASSERT_EQ(p->setChInfo(channel), 0) << c.category;
        EXPECT_EQ(p->makeRecallChannelName().toStdString(), channel.toString(3) + c.tail)
            << c.category << " " << c.id << " on " << c.product;
    }
    // The last entry already uses the RV8; restoring it here keeps the following tests independent
    // of the table's order.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
    OrvaneChInfo::test_ResetProductType();
}

TEST_F(LibraryOpsTest, StoreAsChecksTheBankAndOpensTheKeyboard) {
    libfake::FakeBanks banks;
    // 1000 items is the limit of a bank. The file names differ while the titles are all the same,
    // so it is the number of items that fills it.
    for (int i = 0; i < 1000; ++i) banks.b.items.push_back(libfake::item("f" + std::to_string(i), "CH", 0, "T"));
    View_ServiceLibrary* p = openLibrary("View_SelChView", packed(OrvaneChInfo::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->toggleBank(List::BANK_B), 0);
    ASSERT_EQ(p->list().bankItemCount(), 1000u);
    writeModel(kLibOpsChannelCategory, KVariant("Vocal", 16));
    forget();
    click(child<UIWidgets::PAButton>(*p, "ButtonUpdate"));
    // The full bank is noticed before the keyboard opens, so the user does not type a title that
    // cannot be stored.
    EXPECT_TRUE(raised("WMID_OVERED_MAX|Operation Failed. Library B Memory Full."));
    EXPECT_FALSE(shown(keyboard));

    // With 999 items one place is left, the last count at which storing as a new item is allowed.
    // The page works with the count from its last reload, hence the refresh.
    banks.b.items.pop_back();
    refresh();
    ASSERT_EQ(p->list().bankItemCount(), 999u);
    forget();
    EXPECT_EQ(p->callStoreAsView(), 0);
    ASSERT_TRUE(shown(keyboard));
    const UIWidgets::ViewOptions o = asked(keyboard);
    // A new item takes its type, channel and category from the page's channel, and starts without
    // a rating. "Vocal" from the label becomes the vocal category for a channel.
    EXPECT_EQ(o.value("_Mode").toString(), QStringLiteral("storeAs"));
    EXPECT_EQ(o.value("_Rating").value<Item::RatingEnum>(), Item::RATING_NONE);
    EXPECT_EQ(o.value("_Bank").value<List::Bank>(), List::BANK_B);
    EXPECT_EQ(o.value("_ChType").value<Item::ChTypeEnum>(), Item::CHTYPE_CH);
    EXPECT_EQ(o.value("_Channel").toUInt(), 0u);
    EXPECT_EQ(o.value("_Category").value<Item::CategoryEnum>(), Item::CATEGORY_CH_VOCAL);
    EXPECT_FALSE(raised("WMID_OVERED_MAX"));
}

TEST_F(LibraryOpsTest, StoreEditAndDeleteTakeTheirValuesAndSpareALockedItem) {
    // The page shows input 0, while "Keys" comes from stereo input 1. This lets the edit below
    // tell the item's channel from the page's.
    storeItem(List::BANK_A, Item::CHTYPE_CH, 0, "Kick", "Drums");
    storeItem(List::BANK_A, Item::CHTYPE_STIN, 1, "Keys", "Keys");
    View_ServiceLibrary* p = openLibrary("View_SelChGate", packed(OrvaneChInfo::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(titles(*p), (std::vector<std::string>{"Keys", "Kick"}));

    // Stored at once over the item, with the channel's label category.
    const struct {
        // An empty label is not stored as an empty text but as "----", the text for no category.
        const char* label;
        const char* stored;
    } kCategories[] = {{"Vocal", "Vocal"}, {"", "----"}};
    // Storing over an item keeps its title, so "Kick" can be selected and looked up again in the
    // next round. The refresh brings the rows up to date with the bank.
    for (const auto& c : kCategories) {
        writeModel(kLibOpsChannelCategory, KVariant(c.label, 16));
        select(*p, "Kick");
        forget();
        click(child<UIWidgets::PAButton>(*p, "ButtonCreate"));
        EXPECT_TRUE(raised("WMID_STORED_LIBRARY")) << c.label;
        EXPECT_EQ(infoText(List::BANK_A, "Kick", "Info/Category"), c.stored);
        EXPECT_FALSE(shown(question));
        refresh();
    }
    // An input beyond the product's inputs has no label to read.
    EXPECT_STREQ(p->getCategoryFromChInfo(OrvaneChInfo(packed(OrvaneChInfo::CH_CAT_INPUT_EXT, 0))).toString(), "");

    // Confirmed first.
    setConsole("Preference/Confirmation/Store", 1u);
    select(*p, "Kick");
    forget();
    EXPECT_EQ(p->callStoreView(), 0);
    ASSERT_TRUE(shown(question));
    UIWidgets::ViewOptions o = asked(question);
    EXPECT_EQ(o.value("_Mode").toString(), QStringLiteral("store"));
    EXPECT_EQ(o.value("_Title").toString(), QStringLiteral("Kick"));
    // The question receives the handle as well as the title, because titles need not be unique.
    EXPECT_EQ(o.value("_Handle").value<MMSFUNC::ListItemHandle>(), p->selectedLibrary().handle);
    EXPECT_EQ(o.value("_ChType").value<Item::ChTypeEnum>(), Item::CHTYPE_CH);
    EXPECT_FALSE(raised("WMID_STORED_LIBRARY"));
    closeAsked();

    // Edit sends the item's own channel.
    select(*p, "Keys");
    EXPECT_EQ(p->callEditView(), 0);
    ASSERT_TRUE(shown(keyboard));
    o = asked(keyboard);
    EXPECT_EQ(o.value("_Mode").toString(), QStringLiteral("edit"));
    // Stereo input 1 is where "Keys" was stored from; the page itself is still on input 0.
    EXPECT_EQ(o.value("_ChType").value<Item::ChTypeEnum>(), Item::CHTYPE_STIN);
    EXPECT_EQ(o.value("_Channel").toUInt(), 1u);
    EXPECT_EQ(o.value("_Title").toString(), QStringLiteral("Keys"));
    closeAsked();

    // Delete asks first.
    p->menuDelete();
    ASSERT_TRUE(shown(question));
    o = asked(question);
    EXPECT_EQ(o.value("_Mode").toString(), QStringLiteral("delete"));
    EXPECT_EQ(o.value("_Title").toString(), QStringLiteral("Keys"));
    closeAsked();

    // Locked: nothing at all.
    UIWidgets::PAButton dummy(nullptr, UIWidgets::PAButton::Push, QString(), 0);
    // Calls the page's slot directly, as a tap on the lock column would. The row is looked up by
    // title because the slot takes an index.
    p->toggledLock(dummy, (ksize32_t)rowOf(*p, "Keys"));
    ASSERT_EQ(p->selectedLibrary().lock, 1);
    // A locked item gives an error code, and no view opens. menuDelete() returns nothing to check
    // here, so the two shown() checks cover it.
    EXPECT_EQ(p->callStoreView(), (kerr_t)0x80000000);
    EXPECT_EQ(p->callEditView(), (kerr_t)0x80000000);
    p->menuDelete();
    EXPECT_EQ(p->exeDelete(), (kerr_t)0x80000000);
    EXPECT_FALSE(shown(question));
    EXPECT_FALSE(shown(keyboard));
    refresh();
    EXPECT_EQ(titles(*p), (std::vector<std::string>{"Keys", "Kick"}));

    // Without the edit right none of them goes further than the warning.
    rights.refused.insert({2u, 0u});
    // "Kick" is not locked, so only the missing right can stop the operations below.
    select(*p, "Kick");
    // The three share one signature and go through the same check. They return 0 when the right is
    // missing, unlike the error for a locked item, so only the warning tells that nothing was
    // done.
    for (auto op : {&View_ServiceLibrary::callStoreAsView, &View_ServiceLibrary::callStoreView,
                    &View_ServiceLibrary::callEditView}) {
        forget();
        EXPECT_EQ((p->*op)(), 0);
        EXPECT_TRUE(raised("WMID_PERMISSION_DENIED"));
    }
    forget();
    p->menuDelete();
    EXPECT_TRUE(raised("WMID_PERMISSION_DENIED")) << "a delete command without the right";
    EXPECT_FALSE(shown(question));
    EXPECT_FALSE(shown(keyboard));
}

TEST_F(LibraryOpsTest, TheMenuFollowsSelectionRightAndBufferAndPastesIntoTheOtherBank) {
    storeItem(List::BANK_A, Item::CHTYPE_CH, 0, "Kick");
    View_ServiceLibrary* p = openLibrary("View_SelChView", packed(OrvaneChInfo::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    // Copy, cut, paste, delete.
    EXPECT_EQ(menuState(*p), "0000") << "nothing selected, nothing buffered";
    select(*p, "Kick");
    // Paste stays disabled because nothing has been copied yet.
    EXPECT_EQ(menuState(*p), "1101");
    rights.refused.insert({2u, 0u});
    (void)p->setConditionMenu();
    // Only copy is left without the edit right, as it does not change a bank.
    EXPECT_EQ(menuState(*p), "1000");
    forget();
    // The command checks the right itself and does not rely on the disabled menu item. The buffer
    // is still empty, so the right is checked ahead of it.
    p->menuPaste();
    EXPECT_TRUE(raised("WMID_PERMISSION_DENIED"));
    rights.refused.clear();

    // A delete command does nothing; a copy command copies.
    UIWidgets::ViewOptions command;
    command.insert("_NotificationType", QStringLiteral("_MenuCommand"));
    command.insert("_CommandType", QStringLiteral("_Delete"));
    // The command is accepted without an error, yet it opens no question, although the same item
    // can be deleted through the menu.
    EXPECT_GE(p->eventNotification(command), 0);
    EXPECT_FALSE(shown(question));
    command.insert("_CommandType", QStringLiteral("_Copy"));
    forget();
    (void)p->eventNotification(command);
    EXPECT_TRUE(raised("WMID_MENU_GENERIC_COPY"));
    // The copy has filled the buffer, and the menu follows without another call from the test.
    EXPECT_EQ(menuState(*p), "1111");

    // In bank B with nothing selected only Paste is left.
    ASSERT_EQ(p->toggleBank(List::BANK_B), 0);
    // Changing the bank drops the selection but keeps the buffer, which is what makes copying
    // between banks possible.
    EXPECT_EQ(menuState(*p), "0010");
    forget();
    p->menuPaste();
    EXPECT_TRUE(raised("WMID_MENU_GENERIC_PASTE"));
    refresh();
    EXPECT_EQ(titles(*p), (std::vector<std::string>{"Kick"}));
    // The pasted item becomes the selection, so the user sees where it went.
    EXPECT_EQ(selectedTitle(*p), "Kick");
    EXPECT_NE(p->table()->tableCell(0), nullptr) << "in view";
    EXPECT_EQ(p->table()->offsetValue(), 0);
}

TEST_F(LibraryOpsTest, APasteIntoAFullBankPastesNothing) {
    libfake::FakeBanks banks;
    banks.a.items.push_back(libfake::item("kick", "CH", 0, "Kick"));
    // The target is already at the limit of 1000, and the source in bank A is a single item.
    for (int i = 0; i < 1000; ++i) banks.b.items.push_back(libfake::item("f" + std::to_string(i), "CH", 0, "T"));
    View_ServiceLibrary* p = openLibrary("View_SelChView", packed(OrvaneChInfo::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    select(*p, "Kick");
    p->menuCopy();
    // Makes sure the buffer holds the item, so the paste can only fail because of the full bank.
    ASSERT_TRUE(p->isEnableClipboard());
    ASSERT_EQ(p->toggleBank(List::BANK_B), 0);
    forget();
    p->menuPaste();
    // The full bank gets its own warning. Neither the success message nor the general failure may
    // appear with it.
    EXPECT_TRUE(raised("WMID_OVERED_MAX|Operation Failed. Library B Memory Full."));
    EXPECT_FALSE(raised("WMID_MENU_GENERIC_PASTE"));
    EXPECT_FALSE(raised("WMID_OPERATION_FAILED"));
    EXPECT_EQ(banks.b.items.size(), 1000u);
}

TEST_F(LibraryOpsTest, TheEditorDragsTheItemsFileWithItsTitle) {
    // The type is shared by the process and is put back at the end of the test.
    const ORVANE::ApplicationType before = ORVANE::OrvaneProductInfo::getInstance()->applicationType();
    // The literal is split after \xBC because a hex escape takes every hex digit that follows, and
    // the c of "ck" would become part of it.
    storeItem(List::BANK_A, Item::CHTYPE_CH, 0, "K\xC3\xBC" "ck");
    // On the console the cells' drag reaches nothing.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
    View_ServiceLibrary* p = openLibrary("View_SelChView", packed(OrvaneChInfo::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    auto* cell = qobject_cast<ORVANE::Widget_LibraryListCell*>(p->table()->tableCell(0));
    ASSERT_NE(cell, nullptr);
    // The signal is sent by hand, since a firmware cell does not start a drag from a gesture. What
    // is checked is that the page does not pass it on.
    emit cell->startDrag(cell, 0);
    EXPECT_TRUE(root->drags.isEmpty());
    (void)root->closeView(QStringLiteral("LayerLibrary"), QString());
    rig::pumpPosted();

    // The page is closed and opened again under the editor type. `p` and `cell` are fetched anew,
    // as the old pointers belong to the closed page.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
    QApplication::setStartDragTime(200);
    p = openLibrary("View_SelChView", packed(OrvaneChInfo::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    cell = qobject_cast<ORVANE::Widget_LibraryListCell*>(p->table()->tableCell(0));
    ASSERT_NE(cell, nullptr);
    cell->setScrollWaitTime(0);
    // This is the page's own cell and not the gesture helper's, so the test sends real mouse
    // events to it.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 20), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cell, &press);
    // A move names no button as its cause but reports the left one as held.
    QMouseEvent early(QEvent::MouseMove, QPointF(102, 20), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cell, &early);
    EXPECT_TRUE(root->drags.isEmpty()) << "before the drag delay";
    // Waits for the cell's own state instead of a fixed time, so a slow machine does not break the
    // test.
    ASSERT_TRUE(rig::pumpUntil([&] { return cell->dragReady(); }, 5000));
    QMouseEvent move(QEvent::MouseMove, QPointF(104, 20), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cell, &move);
    ASSERT_EQ(root->drags.size(), 1);
    // The root records a drag as the file and the title joined by '|', so exactly two parts are
    // expected.
    const QStringList drag = root->drags.first().split(QLatin1Char('|'));
    ASSERT_EQ(drag.size(), 2);
    MMSFUNC::ILibraryList* list = List::libraryList(List::BANK_A);
    ASSERT_NE(list, nullptr);
    // The list gives a file name and its directory separately. The expected path is built from
    // both, since another program can only open the file by its absolute path.
    const QString file = QDir(QString::fromStdString(list->currentDir()))
                             .absoluteFilePath(QString::fromStdString(list->fileName(list->item(0))));
    EXPECT_EQ(drag[0], file);
    EXPECT_TRUE(QDir::isAbsolutePath(drag[0]));
    EXPECT_TRUE(drag[0].endsWith(QStringLiteral(".rv8p"))) << drag[0].toStdString();
    EXPECT_EQ(drag[1], QString::fromUtf8("K\xC3\xBC" "ck")) << "titles are UTF-8";
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(104, 20), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(cell, &release);
    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(before);
}
