// A channel record from the clipboard (any bytes, as another program may have
// put there) pasted onto one row of the channel-names input model: whole,
// name only (second channel of a linked pair) or parsed only (fixed pair).
// The first byte picks the row and the kind of paste. Only that row's name,
// icon and colour may change, and a name never grows past eight characters.
#include <stdint.h>
#include <stdlib.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ChNames/OrvaneEditorChNamesInputModel.h"
#include "ChNames/tests/chnames_mixing_store.h"

namespace {

struct World {
    World() {
        store.reset(new chnamestest::MixingStore());
        model.reset(new ORVANE::OrvaneEditorChNamesInputModel());
    }
    ~World() {
        model.reset();
        store.reset();
    }
    std::unique_ptr<chnamestest::MixingStore> store;
    std::unique_ptr<ORVANE::OrvaneEditorChNamesInputModel> model;
};

World& world() {
    static World w;
    return w;
}

struct Row {
    QString name, icon, colour;
    bool operator==(const Row& o) const { return name == o.name && icon == o.icon && colour == o.colour; }
};

Row rowOf(const ORVANE::OrvaneEditorChNamesModel& m, int row) {
    return Row{m.chName(row), m.chIcon(row), m.chColorName(row)};
}

}  // namespace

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
    const int rows = m.rowCount();
    const int target = data[0] % rows;
    const int kind = (data[0] / rows) % 3;
    std::vector<Row> before;
    for (int r = 0; r < rows; ++r) before.push_back(rowOf(m, r));
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));
    kerr_t result = 0;
    if (kind == 0) result = m.setDataFromClipboard(target, text);
    if (kind == 1) result = m.setDataFromClipboardToRandomStereo(target, text);
    if (kind == 2) result = m.setDataFromClipboardToFixedStereo(target, text);
    if (result != 0) abort();
    for (int r = 0; r < rows; ++r) {
        const Row now = rowOf(m, r);
        if (r != target && !(now == before[r])) abort();
        if (r == target && kind == 2 && !(now == before[r])) abort();
        if (r == target && kind == 1 && (now.icon != before[r].icon || now.colour != before[r].colour)) abort();
        if (now.name.size() > ORVANE::OrvaneEditorChNamesModel::kNameLength) abort();
        for (int i = 0; i < now.name.size(); ++i)
            if (now.name.at(i).isHighSurrogate() && (i + 1 >= now.name.size() || !now.name.at(i + 1).isLowSurrogate()))
                abort();
    }
    return 0;
}
