// The input and output patch grid bases, through small pages that implement
// their pure operations: the side plates, the grids, the confirmations they
// open and the channel, user and fader-bank reactions.
#include <QTimerEvent>

#include "OrvaneCore/OrvanePortInfo.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_PatchPlate.h"
#include "OrvaneGUI/Common/Widget_PortPlate.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/Setting/View_SettingAbstractPatchInput.h"
#include "OrvaneGUI/Setting/View_SettingAbstractPatchOutput.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "setting_fixture.h"

namespace {

using ORVANE::OrvaneChInfo;
using ORVANE::OrvanePortInfo;
using ORVANE::PatchInfo;
using ORVANE::PatchValue;
using ORVANE::Widget_PatchPlate;
using ORVANE::Widget_PortPlate;
using ORVANE::_PlateGroupInfo;
using ORVANE::_PlateWidgetInfo;

// The grid and the side plate of the input page share this address. It leads to the selected
// channel: the tests write to the channel's own address, from sourceOf(), and expect both to
// follow.
const char kPatchTestSource[] = "#SEL_SELECT/Patch:0/Source:0";
const char kPatchTestConfirm[] = "/ConsoleSetup/Preference:0/Confirmation:0/Patch:0";
const char kPatchTestFaderBank[] = "/ConsoleSetup/FaderBank:0/SelectedBank:0";

// The remaining fields stay 0, so a plate can be found by comparing whole words, as sourcePlate()
// does.
unsigned patchWord(unsigned category, unsigned channel) { return PatchValue(0, category, 0, 0, channel).toData(); }

// The no-assignment plate, eight inputs and two Dante inputs.
const _PlateGroupInfo kPatchTestSourceGroups[] = {
    {0, ORVANE::PATCH_CAT_NONE, 0, 0, 0, 1, true},
    {0, ORVANE::PATCH_CAT_INPUT, 0, 0, 0, 8, true},
    {0, ORVANE::PATCH_CAT_DANTE, 0, 0, 0, 2, true},
};
// Eight OMNI outputs, a gap and two Dante outputs.
const _PlateGroupInfo kPatchTestPortGroups[] = {
    {0, OrvanePortInfo::PORT_OMNI_OUT, 0, 0, 0, 8, true},
    {0, OrvanePortInfo::PORT_NONE, 0, 0, 0, 2, true},
    {0, OrvanePortInfo::PORT_DANTE_OUT, 0, 0, 0, 2, true},
};

// The KIND_END row closes the table, which carries no count. The slot is given as text, and its
// leading 1 is the mark that Qt's SLOT() macro puts before a signature.
const ORVANE::OrvaneContextMenuItemData kPatchTestInputMenu[] = {
    {ORVANE::OrvaneContextMenuItemData::KIND_ITEM, "Default", 1, 1, ":/Common/ContextMenu/icon_default",
     "1menuDefault()"},
    {ORVANE::OrvaneContextMenuItemData::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

// Answers the base's pure operations with fixed texts and tables, and counts calls so that a test
// can tell whether the base reached them.
class TestPatchInputPage : public ORVANE::View_SettingAbstractPatchInput {
public:
    TestPatchInputPage(UIWidgets::ViewInfo& info, QWidget* parent) : View_SettingAbstractPatchInput(info, parent) {
        setObjectName(info.viewName());
        // Called here and not left to the base constructor, because virtual calls made during base
        // construction would not reach the overrides below. A constructor cannot return the
        // result, so it is kept in `built` for the tests.
        built = constructView();
    }
    void releasedIncDecButton(UIWidgets::PAButton*) override { ++steps; }
    kerr_t built = 0;
    // These initialisers run before the constructor body, so calls made during constructView() are
    // counted from zero and not wiped afterwards.
    int steps = 0, menuUpdates = 0, checks = 0;

protected:
    const ORVANE::OrvaneContextMenuItemData* getContextMenuItemData() const override { return kPatchTestInputMenu; }
    kerr_t InitPatchScrollAreaWidgetInfo(_PlateWidgetInfo& info) override {
        // The 3 must match the number of rows in the group table. The 176 comes back as the grid's
        // height and the 100 as the tag of its first plate.
        info = {1, kPatchTestSource, 176, 100, ORVANE::PATCH_CAT_NONE, kPatchTestSourceGroups, 3, {}};
        return 0;
    }
    kerr_t updateMenuStatus() override {
        ++menuUpdates;
        return 0;
    }
    kerr_t updateSidePlateAddress() override {
        // Uses the same address as the grid, so a single write updates the side plate and lights
        // the matching grid plate. A missing side plate is tolerated.
        if (sidePlate() != nullptr) sidePlate()->setParameterName(QLatin1String(kPatchTestSource), 0, true);
        return 0;
    }
    QString getConfirmClearTitle() const override { return QStringLiteral("Change Input Patch"); }
    // The base fills %1 with the present source and %2 with the new one before handing the text to
    // the dialog.
    QString getConfirmClearMessage() const override { return QStringLiteral("Change Input Patch?\n%1 -> %2"); }
    QString getConfirmDefaultMode() const override { return QStringLiteral("DefaultInputPatch"); }
    QString getConfirmDefaultTitle() const override { return QStringLiteral("Reset Input Patch to Default?"); }
    QString getConfirmDefaultMessage() const override { return QStringLiteral("Reset %1 Input Patch to Default?"); }
    // Runs when the page takes up a newly selected channel; the fader bank test uses the count to
    // prove that a frozen page does not get here.
    kerr_t checkSelectCh() override {
        ++checks;
        return 0;
    }
    kerr_t setSelectCenterPlate(const UIWidgets::ViewOptions&) override { return 0; }
};

// Where the input page lets a grid of sources write one channel, this one holds the word of its
// own channel, and the ports in the grid receive that word.
class TestPatchOutputPage : public ORVANE::View_SettingAbstractPatchOutput {
public:
    TestPatchOutputPage(UIWidgets::ViewInfo& info, QWidget* parent) : View_SettingAbstractPatchOutput(info, parent) {
        setObjectName(info.viewName());
        // As in the input page, this must run in the most derived constructor for the overrides to
        // be reached.
        built = constructView();
    }
    void releasedIncDecButton(UIWidgets::PAButton*) override {}
    kerr_t built = 0;

protected:
    kerr_t InitScrollAreaWidgetInfo(_PlateWidgetInfo& info) override {
        // There is no common address here: a port plate is bound to the source of its own port, so
        // the base gets nullptr.
        info = {0, nullptr, 176, 100, OrvanePortInfo::PORT_NONE, kPatchTestPortGroups, 3, {}};
        return 0;
    }
    kerr_t checkSelectCh() override { return 0; }
    // Takes the channel from the model value at index 1 and keeps the earlier channel if that
    // value is invalid. The channel must be set first, because updateCurrentPatchValue() derives
    // the patch word from it.
    kerr_t setSelectCenterPlate(const UIWidgets::ViewOptions&) override {
        const KVariant v = modelValue(1);
        if (v.isValid()) m_Channel = OrvaneChInfo(v.toUInt32());
        return updateCurrentPatchValue();
    }
    kerr_t updateCurrentPatchValue() override {
        // An invalid channel gives channel number 0 in the word and not a conversion of an invalid
        // id.
        m_PatchValue = PatchValue(0, ORVANE::PATCH_CAT_CH, 0, 0, m_Channel.isValid() ? (unsigned)m_Channel.getId() : 0);
        return 0;
    }
    QString getConfirmChangeTitle() const override { return QStringLiteral("Change Output Patch"); }
    QString getConfirmChangeMessage() const override {
        // %1 becomes the source the port has now and %2 the port itself, so the text names what
        // would be lost.
        return QStringLiteral("Change Output Patch?\n[%1] Already Patched to [%2].");
    }
    QString getConfirmClearTitle() const override { return QStringLiteral("Clear Output Patch?"); }
    QString getConfirmClearMessage() const override { return QStringLiteral("Clear %1 Output Patch?"); }
    QString getConfirmDefaultMode() const override { return QStringLiteral("DefaultOutputPatch"); }
    QString getConfirmDefaultTitle() const override { return QStringLiteral("Reset Output Patch to Default?"); }
    QString getConfirmDefaultMessage() const override { return QStringLiteral("Reset %1 Output Patch to Default?"); }
};

// Registers both pages with the root under test names and opens them on demand. Input channel
// index 2 is selected beforehand, and a hook dialog stands in for the confirmation and keeps the
// options it was opened with.
class PatchGridTest : public settingtest::SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        // Without this, a failed base SetUp() would be followed by calls through `root` and
        // `console`.
        if (HasFatalFailure()) return;
        inputHolder.reset(new settingtest::SettingHolder<TestPatchInputPage>(nullptr, "LayerService",
                                                                             "View_TestPatchInput", true));
        outputHolder.reset(new settingtest::SettingHolder<TestPatchOutputPage>(nullptr, "LayerService",
                                                                               "View_TestPatchOutput", true));
        // The root receives references while the fixture keeps ownership, so both holders have to
        // stay alive until the base teardown is done.
        ASSERT_EQ(root->addViewHolder(*inputHolder), 0);
        ASSERT_EQ(root->addViewHolder(*outputHolder), 0);
        confirm = &console->addView("View_ConfirmChangePatchSelect", "LayerConfirmation", true);
        // Must name the same channel as kChannel, since the tests build their expected addresses
        // and texts from that member.
        select(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 2, false));
        // Bank 6 closes the input page and freezes its channel, so the tests start from a bank
        // that does neither.
        write(kPatchTestFaderBank, KVariant(0u));
        (void)takeRequests();
    }
    void TearDown() override {
        (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
        SettingTest::TearDown();
        // Released after the base teardown, which may still use the registered holders.
        inputHolder.reset();
        outputHolder.reset();
    }
    TestPatchInputPage* openInput() { return open<TestPatchInputPage>("View_TestPatchInput"); }
    TestPatchOutputPage* openOutput() { return open<TestPatchOutputPage>("View_TestPatchOutput"); }
    // The channel's patch source address, and that of an output port.
    static std::string sourceOf(const OrvaneChInfo& channel) { return channel.toString(0) + "/Patch:0/Source:0"; }
    // Format 0 gives the text used as an address prefix; the dialog messages are compared with
    // formats 4 and 5.
    static std::string sourceOf(const OrvanePortInfo& port) { return port.toString(0) + "/Patch:0/Source:0"; }
    // Compares the whole patch word and passes over plates of other types, for which qobject_cast
    // gives nullptr. The result is nullptr when no plate has that source.
    Widget_PatchPlate* sourcePlate(TestPatchInputPage* page, unsigned category, unsigned channel) {
        for (ORVANE::Widget_AbstractPlate* p : page->grid()->plates()) {
            Widget_PatchPlate* plate = qobject_cast<Widget_PatchPlate*>(p);
            if (plate != nullptr && plate->patch().toData() == patchWord(category, channel)) return plate;
        }
        return nullptr;
    }
    // A press and release as a touch makes them; then the posted opening.
    void tap(UIWidgets::PAButton* b) {
        // Ends this helper alone when the button is missing; the calling test runs on and reports
        // its own expectations.
        ASSERT_NE(b, nullptr);
        (void)b->press();
        (void)b->release();
        settle();
    }
    // The view is null until the dialog is first opened, and it can exist while hidden after it
    // was closed.
    bool confirmShown() const { return confirm->view() != nullptr && confirm->view()->isVisible(); }

    const OrvaneChInfo kChannel{OrvaneChInfo::CH_CAT_INPUT, 2, false};
    std::unique_ptr<UIWidgets::ViewHolder> inputHolder, outputHolder;
    rig::HookHolder* confirm = nullptr;
};

TEST_F(PatchGridTest, InputPageLaysOutItsPlatesGridAndShadows) {
    TestPatchInputPage* page = openInput();
    ASSERT_NE(page, nullptr);
    // The constructor could only store the result of constructView(), so it is checked here before
    // the parts it built are used.
    EXPECT_EQ(page->built, 0);
    ASSERT_NE(page->sidePlate(), nullptr);
    EXPECT_EQ(page->sidePlate()->objectName(), QStringLiteral("SidePlate"));
    EXPECT_EQ(page->sidePlate()->geometry(), QRect(236, 76, 78, 53));
    ASSERT_NE(page->centerPlate(), nullptr);
    EXPECT_EQ(page->centerPlate()->geometry().topLeft(), QPoint(356, 63));
    EXPECT_EQ(page->centerPlate()->channel(), kChannel);
    // The step buttons are found by object name, so renaming them in the page breaks this lookup.
    EXPECT_EQ(page->findChild<PAButton*>(QStringLiteral("ChDec"))->geometry(), QRect(342, 141, 28, 32));
    EXPECT_EQ(page->findChild<PAButton*>(QStringLiteral("ChInc"))->geometry(), QRect(430, 141, 32, 32));
    ASSERT_NE(page->grid(), nullptr);
    EXPECT_EQ(page->grid()->pos(), QPoint(74, 192));
    // Eleven plates in two rows of 56: the scroll area is as high as its
    // content.
    EXPECT_EQ(page->grid()->plates().size(), 11);
    // The grid keeps the height of 176 it was given, while its scroll area shrinks to two rows, 2
    // * 56 = 112.
    EXPECT_EQ(page->grid()->size(), QSize(672, 176));
    ASSERT_NE(page->grid()->scrollArea(), nullptr);
    EXPECT_EQ(page->grid()->scrollArea()->height(), 112);
    // Index 0 is the no-assignment plate, 1 to 8 are the inputs and 9 is the first Dante plate.
    // With eight plates to a row, 9 = 8 + 1 puts it in row 1, column 1, at (81, 56).
    EXPECT_EQ(page->grid()->plates().at(9)->geometry(), QRect(81, 56, 78, 53));
    EXPECT_EQ(page->grid()->plates().at(0)->tag(), 100u);
    EXPECT_EQ(page->replaceText().toStdString(), kChannel.toString(0));

    // The step buttons reach the page.
    tap(page->findChild<PAButton*>(QStringLiteral("ChInc")));
    // Exactly one step for a press and release, so the page is not called for both halves of the
    // tap.
    EXPECT_EQ(page->steps, 1);

    // Images are compared through the placeholder colour belonging to their resource name, so one
    // pixel tells which image was drawn there. The first two points lie just above the grid, whose
    // top is at y = 192; the third lies between the side plate, which ends at x = 314, and the
    // centre plate, which starts at 356.
    const QImage shot = rig::grabWidget(*page, rig::outputDir(), "setting_patch_input");
    EXPECT_EQ(shot.pixel(400, 180), rig::placeholderColour(":/Setting/CustomFaderBank/stt_bg_under").rgba());
    EXPECT_EQ(shot.pixel(400, 188), rig::placeholderColour(":/Setting/RecallSafe/rcs_list_shade_top").rgba());
    EXPECT_EQ(shot.pixel(345, 101), rig::placeholderColour(":/Service/Recorder/rec_icon_bt_play").rgba());
}

TEST_F(PatchGridTest, TheChannelsSourceShowsOnTheSidePlateAndDanteIsStruckOutOffTheFullConsole) {
    TestPatchInputPage* page = openInput();
    ASSERT_NE(page, nullptr);
    // Written to the channel's own address, while the plates are bound through the selection, so
    // this also tests that the binding resolves to the channel.
    write(sourceOf(kChannel).c_str(), KVariant(patchWord(ORVANE::PATCH_CAT_INPUT, 5)));
    EXPECT_EQ(page->sidePlate()->patch().toData(), patchWord(ORVANE::PATCH_CAT_INPUT, 5));
    EXPECT_TRUE(page->sidePlate()->isOnState());
    EXPECT_TRUE(sourcePlate(page, ORVANE::PATCH_CAT_INPUT, 5)->isOnState()) << "the grid lights the same source";
    // A neighbouring plate stays dark, which shows that the channel number is compared and not the
    // category alone.
    EXPECT_FALSE(sourcePlate(page, ORVANE::PATCH_CAT_INPUT, 4)->isOnState());

    // A new Dante source each time, so that the side plate hears of it.
    struct Case {
        ORVANE::ProductType type;
        unsigned channel;
        bool struck;
    };
    for (const Case& c : {Case{ORVANE::PRODUCT_RV8S, 1, true}, Case{ORVANE::PRODUCT_RV8, 0, false}}) {
        // The type is set before the write, because it is the arrival of a new source that makes
        // the side plate decide about the strike-out.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(c.type);
        write(sourceOf(kChannel).c_str(), KVariant(patchWord(ORVANE::PATCH_CAT_DANTE, c.channel)));
        // The source is shown even when it is struck out and disabled; the console type changes
        // how the plate looks, not the patch.
        EXPECT_EQ(page->sidePlate()->patch().toData(), patchWord(ORVANE::PATCH_CAT_DANTE, c.channel));
        EXPECT_EQ(page->sidePlate()->strikeOut(), c.struck) << c.type;
        EXPECT_EQ(page->sidePlate()->isEnabled(), !c.struck) << c.type;
    }
}

TEST_F(PatchGridTest, ReplacingAPatchedSourceAsksWhenThePreferenceSaysSo) {
    TestPatchInputPage* page = openInput();
    ASSERT_NE(page, nullptr);
    // Both are real inputs in the grid, so there is one source to replace and another to replace
    // it with.
    const unsigned patched = patchWord(ORVANE::PATCH_CAT_INPUT, 1);
    const unsigned other = patchWord(ORVANE::PATCH_CAT_INPUT, 6);

    write(kPatchTestConfirm, KVariant(1u));
    write(sourceOf(kChannel).c_str(), KVariant(patched));
    tap(sourcePlate(page, ORVANE::PATCH_CAT_INPUT, 6));
    ASSERT_TRUE(confirmShown());
    // The hook view keeps the options the page passed, so the request can be read without a real
    // dialog acting on it.
    const UIWidgets::ViewOptions& o = confirm->view()->lastOptions;
    EXPECT_EQ(o.value("_ConfirmMode").toString(), QStringLiteral("ChangeAddr"));
    EXPECT_EQ(o.value("_MMSAddress").toString().toStdString(), sourceOf(kChannel));
    EXPECT_EQ(o.value("_SetValue").toUInt(), other);
    EXPECT_EQ(o.value("_Title").toString(), QStringLiteral("Change Input Patch"));
    EXPECT_EQ(o.value("_Message").toString().toStdString(), "Change Input Patch?\n" + PatchInfo(patched).toString(4) +
                                                                 " -> " + PatchInfo(other).toString(4));
    EXPECT_EQ(read(sourceOf(kChannel).c_str()).toUInt32(), patched) << "the dialog writes, not the plate";
    // The plate follows the model, not the tap, so it must stay dark while the question is open.
    EXPECT_FALSE(sourcePlate(page, ORVANE::PATCH_CAT_INPUT, 6)->isOnState());
    (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
    settle();

    // The patched source itself asks nothing.
    tap(sourcePlate(page, ORVANE::PATCH_CAT_INPUT, 1));
    // The preference is still 1, so it is the equal source that prevents the question.
    EXPECT_FALSE(confirmShown());

    // Preference off, or a channel without a source: written at once.
    struct Case {
        unsigned preference;
        unsigned before;
    };
    // In the first case there is something to replace but the preference is off; in the second the
    // preference is on but a source of 0 leaves nothing to replace.
    for (const Case& c : {Case{0u, patched}, Case{1u, 0u}}) {
        write(kPatchTestConfirm, KVariant(c.preference));
        // The previous tap left `other` in the channel, so the starting source has to be written
        // again for each case.
        write(sourceOf(kChannel).c_str(), KVariant(c.before));
        tap(sourcePlate(page, ORVANE::PATCH_CAT_INPUT, 6));
        EXPECT_FALSE(confirmShown()) << c.preference << " " << c.before;
        EXPECT_EQ(read(sourceOf(kChannel).c_str()).toUInt32(), other) << c.preference << " " << c.before;
    }
}

TEST_F(PatchGridTest, InputMenuOpensTheResetAndSourceGroupConfirmations) {
    TestPatchInputPage* page = openInput();
    ASSERT_NE(page, nullptr);
    // Called directly, this is the slot that the menu table names for its Default item.
    page->menuDefault();
    // The opening is posted, so the dialog does not show until the event loop has run.
    settle();
    ASSERT_TRUE(confirmShown());
    const UIWidgets::ViewOptions& o = confirm->view()->lastOptions;
    EXPECT_EQ(o.value("_ConfirmMode").toString(), QStringLiteral("DefaultInputPatch"));
    EXPECT_EQ(o.value("_ChInfo").toUInt(), kChannel.toData());
    // value() would also give an empty string for a missing key, so contains() is needed to show
    // that the key was passed.
    EXPECT_TRUE(o.contains("_MMSAddress"));
    EXPECT_TRUE(o.value("_MMSAddress").toString().isEmpty());
    EXPECT_EQ(o.value("_Title").toString(), QStringLiteral("Reset Input Patch to Default?"));
    EXPECT_EQ(o.value("_Message").toString().toStdString(),
              "Reset " + kChannel.toString(5) + " Input Patch to Default?");

    // Without the dialog the opening fails and the user hears of it.
    (void)warnings.take();
    // The dialog this entry opens is not registered until further down, so the call reports a
    // negative error. This part must therefore come before addView().
    EXPECT_LT(page->menuSelect(0), 0);
    settle();
    const std::vector<std::string> raised = warnings.take();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].substr(0, raised[0].find('|')), "WMID_OPERATION_FAILED");

