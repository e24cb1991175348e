// The scene fade-time page in the console GUI root over the device
// control's scene banks: its grid and screen, the plates' switches with
// their stereo partners, store mode against edit mode (pairs and names from
// the stored scene) and the stored scene's copy going with the page.
#include "MMSFunc/FieldCache.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/Service/View_ServiceFadeTime.h"
#include "OrvaneGUI/Service/Widget_ChNamePlateFadeTime.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "scene_page_fixture.h"

using ORVANE::OrvaneChInfo;
using ORVANE::View_ServiceFadeTime;
using ORVANE::Widget_ChNamePlate;
using ORVANE::Widget_ChNamePlateFadeTime;

namespace {

// Packs a channel with the category from bit 26 up and the id in bits 20 to 25. Category 1 with id
// 3 gives 0x04000000 | 0x00300000 = 0x04300000. An id above 63 would run into the category bits.
unsigned int fadePacked(int category, int id) { return ((unsigned int)category << 26) | ((unsigned int)id << 20); }
OrvaneChInfo fadeChannel(int category, int id) { return OrvaneChInfo(fadePacked(category, id)); }

// Adds the fade-time page and a link control to the scene fixture. Tests change links, names or
// scenes first, open the page with openFade(), and then compare its plates with the model values
// that fading() reads.
class FadeTimeTest : public scenepage::ScenePageTest {
protected:
    void SetUp() override {
        scenepage::ScenePageTest::SetUp();
        // An ASSERT in the base SetUp() returns only from that function, so without this check the
        // lines below would go on with a root that may not exist.
        if (HasFatalFailure()) return;
        m_Holder.reset(ORVANE::createServiceHolder(nullptr, "LayerLibrary", "View_ServiceFadeTime", true));
        ASSERT_NE(m_Holder, nullptr);
        ASSERT_EQ(root->addViewHolder(*m_Holder), 0);
        ASSERT_EQ(m_Link.initialize(m_Fields), 0);
    }
    void TearDown() override {
        (void)root->closeView(QStringLiteral("LayerLibrary"), QString());
        // Lets the events posted by the close reach the page while the root is still up.
        rig::pumpPosted();
        scenepage::ScenePageTest::TearDown();
        // The root was given this holder by reference, so the holder is released only after the
        // base fixture has been torn down.
        m_Holder.reset();
    }
    View_ServiceFadeTime* fadePage() const { return qobject_cast<View_ServiceFadeTime*>(m_Holder->instance()); }
    // Store mode needs no scene. With a number the page also gets the handle of that stored scene
    // from bank A, which edit mode takes its pairs and names from. The result can be null, so
    // callers check it.
    View_ServiceFadeTime* openFade(bool storeMode, const char* number = nullptr) {
        UIWidgets::ViewOptions options;
        options.insert(QStringLiteral("_StoreMode"), storeMode);
        options.insert(QStringLiteral("_Bank"), 0);
        if (number != nullptr) {
            const MMSFUNC::ListItemHandle h = bank(SceneItemCacheList::BANK_A).find(number);
            EXPECT_TRUE(h.isValid()) << number;
            options.insert(QStringLiteral("_Handle"), QVariant::fromValue(h));
        }
        EXPECT_GE(root->openView(QStringLiteral("View_ServiceFadeTime"), options), 0);
        View_ServiceFadeTime* p = fadePage();
        EXPECT_NE(p, nullptr);
        if (p != nullptr) EXPECT_TRUE(rig::pumpUntil([&] { return p->isVisible(); }, 5000));
        rig::pumpPosted();
        return p;
    }
    static Widget_ChNamePlate* plateOf(View_ServiceFadeTime& p, const OrvaneChInfo& channel) {
        for (Widget_ChNamePlate* plate : p.namePlates())
            if (plate->channel() == channel) return plate;
        return nullptr;
    }
    unsigned int fading(const OrvaneChInfo& channel) {
        const QString address = QString::fromLatin1(View_ServiceFadeTime::kFadingOnAddress)
                                    .arg(QString::fromStdString(channel.toString(1)));
        // Read from the root's model and not from a plate, so the value also shows whether a
        // partner was switched along.
        return root->getModelValue(address).toUInt32();
    }
    // Waits until the change has come back to the models.
    void link(int category, int a, int b) {
        // The count is taken before the link is made; taken afterwards it might already include
        // the change, and the wait would run into its timeout.
        const long before = paramChanges();
        ASSERT_EQ(m_Link.makeStereoLink(fadeChannel(category, a), fadeChannel(category, b)), 0);
        EXPECT_TRUE(rig::pumpUntil([&] { return paramChanges() > before; }, 5000));
        rig::pumpPosted();
    }
    void unlink(int category, int a) {
        ASSERT_EQ(m_Link.breakStereoLink(fadeChannel(category, a)), 0);
        rig::pumpPosted();
    }
    static void setMix3Relation(unsigned int value) {
        // Writes the relation of mix 3 at its own address and reads it back, so a value that was
        // not taken fails here. In the stored scenes below, 128 pairs the mix with the one after
        // it, 1 with the one before it, and 0 leaves it alone.
        MMSFUNC::MMSAddress a = dctest::at(dctest::kMixing, "Mix/Signal/Relation", {3});
        ASSERT_GE(a.setValue(KVariant(value), 0, 1, 0, 0, 0), 0);
        KVariant now;
        ASSERT_GE(a.getValue(now), 0);
        ASSERT_EQ(now.toUInt32(), value);
    }
    void rename(int id, const char* name) {
        writeModel(QStringLiteral("/Mixing/InputChannel:%1/Label:0/Name:0").arg(id).toLatin1().constData(),
                   KVariant(name, 64));
    }

