// The channel-link widgets over the installed descriptors with the process's
// link front and a link manager on the same fields: parameter and send
// buttons and their flags, the set button's linking and look, the
// indicators of a pair, and the group colours.
#include <memory>

#include <QSignalSpy>

#include "MMSFunc/FieldBroker.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/mmsf_ChannelLinkAPI.h"
#include "MMSFunc/mmsf_ChannelLinkManager.h"
#include "MMSFunc/tests/console_fixture.h"
#include "OrvaneGUI/Common/Widget_ChLinkIndicator.h"
#include "OrvaneGUI/Common/Widget_ChLinkParamButton.h"
#include "OrvaneGUI/Common/Widget_ChLinkSetButton.h"
#include "OrvaneGUI/Setting/View_SettingChLink.h"
#include "common_widgets_fixture.h"

using ORVANE::OrvaneChInfo;
using ORVANE::View_SettingChLink;
using ORVANE::Widget_ChLinkIndicator;
using ORVANE::Widget_ChLinkParamButton;
using ORVANE::Widget_ChLinkParamButtonBase;
using ORVANE::Widget_ChLinkSendButton;
using ORVANE::Widget_ChLinkSetButton;

namespace {

// The names that SetUp looks up among the models and hands to the broker. A name without a model
// ends SetUp at once, so no test body runs on a partly filled broker.
const char* const kLinkFields[] = {"Mixing", "Setup", "ConsoleSetup", "ConsoleStatus", "Volatile", "StaticSetup"};

// Builds the link stack from the bottom up: models, broker, field collection, link manager, link
// front. The front and the broker are process-wide, so TearDown has to undo both, or the next test
// would work with objects that are already gone.
class ChLink : public commonwidgets::CommonWidgets {
protected:
    void SetUp() override {
        CommonWidgets::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function only. Without this
        // check the loop below would go on to use models that may not have been set up.
        if (HasFatalFailure()) return;
        for (const char* name : kLinkFields) {
            ASSERT_NE(models->field(name), nullptr) << name;
            broker.add(name, models->field(name));
        }
        // The replaced broker is kept so that TearDown can put it back. The broker is already
        // filled here, and it is installed before the field collection is initialised.
        previousBroker = MMSFUNC::setFieldBroker(&broker);
        ASSERT_EQ(MMSFUNC::FieldCollectionForKR::initialize(), 0);
        fields.reset(new MMSFUNC::FieldCollectionForKR);
        manager.reset(new MMSFUNC::ChannelLinkManager);
        // The manager is handed a raw pointer to the collection, which stays owned by the fixture.
        // TearDown therefore releases the manager before the fields.
        ASSERT_EQ(manager->initialize(fields.get(), 0x10001, 0x20001, true, nullptr, 0), 0);
        ASSERT_EQ(MMSFUNC::ChannelLinkAPI::getInstance().initialize(fields.get(), manager.get(), nullptr, nullptr), 0);
        // Changes reach shown widgets only.
        host->show();
    }
    // Takes the stack down in the reverse order of SetUp: the front first, then the manager, the
    // fields and the collection's shared state, and the broker last before the base class.
    void TearDown() override {
        (void)MMSFUNC::ChannelLinkAPI::getInstance().finalize();
        // googletest calls TearDown even after SetUp stopped at a failed ASSERT, so the manager
        // may never have been created.
        if (manager) (void)manager->finalize();
        manager.reset();
        fields.reset();
        (void)MMSFUNC::FieldCollectionForKR::finalize();
        (void)MMSFUNC::setFieldBroker(previousBroker);
        CommonWidgets::TearDown();
    }
    // A tap as the window hands it on.
    static void tap(QWidget* w) {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // Qt's buttons argument is the state after the event, which is why the press carries
            // the left button and the release carries none. The event can live on the stack
            // because sendEvent delivers it before returning.
            QMouseEvent e(type, QPointF(10, 10), QPointF(w->mapToGlobal(QPoint(10, 10))), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            (void)QApplication::sendEvent(w, &e);
        }
    }
    // The texts drawn by a widget's paint event, with where each starts.
    static std::vector<rig::DrawCall> textsOf(QWidget& w) {
        rig::DrawRecorder device(w.size());
        // render runs the paint event at once into the recording device, so the recorded calls are
        // complete when the loop below reads them.
        w.render(&device);
        std::vector<rig::DrawCall> out;
        for (const rig::DrawCall& c : device.calls)
            if (c.kind == rig::DrawCall::Text) out.push_back(c);
        return out;
    }

