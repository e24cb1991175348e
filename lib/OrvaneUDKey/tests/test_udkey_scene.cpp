// The scene key over the console GUI root and two scene banks in a
// temporary folder (the editor's own: a store runs here, a recall goes to
// device control as a message): stepping the selected number, recalling and
// storing, the fixed scene of a "D RECALL STORE" key, the number texts.
#include <QTemporaryDir>

#include <memory>

#include "MMSFunc/MMSFunction.h"
#include "MMSFunc/mmsf_SceneList.h"
#include "MMSFunc/tests/console_rig.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/ListMetaTypes.h"
#include "OrvaneGUI/tests/panel_keys_fixture.h"
#include "OrvaneGUI/tests/warning_recorder.h"
#include "OrvaneUDKey/OrvaneUDKeyFactory.h"
#include "OrvaneUDKey/OrvaneUDKeyScene.h"
#include "klib/OSSupportTime.h"
#include "udkey_fixture.h"

namespace {

using ORVANE::OrvaneUDKeyScene;
using udkeytest::OrvaneUDKey;
using udkeytest::udKeyId;
using udkeytest::udKeyLed;
using udkeytest::udKeyNode;

const char kUdSceneLast[] = "/Setup/Scene:0/LastScene:0";
const char kUdSceneSelected[] = "/ConsoleSetup/Scene:0/SelectedScene:0";
const char kUdSceneConfirmRecall[] = "/ConsoleSetup/Preference:0/Confirmation:0/Recall:0";
const char kUdSceneConfirmStore[] = "/ConsoleSetup/Preference:0/Confirmation:0/Store:0";

// Parses each text and, where it names a scene, builds the text again from bank and number, so
// both directions must agree. The failing rows are near misses: a third digit, a lower-case bank,
// a sign or a blank where a digit belongs.
TEST(UdSceneNumber, OnlyABankLetterAndTwoDigitsNameAScene) {
    const struct Case {
        const char* text;
        bool ok;
        int bank;
        unsigned number;
    } cases[] = {{"A00", true, 0, 0},   {"A05", true, 0, 5},  {"B99", true, 1, 99}, {"B07", true, 1, 7},
                 {"A5X", false, 0, 0},  {"B100", false, 0, 0}, {"C05", false, 0, 0}, {"a05", false, 0, 0},
                 {"", false, 0, 0},     {"A5", false, 0, 0},   {"A-1", false, 0, 0}, {"A 5", false, 0, 0},
                 {"B+5", false, 0, 0}};
    for (const Case& c : cases) {
        // Both outputs start at values that no failing row expects, B and 42. A refused text must
        // reset them to bank A and number 0, not leave them alone: after "B100" the caller reads A
        // and 0, even though the letter was good.
        OrvaneUDKeyScene::Bank bank = ORVANE::SceneItemCacheList::BANK_B;
        unsigned number = 42;
        EXPECT_EQ(OrvaneUDKeyScene::getSceneNoFromStr(c.text, bank, number) == 0, c.ok) << c.text;
        EXPECT_EQ((int)bank, c.bank) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
        if (c.ok) EXPECT_EQ(OrvaneUDKeyScene::generateSceneNoStr(bank, number), c.text);
    }
    OrvaneUDKeyScene::Bank bank;
    unsigned number;
    EXPECT_EQ(OrvaneUDKeyScene::getSceneNoFromStr(nullptr, bank, number), udkeytest::kUdKeyTestFail);
}

// The general rights, refused for one bank.
struct UdSceneRights : ORVANE::IGeneralRights {
    // Refuses the functions numbered 0 and 1, and these for one bank; a higher function or another
    // index is permitted.
    bool isPermitted(ORVANE::GeneralUserLevel function, unsigned int index) const override {
        return !(index == refusedBank && (unsigned)function <= 1);
    }
    // The banks have the indexes 0 and 1, so the starting value 2 refuses neither; a test sets 0
    // to close bank A.
    unsigned int refusedBank = 2;
};

class UdSceneTest : public panelkeys::PanelKeysTest {
protected:
    // The product type is chosen before the base fixture runs, so whatever that builds already
    // sees it. The last lines fix the starting state: both confirmations off, and no scene
    // selected or recalled.
    void SetUp() override {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        panelkeys::PanelKeysTest::SetUp();
        // A failed ASSERT in the base leaves just the base's SetUp, so this one has to stop itself
        // before it uses the root.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(banks.isValid());
        // A scene's info block is made from the descriptors the identity names.
        previousIdentity = MMSFUNC::setConsoleIdentity(&identity);
        // toUtf8 returns a temporary that lives until the end of this statement, so the path
        // pointer is good for the call and no longer.
        ASSERT_EQ(ORVANE::initializeSceneLists(banks.path().toUtf8().constData(), nullptr), 0);
        bankA = ORVANE::OrvaneSceneListFacade().sceneList(0);
        bankB = ORVANE::OrvaneSceneListFacade().sceneList(1);
        ASSERT_NE(bankA, nullptr);
        ASSERT_NE(bankB, nullptr);
        ASSERT_EQ(root->addViewHolder(keyboard), 0);
        ASSERT_EQ(root->addViewHolder(confirm), 0);
        ASSERT_EQ(WMSG::WarningManager::getInstance()->registCallback(warnings), 0);
        previousRights = ORVANE::setGeneralRights(&rights);
        setValue(kUdSceneConfirmRecall, 0);
        setValue(kUdSceneConfirmStore, 0);
        setText(kUdSceneLast, "");
        setText(kUdSceneSelected, "");
        open("View_SelChView");
    }
    // Rights, warning recorder and identity are members of the fixture but registered outside it,
    // so they are taken back before the fixture is destroyed. Pages are closed while the scene
    // lists still exist, and the lists are finalised before the identity changes back.
    void TearDown() override {
        (void)ORVANE::setGeneralRights(previousRights);
        (void)WMSG::WarningManager::getInstance()->unregistCallback(warnings);
        closeAll();
        (void)ORVANE::finalizeSceneLists();
        (void)MMSFUNC::setConsoleIdentity(previousIdentity);
        panelkeys::PanelKeysTest::TearDown();
        ORVANE::OrvaneChInfo::test_ResetProductType();
    }
    void setText(const std::string& address, const std::string& text) {
        ASSERT_GE(root->setModelValue(QString::fromStdString(address), KVariant(text.c_str(), (unsigned)text.size())),
                  0)
            << address;
    }
    std::string text(const char* address) {
        const KVariant v = root->getModelValue(QLatin1String(address));
        return v.toString() != nullptr ? v.toString() : "";
    }
    // The create call carries the function and Parameter1 but not Parameter2, so that one is
    // written to the key's node first. The empty default also clears what an earlier build of the
    // same key left there.
    std::unique_ptr<OrvaneUDKey> build(unsigned key, const char* parameter1, const std::string& parameter2 = "") {
        setText(udKeyNode(key) + "/Parameter2:0", parameter2);
        return std::unique_ptr<OrvaneUDKey>(ORVANE::OrvaneUDKeyFactory::create(
            root->modelDataCollection(), udKeyId(11, key), KVariant("SCENE", 32), KVariant(parameter1, 32)));
    }
    // Puts a scene straight into the bank, past the keys. The comment text is a fixed "c", which
    // the STORE check later expects among the title page's options.
    void storeScene(MMSFUNC::ISceneList* bank, const char* number, const char* title = "t") {
        ASSERT_GE(bank->store(number, title, "c", "", 0, 0, nullptr, nullptr), 0) << number;
    }
    // The requests a step posts, delivered; page-change notices left out.
    template <class F>
    QStringList posted(F step) {
        // A reference to the recorder's own list: clearing it drops earlier requests, and those of
        // the step then land in it. The pump comes before the filter so that posted requests have
        // arrived. The two page-change notices are dropped by exact text, so a
        // "close:LayerLibrary/" still shows.
        QStringList& all = console->recorder().requests;
        all.clear();
        step();
        rig::pumpPosted();
        QStringList out;
        for (const QString& r : all)
            if ((r.startsWith(QLatin1String("open:")) || r.startsWith(QLatin1String("close:")) ||
                 r.startsWith(QLatin1String("notify:"))) &&
                r != QLatin1String("close:LayerContextMenu/") && r != QLatin1String("notify:/"))
                out << r;
        return out;
    }
    // Device control's recall commands since the last call: the keys send
    // them from this thread, so a message behind them shows them all.
    int recalls() {
        deviceControl->runInThread([] {});
        int n = 0;
        const std::vector<TMS::AbstractMessage> all = deviceControl->messages();
        // Starts behind the messages the previous call counted, then moves the mark to the end, so
        // a recall is counted once. With 4 messages seen and 6 now, entries 4 and 5 are looked at.
        // Calling it and dropping the result sets a fresh starting point.
        for (size_t i = seenMessages; i < all.size(); ++i) {
            const char* operation = all[i].data("Operation").toString();
            n += operation != nullptr && std::string(operation) == "Recall";
        }
        seenMessages = all.size();
        return n;
    }
    unsigned led(unsigned key) { return value(udKeyLed(key).c_str()); }

