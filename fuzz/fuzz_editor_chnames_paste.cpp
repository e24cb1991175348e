// Any bytes on the clipboard as "text/plain" (as another program may leave
// there: CR and LF mixes, NUL, megabytes) pasted onto the channel-names
// input table. The first byte picks the first selected row and whether one
// name, a run of names or the whole name column is selected; 0xff repeats
// the rest to 10 MB. Only name cells from the first selected row down may
// change; icons and colours never do.
#include <stdint.h>
#include <stdlib.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <memory>
#include <string>
#include <vector>

#include "ChNames/OrvaneEditorChNamesInputModel.h"
#include "ChNames/OrvaneEditorChNamesInputTableView.h"
#include "ChNames/tests/chnames_mixing_store.h"

namespace {

struct World {
    World() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_editor_chnames_paste";
        static char* argv[] = {name, nullptr};
        if (QApplication::instance() == nullptr) app = new QApplication(argc, argv);
        store.reset(new chnamestest::MixingStore());
        model.reset(new ORVANE::OrvaneEditorChNamesInputModel());
        table.reset(new ORVANE::OrvaneEditorChNamesInputTableView(model.get(), nullptr));
        table->resize(800, 600);
    }
    ~World() {
        table.reset();
        model.reset();
        store.reset();
    }
    // Kept to the end of the process, as the GUI tests keep theirs.
    QApplication* app = nullptr;
    std::unique_ptr<chnamestest::MixingStore> store;
    std::unique_ptr<ORVANE::OrvaneEditorChNamesInputModel> model;
    std::unique_ptr<ORVANE::OrvaneEditorChNamesInputTableView> table;
};

World& world() {
    static World w;
    return w;
}

struct Row {
    QString name, icon, colour;
};

}  // namespace

// The font library keeps its caches to the end of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }

// The application and the store are set up before the first input, outside
// the per-input time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)world();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    World& w = world();
    ORVANE::OrvaneEditorChNamesInputModel& m = *w.model;
    ORVANE::OrvaneEditorChNamesInputTableView& t = *w.table;
    const int rows = m.rowCount();
    const int first = data[0] % rows;
    const int form = (data[0] / rows) % 3;
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));
    if (data[0] == 0xff && !bytes.isEmpty()) {
        const QByteArray unit = bytes;
        bytes.reserve(10 * 1024 * 1024 + unit.size());
        while (bytes.size() < 10 * 1024 * 1024) bytes += unit;
    }

    // The selection: one name, names down to the last row, or the column by
    // its title (which starts at row 0).
    using View = ORVANE::OrvaneEditorChNamesTableView;
    View::CellAction single{View::SELECT_SINGLE, ORVANE::ChNames::TARGET_CELLS, 0, 0};
    int top = first;
    if (form == 0 || form == 1) {
        if (t.actCell(m.index(first, 2), single) != 0) abort();
        if (form == 1) {
            View::CellAction range{View::SELECT_RANGE, ORVANE::ChNames::TARGET_CELLS, 0, 0};
            if (t.actCell(m.index(rows - 1, 2), range) != 0) abort();
        }
    } else {
        View::CellAction column{View::SELECT_SINGLE, ORVANE::ChNames::TARGET_COLUMNS, 0, 0};
        if (t.actCell(m.index(0, 2), column) != 0) abort();
        top = 0;
    }

    std::vector<Row> before;
    for (int r = 0; r < rows; ++r) before.push_back(Row{m.chName(r), m.chIcon(r), m.chColorName(r)});
    QMimeData* mime = new QMimeData();
    mime->setData(QStringLiteral("text/plain"), bytes);
    QGuiApplication::clipboard()->setMimeData(mime);
    t.pasteData();
    for (int r = 0; r < rows; ++r) {
        if (m.chIcon(r) != before[r].icon || m.chColorName(r) != before[r].colour) abort();
        if (r < top && m.chName(r) != before[r].name) abort();
        if (m.chName(r).size() > ORVANE::OrvaneEditorChNamesModel::kNameLength) abort();
    }
    return 0;
}
