// The sends-from page: which senders a bus shows and where their strips
// stand, the addresses they bind, the scroll memory per bus category, the
// fixed AUX and the pans, the bulk actions of the menu with refused senders,
// the scroll that follows a send changed elsewhere, a swipe across a pan,
// and the name-plate refresh functions over the page's plates.
#include "OrvaneGUI/Main/ChNamePlateRefresh.h"
#include "OrvaneGUI/Main/sendStripLayout.h"
#include "selch_sends_fixture.h"

namespace {

using namespace selchsendstest;
using ORVANE::Widget_ChNamePlate;

UIWidgets::PAWidget* fromStrip(View_SelChSendFrom* p, int category, int id) { return p->strip(ch(category, id)); }

// The node comes without a leading slash, because one is put between the two parts:
// "ToMix:0/Pre:0" for input id 1 gives an address of the form
// /Mixing/InputChannel:1/ToMix:0/Pre:0. The string is returned by value, so a caller may pass its
// c_str() on within the same statement but must not keep the pointer.
std::string sendAddress(const OrvaneChInfo& sender, const char* node) {
    return sender.toString(0) + "/" + node;
}

// A strip stands at x = 30 + 650 per strip page + 80 per column, with eight columns to a page. The
// positions expected here follow from that and from which categories begin a new page, so another
// sender count or page size shifts them.
TEST_F(SelChPages, SendFromPlacesTheStripsOfAMatrixBus) {
    View_SelChSendFrom* p = openFrom(ch(C::CH_CAT_MATRIX, 0));
    ASSERT_NE(p, nullptr);
    QString title;
    EXPECT_EQ(p->getBookmarkTitle(title), 0);
    EXPECT_EQ(title, QStringLiteral("SEND FROM"));
    EXPECT_EQ(shownIds(p, C::CH_CAT_INPUT), QStringLiteral("0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15"));
    EXPECT_FALSE(shownIds(p, C::CH_CAT_STIN).isEmpty());
    EXPECT_FALSE(shownIds(p, C::CH_CAT_FX_RTN).isEmpty());
    EXPECT_EQ(shownIds(p, C::CH_CAT_AUX), QStringLiteral("0 1 2 3 4 5"));
    EXPECT_EQ(shownIds(p, C::CH_CAT_STEREO), QStringLiteral("0 1"));
    // Input 7 is the eighth column, 30 + 7 * 80 = 590, and input 8 opens the second page at 30 +
    // 650 = 680. The 16 inputs fill two pages, which puts the stereo inputs at 30 + 2 * 650 =
    // 1330. The AUX and STEREO senders start pages of their own at 30 + 3 * 650 = 1980 and 30 + 4
    // * 650 = 2630.
    const struct {
        int category, id, x;
    } kAt[] = {{C::CH_CAT_INPUT, 0, 30},   {C::CH_CAT_INPUT, 7, 590},   {C::CH_CAT_INPUT, 8, 680},
               {C::CH_CAT_STIN, 0, 1330},  {C::CH_CAT_AUX, 0, 1980},    {C::CH_CAT_STEREO, 0, 2630}};
    for (const auto& a : kAt) {
        UIWidgets::PAWidget* s = fromStrip(p, a.category, a.id);
        ASSERT_NE(s, nullptr) << a.category << "/" << a.id;
        EXPECT_EQ(s->x(), a.x) << a.category << "/" << a.id;
    }
    // Five strip pages of 650 plus 50 make 3300. The opening offset of 2600 is 4 * 650, the page
    // that holds the STEREO strips.
    EXPECT_EQ(p->baseContent()->size(), QSize(3300, 424));
    EXPECT_EQ(p->scrollArea()->offsetValue(), 2600) << "a matrix opens on its fifth strip page at first";
    // Plates round a page's first and last corners.
    auto corners = [&](int category, int id) {
        // 99 is none of the corner values expected below, so a missing plate shows up as a failed
        // comparison instead of a null dereference.
        return control(fromStrip(p, category, id), "ChName") != nullptr
                   ? qobject_cast<Widget_ChNamePlate*>(control(fromStrip(p, category, id), "ChName"))->roundedCorner()
                   : 99u;
    };
    // 4 goes with the plate that opens a strip page, 8 with the one that closes it and 0 with a
    // plate in between. Input 7 closes its page as the eighth column, while STEREO 1 gets its 8 in
    // the second column because no strip follows it.
    EXPECT_EQ(corners(C::CH_CAT_INPUT, 0), 4u);
    EXPECT_EQ(corners(C::CH_CAT_INPUT, 1), 0u);
    EXPECT_EQ(corners(C::CH_CAT_INPUT, 7), 8u);
    EXPECT_EQ(corners(C::CH_CAT_STEREO, 0), 4u);
    EXPECT_EQ(corners(C::CH_CAT_STEREO, 1), 8u) << "the last plate of all";
    EXPECT_EQ(shownIds(p, C::CH_CAT_INPUT_EXT), QString());
    // 1950 is 3 * 650, the page that starts with AUX 0. It matters to the picture alone; no
    // expectation depends on it.
    p->scrollArea()->setOffsetValue(1950);
    (void)rig::grabWidget(*p, rig::outputDir() + "/selch_sends", "from_matrix");
}

// A strip's fader carries two models: model 0 is the send into the open bus, model 1 the sender's
// own channel fader. Swapping the two would make the strip move the channel's level instead of its
// send.
TEST_F(SelChPages, SendFromBindsTheSendsIntoTheBus) {
    View_SelChSendFrom* p = openFrom(ch(C::CH_CAT_AUX, 2));
    ASSERT_NE(p, nullptr);
    UIWidgets::PAWidget* strip = fromStrip(p, C::CH_CAT_INPUT, 1);
    ASSERT_NE(strip, nullptr);
    UIWidgets::PAWidget* fader = control(strip, "ChSlider");
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->objectName(),
              QLatin1String("ChSlider_") + QString::fromStdString(ch(C::CH_CAT_INPUT, 1).toString(5)));
    ASSERT_NE(fader->modelData(0), nullptr);
    EXPECT_STREQ(fader->modelData(0)->address(), "/Mixing/InputChannel:1/ToMix:2/Level:0");
    ASSERT_NE(fader->modelData(1), nullptr);
    EXPECT_STREQ(fader->modelData(1)->address(), "/Mixing/InputChannel:1/Fader:0/Level:0");
    EXPECT_STREQ(control(strip, "ChPrePos")->modelData(0)->address(), "/Mixing/InputChannel:1/ToMix:2/Pre:0");
    // On this page the controls inside a strip carry the sender's tag too, not just the container.
    // The sends-to page differs: its fader keeps tag 0.
    for (UIWidgets::PAWidget* w : strip->findChildren<UIWidgets::PAWidget*>())
        EXPECT_EQ(w->tag(), ch(C::CH_CAT_INPUT, 1).toData()) << w->objectName().toStdString();
    // Another bus rebinds every strip.
    openFrom(ch(C::CH_CAT_MATRIX, 1));
    // The fader was fetched before the bus changed, so the page has to keep its strip widgets and
    // give them new models. If it rebuilt the strips, this pointer would dangle. An AUX sender is
    // addressed as a Mix node, not as an InputChannel.
    EXPECT_STREQ(fader->modelData(0)->address(), "/Mixing/InputChannel:1/ToMatrix:1/Level:0");
    EXPECT_STREQ(control(fromStrip(p, C::CH_CAT_AUX, 3), "ChSlider")->modelData(0)->address(),
                 "/Mixing/Mix:3/ToMatrix:1/Level:0");
}

