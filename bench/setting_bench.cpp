// The about page's licence paint: the texts above the visible band stepped
// over and the visible rows drawn, at the top of the content and at its end
// (55,400 - 290). Baseline: the same visible rows' texts drawn alone, without
// anything above them. At the end the paint stays near the baseline only while
// the texts above are stepped over whole rather than walked line by line.
#include <benchmark/benchmark.h>

#include <string.h>

#include <vector>

#include <QImage>
#include <QPainter>

#include "OrvaneGUI/Setting/SettingAboutLicense_p.h"
#include "OrvaneGUI/Setting/View_SettingAbout.h"
#include "RigApp.h"
#include "UI/GUISystem/gui_DrawHelper.h"

namespace {

using ORVANE::View_SettingAbout;

const int kBandHeight = 290;
const int kBandWidth = 710;
const int kEndOffset = -(ORVANE::kAboutLicenseContentHeight - kBandHeight);

// The lines of the last texts that the band at the end shows (18 plain rows
// fill it), found once.
std::vector<QString> lastLines(int count) {
    std::vector<QString> lines;
    for (int t = (int)ORVANE::kAboutLicenseTextCount - 1; t >= 0 && (int)lines.size() < count; --t) {
        std::vector<QString> text;
        const char* line = ORVANE::kAboutLicenseTexts[t];
        while (*line != '\0') {
            const char* feed = strchr(line, '\n');
            const size_t length = feed != nullptr ? (size_t)(feed - line) : strlen(line);
            text.push_back(QString::fromUtf8(line, (int)length));
            if (feed == nullptr) break;
            line = feed + 1;
        }
        lines.insert(lines.begin(), text.begin(), text.end());
    }
    return std::vector<QString>(lines.end() - count, lines.end());
}

void licencePaint(benchmark::State& state, int offset) {
    (void)rig::app();
    QImage image(kBandWidth, kBandHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        p.translate(0, offset);
        benchmark::DoNotOptimize(View_SettingAbout::drawLicenseTexts(p, offset, kBandHeight, kBandWidth));
    }
}

void BM_LicensePaintTop(benchmark::State& state) { licencePaint(state, 0); }
void BM_LicensePaintEnd(benchmark::State& state) { licencePaint(state, kEndOffset); }

void BM_VisibleRowsTextOnly(benchmark::State& state) {
    (void)rig::app();
    const std::vector<QString> lines = lastLines(kBandHeight / 16);
    QImage image(kBandWidth, kBandHeight, QImage::Format_ARGB32_Premultiplied);
    const QColor colour("#bebebe");
    for (auto _ : state) {
        QPainter p(&image);
        int top = 0;
        for (const QString& line : lines) {
            (void)UIWidgets::DrawHelper::drawText(p, QRect(50, top, kBandWidth - 50, 16), line, 2, colour,
                                                  Qt::AlignLeft | Qt::AlignVCenter);
            top += 16;
        }
    }
}

BENCHMARK(BM_VisibleRowsTextOnly);
BENCHMARK(BM_LicensePaintTop);
BENCHMARK(BM_LicensePaintEnd);

}  // namespace

BENCHMARK_MAIN();
