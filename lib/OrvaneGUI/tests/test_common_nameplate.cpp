// The channel name plate: texts, colour bar, pan or balance slider, jump
// mark, frame corners and its face at the five plate types.
#include <QPainter>

#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "common_widgets_fixture.h"

using ORVANE::OrvaneChInfo;
using ORVANE::Widget_ChNamePlate;

namespace {

// The plate builds its picture names by adding a suffix to one of these prefixes, for instance
// "_main_off" for the face or "_color_gray" for the colour bar. Types 3 and 4 share the expansion
// prefix.
const char kSmall[] = ":/Common/ChNamePlate/cnp_small";
const char kNormal[] = ":/Common/ChNamePlate/cnp_normal";
const char kWithPan[] = ":/Common/ChNamePlate/cnp_withpan";
const char kExpansion[] = ":/Common/ChNamePlate/cnp_expansion";

// The length includes the closing zero, so "Kick" is stored as 5 bytes and an empty text as 1
// byte, not as an empty value.
KVariant text(const char* t) { return KVariant(t, (unsigned)strlen(t) + 1); }

class NamePlate : public commonwidgets::CommonWidgets {
protected:
    // The host is the parent and deletes plates that a test leaves behind as raw pointers. A test
    // that holds one in a unique_ptr deletes it earlier, which also takes it off the host's list
    // of children.
    Widget_ChNamePlate* plate(const OrvaneChInfo& ch, Widget_ChNamePlate::Type type, const char* prefix,
                              unsigned corners = 0) {
        return new Widget_ChNamePlate(host.get(), ch, type, corners, Widget_ChNamePlate::BACKGROUND_MAIN, false,
                                      prefix, 0);
    }
};

TEST_F(NamePlate, TextsAndColourBarOfUnlabelledChannels) {
    // None of these channels has had a label written by the test, so the texts and colours are the
    // plate's own defaults. The same channel can differ by type: category 0 reads "None" without a
    // bar on type 0, but has an empty name and a gray bar on type 1.
    const struct {
        OrvaneChInfo ch;
        Widget_ChNamePlate::Type type;
        const char* prefix;
        const char* name;
        const char* bar;  // suffix after the prefix, empty: none
        const char* textColour;
    } kCases[] = {
        {OrvaneChInfo(0, -1, false), Widget_ChNamePlate::TYPE_0, kSmall, "None", "", "#dfdfdf"},
        {OrvaneChInfo(0, -1, false), Widget_ChNamePlate::TYPE_1, kNormal, "", "_color_gray", "#1c1c1c"},
        {OrvaneChInfo(11, 0, false), Widget_ChNamePlate::TYPE_2, kWithPan, "MONITOR", "_color_purple", "#808080"},
        {OrvaneChInfo(11, 0, false), Widget_ChNamePlate::TYPE_3, kExpansion, "MONITOR", "_color_purple", "#1c1c1c"},
        {OrvaneChInfo(1, -1, false), Widget_ChNamePlate::TYPE_2, kWithPan, "Main", "_color_red", "#808080"},
        {OrvaneChInfo(1, -1, false), Widget_ChNamePlate::TYPE_1, kNormal, "Main", "_color_red", "#1c1c1c"},
    };
    for (const auto& row : kCases) {
        std::unique_ptr<Widget_ChNamePlate> p(plate(row.ch, row.type, row.prefix));
        const QString what = QString("category %1 type %2").arg(row.ch.getCategory()).arg(row.type);
        EXPECT_EQ(p->size(), Widget_ChNamePlate::plateSize(row.type)) << qPrintable(what);
        EXPECT_EQ(p->nameText(), QString(row.name)) << qPrintable(what);
        // An empty suffix in the table means that no picture at all is expected, not the bare
        // prefix.
        EXPECT_EQ(p->colorBarImage(), *row.bar ? QString(row.prefix) + row.bar : QString()) << qPrintable(what);
        EXPECT_EQ(p->getTextColor(), QColor(row.textColour)) << qPrintable(what);
        // Category 11 is exempt because its plate may carry a category text; for the other
        // channels in the table it must be empty.
        EXPECT_TRUE(p->categoryText().isEmpty() || row.ch.getCategory() == 11) << qPrintable(what);
    }
}

TEST_F(NamePlate, LabelParametersNameAndColour) {
    // The label is written before the plate exists, so the first checks show what it reads on
    // construction. The later writes test that an existing plate follows the store.
    ASSERT_GE(write("/Mixing/InputChannel:0/Label:0/Name:0", text("Kick")), 0);
    ASSERT_GE(write("/Mixing/InputChannel:0/Label:0/Color:0", text("")), 0);
    std::unique_ptr<Widget_ChNamePlate> p(plate(OrvaneChInfo(3, 0, false), Widget_ChNamePlate::TYPE_1, kNormal));
    EXPECT_EQ(p->parameterName(2), QString("/Mixing/InputChannel:0/Label:0/Name:0"));
    EXPECT_EQ(p->colorBarImage(), QString(kNormal) + "_color_gray") << "an empty colour";
    ASSERT_GE(write("/Mixing/InputChannel:0/Label:0/Color:0", text("SkyBlue")), 0);
    // The stored colour name is put in lower case to form the suffix: "SkyBlue" selects
    // "_color_skyblue".
    EXPECT_EQ(p->colorBarImage(), QString(kNormal) + "_color_skyblue");
    EXPECT_EQ(p->categoryText(), QString::fromStdString(OrvaneChInfo(3, 0, false).toString(5)));

    unsigned alignment = 0;
    // drawnName() returns the text as it will be painted and passes the alignment that goes with
    // it through the pointer, so the two have to be read from the same call.
    EXPECT_EQ(p->drawnName(&alignment), QString("Kick"));
    EXPECT_EQ(alignment, (unsigned)Qt::AlignCenter) << "a short name is centred";
    ASSERT_GE(write("/Mixing/InputChannel:0/Label:0/Name:0", text("Overhead Left Far")), 0);
    const QString shown = p->drawnName(&alignment);
    EXPECT_TRUE(shown.endsWith("..")) << qPrintable(shown);
    // Taking off the two dots must leave the beginning of the full name, which shows that it was
    // cut at the end and not in the middle.
    EXPECT_TRUE(QString("Overhead Left Far").startsWith(shown.left(shown.size() - 2))) << qPrintable(shown);
    EXPECT_EQ(alignment, (unsigned)(Qt::AlignLeft | Qt::AlignTop)) << "an elided name is drawn from the left";
    // The width works out at 75, a margin of 6 on both sides and one more pixel taken from 88. It
    // is the space a name has to fit into before it is shortened.
    EXPECT_EQ(p->nameRect(), QRect(6, 39, 88 - 1 - 6 - 6, 26));
    // The refused call must also leave the type as it was, which the next check confirms.
    EXPECT_EQ(p->setButtonType(UIWidgets::PAButton::Toggle), (kerr_t)0x80000000);
    EXPECT_EQ(p->buttonType(), UIWidgets::PAButton::Push) << "type 1 keeps its one-state push key";
}

TEST_F(NamePlate, PanOrBalanceByTheSendRelation) {
    host->show();
    // An AUX send: the relation picks the slider's parameter and scale.
    ASSERT_GE(write("/Mixing/Mix:0/Signal:0/Relation:0", KVariant((unsigned char)1)), 0);
    // The plates in this test are raw pointers owned by the host, and they stay alive side by side
    // until the fixture goes.
    Widget_ChNamePlate* aux = plate(OrvaneChInfo(9, 0, false), Widget_ChNamePlate::TYPE_2, kWithPan);
    aux->show();
    ORVANE::Widget_Slider* pan = aux->panWidget();
    ASSERT_NE(pan, nullptr);
    EXPECT_EQ(pan->objectName(), QString("PAN"));
    EXPECT_EQ(pan->geometry(), QRect(0, 0, 95, 29));
    // Relation 1 binds the slider to the output's balance and relation 0 to the pan towards
    // stereo. The balance flag, which sets the scale, has to change together with the address.
    EXPECT_TRUE(pan->parameterName(0).endsWith("/Mix:0/Output:0/Balance:0")) << qPrintable(pan->parameterName(0));
    EXPECT_TRUE(pan->balance);
    EXPECT_TRUE(aux->isStereoCh());
    EXPECT_FALSE(pan->isHidden());
    // The write alone must rebind a slider that already exists; the test makes no call on the
    // plate in between.
    ASSERT_GE(write("/Mixing/Mix:0/Signal:0/Relation:0", KVariant((unsigned char)0)), 0);
    EXPECT_TRUE(pan->parameterName(0).endsWith("/Mix:0/ToStereo:0/Pan:0")) << qPrintable(pan->parameterName(0));
    EXPECT_FALSE(pan->balance);
    EXPECT_FALSE(pan->isHidden()) << "an AUX shows its slider either way";

    // A matrix send shows its slider only while the relation is non-zero.
    ASSERT_GE(write("/Mixing/Matrix:0/Signal:0/Relation:0", KVariant((unsigned char)0)), 0);
    Widget_ChNamePlate* matrix = plate(OrvaneChInfo(14, 0, false), Widget_ChNamePlate::TYPE_2, kWithPan);
    matrix->show();
    ASSERT_NE(matrix->panWidget(), nullptr);
    // Unlike an AUX, a matrix is bound to its balance even at relation 0. The relation decides
    // here whether the slider is visible.
    EXPECT_TRUE(matrix->panWidget()->parameterName(0).endsWith("/Output:0/Balance:0"));
    EXPECT_TRUE(matrix->panWidget()->isHidden());
    ASSERT_GE(write("/Mixing/Matrix:0/Signal:0/Relation:0", KVariant((unsigned char)1)), 0);
    EXPECT_FALSE(matrix->panWidget()->isHidden());
    EXPECT_TRUE(matrix->panWidget()->balance);
    // Going back to 0 tests the return path: a slider that has been shown once must be hidden
    // again.
    ASSERT_GE(write("/Mixing/Matrix:0/Signal:0/Relation:0", KVariant((unsigned char)0)), 0);
    EXPECT_TRUE(matrix->panWidget()->isHidden());

    // An input pans; a plate of another type has no slider.
    Widget_ChNamePlate* input = plate(OrvaneChInfo(3, 2, false), Widget_ChNamePlate::TYPE_2, kWithPan);
    EXPECT_TRUE(input->panWidget()->parameterName(0).endsWith("/InputChannel:2/ToStereo:0/Pan:0"));
    EXPECT_FALSE(input->panWidget()->balance);
    Widget_ChNamePlate* small = plate(OrvaneChInfo(3, 2, false), Widget_ChNamePlate::TYPE_0, kSmall);
    EXPECT_EQ(small->panWidget(), nullptr);
    // A type without a slider refuses to enable one, so callers must expect an error and a null
    // panWidget() here.
    EXPECT_EQ(small->setPanEnabled(true), (kerr_t)0x80000000);
}

TEST_F(NamePlate, JumpMarkAndCacheRedraws) {
    Widget_ChNamePlate* p = plate(OrvaneChInfo(3, 0, false), Widget_ChNamePlate::TYPE_2, kWithPan);
    (void)p->grab();
    // The count after the first grab is the base for the later checks. Its exact value does not
    // matter, as long as the content was painted at least once.
    const unsigned first = p->contentPaints();
    EXPECT_GE(first, 1u);
    // Painting clears the redraw mark. If it stayed set, the next grab would paint the content
    // again and not copy the cache.
    EXPECT_FALSE(p->cacheRedrawMark());
    (void)p->grab();
    EXPECT_EQ(p->contentPaints(), first) << "an unmarked cache is only copied";
    ASSERT_EQ(p->setJumpMark(true), 0);
    // Setting the jump mark paints nothing by itself. It marks the cache, and the content is drawn
    // once more at the next grab.
    EXPECT_TRUE(p->cacheRedrawMark());
    (void)p->grab();
    EXPECT_EQ(p->contentPaints(), first + 1);
    // Repeating the present mark succeeds but leaves the cache unmarked, so repeated calls cost no
    // redraw.
    ASSERT_EQ(p->setJumpMark(true), 0);
    EXPECT_FALSE(p->cacheRedrawMark()) << "the same mark again changes nothing";
    (void)p->grab();
    EXPECT_EQ(p->contentPaints(), first + 1);
    EXPECT_TRUE(p->hasFocus() == false) << "type 2: the Qt focus, not the mark";
    ORVANE::Widget_ChNamePlate* expansion = plate(OrvaneChInfo(3, 0, false), Widget_ChNamePlate::TYPE_3, kExpansion);
    ASSERT_EQ(expansion->setJumpMark(true), 0);
    EXPECT_TRUE(expansion->hasFocus()) << "other types: the jump mark";
}

TEST_F(NamePlate, RoundedCornerDrawsItsQuarterOnly) {
    // The corners are bits that can be combined: 1 is the top left, 4 the bottom left, and 10 = 8
    // + 2 both corners on the right. The plate is 95 x 88, and whole-number halves give quarters
    // of 47 x 44, with the right ones starting at x 47.
    const struct {
        unsigned corners;
        std::vector<QRect> quarters;
    } kCases[] = {
        {4, {QRect(0, 44, 47, 44)}},
        {1, {QRect(0, 0, 47, 44)}},
        {10, {QRect(47, 0, 47, 44), QRect(47, 44, 47, 44)}},
        {0, {}},
    };
    for (const auto& row : kCases) {
        std::unique_ptr<Widget_ChNamePlate> p(
            plate(OrvaneChInfo(3, 0, false), Widget_ChNamePlate::TYPE_2, kWithPan, row.corners));
        // Recording the draw calls shows which rectangles were painted, something that pixels of
        // overlapping pictures could not tell reliably.
        rig::DrawRecorder device(QSize(95, 88));
        {
            // The painter ends with its block, before the recorded calls are read.
            QPainter painter(&device);
            p->paintContents(painter);
        }
        std::vector<QRect> quarters;
        // A quarter is recognised by its size, 47 x 44, among the picture calls. Calls without a
        // target rectangle are passed over, which also keeps rects[0] from being read on an empty
        // list.
        for (const rig::DrawCall& c : device.calls)
            if ((c.kind == rig::DrawCall::Pixmap || c.kind == rig::DrawCall::Image) && c.rects.size() >= 1 &&
                c.rects[0].size() == QSizeF(47, 44))
                quarters.push_back(c.rects[0].toRect());
        // The vectors are compared in order, so for corners 10 the upper quarter must be drawn
        // before the lower one.
        EXPECT_EQ(quarters, row.quarters) << "corners " << row.corners;
    }
}

TEST_F(NamePlate, FacesOfTheFiveTypes) {
    ASSERT_GE(write("/Mixing/InputChannel:0/Label:0/Name:0", text("Kick")), 0);
    ASSERT_GE(write("/Mixing/InputChannel:0/Label:0/Color:0", text("Blue")), 0);
    ASSERT_GE(write("/Mixing/InputChannel:0/Label:0/Icon:0", text("Kick")), 0);
    // The bar point is the top left corner of the colour bar. For type 1 at y 66 the bar is probed
    // at (2, 68) and the face above it at (2, 64), each two pixels away from the edge between
    // them.
    const struct {
        Widget_ChNamePlate::Type type;
        const char* prefix;
        QPoint bar;
        const char* above;  // the face image just above the bar
    } kTypes[] = {
        {Widget_ChNamePlate::TYPE_0, kSmall, QPoint(7, 42), "_main_off"},
        {Widget_ChNamePlate::TYPE_1, kNormal, QPoint(0, 66), "_main_on"},  // one state
        {Widget_ChNamePlate::TYPE_2, kWithPan, QPoint(0, 78), "_main_off"},
        // Without a value in slot 0 the state is not 0: the bar moves to y 90.
        {Widget_ChNamePlate::TYPE_3, kExpansion, QPoint(0, 90), "_main_off"},
        {Widget_ChNamePlate::TYPE_4, kExpansion, QPoint(0, 90), "_omni"},
    };
    for (const auto& row : kTypes) {
        Widget_ChNamePlate* p = plate(OrvaneChInfo(3, 0, false), row.type, row.prefix);
        const QImage face = rig::grabWidget(*p, outputDir(), QString("name_plate_type%1").arg(row.type));
        // The size comes first because the probes below use fixed positions, which mean nothing on
        // a picture of another size.
        ASSERT_EQ(face.size(), Widget_ChNamePlate::plateSize(row.type)) << "type " << row.type;
        const QString barImage = QString(row.prefix) + "_color_blue";
        EXPECT_EQ(p->colorBarImage(), barImage);
        EXPECT_EQ(face.pixel(row.bar + QPoint(2, 2)), rig::placeholderColour(barImage).rgba())
            << "type " << row.type << ": the colour bar at its profile position";
        // The port mark is a shape on a clear ground: its stand-in is opaque
        // in its right column only.
        const int x = row.type == Widget_ChNamePlate::TYPE_4 ? face.width() - 1 : 2;
        EXPECT_EQ(face.pixel(QPoint(x, row.bar.y() - 2)), rig::placeholderColour(QString(row.prefix) + row.above).rgba())
            << "type " << row.type << ": the off face just above it";
    }
}

}  // namespace