// The offset belongs to the category of the bus, not to the single bus. The matrix is left at 1300
// and the AUX at 650; AUX 2 then takes over the 650 of AUX 1, and MATRIX 2 takes over the 1300 of
// MATRIX 1.
TEST_F(SelChPages, SendFromRemembersTheScrollOffsetPerBusCategory) {
    View_SelChSendFrom* p = openFrom(ch(C::CH_CAT_MATRIX, 0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->scrollArea()->offsetValue(), 2600);
    p->scrollArea()->setOffsetValue(1300);
    openFrom(ch(C::CH_CAT_AUX, 0));
    EXPECT_EQ(p->scrollArea()->offsetValue(), 0) << "an AUX opens at its own offset";
    p->scrollArea()->setOffsetValue(650);
    openFrom(ch(C::CH_CAT_AUX, 1));
    EXPECT_EQ(p->scrollArea()->offsetValue(), 650) << "AUX 1 to AUX 2 keeps the offset";
    openFrom(ch(C::CH_CAT_MATRIX, 1));
    EXPECT_EQ(p->scrollArea()->offsetValue(), 1300) << "where the last matrix was left";
    // The AUX offset is read while a matrix is open, so it has to be stored apart from the live
    // position of the scroll area, which is 1300 at this point.
    EXPECT_EQ(p->scrollOffset(C::CH_CAT_AUX), 650);
    EXPECT_EQ(p->scrollCategory(), (unsigned)C::CH_CAT_MATRIX);
}

// Two settings of the bus decide what a strip shows. FIXED removes the level, the slider, the pan
// and the pre/post key whatever the link state, and a pan on a VARI bus also needs the bus to be
// stereo-linked.
TEST_F(SelChPages, SendFromFixedAuxShowsKeysAndPlatesOnly) {
    pair(ch(C::CH_CAT_AUX, 0), false);
    busType(0, "FIXED");
    View_SelChSendFrom* p = openFrom(ch(C::CH_CAT_AUX, 0));
    ASSERT_NE(p, nullptr);
    // Lists the shown controls in a fixed order, so comparing the whole string catches an extra
    // control as well as a missing one. It asks the widgets afresh at each call; calls made right
    // after busType() or pair() therefore check that the open page updates without being opened
    // again.
    auto look = [&](int category, int id) {
        QStringList shown;
        for (const char* n : {"ChOn", "ChPan", "ChLevel", "ChSlider", "ChPrePos", "ChName"})
            if (shownIn(control(fromStrip(p, category, id), n), p)) shown << QString::fromLatin1(n);
        return shown.join(' ');
    };
    for (int category : {(int)C::CH_CAT_INPUT, (int)C::CH_CAT_STIN, (int)C::CH_CAT_FX_RTN})
        EXPECT_EQ(look(category, 0), QStringLiteral("ChOn ChName")) << category;
    busType(0, "VARI");
    EXPECT_EQ(look(C::CH_CAT_INPUT, 0), QStringLiteral("ChOn ChLevel ChSlider ChPrePos ChName"));
    pair(ch(C::CH_CAT_AUX, 0), true);
    EXPECT_EQ(look(C::CH_CAT_INPUT, 0), QStringLiteral("ChOn ChPan ChLevel ChSlider ChPrePos ChName"));
    EXPECT_FALSE(qobject_cast<ORVANE::Widget_Slider*>(control(fromStrip(p, C::CH_CAT_INPUT, 0), "ChPan"))->balance);
    busType(0, "FIXED");
    EXPECT_EQ(look(C::CH_CAT_INPUT, 0), QStringLiteral("ChOn ChName")) << "a fixed pair shows no pans";

    // An FX bus: pre/post keys, never pans.
    openFrom(ch(C::CH_CAT_FX_BUS, 0));
    EXPECT_EQ(look(C::CH_CAT_INPUT, 0), QStringLiteral("ChOn ChLevel ChSlider ChPrePos ChName"));
    EXPECT_EQ(shownIds(p, C::CH_CAT_AUX), QString());

    // A stereo-linked matrix: pans, with balance for stereo-linked AUX senders.
    pair(ch(C::CH_CAT_MATRIX, 0), true);
    openFrom(ch(C::CH_CAT_MATRIX, 0));
    EXPECT_EQ(look(C::CH_CAT_AUX, 0), QStringLiteral("ChOn ChPan ChLevel ChSlider ChPrePos ChName"));
    // AUX 0 is still linked from the pair() call further up. Balance goes by the link of the
    // sender, which is why input 0 has none on the same bus, while the link of the bus decides
    // whether the pan is shown at all.
    EXPECT_TRUE(qobject_cast<ORVANE::Widget_Slider*>(control(fromStrip(p, C::CH_CAT_AUX, 0), "ChPan"))->balance);
    EXPECT_FALSE(qobject_cast<ORVANE::Widget_Slider*>(control(fromStrip(p, C::CH_CAT_INPUT, 0), "ChPan"))->balance);
    pair(ch(C::CH_CAT_MATRIX, 0), false);
    EXPECT_EQ(look(C::CH_CAT_AUX, 0), QStringLiteral("ChOn ChLevel ChSlider ChPrePos ChName"));
}

// A bulk action can be refused at two levels. A refused bus stops it before any write and gives a
// negative result; a refused sender is skipped while the others are still written. In both cases
// the refusal is the one message raised.
TEST_F(SelChPages, SendFromBulkActionsSkipRefusedSenders) {
    View_SelChSendFrom* p = openFrom(ch(C::CH_CAT_AUX, 0));
    ASSERT_NE(p, nullptr);
    auto pre = [&](int input) { return read(sendAddress(ch(C::CH_CAT_INPUT, input), "ToMix:0/Pre:0").c_str()).toUInt32(); };
    // Starting from 0 makes a later 1 proof that All Pre wrote this sender, and a remaining 0
    // proof that it did not.
    for (int i = 0; i < 3; ++i) write(sendAddress(ch(C::CH_CAT_INPUT, i), "ToMix:0/Pre:0").c_str(), KVariant(0u));

    // The bus refused: nothing written, the refusal alone.
    rights.forbiddenCategory = C::CH_CAT_AUX;
    (void)warnings.take();
    EXPECT_LT(p->menuAllPre(), 0);
    settle();
    EXPECT_EQ(raisedIds(), std::vector<std::string>({"WMID_PERMISSION_DENIED"}));
    // The values are unsigned and small, so a sum of 0 means that none of the three was set.
    EXPECT_EQ(pre(0) + pre(1) + pre(2), 0u);
    EXPECT_TRUE(rights.asked.count(9) != 0);

    // One sender refused: the others written, the refusal instead of "Done".
    rights.forbiddenCategory = -1;
    // Here the bus, AUX id 0, and inputs 0 and 2 stay permitted; just input id 1 is refused.
    rights.forbidden.insert(1);
    (void)p->menuAllPre();
    settle();
    // The list holds one entry although the same id was raised in the step before, so raisedIds()
    // has to hand over what came since its last call. Comparing the whole list also rules out a
    // "Done" beside the refusal.
    EXPECT_EQ(raisedIds(), std::vector<std::string>({"WMID_PERMISSION_DENIED"}));
    EXPECT_EQ(pre(0), 1u);
    EXPECT_EQ(pre(1), 0u) << "refused";
    EXPECT_EQ(pre(2), 1u);
    rights.forbidden.clear();
    (void)p->menuAllPost();
    settle();
    EXPECT_EQ(raisedIds(), std::vector<std::string>({"WMID_MENU_GENERIC_DONE"}));
    EXPECT_EQ(pre(0) + pre(1) + pre(2), 0u);

    // Dup. STEREO: each sender's fader level into its send; All Nominal.
    const int levels[3] = {-1000, 500, -32768};
    // The three levels differ from each other, so a level copied from the wrong sender would be
    // noticed.
    for (int i = 0; i < 3; ++i)
        write(sendAddress(ch(C::CH_CAT_INPUT, i), "Fader:0/Level:0").c_str(), KVariant(levels[i]));
    (void)p->menuCopyFader();
    settle();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read(sendAddress(ch(C::CH_CAT_INPUT, i), "ToMix:0/Level:0").c_str()).toInt32(), levels[i]) << i;
    (void)p->menuAllNominal();
    settle();
    UIWidgets::PAWidget* fader = control(fromStrip(p, C::CH_CAT_INPUT, 0), "ChSlider");
    // The expected level is asked of the fader's own model instead of being written as a number,
    // so the test holds if the nominal value changes.
    EXPECT_EQ(read(sendAddress(ch(C::CH_CAT_INPUT, 0), "ToMix:0/Level:0").c_str()).toInt32(),
              fader->modelData(0)->nominalValue().toInt32());

    // A send of no channel is never written.
    EXPECT_FALSE(p->checkPermission(ch(C::CH_CAT_AUX, 0), OrvaneChInfo(-1, -1, false)));
    // An invalid channel on either side, as bus or as sender, makes the check fail; the last line
    // shows that a valid pair passes with the same rights.
    EXPECT_FALSE(p->checkPermission(OrvaneChInfo(-1, -1, false), ch(C::CH_CAT_INPUT, 0)));
    EXPECT_TRUE(p->checkPermission(ch(C::CH_CAT_AUX, 0), ch(C::CH_CAT_INPUT, 0)));
}

