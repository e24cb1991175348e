// The fader calibration driven by any sequence of progress values, board
// reports (status words, positions, travel times), SEL keys, opening and
// closing and clock steps. Board reports are outside input: whatever they
// say, nothing crashes or divides by zero, no index leaves the nine
// records, and the stored duties, positions and "FactoryCalib" change only
// when the screen applies (201).
#include <stdint.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/tests/console_rig.h"
#include "ModelFramework/ModelCore.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "OrvaneHUI/Diagnostics/OrvaneHUICalibration.h"
#include "OrvaneHUI/tests/fader_board.h"
#include "TMS/ThreadRepository.h"
#include "fuzz_unseen_fixture.h"
#include "oswrap/oswrap.h"

namespace {

const char kFuzzProgress[] = "/Volatile/FaderCalib:0/Progress:0";
// Nine names for each of nine faders, so a snapshot by guarded() holds 81 values.
const char* const kGuarded[] = {"FactoryCalib", "UpDuty",    "DownDuty",  "UpMaxDuty", "DownMaxDuty",
                                "Position1",    "Position2", "Position3", "Position4"};

void check(bool ok) {
    if (!ok) abort();
}

// The models and their collection, built once and kept across runs. Values set by one run are
// therefore still there in the next, unless the entry point resets them.
struct Rig {
    Rig() {
        (void)TMS::createThreadRepository();
        // The clock is frozen and starts at 1000, so time moves only through step() and the same
        // input meets the same times.
        oswrap_test_Freeze1ms(1);
        oswrap_test_Set1msCount(1000);
        MMSFUNC::FieldCollectionForKR fields;
        for (unsigned int i : {6u, 8u}) {
            MMS::IField* field = fields.field(i);
            check(field != nullptr);
            (void)field->subscribe(0, 0x80000000u, 1, false);
            cores.emplace_back(new ModelFramework::ModelCore(*field, true, nullptr, 0x80000000u));
            // The model name is a slash and the field's name, which is how the addresses given to
            // get() and set() begin.
            const std::string name = std::string("/") + fields.fieldInfo(i)->name;
            (void)collection.addModelName(name.c_str());
            check(collection.installModel(*cores.back(), name.c_str()) >= 0);
        }
        (void)parent.setCollections(&collection, nullptr);
    }
    ~Rig() {
        // The collection was given references to the cores, so each is uninstalled before
        // cores.clear() deletes it.
        for (auto& core : cores) (void)collection.uninstallModel(*core);
        cores.clear();
    }
    void notify() {
        for (auto& core : cores) (void)core->notify();
    }
    // A value that cannot be reached reads as 0xFFFFFFFF instead of stopping the run. The data
    // object is released after its value has been taken.
    unsigned int get(const std::string& address) {
        ModelFramework::IModelData* d = nullptr;
        if (collection.getModelData(d, address.c_str(), address.size()) < 0 || !d) return 0xFFFFFFFFu;
        const unsigned int v = d->value(false, nullptr, nullptr).toUInt32();
        (void)d->release();
        return v;
    }
    void set(const std::string& address, unsigned int value) {
        ModelFramework::IModelData* d = nullptr;
        if (collection.getModelData(d, address.c_str(), address.size()) < 0 || !d) return;
        (void)d->setValue(KVariant(value), 0);
        (void)d->release();
    }
    // The order is fixed, fader by fader and then as in kGuarded, so two snapshots compare
    // position by position. Entry 10, for example, is "UpDuty" of fader 1.
    std::vector<unsigned int> guarded() {
        std::vector<unsigned int> out;
        for (unsigned int f = 0; f < 9; ++f)
            for (const char* name : kGuarded)
                out.push_back(get("/Calibration/FaderCalib:0/Fader:" + std::to_string(f) + "/" + name + ":0"));
        return out;
    }

