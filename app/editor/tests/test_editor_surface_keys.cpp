// The editor surface's keys over the real thread tree and store: sends on
// fader, the mute groups and the effect-rack keys.
#include <gtest/gtest.h>

#include <QMouseEvent>

#include <vector>

#include "OrvaneClientWindow.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/View_ServiceFx.h"
#include "RigLog.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "View_EditorFxEdit.h"
#include "View_EditorMute.h"
#include "View_EditorSendsOnFader.h"
#include "widget_EditorChNamePlate.h"
#include "Widget_EditorFxButton.h"
#include "Widget_EditorMuteButton.h"
#include "editor_surface_fixture.h"

namespace {

using ORVANE::OrvaneChInfo;
typedef OrvaneChInfo C;

const char kTargetBus[] = "/ConsoleSetup/Common:0/SendsOnFader:0/TargetBus:0";
const char kSelected[] = "/ConsoleSetup/Common:0/SelectedCH:0";

// Gives a channel as the single number that the SelectedCH address holds, so that writes and
// expected values are packed the same way.
unsigned int packed(int category, int id) { return OrvaneChInfo(category, id, false).toData(); }

// A click as a finger gives it: press and release at the centre.
void clickKey(QWidget* w) {
    // sendEvent() delivers at once, so the key's handlers have run when this returns. The release
    // names the left button as its cause but reports no button as held, as Qt does for a real one.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const QPointF at(w->width() / 2, w->height() / 2);
        QMouseEvent e(type, at, w->mapToGlobal(at.toPoint()), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        (void)QCoreApplication::sendEvent(w, &e);
    }
}

// The panel key events that reach the GUI root, in order.
class PanelKeys : public QObject {
public:
    // Returning false lets the root handle the event as usual, so the recorder can listen without
    // changing what the keys do.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == UIWidgets::HUIButtonEvent::ButtonPress)
            seen.push_back(static_cast<UIWidgets::HUIButtonEvent*>(e)->panelId().value());
        if (e->type() == UIWidgets::HUIButtonEvent::ButtonRelease)
            seen.push_back(0x80000000u | static_cast<UIWidgets::HUIButtonEvent*>(e)->panelId().value());
        return false;
    }
    // Presses and releases share one list so that their order is kept. A release has the top bit
    // set: panel key 0x200 gives 0x200 when pressed and 0x80000200 when released.
    std::vector<uint32_t> seen;
};

class SurfaceKeysTest : public editortest::SurfaceTest {
protected:
    ORVANE::ProductType product() const override { return ORVANE::PRODUCT_RV8S; }

    // A missing view is reported here with its layer name, but EXPECT doesn't stop the test and
    // null is still returned, so callers assert on the result before using it.
    template <class V>
    V* view(const char* layer) {
        V* v = shown<V>(layer);
        EXPECT_NE(v, nullptr) << layer;
        return v;
    }
    ORVANE::View_EditorSendsOnFader* sends() {
        return view<ORVANE::View_EditorSendsOnFader>("LayerEditorSendsOnFader");
    }
    unsigned int readU(const char* address) { return gui->getModelValue(address).toUInt32(); }
    void writeU(const char* address, unsigned int value) {
        // Writing alone changes the store; the onChangeMMSParam() call after it passes the change
        // on to the views. A failed ASSERT leaves just this helper, not the calling test.
        ASSERT_FALSE(KLIB_FAILED(gui->setModelValue(address, KVariant(value))));
        (void)gui->onChangeMMSParam();
    }
};