TEST_F(SelChPages, SendFromCopyAndPasteTheBusSends) {
    View_SelChSendFrom* p = openFrom(ch(C::CH_CAT_AUX, 0));
    ASSERT_NE(p, nullptr);
    // Menu items are fetched by position: 7 is Paste and 0 is All Pre. Inserting an item before
    // them breaks these checks. The menu is also fetched anew each time, because whether Paste is
    // enabled depends on the copy buffer and the open bus.
    EXPECT_FALSE(p->getContextMenu().getItem(7)->enabled) << "Paste with nothing buffered";
    // The source send gets -1200 and the same sender's send into the target bus gets 0, so a -1200
    // read there later can only come from the paste.
    write(sendAddress(ch(C::CH_CAT_INPUT, 2), "ToMix:0/Level:0").c_str(), KVariant(-1200));
    write(sendAddress(ch(C::CH_CAT_INPUT, 2), "ToMix:1/Level:0").c_str(), KVariant(0));
    (void)warnings.take();
    EXPECT_GE(p->menuCopy(), 0);
    const std::vector<std::string> copied = warnings.take();
    ASSERT_EQ(copied.size(), 1u);
    // The 15 characters are the message id and its "|" separator; the name of the copied bus is
    // then looked for in the whole text.
    EXPECT_EQ(copied[0].substr(0, 15), "WMID_MENU_COPY|");
    EXPECT_NE(copied[0].find(ch(C::CH_CAT_AUX, 0).toString(5)), std::string::npos) << copied[0];
    EXPECT_EQ(ORVANE::OrvaneCopyBuffer::bufferedType(nullptr), 13);

    openFrom(ch(C::CH_CAT_AUX, 1));
    const bool accepted = ORVANE::OrvaneCopyBuffer::canPasteCh(ch(C::CH_CAT_AUX, 1));
    ASSERT_TRUE(accepted) << "one AUX's sends onto another";
    EXPECT_TRUE(p->getContextMenu().getItem(7)->enabled);
    EXPECT_GE(p->menuPaste(), 0);
    settle();
    EXPECT_EQ(read(sendAddress(ch(C::CH_CAT_INPUT, 2), "ToMix:1/Level:0").c_str()).toInt32(), -1200);
    const std::vector<std::string> pasted = raisedIds();
    ASSERT_EQ(pasted.size(), 1u);
    // Either message passes, so the test leaves open whether the paste counts as complete or
    // partial. The level read above is what proves that the send arrived.
    EXPECT_TRUE(pasted[0] == "WMID_MENU_PASTE" || pasted[0] == "WMID_MENU_CH_PASTE_PARTIALLY") << pasted[0];
    // An AUX bus offers All Pre and All Post (only a SUB does not).
    EXPECT_TRUE(p->getContextMenu().getItem(0)->enabled) << "All Pre";
    // Nothing that fits a matrix: Paste stays off and fails if asked.
    ASSERT_GE(ORVANE::OrvaneCopyBuffer::copyCH(ORVANE::OrvaneCopyBuffer::COPYTYPE_EQ, ch(C::CH_CAT_INPUT, 0)), 0);
    // The copy of an input's EQ has replaced the AUX sends in the buffer, and that content does
    // not fit a matrix bus.
    openFrom(ch(C::CH_CAT_MATRIX, 0));
    EXPECT_FALSE(p->getContextMenu().getItem(7)->enabled);
    (void)warnings.take();
    EXPECT_LT(p->menuPaste(), 0);
    EXPECT_TRUE(raised("WMID_OPERATION_FAILED"));
}

