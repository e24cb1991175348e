// "Iqcparam.ini" of the factory fader test as any bytes: opening the test
// reads it, and every setting ends in its table's range (the default, the
// fallback of a number it cannot take, or its limit). A file the reader
// refuses leaves the settings of the last good file. No crash.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "OrvaneHUI/Diagnostics/OrvaneHUIFaderIQC.h"
#include "OrvaneHUI/OrvaneHUISubCPU.h"
#include "fuzz_byte_reader.h"
#include "klib/klib_cfg.h"
#include "klib/tests/klib_quiet_log.h"
#include "oswrap/oswrap.h"

namespace {

struct Rig {
    Rig() {
        (void)KLIB::SetLogBackend(&quiet);
        (void)oswrap_init();
        // Beside the run, kept from run to run.
        const std::filesystem::path folder = std::filesystem::current_path() / "iqc_settings.files";
        std::filesystem::create_directories(folder);
        fuzzinput::check(chdir(folder.c_str()) == 0);
        for (unsigned int d = 0; d <= 100; ++d)
            maxValues.insert(ORVANE::OrvaneHUIFaderIQC::convertDutyToValue((unsigned char)d));
        for (unsigned int p = 1; p <= 50; ++p) startPoints.insert(102400 / (10000 / p));
    }
    klibtest::QuietLog quiet;
    ORVANE::OrvaneHUISubCPU unconnected;  // format 0
    HUISYSTEM::HUIObject parent{nullptr};
    std::set<unsigned int> maxValues;
    std::set<unsigned int> startPoints;
};

Rig& rig() {
    static Rig r;
    return r;
}

void writeFile(const uint8_t* data, size_t size) {
    FILE* f = fopen("Iqcparam.ini", "wb");
    fuzzinput::check(f != nullptr);
    if (size) fuzzinput::check(fwrite(data, 1, size, f) == size);
    fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)rig();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return 0;
    Rig& r = rig();
    ORVANE::OrvaneHUIFaderIQC iqc;
    fuzzinput::check(iqc.setSubCPU(&r.unconnected) == 0);
    fuzzinput::check(iqc.setCurrentHUIObject(&r.parent) == 0);
    // The defaults of an empty file first.
    writeFile(nullptr, 0);
    fuzzinput::check(iqc.initialize() == 0);
    const unsigned int defaults[8] = {iqc.agingCount(), iqc.driveTimeout(),   iqc.driveDuty(),  iqc.maxSpeed(),
                                      iqc.maxDutyValue(), iqc.agingInterval(), iqc.startPoint(), iqc.postAgingTime()};
    fuzzinput::check(defaults[0] == 20 && defaults[1] == 6000 && defaults[2] == 37 && defaults[3] == 4 &&
                     defaults[4] == 155 && defaults[5] == 1000 && defaults[6] == 256 && defaults[7] == 1000);

    writeFile(data, size);
    if (iqc.initialize() < 0) {
        const unsigned int now[8] = {iqc.agingCount(), iqc.driveTimeout(),   iqc.driveDuty(),  iqc.maxSpeed(),
                                     iqc.maxDutyValue(), iqc.agingInterval(), iqc.startPoint(), iqc.postAgingTime()};
        for (int i = 0; i < 8; ++i) fuzzinput::check(now[i] == defaults[i]);
    } else {
        fuzzinput::check(iqc.driveTimeout() <= 30000);
        fuzzinput::check((iqc.driveDuty() >= 25 && iqc.driveDuty() <= 50) || iqc.driveDuty() == 35);
        fuzzinput::check(iqc.maxSpeed() <= 10 || iqc.maxSpeed() == 3);
        fuzzinput::check(iqc.maxDutyValue() == 89 || r.maxValues.count(iqc.maxDutyValue()) == 1);
        fuzzinput::check(iqc.agingInterval() >= 300 && iqc.agingInterval() <= 1000);
        fuzzinput::check(iqc.startPoint() == 0 || iqc.startPoint() == 256 ||
                         r.startPoints.count(iqc.startPoint()) == 1);
        // A count or a time given negative takes its failure value.
        fuzzinput::check(iqc.agingCount() < 0x80000000u);
        fuzzinput::check(iqc.postAgingTime() < 0x80000000u);
    }
    (void)iqc.finalize();
    return 0;
}