    mmsfunctest::TestBroker broker;
    MMSFUNC::IFieldBroker* previousBroker = nullptr;
    std::unique_ptr<MMSFUNC::FieldCollectionForKR> fields;
    std::unique_ptr<MMSFUNC::ChannelLinkManager> manager;
};

// Groups 0 and 12 both count as no group: the button reports group 0, is disabled and has no model
// data. Group 4 is the valid counterpart, and a type value outside the known ones gives a blank
// button.
TEST_F(ChLink, WithoutAGroupButtonsAreOffAndUnbound) {
    for (unsigned group : {0u, 12u}) {
        Widget_ChLinkParamButton eq(Widget_ChLinkParamButtonBase::SHAPE_C, Widget_ChLinkParamButton::PARAM_EQ,
                                    host.get(), group);
        EXPECT_EQ(eq.groupId(), 0u) << group;
        EXPECT_FALSE(eq.isEnabled()) << group;
        EXPECT_EQ(eq.currentState(), 0) << group;
        // An unbound slot holds a single space, not an empty string, so a test for emptiness would
        // not recognise it.
        EXPECT_EQ(eq.parameterName(1), QString(" ")) << group;
        EXPECT_EQ(eq.modelData(1), nullptr) << group;
    }
    Widget_ChLinkParamButton eq(Widget_ChLinkParamButtonBase::SHAPE_C, Widget_ChLinkParamButton::PARAM_EQ, host.get(),
                                4);
    EXPECT_TRUE(eq.isEnabled());
    // The group number is used unchanged as the index below Input, so group 4 gives Input:4 and
    // not Input:3.
    EXPECT_EQ(eq.parameterName(1), QString("/Mixing/ChannelLink:0/Input:4/EQ:0"));
    EXPECT_NE(eq.modelData(1), nullptr);
    EXPECT_EQ(eq.getTitle(), QString("EQ"));
    // Moving a bound button to an invalid group is no error. The call returns 0, and the button
    // drops its binding and goes off.
    ASSERT_EQ(eq.setGroupId(12), 0);
    EXPECT_FALSE(eq.isEnabled());
    EXPECT_EQ(eq.modelData(1), nullptr);

    // The cast puts 30 in a parameter type that does not name it. The button falls back to
    // PARAM_BLANK, with one state and no title; it takes no taps and refuses setLinkState because
    // it has no target.
    Widget_ChLinkParamButton blank(Widget_ChLinkParamButtonBase::SHAPE_LT, (Widget_ChLinkParamButton::ParamType)30,
                                   host.get(), 2);
    EXPECT_EQ(blank.paramType(), Widget_ChLinkParamButton::PARAM_BLANK);
    EXPECT_EQ(blank.stateCount(), 1u);
    EXPECT_FALSE(blank.clickable());
    EXPECT_EQ(blank.getTitle(), QString());
    EXPECT_EQ(blank.setLinkState(true), (kerr_t)0x80000001) << "no target: refused";
}

// Follows a flag both ways: a tap writes it to the store and the notification brings it back as
// the button's state. Afterwards the flag is set through the link front, with no button involved.
TEST_F(ChLink, HeadAmpAndSendButtonsFlipTheirFlags) {
    const char kHaFlag[] = "/Mixing/ChannelLink:0/Input:2/HeadAmp:0/Gain:0";
    const char kSendFlag[] = "/Mixing/ChannelLink:0/Input:1/ToMix:5/On:0";
    Widget_ChLinkParamButton ha(Widget_ChLinkParamButtonBase::SHAPE_LT, Widget_ChLinkParamButton::PARAM_HA, host.get(),
                                2);
    EXPECT_EQ(ha.size(), QSize(60, 39));
    // This target string is the middle of the flag's path, and it is the same text that is passed
    // to setLinkParameterFlag further down.
    EXPECT_EQ(Widget_ChLinkParamButton::getTargetString(Widget_ChLinkParamButton::PARAM_HA), std::string("HeadAmp/Gain"));
    ASSERT_EQ(ha.parameterName(1), QString(kHaFlag));
    ASSERT_NE(ha.modelData(1), nullptr);
    // The 5 is given twice, as the send index that ends up in ToMix:5 and as the index of the
    // target channel. The last argument is the group, here 1, which gives Input:1.
    Widget_ChLinkSendButton mix(Widget_ChLinkParamButtonBase::SHAPE_C, Widget_ChLinkSendButton::PARAM_TO_MIX, 5,
                                OrvaneChInfo(9, 5, false), host.get(), 1);
    EXPECT_EQ(mix.size(), QSize(79, 39));
    ASSERT_EQ(mix.parameterName(1), QString(kSendFlag));
    ASSERT_NE(mix.modelData(1), nullptr);
    // Slot 2 is bound to the name of the target mix, so the button can follow a change of that
    // name.
    EXPECT_EQ(mix.parameterName(2), QString("/Mixing/Mix:5/Label:0/Name:0"));
    ha.show();
    mix.show();

    const struct {
        UIWidgets::PAButton* button;
        const char* flag;
    } kButtons[] = {{&ha, kHaFlag}, {&mix, kSendFlag}};
    for (const auto& b : kButtons) {
        const unsigned before = read(b.flag).toUInt32();
        // Two taps are checked against the value found at the start, so the loop does not depend
        // on the store's default. A flag of 0 is expected to read 1 and then 0, and is left as it
        // was found.
        for (unsigned expected : {before ^ 1u, before}) {
            tap(b.button);
            // The button's state is compared after the notifications have gone out, because it is
            // meant to come from the store and not from the tap itself.
            notifyAll();
            EXPECT_EQ(read(b.flag).toUInt32(), expected) << b.flag;
            EXPECT_EQ(b.button->currentState(), (int)expected) << "the store's flag comes back";
        }
    }
    // The link front itself, as the head-amp button calls it.
    EXPECT_EQ(MMSFUNC::ChannelLinkAPI::getInstance().setLinkParameterFlag(0, 2, "HeadAmp/Gain", 0, true), 0);
    notifyAll();
    EXPECT_EQ(ha.currentState(), 1);
    // Validity only masks the button. State and title are blanked while it is invalid, and the
    // linked state is back after setValid(true) without a new write to the flag.
    ASSERT_EQ(ha.setValid(false), 0);
    EXPECT_EQ(ha.currentState(), 0);
    EXPECT_EQ(ha.getTitle(), QString());
    ASSERT_EQ(ha.setValid(true), 0);
    EXPECT_EQ(ha.currentState(), 1);
}

TEST_F(ChLink, TwoLineTitlesSitSixteenPixelsApart) {
    Widget_ChLinkParamButton send(Widget_ChLinkParamButtonBase::SHAPE_C, Widget_ChLinkParamButton::PARAM_MIX_SEND,
                                  host.get(), 1);
    const std::vector<rig::DrawCall> texts = textsOf(send);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, QString("MIX"));
    EXPECT_EQ(texts[1].text, QString("SEND"));
    // The distance between the lines is checked, not their absolute place, so moving both lines
    // together would still pass.
    EXPECT_DOUBLE_EQ(texts[1].points[0].y() - texts[0].points[0].y(), 16.0);
    Widget_ChLinkParamButton fader(Widget_ChLinkParamButtonBase::SHAPE_C, Widget_ChLinkParamButton::PARAM_FADER,
                                   host.get(), 1);
    const std::vector<rig::DrawCall> one = textsOf(fader);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].text, QString("FADER"));
}

