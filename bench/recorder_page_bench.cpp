// The recorder page over 150 listed titles, the most a folder may hold
// before the page shows the limit over an empty table instead, drawn
// offscreen while its title table scrolls by one row (40 pixels) at a
// time: the table trades the cells that leave for the rows that enter and
// the page paints its rows, header, transport area and pictures. The
// baseline: 150 plain QLabel rows of the same size in a 718 x 200 window
// moved by the same steps and drawn into the same 800 x 434 picture (the
// page draws its header, transport area and pictures as well, the labels
// nothing else); and one row drawn alone beside one plain label.
#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>

#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/tests/console_rig.h"
#include "OrvaneGUI/Service/RecorderItemCacheList.h"
#include "OrvaneGUI/Service/View_ServiceRecorder.h"
#include "RecPlay/App/OrvaneRecPlayFacade.h"
#include "RecPlay/Core/tests/recplay_port.h"
#include "RigApp.h"
#include "RigDraw.h"

namespace {

using ORVANE::RecorderItemCacheList;

const unsigned kPageBenchTitles = 150;
const int kPageBenchRow = 40;
const int kPageBenchView = 200;

RecPlay::FileInfo pageBenchRecord(unsigned i) {
    RecPlay::FileInfo info;
    info.kind = i % 10 == 0 ? RecPlay::RECPLAY_FILE_DIR : RecPlay::RECPLAY_FILE_WAV;
    char name[48];
    (void)snprintf(name, sizeof name, "%s%03u_take.wav", i % 10 == 0 ? "dir" : "song", i);
    info.name = name;
    info.artist = i % 3 ? "Band" : "";
    info.playTime = (i * 7919u) % 600u;
    return info;
}

[[noreturn]] void pageBenchFail(const char* what) {
    (void)fprintf(stderr, "recorder_page_bench: %s\n", what);
    abort();
}

struct RecorderPageWorld {
    RecorderPageWorld() {
        (void)rig::app();
        (void)rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
        MMSFUNC::MMSAddress usb(&console.collection, 7, nullptr, "USBStorage/ConnectStatus");
        if (usb.setValue(KVariant(1u), 0, 1, 0, 0, 0) < 0) pageBenchFail("no storage status");
        if (ORVANE::initializeRecPlay(port, RecPlay::RecPlayData::NO_SONG_LIMIT) != 0) pageBenchFail("no recorder");
        RecPlay::RecPlayData& data = *ORVANE::OrvaneRecPlayFacade().getHost()->getRecPlayData();
        (void)data.setMode(RecPlay::RECPLAY_MODE_USB_STORAGE);
        (void)data.setUsbStorageConnectState(RecPlay::STORAGE_CONNECT_CODE1);
        for (unsigned i = 0; i < kPageBenchTitles; ++i)
            if (data.addFileInfo(pageBenchRecord(i), nullptr, nullptr) != 0) pageBenchFail("no listing");
        (void)data.setSearchEnd(nullptr);
        // The process's list, built now over the listed storage.
        RecorderItemCacheList& list = RecorderItemCacheList::getInstance();
        if (list.reload("/") != 0 || list.size() != kPageBenchTitles) pageBenchFail("no titles in the list");
        page.reset(new ORVANE::View_ServiceRecorder(info, nullptr));
        page->resize(800, 434);
        (void)page->changeViewMode(ORVANE::View_ServiceRecorder::MODE_TITLE_LIST);
        page->changeConnectDeviceEvent();
        if (page->table() == nullptr || page->table()->cellCount() != kPageBenchTitles) {
            (void)fprintf(stderr, "kind %u status %d end %d rows %u\n", list.getConnectDeviceKind(),
                          list.getFileAcquisitionStatus(), list.isDirEntrySearchEnd() ? 1 : 0,
                          page->table() != nullptr ? page->table()->cellCount() : 0u);
            pageBenchFail("no rows on the page");
        }

        plain.reset(new QWidget);
        plain->resize(800, 434);
        viewport = new QWidget(plain.get());
        viewport->setGeometry(41, 156, 718, kPageBenchView);
        column = new QWidget(viewport);
        column->setGeometry(0, 0, 718, (int)kPageBenchTitles * kPageBenchRow);
        for (unsigned i = 0; i < kPageBenchTitles; ++i) {
            QLabel* row = new QLabel(QString::fromStdString(pageBenchRecord(i).name), column);
            row->setGeometry(0, (int)i * kPageBenchRow, 718, kPageBenchRow);
        }
    }
    // The next offset of a scroll that runs down the list and starts again.
    int nextOffset() {
        offset += kPageBenchRow;
        if (offset > (int)kPageBenchTitles * kPageBenchRow - kPageBenchView) offset = 0;
        return offset;
    }

    consolerig::Console<> console;
    recplaytest::ScriptedPort port;
    UIWidgets::ViewInfo info{"LayerService", "View_ServiceRecorder"};
    std::unique_ptr<ORVANE::View_ServiceRecorder> page;
    std::unique_ptr<QWidget> plain;
    QWidget* viewport = nullptr;
    QWidget* column = nullptr;
    QImage image{800, 434, QImage::Format_ARGB32_Premultiplied};
    int offset = 0;
};

RecorderPageWorld& pageWorld() {
    static RecorderPageWorld w;
    return w;
}

void BM_Baseline_PlainLabelRowsScrolled(benchmark::State& state) {
    RecorderPageWorld& w = pageWorld();
    for (auto _ : state) {
        w.column->move(0, -w.nextOffset());
        w.plain->render(&w.image);
        benchmark::DoNotOptimize(w.image.constBits());
    }
}

void BM_RecorderPage_TitleListScrolled(benchmark::State& state) {
    RecorderPageWorld& w = pageWorld();
    ORVANE::OrvaneTable& table = *w.page->table();
    for (auto _ : state) {
        table.setOffsetValue(w.nextOffset());
        // The cells of the old scope are collected behind the change.
        QCoreApplication::sendPostedEvents();
        w.page->render(&w.image);
        benchmark::DoNotOptimize(w.image.constBits());
    }
    state.counters["cells"] = (double)table.cellWidgetCount();
}

// One row drawn alone, beside one plain label of the same size.
void BM_Baseline_PlainLabelRow(benchmark::State& state) {
    RecorderPageWorld& w = pageWorld();
    QImage row(718, kPageBenchRow, QImage::Format_ARGB32_Premultiplied);
    QWidget* label = w.column->findChild<QLabel*>();
    for (auto _ : state) {
        label->render(&row);
        benchmark::DoNotOptimize(row.constBits());
    }
}

void BM_RecorderPage_OneRow(benchmark::State& state) {
    RecorderPageWorld& w = pageWorld();
    QImage row(718, kPageBenchRow, QImage::Format_ARGB32_Premultiplied);
    QWidget* cell = w.page->table()->findChild<ORVANE::OrvaneTableCell*>();
    if (cell == nullptr) pageBenchFail("no row cell");
    for (auto _ : state) {
        cell->render(&row);
        benchmark::DoNotOptimize(row.constBits());
    }
}

}  // namespace

BENCHMARK(BM_Baseline_PlainLabelRowsScrolled);
BENCHMARK(BM_RecorderPage_TitleListScrolled);
BENCHMARK(BM_Baseline_PlainLabelRow);
BENCHMARK(BM_RecorderPage_OneRow);

BENCHMARK_MAIN();
