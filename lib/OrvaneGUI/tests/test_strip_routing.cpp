// The routing thumbnails: Assign with and without safes and its recall-safe
// looks, Output's port text, Insert's blinking key and meter-only repaints,
// InputPatch's playback text.
#include <QSignalSpy>

#include "OrvaneGUI/Common/Widget_ModuleThumbAssign.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbInsert.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneInsertActiveOnBlinkTimer.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "strip_fixture.h"

using namespace striptest;

namespace {

// Changes patches, safes and insert states, then compares the routing thumbnails' sizes, texts,
// pixels and paint counts with what those values call for. The Routing fixture supplies both
// halves of a patch: outputOf encodes a channel as a source value and patch stores it on an output
// port. Assign's safes come from a scripted collection, the other tests write to the fixture's
// own. The Insert test follows one shared blink timer, so it waits in the event loop for a blink
// and then for the paint that shows it.
const char kRoutingSafeOn[] = "/Setup/RecallSafe:0/KR:0/InputChannel:0/SafeOn:0";
const char kRoutingSafeTarget[] = "/Setup/RecallSafe:0/KR:0/InputChannel:0/Target:0";

// Adds the patching helpers to the common strip fixture, for tests that need an output port fed
// from a known channel.
class Routing : public Strip {
protected:
    // An output port patched from a value (field 1 "Processing").
    void patch(const char* path, unsigned index, unsigned value) {
        MMSFUNC::FieldCollectionForKR fields;
        MMSFUNC::MMSAddress a(&fields, 1, "Processing", path);
        // A fatal failure here returns from patch alone; the calling test carries on.
        ASSERT_TRUE(a.isResolved()) << path;
        // Has to come before setValue, so that the write is not held to the current user level.
        a.ignoreUserLevelRestriction();
        // Field 1 is the port index: index 2 with the Omni path addresses the port that
        // OrvanePortInfo also calls 2.
        ASSERT_EQ(a.setCh(1, index), 0);
        ASSERT_EQ(a.setValue(KVariant(value), 0, 1, 0, 0, 0), 0);
        notify();
    }
    // Gives the number a port stores as its source when it is fed from the channel's output, in
    // the form patch expects.
    static unsigned outputOf(const OrvaneChInfo& ch) {
        PatchValue v;
        (void)OrvaneGUIHelper::getOutputPatchValue(ch, 0, v);
        return v.toData();
    }
};

TEST_F(Routing, AssignSafesAndTheirLooks) {
    Widget_ModuleThumbAssign plain(screen, false);
    ASSERT_EQ(plain.setChInfo(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false)), 0);
    EXPECT_EQ(plain.size(), QSize(97, 53));
    std::vector<rig::DrawCall> calls = bodyCalls(plain);
    // The safe keys are sampled at row 53 further down, so a pixmap starting at row 51 or lower
    // would mean that they are drawn here too.
    for (const rig::DrawCall& c : calls)
        if (c.kind == rig::DrawCall::Pixmap) EXPECT_LT(c.rects[0].top(), 51) << "no safe images";

