/*
 * Turns a chosen picture into the stored lock-screen image once the user agrees. Opening keeps the
 * picture's path and the name of the page to refresh; the picture itself is not read until OK. OK
 * then reads and fits it, writes the result, asks for the refresh and closes, in that order. A
 * failing read or write returns before the base's onDone, which is what keeps the dialog open.
 */
#include "OrvaneGUI/Confirm/View_ConfirmLoadImage.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <QImageReader>
#include <QPainter>
#include <QSaveFile>

#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

View_ConfirmLoadImage::View_ConfirmLoadImage(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent) {}

kerr_t View_ConfirmLoadImage::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    if (r < 0) return r;
    (void)setMessage(QStringLiteral("You are about to load image data.\nContinue?"));
    (void)setConfirmationLevel(LEVEL_WARNING);
    (void)setType(TYPE_OK_CANCEL);
    const QString file = QStringLiteral("_FilePath");
    const QString refresh = QStringLiteral("_RefreshView");
    // Both keys must be present, but an empty "_RefreshView" is accepted and just skips the
    // refresh in onDone.
    if (!options.contains(file) || !options.contains(refresh)) {
        K_LOG("[W] View_ConfirmLoadImage::eventOpen - \"_FilePath\" and \"_RefreshView\" are both needed\n");
        return (kerr_t)((uint32_t)r | 0x80000000u);
    }
    m_FilePath = options.value(file).toString();
    m_RefreshView = options.value(refresh).toString();
    return r;
}

// Compares the picture's height-to-width ratio with the screen's 0.6 to find the side that fills.
// 600 x 960 gives 1.6, so the height fills: 480 / 960 * 600 = 300 wide at x = 250. 1600 x 800
// gives 0.5, so the width fills: 400 high at y = 40. Both sides must be above zero, which
// makeLockScreen checks first.
QRect View_ConfirmLoadImage::fitRect(const QSize& picture) {
    const double w = picture.width();
    const double h = picture.height();
    if (h / w >= (double)kScreenHeight / kScreenWidth) {
        const int scaled = (int)((double)kScreenHeight / h * w);
        return QRect((kScreenWidth - scaled) / 2, 0, scaled, kScreenHeight);
    }
    const int scaled = (int)((double)kScreenWidth / w * h);
    return QRect(0, (kScreenHeight - scaled) / 2, kScreenWidth, scaled);
}

kerr_t View_ConfirmLoadImage::makeLockScreen(const QString& picture, QImage& canvas) {
    QImageReader reader(picture);
    // The declared size first: a huge one would be decoded into memory.
    const QSize declared = reader.size();
    // Multiplied in 64 bits, since 65536 x 65536 would overflow an int. A format that does not
    // tell its size gives an invalid one and goes on to the decoder.
    if (declared.isValid() && (qint64)declared.width() * declared.height() > kMaxPixels) {
        K_LOG("[W] View_ConfirmLoadImage - %s declares %d x %d, too large\n", qUtf8Printable(picture),
              declared.width(), declared.height());
        return kFail;
    }
    const QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        K_LOG("[W] View_ConfirmLoadImage - cannot read %s (%s)\n", qUtf8Printable(picture),
              qUtf8Printable(reader.errorString()));
        return kFail;
    }
    canvas = QImage(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
    if (canvas.isNull()) return kFail;
    // A new QImage holds undefined pixels. The black also shows through transparent parts of the
    // picture, since the canvas has no alpha.
    canvas.fill(Qt::black);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(fitRect(image.size()), image);
    return 0;
}

kerr_t View_ConfirmLoadImage::saveLockScreen(const QImage& canvas, const QString& target) {
    QSaveFile file(target);
    // The chain stops at the first failure, so commit, which puts the new file in place, is
    // reached only after the whole PNG was encoded.
    if (!file.open(QIODevice::WriteOnly) || !canvas.save(&file, "PNG") || !file.commit()) {
        K_LOG("[E] View_ConfirmLoadImage - cannot write %s\n", qUtf8Printable(target));
        file.cancelWriting();
        return kFail;
    }
    return 0;
}

kerr_t View_ConfirmLoadImage::onDone() {
    QImage canvas;
    if (makeLockScreen(m_FilePath, canvas) < 0) {
        (void)WMSG::requestWarningMessage("WMID_FILE_FORMAT_ERROR");
        return kFail;
    }
    // The helper answers only an existing file; this makes the first one.
    const QString target =
        QString::fromStdString(OrvaneProductInfo::getInstance()->userLockScreenPath()) + QStringLiteral("/LockScreen.png");
    if (saveLockScreen(canvas, target) < 0) {
        (void)WMSG::requestWarningMessage("WMID_FILE_WRITE_ERROR");
        return kFail;
    }
    if (!m_RefreshView.isEmpty()) (void)getGUISystem().sendRefreshViewEvent(m_RefreshView, true);
    return View_AbstractConfirmation::onDone();
}

}  // namespace ORVANE