TEST_F(SelChPages, SendFromFollowsASendChangedElsewhere) {
    View_SelChSendFrom* p = openFrom(ch(C::CH_CAT_AUX, 0));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->scrollArea()->offsetValue(), 0);
    // Input 12 stands in the fifth column of the second strip page, at 680 + 4 * 80 = 1000.
    // Bringing it into view therefore means an offset of one page, 650.
    UIWidgets::PAWidget* fader = control(fromStrip(p, C::CH_CAT_INPUT, 12), "ChSlider");
    ASSERT_NE(fader, nullptr);
    fader->setFocus(Qt::OtherFocusReason);
    // The page follows the send whose fader has the focus, so the writes must wait until the focus
    // has arrived.
    ASSERT_TRUE(rig::pumpUntil([&] { return p->focusWidget() == fader; }, 3000));
    // Another send leaves the view where it is.
    write(sendAddress(ch(C::CH_CAT_INPUT, 3), "ToMix:0/Level:0").c_str(), KVariant(-600));
    EXPECT_FALSE(p->scrollArea()->isAnimating());
    write(sendAddress(ch(C::CH_CAT_INPUT, 12), "ToMix:0/Level:0").c_str(), KVariant(-500));
    EXPECT_TRUE(rig::pumpUntil([&] { return p->scrollArea()->offsetValue() == 650; }, 3000));
}