    std::unique_ptr<UIWidgets::ViewHolder> m_Holder;
    // Declared before m_Link on purpose of order: members are destroyed in reverse, so the link
    // control goes before the collection it was initialized with.
    MMSFUNC::FieldCollectionForKR m_Fields;
    ORVANE::OrvaneMMSLinkControl m_Link;
};

}  // namespace

TEST_F(FadeTimeTest, TheGridAndTheScreenStandAsLaidOut) {
    View_ServiceFadeTime* p = openFade(true);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->namePlates().size(), 30);
    // Slot by slot; empty cells keep their slots.
    int slot = 0, plates = 0;
    // The slot counter is stepped in the loop header, so it also advances when an empty cell is
    // skipped. A counter stepped beside plates would shift the geometry of every plate after the
    // first gap.
    for (int row = 0; row < View_ServiceFadeTime::kRows; ++row) {
        for (int column = 0; column < View_ServiceFadeTime::kColumns; ++column, ++slot) {
            const View_ServiceFadeTime::ChannelCell& cell = View_ServiceFadeTime::channelButtonTable[row][column];
            if (cell.category == View_ServiceFadeTime::kEmptyCategory) continue;
            Widget_ChNamePlate* plate = plateOf(*p, fadeChannel(cell.category, cell.id));
            ASSERT_NE(plate, nullptr) << row << "," << column;
            EXPECT_EQ(plate->geometry(), View_ServiceFadeTime::getChannelButtonGeometry(slot)) << slot;
            EXPECT_TRUE(plate->lrBundleMode());
            ++plates;
        }
    }
    EXPECT_EQ(plates, 30);
    // Forty slots with thirty plates leave ten empty cells.
    EXPECT_EQ(slot, 40);
    // Columns are 81 apart and rows 56, both starting at 10: 10 + 5 * 81 = 415 and 10 + 56 = 66,
    // the sixth column of the second row.
    EXPECT_EQ(plateOf(*p, fadeChannel(OrvaneChInfo::CH_CAT_INPUT, 13))->geometry(), QRect(415, 66, 78, 53));
    EXPECT_EQ(plateOf(*p, fadeChannel(OrvaneChInfo::CH_CAT_INPUT, 0))->roundedCorner(), 1u);
    EXPECT_EQ(plateOf(*p, fadeChannel(OrvaneChInfo::CH_CAT_INPUT, 7))->roundedCorner(), 2u);
    EXPECT_EQ(plateOf(*p, fadeChannel(OrvaneChInfo::CH_CAT_MATRIX, 0))->roundedCorner(), 4u);

    ASSERT_NE(p->scrollArea(), nullptr);
    EXPECT_EQ(p->scrollArea()->geometry(), QRect(62, 57, 665, 301));
    ASSERT_NE(p->contentBase(), nullptr);
    // The content is exactly as large as the scroll area, so all rows are in view without
    // scrolling.
    EXPECT_EQ(p->contentBase()->geometry(), QRect(0, 0, 665, 301));
    EXPECT_EQ(p->scrollArea()->contentWidget(), p->contentBase());
    EXPECT_EQ(p->scrollArea()->gridSize(), 56u);
    ASSERT_NE(p->scrollBar(), nullptr);
    EXPECT_EQ(p->scrollBar()->geometry(), QRect(723, 65, 23, 286));
    QWidget* close = p->findChild<QWidget*>(QStringLiteral("CloseButton"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->geometry(), QRect(739, 11, 50, 54));
    // These bases have no object name to search for, so they are recognised by their rectangle as
    // text. Only direct children are taken, since the position of a nested one is relative to
    // another parent.
    QSet<QString> bases;
    for (UIWidgets::PABase* b : p->findChildren<UIWidgets::PABase*>(QString(), Qt::FindDirectChildrenOnly))
        if (b->objectName().isEmpty())
            bases << QString("%1,%2,%3,%4").arg(b->x()).arg(b->y()).arg(b->width()).arg(b->height());
    for (const char* b : {"0,12,800,38", "0,57,800,10", "11,348,778,10", "11,358,778,1"})
        EXPECT_TRUE(bases.contains(QLatin1String(b))) << b;

    const QImage shot = rig::grabWidget(console->mainWidget(), rig::outputDir(), QStringLiteral("fade_time_page"));
    ASSERT_EQ(shot.size(), QSize(800, 480));
    // The content ground between the plates, in screen coordinates.
    const QPoint page = p->mapTo(&console->mainWidget(), QPoint(0, 0));
    // Scroll area offset, margin, cell steps and half a plate: x is 62 + 10 + 324 + 40 = 436 and y
    // is 57 + 10 + 112 + 26 = 205. That is the middle of the fifth column in the third row, where
    // no plate covers the ground.
    EXPECT_EQ(QColor(shot.pixel(page + QPoint(62 + 10 + 81 * 4 + 40, 57 + 10 + 56 * 2 + 26))), QColor("#242424"))
        << "an empty slot";

    // The close key closes the page.
    click(close);
    EXPECT_TRUE(layerEmpty("LayerLibrary"));
}

