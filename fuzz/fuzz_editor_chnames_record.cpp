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
    }
    ~World() {
        model.reset();
        (void)ZOZO::ParameterFacade::getInstance()->finalize();
        (void)MMSFUNC::FieldCollectionForKR::finalize();
        (void)MMSFUNC::setFieldBroker(nullptr);
    }
    DeviceControl::MMSMutex mutex;
    std::unique_ptr<MMS::Field> field;
    Broker broker;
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