TEST_F(SelChPages, SendFromSwipeAcrossAPanScrollsAndLeavesThePan) {
    pair(ch(C::CH_CAT_AUX, 0), true);
    View_SelChSendFrom* p = openFrom(ch(C::CH_CAT_AUX, 0));
    ASSERT_NE(p, nullptr);
    auto* pan = qobject_cast<UIWidgets::PASlider2*>(control(fromStrip(p, C::CH_CAT_INPUT, 3), "ChPan"));
    ASSERT_NE(pan, nullptr);
    ASSERT_TRUE(shownIn(pan, p));
    // The pan must not claim touch drags for itself. If it did, the swipe would change the pan and
    // the strips would stay where they are.
    EXPECT_FALSE(pan->touchDragEnable());
    const KVariant before = pan->modelData(0)->value();
    const int offset = p->scrollArea()->offsetValue();
    // As Qt delivers them: what the pan ignores goes on to its parents.
    auto send = [&](QEvent::Type type, int x, Qt::MouseButtons buttons) {
        // The position is local to the pan and runs far past its left edge, down to 39 - 200 =
        // -161. That matches Qt's behaviour, where the widget that took the press keeps receiving
        // the moves. On release the button is no longer among the held buttons, hence NoButton
        // there.
        QMouseEvent e(type, QPointF(x, 15), Qt::LeftButton, buttons, Qt::NoModifier);
        (void)QCoreApplication::sendEvent(pan, &e);
    };
    send(QEvent::MouseButtonPress, 39, Qt::LeftButton);
    // Moves closer than 30 ms apart are merged: the clock steps between them.
    for (int dx = 20; dx <= 200; dx += 20) {
        rig::advanceMs(40);
        send(QEvent::MouseMove, 39 - dx, Qt::LeftButton);
    }
    // Read before the release, so that the movement during the drag is measured and not whatever
    // the page does once the finger lifts.
    const int during = p->scrollArea()->offsetValue();
    send(QEvent::MouseButtonRelease, 39 - 200, Qt::NoButton);
    settle();
    EXPECT_GT(during, offset) << "the strips moved with the finger";
    EXPECT_TRUE(pan->modelData(0)->value() == before) << "the pan kept its value";
}