    // Declared before the other members and so destroyed after them; TearDown has finalised the
    // scene lists by the time the folder is removed.
    QTemporaryDir banks;
    consolerig::Identity identity;
    MMSFUNC::IConsoleIdentity* previousIdentity = nullptr;
    MMSFUNC::ISceneList* bankA = nullptr;
    MMSFUNC::ISceneList* bankB = nullptr;
    panelkeys::Holder<panelkeys::ScreenProbe> keyboard{nullptr, "LayerIncoming", "View_KeyboardScene", true};
    panelkeys::Holder<panelkeys::ScreenProbe> confirm{nullptr, "LayerConfirmation", "View_ConfirmScene", true};
    guitest::WarningRecorder warnings{true};
    UdSceneRights rights;
    ORVANE::IGeneralRights* previousRights = nullptr;
    size_t seenMessages = 0;
};

TEST_F(UdSceneTest, IncAndDecStepTheSelectedNumberWithinItsBank) {
    std::unique_ptr<OrvaneUDKey> inc = build(0, "INC");
    std::unique_ptr<OrvaneUDKey> dec = build(1, "DEC");
    ASSERT_NE(dynamic_cast<OrvaneUDKeyScene*>(inc.get()), nullptr);
    // The selected number counts if it parses, otherwise the last recalled one, otherwise A00. So
    // "A5X" with A07 steps down to A06, two empty texts step up to A01, and B41 wins over A07.
    // Steps wrap inside the bank: A99 goes to A00, not B00.
    const struct Case {
        const char *selected, *last;
        bool up;
        const char* after;
    } cases[] = {{"A99", "", true, "A00"},   {"B00", "", false, "B99"},  {"", "", true, "A01"},
                 {"", "B10", true, "B11"},   {"A5X", "A07", false, "A06"}, {"B41", "A07", true, "B42"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.selected) + " / " + c.last);
        setText(kUdSceneSelected, c.selected);
        setText(kUdSceneLast, c.last);
        OrvaneUDKey* key = c.up ? inc.get() : dec.get();
        EXPECT_EQ(key->press(), 0);
        EXPECT_EQ(led(c.up ? 0 : 1), 9u) << "lit while held";
        EXPECT_EQ(key->release(), 0);
        EXPECT_EQ(led(c.up ? 0 : 1), 0u);
        EXPECT_EQ(text(kUdSceneSelected), c.after);
    }
}

