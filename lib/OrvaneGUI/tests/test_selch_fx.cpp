// The effect page of the selected channel: the kind it opens with, the
// addresses, keys and meters of a send page and of an effect bus's page,
// the screen it rebuilds for the slot's type with the page memory per slot,
// the library name and recall-safe lamp, the type key and the menu; and the
// older family's slots and meters.
#include <QPointer>

#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "RigDraw.h"
#include "fx_edit_fixture.h"

namespace fxedittest {
namespace {

// Counts the children a widget loses: one per rebuilt effect screen.
struct ScreenLossCounter : QObject {
    // Installed on a page, it sees the page's direct children go, not those deeper down. It
    // returns false so that the page still handles the event itself.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ChildRemoved) ++removed;
        return false;
    }
    int removed = 0;
};

// The controls that exist for a send: an input's page must show them all, and an effect bus's page
// must hide them all.
const char* const kSelChFxSendNames[] = {"ButtonToFxOn", "LabelToFxLevel", "SliderToFxLevel", "ButtonToFxPre",
                                         "LabelSend"};
OrvaneChInfo input3() { return OrvaneChInfo(C::CH_CAT_INPUT, 3, false); }

// Kinds count from 0, so 3 is the last valid one and 4 the first refused. Kind 1 reads "TO FX2"
// because the title counts from 1.
TEST_F(FxEditTest, PageRefusesAKindOutsideTheFourAndKeepsItsKind) {
    View_SelChFx* p = openPage(input3(), 1);
    ASSERT_NE(p, nullptr);
    UIWidgets::ViewOptions four;
    four.insert(QStringLiteral("_FxKind"), 4);
    // Called directly on the open page, so that the error code can be seen and the page be checked
    // afterwards. The refused options must not have replaced the kind.
    EXPECT_EQ(p->eventOpen(QRect(0, 46, 800, 434), four), UIWidgets::ERR_CORRUPTED_DATA);
    EXPECT_EQ(p->fxKind(), 1u);
    EXPECT_EQ(p->getModuleType(), 10u);
    QString title;
    ASSERT_EQ(p->getBookmarkTitle(title), 0);
    EXPECT_EQ(title, "TO FX2");
}

TEST_F(FxEditTest, PageSendToFx2BindsTheSendTheUnitAndItsMeters) {
    View_SelChFx* p = openPage(input3(), 1);
    ASSERT_NE(p, nullptr);
    // The index 1 of FX2 appears in three places: the channel's send, the effect unit and the
    // bus's recall-safe entry. A wrong index in one of them would control one unit and show
    // another.
    EXPECT_EQ(bound(child(p, "SliderToFxLevel")), "/Mixing/InputChannel:3/ToFX:1/Level:0");
    EXPECT_EQ(bound(p, View_SelChFx::SLOT_PLUGIN_NAME), "/FX/FX:1/Param:0/PluginName:0");
    EXPECT_EQ(bound(p, View_SelChFx::SLOT_RSAFE_ON), "/Setup/RecallSafe:0/KR:0/FxBus:1/SafeOn:0");
    for (const char* m : {"MeterL", "MeterR"}) {
        auto* meter = child<ORVANE::Widget_Meter>(p, m);
        ASSERT_NE(meter, nullptr);
        // m[5] is the last letter of the meter's name: "MeterL" expects kind 16 and "MeterR" kind
        // 17. The side is in the kind, so both share the unit's index 1.
        EXPECT_EQ((int)meter->meterAccessor().kind(), m[5] == 'L' ? 16 : 17);
        EXPECT_EQ(meter->meterAccessor().index(), 1u);
    }
    EXPECT_FALSE(child(p, "FX2OnButton")->isHidden());
    EXPECT_TRUE(child(p, "FX1OnButton")->isHidden());
    for (const char* n : kSelChFxSendNames) EXPECT_FALSE(child(p, n)->isHidden()) << n;
    ASSERT_NE(p->widgetFx(), nullptr);
    // The geometry is relative to the page, whose child the effect screen must be.
    EXPECT_EQ(p->widgetFx()->geometry(), QRect(100, 10, 528, 420));
    EXPECT_EQ(p->widgetFx()->parentWidget(), p);
    EXPECT_EQ(p->geometry().size(), QSize(696, 434));
    (void)rig::grabWidget(*p, rig::outputDir(), QStringLiteral("selch_fx_to_fx2"));
}

TEST_F(FxEditTest, PageOfAnEffectBusHasNoSendAndCuesItsUnit) {
    // Here the selected channel is the effect bus itself. Kind 3 shows the same unit as the send
    // page of kind 1, as the FX2 key and the meter index 1 confirm.
    View_SelChFx* p = openPage(effectBus(1), 3);
    ASSERT_NE(p, nullptr);
    for (const char* n : kSelChFxSendNames) EXPECT_TRUE(child(p, n)->isHidden()) << n;
    EXPECT_FALSE(child(p, "FX2OnButton")->isHidden());
    EXPECT_EQ(child<ORVANE::Widget_Meter>(p, "MeterL")->meterAccessor().index(), 1u);
    auto* cue = child<UIWidgets::PAButton>(p, "ButtonCue");
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(bound(cue), "/Volatile/Cue:0/FX:1/On:0");
    tap(cue);
    EXPECT_EQ(read("/Volatile/Cue:0/FX:1/On:0").toUInt32(), 1u);
}

// Covers the rebuild and then the memory, which holds the screen's page and the focused control
// for each effect slot. Both fit one effect type only.
TEST_F(FxEditTest, PageRebuildsForANewTypeAndComesBackToThePageOfTheSlot) {
    View_SelChFx* p = openPage(input3(), 0);
    ASSERT_NE(p, nullptr);
    // Sets a known first type, so that the next write is a real change and the screen has to be
    // rebuilt.
    setPlugin(0, "RevHDHall");
    ASSERT_NE(p->widgetFx(), nullptr);
    ScreenLossCounter losses;
    p->installEventFilter(&losses);
    setPlugin(0, "DelayLCR");
    // Exactly one child lost: the old screen goes once, and a single type change does not rebuild
    // twice.
    EXPECT_EQ(losses.removed, 1);
    p->removeEventFilter(&losses);
    ASSERT_EQ(p->widgetFx()->type(), EffectType::DELAY_LCR);
    EXPECT_EQ(child<UIWidgets::PALabel>(p, "TypeName")->title(), "DELAY LCR");
    EXPECT_EQ(focusName(), "SliderToFxLevel") << "no memory yet";

    // Leaves two traces for the memory to keep: page 2 of the screen and the focus on a knob of
    // that page. Both differ from the defaults, page 0 and the send level slider.
    tap(p->widgetFx()->pageTabs()[2]);
    auto* knob = child<UIWidgets::PASlider2>(p, "DelayLcr_LevelC");
    ASSERT_NE(knob, nullptr);
    knob->setFocus(Qt::MouseFocusReason);
    settle();

    // Another input on FX1 shares the slot's memory; FX2 has its own.
    select(OrvaneChInfo(C::CH_CAT_INPUT, 5, false));
    EXPECT_EQ(p->widgetFx()->getCurrentPage(), 2u);
    EXPECT_EQ(focusName(), "DelayLcr_LevelC");
    // The same page object is opened again for the other slot, so p stays usable and only the
    // result is checked.
    ASSERT_NE(openPage(input3(), 1), nullptr);
    EXPECT_EQ(p->widgetFx()->getCurrentPage(), 0u);
    EXPECT_EQ(focusName(), "SliderToFxLevel");
    ASSERT_NE(openPage(input3(), 0), nullptr);
    EXPECT_EQ(p->widgetFx()->getCurrentPage(), 2u);
    EXPECT_EQ(focusName(), "DelayLcr_LevelC");

    // A new type: the memory no longer fits.
    setPlugin(0, "Echo");
    // The slot's memory was made for DELAY LCR, whose knob the new screen cannot focus, so page
    // and focus fall back to their defaults.
    EXPECT_EQ(p->widgetFx()->type(), EffectType::ECHO);
    EXPECT_EQ(p->widgetFx()->getCurrentPage(), 0u);
    EXPECT_EQ(focusName(), "SliderToFxLevel");
}

TEST_F(FxEditTest, PageShowsTheLibraryNameAndTheRecallSafeLamp) {
    View_SelChFx* p = openPage(input3(), 1);
    ASSERT_NE(p, nullptr);
    auto* label = child<UIWidgets::PALabel>(p, "LibraryName");
    ASSERT_NE(label, nullptr);
    write("/FX/FX:1/Param:0/LibraryName:0", KVariant("SingleDelay", 33));
    // The label does not show every stored name as it stands: this one is replaced by another
    // wording.
    EXPECT_EQ(label->title(), "OutputDelay");
    write("/FX/FX:1/Param:0/LibraryName:0", KVariant("A Very Long Library Item Name X", 33));
    // The name has 31 characters, too many for the label, which cuts it and ends it with two dots.
    EXPECT_TRUE(label->title().endsWith("..")) << label->title().toStdString();
    // The lamp needs both parameters: in these rows it is lit when SafeOn is 1 and the target is 0
    // or 8. Target 1 keeps it dark although SafeOn is 1, and target 8 does so when SafeOn is 0.
    struct Case {
        unsigned safeOn, target;
        int lit;
    } cases[] = {{1, 0, 1}, {1, 8, 1}, {1, 1, 0}, {0, 8, 0}};
    for (const Case& c : cases) {
        write("/Setup/RecallSafe:0/KR:0/FxBus:1/Target:0", KVariant(c.target));
        write("/Setup/RecallSafe:0/KR:0/FxBus:1/SafeOn:0", KVariant(c.safeOn));
        auto* lamp = child<UIWidgets::PAButton>(p, "RSafe");
        ASSERT_NE(lamp, nullptr);
        EXPECT_EQ(lamp->currentState(), c.lit) << c.safeOn << " " << c.target;
    }
    const QColor line(QStringLiteral("#8e8e8e"));
    // Types 8 to 17 must have the line in column 442 at both heights; types 0 to 7 must lack it at
    // one of them at least. Column 443 is checked for all, so the line is one pixel wide on that
    // side.
    for (int type = 0; type < 18; ++type) {
        const QByteArray name = EffectType::getInternalEffectName((EffectType::TypeEnum)type).toLatin1();
        setPlugin(1, name.constData());
        // Looked up again for each type, because the write above may have replaced the screen and
        // its children.
        auto* top = child(p->widgetFx(), "BaseTop");
        ASSERT_NE(top, nullptr) << type;
        const QImage image = top->grab().toImage();
        EXPECT_EQ(image.pixelColor(442, 9) == line && image.pixelColor(442, 86) == line, type >= 8) << type;
        EXPECT_NE(image.pixelColor(443, 40), line) << type;
    }
}

TEST_F(FxEditTest, PageTypeKeyOpensTheSelectorOnlyWithTheRight) {
    View_SelChFx* p = openPage(input3(), 1);
    ASSERT_NE(p, nullptr);
    // The selected channel is an input, yet the right that counts is that to the effect bus, since
    // the type belongs to the unit and not to the send.
    rights.forbiddenCategory = C::CH_CAT_FX_BUS;
    (void)warnings.take();
    tap(child(p->widgetFx(), "ButtonEffectType"));
    EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_PERMISSION_DENIED|Permission Denied!"}));
    EXPECT_EQ(opens->count("View_FxSelectType"), 0);

    // No category has the number -1, so nothing is forbidden from here on.
    rights.forbiddenCategory = -1;
    tap(child(p->widgetFx(), "ButtonEffectType"));
    ASSERT_EQ(opens->count("View_FxSelectType"), 1);
    const UIWidgets::ViewOptions o = opens->last("View_FxSelectType");
    EXPECT_EQ(o.value("_FxKind").toInt(), 1);
    EXPECT_EQ(o.value("_FxType").value<EffectType::TypeEnum>(), p->fxType());
    // The selector gets the effect bus of the unit and not the input from which the page was
    // opened.
    EXPECT_EQ(o.value("_ChInfo").value<OrvaneChInfo>(), effectBus(1));
    EXPECT_EQ(o.value("_FxId").toUInt(), 1u);
    EXPECT_TRUE(rig::pumpUntil([&] { return selectorShown(); }, 3000));
    EXPECT_TRUE(p->isCurrentFocusedView()) << "the page keeps its state under the selector";

    // The effect's icon works as the type key.
    (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
    settle();
    tap(child(p->widgetFx(), "BaseMainSelectEffect"));
    // The count goes on from the first opening, so 2 means that the icon opened the selector once.
    EXPECT_EQ(opens->count("View_FxSelectType"), 2);
}

TEST_F(FxEditTest, PageMenuCopiesTheEffectAndPastesOnlyAnEffect) {
    View_SelChFx* p = openPage(input3(), 1);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->enablePaste());
    EXPECT_FALSE(p->enableCompare());
    // Fills the buffer without the page, so that it is not empty but holds the wrong kind of data.
    // Paste must look at the kind and not just at whether there is something.
    ASSERT_GE(ORVANE::OrvaneCopyBuffer::copyCH(ORVANE::OrvaneCopyBuffer::COPYTYPE_EQ, input3()), 0);
    EXPECT_FALSE(p->enablePaste()) << "an EQ in the buffer";
    EXPECT_LT(p->menuPaste(), 0);
    (void)warnings.take();
    EXPECT_GE(p->menuCopy(), 0);
    EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_MENU_COPY|FX Parameters Copied"}));
    EXPECT_TRUE(p->enablePaste());
    EXPECT_TRUE(p->enableCompare());
    EXPECT_GE(p->menuPaste(), 0);
    EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_MENU_PASTE|FX Parameters Pasted"}));

    // The confirmation is asked to reset the effect bus, not the input, with the same number 10
    // that the page reports as its module type.
    EXPECT_GE(p->menuDefault(), 0);
    settle();
    ASSERT_NE(confirmDefault->view(), nullptr);
    const UIWidgets::ViewOptions& o = confirmDefault->view()->lastOptions;
    EXPECT_EQ(o.value("_ViewName"), QVariant("View_SelChFx"));
    EXPECT_EQ(o.value("_ChInfoData").toUInt(), effectBus(1).toData());
    EXPECT_EQ(o.value("_CopyType").toInt(), 10);
}

TEST_F(FxEditTest, PageOnTheOlderFamilyUsesTheEffectReturnsSlotsAndMeters) {
    View_SelChFx* p = openPage(input3(), 1);
    ASSERT_NE(p, nullptr);
    // The product type lives in a shared instance and is changed under the open page, so the calls
    // below ask the page again instead of opening it anew.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType((ORVANE::ProductType)1);
    // This family reaches the unit through its effect return: send 1 leads to return 2, the first
    // of the pair 2 and 3 that the meters use.
    EXPECT_EQ(p->generateChInfo(), OrvaneChInfo(C::CH_CAT_FX_RTN, 2, false));
    QString address = QStringLiteral("/FX/#SEL_FX/#SEL_CH/#SEL_TOFX/#SEL_RSAFE_FXTYPE");
    EXPECT_TRUE(p->evaluateParameterAddress(*p, address));
    // Each placeholder is replaced in place. #SEL_CH brings its own leading "/", which gives the
    // double slash after FX:1, and the recall-safe part becomes the effect return instead of the
    // bus.
    EXPECT_EQ(address, "/FX/FX:1//Mixing/InputChannel:3/ToFX:1/FxRtnChannel:2");
    ASSERT_EQ(p->setMeter(), 0);
    auto* l = child<ORVANE::Widget_Meter>(p, "MeterL");
    auto* r = child<ORVANE::Widget_Meter>(p, "MeterR");
    ASSERT_TRUE(l && r);
    // Left and right share kind and point here and differ in the index, 2 and 3, whereas the newer
    // family has one index and two kinds.
    EXPECT_EQ((int)l->meterAccessor().kind(), 2);
    EXPECT_EQ((int)l->meterAccessor().point(), 4);
    EXPECT_EQ(l->meterAccessor().index(), 2u);
    EXPECT_EQ(r->meterAccessor().index(), 3u);
    // The instance outlives this test, so the type is set for the tests that run after it.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
}

}  // namespace
}  // namespace fxedittest