    consolerig::Console<> console;
    ModelFramework::ModelCoreCollection collection;
    std::vector<std::unique_ptr<ModelFramework::ModelCore>> cores;
    HUISYSTEM::HUIObject parent{nullptr};
};

// Reads the bytes in place, so they must outlive it. Past the end next() gives 0, which lets a
// command cut short by the end of the input still run with zero operands.
class Input {
public:
    Input(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    bool more() const { return m_Pos < m_Size; }
    uint8_t next() { return m_Pos < m_Size ? m_Data[m_Pos++] : 0; }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Pos = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (data == nullptr || size > 4096) return 0;
    static fuzzfixture::BuiltUnseen<Rig> rigObject;
    Rig* rig = &rigObject.get();
    // Every run starts from the same stored calibration.
    for (unsigned int f = 0; f < 9; ++f) {
        const std::string base = "/Calibration/FaderCalib:0/Fader:" + std::to_string(f) + "/";
        // Odd faders start with 1 and even ones with 0, so both states are present in every run.
        rig->set(base + "FactoryCalib:0", f & 1);
        rig->set(base + "UpDuty:0", 86);
        rig->set(base + "Position2:0", 412);
    }
    // Progress left by the previous run is cleared and notified before this run's calibration
    // object exists.
    rig->set(kFuzzProgress, 0);
    rig->notify();

    faderboard::FaderBoard board;
    std::unique_ptr<ORVANE::OrvaneHUICalibration> calib(new ORVANE::OrvaneHUICalibration());
    check(calib->setCurrentHUIObject(&rig->parent) == 0);
    (void)calib->setupCalibrationData();

    // Advances in slices of 50 ms: clock first, then the board, then the calibration timer with
    // the same time, then the models' notifications. A step of 0 does nothing, and the callers
    // pass multiples of 50.
    auto step = [&](unsigned int ms) {
        for (unsigned int t = 0; t < ms; t += 50) {
            oswrap_test_Advance1ms(50);
            uint32_t now = 0;
            (void)oswrap_Get1msCount(&now);
            board.advance(now);
            (void)calib->onCalibTimer(now);
            rig->notify();
        }
    };

    Input in(data, size);
    while (in.more()) {
        // A fresh snapshot for each command, so values applied by a 201 become the baseline for
        // the next one.
        const std::vector<unsigned int> before = rig->guarded();
        bool applying = false;
        switch (in.next() % 8) {
        case 0: {
            const unsigned int v = in.next();
            // Only this value excuses a change of the guarded values, and only for this one
            // command.
            applying = v == 201;
            rig->set(kFuzzProgress, v);
            // The panel system opens and closes calibration mode on 1 and 205.
            if (v == 1) (void)calib->calibrationExec(71, 0);
            rig->notify();
            // Opening with 71 comes before the notification and closing with 72 after it, so 205
            // is notified before the close.
            if (v == 205) (void)calib->calibrationExec(72, 0);
            break;
        }
        case 1:
            // One to 16 slices, 50 to 800 ms: a byte of 31 gives 31 % 16 + 1 = 16 slices, or 800
            // ms.
            step(50u * (in.next() % 16 + 1));
            break;
        case 2: {
            faderboard::BoardFader& f = board.faders[in.next() % 9];
            const unsigned int bits = in.next() | (unsigned int)in.next() << 8;
            // One byte covers 0 to 1020 in steps of 4; the time below covers 0 to 2550 in steps of
            // 10.
            const unsigned int position = (unsigned int)in.next() << 2;
            const unsigned int time = (unsigned int)in.next() * 10u;
            f.placeAt((int)position);
            f.setReport(bits, time);
            f.reportNow(bits);
            break;
        }
        case 3: {
            const uint8_t b = in.next();
            // The whole byte picks the key and its top bit the state: 0x85 is 133, so key 133 % 9
            // = 7 is pressed.
            board.sel[b % 9].press((b & 0x80) != 0);
            break;
        }
        case 4: {
            const uint8_t b = in.next();
            // The upper four bits set the faults and the whole byte picks the fader: 0x90 is 144,
            // so fader 0 becomes dead and slow. All four settings are written each time, so a
            // later byte can clear them again.
            faderboard::BoardFader& f = board.faders[b % 9];
            f.dead = (b & 0x10) != 0;
            f.errorReports = (b & 0x20) != 0;
            f.needUp = (b & 0x40) ? 40 : 0;
            f.slowExtraMs = (b & 0x80) ? 45 : 0;
            break;
        }
        case 5:
            // Long waits, up to 127 * 500 = 63500 ms, which short steps would need many input
            // bytes to reach.
            step(500u * (in.next() % 128));
            break;
        case 6:
            (void)calib->calibrationExec(in.next() & 1 ? 71 : 72, 0);
            break;
        default: {
            const uint8_t b = in.next();
            // Bit 0 asks for a dump and bit 1 chooses its argument, 2 or 3; bit 2 asks for the
            // start-up parameters. A byte of 7 does dump(3) and then the parameters.
            if (b & 1) (void)calib->dump(2 + (b >> 1 & 1));
            if (b & 4) (void)calib->setStartUpIndividualParameters();
            break;
        }
        }
        check(calib->faders().size() <= 9 && calib->selList().size() <= 9);
        if (!applying) check(rig->guarded() == before);
    }
    // Destroyed while the board and the parent object it was attached to still exist.
    calib.reset();
    return 0;
}