    // With the dialog registered, the same menu call succeeds and raises no warning.
    rig::HookHolder* drav = &console->addView("View_ConfirmInputDrav", "LayerConfirmation", true);
    EXPECT_EQ(page->menuSelect(2), 0);
    settle();
    ASSERT_NE(drav->view(), nullptr);
    EXPECT_EQ(drav->view()->lastOptions.value("_StartCh").toUInt(), 0u);
    EXPECT_EQ(drav->view()->lastOptions.value("_ChNumber").toUInt(), 16u);
    // The argument of menuSelect() is passed on unchanged as the selection, while the range stays
    // 16 channels from 0.
    EXPECT_EQ(drav->view()->lastOptions.value("_Select").toUInt(), 2u);
    EXPECT_TRUE(warnings.take().empty());
}

TEST_F(PatchGridTest, FaderBankSixClosesThePageAndFreezesItsChannel) {
    TestPatchInputPage* page = openInput();
    ASSERT_NE(page, nullptr);
    // Opening the page may already have counted some calls, so later counts are compared with this
    // value and not with zero.
    const int checks = page->checks;
    write(kPatchTestFaderBank, KVariant(6u));
    EXPECT_FALSE(page->isVisible());
    // Opened again on that bank, it keeps its channel.
    ASSERT_EQ(openInput(), page);
    select(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 7, false));
    // The selection moved to index 7, but on bank 6 the page neither takes the channel nor calls
    // checkSelectCh().
    EXPECT_EQ(page->channel(), kChannel);
    EXPECT_EQ(page->checks, checks);

    write(kPatchTestFaderBank, KVariant(0u));
    const OrvaneChInfo next(OrvaneChInfo::CH_CAT_INPUT, 9, false);
    select(next);
    EXPECT_EQ(page->channel(), next);
    // One more call in total: going back to bank 0 does not make up for the selection missed on
    // bank 6, and only the new selection counts.
    EXPECT_EQ(page->checks, checks + 1);
    EXPECT_EQ(page->replaceText().toStdString(), next.toString(0));
}

