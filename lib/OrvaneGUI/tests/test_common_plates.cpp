// Patch and port plates: sizes and button types, the texts, colour bar and
// strike-out rules, the signal indicator and its short repaint, the factory
// records, and odd packed words as sources.
#include <random>

#include <QPainter>

#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneGUI/Common/Widget_PatchPlate.h"
#include "OrvaneGUI/Common/Widget_PortPlate.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "common_widgets_fixture.h"

using ORVANE::OrvaneMeterPool;
using ORVANE::OrvanePortInfo;
using ORVANE::PatchInfo;
using ORVANE::PatchValue;
using ORVANE::Widget_AbstractPlate;
using ORVANE::Widget_PatchPlate;
using ORVANE::Widget_PortPlate;

namespace {

// Beginnings of image paths. The plates add endings such as "_color_red", "_omni" or
// "_popup_frame_round", so the size of a plate decides which family of images it uses.
const char kPlateSmall[] = ":/Common/ChNamePlate/cnp_small";
const char kPlateNormal[] = ":/Common/ChNamePlate/cnp_normal";
const char kPlateExpansion[] = ":/Common/ChNamePlate/cnp_expansion";
const char kPlateChName[] = "/Mixing/InputChannel:2/Label:0/Name:0";
const char kPlateChColour[] = "/Mixing/InputChannel:2/Label:0/Color:0";
const char kPortSource[] = "/Mixing/InputChannel:0/Patch:0/Source:0";

// The length includes the closing zero byte, so an empty text is still one byte long and not an
// empty value.
KVariant plateText(const char* t) { return KVariant(t, (unsigned)strlen(t) + 1); }
// Builds the packed word from a category and a channel, with the other fields at 0. The tests use
// such words both as a plate's patch and as the value of a port's source.
unsigned packed(unsigned category, unsigned channel) { return PatchValue(0, category, 0, 0, channel).toData(); }
// Types 2 and 3 share the expansion images, so only three families serve the four types.
const char* baseOf(Widget_AbstractPlate::Type type) {
    return type == Widget_AbstractPlate::TYPE_0 ? kPlateSmall
                                                : type == Widget_AbstractPlate::TYPE_1 ? kPlateNormal : kPlateExpansion;
}
Widget_AbstractPlate::BackgroundType backgroundOf(Widget_AbstractPlate::Type type) {
    return type == Widget_AbstractPlate::TYPE_1 ? Widget_AbstractPlate::BACKGROUND_MAIN
                                                : Widget_AbstractPlate::BACKGROUND_POPUP;
}

// Makes plates of both kinds as children of the host. Most tests hold them in a unique_ptr, which
// deletes them before the host goes; a plate kept longer than the host would be deleted twice. The
// two builders derive background and images from the type, so a test names only what it is about.
class Plates : public commonwidgets::CommonWidgets {
protected:
    // The meter pool is one instance for the whole process. It is emptied before and after each
    // test, so that no level from one test lights an indicator in another.
    void SetUp() override {
        CommonWidgets::SetUp();
        (void)OrvaneMeterPool::getInstance().clearAllData();
    }
    void TearDown() override {
        (void)OrvaneMeterPool::getInstance().clearAllData();
        CommonWidgets::TearDown();
    }
    Widget_PatchPlate* patch(unsigned word, Widget_AbstractPlate::Type type, unsigned corners = 0) {
        return new Widget_PatchPlate(host.get(), PatchInfo(word), type, corners, backgroundOf(type), false,
                                     baseOf(type), 0);
    }
    Widget_PortPlate* port(OrvanePortInfo::PortCategory category, unsigned p, Widget_AbstractPlate::Type type) {
        return new Widget_PortPlate(host.get(), OrvanePortInfo(category, 0, p), type, 0, backgroundOf(type), false,
                                    baseOf(type), 0);
    }
    // The texts a plate's face draws, in order.
    static QStringList textsOf(Widget_AbstractPlate& plate) {
        rig::DrawRecorder device(plate.size());
        {
            // The inner block ends the painter before the recorded calls are read and before the
            // device is destroyed; a QPainter must not outlive its device.
            QPainter painter(&device);
            plate.paintContents(painter);
        }
        QStringList out;
        for (const rig::DrawCall& c : device.calls)
            if (c.kind == rig::DrawCall::Text) out << c.text;
        return out;
    }
    static QRgb placeholder(const QString& path) { return rig::placeholderColour(path).rgba(); }
};

TEST_F(Plates, SizesButtonTypesAndStates) {
    const struct {
        Widget_AbstractPlate::Type type;
        QSize size;
        UIWidgets::PAButton::ButtonType button;
        unsigned states;
        QRect name;
    } kCases[] = {
        {Widget_AbstractPlate::TYPE_0, QSize(78, 53), UIWidgets::PAButton::ToggleOnRelease, 2, QRect(2, 19, 74, 22)},
        {Widget_AbstractPlate::TYPE_1, QSize(88, 76), UIWidgets::PAButton::Push, 1, QRect(2, 39, 84, 26)},
        {Widget_AbstractPlate::TYPE_2, QSize(88, 100), UIWidgets::PAButton::ToggleOnRelease, 2, QRect(2, 50, 84, 26)},
        {Widget_AbstractPlate::TYPE_3, QSize(88, 100), UIWidgets::PAButton::ToggleOnRelease, 2, QRect(2, 50, 84, 26)},
    };
    for (const auto& c : kCases) {
        std::unique_ptr<Widget_PatchPlate> p(patch(packed(30, 2), c.type));
        std::unique_ptr<Widget_PortPlate> q(port(OrvanePortInfo::PORT_OMNI_OUT, 1, c.type));
        // Both kinds are checked through their common base, so a patch plate and a port plate of
        // one type must agree on size, button type, states and name area.
        for (Widget_AbstractPlate* plate : {static_cast<Widget_AbstractPlate*>(p.get()),
                                            static_cast<Widget_AbstractPlate*>(q.get())}) {
            EXPECT_EQ(plate->size(), c.size) << c.type;
            EXPECT_EQ(plate->buttonType(), c.button) << c.type;
            EXPECT_EQ(plate->stateCount(), c.states) << c.type;
            EXPECT_EQ(plate->nameRect(), c.name) << c.type;
            // The plate type fixes the button type: the setter is refused and the old value stays,
            // even on the types that toggle already.
            EXPECT_EQ(plate->setButtonType(UIWidgets::PAButton::Toggle), (kerr_t)0x80000000);
            EXPECT_EQ(plate->buttonType(), c.button) << "kept";
        }
    }
    // 9 is no plate type and is treated as type 1, the same fallback as in the factory test, where
    // 7 builds type 1.
    for (int t : {1, 0, 2, 3, 9})
        EXPECT_EQ(Widget_AbstractPlate::getButtonType(t),
                  t == 1 || t == 9 ? UIWidgets::PAButton::Push : UIWidgets::PAButton::ToggleOnRelease)
            << t;
}

TEST_F(Plates, NoAssignmentShowsNoneOnlyOnSmallPlates) {
    for (auto type : {Widget_AbstractPlate::TYPE_0, Widget_AbstractPlate::TYPE_1, Widget_AbstractPlate::TYPE_3}) {
        // The word 0 stands for no assignment. Only the small type puts a text in its place; the
        // others draw no text at all.
        std::unique_ptr<Widget_PatchPlate> p(patch(0, type));
        EXPECT_EQ(p->nameText(), type == Widget_AbstractPlate::TYPE_0 ? QString("None") : QString()) << type;
        EXPECT_EQ(p->categoryText(), QString()) << type;
        EXPECT_FALSE(p->hasSignalIndicator()) << type;
        EXPECT_EQ(p->modelData(Widget_AbstractPlate::SLOT_NAME), nullptr) << "no address, nothing resolves";
        EXPECT_EQ(textsOf(*p), type == Widget_AbstractPlate::TYPE_0 ? QStringList{"None"} : QStringList{}) << type;
    }
    std::unique_ptr<Widget_PatchPlate> small(patch(0, Widget_AbstractPlate::TYPE_0));
    EXPECT_EQ(small->colorBarImage(), QString()) << "no bar on a small plate";
    // With no label to read, name, colour and icon come from fallbacks: the text of the patch
    // itself, "Gray" and "Blank".
    EXPECT_EQ(std::string(small->getName().toString()), PatchInfo(0u).toString(4)) << "unbound: the name-ID text";
    EXPECT_EQ(std::string(small->getColor().toString()), "Gray");
    EXPECT_EQ(std::string(small->getIcon().toString()), "Blank");
}

TEST_F(Plates, LabelColourNameAndItsPlacement) {
    ASSERT_GE(write(kPlateChName, plateText("Kick")), 0);
    // An empty colour is written on purpose, to reach the gray bar. The image name is the colour
    // in lower case, so "SkyBlue" below gives "_color_skyblue".
    ASSERT_GE(write(kPlateChColour, plateText("")), 0);
    std::unique_ptr<Widget_PatchPlate> p(patch(packed(30, 2), Widget_AbstractPlate::TYPE_0));
    EXPECT_EQ(p->parameterName(Widget_AbstractPlate::SLOT_NAME), QString(kPlateChName));
    EXPECT_EQ(p->parameterName(Widget_AbstractPlate::SLOT_CATEGORY),
              QString("/Mixing/InputChannel:2/Label:0/Category:0"));
    EXPECT_EQ(p->colorBarImage(), QString(kPlateSmall) + "_color_gray") << "an empty colour";
    EXPECT_EQ(p->colorBarPoint(), QPoint(7, 42));
    ASSERT_GE(write(kPlateChColour, plateText("SkyBlue")), 0);
    EXPECT_EQ(p->colorBarImage(), QString(kPlateSmall) + "_color_skyblue");
    // The category text comes from the patch word, although the plate also binds a category
    // parameter.
    EXPECT_EQ(p->categoryText(), QString::fromStdString(PatchInfo(packed(30, 2)).toString(4)));
    EXPECT_FALSE(p->categoryText().isEmpty());
    EXPECT_EQ(p->categoryRect(), QRect(7, 4, 78, 18));

    unsigned alignment = 0;
    EXPECT_EQ(p->drawnName(&alignment), QString("Kick"));
    EXPECT_EQ(alignment, (unsigned)Qt::AlignCenter);
    ASSERT_GE(write(kPlateChName, plateText("Overhead Left Far")), 0);
    const QString shown = p->drawnName(&alignment);
    // A name too wide for its area is cut and ends in "..". The next check takes those two
    // characters off and requires the rest to be the start of the full name, and the alignment
    // changes from centred to left.
    EXPECT_TRUE(shown.endsWith("..")) << qPrintable(shown);
    EXPECT_TRUE(QString("Overhead Left Far").startsWith(shown.left(shown.size() - 2))) << qPrintable(shown);
    EXPECT_EQ(alignment, (unsigned)(Qt::AlignLeft | Qt::AlignVCenter));
    // Fixes the order of drawing as well: the category first, then the name as shortened.
    EXPECT_EQ(textsOf(*p), (QStringList{p->categoryText(), shown}));

    // The face redraws on a label change only, and on a state change of slot 0.
    host->show();
    p->show();
    // Waits until the face has been drawn and the cache is clean. Without this the checks of
    // cacheDirty() below would prove nothing.
    ASSERT_TRUE(rig::pumpUntil([&] { return p->contentPaints() > 0 && !p->cacheDirty(); }, 3000));
    // Slot 0 is pointed at a port's source, so the write of 5 reaches the plate without touching
    // its label; only the name written after it makes the cache dirty.
    p->setParameterName(QString(kPortSource), 0, false);
    ASSERT_GE(write(kPortSource, KVariant(5u)), 0);
    EXPECT_FALSE(p->cacheDirty()) << "slot 0 did not change the state";
    ASSERT_GE(write(kPlateChName, plateText("Snare")), 0);
    EXPECT_TRUE(p->cacheDirty());
}

TEST_F(Plates, DanteSourcesByProductAndPlateType) {
    // The strike-out depends on product and plate type together: source category 12 is struck on
    // RV8S for types 1 to 3, never on RV8. The text colour does not simply follow it, as type 1 is
    // struck and keeps "#1c1c1c".
    const struct {
        ORVANE::ProductType product;
        Widget_AbstractPlate::Type type;
        bool strike;
        const char* colour;
    } kCases[] = {
        {ORVANE::PRODUCT_RV8S, Widget_AbstractPlate::TYPE_2, true, "Gray"},
        {ORVANE::PRODUCT_RV8S, Widget_AbstractPlate::TYPE_3, true, "Gray"},
        {ORVANE::PRODUCT_RV8S, Widget_AbstractPlate::TYPE_1, true, "#1c1c1c"},
        {ORVANE::PRODUCT_RV8S, Widget_AbstractPlate::TYPE_0, false, "#dfdfdf"},
        {ORVANE::PRODUCT_RV8, Widget_AbstractPlate::TYPE_2, false, "#1c1c1c"},
        {ORVANE::PRODUCT_RV8, Widget_AbstractPlate::TYPE_1, false, "#1c1c1c"},
    };
    for (const auto& c : kCases) {
        // Set before the plate of the row is built. The product is shared by the tests, so it is
        // put back to RV8 after the loop.
        commonwidgets::setProduct(c.product);
        std::unique_ptr<Widget_PatchPlate> p(patch(packed(12, 3), c.type));
        EXPECT_EQ(p->getStrikeOut(), c.strike) << c.product << " type " << c.type;
        EXPECT_EQ(p->getTextColor(), QColor(c.colour)) << c.product << " type " << c.type;
    }
    commonwidgets::setProduct(ORVANE::PRODUCT_RV8);
    std::unique_ptr<Widget_PatchPlate> small(patch(packed(12, 3), Widget_AbstractPlate::TYPE_0));
    // A small plate does not strike itself out, even for category 12 in the table above, but it
    // keeps the flag that its owner sets.
    small->setStrikeOut(true);
    EXPECT_TRUE(small->getStrikeOut()) << "a small plate follows its owner's flag";
}

TEST_F(Plates, SignalIndicatorStepsFromThePool) {
    // The low byte 0x21 holds two numbers: 2 is the rack, which becomes the meter index, and 1 is
    // the side.
    std::unique_ptr<Widget_PatchPlate> fx(patch(packed(50, 0x21), Widget_AbstractPlate::TYPE_0));
    ASSERT_TRUE(fx->hasSignalIndicator());
    EXPECT_EQ(fx->meterAccessor()->kind(), 17u) << "effect rack, right side";
    EXPECT_EQ(fx->meterAccessor()->point(), 23u);
    EXPECT_EQ(fx->meterAccessor()->index(), 2u) << "the rack";
    std::unique_ptr<Widget_PatchPlate> big(patch(packed(50, 0x21), Widget_AbstractPlate::TYPE_1));
    EXPECT_FALSE(big->hasSignalIndicator()) << "only small plates";
    EXPECT_FALSE(std::unique_ptr<Widget_PatchPlate>(patch(packed(30, 1), Widget_AbstractPlate::TYPE_0))
                     ->hasSignalIndicator())
        << "input channels are not metered";

    const char* const images[4] = {":/Common/ChNamePlate/meter_indicator_off", ":/Common/ChNamePlate/meter_indicator_green",
                                   ":/Common/ChNamePlate/meter_indicator_yellow",
                                   ":/Common/ChNamePlate/meter_indicator_red"};
    // Levels just on both sides of each limit, in dB as byte minus 126: 65 is -61 and off, 66 is
    // -60 and green, 107 is -19 and green, 108 is -18 and yellow, 126 is 0 and still yellow, 127
    // is +1 and red. 0x80 must be read as unsigned 128; as a signed byte it would be -128 and
    // count as silence.
    const struct {
        uint8_t byte;  // 126 is 0 dB
        int step;
    } kLevels[] = {{108, 2}, {107, 1}, {66, 1}, {65, 0}, {126, 2}, {127, 3}, {0x80, 3}};
    std::unique_ptr<Widget_PatchPlate> in(patch(packed(10, 4), Widget_AbstractPlate::TYPE_0));
    ASSERT_TRUE(in->hasSignalIndicator());
    EXPECT_EQ(in->meterAccessor()->kind(), 20u);
    // The pool files its data by a category made from meter kind and point, so the level has to be
    // written under the same pair that the plate reads.
    const unsigned category = OrvaneMeterPool::getCategory(20, 23);
    for (const auto& l : kLevels) {
        // Afresh each time: the pool lets a level fall slowly.
        (void)OrvaneMeterPool::getInstance().clearAllData();
        ASSERT_GE(OrvaneMeterPool::getInstance().setData(category, 4, l.byte, false), 0);
        EXPECT_EQ(in->getSignalIndicatorValue(), l.step) << (int)l.byte - 126 << " dB";
        const QImage face = in->grab().toImage();
        // (72, 7) lies inside the indicator, which covers x = 68 to 75 and y = 3 to 10. The number
        // and the picture are checked against the same step.
        EXPECT_EQ(face.pixel(72, 7), placeholder(images[l.step])) << (int)l.byte - 126 << " dB";
    }
}

// The indicator changes far more often than the face, and contentPaints() counts how often the
// face is drawn. The test holds that counter still while the level changes, and then lets it rise
// by exactly one after refreshCache().
TEST_F(Plates, IndicatorRepaintLeavesTheCache) {
    std::unique_ptr<Widget_PatchPlate> p(patch(packed(10, 4), Widget_AbstractPlate::TYPE_0));
    host->show();
    p->show();
    ASSERT_TRUE(rig::pumpUntil([&] { return p->contentPaints() > 0; }, 3000));
    const unsigned faces = p->contentPaints();
    // The short repaint is allowed only when the whole region lies in the indicator. A region that
    // starts at x = 67 sticks out by one column and needs the full plate, and an empty region does
    // not count as inside.
    EXPECT_TRUE(p->isWithinSignalIndicatorArea(QRegion(68, 3, 8, 8)));
    EXPECT_TRUE(p->isWithinSignalIndicatorArea(QRegion(70, 4, 2, 2)));
    EXPECT_FALSE(p->isWithinSignalIndicatorArea(QRegion(67, 3, 8, 8)));
    EXPECT_FALSE(p->isWithinSignalIndicatorArea(QRegion()));
    ASSERT_GE(OrvaneMeterPool::getInstance().setData(OrvaneMeterPool::getCategory(20, 23), 4, (uint8_t)120, false), 0);
    p->repaint(Widget_AbstractPlate::kIndicatorRect);
    EXPECT_EQ(p->contentPaints(), faces) << "the indicator alone";
    // Lets the plate ask for the repaint itself. Posted events are run before the counter is read,
    // so a repaint that was only queued is counted too.
    EXPECT_EQ(p->updateSignalIndicator(), 0);
    rig::pumpPosted();
    EXPECT_EQ(p->contentPaints(), faces);
    // Marks the face as old without drawing it; the repaint after it draws it once, and the second
    // repaint uses the cache again.
    ASSERT_EQ(p->refreshCache(), 0);
    p->repaint();
    EXPECT_EQ(p->contentPaints(), faces + 1);
    p->repaint();
    EXPECT_EQ(p->contentPaints(), faces + 1) << "a clean cache is drawn as it is";
    p->setEnabled(false);
    EXPECT_TRUE(p->cacheDirty()) << "the disabled veil is part of the face";
}

TEST_F(Plates, FactoryRecordsClampTypeAndBackground) {
    using F = ORVANE::OrvaneWidgetFactory;
    // Every choice is out of range or unusual. The values after the patch are type 7, corners 5,
    // background 3, jump mark, image path and font 11, as the checks below read them back.
    const F::PatchPlateData odd = {{0, 30, 0, 0, 1}, 7, 5, 3, true, kPlateSmall, 11};
    // The empty record at the end closes the table, as create() is given no count. The second
    // plate has no plate data, which must lead to defaults and not to a read through null.
    const F::WidgetData table[] = {
        {F::WT_PATCH_PLATE, "Odd", 0, 0, 0, 88, 76, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
         &odd, nullptr},
        {F::WT_PATCH_PLATE, "Bare", 0, 0, 0, 88, 76, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
         nullptr, nullptr},
        {},
    };
    F factory;
    // The factory makes the plates as children of the host, so the test finds them by object name
    // and does not delete them.
    ASSERT_EQ(factory.create(host.get(), table), 0);
    auto* p = host->findChild<Widget_PatchPlate*>("Odd");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->plateType(), Widget_AbstractPlate::TYPE_1) << "7 builds type 1";
    EXPECT_EQ(p->backgroundType(), Widget_AbstractPlate::BACKGROUND_MAIN) << "3 builds the main background";
    EXPECT_EQ(p->roundedCorner(), 5u);
    EXPECT_TRUE(p->jumpMark());
    EXPECT_EQ(p->fontId(), 11u) << "the record's last value is the font";
    EXPECT_EQ(p->patch().getPatchValue().getCategory(), 30u);
    EXPECT_EQ(p->patch().getPatchValue().getChannelNo(), 1u);
    auto* bare = host->findChild<Widget_PatchPlate*>("Bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->plateType(), Widget_AbstractPlate::TYPE_1);
    // Without a record the plate has patch 0 and an empty image path, and its type falls back to
    // 1, as for the number 7.
    EXPECT_EQ(bare->patch().toData(), 0u);
    EXPECT_EQ(bare->imagePath(), QByteArray());
}

TEST_F(Plates, FacesOfSmallNormalAndExpansionPlates) {
    ASSERT_GE(write(kPlateChName, plateText("Vocal")), 0);
    ASSERT_GE(write(kPlateChColour, plateText("Red")), 0);
    host->show();
    const struct {
        Widget_AbstractPlate::Type type;
        const char* file;
    } kFaces[] = {{Widget_AbstractPlate::TYPE_0, "patch_plate_small"},
                  {Widget_AbstractPlate::TYPE_1, "patch_plate_normal"},
                  {Widget_AbstractPlate::TYPE_3, "patch_plate_expansion"}};
    for (const auto& f : kFaces) {
        std::unique_ptr<Widget_PatchPlate> p(patch(packed(30, 2), f.type));
        // The port kind is set on all three types, yet only type 3 gives a mark image. The plate
        // after the loop leaves the kind alone and has no mark, although it is of type 3.
        p->portKind = OrvanePortInfo::PORT_OMNI_OUT;
        const QImage face = rig::grabWidget(*p, outputDir(), f.file);
        ASSERT_EQ(face.size(), p->size()) << f.file;
        const QString bar = QString(baseOf(f.type)) + "_color_red";
        // Looks a little inside the bar's corner, since the bar starts at a different point on
        // each type.
        EXPECT_EQ(face.pixel(p->colorBarPoint() + QPoint(2, 1)), placeholder(bar)) << f.file;
        EXPECT_EQ(p->portMarkImage(),
                  f.type == Widget_AbstractPlate::TYPE_3 ? QString(kPlateExpansion) + "_omni" : QString());
    }
    std::unique_ptr<Widget_PatchPlate> unmarked(patch(packed(30, 2), Widget_AbstractPlate::TYPE_3));
    EXPECT_EQ(unmarked->portMarkImage(), QString()) << "port kind 11";

    // Each set bit of the mask takes its quarter of the frame image.
    std::unique_ptr<Widget_PatchPlate> rounded(
        patch(packed(30, 2), Widget_AbstractPlate::TYPE_0, Widget_AbstractPlate::CORNER_TOP_LEFT));
    const QImage corner = rig::grabWidget(*rounded, outputDir(), "patch_plate_small_rounded");
    const QRgb frame = placeholder(QString(kPlateSmall) + "_popup_frame_round");
    EXPECT_EQ(corner.pixel(5, 5), frame);
    EXPECT_EQ(corner.pixel(38, 25), frame) << "up to half the plate";
    EXPECT_NE(corner.pixel(40, 28), frame);
}

TEST_F(Plates, PortPlatesNameIndicatorAndDante) {
    std::unique_ptr<Widget_PortPlate> open(port(OrvanePortInfo::PORT_OMNI_OUT, 2, Widget_AbstractPlate::TYPE_0));
    // Unlike a patch plate with no assignment, a port plate with a port has an indicator even when
    // nothing feeds it. Its pool category is then CATEGORY_NONE, which reads as step 0.
    ASSERT_TRUE(open->hasSignalIndicator()) << "nothing patched still has one";
    EXPECT_EQ(open->meterAccessor()->kind(), 26u);
    EXPECT_EQ(open->meterAccessor()->category(), (unsigned)OrvaneMeterPool::CATEGORY_NONE);
    EXPECT_EQ(open->getSignalIndicatorValue(), 0) << "silence";
    EXPECT_EQ(open->nameText(), QString::fromStdString(OrvanePortInfo(OrvanePortInfo::PORT_OMNI_OUT, 0, 2).toString(4)));
    EXPECT_EQ(textsOf(*open), QStringList{open->nameText()});

    for (auto type : {Widget_AbstractPlate::TYPE_0, Widget_AbstractPlate::TYPE_1}) {
        std::unique_ptr<Widget_PortPlate> none(port(OrvanePortInfo::PORT_NONE, 0, type));
        EXPECT_EQ(none->nameText(), type == Widget_AbstractPlate::TYPE_0 ? QString("None") : QString());
        EXPECT_FALSE(none->hasSignalIndicator());
    }

    // All rows use type 2. On RV8S both Dante directions are struck out, but only the input also
    // turns gray; the output keeps the normal text colour.
    const struct {
        ORVANE::ProductType product;
        OrvanePortInfo::PortCategory category;
        bool strike;
        const char* colour;
    } kDante[] = {
        {ORVANE::PRODUCT_RV8S, OrvanePortInfo::PORT_DANTE_OUT, true, "#1c1c1c"},
        {ORVANE::PRODUCT_RV8S, OrvanePortInfo::PORT_DANTE_IN, true, "Gray"},
        {ORVANE::PRODUCT_RV8S, OrvanePortInfo::PORT_OMNI_OUT, false, "#1c1c1c"},
        {ORVANE::PRODUCT_RV8, OrvanePortInfo::PORT_DANTE_IN, false, "#1c1c1c"},
        {ORVANE::PRODUCT_RV8, OrvanePortInfo::PORT_DANTE_OUT, false, "#1c1c1c"},
    };
    for (const auto& d : kDante) {
        commonwidgets::setProduct(d.product);
        std::unique_ptr<Widget_PortPlate> q(port(d.category, 0, Widget_AbstractPlate::TYPE_2));
        EXPECT_EQ(q->getStrikeOut(), d.strike) << d.product << " port " << d.category;
        EXPECT_EQ(q->getTextColor(), QColor(d.colour)) << d.product << " port " << d.category;
    }
    // Puts the shared product back, so that the part below runs as RV8.
    commonwidgets::setProduct(ORVANE::PRODUCT_RV8);

    // The indicator follows the source only when the owner asks again.
    ASSERT_GE(write(kPortSource, KVariant(packed(10, 3))), 0);
    // Binding the source is not enough: the accessor is chosen again only in
    // updateMeterAccessor(). The second write shows this, as the old kind 20 stays until the next
    // call.
    open->setParameterName(QString(kPortSource), 0, true);
    ASSERT_EQ(open->updateMeterAccessor(), 0);
    EXPECT_EQ(open->meterAccessor()->kind(), 20u);
    EXPECT_EQ(open->meterAccessor()->index(), 3u);
    ASSERT_GE(write(kPortSource, KVariant(packed(11, 5))), 0);
    EXPECT_EQ(open->meterAccessor()->kind(), 20u) << "kept";
    ASSERT_EQ(open->updateMeterAccessor(), 0);
    EXPECT_EQ(open->meterAccessor()->kind(), 21u);
    EXPECT_EQ(open->meterAccessor()->index(), 5u);
}

// Feeds arbitrary 32-bit words to both plates, to show that no word makes them fail or bind to
// something without an address. The words are first a few edge cases, then a long pseudo-random
// run.
TEST_F(Plates, OddPackedWordsAsPatchPointsAndPortSources) {
    // The collections and the owner are declared before the port plate, so they are destroyed
    // after it. The plate uses them through its parent and must go first.
    rig::ScriptedCollection scripted;
    Expression::ExpressionCollection expressions;
    UIWidgets::PAWidget owner;
    (void)owner.setCollections(&scripted, &expressions);
    // The test changes this source through its `current` field and then calls
    // updateMeterAccessor() itself, so nothing depends on a notification.
    rig::ScriptedModelData& source = scripted.add("/Scripted/Port:0/Source:0", KVariant(0u));
    Widget_PortPlate portPlate(&owner, OrvanePortInfo(OrvanePortInfo::PORT_OMNI_OUT, 0, 0), Widget_AbstractPlate::TYPE_0,
                               0, Widget_AbstractPlate::BACKGROUND_POPUP, false, kPlateSmall, 0);
    portPlate.setParameterName(QStringLiteral("/Scripted/Port:0/Source:0"), 0, false);
    std::unique_ptr<Widget_PatchPlate> plate(patch(0, Widget_AbstractPlate::TYPE_0));

    // The edge cases: top bits set alone and on a valid word, the categories 98 and 99, the
    // channel 4095 in three categories, one ordinary channel for comparison, and all bits set.
    std::vector<unsigned> words = {0x40000000u | packed(30, 1), 0xC0000000u, packed(99, 1), packed(98, 0),
                                   packed(30, 4095), packed(30, 3), packed(12, 4095), packed(50, 4095), 0xFFFFFFFFu};
    // The fixed seed gives the same words on each run, so a word that fails can be found again;
    // the message prints it in hex.
    std::mt19937 random(73);
    for (int i = 0; i < 10000; ++i) words.push_back((unsigned)random());
    size_t resolved = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        const unsigned w = words[i];
        ASSERT_EQ(plate->setPatchData(w), 0);
        // The rule goes one way only: a patch without an address must have no name data. An
        // address may still find no data, for example for a channel number that does not exist.
        const bool addressed = !plate->patch().toString(0).empty();
        ASSERT_TRUE(addressed || plate->modelData(Widget_AbstractPlate::SLOT_NAME) == nullptr) << std::hex << w;
        // Counts the words that reached a real label. The check at the end needs at least one, or
        // the loop could pass without ever binding anything.
        resolved += plate->modelData(Widget_AbstractPlate::SLOT_NAME) != nullptr ? 1 : 0;
        source.current = KVariant(w);
        ASSERT_EQ(portPlate.updateMeterAccessor(), 0);
        ASSERT_TRUE(portPlate.hasSignalIndicator());
        if (portPlate.meterAccessor()->category() == OrvaneMeterPool::CATEGORY_NONE)
            ASSERT_EQ(portPlate.getSignalIndicatorValue(), 0) << std::hex << w;
        // Draws both faces for one word in 500, that is 21 times over the 10009 words; drawing
        // each one would take much longer.
        if (i % 500 == 0) {
            (void)textsOf(*plate);
            (void)textsOf(portPlate);
        }
    }
    // Compared with a PatchInfo built from the same word and not with the word itself, so it holds
    // even if packing drops bits.
    EXPECT_EQ(plate->patch().toData(), PatchInfo(words.back()).toData());
    // Repeats category 98 after the loop, where the accessor has been through many other sources:
    // it must fall back to CATEGORY_NONE and not keep the last one.
    source.current = KVariant(packed(98, 0));
    ASSERT_EQ(portPlate.updateMeterAccessor(), 0);
    EXPECT_EQ(portPlate.meterAccessor()->category(), (unsigned)OrvaneMeterPool::CATEGORY_NONE) << "category 98";
    EXPECT_GT(resolved, 0u) << "some words name a channel with a label";
}

}  // namespace
