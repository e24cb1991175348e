// Keys and sliders drawn larger than their images, with the program's own
// images: the keys' corners and the sliders' ends are the image's, pixel
// for pixel, and what lies between repeats the image's middle.
#include <gtest/gtest.h>

#include <QPainter>

#include "RigApp.h"
#include "UI/GUISystem/gui_EmbeddedImages.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PASlider2.h"

using namespace UIWidgets;

namespace {

// What the widget draws itself: rendered as a see-through widget, so that
// its image's clear pixels stay clear (an opaque one lays black under them).
QImage picture(QWidget& w) {
    const bool opaque = w.testAttribute(Qt::WA_OpaquePaintEvent);
    w.setAttribute(Qt::WA_OpaquePaintEvent, false);
    QImage out(w.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    w.render(&out, QPoint(), QRegion(), QWidget::DrawChildren);
    w.setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    return out.convertToFormat(QImage::Format_ARGB32);
}

QImage image(const char* path) {
    QPixmap scratch;
    return StyleCollection::getInstance().getImage(scratch, QString::fromLatin1(path))->toImage().convertToFormat(
        QImage::Format_ARGB32);
}

// Pixels of part of drawn (at its origin) that differ from source's part.
int differing(const QImage& drawn, QPoint at, const QImage& source, const QRect& part) {
    int wrong = 0;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            if (drawn.pixel(at.x() + x, at.y() + y) != source.pixel(part.x() + x, part.y() + y)) ++wrong;
    return wrong;
}

class StretchedImagesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        (void)rig::app();
        registerEmbeddedImages();
    }
};

}  // namespace

// The SETUP menu's switches and the patch page's tabs are wider than their
// images: the nine-part form keeps every corner.
TEST_F(StretchedImagesTest, AKeyWiderAndTallerThanItsImageKeepsItsCorners) {
    const struct {
        const char* path;
        QSize key;
    } cases[] = {
        {":/Common/Button/bt_green", QSize(150, 42)},
        {":/Common/Button/bt_off", QSize(150, 42)},
        {":/Common/Button/bt_tab_l_on", QSize(150, 42)},
        {":/Common/Button/bt_tab_r_on", QSize(150, 42)},
        {":/Setting/ChLink/linkset_bt_c_on", QSize(78, 49)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QImage source = image(c.path);
        ASSERT_FALSE(source.isNull());
        const ImageSlices slices = StyleCollection::getInstance().imageSlices(QString::fromLatin1(c.path));
        ASSERT_EQ(slices.form, ImageSlices::NINE) << "carries the slices of its table row";
        const int b = slices.first;
        PAButton key(nullptr, PAButton::Push, QString(), 0);
        (void)key.setUseModel(false);
        ASSERT_EQ(key.addState(KVariant(0), 0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, c.path,
                               c.path),
                  0);
        key.resize(c.key);
        const QImage drawn = picture(key);
        const int iw = source.width(), ih = source.height(), w = c.key.width(), h = c.key.height();
        EXPECT_EQ(differing(drawn, QPoint(0, 0), source, QRect(0, 0, b, b)), 0) << "top left";
        EXPECT_EQ(differing(drawn, QPoint(w - b, 0), source, QRect(iw - b, 0, b, b)), 0) << "top right";
        EXPECT_EQ(differing(drawn, QPoint(0, h - b), source, QRect(0, ih - b, b, b)), 0) << "bottom left";
        EXPECT_EQ(differing(drawn, QPoint(w - b, h - b), source, QRect(iw - b, ih - b, b, b)), 0) << "bottom right";
        // Edges and middle come from the image's middle: no seam, no gap.
        EXPECT_EQ(differing(drawn, QPoint(w / 2, 0), source, QRect(iw / 2, 0, 1, b)), 0) << "top edge";
        EXPECT_EQ(drawn.pixel(w / 2, h / 2), source.pixel(iw / 2, ih / 2)) << "middle";
    }
}

// A horizontal slider longer and taller than its bar: the bar keeps its
// height, centred like the knob, and its two ends; the middle repeats the
// image's uniform middle, so the track runs unbroken.
TEST_F(StretchedImagesTest, ALongSliderKeepsItsBarsEndsAndAnUnbrokenTrack) {
    for (const char* path : {":/Common/Slider/sld_bar_h_bg", ":/Common/Slider/sld_bar_h_fg"}) {
        SCOPED_TRACE(path);
        const QImage source = image(path);
        ASSERT_FALSE(source.isNull());
        const ImageSlices slices = StyleCollection::getInstance().imageSlices(QString::fromLatin1(path));
        ASSERT_EQ(slices.form, ImageSlices::HORIZONTAL_3);
        PASlider2 slider(nullptr, 0);
        slider.setUseModel(false);
        slider.setOrientation(Qt::Horizontal);
        slider.setKnobEnable(false);
        slider.setStateBackground(PaintStateInfo::IMAGE_TYPE_PIXMAP, path);
        slider.resize(240, 46);
        const QImage drawn = picture(slider);
        const int top = (46 - source.height()) / 2;
        const int l = slices.first, r = slices.second, iw = source.width(), ih = source.height();
        EXPECT_EQ(differing(drawn, QPoint(0, top), source, QRect(0, 0, l, ih)), 0) << "left end";
        EXPECT_EQ(differing(drawn, QPoint(240 - r, top), source, QRect(iw - r, 0, r, ih)), 0) << "right end";
        // Every column between the ends is one of the image's middle columns.
        int broken = 0;
        for (int x = l; x < 240 - r; ++x)
            if (differing(drawn, QPoint(x, top), source, QRect(iw / 2, 0, 1, ih)) != 0) ++broken;
        EXPECT_EQ(broken, 0) << "columns of the track unlike the image's middle";
    }
}