// Takes one button through its life: link to a group, refuse a wrong one, unlink, toggle the
// selection, then change to channels of other categories. The steps build on each other, so their
// order matters.
TEST_F(ChLink, SetButtonLinksItsChannelAndShowsTheGroup) {
    Widget_ChLinkSetButton set(Widget_ChLinkSetButton::LINK_BTN_LEFT, host.get(), OrvaneChInfo(3, 2, false));
    EXPECT_EQ(set.size(), QSize(78, 49));
    EXPECT_EQ(set.getChCategory(), 0);
    // Slot 3 follows the group field of the button's own channel. linkChannel writes there, and
    // getGroupId shows the new value after notifyAll.
    EXPECT_EQ(set.parameterName(3), QString("/Mixing/InputChannel:2/ChannelLink:0/GroupId:0"));
    set.show();
    ASSERT_EQ(set.linkChannel(3), 0);
    notifyAll();
    EXPECT_EQ(read("/Mixing/InputChannel:2/ChannelLink:0/GroupId:0").toUInt32(), 3u);
    EXPECT_EQ(set.getGroupId(), 3u);

    const std::vector<rig::DrawCall> texts = textsOf(set);
    // Stays false when no letter C is drawn at all, so a missing letter fails just like one in the
    // wrong colour. Group 3 is C because the letters start with A at group 1.
    bool letter = false;
    for (const rig::DrawCall& t : texts)
        if (t.text == QLatin1String("C")) letter = t.pen.color() == QColor("#ff6500");
    EXPECT_TRUE(letter) << "the group letter in orange";
    const QImage face = rig::grabWidget(set, outputDir(), "chlink_set_group_c");
    // The lowest 5 of the 49 pixel rows, 44 to 48, must be filled with the colour that
    // getLinkColor gives for group 3.
    EXPECT_TRUE(rig::allPixels(face, QRect(0, 44, 78, 5), QColor("#6bd3ff")));

    // Group 10 lies just past the last group, 9. It is refused and the channel keeps group 3,
    // whereas 0 is accepted and takes the channel out of its group.
    EXPECT_EQ(set.linkChannel(10), (kerr_t)0x80000000);
    notifyAll();
    EXPECT_EQ(set.getGroupId(), 3u) << "unchanged";
    ASSERT_EQ(set.linkChannel(0), 0);
    notifyAll();
    EXPECT_EQ(set.getGroupId(), 0u);

    // A tap toggles the selection and reports it.
    QSignalSpy changed(&set, &Widget_ChLinkSetButton::selectedChanged);
    tap(&set);
    tap(&set);
    ASSERT_EQ(changed.count(), 2);
    // The second argument of the signal carries the new selection state, so two taps report true
    // and then false.
    EXPECT_TRUE(changed[0][1].toBool());
    EXPECT_FALSE(changed[1][1].toBool());
    ASSERT_EQ(set.setSelected(true), 0);
    EXPECT_TRUE(set.isSelected());

    // Stereo inputs and effect returns have their own link categories;
    // another channel links nothing, whatever came before.
    const struct {
        OrvaneChInfo ch;
        // The channel without a link category has to stay last, because the linkChannel call after
        // the loop works on whichever channel was set last.
        int category;
    } kCategories[] = {{OrvaneChInfo(5, 1, false), 1}, {OrvaneChInfo(6, 0, false), 2}, {OrvaneChInfo(9, 1, false), -1}};
    for (const auto& c : kCategories) {
        ASSERT_EQ(set.setChInfo(c.ch), 0);
        EXPECT_EQ(set.getChCategory(), c.category) << c.ch.getCategory();
    }
    // Group 4 is valid, so the refusal comes from the channel.
    EXPECT_EQ(set.linkChannel(4), (kerr_t)0x80000000);
    notifyAll();
    // Index 1 is that of the channel now set. A category left over from an earlier row, combined
    // with this index, would have written group 4 into one of these two fields.
    EXPECT_EQ(read("/Mixing/FxRtnChannel:1/ChannelLink:0/GroupId:0").toUInt32(), 0u);
    EXPECT_EQ(read("/Mixing/StInChannel:1/ChannelLink:0/GroupId:0").toUInt32(), 0u);
}

