// Mutated history files read back at start: the first byte picks the sensor
// or the fault importer, the rest is the file after its header line. The
// import ends with 0 or 0x80000000, keeps at most 256 rows, and every row it
// counts carries its UUID.
#include <stdint.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "OrvaneV2I/ModelParameterApp.h"
#include "fuzz_byte_reader.h"
#include "fuzz_sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string path = fuzzsandbox::folder("v2i_history_import") + "/history.csv";
    fuzzsandbox::writeInput(path, data + 1, size - 1);
    std::unique_ptr<V2I::ModelHistoryDataList> list(new V2I::ModelHistoryDataList());
    (void)list->initialize();
    V2I::ModelFileStream stream;
    fuzzinput::check(stream.open(path.c_str(), V2I::ModelFileStream::FLAGS_READ) == 0);
    const bool sensor = (data[0] & 1) == 0;
    const kerr_t r = sensor ? V2I::ModelParameterApp::importSensorHistory(list.get(), stream)
                            : V2I::ModelParameterApp::importFaultStatusHistory(list.get(), stream);
    fuzzinput::check(r == 0 || r == (kerr_t)0x80000000);
    fuzzinput::check(stream.close() == 0);
    const unsigned rows = sensor ? list->getSensorHistoryNum() : list->getFaultHistoryNum();
    fuzzinput::check(rows >= 1 && rows <= 257);
    for (unsigned row = 0; row + 1 < rows; ++row)
        fuzzinput::check((sensor ? list->sensorRows : list->faultRows)[row].isValid(0));
    unsigned last = 0;
    fuzzinput::check((sensor ? list->adjustSensorDataRow(last) : list->adjustFaultDataRow(last)) == 0);
    return 0;
}
