// The channel view's fixed widgets, its thumbnail layout per category
// (main row with headers and short meters, sub column with separators) and
// its painting, on product 6 and the older family.
#include <gtest/gtest.h>

#include <QPainter>

#include "OrvaneGUI/Common/Widget_FaderOnButton.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "RigDraw.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "chview_fixture.h"

using namespace chviewtest;

namespace {

// What one short meter should show and where it sits. With leftEdge set it stands on the left edge
// of the current thumbnail, and the following meter still belongs to that same thumbnail.
struct ExpectedMeter {
    unsigned kind, point;
    bool leftEdge;
};


}  // namespace

TEST_F(ChViewTest, FixedWidgetsAsTheTableLaysThemOut) {
    View_ChView* v = openOn(OrvaneChInfo(C::CH_CAT_INPUT, 0, false));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->objectName(), QString("View_ChView"));
    EXPECT_EQ(v->size(), QSize(800, 434));
    // Tag, rectangle, first parameter (resolved for input 1), title.
    const struct {
        unsigned tag;
        QRect rect;
        // Both null and an empty text leave the parameter unchecked; the loop compares only when
        // there is a first character.
        const char* parameter;
        // Null leaves the title unchecked, but an empty text is compared and demands an empty
        // title. This applies to buttons alone, as other widgets fail the cast in the loop.
        const char* title;
    } kRows[] = {
        {333, {583, 202, 30, 203}, "", nullptr},
        {101, {43, 70, 88, 76}, nullptr, nullptr},  // the plate's own height
        {103, {13, 118, 60, 60}, "", ""},
        {104, {101, 118, 60, 60}, "", ""},
        {102, {107, 49, 38, 42}, "", ""},
        {100, {739, 11, 50, 54}, "", ""},
        {105, {161, 129, 158, 42}, "/Setup/MuteSafe:0/InputChannel:0/On:0", "Mute Safe"},
        {106, {159, 70, 201, 44}, "", nullptr},
        {107, {161, 71, 158, 42}, "/Setup/RecallSafe:0/KR:0/InputChannel:0/SafeOn:0", "Recall Safe"},
        {108, {319, 66, 51, 52}, "", ""},
        {122, {574, 71, 67, 42}, nullptr, nullptr},
        {125, {568, 127, 78, 30}, "/Mixing/InputChannel:0/ToStereo:0/Pan:0", nullptr},
        {123, {609, 174, 60, 20}, "/Mixing/InputChannel:0/Fader:0/Level:0", nullptr},
        {124, {616, 191, 44, 230}, "/Mixing/InputChannel:0/Fader:0/Level:0", nullptr},
        {334, {559, 174, 30, 10}, nullptr, nullptr},
    };
    for (const auto& r : kRows) {
        // Adds the tag to each failure message, since all rows share the same checks.
        SCOPED_TRACE(testing::Message() << "tag " << r.tag);
        UIWidgets::PAWidget* w = byTag(r.tag);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), r.rect);
        if (r.parameter != nullptr && r.parameter[0] != 0) EXPECT_EQ(resolved(*w, 0), QString(r.parameter));
        if (r.title != nullptr)
            if (auto* b = qobject_cast<UIWidgets::PAButton*>(w)) EXPECT_EQ(b->title(), QString(r.title));
    }
    // Recall Safe has a second parameter besides SafeOn, and its look depends on both.
    EXPECT_EQ(resolved(*byTag(107), 1), QString("/Setup/RecallSafe:0/KR:0/InputChannel:0/Target:0"));
    // The ON key replaced its placeholder in the same place.
    auto* on = qobject_cast<ORVANE::Widget_FaderOnButton*>(byTag(122));
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(on, v->onKey());
    // Counts through all descendants, because a lookup by tag would return just one widget and
    // hide a placeholder that was left behind.
    int withTag = 0;
    for (UIWidgets::PAWidget* w : v->findChildren<UIWidgets::PAWidget*>())
        if (w->tag() == 122) ++withTag;
    EXPECT_EQ(withTag, 1) << "the placeholder is gone";
    EXPECT_EQ(qobject_cast<ORVANE::Widget_Slider*>(byTag(125))->objectName(), QString("chview_pan"));
    EXPECT_EQ(qobject_cast<ORVANE::Widget_Slider*>(byTag(124))->objectName(), QString("chview_slider_level"));
    // The fader meters grow upwards by their over indicator.
    for (unsigned tag : {126u, 127u, 128u}) {
        // Only the bottom left corner and the width are fixed, as the height includes the over
        // indicator. Tag 128 stands at 555, while 126 and 127 share 570, which works because one
        // of those two is hidden at a time.
        EXPECT_EQ(byTag(tag)->geometry().bottomLeft(), QPoint(tag == 128 ? 555 : 570, 401)) << tag;
        EXPECT_EQ(byTag(tag)->width(), 8) << tag;
    }
    EXPECT_TRUE(byTag(126)->isVisible());
    EXPECT_FALSE(byTag(127)->isVisible());

    // Mute Safe follows its parameter and a release turns it off again.
    write("/Setup/MuteSafe:0/InputChannel:0/On:0", KVariant(1u));
    auto* muteSafe = qobject_cast<UIWidgets::PAButton*>(byTag(105));
    ASSERT_NE(muteSafe, nullptr);
    EXPECT_TRUE(paintedAs(*muteSafe, QPoint(5, 5), ":/Common/Button/bt_lightgreen"));
    tapWidget(*muteSafe);
    settle();
    EXPECT_EQ(read("/Setup/MuteSafe:0/InputChannel:0/On:0").toUInt32(), 0u);
}