    // The recall-safe parameters exist on the older family only: scripted.
    rig::ScriptedCollection setup("/Setup");
    Expression::ExpressionCollection none;
    // The references are kept so that the loop below can change both values while the thumbnail
    // stays bound to them.
    rig::ScriptedModelData& on = setup.add(kRoutingSafeOn, KVariant(1u));
    rig::ScriptedModelData& target = setup.add(kRoutingSafeTarget, KVariant(0u));
    setup.add("/Setup/MuteSafe:0/InputChannel:0/On:0", KVariant(1u));
    UIWidgets::PAWidget box;
    (void)box.setCollections(&setup, &none);
    box.resize(200, 200);
    box.show();
    Widget_ModuleThumbAssign safes(&box, true);
    safes.show();
    ASSERT_EQ(safes.setChInfo(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false)), 0);
    // The safes add 20 pixels to the 53 of the plain form.
    EXPECT_EQ(safes.size(), QSize(97, 73));
    EXPECT_EQ(safes.addressCache(Widget_ModuleThumbAssign::SLOT_RECALL_SAFE).evaluatedAddress, QString(kRoutingSafeOn));
    // The look depends on both values: on with target 0 gives the "all" image, on with target 3
    // the plain on image, and off with target 3 the off image.
    const struct {
        unsigned on, target;
        const char* image;
    } kCases[] = {{1, 0, ":/ModuleThumb/Assign/assign_recallsafe_all_on"},
                  {1, 3, ":/ModuleThumb/Assign/assign_recallsafe_on"},
                  {0, 3, ":/ModuleThumb/Assign/assign_recallsafe_off"}};
    for (const auto& c : kCases) {
        ASSERT_EQ(on.setValue(KVariant(c.on), 0), 0);
        ASSERT_EQ(target.setValue(KVariant(c.target), 0), 0);
        // Announced once after both values are set, so the grab shows the finished pair and not a
        // mix with the previous case.
        setup.notify();
        const QImage image = rig::grabWidget(safes, dir(), "assign_safes");
        // Column 8 falls on the recall-safe key and column 51 on the mute-safe key, whose value
        // stays 1 and whose look must therefore not change between cases.
        EXPECT_EQ(image.pixel(8, 53), colour(c.image)) << c.image;
        EXPECT_EQ(image.pixel(51, 53), colour(":/ModuleThumb/Assign/assign_mutesafe_on"));
    }
}

TEST_F(Routing, OutputPortText) {
    const OrvaneChInfo aux0(OrvaneChInfo::CH_CAT_AUX, 0, false), aux1(OrvaneChInfo::CH_CAT_AUX, 1, false);
    Widget_ModuleThumbOutput out(screen, true);
    ASSERT_EQ(out.setChInfo(aux0), 0);
    QString text;
    // Hides the colour() helper used in the test above for the rest of this one.
    QColor colour;
    // Starts as true, so the false expected below must have been written by portText.
    bool struck = true;
    ASSERT_EQ(out.portText(text, colour, struck), 0);
    EXPECT_EQ(text, QString("---"));
    EXPECT_FALSE(struck);

    // Two ports take the same channel: the text names the lower one, index 2, and adds "+" for the
    // other.
    patch("Omni/OutputPort/Patch/Source", 2, outputOf(aux0));
    patch("Omni/OutputPort/Patch/Source", 4, outputOf(aux0));
    ASSERT_EQ(out.portText(text, colour, struck), 0);
    OrvanePortInfo first(OrvanePortInfo::PORT_OMNI_OUT, 0, 2);
    EXPECT_EQ(text, QString::fromStdString(first.toString(4)) + "+");
    EXPECT_EQ(colour, QColor(218, 218, 218));
    EXPECT_TRUE(out.stereoButton()->isVisibleTo(&out)) << "an AUX has the stereo key";
    EXPECT_FALSE(out.subButton()->isVisibleTo(&out));

    // A Dante output the product lacks: struck out in grey but on type 6.
    patch("Dante/OutputPort/Patch/Source", 5, outputOf(aux1));
    // The same widget moves to another channel and must drop the text and "+" of the first.
    ASSERT_EQ(out.setChInfo(aux1), 0);
    for (ProductType p : {PRODUCT_RV8S, PRODUCT_RV8}) {
        setProduct(p);
        ASSERT_EQ(out.portText(text, colour, struck), 0);
        EXPECT_EQ(text, QString::fromStdString(OrvanePortInfo(OrvanePortInfo::PORT_DANTE_OUT, 0, 5).toString(4))) << p;
        EXPECT_EQ(struck, p == PRODUCT_RV8S) << p;
        // Comparing two truth values tests both directions: grey is required on RV8S and ruled out
        // on RV8.
        EXPECT_EQ(colour == QColor("gray"), p == PRODUCT_RV8S) << p;
    }
}

using CountingInsert = CountingBody<Widget_ModuleThumbInsert>;