TEST_F(UdSceneTest, RecallAndStoreTheSelectedScene) {
    std::unique_ptr<OrvaneUDKey> recall = build(0, "RECALL");
    std::unique_ptr<OrvaneUDKey> store = build(1, "STORE");
    std::unique_ptr<OrvaneUDKey> incRecall = build(2, "INC RECALL");
    ASSERT_NE(recall, nullptr);
    storeScene(bankA, "A11", "verse");
    storeScene(bankA, "A15");
    (void)recalls();
    (void)warnings.take();

    // An empty number: nothing recalled.
    setText(kUdSceneSelected, "A05");
    EXPECT_EQ(posted([&] { EXPECT_EQ(recall->press(), udkeytest::kUdKeyTestFail); }), QStringList());
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_EMPTY_SCENE|SCENE #A05 is Empty!"});
    EXPECT_EQ(recalls(), 0);

    // A stored one, straight to device control, then through the
    // confirmation page when it is asked for.
    setText(kUdSceneSelected, "A15");
    EXPECT_EQ(recall->press(), 0);
    EXPECT_EQ(recalls(), 1);
    setValue(kUdSceneConfirmRecall, 1);
    EXPECT_EQ(posted([&] { EXPECT_EQ(recall->press(), 0); }), QStringList{"open:View_ConfirmScene"});
    const UIWidgets::ViewOptions& asked = view(confirm)->lastOptions;
    EXPECT_EQ(asked.value("_Mode").toString(), QStringLiteral("recall"));
    EXPECT_EQ(asked.value("_Number").toString(), QStringLiteral("A15"));
    EXPECT_EQ(asked.value("_Bank").value<ORVANE::SceneItemCacheList::Bank>(), ORVANE::SceneItemCacheList::BANK_A);
    EXPECT_EQ(asked.value("_Handle").value<MMSFUNC::ListItemHandle>().index(), bankA->find("A15").index());
    EXPECT_EQ(recalls(), 0);
    closeAll();
    open("View_SelChView");
    setValue(kUdSceneConfirmRecall, 0);

    // INC RECALL from the last recalled scene: the next stored one, never
    // past the bank's end. Device control's recall moves LastScene.
    setText(kUdSceneLast, "A10");
    // From A10 the key finds A11, then passes over the empty A12 to A14 to reach A15, then finds
    // nothing: it warns, sends no recall and leaves A15 selected. A15 was the selection before the
    // loop, so reaching A11 first shows that LastScene is the starting point.
    const char* steps[][2] = {{"A11", nullptr}, {"A15", nullptr}, {"A15", "WMID_CANNOT_RECALL|Cannot Recall!"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s[0]);
        EXPECT_EQ(incRecall->press(), 0);
        EXPECT_EQ(incRecall->release(), 0);
        EXPECT_EQ(text(kUdSceneSelected), s[0]);
        EXPECT_EQ(warnings.take(), s[1] ? std::vector<std::string>{s[1]} : std::vector<std::string>{});
        EXPECT_EQ(recalls(), s[1] ? 0 : 1);
        setText(kUdSceneLast, s[0]);
    }

    // STORE opens the title page with the last recalled scene's title; a
    // second press while it is open in store mode confirms it there.
    setText(kUdSceneSelected, "A20");
    setText(kUdSceneLast, "A11");
    // The page gets the number A20, which is still empty, while title and comment come from A11,
    // the last recalled scene. The list also checks that the library layer closes before the title
    // page opens.
    EXPECT_EQ(posted([&] { EXPECT_EQ(store->press(), 0); }),
              (QStringList{"close:LayerLibrary/", "open:View_KeyboardScene"}));
    const UIWidgets::ViewOptions& title = view(keyboard)->lastOptions;
    EXPECT_EQ(title.value("_Number").toString(), QStringLiteral("A20"));
    EXPECT_EQ(title.value("_Mode").toBool(), true);
    EXPECT_EQ(title.value("_Reason").toString(), QStringLiteral("UDKScene"));
    EXPECT_EQ(title.value("_Title").toString(), QStringLiteral("verse"));
    EXPECT_EQ(title.value("_Comment").toString(), QStringLiteral("c"));
    // The test puts the probe page into store mode by hand; this entry is what turns the next
    // press from an open into a notice.
    keyboard.viewInfo().setViewMemory(QStringLiteral("_StoreMode"), true);
    EXPECT_EQ(posted([&] { EXPECT_EQ(store->press(), 0); }), QStringList{"notify:LayerIncoming/View_KeyboardScene"});
    closeAll();
    open("View_SelChView");

    // A protected scene is not offered for a store, and the library screen
    // stays.
    MMSFUNC::ListItemHandle protectedScene = bankA->find("A15");
    ASSERT_GE(bankA->setInfoPrm(protectedScene, "Info/Protect", nullptr, 0, KVariant(1u), 0), 0);
    setText(kUdSceneSelected, "A15");
    (void)warnings.take();
    EXPECT_EQ(posted([&] { EXPECT_EQ(store->press(), udkeytest::kUdKeyTestFail); }), QStringList());
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_READONLY_SCENE|SCENE #A15 is Read Only!"});

    // Refused rights for the bank: a warning, nothing sent.
    rights.refusedBank = 0;
    // A11 is stored and not protected, and LastScene is A11 too, so the refused right to bank A is
    // the one obstacle left. The presses still return 0: a denied right shows as a warning, not as
    // a failure code.
    setText(kUdSceneSelected, "A11");
    for (OrvaneUDKey* k : {recall.get(), store.get(), incRecall.get()}) {
        EXPECT_EQ(posted([&] { EXPECT_EQ(k->press(), 0); }), QStringList());
        EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_PERMISSION_DENIED|Permission Denied!"});
    }
    EXPECT_EQ(recalls(), 0);
}

