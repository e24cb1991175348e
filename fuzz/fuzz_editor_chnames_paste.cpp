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
#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/FieldBroker.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "oswrap/oswrap.h"

namespace {

class Broker : public MMSFUNC::IFieldBroker {
public:
    MMS::IField* mixing = nullptr;
    kerr_t getField(MMS::IField*& field, const char* name) override {
        field = name != nullptr && std::string(name) == "Mixing" ? mixing : nullptr;
        return field != nullptr ? 0 : (kerr_t)0x80000000;
    }
    kerr_t releaseField(MMS::IField*& field, const char*) override {
        field = nullptr;
        return 0;
    }
};

struct World {
    World() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_editor_chnames_paste";
        static char* argv[] = {name, nullptr};
        if (QApplication::instance() == nullptr) app = new QApplication(argc, argv);
        if (oswrap_init() != 0) abort();
        field.reset(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr));
        const std::string folder = RV8_DESCRIPTOR_DIR, file = "mms_Mixing.xml";
        if (field->startBuild() != 0 ||
            MMS::XmlParser::Parse(field.get(), "Mixing", 24, "Mixing", 24, folder.c_str(),
                                  (unsigned int)folder.size() + 1, file.c_str(), (unsigned int)file.size() + 1,
                                  MMS::BUILD_OPTION_NONE) != 0 ||
            field->linkBuild(1) != 0 || field->finishBuild(1) != 0)
            abort();
        broker.mixing = field.get();
        (void)MMSFUNC::setFieldBroker(&broker);
        if (MMSFUNC::FieldCollectionForKR::initialize() != 0) abort();
        if (ZOZO::ParameterFacade::getInstance()->initialize() != 0) abort();
        model.reset(new ORVANE::OrvaneEditorChNamesInputModel());
        table.reset(new ORVANE::OrvaneEditorChNamesInputTableView(model.get(), nullptr));
        table->resize(800, 600);
    }
    ~World() {
        table.reset();
        model.reset();
        (void)ZOZO::ParameterFacade::getInstance()->finalize();
        (void)MMSFUNC::FieldCollectionForKR::finalize();
        (void)MMSFUNC::setFieldBroker(nullptr);
    }
    // Kept to the end of the process, as the GUI tests keep theirs.
    QApplication* app = nullptr;
    DeviceControl::MMSMutex mutex;
    std::unique_ptr<MMS::Field> field;
    Broker broker;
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
