// The panel's debug commands as the debug console hands them over: any
// lines of up to four words (command and three parameters), with the
// 10 ms run between them, on a simulated PNFD board with the console's
// fields. Test images of every size around the image buffer's wait in
// "./SubCPUTestBin", so UPDATE reads them: nothing may be written or read
// past the buffer, and nothing crashes.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MMSFunc/tests/console_rig.h"
#include "OrvaneHUI/Diagnostics/OrvaneHUIDebug.h"
#include "OrvaneHUI/OrvaneHUIElementsAssign.h"
#include "OrvaneHUI/OrvaneHUISubCPU.h"
#include "OrvaneHUI/tests/fader_board.h"
#include "TMS/ThreadRepository.h"
#include "fuzz_byte_reader.h"
#include "oswrap/oswrap.h"

namespace {

struct Rig {
    // Beside the run (the fuzz smoke run's scratch folder, the build's fuzz
    // folder for the replay), kept from run to run.
    const std::filesystem::path folder = std::filesystem::current_path() / "panel_debug_commands.images";
    Rig() {
        (void)TMS::createThreadRepository();
        oswrap_test_Freeze1ms(1);
        oswrap_test_Set1msCount(1000);
        // The images, in a folder of this process that becomes the current one.
        std::filesystem::create_directories(folder / "SubCPUTestBin");
        const struct {
            const char* name;
            size_t size;
        } images[] = {{"big.bin", ORVANE::OrvaneHUIDebug::IMAGE_BUFFER_SIZE},
                      {"fits.bin", ORVANE::OrvaneHUIDebug::IMAGE_BUFFER_SIZE - 1},
                      {"more.bin", ORVANE::OrvaneHUIDebug::IMAGE_BUFFER_SIZE + 1},
                      {"small.bin", 10},
                      {"empty.bin", 0},
                      {"PNFD_test.bin", 1000}};
        const std::vector<char> bytes(ORVANE::OrvaneHUIDebug::IMAGE_BUFFER_SIZE + 1, 0x5A);
        for (const auto& image : images) {
            std::error_code missing;
            if (std::filesystem::file_size(folder / "SubCPUTestBin" / image.name, missing) == image.size && !missing)
                continue;
            FILE* f = fopen((folder / "SubCPUTestBin" / image.name).c_str(), "wb");
            fuzzinput::check(f != nullptr);
            if (image.size) fuzzinput::check(fwrite(bytes.data(), 1, image.size, f) == image.size);
            fclose(f);
        }
        fuzzinput::check(chdir(folder.c_str()) == 0);
    }
    consolerig::Console<> console;
    ORVANE::OrvaneHUISubCPU unconnected;
};

Rig& rig() {
    static Rig r;
    return r;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < line.size() && out.size() < 4) {
        while (at < line.size() && line[at] == ' ') ++at;
        const size_t end = line.find(' ', at);
        const size_t stop = end == std::string::npos ? line.size() : end;
        if (stop > at) out.push_back(line.substr(at, stop - at));
        at = stop;
    }
    while (out.size() < 4) out.push_back("");
    return out;
}

}  // namespace

// Built before the first input: the store keeps some of its blocks by
// offset, which the leak check of the run that built it cannot follow.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)rig();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!data || size > 4096) return 0;
    Rig& r = rig();
    // A board per input: what it records goes with it.
    faderboard::AssignedBoard board("PNFD", ORVANE::gPNFD_Assign);
    ORVANE::OrvaneHUIDebug::test_resetProcessState();
    std::unique_ptr<ORVANE::OrvaneHUIDebug> debug(new ORVANE::OrvaneHUIDebug());
    (void)debug->setSubCPU(&r.unconnected);
    (void)debug->setFaderControlType((size & 1) != 0);
    const std::string text((const char*)data, size);
    size_t at = 0;
    unsigned int lines = 0;
    while (at <= text.size() && lines++ < 64) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        const std::vector<std::string> w = words(line);
        (void)debug->debugExec(w[0].c_str(), w[1].c_str(), w[2].c_str(), w[3].c_str());
        // The panel's run between commands, a second of it at most.
        for (unsigned int t = 0; t < 100; ++t) {
            oswrap_test_Advance1ms(10);
            uint32_t now = 0;
            (void)oswrap_Get1msCount(&now);
            (void)debug->onTimer(now);
        }
        fuzzinput::check(debug->mode() >= ORVANE::OrvaneHUIDebug::MODE_NONE &&
                         debug->mode() <= ORVANE::OrvaneHUIDebug::MODE_VERSION);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    debug.reset();
    fuzzinput::check(board.key("Home")->seconds.empty());
    return 0;
}
