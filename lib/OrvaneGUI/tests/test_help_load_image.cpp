// The load-image question: the fit of pictures of every shape onto the
// lock-screen canvas, its refresh of the asking page, the openings it
// refuses and the failures that keep it (and the earlier lock screen).
#include "help_image_fixture.h"

using helptest::HelpImageTest;
using ORVANE::View_ConfirmLoadImage;

namespace {

const char kLoadImage[] = "View_ConfirmLoadImage";
const QColor kPicture("#e04040");

class LoadImageTest : public HelpImageTest {
protected:
    // Passes both options on each call, because an opening that lacks either one is refused; the
    // default refresh name is the page that the tests expect to see refreshed.
    View_ConfirmLoadImage* openLoad(const QString& file, const QString& refresh = QStringLiteral("View_Asking")) {
        return open<View_ConfirmLoadImage>(kLoadImage, {{"_FilePath", file}, {"_RefreshView", refresh}});
    }
    // Whether the colour at (x, y) is near `colour`.
    static bool near(const QImage& image, int x, int y, const QColor& colour) {
        const QColor c = image.pixelColor(x, y);
        return abs(c.red() - colour.red()) < 40 && abs(c.green() - colour.green()) < 40 &&
               abs(c.blue() - colour.blue()) < 40;
    }
};

}  // namespace

TEST_F(LoadImageTest, PicturesAreFittedOntoTheScreenWithBlackAround) {
    // The scale is the smaller of 800 / w and 480 / h, and the rest is split evenly. 1920 x 1080
    // becomes 800 x 450 with 15 rows above. 3000 x 1000 gives 266.67 rows, cut to 266, and starts
    // at (480 - 266) / 2 = 107.
    struct Row {
        int w, h;
        QRect drawn;
    } rows[] = {
        {1600, 960, QRect(0, 0, 800, 480)},  {1000, 1000, QRect(160, 0, 480, 480)},
        {1920, 1080, QRect(0, 15, 800, 450)}, {100, 1000, QRect(376, 0, 48, 480)},
        {3000, 1000, QRect(0, 107, 800, 266)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.w << " x " << row.h);
        // The rectangle is checked by itself first; the stored pixels below then show that the
        // picture was really drawn there.
        EXPECT_EQ(View_ConfirmLoadImage::fitRect(QSize(row.w, row.h)), row.drawn);
        View_ConfirmLoadImage* d = openLoad(picture(row.w, row.h, kPicture));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(message(*d), QStringLiteral("You are about to load image data.\nContinue?"));
        EXPECT_TRUE(d->okButton()->isVisible());
        EXPECT_TRUE(d->cancelButton()->isVisible());
        click(d->okButton());
        ASSERT_TRUE(gone(kLoadImage));
        // The refresh is looked for after the dialog has gone, and it must be the only request
        // posted.
        EXPECT_EQ(takePosted(), QStringList{QStringLiteral("refresh:View_Asking")});
        const QImage stored(lockScreen());
        ASSERT_EQ(stored.size(), QSize(800, 480));
        const QRect r = row.drawn;
        // Inside, two pixels from each edge; outside, two pixels beyond.
        EXPECT_TRUE(near(stored, r.center().x(), r.center().y(), kPicture));
        EXPECT_TRUE(near(stored, r.left() + 2, r.top() + 2, kPicture));
        EXPECT_TRUE(near(stored, r.right() - 2, r.bottom() - 2, kPicture));
        // Points beyond the canvas are skipped: a picture that fills the screen has none to test,
        // and the square one has only those to its left and right.
        for (QPoint outside : {QPoint(r.left() - 3, r.center().y()), QPoint(r.right() + 3, r.center().y()),
                               QPoint(r.center().x(), r.top() - 3), QPoint(r.center().x(), r.bottom() + 3)})
            if (stored.rect().contains(outside))
                EXPECT_TRUE(near(stored, outside.x(), outside.y(), Qt::black)) << outside.x() << "," << outside.y();
    }
    EXPECT_TRUE(warnings.take().empty());
}

