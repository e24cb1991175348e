// The bus setup page: its layout and lines, the buttons as mirrors of the
// store, the writes of its presses through the link control and as
// parameters, a refused link, and the older family's reduced binding.
#include <string.h>

#include "MMSFunc/MMSFunction.h"
#include "setting_fixture.h"

namespace {

using namespace settingtest;

const char kMix0Relation[] = "/Mixing/Mix:0/Signal:0/Relation:0";
// The second bus of the pair MIX 1/2. Linking concerns both buses, while the page's buttons follow
// the first one.
const char kMix1Relation[] = "/Mixing/Mix:1/Signal:0/Relation:0";
const char kMix0Pre[] = "/Mixing/Mix:0/SendPoint:0/Pre:0";
const char kMix0BusType[] = "/Mixing/Mix:0/BusType:0";

// A std::string must not be built from a null pointer, so a value without text becomes a marker
// that shows up in the failure message.
std::string busText(const KVariant& v) { return v.toString() != nullptr ? v.toString() : "<no text>"; }

// Refuses every write of a bus relation.
class RefuseBusRelation : public MMSFUNC::IUserLevelFilter {
public:
    // The match needs a path without element numbers: "Signal:0/Relation:0" would not contain the
    // text searched for. An address that yields no path is let through, and the second argument
    // plays no part.
    bool isPermitted(const MMSFUNC::MMSAddress& address, unsigned char) override {
        char path[64] = {0};
        if (address.getAddress(path, sizeof path) < 0) return true;
        return strstr(path, "Signal/Relation") == nullptr;
    }
};

// Opens the bus page before each test body, so the tests start from a page that already mirrors
// the store.
class BusTest : public SettingTest {
protected:
    // Finds a button of the page by its tag; a tag without a button gives nullptr, which the
    // layout test uses to show that a key is absent.
    PAButton* key(unsigned int tag) const { return buttonOf(page, tag); }
    void SetUp() override {
        SettingTest::SetUp();
        if (HasFatalFailure()) return;
        page = openBus();
        // A fatal failure in SetUp keeps the test body from running, so the tests use page without
        // checking it again.
        ASSERT_NE(page, nullptr);
    }
    View_SettingBus* page = nullptr;
};

TEST_F(BusTest, TheHeaderRowsAndLinesStandWhereTheLayoutSays) {
    EXPECT_EQ(page->objectName(), QStringLiteral("View_SettingBus"));
    const struct {
        QRect at;
        const char* text;
        unsigned int font;
        unsigned int align;
    } labels[] = {{{139, 89, 190, 37}, "Signal Type", 12, 0x84},
                  {{363, 90, 310, 34}, "Pre Fader Send Point / Bus Type", 12, 0x84},
                  {{686, 90, 78, 34}, "Pan Link", 12, 0x84},
                  {{355, 121, 102, 15}, "Vari", 6, 0x84},
                  {{457, 121, 102, 15}, "Vari", 6, 0x84},
                  {{30, 145, 90, 42}, "MIX 1/2", 12, 0x81},
                  {{30, 198, 90, 42}, "MIX 3/4", 12, 0x81},
                  {{30, 251, 90, 42}, "MIX 5/6", 12, 0x81},
                  {{30, 304, 90, 42}, "MTRX 1/2", 12, 0x81}};
    // Direct children alone, without the page's title label, so that the count below covers just
    // the labels in the table.
    QList<PALabel*> shown;
    for (PALabel* l : page->findChildren<PALabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (l->objectName() != QLatin1String("TitleLabel")) shown << l;
    ASSERT_EQ(shown.size(), 9);
    for (const auto& want : labels) {
        SCOPED_TRACE(want.text);
        // The position identifies a label, since "Vari" stands there twice with the same text,
        // font and alignment. The order of the children does not matter.
        auto it = std::find_if(shown.begin(), shown.end(), [&](PALabel* l) { return l->geometry() == want.at; });
        ASSERT_NE(it, shown.end());
        EXPECT_EQ((*it)->title(), QLatin1String(want.text));
        EXPECT_EQ((*it)->titleFontId(), want.font);
        EXPECT_EQ((*it)->alignment(), want.align);
        EXPECT_EQ((*it)->titleColor(), QColor("#bebebe"));
    }
    // The rows are 53 pixels apart and start at the same heights as the row labels in the table
    // above.
    const int rows[4] = {145, 198, 251, 304};
    // A sample of 15 of the 23 keys. The image follows the place in the group: "Pre Fader" has the
    // centre image in the MIX row, where "Fixed" follows it, and the right-hand one in the matrix
    // row, where it is the last.
    const struct {
        unsigned int tag;
        int x, width;
        const char* text;
        const char* offImage;
    } keys[] = {{2, 136, 94, "Stereo", ":/Common/Button/bt_l_off"},      {6, 230, 94, "Mono x2", ":/Common/Button/bt_r_off"},
                {26, 355, 102, "Pre EQ", ":/Common/Button/bt_l_off"},    {32, 457, 102, "Pre Fader", ":/Common/Button/bt_c_off"},
                {38, 559, 102, "Fixed", ":/Common/Button/bt_r_off"},     {14, 688, 78, "LINK", ":/Common/Button/bt_off"},
                {3, 136, 94, "Stereo", ":/Common/Button/bt_l_off"},      {15, 688, 75, "LINK", ":/Common/Button/bt_off"},
                {28, 355, 102, "Pre EQ", ":/Common/Button/bt_l_off"},    {40, 559, 102, "Fixed", ":/Common/Button/bt_r_off"},
                {10, 136, 94, "Stereo", ":/Common/Button/bt_l_off"},     {12, 230, 94, "Mono x2", ":/Common/Button/bt_r_off"},
                {30, 355, 102, "Pre EQ", ":/Common/Button/bt_l_off"},    {36, 457, 102, "Pre Fader", ":/Common/Button/bt_r_off"},
                {24, 688, 75, "LINK", ":/Common/Button/bt_off"}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.tag);
        PAButton* b = key(k.tag);
        ASSERT_NE(b, nullptr);
        // The tags do not give the row by arithmetic, so they are listed. A tag not named here
        // counts as row 3, the matrix; a key added to the table for another row must be added here
        // too. Tag 40, for example, gives row 2 and y = 251.
        const int row = k.tag == 2 || k.tag == 6 || k.tag == 26 || k.tag == 32 || k.tag == 38 || k.tag == 14 ? 0
                        : k.tag == 3 || k.tag == 15                                                         ? 1
                        : k.tag == 28 || k.tag == 40                                                        ? 2
                                                                                                            : 3;
        EXPECT_EQ(b->geometry(), QRect(k.x, rows[row], k.width, 42));
        EXPECT_EQ(b->title(), QLatin1String(k.text));
        EXPECT_STREQ(b->paintState(0)->background, k.offImage);
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(key(41), nullptr) << "MIX 7/8 does not exist";
    EXPECT_EQ(key(37), nullptr);
    EXPECT_EQ(page->findChildren<PAButton*>(QString(), Qt::FindDirectChildrenOnly).size(), 24) << "23 and the return";

    const QImage shot = rig::grabWidget(*page, rig::outputDir(), "bus_setup");
    const QColor line("#808080");
    // Samples of the vertical line at x = 125, with its two ends at 99 and 351; the pixel at 98 is
    // checked further down to lie outside it.
    for (int y : {99, 120, 200, 351}) EXPECT_EQ(shot.pixelColor(125, y), line) << y;
    // Each horizontal line runs 6 pixels above its row, as 145 - 6 = 139. It covers x = 30 to 774,
    // so the neighbours 29 and 775 must have another colour.
    for (int y : {139, 192, 245, 298}) {
        for (int x : {30, 400, 774}) EXPECT_EQ(shot.pixelColor(x, y), line) << x << "," << y;
        EXPECT_NE(shot.pixelColor(29, y), line) << y;
        EXPECT_NE(shot.pixelColor(775, y), line) << y;
    }
    EXPECT_NE(shot.pixelColor(125, 98), line);
    EXPECT_EQ(shot.pixelColor(32, 150), QColor("#242424")) << "the row label's ground";
    EXPECT_EQ(page->setDefaultFocus(), (kerr_t)0x80000000) << "no scroll area here";
}

// Writes the relation straight to the store, with no press, so the buttons can change here just by
// following it.
TEST_F(BusTest, TheRelationLightsTheSignalTypeAndEnablesTheLink) {
    // A mono pair at the start: "Mono x2" is lit and LINK cannot be pressed.
    EXPECT_EQ(key(2)->currentState(), 0);
    EXPECT_EQ(key(6)->currentState(), 1);
    EXPECT_FALSE(key(14)->isEnabled());
    // 128 in the first bus's relation makes the pair read as stereo, and 0 below turns it back to
    // mono.
    write(kMix0Relation, KVariant(128u));
    EXPECT_EQ(key(2)->currentState(), 1);
    EXPECT_EQ(key(6)->currentState(), 0);
    EXPECT_TRUE(key(14)->isEnabled());
    EXPECT_EQ(key(3)->currentState(), 0) << "the other pairs stay";
    write(kMix0Relation, KVariant(0u));
    EXPECT_EQ(key(2)->currentState(), 0);
    EXPECT_FALSE(key(14)->isEnabled());

    // A change of the second bus of a pair touches no button.
    (void)key(2)->changeState(1, false);
    // Data bound to the second bus, to be handed to the page's two handlers directly instead of
    // waiting for a change in the store.
    ModelFramework::TempModelData odd;
    ASSERT_GE(page->modelData(odd, QString::fromLatin1(kMix1Relation)), 0);
    ASSERT_TRUE(odd.isValid());
    EXPECT_EQ(page->changeSignalType(odd, ORVANE::OrvaneChInfo::CH_CAT_AUX), 0);
    EXPECT_EQ(page->changePanLink(odd, ORVANE::OrvaneChInfo::CH_CAT_AUX), 0);
    // Key 2 was switched on by hand while key 6 was lit, a state that does not match the mono
    // relation. Had a handler set the pair's buttons anew, one of them would have gone off.
    EXPECT_EQ(key(2)->currentState(), 1);
    EXPECT_EQ(key(6)->currentState(), 1);
}

TEST_F(BusTest, StereoPairsAMonoPairOnceAndMonoBreaksIt) {
    // The test needs a mono pair to start with; on a stereo one the first press would have nothing
    // to do.
    ASSERT_FALSE(page->linkControl().isStereoLink(ORVANE::OrvaneChInfo(9, 0, false)));
    click(key(2));
    settle();
    EXPECT_TRUE(page->linkControl().isStereoLink(ORVANE::OrvaneChInfo(9, 0, false)));
    EXPECT_EQ(key(2)->currentState(), 1);
    EXPECT_EQ(key(6)->currentState(), 0);
    EXPECT_TRUE(key(14)->isEnabled());
    // Both relations are kept to compare after the second press, which must leave the existing
    // link as it is and not make a new one with other values.
    const KVariant left = read(kMix0Relation), right = read(kMix1Relation);
    click(key(2));
    settle();
    EXPECT_TRUE(read(kMix0Relation) == left);
    EXPECT_TRUE(read(kMix1Relation) == right);
    EXPECT_EQ(key(2)->currentState(), 1) << "an active choice stays on";

    // The pan link of the pair, then Mono x2.
    click(key(14));
    settle();
    EXPECT_TRUE(page->linkControl().isPanLink(ORVANE::OrvaneChInfo(9, 0, false)));
    EXPECT_EQ(key(14)->currentState(), 1);
    // Breaking the pair also disables LINK, so the pan link had to be pressed while the pair was
    // still stereo.
    click(key(6));
    settle();
    EXPECT_FALSE(page->linkControl().isStereoLink(ORVANE::OrvaneChInfo(9, 0, false)));
    EXPECT_EQ(key(2)->currentState(), 0);
    EXPECT_EQ(key(6)->currentState(), 1);
    EXPECT_FALSE(key(14)->isEnabled());
}

TEST_F(BusTest, SendPointAndBusTypeWriteTheFirstBusOfThePair) {
    // A stereo pair with its send point at 100, which lights "Pre Fader". LINK is visible at
    // first, so its hiding below is a change.
    write(kMix0Relation, KVariant(128u));
    write(kMix0Pre, KVariant(100u));
    page->eventRefresh();
    EXPECT_EQ(key(32)->currentState(), 1);
    EXPECT_TRUE(key(14)->isVisible());

    // "Fixed" writes the bus type and nothing else. The 100 stays in the store, yet the "Pre
    // Fader" key goes off, because the bus type decides first.
    click(key(38));
    settle();
    EXPECT_EQ(busText(read(kMix0BusType)), "FIXED");
    EXPECT_EQ(read(kMix0Pre).toUInt32(), 100u) << "Fixed leaves the send point";
    EXPECT_EQ(key(38)->currentState(), 1);
    EXPECT_EQ(key(32)->currentState(), 0);
    EXPECT_FALSE(key(14)->isVisible()) << "a fixed bus has no pan link";

    // Leaving "Fixed" through a send point key takes two writes: the bus type goes back to VARI
    // and the send point to 50.
    click(key(26));
    settle();
    EXPECT_EQ(busText(read(kMix0BusType)), "VARI");
    EXPECT_EQ(read(kMix0Pre).toUInt32(), 50u);
    EXPECT_EQ(key(26)->currentState(), 1);
    EXPECT_EQ(key(38)->currentState(), 0);
    EXPECT_TRUE(key(14)->isVisible());

    // The matrix has no bus type: its send point alone.
    click(key(36));
    settle();
    EXPECT_EQ(read("/Mixing/Matrix:0/SendPoint:0/Pre:0").toUInt32(), 100u);
    EXPECT_EQ(key(36)->currentState(), 1);
    EXPECT_EQ(key(30)->currentState(), 0);

    // The choices are 0 for Pre EQ, 1 for Pre Fader and 2 for Fixed. FIXED appears with 50 and
    // with 100 to show that the send point does not count then.
    const struct {
        const char* busType;
        unsigned int pre;
        unsigned int choice;
    } decodes[] = {{"VARI", 50, 0}, {"VARI", 100, 1}, {"FIXED", 50, 2}, {"FIXED", 100, 2}};
    for (const auto& d : decodes) {
        // The length takes in the terminating zero: 5 for "VARI", 6 for "FIXED".
        write(kMix0BusType, KVariant(d.busType, (unsigned int)strlen(d.busType) + 1));
        write(kMix0Pre, KVariant(d.pre));
        EXPECT_EQ(page->getBusType(9, 0), d.choice) << d.busType << " " << d.pre;
    }
    // The last case left FIXED and 100 in the store, which decode to 2, so this 1 does not come
    // from the MIX bus.
    EXPECT_EQ(page->getBusType(3, 0), 1u) << "other categories";
    EXPECT_EQ(page->getSendPointBusType(nullptr, nullptr, 0), (unsigned int)View_SettingBus::CHOICE_NONE);
    // 4 is none of the choices 0 to 2 decoded above, so the call reports failure.
    EXPECT_EQ(page->setSendPointBusType("/Mixing/Mix:%0/SendPoint:0/Pre:0", nullptr, 0, 4), (kerr_t)0x80000000);
}

// The store keeps the send point on its steps (a 77 is stored as 50), so
// neither value shows where the send point cannot be read.
TEST_F(BusTest, ASendPointThatCannotBeReadChoosesNone) {
    writeFromDeviceControl("Mixing", "Mix/SendPoint/Pre", KVariant(77u));
    settle();
    EXPECT_EQ(read(kMix0Pre).toUInt32(), 50u);
    // The index replaces %0, and the MIX buses run from 0 to 5, so 6 is the first one past the end
    // and has no value to read.
    EXPECT_EQ(page->getSendPointBusType("/Mixing/Mix:%0/SendPoint:0/Pre:0", "/Mixing/Mix:%0/BusType:0", 6),
              (unsigned int)View_SettingBus::CHOICE_NONE)
        << "no seventh bus";
    // The same for the matrix, whose pair has the indices 0 and 1, here without a bus type
    // address.
    EXPECT_EQ(page->getSendPointBusType("/Mixing/Matrix:%0/SendPoint:0/Pre:0", nullptr, 2),
              (unsigned int)View_SettingBus::CHOICE_NONE);
}

TEST_F(BusTest, AUserWhoMayNotLinkGetsOneWarningAndTheButtonGoesBackOff) {
    (void)warnings.take();
    RefuseBusRelation refuse;
    // The filter is global and refuse lives on this stack, so the previous filter must be back
    // before the test returns. Until then the checks are EXPECTs: an ASSERT would leave early with
    // a pointer to the dead filter still installed.
    MMSFUNC::IUserLevelFilter* previous = MMSFUNC::setUserLevelFilter(&refuse);
    // First the link control alone, on buses 2 and 3 of the second pair: the refusal comes back as
    // an error code and raises one warning.
    EXPECT_EQ(page->linkControl().makeStereoLink(ORVANE::OrvaneChInfo(9, 2, false), ORVANE::OrvaneChInfo(9, 3, false)),
              (kerr_t)0x8000000e);
    settle();
    // Taking the warnings also empties the list, so the count after the press starts from zero.
    EXPECT_EQ(warnings.take().size(), 1u);
    // Now the same refusal through the button. The press toggles the key at once, so the page has
    // to set it back when the link fails.
    click(key(3));
    settle();
    (void)MMSFUNC::setUserLevelFilter(previous);
    EXPECT_EQ(key(3)->currentState(), 0);
    EXPECT_EQ(key(7)->currentState(), 1);
    EXPECT_FALSE(page->linkControl().isStereoLink(ORVANE::OrvaneChInfo(9, 2, false)));
    const std::vector<std::string> raised = warnings.take();
    ASSERT_EQ(raised.size(), 1u);
    // Compares just the start of the warning, its identifier; whatever text follows does not
    // matter.
    EXPECT_EQ(raised[0].compare(0, strlen("WMID_PERMISSION_DENIED"), "WMID_PERMISSION_DENIED"), 0) << raised[0];
}

// Built on the plain fixture, because the page is opened under another name and for another
// product than BusTest opens it.
TEST_F(SettingTest, TheOlderFamilyBindsFourSlotsAndLeavesTheMatrixKeysUnconnected) {
    View_SettingBus* kr = openAs<View_SettingBus>("View_SettingBusKR", ORVANE::PRODUCT_ZA1);
    ASSERT_NE(kr, nullptr);
    // The two loops split the slots 0 to 7 between them: four have a parameter name, the other
    // four stay empty.
    for (unsigned int slot : {0u, 1u, 3u, 4u}) EXPECT_FALSE(kr->parameterName(slot).isEmpty()) << slot;
    for (unsigned int slot : {2u, 5u, 6u, 7u}) EXPECT_TRUE(kr->parameterName(slot).isEmpty()) << slot;
    EXPECT_NE(kr->findChild<UIWidgets::PAWidget*>(QStringLiteral("ScrollArea")), nullptr);
    PAButton* levelLink = kr->findChild<PAButton*>(QStringLiteral("LINK"));
    ASSERT_NE(levelLink, nullptr);
    EXPECT_EQ(levelLink->geometry(), QRect(638, 360, 75, 42));
    // A press on an unconnected key keeps the toggle; a connected one finds
    // the pair mono and puts its key back.
    PAButton* matrixLink = buttonOf(kr, 24);
    PAButton* auxLink = buttonOf(kr, 14);
    ASSERT_NE(matrixLink, nullptr);
    ASSERT_NE(auxLink, nullptr);
    // Both keys are enabled by hand, as a disabled button would take no press and the two outcomes
    // could not be compared.
    matrixLink->setEnabled(true);
    auxLink->setEnabled(true);
    click(matrixLink);
    click(auxLink);
    settle();
    EXPECT_EQ(matrixLink->currentState(), 1);
    EXPECT_EQ(auxLink->currentState(), 0);
    (void)rig::grabWidget(*kr, rig::outputDir(), "bus_setup_older_family");
}

}  // namespace