TEST_F(ChViewTest, MainRowHeadersAndShortMetersPerCategory) {
    // One row per channel category: the thumbnail tags from left to right, then the short meters
    // in the order in which they are created. The number of meters can differ from the number of
    // thumbnails, as in the stereo row with five meters on four thumbnails.
    const struct {
        int category, id;
        std::vector<unsigned> main;
        std::vector<ExpectedMeter> meters;
    } kCases[] = {
        {C::CH_CAT_INPUT, 0, {1, 4, 7, 8, 19}, {{0, 2, false}, {0, 6, false}, {0, 13, false}, {0, 18, false}, {0, 19, false}}},
        {C::CH_CAT_STIN, 1, {1, 4, 7, 8, 19}, {{1, 2, false}, {1, 6, false}, {1, 13, false}, {1, 18, false}, {1, 19, false}}},
        {C::CH_CAT_FX_RTN, 0, {1, 4, 7, 8, 19}, {{2, 2, false}, {2, 6, false}, {2, 13, false}, {2, 18, false}, {2, 19, false}}},
        {C::CH_CAT_AUX, 2, {3, 4, 5, 8, 19}, {{3, 4, false}, {3, 6, false}, {3, 14, false}, {3, 18, false}, {3, 19, false}}},
        {C::CH_CAT_STEREO, 0, {4, 5, 8, 19}, {{6, 4, true}, {6, 6, false}, {6, 14, false}, {6, 18, false}, {6, 19, false}}},
        {C::CH_CAT_MATRIX, 1, {3, 4, 8, 19}, {{4, 4, false}, {4, 6, false}, {4, 18, false}, {4, 19, false}}},
        {C::CH_CAT_FX_BUS, 1, {3, 9}, {{5, 4, false}, {16, 0, false}}},
    };
    // The view is opened once and then only switched, so each category also has to clear away what
    // the one before it left.
    ASSERT_NE(openOn(OrvaneChInfo(C::CH_CAT_INPUT, 0, false)), nullptr);
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "category " << c.category);
        const OrvaneChInfo channel(c.category, c.id, false);
        // Guards the table itself: an id that does not exist for the category would make the later
        // failures misleading.
        ASSERT_TRUE(channel.isValid());
        select(channel);
        View_ChView* v = view();
        // Twice, to see that a rebuild leaves one set.
        for (int round = 0; round < 2; ++round) {
            // The second round builds the same category again by a direct call. If old thumbnails
            // or meters survived, the lists would grow and the comparisons of tags and sizes below
            // would fail.
            if (round == 1) ASSERT_EQ(v->setSelCategoryChView(), 0);
            const auto& main = v->mainThumbnails();
            ASSERT_EQ(tagsOf(main), c.main);
            // Runs along the row as the left edge of the next container. The first starts at 30
            // and each following one leaves a gap of 1 pixel, so a thumbnail 100 wide puts the
            // next container at 131.
            int x = 30;
            for (int i = 0; i < main.size(); ++i) {
                Widget_AbstractModuleThumb* t = main[i];
                QWidget* box = t->parentWidget();
                // Each thumbnail lives in a container of its own. The container's rectangle is in
                // view coordinates, the thumbnail's is relative to the container: the upper 40 of
                // the 140 pixels stay free and the thumbnail fills the other 100.
                ASSERT_NE(box, v);
                EXPECT_EQ(box->geometry(), QRect(x, 200, t->width(), 140)) << i;
                EXPECT_EQ(t->geometry(), QRect(0, 40, t->width(), 100)) << i;
                // Bit 1 rounds the left side and bit 2 the right side. Inner thumbnails have 0,
                // and a row of one would have both, which makes 3.
                EXPECT_EQ(t->roundedCorner(), (i == 0 ? 1u : 0u) | (i + 1 == main.size() ? 2u : 0u)) << i;
                EXPECT_EQ(t->thumbnailType(), Widget_AbstractModuleThumb::THUMBNAIL_TYPE_CH_VIEW);
                x += t->width() + 1;
            }
            // Headers centred over their containers; keys 3 pixels higher.
            static const std::map<unsigned, unsigned> kHeaders = {{1, 110}, {3, 117}, {4, 112}, {5, 115},
                                                                  {7, 113}, {8, 114}, {9, 116}, {19, 119}};
            int shownHeaders = 0;
            // Walks the whole range of header tags, not just the ones expected, so that a header
            // still showing from the previous category raises the count.
            for (unsigned tag = 109; tag <= 119; ++tag)
                if (UIWidgets::PAWidget* h = byTag(tag)) shownHeaders += h->isVisible() ? 1 : 0;
            EXPECT_EQ(shownHeaders, (int)main.size());
            for (Widget_AbstractModuleThumb* t : main) {
                UIWidgets::PAWidget* h = byTag(kHeaders.at(t->tag()));
                ASSERT_NE(h, nullptr);
                const QRect box = t->parentWidget()->geometry();
                EXPECT_TRUE(h->isVisible());
                // QRect::right() is the last pixel inside, so left 30 and width 101 give right 130
                // and the centre 80. A header 60 wide then starts at 50. The divisions drop
                // halves, and the expected value has to round in the same way as the view.
                EXPECT_EQ(h->x(), (box.left() + box.right()) / 2 - h->width() / 2) << t->tag();
                EXPECT_EQ(h->y(), h->clickable() ? 197 : 200) << t->tag();
            }
            // The title counts from one, so id 1 reads FX2.
            if (c.category == C::CH_CAT_FX_BUS)
                EXPECT_EQ(qobject_cast<UIWidgets::PALabel*>(byTag(116))->title(), QString("FX2"));
            // Short meters on the thumbnails' edges.
            ASSERT_EQ(v->mainMeters().size(), (int)c.meters.size());
            ASSERT_EQ(v->meterBases().size(), (int)c.meters.size());
            // Index of the thumbnail whose edge the next meter uses. It moves on only after a
            // right edge: in the stereo row, meters 0 and 1 stand left and right of thumbnail 0,
            // and meter 2 stands right of thumbnail 1.
            int thumb = 0;
            for (size_t n = 0; n < c.meters.size(); ++n) {
                auto* m = qobject_cast<ORVANE::Widget_Meter*>(v->mainMeters()[(int)n]);
                UIWidgets::PAWidget* base = v->meterBases()[(int)n];
                ASSERT_NE(m, nullptr);
                // Meters and their bases are numbered in step, from 130 and from 232, so the n-th
                // of one list belongs to the n-th of the other.
                EXPECT_EQ(m->tag(), 130u + n);
                EXPECT_EQ(base->tag(), 232u + n);
                EXPECT_EQ(m->y(), 240);
                EXPECT_EQ(base->y(), 222);
                EXPECT_EQ((unsigned)m->meterAccessor().kind(), c.meters[n].kind) << n;
                EXPECT_EQ((unsigned)m->meterAccessor().point(), c.meters[n].point) << n;
                EXPECT_EQ(m->meterAccessor().index(), (unsigned)c.id);
                const QRect box = main[thumb]->parentWidget()->geometry();
                const int edge = c.meters[n].leftEdge ? box.left() : box.right();
                // The meter is centred on the edge, so half of it reaches beyond the container:
                // with a width of 8 it starts 4 pixels before the edge.
                EXPECT_EQ(m->x(), edge - m->width() / 2) << n;
                EXPECT_EQ(base->x(), edge - base->width() / 2) << n;
                if (!c.meters[n].leftEdge) ++thumb;
            }
        }
    }
}