TEST_F(SurfaceKeysTest, SendsOnFaderListsTheBusesOfThisFamily) {
    ORVANE::View_EditorSendsOnFader* v = sends();
    ASSERT_NE(v, nullptr);
    // At the right edge of the surface, as the surface's layout keeps it.
    QSize surface;
    ASSERT_EQ(gui->getEditorSize(surface), 0);
    EXPECT_EQ(v->geometry(), QRect(surface.width() - 154, 4, 154, 474));
    ASSERT_NE(v->scrollArea(), nullptr);
    EXPECT_EQ(v->scrollArea()->geometry(), QRect(0, 48, 144, 416));
    // The list order is not the order of target numbers: the two FX buses come first, then six AUX
    // and two matrix buses. A key's index can't be used as its target.
    const std::vector<OrvaneChInfo> buses = {
        OrvaneChInfo(C::CH_CAT_FX_BUS, 0, false), OrvaneChInfo(C::CH_CAT_FX_BUS, 1, false),
        OrvaneChInfo(C::CH_CAT_AUX, 0, false),    OrvaneChInfo(C::CH_CAT_AUX, 1, false),
        OrvaneChInfo(C::CH_CAT_AUX, 2, false),    OrvaneChInfo(C::CH_CAT_AUX, 3, false),
        OrvaneChInfo(C::CH_CAT_AUX, 4, false),    OrvaneChInfo(C::CH_CAT_AUX, 5, false),
        OrvaneChInfo(C::CH_CAT_MATRIX, 0, false), OrvaneChInfo(C::CH_CAT_MATRIX, 1, false)};
    ASSERT_EQ(v->keys().size(), (int)buses.size());
    for (int i = 0; i < v->keys().size(); ++i) {
        EXPECT_EQ(v->keys()[i]->chInfo(), buses[(size_t)i]) << i;
        // Keys are 30 high and start 32 apart. The tenth starts at 288 and ends at 318, which is
        // the content height checked below.
        EXPECT_EQ(v->keys()[i]->geometry(), QRect(0, 32 * i, 144, 30)) << i;
    }
    ASSERT_NE(v->scrollArea()->contentWidget(), nullptr);
    EXPECT_EQ(v->scrollArea()->contentWidget()->size(), QSize(144, 318));
    // Everything fits: nothing to scroll.
    v->scrollArea()->setOffsetValue(64);
    // The content's 318 is less than the area's 416, so the largest offset is 0 and the 64 asked
    // for is cut down to it.
    EXPECT_EQ(v->scrollArea()->offsetValue(), 0);
    writeU(kTargetBus, 3);
    rig::grabWidget(*v, rig::outputDir(), "sends_on_fader_aux3");
}

TEST_F(SurfaceKeysTest, AKeyChoosesItsTargetAndTheSelectionFollowsOutputs) {
    ORVANE::View_EditorSendsOnFader* v = sends();
    ASSERT_NE(v, nullptr);
    // The start is a target other than the clicked key's own, since a click on the lit key would
    // turn it off.
    writeU(kTargetBus, 15);
    writeU(kSelected, packed(C::CH_CAT_INPUT, 1));
    // AUX 2's key (target 3): an input stays selected.
    clickKey(v->keys()[4]);
    // The click writes the store at once. The view's own target and the lamps are checked after
    // onChangeMMSParam(), which brings the new value round to them.
    EXPECT_EQ(readU(kTargetBus), 3u);
    (void)gui->onChangeMMSParam();
    EXPECT_EQ(v->currentTarget(), 3u);
    EXPECT_EQ(readU(kSelected), packed(C::CH_CAT_INPUT, 1));
    EXPECT_TRUE(v->keys()[4]->isOnState());
    EXPECT_FALSE(v->keys()[0]->isOnState());

    // The keys toggle: the lit key turns sends on fader off, and on again.
    rig::LogCapture log;
    // Off is target 0. The second click writes the key's own target again, so 3 comes back.
    clickKey(v->keys()[4]);
    EXPECT_EQ(readU(kTargetBus), 0u);
    (void)gui->onChangeMMSParam();
    clickKey(v->keys()[4]);
    EXPECT_EQ(readU(kTargetBus), 3u);

    // Holds the channel selected before, the target written, and the channel that must be selected
    // afterwards.
    struct Case {
        unsigned int selected, target, after;
    };
    const unsigned int monitor = packed(C::CH_CAT_MONITOR, 0);
    // A selected output moves to the target's bus: the monitor with target 16 becomes FX bus id 1,
    // and AUX with 18 becomes matrix id 1. Target 0 names no bus, so the monitor stays, and an
    // input stays whatever the target.
    for (const Case& c : {Case{monitor, 16, packed(C::CH_CAT_FX_BUS, 1)},
                          Case{packed(C::CH_CAT_AUX, 0), 18, packed(C::CH_CAT_MATRIX, 1)},
                          Case{monitor, 0, monitor}, Case{packed(C::CH_CAT_INPUT, 2), 6, packed(C::CH_CAT_INPUT, 2)}}) {
        // The selection goes in first because the change of target is what moves it. Each round's
        // target differs from the one before (3, then 16, 18, 0, 6), so every write is a real
        // change.
        writeU(kSelected, c.selected);
        writeU(kTargetBus, c.target);
        (void)gui->onChangeMMSParam();
        EXPECT_EQ(readU(kSelected), c.after) << c.target;
        EXPECT_EQ(v->currentTarget(), c.target);
    }
    EXPECT_TRUE(log.breaks().empty());
}

