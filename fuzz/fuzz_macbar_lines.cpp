// Arbitrary bytes from a provisioning station, split anywhere into receive
// notifications: the line never grows past 80 characters and no line end
// gets more than one answer. The files land in a temporary folder.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <filesystem>
#include <string>

#include "MacBarServer/MacBarServer.h"
#include "OrvaneCore/OrvaneProductInfo.h"

namespace {

// Aborts in every build, unlike assert, so a broken rule always ends the run as a crash on that
// input.
void check(bool ok) {
    if (!ok) abort();
}

std::string g_LinesFolder;

// Runs at exit; the error_code overload reports a failure in ec instead of throwing.
void removeLinesFolder() {
    std::error_code ec;
    std::filesystem::remove_all(g_LinesFolder, ec);
}

// Feeds the input to the server: receive hands out bytes from pos up to end, and the fuzz loop
// moves end forward before each parse.
class Channel : public DBGC::IDebugConsoleLowIO {
public:
    const uint8_t* data = nullptr;
    size_t end = 0;
    size_t pos = 0;
    std::string sent;
    kerr_t initialize(DBGC::IDebugConsoleLowIOCallback&) override { return 0; }
    kerr_t finalize() override { return 0; }
    int pollChar() override { return 0; }
    kerr_t receive(unsigned char* buffer, unsigned int n, unsigned int* received) override {
        unsigned int k = 0;
        while (k < n && pos < end) buffer[k++] = data[pos++];
        *received = k;
        return 0;
    }
    kerr_t send(const unsigned char* bytes, unsigned int n, unsigned int* taken) override {
        check(n < MACBAR::MacBarServer::kOutputSize);
        // Collected in one string, so an answer mark split over two sends is still counted.
        sent.append(reinterpret_cast<const char*>(bytes), n);
        *taken = n;
        return 0;
    }
    kerr_t flush() override { return 0; }
    kerr_t runCallback() override { return 0; }
};

class Owner : public MACBAR::IMacBarServerCallback {
public:
    kerr_t onMacBarServerWakeup(MACBAR::MacBarServer&) override { return 0; }
};

size_t countAnswers(const std::string& text) {
    size_t n = 0;
    // Steps over the four characters of each match, so "END>END>" gives 2.
    for (size_t at = text.find("END>"); at != std::string::npos; at = text.find("END>", at + 4)) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        char folder[] = "/tmp/fuzz-macbar-XXXXXX";
        check(mkdtemp(folder) != nullptr);
        g_LinesFolder = folder;
        (void)atexit(removeLinesFolder);
        ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
        (void)info->initialize();
        info->test_SetStaticDataPath(folder);
        info->test_SetProductType(ORVANE::PRODUCT_RV8);
        info->test_SetSheetVersion("30");
        ready = true;
    }
    if (size == 0) return 0;
    // The first byte picks the segment length (1 to 32).
    const size_t segment = (size_t)(data[0] & 31u) + 1;
    // The channel and the owner are declared before the server, which is given references to them,
    // so they are destroyed after it.
    Channel channel;
    Owner owner;
    MACBAR::MacBarServer server;
    check(server.initialize(owner, channel) == 0);
    channel.data = data + 1;
    size_t lineEnds = 0;
    bool afterCR = false;
    for (size_t i = 1; i < size; ++i) {
        const bool cr = data[i] == '\r', lf = data[i] == '\n';
        // A LF straight after a CR belongs to the same line end: "\r\n" counts 1, "\n\r" counts 2.
        if (cr || (lf && !afterCR)) ++lineEnds;
        afterCR = cr;
    }
    while (channel.pos < size - 1) {
        // Ten bytes in segments of 4 give ends 4, 8 and 10 when each parse drains its slice. The
        // loop needs parse to keep taking bytes, or it would not end.
        channel.end = channel.pos + segment < size - 1 ? channel.pos + segment : size - 1;
        check(server.parse() == 0);
        check(server.test_LineLength() <= MACBAR::MacBarServer::kLineMax);
    }
    check(countAnswers(channel.sent) <= lineEnds);
    return 0;
}