TEST_F(ChViewTest, SubColumnSeparatorsAndGaps) {
    // Input 1: FX1, FX2, sends, assign, library below each other with a
    // line under the first four; automixer and insert at the top middle.
    View_ChView* v = openOn(OrvaneChInfo(C::CH_CAT_INPUT, 0, false));
    ASSERT_NE(v, nullptr);
    std::vector<unsigned> sub = tagsOf(v->subThumbnails());
    EXPECT_EQ(sub, (std::vector<unsigned>{10, 11, 13, 17, 22, 20, 23}));
    std::vector<QRect> lines;
    std::vector<int> partitions;
    for (UIWidgets::PAWidget* s : v->separators()) {
        // The separators come in one list and are told apart by their width: 1 pixel is an upright
        // partition beside the top thumbnails, anything else a line in the sub column.
        if (s->width() == 1) partitions.push_back(s->x());
        else lines.push_back(s->geometry());
    }
    ASSERT_EQ(lines.size(), 4u);
    // Offset of the current entry within the column. A thumbnail lies at y + 65 and the line above
    // it at y + 60. With a first height of 50, the thumbnail covers 65 to 114, y becomes 55, the
    // line falls on 115 and the next thumbnail starts at 120.
    int y = 0;
    for (int i = 0; i < 5; ++i) {
        Widget_AbstractModuleThumb* t = v->subThumbnails()[i];
        EXPECT_EQ(t->pos(), QPoint(680, y + 65)) << i;
        y += t->height() + 5;
        if (i < 4) EXPECT_EQ(lines[i], QRect(685, y + 60, 88, 1)) << i;
    }
    // The two top thumbnails come after the five column entries in the list, although they are
    // placed elsewhere, so the loop above stops at 5.
    Widget_AbstractModuleThumb* automixer = v->subThumbnails()[5];
    Widget_AbstractModuleThumb* insert = v->subThumbnails()[6];
    EXPECT_EQ(automixer->pos(), QPoint(373, 80));
    EXPECT_EQ(insert->pos(), QPoint(455, 80));
    EXPECT_EQ(automixer->isVisible(), v->chInfo().hasAutoMixer());
    // Sorted so that the check does not depend on the order in which the partitions were made.
    // Each one stands 3 pixels left of its thumbnail: 370 before 373 and 452 before 455.
    std::sort(partitions.begin(), partitions.end());
    EXPECT_EQ(partitions, (std::vector<int>{370, 452}));
    // A partition carries the tag of its thumbnail and has to hide together with it, or a lone
    // line would remain on channels without an automixer.
    for (UIWidgets::PAWidget* s : v->separators())
        if (s->tag() == 20) EXPECT_EQ(s->isVisible(), v->chInfo().hasAutoMixer());

    // FXBUS: the library after the long gap, a line above it.
    select(OrvaneChInfo(C::CH_CAT_FX_BUS, 0, false));
    ASSERT_EQ(tagsOf(v->subThumbnails()), (std::vector<unsigned>{22}));
    // The long gap puts the entry at offset 201: 201 + 65 gives 266 for the thumbnail and 201 + 60
    // gives 261 for its line.
    EXPECT_EQ(v->subThumbnails()[0]->pos(), QPoint(680, 266));
    ASSERT_EQ(v->separators().size(), 1);
    EXPECT_EQ(v->separators()[0]->geometry(), QRect(685, 261, 88, 1));

    // AUX: a short gap and its line, output, line, sends, line, library;
    // the insert with its partition; the closing gap draws nothing.
    select(OrvaneChInfo(C::CH_CAT_AUX, 0, false));
    ASSERT_EQ(tagsOf(v->subThumbnails()), (std::vector<unsigned>{16, 13, 22, 23}));
    // Here the offset after the short gap is 67, giving 132 for the thumbnail and 127 for the
    // line. The insert keeps its fixed place even though no automixer stands beside it.
    EXPECT_EQ(v->subThumbnails()[0]->pos(), QPoint(680, 132));
    EXPECT_EQ(v->subThumbnails()[3]->pos(), QPoint(455, 80));
    lines.clear();
    for (UIWidgets::PAWidget* s : v->separators())
        if (s->width() != 1) lines.push_back(s->geometry());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], QRect(685, 127, 88, 1));

    // A one-entry Output list is centred in both places.
    const View_ChView::ThumbnailInfo output[] = {16};
    // The results go into local lists, so the view's own lists stay as they are, and the test has
    // to clear these thumbnails itself at the end.
    QList<Widget_AbstractModuleThumb*> row, column;
    ASSERT_EQ(v->setThumbnailsMain(output, 1, row), 0);
    ASSERT_EQ(v->setThumbnailsSub(output, 1, column), 0);
    ASSERT_EQ(row.size(), 1);
    ASSERT_EQ(column.size(), 1);
    // The middle of the row is 250 pixels from its start at 30, so a thumbnail 100 wide would
    // begin at 230.
    EXPECT_EQ(row[0]->parentWidget()->x(), 30 + 250 - row[0]->width() / 2);
    EXPECT_EQ(row[0]->roundedCorner(), 3u);
    // The middle of the column is at offset 177, to which the usual 65 are added: with a height of
    // 100 the thumbnail begins at 192.
    EXPECT_EQ(column[0]->pos(), QPoint(680, 177 - column[0]->height() / 2 + 65));
    (void)v->clearThumbnailList(row, true);
    (void)v->clearThumbnailList(column, false);
}

