// The file manager's models. A computer folder of 500 library files: a
// reload followed by every cell of the 30 rows a table shows, beside one
// library item read per file (the baseline: what the reload cannot avoid). A
// console bank of 1000 items: the bank model's reload, beside the same ten
// list reads of each item straight from the bank (its baseline). The library
// bank proxy's drop test of a 1000-entry drag (run at every drag move),
// beside 1000 file stats; a scene drop into 100 positions, beside 100 plain
// copies of the same files.
#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>

#include <string>

#include <QDir>
#include <QFile>

#include <QItemSelectionModel>

#include "FileCache/FileAccessor.h"
#include "FileCache/MBDF.h"
#include "FileCache/MBDFFileBlock.h"
#include "FileManager/OrvaneEditorAbstractFileModel.h"
#include "FileManager/OrvaneEditorFileManagerLibraryPage.h"
#include "FileManager/OrvaneEditorFileManagerMimeData.h"
#include "FileManager/OrvaneEditorLibraryFileModel.h"
#include "FileManager/OrvaneEditorLibrarySceneManagerWnd.h"
#include "FileManager/OrvaneEditorMixerModelLibrary.h"
#include "FileManager/OrvaneEditorProjectFile.h"
#include "FileManager/OrvaneEditorSortFilterModelMixerLib.h"
#include "FileManager/OrvaneEditorSortFilterModelMixerScene.h"
#include "FileManager/OrvaneEditorTableView.h"
#include "MMSFunc/ProductIdentity.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/mmsf_LibraryItem.h"
#include "MMSFunc/mmsf_LibraryList.h"
#include "MMSFunc/tests/console_rig.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneEditorSetting.h"
#include "OrvaneGUI/Common/LibraryItemCacheList.h"
#include "OrvaneGUI/Common/SceneItemCacheList.h"
#include "RigApp.h"
#include "bench_smoke.h"
#include "bench_temp.h"