TEST_F(PatchGridTest, TheIndicatorTimerRunsOnlyWhileThePageIsOpen) {
    for (int output = 0; output < 2; ++output) {
        // Both pages are held as the common base View, so one loop body can open, tick and close
        // either of them.
        UIWidgets::View* page = output ? (UIWidgets::View*)openOutput() : (UIWidgets::View*)openInput();
        ASSERT_NE(page, nullptr);
        // Reads the id afresh at each call, since it changes when the page closes. The casts are
        // needed because the id is reached through the concrete page types.
        auto timer = [&] {
            return output ? static_cast<TestPatchOutputPage*>(page)->indicatorTimerId()
                          : static_cast<TestPatchInputPage*>(page)->indicatorTimerId();
        };
        // An id of 0 stands for no running timer, as Qt gives running timers ids other than 0.
        EXPECT_NE(timer(), 0) << output;
        // A tick of it reaches the plates without harm.
        QTimerEvent tick(timer());
        // Sent directly with the page's own timer id, so the handler runs at once without waiting
        // for the interval.
        QCoreApplication::sendEvent(page, &tick);
        closePage();
        // The page object outlives its closing, so its id can still be read and must be back to 0.
        EXPECT_EQ(timer(), 0) << output;
    }
}

TEST_F(PatchGridTest, OutputSidePlatesShowTheFedPortsAndTheMoreMarkPastThree) {
    TestPatchOutputPage* page = openOutput();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->built, 0);
    // Eight OMNI and two Dante ports; the gap makes no port.
    EXPECT_EQ(page->portList().size(), 10);
    ASSERT_NE(page->moreMark(), nullptr);
    EXPECT_EQ(page->moreMark()->geometry(), QRect(714, 76, 20, 53));
    const unsigned mine = page->patchValue().toData();
    // Were this 0, ports without a source would compare equal to it and count as fed.
    ASSERT_NE(mine, 0u);
    ORVANE::OrvaneContextMenuItem* defaults = page->getContextMenu().getItem(4);
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->text, QStringLiteral("Default"));

    struct Case {
        // `fed` is the number of OMNI ports that get the page's word, counted from port 0; `more`
        // says whether the mark must show.
        int fed;
        bool more;
    };
    // The counts go down, so plates and mark shown by an earlier case must be hidden again. With 4
    // fed, three plates show and the mark stands for the fourth.
    for (const Case& c : {Case{4, true}, Case{3, false}, Case{1, false}}) {
        for (int i = 0; i < 8; ++i)
            write(sourceOf(OrvanePortInfo(OrvanePortInfo::PORT_OMNI_OUT, 0, i)).c_str(),
                  KVariant(i < c.fed ? mine : 0u));
        // Recomputes the side plates from the port sources just written, so the checks below do
        // not depend on when the page hears of the writes.
        ASSERT_EQ(page->eventRefresh(), 0);
        EXPECT_EQ(page->moreMark()->isVisible(), c.more) << c.fed;
        for (int n = 0; n < 3; ++n) {
            EXPECT_EQ(page->sidePlate(n)->isVisible(), n < c.fed) << c.fed << " plate " << n;
            // The plates stand at x = 476, 556 and 636, and a hidden plate keeps its place.
            EXPECT_EQ(page->sidePlate(n)->x(), 476 + 80 * n);
        }
        // Fed ports fill the plates in port order, so OMNI port 0 comes first in all three cases.
        EXPECT_EQ(page->sidePlate(0)->port(), OrvanePortInfo(OrvanePortInfo::PORT_OMNI_OUT, 0, 0));
        EXPECT_TRUE(page->sidePlate(0)->isOnState()) << "bound to the port's own source";
    }
    EXPECT_TRUE(defaults->enabled) << "a refresh enables Default";
    const QImage shot = rig::grabWidget(*page, rig::outputDir(), "setting_patch_output");
    EXPECT_EQ(shot.size(), page->size());
}

