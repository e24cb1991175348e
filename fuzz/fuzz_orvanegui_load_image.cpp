// A picture chosen on the USB storage becomes the lock-screen image. Any
// file bytes either give an 800 x 480 PNG in place of the earlier one, or
// are refused with the earlier file left as it was.
//
// Input: the whole input is the picture file.
#include <stdint.h>
#include <stdlib.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "OrvaneGUI/Confirm/View_ConfirmLoadImage.h"

namespace {

void check(bool ok) {
    if (!ok) abort();
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    static const QString picture = QDir(dir.path()).filePath(QStringLiteral("picture"));
    static const QString target = QDir(dir.path()).filePath(QStringLiteral("LockScreen.png"));
    static bool seeded = false;
    using ORVANE::View_ConfirmLoadImage;
    if (!seeded) {
        QImage earlier(View_ConfirmLoadImage::kScreenWidth, View_ConfirmLoadImage::kScreenHeight, QImage::Format_RGB32);
        earlier.fill(Qt::blue);
        check(View_ConfirmLoadImage::saveLockScreen(earlier, target) == 0);
        seeded = true;
    }
    {
        QFile f(picture);
        check(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(f.write(reinterpret_cast<const char*>(data), (qint64)size) == (qint64)size);
    }
    const QByteArray before = readAll(target);
    QImage canvas;
    if (View_ConfirmLoadImage::makeLockScreen(picture, canvas) < 0) {
        check(readAll(target) == before);
        return 0;
    }
    check(canvas.size() == QSize(View_ConfirmLoadImage::kScreenWidth, View_ConfirmLoadImage::kScreenHeight));
    check(View_ConfirmLoadImage::saveLockScreen(canvas, target) == 0);
    const QImage stored(target);
    check(stored.size() == canvas.size());
    return 0;
}