namespace {

using ORVANE::LibraryItemCache;
using ORVANE::LibraryItemCacheList;
using ORVANE::OrvaneEditorFileManagerMimeData;
using ORVANE::SceneItemCacheList;

constexpr int kFolderFiles = 500;
constexpr int kShownRows = 30;
constexpr unsigned int kBankItems = 1000;
// Twice kFolderFiles, so the drag list names each file of the folder two times.
constexpr int kDragEntries = 1000;
constexpr int kScenePositions = 100;

// Being noreturn, it lets the setup code go on after a check without a return path. The reason
// goes to stderr before the run is ended.
[[noreturn]] void setupFailed(const char* what) {
    fprintf(stderr, "filemanager_bench: %s\n", what);
    rv8bench::abortRun();
}

// Builds the data that all benchmarks here share, inside one temporary folder. One library item
// and one scene are stored through the real lists, and their files are then copied to fill the
// computer folder, bank A and the scene folder, which is much quicker than storing each item.
struct Setup {
    Setup() {
        (void)rig::app();
        if (!temp.isValid()) setupFailed("no temporary folder");
        const QString data = temp.filePath("Data");
        desk = temp.filePath("Desk");
        if (!QDir().mkpath(data) || !QDir().mkpath(desk)) setupFailed("no folders");
        ORVANE::OrvaneEditorAbstractFileModel::setMixerDataRoot(data);
        // The lists are opened on the data folder, so that folder must exist and the mixer data
        // root must be set before this.
        if (ORVANE::initializeLibraryLists(data.toUtf8().constData(), nullptr) != 0) setupFailed("no library lists");
        if (LibraryItemCacheList::storeAs(LibraryItemCacheList::BANK_B, LibraryItemCache::CHTYPE_CH, 0, "Lead Vox",
                                          "about it", "Vocal") != 0)
            setupFailed("cannot store the library item");
        MMSFUNC::ILibraryList* source = LibraryItemCacheList::libraryList(LibraryItemCacheList::BANK_B);
        // The item just stored is the seed. Its path is put together from the list's current
        // folder and the file name behind the handle.
        const MMSFUNC::ListItemHandle h = source->item(0);
        const QString file = QDir(QString::fromStdString(source->currentDir())).filePath(QString::fromStdString(source->fileName(h)));
        // The number is padded to three digits, so k = 7 gives Item 007.rv8p and sorting by name
        // also sorts by number.
        for (int k = 0; k < kFolderFiles; ++k)
            if (!QFile::copy(file, QDir(desk).filePath(QString("Item %1.rv8p").arg(k, 3, 10, QLatin1Char('0'))))) setupFailed("cannot fill the folder");
        bankA = LibraryItemCacheList::libraryList(LibraryItemCacheList::BANK_A);
        const QString bankFolder = QString::fromStdString(bankA->currentDir());
        // The bank's file names are 32 upper case hex digits. For k = 255 that is thirty zeros
        // followed by FF. toUpper is applied before the suffix is added, so the suffix stays in
        // lower case.
        for (unsigned int k = 0; k < kBankItems; ++k)
            if (!QFile::copy(file, QDir(bankFolder).filePath(QString("%1").arg(k, 32, 16, QLatin1Char('0')).toUpper() + ".rv8p")))
                setupFailed("cannot fill the bank");
        // The files were copied in without the list's knowledge, so it has to read its folder
        // again. The exact count also proves that it accepted each copy and held nothing else.
        if (bankA->refresh() < 0 || bankA->itemNum() != kBankItems) setupFailed("the bank did not take the items");
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
        if (ORVANE::initializeSceneLists(data.toUtf8().constData(), nullptr) != 0) setupFailed("no scene lists");
        if (SceneItemCacheList::store(SceneItemCacheList::BANK_B, "B00", "Scene", "") != 0) setupFailed("no scene");
        MMSFUNC::ISceneList* bankB = SceneItemCacheList::sceneList(SceneItemCacheList::BANK_B);
        // The scene is looked up by the number it was stored under, B00, and its file becomes the
        // seed for the 100 copies.
        const QString scene = QDir(QString::fromStdString(bankB->currentDir()))
                                  .filePath(QString::fromStdString(bankB->fileName(bankB->find("B00"))));
        scenes = temp.filePath("Scenes");
        if (!QDir().mkpath(scenes)) setupFailed("no scene folder");
        for (int k = 0; k < kScenePositions; ++k)
            if (!QFile::copy(scene, QDir(scenes).filePath(QString("Scene %1.rv8s").arg(k)))) setupFailed("cannot copy scenes");
    }
    consolerig::Console<consolerig::MixerIdentity> console;
    rv8bench::TempDir temp;
    QString desk;
    QString scenes;
    // Borrowed from the library lists, not owned by this struct.
    MMSFUNC::ILibraryList* bankA = nullptr;
};

// Built on the first call and kept until the process ends. The benchmarks call it before their
// timed loops, so its cost stays out of the results.
Setup& setup() {
    static Setup* s = new Setup;
    return *s;
}

void BM_Baseline_OneLibraryItemReadPerFile(benchmark::State& state) {
    Setup& s = setup();
    MMSFUNC::FieldCollectionForKR fields;
    // The folder is listed once, outside the timing, so only the item reads are measured.
    const QFileInfoList files = QDir(s.desk).entryInfoList(QDir::Files);
    const QByteArray folder = s.desk.toUtf8();
    for (auto _ : state) {
        for (const QFileInfo& file : files) {
            // A fresh item for each file, so no state carries over from one import to the next. A
            // failed read ends the run, because skipping files would make the baseline look faster
            // than it is.
            MMSFUNC::LibraryItem item;
            if (item.initialize(fields, folder.constData()) < 0) rv8bench::abortRun();
            if (item.importFromFile(file.fileName().toUtf8().constData(), false) < 0) rv8bench::abortRun();
            KVariant protect;
            (void)item.getInfoPrm("Info/Protect", nullptr, 0, protect, 0);
            benchmark::DoNotOptimize(protect);
        }
    }
}

void BM_LibraryFileModel_ReloadAndShownCells(benchmark::State& state) {
    Setup& s = setup();
    ORVANE::OrvaneEditorLibraryFileModel model;
    if (!model.setCurrentPath(s.desk)) rv8bench::abortRun();
    for (auto _ : state) {
        (void)model.reload();
        // Per shown cell this asks for three roles and the flags, much as a table view does when
        // it paints. The rows exist because the folder holds 500 files and only 30 are shown.
        for (int row = 0; row < kShownRows; ++row)
            for (int column = 0; column < model.columnCount(); ++column) {
                const QModelIndex index = model.index(row, column);
                for (int role : {(int)Qt::DisplayRole, (int)Qt::BackgroundRole, (int)Qt::CheckStateRole})
                    benchmark::DoNotOptimize(index.data(role));
                benchmark::DoNotOptimize(model.flags(index));
            }
    }
}

void BM_Baseline_TenListReadsPerBankItem(benchmark::State& state) {
    Setup& s = setup();
    // Nine addresses here, and the date read below makes the tenth list read per item.
    static const char* const kAddresses[9] = {"Info/ChType", "Info/Ch",    "Info/Title",  "Info/Comment", "Info/Category",
                                              "Info/Icon",   "Info/Color", "Info/Rating", "Info/Protect"};
    for (auto _ : state) {
        for (unsigned int k = 0; k < s.bankA->size(); ++k) {
            const MMSFUNC::ListItemHandle h = s.bankA->item(k);
            // The loop goes by position up to size(), and a position without a valid handle is
            // skipped, so only items that are present are read.
            if (!h.isValid()) continue;
            KVariant value;
            for (const char* address : kAddresses) (void)s.bankA->getInfoPrm(h, address, nullptr, 0, value, 0);
            FILECACHE::FileAccessor::DateTime when;
            (void)s.bankA->dateTime(h, when, true);
            benchmark::DoNotOptimize(value);
        }
    }
}

void BM_LibraryBankModel_Reload(benchmark::State& state) {
    (void)setup();
    ORVANE::OrvaneEditorMixerModelLibrary model(LibraryItemCacheList::BANK_A, nullptr);
    // Checked before timing, since a reload of an empty or partly filled bank would give a figure
    // that means nothing.
    if (model.rowCount() != (int)kBankItems) rv8bench::abortRun();
    for (auto _ : state) {
        if (model.reload() != 0) rv8bench::abortRun();
        benchmark::DoNotOptimize(model.rowCount());
    }
}

QList<OrvaneEditorFileManagerMimeData::DRAG_FILEINFO> deskEntries(const QString& folder, int count) {
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    QList<OrvaneEditorFileManagerMimeData::DRAG_FILEINFO> entries;
    // When count is larger than the folder, the files are used again from the start: with 500
    // files, k = 500 gives the first one once more. The isEmpty test comes before the modulo, so
    // an empty folder yields an empty list and no division by zero.
    for (int k = 0; k < count && !files.isEmpty(); ++k) {
        const QFileInfo& file = files.at(k % files.size());
        entries.append({file.absoluteFilePath(), file.fileName(), false});
    }
    return entries;
}

void BM_Baseline_FileStatsOfTheDrag(benchmark::State& state) {
    Setup& s = setup();
    const auto entries = deskEntries(s.desk, kDragEntries);
    // QFileInfo caches what it has read, so a new object is made for each entry to get a real file
    // stat each time.
    for (auto _ : state)
        for (const auto& entry : entries) benchmark::DoNotOptimize(QFileInfo(entry.filePath).isFile());
}

void BM_LibraryBankProxy_CanDropThousandEntries(benchmark::State& state) {
    Setup& s = setup();
    ORVANE::OrvaneEditorSortFilterModelMixerLib proxy;
    OrvaneEditorFileManagerMimeData mime;
    mime.addFileList(OrvaneEditorFileManagerMimeData::DRAG_FILE_PC, deskEntries(s.desk, kDragEntries));
    // Row and column -1 with an invalid parent is how Qt describes a drop that is not on any
    // particular item. This call only asks whether the drop is possible and drops nothing.
    for (auto _ : state) benchmark::DoNotOptimize(proxy.canDropMimeData(&mime, Qt::CopyAction, -1, -1, QModelIndex()));
}

void BM_Baseline_PlainCopiesOfTheScenes(benchmark::State& state) {
    Setup& s = setup();
    const auto entries = deskEntries(s.scenes, kScenePositions);
    rv8bench::TempDir target;
    for (auto _ : state) {
        int k = 0;
        for (const auto& entry : entries) {
            const QString copy = target.filePath(QString::number(k++));
            if (!QFile::copy(entry.filePath, copy)) rv8bench::abortRun();
            state.PauseTiming();
            (void)QFile::remove(copy);
            state.ResumeTiming();
        }
    }
}

void BM_SceneBankProxy_DropHundredPositions(benchmark::State& state) {
    Setup& s = setup();
    ORVANE::OrvaneEditorSortFilterModelMixerScene proxy;
    OrvaneEditorFileManagerMimeData mime;
    mime.addFileList(OrvaneEditorFileManagerMimeData::DRAG_FILE_PC, deskEntries(s.scenes, kScenePositions));
    for (auto _ : state) {
        // The drop goes to row 0, column 2, and must report success. The reload that follows is
        // outside the timing and brings the proxy up to date before the next drop.
        if (!proxy.dropMimeData(&mime, Qt::CopyAction, 0, 2, QModelIndex())) rv8bench::abortRun();
        state.PauseTiming();
        (void)proxy.reload();
        state.ResumeTiming();
    }
}

// The library page's console table over bank A's 1000 items.
struct PageSetup {
    PageSetup() {
        // The shared setup must come first, as the window's console table shows bank A. The path
        // setting is likewise written before the window is created.
        Setup& s = setup();
        ORVANE::OrvaneEditorSetting::getInstance()->m_ManagerLibraryPathName = s.desk;
        window = new ORVANE::OrvaneEditorLibrarySceneManagerWnd(nullptr);
        window->show();
        page = window->libraryPage();
        if (page == nullptr || page->mixerTable()->model()->rowCount() != (int)kBankItems) setupFailed("no bank rows");
        QAbstractItemModel* model = page->mixerTable()->model();
        // Collects the file path of each bank row, so that the selection benchmark asks the page
        // for all 1000 items at once.
        for (int row = 0; row < model->rowCount(); ++row)
            paths << model->index(row, 0).data(ORVANE::OrvaneEditorAbstractFileModel::ROLE_MIXER_FILE_PATH).toString();
    }
    // The window is kept for the life of the process, and the page pointer is borrowed from it.
    ORVANE::OrvaneEditorLibrarySceneManagerWnd* window = nullptr;
    ORVANE::OrvaneEditorFileManagerLibraryPage* page = nullptr;
    QStringList paths;
};

PageSetup& pageSetup() {
    static PageSetup* s = new PageSetup;
    return *s;
}

void BM_Baseline_MarksSetStraight(benchmark::State& state) {
    PageSetup& p = pageSetup();
    QAbstractItemModel* model = p.page->mixerTable()->model();
    for (auto _ : state) {
        // Sets the check mark row by row through the model, which is the least work that marking
        // the whole table can take.
        for (int row = 0; row < model->rowCount(); ++row) (void)model->setData(model->index(row, 0), true, Qt::CheckStateRole);
        state.PauseTiming();
        // The selection and the marks are both undone with the timer paused, so each round starts
        // from an unmarked table, as does the next benchmark on this shared page.
        p.page->mixerTable()->selectionModel()->clearSelection();
        for (int row = 0; row < model->rowCount(); ++row) (void)model->setData(model->index(row, 0), false, Qt::CheckStateRole);
        state.ResumeTiming();
    }
}

void BM_LibraryPage_SelectMixerLibList(benchmark::State& state) {
    PageSetup& p = pageSetup();
    for (auto _ : state) {
        if (p.page->selectMixerLibList(p.paths) != 0) rv8bench::abortRun();
        state.PauseTiming();
        // Selecting an empty list takes the marks off again. Without it, later rounds would select
        // rows that are already selected.
        if (p.page->selectMixerLibList({}) != 0) rv8bench::abortRun();
        state.ResumeTiming();
    }
}

constexpr int kProjectScenes = 200;
constexpr int kProjectLibraries = 2000;

// A project of 200 scenes and 2000 libraries, in both banks each.
struct ProjectSetup {
    ProjectSetup() {
        Setup& s = setup();
        const QString source = s.temp.filePath("ProjectSource");
        folder = s.temp.filePath("Projects");
        if (!QDir().mkpath(source) || !QDir().mkpath(folder)) setupFailed("no project folders");
        const QString scene = QDir(s.scenes).filePath("Scene 0.rv8s");
        const QString library = QDir(s.desk).filePath("Item 000.rv8p");
        FILECACHE::MBDF project;
        const unsigned char uuid[16] = {3};
        if (project.initialize(MMSFUNC::ProjectFile::FILE_TYPE, MMSFUNC::productSeriesName(), 0x0100u, uuid, 16) < 0)
            setupFailed("no project container");
        // Packs one file: it is copied into the source folder under its project name, read into a
        // block, inserted and then removed. The file must exist while the block is initialised. It
        // is gone before writeAll, so the block has to carry the contents by then.
        auto add = [&](const char* tag, const QString& from, const QString& name) {
            if (!QFile::copy(from, QDir(source).filePath(name))) setupFailed("cannot copy a packed file");
            FILECACHE::MBDFFileBlock block;
            if (block.initialize(tag, false, source.toUtf8().constData(), name.toUtf8().constData(), true, 6, 0, nullptr) < 0 ||
                project.insertBlock(0xFFFFFFu, block) < 0)
                setupFailed("cannot pack a file");
            (void)QFile::remove(QDir(source).filePath(name));
        };
        // Even numbers go to bank A and odd ones to bank B, 100 scenes each. The name is the
        // decimal number padded with zeros to 32 characters, so no two scenes share one.
        for (int k = 0; k < kProjectScenes; ++k)
            add(k % 2 ? "Scene:B" : "Scene:A", scene, QString("%1.rv8s").arg(k, 32, 10, QLatin1Char('0')));
        // The same split gives 1000 libraries per bank, the number that the extraction benchmark
        // checks for.
        for (int k = 0; k < kProjectLibraries; ++k)
            add(k % 2 ? "Library:B" : "Library:A", library, QString("%1.rv8p").arg(k, 32, 10, QLatin1Char('0')));
        if (project.writeAll(QDir(folder).filePath("Show.rv8f").toUtf8().constData(), nullptr, nullptr) < 0)
            setupFailed("cannot write the project");
        // Only the path is set here. Each unpacking benchmark deletes and creates the folder
        // itself before every round.
        out = s.temp.filePath("Out");
        // A project object registers the container's block kinds, which the
        // plain unpack reads the file blocks as.
        MMSFUNC::OrvaneEditorProjectFile registered;
    }
    QString folder;
    QString out;
};

ProjectSetup& projectSetup() {
    static ProjectSetup* s = new ProjectSetup;
    return *s;
}

// The container service's own unpack: every file block written out as stored.
void BM_Baseline_PlainUnpackOfTheProject(benchmark::State& state) {
    ProjectSetup& p = projectSetup();
    const std::string file = QDir(p.folder).filePath("Show.rv8f").toStdString();
    for (auto _ : state) {
        state.PauseTiming();
        // The previous round's files are cleared while the timer is paused, so each round writes
        // into an empty folder.
        QDir(p.out).removeRecursively();
        if (!QDir().mkpath(p.out)) rv8bench::abortRun();
        state.ResumeTiming();
        int exported = 0;
        FILECACHE::MBDF project;
        FILECACHE::FileAccessor accessor;
        // readAll loads the container's block list, and the accessor opens the same file so that
        // cacheBlock can fetch the contents of single blocks.
        if (project.readAll(file.c_str(), false, nullptr, nullptr) < 0 ||
            accessor.open(file.c_str(), FILECACHE::FileAccessor::OPEN_READ) < 0)
            rv8bench::abortRun();
        for (FILECACHE::MBDF::iterator it = project.begin(); it != project.end(); ++it) {
            FILECACHE::MBDFFileBlock* block = project.fileBlockPtr(it);
            // A block that is not a file block gives null here and is passed over.
            if (block == nullptr) continue;
            // Each block is cached, written out and uncached before the next one, so the contents
            // of all 2200 files are not held in memory together.
            if (project.cacheBlock(it, &accessor) < 0 || block->exportFile(p.out.toUtf8().constData()) < 0) rv8bench::abortRun();
            (void)project.uncacheBlock(it);
            ++exported;
        }
        if (exported != kProjectScenes + kProjectLibraries) setupFailed("the plain unpack missed blocks");
    }
}

void BM_ProjectFile_ExtractScenesAndLibraries(benchmark::State& state) {
    ProjectSetup& p = projectSetup();
    MMSFUNC::FieldCollectionForKR fields;
    const QByteArray folder = p.folder.toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        QDir(p.out).removeRecursively();
        if (!QDir().mkpath(p.out)) rv8bench::abortRun();
        state.ResumeTiming();
        // A new project object is used in each round, and its creation and initialisation are part
        // of the timing. The container is then named relative to the folder given to initialize.
        MMSFUNC::OrvaneEditorProjectFile project;
        if (project.initialize(fields, folder.constData()) < 0) rv8bench::abortRun();
        if (project.extractProjectFile("Show.rv8f", p.out.toUtf8().constData(), nullptr, nullptr) != 0) rv8bench::abortRun();
        state.PauseTiming();
        // The check looks at library bank A alone and expects 2000 / 2 = 1000 files there. It runs
        // with the timer paused, as listing the folder is not part of the extraction.
        if (QDir(p.out + "/Library/BankA").entryList(QDir::Files).size() != kProjectLibraries / 2)
            setupFailed("the extraction missed files");
        state.ResumeTiming();
    }
}

// Benchmarks run in the order they are registered, and each baseline stands next to the one it is
// compared with, in the same unit.
BENCHMARK(BM_Baseline_MarksSetStraight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryPage_SelectMixerLibList)->Unit(benchmark::kMillisecond);
// Each round of these two writes 2200 files, so the iteration count is set here instead of being
// left to the library, which would repeat them until its minimum time is reached.
BENCHMARK(BM_Baseline_PlainUnpackOfTheProject)->Unit(benchmark::kMillisecond)->Iterations(rv8bench::iterations(3));
BENCHMARK(BM_ProjectFile_ExtractScenesAndLibraries)->Unit(benchmark::kMillisecond)->Iterations(rv8bench::iterations(3));
BENCHMARK(BM_Baseline_FileStatsOfTheDrag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryBankProxy_CanDropThousandEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_PlainCopiesOfTheScenes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneBankProxy_DropHundredPositions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_OneLibraryItemReadPerFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryFileModel_ReloadAndShownCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_TenListReadsPerBankItem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryBankModel_Reload)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