// Three indicators are told that channel 1 is selected. Channel 0 lights up with it as its
// partner, while channel 2 already belongs to the next pair. The mono inputs then show that the
// pairing depends on the channel type.
TEST_F(ChLink, IndicatorsOfAPairAreSelectedTogether) {
    Widget_ChLinkIndicator left(host.get(), OrvaneChInfo(5, 0, false)), right(host.get(), OrvaneChInfo(5, 1, false)),
        other(host.get(), OrvaneChInfo(5, 2, false));
    // Checked first, so that a change in the channel's module parameter shows up here and not as a
    // puzzling selection failure below.
    ASSERT_NE(OrvaneChInfo(5, 0, false).getModuleParam() & 0x80000, 0);
    for (Widget_ChLinkIndicator* i : {&left, &right, &other}) ASSERT_EQ(i->setSelectedCh(OrvaneChInfo(5, 1, false).toData()), 0);
    EXPECT_TRUE(left.isSelected());
    EXPECT_TRUE(right.isSelected());
    EXPECT_FALSE(other.isSelected());

    Widget_ChLinkIndicator in0(host.get(), OrvaneChInfo(3, 0, false)), in1(host.get(), OrvaneChInfo(3, 1, false));
    (void)in0.setSelectedCh(OrvaneChInfo(3, 1, false).toData());
    (void)in1.setSelectedCh(OrvaneChInfo(3, 1, false).toData());
    EXPECT_FALSE(in0.isSelected()) << "mono inputs are not paired";
    EXPECT_TRUE(in1.isSelected());
    EXPECT_EQ(in1.size(), QSize(14, 59));

    ASSERT_GE(write("/Mixing/InputChannel:1/ChannelLink:0/GroupId:0", KVariant(2u)), 0);
    EXPECT_EQ(in1.groupId(), 2u);
    const QImage face = rig::grabWidget(in1, outputDir(), "chlink_indicator_group_b");
    // Pixel (6, 10) lies in the fader picture. Its colour tells which image was drawn: group 2
    // must give the green one, as in the table of the next test.
    EXPECT_EQ(face.pixel(6, 10), rig::placeholderColour(":/Setting/ChLink/fdr_icon_green").rgba());
    EXPECT_EQ(QColor(face.pixel(0, 30)), QColor("#ccddff")) << "the selected ring";
    EXPECT_EQ(QColor(face.pixel(2, 20)), QColor("#141414"));
}

