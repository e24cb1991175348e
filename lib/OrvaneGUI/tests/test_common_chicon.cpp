// The channel icon over scripted parameters: colour bar, name, the +48V LED
// of its input port, and the disabled veil.
#include "OrvaneGUI/Common/Widget_ChIcon.h"
#include "common_widgets_fixture.h"

using ORVANE::OrvaneChInfo;
using ORVANE::Widget_ChIcon;

namespace {

// Index 2 matches the channel in OrvaneChInfo(3, 2, false), and InputPort:1 matches the icon's
// port argument.
const char kIconName[] = "/Mixing/InputChannel:2/Label:0/Name:0";
const char kIconColour[] = "/Mixing/InputChannel:2/Label:0/Color:0";
const char kIconPhantom[] = "/Processing/Slot:0/InputPort:1/HeadAmp:0/48V:0";

// The length includes the terminating zero, so "Kick" is passed as 5 bytes.
KVariant iconText(const char* t) { return KVariant(t, (unsigned)strlen(t) + 1); }

// Icons bind to the scripted collection through their owner, so a test can change a parameter and
// see the icon react.
class ChIcon : public commonwidgets::CommonWidgets {
protected:
    void SetUp() override {
        CommonWidgets::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked before going on.
        if (HasFatalFailure()) return;
        owner.reset(new UIWidgets::PAWidget);
        (void)owner->setCollections(&scripted, &expressions);
        owner->resize(200, 100);
        // Changes reach shown widgets only.
        owner->show();
        // These pointers refer to entries inside the scripted collection and are valid no longer
        // than it is.
        name = &scripted.add(kIconName, iconText("Kick"));
        colour = &scripted.add(kIconColour, iconText("SkyBlue"));
        phantom = &scripted.add(kIconPhantom, KVariant(1u));
        (void)scripted.add("/Processing/Slot:0/InputPort:-1/HeadAmp:0/48V:0", KVariant(1u));
    }
    void TearDown() override {
        // The owner goes first, while the collections it was given and the base fixture still
        // exist. Icons on a test's stack are already destroyed by then and have left its child
        // list.
        owner.reset();
        CommonWidgets::TearDown();
    }
    // The value is stored and marked before notify(), so that the icon reads the new value when it
    // is told of the change.
    void set(rig::ScriptedModelData& d, const KVariant& v) {
        d.current = v;
        scripted.markChanged(d);
        scripted.notify();
    }
    QImage face(Widget_ChIcon& icon, const char* file) { return rig::grabWidget(icon, outputDir(), file); }

