// The effect-type selector: its list for a slot, the mark and scroll of the
// slot's type, a press that loads a type, the options it refuses and what
// closes it.
#include "FxAPI/fxapi_FxParamInfo.h"
#include "RigDraw.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "fx_edit_fixture.h"

namespace fxedittest {
namespace {

// Collects the buttons at any depth below the view and keeps those tagged from kTagBase up, which
// leaves out other buttons. A null view gives an empty list, so callers may pass selector()
// directly.
QList<UIWidgets::PAButton*> typeKeys(View_FxSelectType* v) {
    QList<UIWidgets::PAButton*> out;
    if (v == nullptr) return out;
    for (UIWidgets::PAButton* b : v->findChildren<UIWidgets::PAButton*>())
        if (b->tag() >= View_FxSelectType::kTagBase) out << b;
    return out;
}

class FxSelectTest : public FxEditTest {
protected:
    // A type key's tag is kTagBase plus the type number. The result is null if the list does not
    // offer the type.
    UIWidgets::PAButton* key(EffectType::TypeEnum type) {
        for (UIWidgets::PAButton* b : typeKeys(selector()))
            if (b->tag() == View_FxSelectType::kTagBase + (unsigned)type) return b;
        return nullptr;
    }
    // Taking the requests empties their list, so the hits are added up in closes. Once a close has
    // been seen the answer stays true, which suits repeated polling; a test that waits for a
    // second close has to set closes back to 0.
    bool closeRequested() {
        closes += takeRequests().filter(QStringLiteral("close:LayerIncoming/View_FxSelectType")).size();
        return closes > 0;
    }
    int closes = 0;
    const OrvaneChInfo bus0 = effectBus(0);
};

TEST_F(FxSelectTest, ListsEveryTypeInItsGridAndMarksTheSlotsType) {
    setPlugin(0, "StereoDelay");
    ASSERT_GE(openSelector(0, 0, &bus0), 0);
    View_FxSelectType* v = selector();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->fxKind(), EffectType::KIND_FX1);
    const QList<UIWidgets::PAButton*> keys = typeKeys(v);
    ASSERT_EQ(keys.size(), 18);
    for (UIWidgets::PAButton* b : keys) {
        // The type is worked out backwards from the tag, so name and mark are checked against the
        // same number that a press uses.
        const auto type = (EffectType::TypeEnum)(b->tag() - View_FxSelectType::kTagBase);
        EXPECT_EQ(b->size(), QSize(154, 108));
        EXPECT_EQ(b->objectName(), EffectType::getInternalEffectName(type));
        EXPECT_EQ(v->isMarked(*b), type == EffectType::STEREO_DELAY) << b->objectName().toStdString();
    }
    ASSERT_NE(key(EffectType::ECHO), nullptr);
    EXPECT_EQ(key(EffectType::ECHO)->pos(), QPoint(520, 339));
    ASSERT_NE(v->scrollArea(), nullptr);
    EXPECT_EQ(v->scrollArea()->geometry(), QRect(34, 72, 725, 346));
    ASSERT_NE(v->scrollArea()->contentWidget(), nullptr);
    EXPECT_EQ(v->scrollArea()->contentWidget()->height(), 825);
    // The content is 825 high and the area 346, so the offset can go up to 479. The expected 162
    // lies within that and is not a value cut off at the end.
    EXPECT_EQ(v->scrollArea()->offsetValue(), 162) << "STEREO DELAY sits in row 3";
    auto* bar = child(v, "ScrollBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry(), QRect(762, 72, 23, 346));
    EXPECT_FALSE(bar->isHidden());
    QList<QRect> shades;
    for (QObject* o : v->children())
        if (auto* b = qobject_cast<UIWidgets::PABase*>(o))
            if (b->testAttribute(Qt::WA_TransparentForMouseEvents)) shades << b->geometry();
    EXPECT_EQ(shades, QList<QRect>({QRect(15, 72, 770, 12), QRect(40, 409, 719, 9)}));
    // On opening, the selector also puts the slot's plugin name at its work address.
    EXPECT_EQ(read(View_FxSelectType::kWorkNameAddress).toString(), std::string("StereoDelay"));
    (void)rig::grabWidget(*v, rig::outputDir(), QStringLiteral("fx_select_type"));
}

TEST_F(FxSelectTest, ScrollsToTheSlotsTypeAndFollowsAnotherClient) {
    struct Case {
        const char* plugin;
        int offset;
    } cases[] = {{"Phaser", 378}, {"StereoDelay", 162}, {"RevHDRoom", 0}};
    // The selector is closed after every case, so each offset comes from a fresh open and not from
    // the scroll position before it.
    for (const Case& c : cases) {
        setPlugin(0, c.plugin);
        ASSERT_GE(openSelector(0, 0, &bus0), 0);
        EXPECT_EQ(selector()->scrollArea()->offsetValue(), c.offset) << c.plugin;
        (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
        settle();
    }
    ASSERT_GE(openSelector(0, 0, &bus0), 0);
    EXPECT_EQ(selector()->scrollArea()->offsetValue(), 0);
    // The name is written while the selector stays open. Both the scroll position and the mark
    // must follow, and the old key must lose its mark.
    setPlugin(0, "Phaser");
    EXPECT_EQ(selector()->scrollArea()->offsetValue(), 378);
    EXPECT_TRUE(selector()->isMarked(*key(EffectType::PHASER)));
    EXPECT_FALSE(selector()->isMarked(*key(EffectType::REV_HD_ROOM)));
}

TEST_F(FxSelectTest, APressLoadsTheTypeWithItsDefaultsAndClosesLater) {
    setPlugin(0, "RevHDHall");
    write("/FX/FX:0/Param:0/LibraryName:0", KVariant("My Hall", 33));
    ASSERT_GE(openSelector(0, 0, &bus0), 0);
    (void)takeRequests();
    UIWidgets::PAButton* echo = key(EffectType::ECHO);
    ASSERT_NE(echo, nullptr);
    // The click is sent directly and the check follows at once, while the delayed close is still
    // pending.
    QTest::mouseClick(echo, Qt::LeftButton, Qt::NoModifier, echo->rect().center());
    EXPECT_FALSE(closeRequested()) << "the close waits 200 ms";
    // A second press meanwhile is no press.
    tap(key(EffectType::CHORUS));
    // Echo is still there after the tap on Chorus, so the first press alone took effect. The
    // library name has also changed, from My Hall to Echo.
    EXPECT_EQ(plugin(0), "Echo");
    EXPECT_EQ(read("/FX/FX:0/Param:0/LibraryName:0").toString(), std::string("Echo"));
    // Opens the same store through the effect's parameter model, to compare what the press wrote
    // with the defaults of the new type.
    FXAPI::FxModelAccess echoModel;
    ASSERT_GE(echoModel.initialize(root->modelDataCollection()), 0);
    ASSERT_GE(echoModel.changeFxId(false, 0, false), 0);
    int compared = 0;
    for (unsigned i = 0; i < FXAPI::FxModelAccess::kValueCount; ++i) {
        KVariant expected, actual;
        // A negative result means that there is no default for this index, so it is skipped.
        if (echoModel.defaultValue(i, expected) < 0) continue;
        ASSERT_GE(echoModel.value(i, actual, nullptr), 0) << i;
        EXPECT_EQ(actual, expected) << "value " << i;
        ++compared;
    }
    // Guards against a loop that skips nearly everything and so passes without having compared
    // anything.
    EXPECT_GT(compared, 10);
    (void)echoModel.release();
    EXPECT_TRUE(rig::pumpUntil([&] { return closeRequested(); }, 3000));
    EXPECT_EQ(closes, 1);
}

TEST_F(FxSelectTest, TheSlotsOwnTypeClosesWithoutAWrite) {
    setPlugin(0, "Chorus");
    write("/FX/FX:0/Param:0/LibraryName:0", KVariant("Kept", 33));
    ASSERT_GE(openSelector(3, 0, &bus0), 0);
    (void)takeRequests();
    tap(key(EffectType::CHORUS));
    EXPECT_EQ(plugin(0), "Chorus");
    // Loading a type replaces the library name, as the Echo test shows. The name Kept therefore
    // proves that this press wrote nothing.
    EXPECT_EQ(read("/FX/FX:0/Param:0/LibraryName:0").toString(), std::string("Kept"));
    EXPECT_TRUE(rig::pumpUntil([&] { return closeRequested(); }, 3000));
}

TEST_F(FxSelectTest, TheDefaultsGoIntoTheSlotNamedNotTheChannelsId) {
    // Input 3 names rack unit 1: its id would name another slot.
    const OrvaneChInfo input(C::CH_CAT_INPUT, 3, false);
    setPlugin(1, "RevHDHall");
    write("/FX/FX:1/Param:0/LibraryName:0", KVariant("Old", 33));
    // The channel is input 3 but the slot is 1. The new type and its name have to arrive in FX:1,
    // so the id option decides and not the channel's number.
    ASSERT_GE(openSelector(3, 1, &input), 0);
    tap(key(EffectType::PHASER));
    EXPECT_EQ(plugin(1), "Phaser");
    EXPECT_EQ(read("/FX/FX:1/Param:0/LibraryName:0").toString(), std::string("Phaser"));
}

TEST_F(FxSelectTest, SlotsWithoutATableOfferNothingAndBadOptionsAreRefused) {
    struct Case {
        int kind;
        unsigned id;
        int keys;
    } cases[] = {{3, 2, 0}, {2, 6, 0}, {2, 5, 18}, {3, 1, 18}};
    for (const Case& c : cases) {
        ASSERT_GE(openSelector(c.kind, c.id, &bus0), 0) << c.kind << " " << c.id;
        EXPECT_EQ(typeKeys(selector()).size(), c.keys) << c.kind << " " << c.id;
        (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
        settle();
    }
    View_FxSelectType* v = selector();
    ASSERT_NE(v, nullptr);
    const OrvaneChInfo invalid(OrvaneChInfo::INVALID_DATA);
    // Each set of options has one fault. The first has no channel, the second has a good channel
    // but kind 4, and the third has a good kind but an invalid channel.
    UIWidgets::ViewOptions noChannel, badKind, badChannel;
    noChannel.insert(QStringLiteral("_FxKind"), 1);
    noChannel.insert(QStringLiteral("_FxId"), 1u);
    badKind = noChannel;
    badKind.insert(QStringLiteral("_FxKind"), 4);
    badKind.insert(QStringLiteral("_ChInfo"), QVariant::fromValue(bus0));
    badChannel = noChannel;
    badChannel.insert(QStringLiteral("_ChInfo"), QVariant::fromValue(invalid));
    for (const UIWidgets::ViewOptions& o : {noChannel, badKind, badChannel}) {
        EXPECT_EQ(v->eventOpen(QRect(0, 46, 800, 434), o), UIWidgets::ERR_CORRUPTED_DATA);
        // The refused open must also leave no type keys behind that could be pressed.
        EXPECT_TRUE(typeKeys(v).isEmpty());
    }
    EXPECT_EQ(v->getPosSerial(EffectType::KIND_FX, EffectType::ECHO, 2), -1);
    // For KIND_FX2 the id 9 does not stop the lookup, whereas KIND_FX with id 2 gives -1. A type
    // that is not in the list gives -1 as well.
    EXPECT_EQ(v->getPosSerial(EffectType::KIND_FX2, EffectType::ECHO, 9), 15);
    EXPECT_EQ(v->getPosSerial(EffectType::KIND_FX2, EffectType::TYPE_NONE, 0), -1);
}

TEST_F(FxSelectTest, AChannelChangeClosesAtOnceARecallLater) {
    select(ch(C::CH_CAT_INPUT, 0));
    ASSERT_GE(openSelector(0, 0, &bus0), 0);
    (void)takeRequests();
    select(ch(C::CH_CAT_INPUT, 1));
    // The close is requested without waiting. The keys are no longer clickable either, so a press
    // cannot load a type while the selector is going away.
    EXPECT_TRUE(closeRequested());
    for (UIWidgets::PAButton* b : typeKeys(selector())) EXPECT_FALSE(b->clickable());
    settle();
    EXPECT_TRUE(rig::pumpUntil([&] { return root->viewLayer(QStringLiteral("LayerIncoming")).viewName().isEmpty(); },
                               3000));

    // The first close is still counted, and closeRequested() would answer true straight away
    // without this reset.
    closes = 0;
    ASSERT_GE(openSelector(0, 0, &bus0), 0);
    (void)takeRequests();
    UIWidgets::ViewOptions recalled;
    recalled.insert(QStringLiteral("_NotificationType"), QStringLiteral("_Recalled"));
    // A recall is sent to the view as a notification. Unlike the channel change it leads to a
    // close after a wait, so the request must be absent first and turn up while events are pumped.
    EXPECT_GE(selector()->eventNotification(recalled), 0);
    EXPECT_FALSE(closeRequested());
    EXPECT_TRUE(rig::pumpUntil([&] { return closeRequested(); }, 3000));
}

}  // namespace
}  // namespace fxedittest
