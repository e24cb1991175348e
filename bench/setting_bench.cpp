// The about page's licence paint: the texts above the visible band stepped
// over and the visible rows drawn, at the top of the content and at its end
// (55,400 - 290). Baseline: the same visible rows' texts drawn alone, without
// anything above them. At the end the paint stays near the baseline only while
// the texts above are stepped over whole rather than walked line by line.
//
// The output patch base's side plates over a full port list (OMNI, USB and
// Dante outputs, 42 ports), beside the same source reads through temporary
// model data alone. The lock screen's paint with an 800 x 480 user picture
// and the ripple half grown, beside drawing one cached pixmap of that size:
// the paint stays near it only while the picture is not loaded per paint.
#include <benchmark/benchmark.h>

#include <string.h>

#include <vector>

#include <QImage>
#include <QPainter>

#include <QPixmap>

#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvanePortInfo.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Setting/SettingAboutLicense_p.h"
#include "OrvaneGUI/Setting/View_Lock.h"
#include "OrvaneGUI/Setting/View_SettingAbstractPatchOutput.h"
#include "gui_root_bench.h"
#include "OrvaneGUI/Setting/View_SettingAbout.h"
#include "RigApp.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "bench_temp.h"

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

// The output patch base over a full port list.
const ORVANE::_PlateGroupInfo kBenchOutputPorts[] = {
    {0, ORVANE::OrvanePortInfo::PORT_OMNI_OUT, 0, 0, 0, 8, true},
    {0, ORVANE::OrvanePortInfo::PORT_USB_HOST_OUT, 0, 0, 0, 18, true},
    {0, ORVANE::OrvanePortInfo::PORT_DANTE_OUT, 0, 0, 0, 16, true},
};

class BenchPatchOutput : public ORVANE::View_SettingAbstractPatchOutput {
public:
    BenchPatchOutput(UIWidgets::ViewInfo& info, QWidget* parent) : View_SettingAbstractPatchOutput(info, parent) {
        setObjectName(info.viewName());
        (void)constructView();
        m_PatchValue = ORVANE::PatchValue(0, ORVANE::PATCH_CAT_CH, 0, 0, 3);
    }
    void releasedIncDecButton(UIWidgets::PAButton*) override {}

protected:
    kerr_t InitScrollAreaWidgetInfo(ORVANE::_PlateWidgetInfo& info) override {
        info = {0, nullptr, 176, 100, ORVANE::OrvanePortInfo::PORT_NONE, kBenchOutputPorts, 3, {}};
        return 0;
    }
    kerr_t checkSelectCh() override { return 0; }
    kerr_t setSelectCenterPlate(const UIWidgets::ViewOptions&) override { return 0; }
    kerr_t updateCurrentPatchValue() override { return 0; }
    QString getConfirmChangeTitle() const override { return QString(); }
    QString getConfirmChangeMessage() const override { return QString(); }
    QString getConfirmClearTitle() const override { return QString(); }
    QString getConfirmClearMessage() const override { return QString(); }
    QString getConfirmDefaultMode() const override { return QString(); }
    QString getConfirmDefaultTitle() const override { return QString(); }
    QString getConfirmDefaultMessage() const override { return QString(); }
};

BenchPatchOutput* benchOutputPage() {
    static BenchPatchOutput* page = [] {
        guibench::Console& c = guibench::console();
        auto* holder = new UIWidgets::DefaultViewHolder<BenchPatchOutput>(nullptr, "LayerService",
                                                                           "View_BenchPatchOutput", true);
        (void)c.root->addViewHolder(*holder);
        (void)c.root->openView(QStringLiteral("View_BenchPatchOutput"), UIWidgets::ViewOptions());
        rig::pumpPosted();
        return dynamic_cast<BenchPatchOutput*>(holder->instance());
    }();
    return page;
}

void BM_BaselinePortSourceReads(benchmark::State& state) {
    BenchPatchOutput* page = benchOutputPage();
    if (page == nullptr) {
        state.SkipWithError("no page");
        return;
    }
    std::vector<QString> addresses;
    for (const ORVANE::OrvanePortInfo& port : page->portList())
        addresses.push_back(QString::fromStdString(port.toString(0)) + QStringLiteral("/Patch:0/Source:0"));
    for (auto _ : state) {
        unsigned fed = 0;
        for (const QString& a : addresses) {
            ModelFramework::TempModelData source;
            (void)page->modelData(source, a);
            if (source.value().toUInt32() == 3u) ++fed;
        }
        benchmark::DoNotOptimize(fed);
    }
}

void BM_UpdateSidePlateFullPortList(benchmark::State& state) {
    BenchPatchOutput* page = benchOutputPage();
    if (page == nullptr) {
        state.SkipWithError("no page");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(page->updateSidePlate());
}

// The lock screen with a user picture in place, as an opening leaves it.
class BenchLock : public ORVANE::View_Lock {
public:
    BenchLock(UIWidgets::ViewInfo& info, QWidget* parent) : View_Lock(info, parent) {}
    void setPicture(const QPixmap& picture) { m_UserPicture = picture; }
};

QPixmap benchUserPicture() {
    QImage picture(800, 480, QImage::Format_RGB32);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x) picture.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    rv8bench::TempDir dir;
    const QString path = dir.filePath(QStringLiteral("LockScreen.png"));
    (void)picture.save(path);
    return ORVANE::View_Lock::loadUserPicture(path, QSize(800, 480));
}

void BM_BaselineDrawCachedPixmap(benchmark::State& state) {
    (void)rig::app();
    const QPixmap picture = benchUserPicture();
    QImage target(800, 480, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&target);
        p.drawPixmap(QRect(0, 0, 800, 480), picture);
    }
}

void BM_LockScreenPaintWithUserPicture(benchmark::State& state) {
    guibench::Console& c = guibench::console();
    static UIWidgets::ViewInfo info("LayerLogin", "View_Lock");
    // Inside the console's window, hidden: render() paints it all the same.
    static BenchLock* page = new BenchLock(info, &c.console->window());
    page->hide();
    page->resize(800, 480);
    page->setPicture(benchUserPicture());
    page->holdTimeLine().setCurrentTime(page->holdTimeLine().duration() / 2);
    QImage target(800, 480, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) page->render(&target);
}

BENCHMARK(BM_BaselinePortSourceReads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateSidePlateFullPortList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineDrawCachedPixmap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LockScreenPaintWithUserPicture)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