TEST_F(PatchGridTest, OutputDefaultStaysDisabledUntilTheFirstRefresh) {
    TestPatchOutputPage* page = nullptr;
    {
        // The page is built by hand, without a holder, so that no opening refreshes it. The inner
        // block keeps `info` alive until the page has been deleted.
        UIWidgets::ViewInfo info("LayerService", "View_Unopened");
        page = new TestPatchOutputPage(info, nullptr);
        ORVANE::OrvaneContextMenuItem* defaults = page->getContextMenu().getItem(4);
        ASSERT_NE(defaults, nullptr);
        EXPECT_FALSE(defaults->enabled);
        // Item 2 is enabled from the start, so the disabled state belongs to Default and not to
        // the whole menu.
        EXPECT_TRUE(page->getContextMenu().getItem(2)->enabled);
        // It has no parent and no holder, so nothing else would delete it.
        delete page;
    }
}

TEST_F(PatchGridTest, OutputClearListsTheFedPortsAndDanteIsStruckOutOffTheFullConsole) {
    TestPatchOutputPage* page = openOutput();
    ASSERT_NE(page, nullptr);
    const unsigned mine = page->patchValue().toData();
    const OrvanePortInfo dante(OrvanePortInfo::PORT_DANTE_OUT, 0, 1);
    // Listed in the page's port order, OMNI before Dante, because the addresses are compared with
    // this list index by index below.
    const std::vector<OrvanePortInfo> fed = {
        OrvanePortInfo(OrvanePortInfo::PORT_OMNI_OUT, 0, 2), OrvanePortInfo(OrvanePortInfo::PORT_OMNI_OUT, 0, 3),
        OrvanePortInfo(OrvanePortInfo::PORT_OMNI_OUT, 0, 7), dante};
    for (const OrvanePortInfo& p : fed) write(sourceOf(p).c_str(), KVariant(mine));
    page->menuClearAll();
    settle();
    ASSERT_TRUE(confirmShown());
    UIWidgets::ViewOptions o = confirm->view()->lastOptions;
    EXPECT_EQ(o.value("_ConfirmMode").toString(), QStringLiteral("ChangeAddrList"));
    // A value of 0 is written to the listed addresses on confirmation, which leaves those ports
    // without a source.
    EXPECT_EQ(o.value("_SetValue").toInt(), 0);
    const QList<QVariant> listed = o.value("_MMSAddress").toList();
    // Four ports are listed although there are three side plates, so the list comes from all ports
    // and not from the plates.
    ASSERT_EQ(listed.size(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(listed[i].toString().toStdString(), sourceOf(fed[(size_t)i]));
    EXPECT_EQ(o.value("_Message").toString().toStdString(),
              "Clear " + page->centerPlate()->channel().toString(5) + " Output Patch?");
    (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
    settle();

    // Three plates: the Dante port is the fourth, so show the first three
    // and check Dante alone.
    for (int i : {2, 3, 7}) write(sourceOf(OrvanePortInfo(OrvanePortInfo::PORT_OMNI_OUT, 0, i)).c_str(), KVariant(0u));
    struct Case {
        ORVANE::ProductType type;
        bool struck;
    };
    // No source changes between these cases, so updateSidePlate() is called by hand to apply the
    // new type.
    for (const Case& c : {Case{ORVANE::PRODUCT_RV8S, true}, Case{ORVANE::PRODUCT_RV8, false}}) {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(c.type);
        ASSERT_EQ(page->updateSidePlate(), 0);
        // With the OMNI ports freed, Dante is the only fed port and moves up from fourth place to
        // plate 0.
        EXPECT_EQ(page->sidePlate(0)->port(), dante);
        EXPECT_EQ(page->sidePlate(0)->strikeOut(), c.struck) << c.type;
    }

    // Feeding none: an empty list.
    write(sourceOf(dante).c_str(), KVariant(0u));
    page->menuClearAll();
    settle();
    ASSERT_TRUE(confirmShown());
    // The dialog opens even with nothing to clear, so whatever handles the list must accept an
    // empty one.
    EXPECT_TRUE(confirm->view()->lastOptions.value("_MMSAddress").toList().isEmpty());
}

TEST_F(PatchGridTest, OutputPortChangeAsksOnlyOverAnotherSource) {
    TestPatchOutputPage* page = openOutput();
    ASSERT_NE(page, nullptr);
    const unsigned mine = page->patchValue().toData();
    const OrvanePortInfo port(OrvanePortInfo::PORT_OMNI_OUT, 0, 5);
    Widget_PortPlate* plate = nullptr;
    // The plate is found by its port and not by its index, so the gap between the OMNI and Dante
    // groups does not matter.
    for (ORVANE::Widget_AbstractPlate* p : page->grid()->plates()) {
        Widget_PortPlate* candidate = qobject_cast<Widget_PortPlate*>(p);
        if (candidate != nullptr && candidate->port() == port) plate = candidate;
    }
    ASSERT_NE(plate, nullptr);
    write(kPatchTestConfirm, KVariant(1u));
    const unsigned other = patchWord(ORVANE::PATCH_CAT_CH, 9);
    write(sourceOf(port).c_str(), KVariant(other));
    tap(plate);
    ASSERT_TRUE(confirmShown());
    const UIWidgets::ViewOptions& o = confirm->view()->lastOptions;
    EXPECT_EQ(o.value("_ConfirmMode").toString(), QStringLiteral("ChangeAddr"));
    EXPECT_EQ(o.value("_MMSAddress").toString().toStdString(), sourceOf(port));
    // The tap offers the page's own word to the port, the reverse of the input page, where the
    // tapped plate supplies the word.
    EXPECT_EQ(o.value("_SetValue").toUInt(), mine);
    EXPECT_EQ(o.value("_Message").toString().toStdString(), "Change Output Patch?\n[" + PatchInfo(other).toString(4) +
                                                                 "] Already Patched to [" + port.toString(4) + "].");
    // The port keeps its source while the question is open; the page only hands over address and
    // value.
    EXPECT_EQ(read(sourceOf(port).c_str()).toUInt32(), other);
    (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
    settle();

    // A port that feeds nothing is patched at once.
    write(sourceOf(port).c_str(), KVariant(0u));
    tap(plate);
    EXPECT_FALSE(confirmShown());
    // The preference is still 1, so it is the empty port that lets the page write without asking.
    EXPECT_EQ(read(sourceOf(port).c_str()).toUInt32(), mine);
}

}  // namespace