TEST_F(ChViewTest, OlderFamilyTables) {
    // Has to be set before the view opens, because the thumbnails are laid out for the product at
    // that point.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType((ORVANE::ProductType)2);
    unsigned rows = 0;
    const View_ChView::ThumbnailTableRow* table = View_ChView::thumbnailTable(2, &rows);
    ASSERT_EQ(rows, 11u);
    // This call also overwrites the row count, so the count of the older table is checked before
    // it and that of product 6 after it.
    EXPECT_EQ(View_ChView::thumbnailTable(6, &rows)[0].category, 3u);
    EXPECT_EQ(rows, 7u);
    // Compares addresses: the fallback returns the very same table. The count may be left out by
    // passing null.
    EXPECT_EQ(View_ChView::thumbnailTable(9, nullptr), table) << "an unknown product uses the older table";
    View_ChView* v = openOn(OrvaneChInfo(C::CH_CAT_INPUT, 2, false));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(tagsOf(v->mainThumbnails()), (std::vector<unsigned>{0, 1, 4, 7, 8}));
    EXPECT_FALSE(v->mainThumbnails()[0]->clickable()) << "the input patch only shows";
    EXPECT_EQ(tagsOf(v->subThumbnails()), (std::vector<unsigned>{10, 11, 13, 17, 20}));
    // No delay meter on the older family, no patch text either.
    std::vector<unsigned> points;
    for (UIWidgets::PAWidget* w : v->mainMeters())
        points.push_back((unsigned)qobject_cast<ORVANE::Widget_Meter*>(w)->meterAccessor().point());
    // Product 6 has a fifth meter with point 19 for an input; here the list ends at 18.
    EXPECT_EQ(points, (std::vector<unsigned>{2, 6, 13, 18}));
    select(OrvaneChInfo(C::CH_CAT_DCA, 0, false));
    EXPECT_EQ(tagsOf(v->mainThumbnails()), (std::vector<unsigned>{2}));
    EXPECT_TRUE(v->subThumbnails().isEmpty());
    EXPECT_TRUE(v->mainMeters().isEmpty());
}