TEST_F(FadeTimeTest, APlateSwitchesItsPartnerAndAllOffSwitchesEveryPlate) {
    // Linked before the page opens, because a new link closes a page that is open in store mode.
    link(OrvaneChInfo::CH_CAT_AUX, 0, 1);
    View_ServiceFadeTime* p = openFade(true);
    ASSERT_NE(p, nullptr);
    const OrvaneChInfo mix0 = fadeChannel(OrvaneChInfo::CH_CAT_AUX, 0), mix1 = fadeChannel(OrvaneChInfo::CH_CAT_AUX, 1);
    EXPECT_EQ(p->getPairChannel(mix0), mix1) << "the live link";
    EXPECT_FALSE(p->getPairChannel(fadeChannel(OrvaneChInfo::CH_CAT_AUX, 2)).isValid());
    // Both values are worked out before the first click: the opposite of the present state, then
    // the present state itself. Starting from 0 the clicks must give 1 and then 0, so each
    // direction is tried once.
    for (unsigned int expected : {1u - fading(mix0), fading(mix0)}) {
        const long before = paramChanges();
        click(plateOf(*p, mix0));
        // Only mix 0 is clicked, but the wait is for mix 1, so it ends only when the switch has
        // reached the partner.
        ASSERT_TRUE(rig::pumpUntil([&] { return paramChanges() > before && fading(mix1) == expected; }, 5000))
            << expected;
        EXPECT_EQ(fading(mix0), expected);
        EXPECT_EQ(plateOf(*p, mix0)->currentState(), (int)expected);
    }

    // All on comes first, so that all off has something to clear whatever the clicks above left
    // behind.
    for (int state : {1, 0}) {
        if (state == 1)
            p->menuAllOn();
        else
            p->menuAllOff();
        rig::pumpPosted();
        for (Widget_ChNamePlate* plate : p->namePlates()) {
            EXPECT_EQ(fading(plate->channel()), (unsigned int)state) << plate->channel().toString(1);
            // The partner is also read on its own, so a pair whose halves differ is reported next
            // to the plate it belongs to.
            const OrvaneChInfo pair = p->getPairChannel(plate->channel());
            if (pair.isValid()) EXPECT_EQ(fading(pair), (unsigned int)state) << pair.toString(1);
        }
    }
    EXPECT_EQ(fading(mix1), 0u);
    ORVANE::OrvaneContextMenuItem* off = p->getContextMenu().getItem(View_ServiceFadeTime::MENU_ALL_OFF);
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->text, QStringLiteral("All OFF"));
    EXPECT_TRUE(off->enabled);
}

TEST_F(FadeTimeTest, InStoreModeANewLinkClosesThePageAndTheKeyboard) {
    UIWidgets::ViewOptions keys;
    keys.insert(QStringLiteral("_Bank"), QVariant::fromValue(SceneItemCacheList::BANK_A));
    keys.insert(QStringLiteral("_Number"), QStringLiteral("A01"));
    keys.insert(QStringLiteral("_Mode"), true);
    // The scene keyboard is opened first and sits on LayerIncoming, while the fade page goes to
    // LayerLibrary, so both are up together.
    ASSERT_GE(root->openView(QStringLiteral("View_KeyboardScene"), keys), 0);
    View_ServiceFadeTime* p = openFade(true);
    ASSERT_NE(p, nullptr);
    // Makes sure the keyboard really is showing; otherwise the empty layer at the end would prove
    // nothing.
    ASSERT_NE(root->viewOnLayer(QStringLiteral("LayerIncoming")), nullptr);
    // link() returns only after the change has come back and posted events have run, so the layers
    // can be checked straight away.
    link(OrvaneChInfo::CH_CAT_AUX, 2, 3);
    EXPECT_TRUE(layerEmpty("LayerLibrary"));
    EXPECT_TRUE(layerEmpty("LayerIncoming"));
}