TEST_F(SelChPages, NamePlatesAreCollectedOnceAndRefreshed) {
    View_SelChSendFrom* p = openFrom(ch(C::CH_CAT_AUX, 0));
    ASSERT_NE(p, nullptr);
    // This count takes every child of the content as a strip. Any other child placed there would
    // break the comparison with the plates.
    const int strips = (int)p->baseContent()->children().size();
    EXPECT_EQ(p->namePlates().size(), strips) << "one plate per strip";
    QVector<Widget_ChNamePlate*> twice;
    EXPECT_EQ(ORVANE::collectChNamePlates(twice, p), 0);
    EXPECT_EQ(ORVANE::collectChNamePlates(twice, p), 0);
    // Collecting appends to the list and neither clears it nor looks for duplicates, so the second
    // pass repeats the first from index strips on. A caller that wants a fresh list has to clear
    // it first.
    ASSERT_EQ(twice.size(), 2 * strips);
    EXPECT_EQ(twice[0], twice[strips]);
    EXPECT_EQ(twice[0]->channel(), ch(C::CH_CAT_INPUT, 0)) << "in child order";
    const unsigned paints = twice[0]->contentPaints();
    EXPECT_EQ(ORVANE::refreshChNamePlateConditions(twice), 0);
    EXPECT_EQ(ORVANE::refreshChNamePlateCaches(twice), 0);
    EXPECT_TRUE(twice[0]->cacheRedrawMark() || twice[0]->contentPaints() >= paints);
    // An empty list and a null page are no errors: the functions return 0 and leave the list
    // empty.
    QVector<Widget_ChNamePlate*> none;
    EXPECT_EQ(ORVANE::refreshChNamePlateConditions(none), 0);
    EXPECT_EQ(ORVANE::refreshChNamePlateCaches(none), 0);
    EXPECT_EQ(ORVANE::collectChNamePlates(none, nullptr), 0);
    EXPECT_TRUE(none.isEmpty());
}

