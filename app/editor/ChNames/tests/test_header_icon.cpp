// The channel-names table's header, its title labels and the stereo-link
// icon, drawn into pictures and probed.
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include "ChNames/OrvaneEditorChNamesInputModel.h"
#include "ChNames/OrvaneEditorChNamesOutputModel.h"
#include "ChNames/OrvaneEditorChNamesStLinkIcon.h"
#include "ChNames/OrvaneEditorChNamesTableHeader.h"
#include "ChNames/OrvaneEditorChNamesTableLabel.h"
#include "chnames_fixture.h"

namespace {

using namespace chnamestest;
using namespace ORVANE;

// Built on the store fixture because the models read their cells from it and the icons listen to
// its facade.
class HeaderTest : public ChNamesTest {};

TEST_F(HeaderTest, ALabelIsGreyDownToItsDrawHeightOnly) {
    OrvaneEditorChNamesOutputModel model;
    QTableView table;
    OrvaneEditorChNamesTableHeader* header = new OrvaneEditorChNamesTableHeader(Qt::Horizontal, &table);
    table.setHorizontalHeader(header);
    table.setModel(&model);
    // Lowered before the widths are set, since a section may not be narrower than this minimum and
    // the colour columns need to stay at 24 pixels.
    header->setMinimumSectionSize(10);
    // Three columns of 60 put column 3 at 180 pixels from the first; the nine columns of 24 after
    // it make the 216 pixels that the label spans.
    for (int c = 0; c < 12; ++c) table.setColumnWidth(c, c < 3 ? 60 : 24);
    table.resize(500, 200);
    header->setFixedHeight(30);
    OrvaneEditorChNamesTableLabel* label = new OrvaneEditorChNamesTableLabel(header->viewport());
    label->setText("Color");
    // Half of the header's height of 30. The label's geometry covers the full height, but its grey
    // must end here so that the sections beneath remain visible.
    label->setDrawHeight(15);
    label->setGeometry(header->sectionViewportPosition(3), 0, 24 * 9, 30);
    table.show();
    // Lets the events posted by show() and the resizing run first, so the picture is taken of a
    // finished layout.
    rig::pumpPosted();
    const QImage picture = rig::grabWidget(*header, rig::outputDir(), "chnames_header");
    ASSERT_FALSE(picture.isNull());
    const int x = label->x() + 5;
    // Grey over the top 15 pixels; below them the purple section shows.
    EXPECT_EQ(QColor(picture.pixel(x, 3)), QColor(Qt::lightGray));
    EXPECT_EQ(QColor(picture.pixel(x, 12)), QColor(Qt::lightGray));
    // Row 22 lies inside the label's geometry but below its draw height of 15, so the colour seen
    // there is that of section 3.
    EXPECT_EQ(QColor(picture.pixel(x, 22)), QColor("#63188c"));
    // The OFF section below the label: "lightgray", framed at the bottom.
    const int off = header->sectionViewportPosition(11);
    // Scans 23 columns by 14 rows, 322 pixels, leaving out the right frame at off + 23 and the
    // bottom frame at row 29. The limit of 100 leaves ample room for the letters, whose shape
    // depends on the font.
    int light = 0;
    for (int px = off; px < off + 23; ++px)
        for (int py = 15; py < 29; ++py)
            if (QColor(picture.pixel(px, py)) == QColor("lightgray")) ++light;
    EXPECT_GT(light, 100) << "most of the section around its text";
    EXPECT_EQ(QColor(picture.pixel(off + 23, 17)), QColor(Qt::black)) << "right frame";
    EXPECT_EQ(QColor(picture.pixel(off + 3, 29)), QColor(Qt::black)) << "bottom frame";
    EXPECT_EQ(label->text(), QString("Color"));
    EXPECT_EQ(label->drawHeight(), 15);

    QSignalSpy spy(label, &OrvaneEditorChNamesTableLabel::columnsIsSelected);
    // A press of the right button is enough for the label to report its columns as selected, with
    // true as the argument.
    QTest::mouseClick(label, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_EQ(spy.size(), 1);
    EXPECT_TRUE(spy[0][0].toBool());
}

TEST_F(HeaderTest, ASectionWithoutBackgroundDrawsFrameAndText) {
    // A standard item without a brush returns nothing for the background role, so this header has
    // to paint its frame and text without a fill.
    QStandardItemModel model(1, 1);
    model.setHorizontalHeaderItem(0, new QStandardItem("Name"));
    QTableView table;
    OrvaneEditorChNamesTableHeader* header = new OrvaneEditorChNamesTableHeader(Qt::Horizontal, &table);
    table.setHorizontalHeader(header);
    table.setModel(&model);
    table.setColumnWidth(0, 80);
    header->setFixedHeight(30);
    table.resize(200, 100);
    table.show();
    rig::pumpPosted();
    const QImage picture = rig::grabWidget(*header, rig::outputDir(), "chnames_header_plain");
    // Taken from the picture itself because the plain background depends on the style. It must not
    // be black, or the frame checks below would prove nothing.
    const QColor base = QColor(picture.pixel(2, 2));
    EXPECT_NE(base, QColor(Qt::black));
    // The outline starts one pixel up and left: its lines fall on the
    // section's own right and bottom edges.
    EXPECT_EQ(QColor(picture.pixel(79, 10)), QColor(Qt::black)) << "right frame";
    EXPECT_EQ(QColor(picture.pixel(10, 29)), QColor(Qt::black)) << "bottom frame";
    // The section is 80 pixels wide, so the frame is on column 79 alone, and column 78 must
    // already be background: the line is one pixel thick.
    EXPECT_EQ(QColor(picture.pixel(78, 10)), base);
    EXPECT_EQ(QColor(picture.pixel(0, 10)), base) << "no line on the left edge";
    // Counts pixels that differ from the background, well inside the frame so that its lines are
    // not counted. A low threshold is used because glyphs vary with the installed font.
    int ink = 0;
    for (int x = 10; x < 70; ++x)
        for (int y = 5; y < 25; ++y)
            if (QColor(picture.pixel(x, y)) != base) ++ink;
    EXPECT_GT(ink, 10) << "the text";
    // The test sets none of these three properties; the header brings them along itself.
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(header->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(header->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST_F(HeaderTest, TheIconsPairAndState) {
    OrvaneEditorChNamesStLinkIcon icon;
    EXPECT_EQ(icon.size(), QSize(9, 31));
    EXPECT_EQ(icon.IconState(), 2);
    const OrvaneChInfo aux1(9, 1, false), aux2(9, 2, false), aux3(9, 3, false);
    const OrvaneChInfo lastAux(9, OrvaneChInfo::getAUXChNum() - 1, false);
    OrvaneChInfo next(lastAux);
    (void)next.incId();
    ASSERT_NE(next.getCategory(), 9);
    struct Case {
        OrvaneChInfo first, second;
        kerr_t result;
    };
    // A pair is accepted when the second channel directly follows the first: 1 and 2 pass, 1 and 3
    // do not, and the last AUX with its successor passes although the category changes. An unset
    // channel of -1 is refused.
    for (const Case& c : {Case{aux1, aux3, (kerr_t)0x80000000}, Case{aux1, aux2, 0}, Case{lastAux, next, 0},
                          Case{OrvaneChInfo(-1, -1, false), aux2, (kerr_t)0x80000000}})
        EXPECT_EQ(icon.setCh(c.first, c.second), c.result) << c.first.toString(4) << " " << c.second.toString(4);
    EXPECT_EQ(icon.firstCh(), lastAux) << "the last accepted pair stays";
    EXPECT_EQ(icon.setRow(-1), (kerr_t)0x80000000);
    EXPECT_EQ(icon.setRow(4), 0);
    EXPECT_EQ(icon.row(), 4);

    EXPECT_EQ(icon.setIconState(1), 0);
    EXPECT_EQ(icon.iconPixmap().size(), QSize(9, 31));
    QImage linked = rig::grabWidget(icon, rig::outputDir(), "chnames_link_on");
    EXPECT_TRUE(rig::allPixels(linked, QRect(0, 0, 9, 31), rig::placeholderColour(":/Editor/ChNames/link_on")));
    EXPECT_EQ(icon.setIconState(4), (kerr_t)0x80000000);
    // The refused state 4 left both the state and its picture at 1.
    EXPECT_EQ(icon.IconState(), 1);
    EXPECT_EQ(icon.setIconState(3), 0);
    // State 3 is valid but has no picture, so callers must be prepared for a null pixmap.
    EXPECT_TRUE(icon.iconPixmap().isNull());
    QImage empty(9, 31, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    // Without render flags neither the window background nor children are drawn, so what reaches
    // the transparent image is the icon's own painting and nothing else.
    icon.render(&empty, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_TRUE(rig::allPixels(empty, QRect(0, 0, 9, 31), QColor(0, 0, 0, 0))) << "state 3 draws nothing";
}

TEST_F(HeaderTest, EveryIconHearsEachStereoLinkChangeOnce) {
    // Three icons alive together show that each has its own registration and that none of them
    // replaces or doubles another.
    OrvaneEditorChNamesStLinkIcon a, b, c;
    QSignalSpy sa(&a, &OrvaneEditorChNamesStLinkIcon::linkStatusChanged),
        sb(&b, &OrvaneEditorChNamesStLinkIcon::linkStatusChanged),
        sc(&c, &OrvaneEditorChNamesStLinkIcon::linkStatusChanged);
    ASSERT_EQ(dispatch("Mix/Signal/Relation", 2), 0);
    ASSERT_EQ(dispatch("Matrix/Signal/Relation", 1), 0);
    EXPECT_EQ(sa.size(), 2);
    EXPECT_EQ(sb.size(), 2);
    EXPECT_EQ(sc.size(), 2);
    // Label changes of the same two modules must not reach the icons: the counts stay at the two
    // link changes.
    for (const char* path : {"Mix/Label/Name", "Mix/Label/Icon", "Matrix/Label/Color"}) ASSERT_EQ(dispatch(path, 1), 0);
    EXPECT_EQ(sa.size(), 2);
    // Across a new store the icons still hear the changes.
    ASSERT_EQ(facade()->finalize(), 0);
    ASSERT_EQ(facade()->initialize(), 0);
    ASSERT_EQ(dispatch("Mix/Signal/Relation", 0), 0);
    // Three, not four: after the restart an icon is registered once, not a second time on top of
    // the old entry.
    EXPECT_EQ(sa.size(), 3);
    EXPECT_EQ(sc.size(), 3);
}

}  // namespace