TEST_F(FadeTimeTest, EditingAStoredSceneTakesItsPairsAndNamesAndLetsItsCopyGo) {
    // The scenes are stored while input 0 is called "Kick", and it is renamed "Snare" afterwards.
    // The name on a plate then tells whether it came from the scene or from the live channel.
    rename(0, "Kick");
    // Mix 3 as the first and as the second channel of a pair.
    setMix3Relation(128u);
    store("A05", "three and four");
    setMix3Relation(1u);
    store("A06", "two and three");
    // The live mix is left unpaired, so the pairs found below can only come from the stored
    // scenes.
    setMix3Relation(0u);
    rename(0, "Snare");

    const OrvaneChInfo mix3 = fadeChannel(OrvaneChInfo::CH_CAT_AUX, 3);
    const OrvaneChInfo fx0 = fadeChannel(OrvaneChInfo::CH_CAT_FX_RTN, 0);
    const OrvaneChInfo in0 = fadeChannel(OrvaneChInfo::CH_CAT_INPUT, 0);
    // A05 was stored with relation 128, which pairs mix 3 with mix 4; A06 was stored with 1, which
    // pairs it with mix 2.
    const struct {
        const char* scene;
        int mixPartner;
    } kScenes[] = {{"A05", 4}, {"A06", 2}};
    for (const auto& c : kScenes) {
        // The second round opens the page again without closing it, so the copy of A05 has to make
        // way for that of A06.
        View_ServiceFadeTime* p = openFade(false, c.scene);
        ASSERT_NE(p, nullptr);
        ASSERT_FALSE(p->storeMode());
        ASSERT_NE(p->fieldCache(), nullptr);
        EXPECT_EQ(p->getPairChannel(mix3), fadeChannel(OrvaneChInfo::CH_CAT_AUX, c.mixPartner)) << c.scene;
        EXPECT_EQ(p->getPairChannel(fx0), fadeChannel(OrvaneChInfo::CH_CAT_FX_RTN, 1));
        EXPECT_FALSE(p->getPairChannel(in0).isValid()) << "inputs are not paired here";
        Widget_ChNamePlate* plate = plateOf(*p, in0);
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->nameText(), QStringLiteral("Kick")) << "the stored name";
        rename(0, "Tom");
        EXPECT_EQ(plate->nameText(), QStringLiteral("Kick")) << "a live rename leaves it";
        // Puts the live name back for the next round and for the check after the page has closed.
        rename(0, "Snare");
        EXPECT_EQ(p->viewInfo().getViewMemory(QStringLiteral("_StoreMode")).toBool(), false);
    }
    // Reopened over another scene, then closed: the plates let the copies go.
    View_ServiceFadeTime* p = fadePage();
    ASSERT_NE(p, nullptr);
    // The plate is fetched before the close and examined after it, to see what it still holds once
    // the page has gone.
    Widget_ChNamePlate* plate = plateOf(*p, in0);
    (void)root->closeView(QStringLiteral("LayerLibrary"), QString());
    rig::pumpPosted();
    EXPECT_EQ(p->fieldCache(), nullptr);
    // The page and the plate each have their own pointer to the scene's copy, and both must be
    // cleared. A plate that kept its pointer would go on reading a copy the page has let go.
    EXPECT_EQ(qobject_cast<Widget_ChNamePlateFadeTime*>(plate)->fieldCache(), nullptr);
    // Refreshing without a copy must succeed, and it makes the plate fall back to the live name.
    EXPECT_EQ(plate->refreshCache(), 0);
    EXPECT_EQ(plate->nameText(), QStringLiteral("Snare")) << "the live name again";
    (void)rig::grabWidget(*plate, QString(), QString());

    // Store mode shows the live names and links.
    p = openFade(true);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->fieldCache(), nullptr);
    EXPECT_EQ(plateOf(*p, in0)->nameText(), QStringLiteral("Snare"));
    // The relation was set back to 0 after the scenes were stored, so a pair here would be left
    // over from edit mode.
    EXPECT_FALSE(p->getPairChannel(mix3).isValid());
}