// The older family's sends-from page on its own: its strip counts and
// visibility table, without a GUI root.
class OlderSendFromPage : public View_SelChSendFrom {
public:
    OlderSendFromPage(UIWidgets::ViewInfo& info, QWidget* parent) : View_SelChSendFrom(info, parent) {}
    // Sets the bus and nothing more. The strips keep their old visibility until setVisibleBaseCh()
    // is called, as the test below does after each change.
    void setBus(const OrvaneChInfo& bus) { m_chInfo = bus; }
};

class OlderSendFrom : public ::testing::Test {
protected:
    static void SetUpTestSuite() { (void)rig::app(); }
    // The product type is set first and OrvaneChInfo reset after it. TearDown() repeats that order
    // with PRODUCT_NONE, so that later tests do not run as this product.
    void SetUp() override {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_ZO5);
        OrvaneChInfo::test_ResetProductType();
    }
    void TearDown() override {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_NONE);
        OrvaneChInfo::test_ResetProductType();
    }
};

TEST_F(OlderSendFrom, SubBusShowsItsSendersWithoutPrePost) {
    UIWidgets::DefaultViewHolder<OlderSendFromPage> holder(nullptr, "LayerMain", "View_SelChSendFrom", true);
    std::unique_ptr<UIWidgets::View> view(holder.createInstance(nullptr));
    // The subclass has no Q_OBJECT macro, so qobject_cast cannot be used for it. The static cast
    // holds because the holder is instantiated for exactly this type.
    auto* p = static_cast<OlderSendFromPage*>(view.get());
    ASSERT_NE(p->baseContent(), nullptr);
    // The strips for all 71 senders exist from the start, before a bus is set; choosing a bus only
    // shows or hides them.
    EXPECT_EQ(p->baseContent()->children().size(), 32 + 8 + 4 + 4 + 8 + 12 + 2 + 1) << "every sender the family has";
    const struct {
        int bus;
        const char* categories;  // shown sender categories
        bool prePost;
    } kCases[] = {{C::CH_CAT_SUB, "3 4 5 6 10", false},
                  {C::CH_CAT_AUX, "3 4 5 6", true},
                  {C::CH_CAT_FX_RTN, "3 4 5", true},
                  {C::CH_CAT_MATRIX, "9 10 12 13", false}};
    for (const auto& c : kCases) {
        p->setBus(ch(c.bus, 0));
        ASSERT_EQ(p->setVisibleBaseCh(), 0);
        QStringList shown;
        for (int category = 0; category < 16; ++category)
            if (!shownStripIds(p, category).isEmpty()) shown << QString::number(category);
        EXPECT_EQ(shown.join(' '), QString::fromLatin1(c.categories)) << "bus " << c.bus;
        // The pre/post key is read from a strip that the bus shows. The matrix case has no input
        // strips, its list starting with category 9, so an AUX strip is taken there.
        const OrvaneChInfo first(c.categories[0] == '9' ? C::CH_CAT_AUX : C::CH_CAT_INPUT, 0, false);
        EXPECT_EQ(shownInPage(stripControl(p->strip(first), "ChPrePos"), p), c.prePost) << "bus " << c.bus;
    }
    // On a SUB page only the AUX-extension senders may start a strip page;
    // after 48 senders they start one without a skipped page.
    p->setBus(ch(C::CH_CAT_SUB, 0));
    (void)p->setVisibleBaseCh();
    // 48 senders fill six pages of eight, so the next strip opens the seventh page at 30 + 6 * 650
    // = 3930.
    EXPECT_EQ(p->strip(ch(C::CH_CAT_AUX_EXT, 0))->x(), 30 + 6 * 650);
    // With 3 strips the page is part filled and a break is wanted. With 8 it is exactly full, the
    // next strip starts a page anyway, and a further break would leave an empty page.
    EXPECT_TRUE(p->isJumpPageCategory(C::CH_CAT_AUX_EXT, 3));
    EXPECT_FALSE(p->isJumpPageCategory(C::CH_CAT_AUX_EXT, 8));
    EXPECT_FALSE(p->isJumpPageCategory(C::CH_CAT_STIN, 3));
    p->setBus(ch(C::CH_CAT_AUX, 0));
    EXPECT_FALSE(p->isJumpPageCategory(C::CH_CAT_AUX_EXT, 3));
}

}  // namespace