TEST_F(SurfaceKeysTest, UnknownTargetsAreLoggedAndIgnored) {
    ORVANE::View_EditorSendsOnFader* v = sends();
    ASSERT_NE(v, nullptr);
    writeU(kTargetBus, 2);
    rig::LogCapture log;
    // These numbers belong to no bus of this family: 7 is just past the six AUX targets, 19 just
    // past the last matrix target, and 14 lies between. Each must return the error, log one break
    // and leave target 2 in force.
    for (unsigned int target : {7u, 14u, 19u}) {
        EXPECT_EQ(v->changeSendsOnFaderTarget(target), (kerr_t)0x80000000) << target;
        EXPECT_EQ(v->currentTarget(), 2u) << target;
    }
    EXPECT_EQ(log.breaksFrom("View_EditorSendsOnFader"), 3u);
    // The channel starts out valid, so the invalid result can only come from the call. Target 0 is
    // a proper "no bus" answer: it returns 0 and adds nothing to the three breaks logged.
    OrvaneChInfo out(C::CH_CAT_AUX, 0, false);
    EXPECT_EQ(ORVANE::View_EditorSendsOnFader::sendsOnFaderTargetToChInfo(0, out), 0);
    EXPECT_FALSE(out.isValid());
    EXPECT_EQ(log.breaksFrom("View_EditorSendsOnFader"), 3u);
}

TEST_F(SurfaceKeysTest, TheOlderFamilyListScrollsToItsTarget) {
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_ZO5);
    OrvaneChInfo::test_ResetProductType();
    UIWidgets::ViewHolder* holder = gui->viewHolder("View_EditorSendsOnFader");
    ASSERT_NE(holder, nullptr);
    {
        // This view is built from the holder's info after the switch, so its list is the older
        // family's. The block destroys it before the product is set back.
        ORVANE::View_EditorSendsOnFader older(holder->viewInfo(), nullptr);
        ASSERT_EQ(older.keys().size(), 16);
        EXPECT_EQ(older.keys()[8]->chInfo(), OrvaneChInfo(C::CH_CAT_AUX_EXT, 0, false));
        EXPECT_EQ(older.keys()[15]->chInfo(), OrvaneChInfo(C::CH_CAT_FX_RTN, 2, false));
        ASSERT_NE(older.scrollArea(), nullptr);
        // Sixteen keys need 15 * 32 + 30 = 510, which is more than the window shows, so this list
        // can scroll.
        EXPECT_EQ(older.scrollArea()->contentWidget()->height(), 510);
        // The least move that shows the target's whole key (the area stops
        // at its content's end), back up for a key above the window;
        // target 1 stays put.
        struct Case {
            unsigned int target;
            int offset;
        };
        // The order matters, as each offset starts from the last. Target 16 goes to the end, 510 -
        // 416 = 94. Target 3's key starts at 64, above the window, so it moves back to 64. Target
        // 2 gives 32. Target 15's key ends at 478, which needs 62, and the offset lands on the
        // next multiple of 32, 64.
        for (const Case& c : {Case{16, 94}, Case{3, 64}, Case{1, 64}, Case{2, 32}, Case{15, 64}}) {
            ASSERT_EQ(older.changeSendsOnFaderTarget(c.target), 0) << c.target;
            ASSERT_EQ(older.adjustSelectedTarget(), 0);
            EXPECT_EQ(older.scrollArea()->offsetValue(), c.offset) << c.target;
        }
    }
    // The product is held by a shared instance and not by the view, so it has to be put back by
    // hand, with the channel type's reset after it as before.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8S);
    OrvaneChInfo::test_ResetProductType();
}