// Needs no fixture because the functions under test are static. Entry 0 of each table stands for
// no group, which has a colour and an image of its own but no letter.
TEST(ChLinkLook, GroupColoursLettersAndFaderImages) {
    const char* const colours[10] = {"#4d4d4d", "#ff9a00", "#009a63", "#6bd3ff", "#fffb00",
                                     "#bdebff", "#ff4139", "#0069ff", "#ff9aa5", "#ff6900"};
    const char* const faders[10] = {"off", "orange", "green", "sky", "yellow", "gray", "red", "blue", "pink", "orange2"};
    for (unsigned g = 0; g < 10; ++g) {
        EXPECT_EQ(View_SettingChLink::getLinkColor(g), QColor(colours[g])) << g;
        EXPECT_EQ(Widget_ChLinkIndicator::getChLinkFaderImagePath(g), QString(":/Setting/ChLink/fdr_icon_") + faders[g]);
        // Group 1 gives A and group 9 gives I. Group 0 must be handled before the sum, which would
        // otherwise give the character in front of A.
        EXPECT_EQ(Widget_ChLinkIndicator::groupLetter(g), g == 0 ? QString() : QString(QChar('A' + (int)g - 1)));
    }
    // The two lookups treat an index past the table differently: the colour comes back invalid,
    // while the image path falls back to the one for no group.
    EXPECT_FALSE(View_SettingChLink::getLinkColor(10).isValid());
    EXPECT_EQ(Widget_ChLinkIndicator::getChLinkFaderImagePath(10), QString(":/Setting/ChLink/fdr_icon_off"));
}

}  // namespace
