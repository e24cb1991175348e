// The MIDI tables come from the "Setup" field of projects and backups that
// other consoles and older firmware wrote, and the scene models the
// program-change texts name may hold any number of rows. Whatever the
// AssignedNumber texts say ("", "A5", "Axx", "A123", other letters), however
// many Param values an event holds and of whatever kind, and when the bank
// lists are missing altogether, a program-change reload gives 2,048 rows
// and a control-change reload 120, each with at most its four or two
// values, and no access leaves the scene models' rows.
//
// Input: a layout byte (which fake "Setup" field), two scene-row counts,
// then per write: bank, program, a length and that many text bytes.
#include <stdint.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <map>
#include <memory>
#include <string>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/FieldBroker.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneGUI/Setting/ChangeEventItemCacheList.h"
#include "fuzz_sandbox.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

#include "fuzz_byte_reader.h"
#include "klib/tests/klib_quiet_log.h"

namespace {

using ORVANE::ChangeEventItemCacheList;

using fuzzinput::check;

using fuzzinput::Reader;

// The MIDI part of a "Setup" field in four shapes: as installed, one Param
// value per event, five numeric Params and numeric program texts, and no
// bank or event lists at all.
const char* const kLayouts[4] = {
    "<collection name=\"Bank\" arraysize=\"16\"><collection name=\"ProgramNumber\" arraysize=\"128\">"
    "<parameter name=\"AssignedType\" type=\"uint8_t\"><minimum>0</minimum><maximum>1</maximum><default>0</default>"
    "</parameter><parameter name=\"AssignedNumber\" type=\"string\"><maximum>4</maximum><default></default>"
    "</parameter></collection></collection>|"
    "<parameter name=\"Param\" type=\"string\" arraysize=\"3\"><maximum>16</maximum><default></default></parameter>",
    "<collection name=\"Bank\" arraysize=\"16\"><collection name=\"ProgramNumber\" arraysize=\"128\">"
    "<parameter name=\"AssignedNumber\" type=\"string\"><maximum>8</maximum><default>B</default>"
    "</parameter></collection></collection>|"
    "<parameter name=\"Param\" type=\"string\"><maximum>16</maximum><default>x</default></parameter>",
    "<collection name=\"Bank\" arraysize=\"16\"><collection name=\"ProgramNumber\" arraysize=\"128\">"
    "<parameter name=\"AssignedType\" type=\"string\"><maximum>4</maximum><default></default></parameter>"
    "<parameter name=\"AssignedNumber\" type=\"uint8_t\"><minimum>0</minimum><maximum>255</maximum>"
    "<default>7</default></parameter></collection></collection>|"
    "<parameter name=\"Param\" type=\"uint8_t\" arraysize=\"5\"><minimum>0</minimum><maximum>255</maximum>"
    "<default>1</default></parameter>",
    "|",
};

// A field needs one parameter at least: the transmit switches stay in
// every shape.
const std::string kTx =
    "<parameter name=\"Tx\" type=\"uint8_t\"><minimum>0</minimum><maximum>1</maximum><default>0</default></parameter>";

std::string setupXml(const char* layout) {
    const std::string parts(layout);
    const size_t bar = parts.find('|');
    const std::string banks = parts.substr(0, bar), params = parts.substr(bar + 1);
    std::string events =
        params.empty() ? std::string() : "<collection name=\"Event\" arraysize=\"120\">" + params + "</collection>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<function name=\"Setup\" collections=\"8\" parameters=\"8\" "
           "stringsize=\"128\" version=\"01.00.00\"><collections><collection name=\"MIDI\">"
           "<collection name=\"ProgramChange\">" + kTx +
           banks + "</collection><collection name=\"ControlChange\">" + kTx + events +
           "</collection></collection></collections></function>\n";
}

class OneFieldBroker : public MMSFUNC::IFieldBroker {
public:
    kerr_t getField(MMS::IField*& field, const char* name) override {
        field = name != nullptr && std::string(name) == "Setup" ? current : nullptr;
        return field != nullptr ? 0 : (kerr_t)0x80000000;
    }
    kerr_t releaseField(MMS::IField*& field, const char*) override {
        field = nullptr;
        return 0;
    }
    MMS::IField* current = nullptr;
};

struct World {
    World() {
        (void)KLIB::SetLogBackend(&quiet);
        check(oswrap_init() >= 0);
        const std::string& dir = fuzzsandbox::folder("rv8-midi-list");
        for (int i = 0; i < 4; ++i) {
            const std::string sub = dir + "/" + std::to_string(i);
            check(mkdir(sub.c_str(), 0700) == 0);
            const std::string xml = setupXml(kLayouts[i]);
            fuzzsandbox::writeInput(sub + "/mms_Setup.xml", (const uint8_t*)xml.data(), xml.size());
            fields[i].reset(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr));
            const std::string file = "mms_Setup.xml";
            check(fields[i]->startBuild() >= 0);
            const kerr_t parsed = MMS::XmlParser::Parse(fields[i].get(), "Setup", 24, "Setup", 24, sub.c_str(),
                                        (unsigned int)sub.size() + 1, file.c_str(), (unsigned int)file.size() + 1,
                                        MMS::BUILD_OPTION_NONE);
            check(parsed >= 0);
            check(fields[i]->linkBuild(1) >= 0 && fields[i]->finishBuild(1) >= 0);
        }
        (void)MMSFUNC::setFieldBroker(&broker);
    }
    void use(unsigned int layout) {
        broker.current = fields[layout].get();
        (void)MMSFUNC::FieldCollectionForKR::initialize();
    }
    klibtest::QuietLog quiet;
    DeviceControl::MMSMutex mutex;
    std::unique_ptr<MMS::Field> fields[4];
    OneFieldBroker broker;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    Reader in{data, size};
    world.use(in.byte() % 4);
    for (uint32_t bank = 0; bank < 2; ++bank) {
        ORVANE::SceneItemCacheList& scenes = ChangeEventItemCacheList::sceneItemCacheList(bank);
        scenes.assign(in.byte() % 101, ORVANE::SceneItemCache(&scenes));
        for (size_t i = 0; i < scenes.size(); ++i) scenes[i].title = KVariant("t", 2);
    }
    MMSFUNC::FieldCollectionForKR fields;
    for (int n = 0; !in.done() && n < 32; ++n) {
        const uint8_t target = in.byte(), index = in.byte(), length = in.byte() % 8;
        std::string text;
        for (uint8_t i = 0; i < length; ++i) text += (char)(in.byte() | 1);
        const KVariant value = (target & 1) ? KVariant(text.c_str(), (unsigned int)text.size() + 1)
                                            : KVariant((unsigned int)index);
        MMSFUNC::MMSAddress a;
        if (target & 2) {
            if (a.setAddress(&fields, 3, "Setup", "MIDI/ProgramChange/Bank/ProgramNumber/AssignedNumber") < 0) continue;
            (void)a.setChVector(0, 0, (target >> 2) % 16, index % 128, 0);
        } else {
            if (a.setAddress(&fields, 3, "Setup", "MIDI/ControlChange/Event/Param") < 0) continue;
            (void)a.setChVector(0, 0, index % 120, (target >> 2) % 5, 0);
        }
        (void)a.setValue(value, 0, 1, 0, 0, 0);
    }
    ChangeEventItemCacheList list(0, ChangeEventItemCacheList::DATE_MMDDYYYY, ChangeEventItemCacheList::TIME_24HOUR);
    check(list.reload(0) == 0);
    check(list.size() == 2048);
    for (const auto& row : list) check(row.values.size() >= 2 && row.values.size() <= 4);
    check(list.reload(1) == 0);
    check(list.size() == 120);
    for (const auto& row : list) check(row.values.size() >= 1 && row.values.size() <= 2);
    check(list.reload(2) == 0 && list.empty());
    (void)MMSFUNC::FieldCollectionForKR::finalize();
    return 0;
}
