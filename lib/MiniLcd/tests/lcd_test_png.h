// Frames of test areas as PNG files (QImage, in the Qt tests only), written
// to the test program's output folder to be looked at.
#ifndef MINILCD_TESTS_LCD_TEST_PNG_H
#define MINILCD_TESTS_LCD_TEST_PNG_H

#include <QDir>
#include <QImage>
#include <QString>
#include <string>
#include <vector>

#include "klib/tests/output_folder.h"
#include "lcd_test_area.h"

namespace lcdtest {

// A pixel value of a layout as it would show on a display.
inline QRgb shown(Layout layout, uint32_t v) {
    switch (layout) {
        case Layout::MonoRows:
        case Layout::MonoColumns:
            return v ? qRgb(230, 240, 255) : qRgb(10, 20, 40);
        case Layout::Web:
            if (v > 215) return qRgb(255, 0, 255) & 0xFFC0C0C0;  // no web colour: a dim magenta
            return qRgb(51 * (int)(v / 36), 51 * (int)(v / 6 % 6), 51 * (int)(v % 6));
        default:
            return qRgb((int)(v >> 8) & 0xF8, (int)(v >> 3) & 0xFC, (int)(v & 0x1F) << 3);
    }
}

// Row-ordered pixels of a width x height frame, each shown as scale x scale.
inline QImage frameImage(Layout layout, int width, int height, const std::vector<uint32_t>& pixels, int scale = 4) {
    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    for (int y = 0; y < height * scale; ++y)
        for (int x = 0; x < width * scale; ++x)
            image.setPixel(x, y, shown(layout, pixels[(size_t)(y / scale) * width + x / scale]));
    return image;
}

// The path written, or an empty text when the file could not be written.
inline QString savePng(const QImage& image, const std::string& name) {
    const QString dir = QString::fromStdString(klibtest::runOutputFolder(RV8_TEST_OUTPUT_DIR));
    QDir().mkpath(dir);
    const QString path = dir + "/" + QString::fromStdString(name) + ".png";
    return image.save(path) ? path : QString();
}

}  // namespace lcdtest

#endif