TEST_F(ChViewTest, PaintingOfBackgroundsFramesAndKeys) {
    View_ChView* v = openOn(OrvaneChInfo(C::CH_CAT_INPUT, 0, false));
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(paintedAs(*v, QPoint(5, 60), ":/Service/svc_bg"));
    // Containers by corners: left, centre ..., right.
    const auto& main = v->mainThumbnails();
    // With fewer than three thumbnails the second would also be the last, and the rows for the
    // centre and right pictures would contradict each other.
    ASSERT_GE(main.size(), 3);
    const struct {
        int index;
        const char* image;
    } kBoxes[] = {{0, ":/ChView/ChView_thumbnail_l_bg"},
                  {1, ":/ChView/ChView_thumbnail_c_bg"},
                  {main.size() - 1, ":/ChView/ChView_thumbnail_r_bg"}};
    for (const auto& b : kBoxes)
        EXPECT_TRUE(paintedAs(*main[b.index]->parentWidget(), QPoint(3, 10), b.image)) << b.index;
    const View_ChView::ThumbnailInfo one[] = {4};
    QList<Widget_AbstractModuleThumb*> single;
    // A thumbnail alone in its row is rounded on both sides and needs the picture made for that,
    // which no entry of the input's row uses.
    ASSERT_EQ(v->setThumbnailsMain(one, 1, single), 0);
    EXPECT_TRUE(paintedAs(*single[0]->parentWidget(), QPoint(3, 10), ":/ChView/ChView_thumbnail_lr_bg"));
    (void)v->clearThumbnailList(single, true);

    // The focus and selection frames round the whole thumbnail, on it.
    Widget_AbstractModuleThumb* t = main[1];
    for (const char* image : {":/ChView/ChView_focus_pink", ":/ChView/ChView_focus_white"}) {
        // One spare pixel on every side catches a frame that is drawn too large. The fill is
        // needed because a new QImage holds undefined pixels.
        QImage frame(t->size() + QSize(2, 2), QImage::Format_ARGB32);
        frame.fill(Qt::transparent);
        {
            // The painter lives in its own block, so it has finished before the pixels are read.
            // The shift by 1 puts the thumbnail's origin inside the spare border.
            QPainter p(&frame);
            p.translate(1, 1);
            if (QByteArray(image).contains("pink")) v->paintFocusFrame(*t, p);
            else v->paintSelectFrame(*t, p);
        }
        const QRgb colour = rig::placeholderColour(image).rgba();
        // The thumbnail's area within the image. Its bottom right corner is the pixel (w, h),
        // while the image ends at (w + 1, h + 1), which has to stay transparent.
        const QRect inner(1, 1, t->width(), t->height());
        for (const QPoint& at : {inner.topLeft(), inner.bottomRight(), QPoint(inner.center().x(), inner.top())})
            EXPECT_EQ(frame.pixelColor(at).rgba(), colour) << image << " " << at.x() << "," << at.y();
        EXPECT_EQ(frame.pixelColor(0, 0).alpha(), 0) << image;
        EXPECT_EQ(frame.pixelColor(frame.width() - 1, frame.height() - 1).alpha(), 0) << image;
    }
    // The sub thumbnails' background.
    rig::DrawRecorder device(v->subThumbnails()[0]->size());
    {
        QPainter p(&device);
        v->paintThumbBackgroundSub(*v->subThumbnails()[0], p);
    }
    // The checks below read the first call, which does not exist if nothing was drawn.
    ASSERT_FALSE(device.calls.empty());
    EXPECT_EQ(device.calls[0].brush.color(), QColor("#242424"));
    // The rectangle (0, 0) to (w - 1, h - 1), as the recorder notes it.
    const QRectF filled = device.calls[0].rects[0];
    EXPECT_EQ(filled.topLeft(), QPointF(0, 0));
    // A lower bound, so that a recorded size of either w - 1 or w is accepted.
    EXPECT_GE(filled.width(), v->subThumbnails()[0]->width() - 1.0);
    EXPECT_GE(filled.height(), v->subThumbnails()[0]->height() - 1.0);

    // Recall Safe: off, on, on with target (cyan only then).
    auto* safe = qobject_cast<UIWidgets::PAButton*>(byTag(107));
    ASSERT_NE(safe, nullptr);
    // The first row sets the target while SafeOn is 0 and still expects the off picture, so the
    // target must not count by itself.
    const struct {
        unsigned safeOn, target;
        const char* image;
    } kLooks[] = {{0, 1, ":/Common/Button/bt_off"}, {1, 0, ":/Common/Button/bt_lightgreen"},
                  {1, 1, ":/Common/Button/bt_cyan"}, {0, 0, ":/Common/Button/bt_off"}};
    for (const auto& l : kLooks) {
        // The two writes pass through a mixed state, for example both set between the first and
        // second row, so the picture is checked only after both.
        write("/Setup/RecallSafe:0/KR:0/InputChannel:0/SafeOn:0", KVariant(l.safeOn));
        write("/Setup/RecallSafe:0/KR:0/InputChannel:0/Target:0", KVariant(l.target));
        EXPECT_TRUE(paintedAs(*safe, QPoint(5, 5), l.image)) << l.safeOn << l.target;
    }
    // Previous/next: the handled image while idle; the jump key the reverse.
    // (Their pictures are shapes: the right column is opaque.)
    EXPECT_TRUE(paintedAs(*byTag(103), QPoint(46, 25), ":/ChView/ChView_rew_bt_off_handled"));
    EXPECT_TRUE(paintedAs(*byTag(104), QPoint(46, 25), ":/ChView/ChView_fwd_bt_off_handled"));
    EXPECT_TRUE(paintedAs(*byTag(108), QPoint(12, 16), ":/Common/Button/bt_jump_off"));
}

TEST_F(ChViewTest, PictureOfInputOne) {
    View_ChView* v = openOn(OrvaneChInfo(C::CH_CAT_INPUT, 0, false));
    ASSERT_NE(v, nullptr);
    // Only the size of the picture is checked here; its contents are not compared with anything.
    const QImage picture = rig::grabWidget(*v, rig::outputDir(), QStringLiteral("chview_input1"));
    EXPECT_EQ(picture.size(), QSize(800, 434));
}