TEST_F(SurfaceKeysTest, MuteKeysToggleTheirGroups) {
    ORVANE::View_EditorMute* v = view<ORVANE::View_EditorMute>("LayerEditorMute");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->geometry(), QRect(926, 4, 190, 112));
    // Keys are 62 by 36 but stand 60 and 34 apart, so neighbours overlap by 2 pixels both ways.
    const QPoint at[] = {{4, 41}, {64, 41}, {124, 41}, {4, 75}, {64, 75}, {124, 75}};
    ASSERT_EQ(v->keys().size(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(v->keys()[i]->geometry(), QRect(at[i], QSize(62, 36))) << i;

    ORVANE::Widget_EditorMuteButton* first = v->keys()[0];
    writeU("/Setup/MuteMaster:0/On:0", 0);
    // The write comes at the release.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 18), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    (void)QCoreApplication::sendEvent(first, &press);
    // The press and release are sent apart here, unlike in clickKey(), so that the store can be
    // read in between.
    EXPECT_EQ(readU("/Setup/MuteMaster:0/On:0"), 0u);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(30, 18), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    (void)QCoreApplication::sendEvent(first, &release);
    EXPECT_EQ(readU("/Setup/MuteMaster:0/On:0"), 1u);
    EXPECT_TRUE(first->isOnState());
    clickKey(first);
    EXPECT_EQ(readU("/Setup/MuteMaster:0/On:0"), 0u);

    // A value written elsewhere lights the key.
    writeU("/Setup/MuteMaster:4/On:0", 1);
    // Key 3 must stay dark: this shows that the number in the address picks the key, and that one
    // write doesn't light its neighbours.
    EXPECT_TRUE(v->keys()[4]->isOnState());
    EXPECT_FALSE(v->keys()[3]->isOnState());

    ASSERT_FALSE(KLIB_FAILED(gui->setModelValue("/Setup/MuteMaster:1/Name:0", KVariant("Drums", 5))));
    ASSERT_FALSE(KLIB_FAILED(gui->setModelValue("/Setup/MuteMaster:0/Name:0", KVariant("", 0))));
    (void)gui->onChangeMMSParam();
    // An empty name falls back to a label counted from 1, so group 0 reads MUTE 1, while a stored
    // name is shown as it is.
    EXPECT_EQ(first->text(), QString("MUTE 1"));
    EXPECT_EQ(v->keys()[1]->text(), QString("Drums"));
    rig::grabWidget(*v, rig::outputDir(), "mute_groups");
}

TEST_F(SurfaceKeysTest, EffectRackKeysOpenAndCloseTheEffectPage) {
    ORVANE::View_EditorFxEdit* v = view<ORVANE::View_EditorFxEdit>("LayerEditorFxEdit");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->geometry(), QRect(4, 664, 114, 114));
    ORVANE::Widget_EditorFxButton* unit0 = v->key(0);
    ORVANE::Widget_EditorFxButton* unit1 = v->key(1);
    ASSERT_TRUE(unit0 && unit1);
    EXPECT_EQ(unit0->geometry(), QRect(9, 29, 96, 36));
    EXPECT_EQ(unit1->geometry(), QRect(9, 69, 96, 36));
    ASSERT_FALSE(KLIB_FAILED(gui->setModelValue("/Mixing/FxBus:0/Label:0/Name:0", KVariant("", 0))));
    ASSERT_FALSE(KLIB_FAILED(gui->setModelValue("/Mixing/FxBus:1/Label:0/Name:0", KVariant("Plate", 5))));
    (void)gui->onChangeMMSParam();
    EXPECT_EQ(unit0->text(), QString("FX 1"));
    EXPECT_EQ(unit1->text(), QString("Plate"));

    PanelKeys keys;
    gui->installEventFilter(&keys);
    // The page is looked up anew at each use, because it opens, changes and closes during the test
    // and a kept pointer could go stale. Null means that no effect page is shown.
    auto fxPage = [this]() { return shown<ORVANE::View_ServiceFx>("LayerService"); };
    // Press and release reach the root at once.
    ASSERT_EQ(unit0->press(), 0);
    EXPECT_EQ(keys.seen, (std::vector<uint32_t>{0x200}));
    ASSERT_EQ(unit0->release(), 0);
    EXPECT_EQ(keys.seen, (std::vector<uint32_t>{0x200, 0x80000200u}));
    ASSERT_TRUE(rig::pumpUntil([&] { return fxPage() != nullptr; }, 10000));
    EXPECT_EQ(fxPage()->fxChInfo(), OrvaneChInfo(C::CH_CAT_FX_BUS, 0, false));
    // The status is the unit's number plus one: 1 for unit 0 here and 2 for unit 1 below.
    EXPECT_EQ(gui->getFxEDITStatus(), 1u);
    // The root's lamps light the open unit's key.
    ASSERT_EQ(gui->updateLED(), 0);
    EXPECT_EQ(unit0->currentState(), 1);
    EXPECT_EQ(unit1->currentState(), 0);
    rig::grabWidget(*v, rig::outputDir(), "fx_edit_unit0");

    // Unit 1's key switches to its page.
    clickKey(unit1);
    // Unit 0's page is already open, so waiting for a page alone would end at once. The status of
    // 2 is what tells that the switch has happened.
    ASSERT_TRUE(rig::pumpUntil([&] { return fxPage() != nullptr && gui->getFxEDITStatus() == 2; }, 10000));
    EXPECT_EQ(fxPage()->fxChInfo(), OrvaneChInfo(C::CH_CAT_FX_BUS, 1, false));
    // Its key again closes the page.
    clickKey(unit1);
    ASSERT_TRUE(rig::pumpUntil([&] { return fxPage() == nullptr; }, 10000));
    gui->removeEventFilter(&keys);
    // Three clicks on the keys, with a press and a release each, make six events.
    EXPECT_EQ(keys.seen.size(), 6u);

    // The lamps: only what the root last set; both may be lit.
    EXPECT_EQ(v->setFxEditStatus(2, true), (kerr_t)0x80000000);
    ASSERT_EQ(gui->setFxEDITLED(0, true), 0);
    ASSERT_EQ(gui->setFxEDITLED(1, true), 0);
    EXPECT_EQ(unit0->currentState(), 1);
    EXPECT_EQ(unit1->currentState(), 1);
    // This goes to the view directly, with no key pressed and no page open, and puts out unit 0's
    // lamp.
    ASSERT_EQ(v->setFxEditStatus(0, false), 0);
    EXPECT_EQ(unit0->currentState(), 0);
}

TEST_F(SurfaceKeysTest, ChNamesOpensTheChannelNamesWindow) {
    QWidget* v = view<QWidget>("LayerEditorChNames");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->geometry(), QRect(4, 160, 114, 68));
    ASSERT_NE(gui->window(), nullptr);
    EXPECT_EQ(gui->window()->chNamesWindow(), nullptr);
    // On the label: it lets the press through to the key.
    QWidget* key = v->childAt(57, 46);
    ASSERT_NE(key, nullptr);
    // childAt() passes over children that are transparent for mouse events. Getting the button at
    // a point on the label therefore shows that a real press there would reach it.
    EXPECT_EQ(key->objectName(), QString("ChNamesButton"));
    clickKey(key);
    // The window didn't exist before the click, so finding it now shows that the click made it.
    ASSERT_NE(gui->window()->chNamesWindow(), nullptr);
    EXPECT_TRUE(gui->window()->chNamesWindow()->isVisible());
    rig::grabWidget(*v, rig::outputDir(), "ch_names");
}

}  // namespace