    rig::ScriptedCollection scripted;
    Expression::ExpressionCollection expressions;
    std::unique_ptr<UIWidgets::PAWidget> owner;
    rig::ScriptedModelData* name = nullptr;
    rig::ScriptedModelData* colour = nullptr;
    rig::ScriptedModelData* phantom = nullptr;
};

TEST_F(ChIcon, BarNameAndLedOfAChannel) {
    Widget_ChIcon icon(owner.get(), OrvaneChInfo(3, 2, false), 1);
    icon.show();
    EXPECT_EQ(icon.size(), QSize(69, 69));
    // Index 0 is the name and index 2 the phantom supply of the port.
    EXPECT_EQ(icon.parameterName(0), QString(kIconName));
    EXPECT_EQ(icon.parameterName(2), QString(kIconPhantom));
    EXPECT_EQ(std::string(icon.getName().toString()), "Kick");
    EXPECT_EQ(icon.getTextColor(), QColor(255, 255, 255));
    QImage image = face(icon, "channel_icon_skyblue");
    // The bar covers x 17 to 49 and y 44 to 48, so the next check at x 16 is the first pixel
    // outside it.
    EXPECT_TRUE(rig::allPixels(image, QRect(17, 44, 33, 5), QColor(0, 154, 255)));
    EXPECT_NE(QColor(image.pixel(16, 46)), QColor(0, 154, 255)) << "the bar ends there";
    EXPECT_EQ(image.pixel(6, 58), rig::placeholderColour(":/Setting/Slot/slot_48v_led_on").rgba());
    unsigned alignment = 0;
    EXPECT_EQ(icon.drawnName(&alignment), QString("Kick"));
    EXPECT_EQ(alignment, (unsigned)Qt::AlignCenter);

    set(*colour, iconText("Teal"));
    set(*phantom, KVariant(0u));
    set(*name, iconText("Overhead Left Far Away"));
    image = face(icon, "channel_icon_unknown_colour");
    // A colour name the icon does not know gives the grey 79 instead of keeping the previous blue.
    EXPECT_TRUE(rig::allPixels(image, QRect(17, 44, 33, 5), QColor(79, 79, 79)));
    EXPECT_FALSE(icon.ledShown());
    EXPECT_NE(image.pixel(6, 58), rig::placeholderColour(":/Setting/Slot/slot_48v_led_on").rgba());
    const QString shown = icon.drawnName(&alignment);
    // A name too wide for the icon is cut, ends in two dots and is aligned left; a short one is
    // centred.
    EXPECT_TRUE(shown.endsWith("..")) << qPrintable(shown);
    EXPECT_EQ(alignment, (unsigned)(Qt::AlignLeft | Qt::AlignVCenter));

    icon.setEnabled(false);
    image = face(icon, "channel_icon_disabled");
    const QColor veiled(image.pixel(20, 46));
    // 70 percent of the bar's 79 remains, 79 * 7 / 10 = 55 in integers, and the tolerance of 2
    // absorbs blending and rounding.
    EXPECT_NEAR(veiled.red(), 79 * 7 / 10, 2) << "0.3 black over the bar";
    EXPECT_NEAR(veiled.blue(), 79 * 7 / 10, 2);
}

TEST_F(ChIcon, NoChannelAndNoPort) {
    Widget_ChIcon none(owner.get(), OrvaneChInfo(0, -1, false), 1);
    ASSERT_EQ(none.channel().getCategory(), 0);
    QImage image = face(none, "channel_icon_no_channel");
    // Both the named colour and the grey fallback are excluded, because grey would mean that a bar
    // was still drawn.
    EXPECT_NE(QColor(image.pixel(20, 46)), QColor(0, 154, 255)) << "no bar";
    EXPECT_NE(QColor(image.pixel(20, 46)), QColor(79, 79, 79));
    EXPECT_EQ(none.drawnName(nullptr), QString());
    EXPECT_TRUE(none.ledShown()) << "the port's LED still shows";
    EXPECT_EQ(image.pixel(6, 58), rig::placeholderColour(":/Setting/Slot/slot_48v_led_on").rgba());

    Widget_ChIcon portless(owner.get(), OrvaneChInfo(3, 2, false), -1);
    EXPECT_EQ(portless.parameterName(2), QString("/Processing/Slot:0/InputPort:-1/HeadAmp:0/48V:0"));
    // The parameter for port -1 is scripted as on, so the dark LED below comes from the port
    // number and not from an absent value.
    EXPECT_NE(portless.modelData(2), nullptr) << "bound, and on";
    EXPECT_FALSE(portless.ledShown()) << "never without a port";
    image = face(portless, "channel_icon_no_port");
    EXPECT_NE(image.pixel(6, 58), rig::placeholderColour(":/Setting/Slot/slot_48v_led_on").rgba());

    // Changing the channel binds the name to a new address. Nothing is scripted for channel 5, so
    // the data is null and the bar takes the grey fallback.
    ASSERT_EQ(portless.setChInfo(OrvaneChInfo(3, 5, false)), 0);
    EXPECT_EQ(portless.parameterName(0), QString("/Mixing/InputChannel:5/Label:0/Name:0"));
    EXPECT_EQ(portless.modelData(0), nullptr) << "unscripted";
    EXPECT_TRUE(rig::allPixels(face(portless, "channel_icon_unbound"), QRect(17, 44, 33, 5), QColor(79, 79, 79)));
}

}  // namespace