TEST_F(LoadImageTest, AnEmptyRefreshNamePassesAndRefreshesNothing) {
    // The option is present but empty, which is accepted; leaving it out fails the opening, as the
    // next test shows.
    View_ConfirmLoadImage* d = openLoad(picture(1600, 960, kPicture), QString(""));
    ASSERT_NE(d, nullptr);
    click(d->okButton());
    ASSERT_TRUE(gone(kLoadImage));
    EXPECT_TRUE(takePosted().isEmpty());
    EXPECT_EQ(QImage(lockScreen()).size(), QSize(800, 480));
}

TEST_F(LoadImageTest, AMissingOptionFailsTheOpening) {
    const QString file = picture(10, 10, kPicture);
    // Each set leaves out one of the two options, and neither may leave a dialog on the layer.
    for (const UIWidgets::ViewOptions& options :
         {UIWidgets::ViewOptions{{"_FilePath", file}}, UIWidgets::ViewOptions{{"_RefreshView", "View_Asking"}}}) {
        EXPECT_NE(root->openView(QLatin1String(kLoadImage), options), 0);
        rig::pumpPosted();
        EXPECT_EQ(root->viewOnLayer("LayerConfirmation"), nullptr);
    }
}

TEST_F(LoadImageTest, FailuresWarnAndKeepTheDialogAndTheEarlierFile) {
    // A first successful load stores a lock screen, whose bytes are the reference for the failed
    // load that follows.
    View_ConfirmLoadImage* d = openLoad(picture(1600, 960, QColor("#20c020")));
    ASSERT_NE(d, nullptr);
    click(d->okButton());
    ASSERT_TRUE(gone(kLoadImage));
    QFile earlier(lockScreen());
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    const QByteArray before = earlier.readAll();
    earlier.close();
    (void)takePosted();

    // The name says PNG but the content is plain text, so the failure has to come from reading the
    // file, not from its extension.
    QFile text(scratchPath("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("These are notes, not a picture.\n");
    text.close();
    d = openLoad(text.fileName());
    ASSERT_NE(d, nullptr);
    click(d->okButton());
    rig::pumpPosted();
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_FILE_FORMAT_ERROR"});
    EXPECT_EQ(dialog(kLoadImage), d) << "stays open";
    EXPECT_TRUE(takePosted().isEmpty());
    // The buttons have to be usable again after the failure before the click on cancel can count.
    ASSERT_TRUE(buttonsBack(*d));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), before);
    earlier.close();
    click(d->cancelButton());
    ASSERT_TRUE(gone(kLoadImage));

    // A folder where the file should be cannot be replaced.
    ASSERT_TRUE(QFile::remove(lockScreen()));
    ASSERT_TRUE(QDir().mkpath(lockScreen()));
    d = openLoad(picture(1600, 960, kPicture));
    ASSERT_NE(d, nullptr);
    click(d->okButton());
    rig::pumpPosted();
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_FILE_WRITE_ERROR"});
    EXPECT_EQ(dialog(kLoadImage), d);
    EXPECT_TRUE(QFileInfo(lockScreen()).isDir());
}

TEST_F(LoadImageTest, CancelStoresNothing) {
    View_ConfirmLoadImage* d = openLoad(picture(1600, 960, kPicture));
    ASSERT_NE(d, nullptr);
    click(d->cancelButton());
    ASSERT_TRUE(gone(kLoadImage));
    // This test stored nothing earlier, so the file must not exist at all.
    EXPECT_FALSE(QFileInfo::exists(lockScreen()));
    EXPECT_TRUE(takePosted().isEmpty());
}

TEST_F(LoadImageTest, APictureDeclaringAHugeSizeIsRefusedUnread) {
    // A PNG header declaring 40000 x 40000 pixels, with no picture data.
    QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452") +
                     QByteArray::fromHex("00009c4000009c400806000000") + QByteArray::fromHex("510c0e05");
    QFile f(scratchPath("huge.png"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(png);
    f.close();
    QImage canvas;
    // Calls the conversion directly, without a dialog. At four bytes a pixel the declared size
    // would need 6.4 GB, so it has to be turned down before a canvas is made, which is why the
    // image must still be null.
    EXPECT_LT(View_ConfirmLoadImage::makeLockScreen(f.fileName(), canvas), 0);
    EXPECT_TRUE(canvas.isNull());
}