TEST_F(Routing, InsertBlinksWhileInsertsAreInactive) {
    OrvaneInsertActiveOnBlinkTimer* timer = OrvaneInsertActiveOnBlinkTimer::getInstance();
    // Inserts are active before the timer is initialised, so the blinking checked below starts
    // with the later write of 0.
    ASSERT_GE(write("/Setup/InsertActive:0/On:0", KVariant(1u)), 0);
    ASSERT_EQ(timer->initialize(&collection), 0);
    auto* t = new CountingInsert(screen, Widget_AbstractModuleThumb::THUMBNAIL_TYPE_CH_BAR);
    t->move(10, 10);
    t->show();
    ASSERT_EQ(t->setChInfo(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false)), 0);
    EXPECT_EQ(t->size(), QSize(97, 67));
    ASSERT_NE(t->insButton(), nullptr);
    ASSERT_GE(write("/Mixing/InputChannel:0/Insert:0/On:0", KVariant(1u)), 0);
    EXPECT_TRUE(t->sendLabel()->isEnabled());

    ASSERT_GE(write("/Setup/InsertActive:0/On:0", KVariant(0u)), 0);
    ASSERT_TRUE(timer->isBlink());
    QSignalSpy blinks(timer, &OrvaneInsertActiveOnBlinkTimer::blink);
    std::set<int> looks;
    for (int i = 0; i < 2; ++i) {
        const int before = blinks.count();
        ASSERT_TRUE(rig::pumpUntil([&] { return blinks.count() > before; }, 5000));
        // The signal comes before the repaint, so the key's look is awaited until it catches up
        // with the timer's phase.
        ASSERT_TRUE(rig::pumpUntil([&] { return t->lastInsLook() == timer->blinkPhase(); }, 5000)) << i;
        looks.insert(t->lastInsLook());
    }
    // Two successive blinks must give two different looks; a phase that stuck would leave one
    // entry in the set.
    EXPECT_EQ(looks, (std::set<int>{0, 1})) << "off and on looks in turn";
    (void)rig::grabWidget(*t, dir(), "insert_blink");

    // Inserts active again: the key shows its own on look.
    ASSERT_GE(write("/Setup/InsertActive:0/On:0", KVariant(1u)), 0);
    EXPECT_FALSE(timer->isBlink());
    // The look is recorded when the key is painted, so a paint is requested and then awaited. The
    // look reads -1 once the blinking is over.
    t->insButton()->update();
    ASSERT_TRUE(rig::pumpUntil([&] { return t->lastInsLook() == -1; }, 5000));
    EXPECT_EQ(t->insButton()->currentState(), 1);

    // A meter update repaints the meter region alone.
    PaintCounter counter;
    for (QWidget* w : {(QWidget*)t->insButton(), (QWidget*)t->sendLabel(), (QWidget*)t->returnLabel()})
        w->installEventFilter(&counter);
    // Flushes paints still pending from the steps above, which would otherwise be counted against
    // the meter update.
    rig::pumpPosted();
    const int bodies = t->bodies;
    counter.paints = 0;
    EXPECT_TRUE(t->isExactMatchMeter(t->meterRegion()));
    ASSERT_EQ(t->updateMeter(), 0);
    // repaint() paints at once; the pump after it brings out any further paint that the update may
    // have posted.
    t->repaint(t->meterRegion());
    rig::pumpPosted();
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(t->bodies, bodies);
    EXPECT_EQ(t->sendAccessor()->kind(), (OrvaneMeterPool::METER_KIND)0);
    EXPECT_EQ(t->sendAccessor()->point(), (OrvaneMeterPool::METERING_POINT)21);
}

TEST_F(Routing, InputPatchPlaybackSides) {
    // Both channels get the same Select value, so the L or R in the text can come only from the
    // channel index.
    for (int id : {0, 1}) {
        screen->channel = OrvaneChInfo(OrvaneChInfo::CH_CAT_STIN, id, false);
        Widget_ModuleThumbInputPatch t(screen);
        ASSERT_EQ(t.setChInfo(screen->channel), 0);
        t.refreshAddress(true);
        ASSERT_GE(write(QStringLiteral("/Mixing/StInChannel:%1/Patch:0/Select:0").arg(id), KVariant(1u)), 0);
        EXPECT_EQ(t.portText(), id == 0 ? QString("Playback L") : QString("Playback R"));
        EXPECT_EQ(t.iconPath(), QString(":/ChView/ChView_icon_USBiPad"));
        EXPECT_EQ(t.openView(), (kerr_t)0x80000000) << "no page";
    }
}

}  // namespace