TEST_F(UdSceneTest, DirectRecallStoreRecallsAtAShortPressAndStoresAtAHold) {
    ASSERT_EQ(OSSUPPORT::SetLocalDateTime(2024, 1, 31, 12, 0, 0), 0);
    // Makes a recall show as an opened confirmation page, so an empty request list after the hold
    // proves that the release did not recall. The store confirmation stays off from SetUp, so the
    // hold stores at once.
    setValue(kUdSceneConfirmRecall, 1);
    std::unique_ptr<OrvaneUDKey> key = build(0, "D RECALL STORE", "B03");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(led(0), 0u);
    (void)warnings.take();

    // A hold stores to the empty number under the date; its release recalls
    // nothing.
    EXPECT_EQ(posted([&] {
                  EXPECT_EQ(key->press(), 0);
                  EXPECT_EQ(key->hold(), 0);
                  EXPECT_EQ(key->release(), 0);
              }),
              QStringList());
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_STORED_SCENE|SCENE Stored"});
    const MMSFUNC::ListItemHandle stored = bankB->find("B03");
    ASSERT_TRUE(stored.isValid());
    KVariant title;
    ASSERT_GE(bankB->getInfoPrm(stored, "Info/Title", nullptr, 0, title, 0), 0);
    EXPECT_STREQ(title.toString(), "20240131");
    EXPECT_EQ(text(kUdSceneSelected), "B03");
    // The LED follows the scene lists' notices.
    EXPECT_EQ(ORVANE::OrvaneSceneFacade::getInstance()->notify(), 0);
    EXPECT_EQ(led(0), 1u);

    // A short press recalls it (here through the confirmation).
    EXPECT_EQ(posted([&] {
                  EXPECT_EQ(key->press(), 0);
                  EXPECT_EQ(key->release(), 0);
              }),
              QStringList{"open:View_ConfirmScene"});
    EXPECT_EQ(view(confirm)->lastOptions.value("_Number").toString(), QStringLiteral("B03"));
    closeAll();

    // Stored again over itself: its own title stays.
    ASSERT_GE(bankB->setInfoStringPrm(stored, "Info/Title", nullptr, 0, "chorus", 0), 0);
    EXPECT_EQ(key->press(), 0);
    EXPECT_EQ(key->hold(), 0);
    EXPECT_EQ(key->release(), 0);
    KVariant again;
    ASSERT_GE(bankB->getInfoPrm(bankB->find("B03"), "Info/Title", nullptr, 0, again, 0), 0);
    EXPECT_STREQ(again.toString(), "chorus");

    // Deleted: dark.
    ASSERT_GE(bankB->remove(bankB->find("B03")), 0);
    EXPECT_EQ(ORVANE::OrvaneSceneFacade::getInstance()->notify(), 0);
    EXPECT_EQ(led(0), 0u);
    (void)warnings.take();

    // Texts that name no scene store and recall nothing.
    for (const char* number : {"C05", "a05", "", "A5X", "B100"}) {
        SCOPED_TRACE(number);
        std::unique_ptr<OrvaneUDKey> odd = build(1, "D RECALL STORE", number);
        ASSERT_NE(odd, nullptr);
        // The key is built even for a bad number, and the failure shows where the work would be
        // done: at the hold for a store, at the release for a recall. A release after a hold
        // returns 0 because it has nothing to recall, so it takes two press cycles to see both
        // warnings.
        EXPECT_EQ(posted([&] {
                      EXPECT_EQ(odd->press(), 0);
                      EXPECT_EQ(odd->hold(), udkeytest::kUdKeyTestFail);
                      EXPECT_EQ(odd->release(), 0);
                      EXPECT_EQ(odd->press(), 0);
                      EXPECT_EQ(odd->release(), udkeytest::kUdKeyTestFail);
                  }),
                  QStringList());
        EXPECT_EQ(warnings.take(),
                  (std::vector<std::string>{"WMID_CANNOT_STORE|Cannot Store!", "WMID_CANNOT_RECALL|Cannot Recall!"}));
        EXPECT_EQ(led(1), 0u);
    }
    // Scenes a looser reading could have stored to: "a05" or "A5X" taken as A05, "B100" cut to
    // B10, "A5X" taken as A50.
    EXPECT_EQ(bankA->find("A05").isValid(), false);
    EXPECT_EQ(bankB->find("B10").isValid(), false);
    EXPECT_EQ(bankA->find("A50").isValid(), false);
}

}  // namespace
