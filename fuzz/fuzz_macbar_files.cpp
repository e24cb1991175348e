// Arbitrary contents of "MACAddress.env" and "RV8.eserial" through both
// readers: a read that succeeds gives exactly 12 upper-case hexadecimal
// digits or 16 digits and upper-case letters, and a failed one an empty text.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <filesystem>
#include <string>

#include "MacBarServer/macbar_Store.h"
#include "OrvaneCore/OrvaneProductInfo.h"

namespace {

void check(bool ok) {
    if (!ok) abort();
}

std::string g_Folder;

void removeFolder() {
    std::error_code ec;
    std::filesystem::remove_all(g_Folder, ec);
}

void putFile(const char* name, const uint8_t* data, size_t size) {
    FILE* f = fopen((g_Folder + "/" + name).c_str(), "wb");
    check(f != nullptr);
    if (size > 0) check(fwrite(data, 1, size, f) == size);
    check(fclose(f) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (g_Folder.empty()) {
        char folder[] = "/tmp/fuzz-macbarfiles-XXXXXX";
        check(mkdtemp(folder) != nullptr);
        g_Folder = folder;
        (void)atexit(removeFolder);
        (void)ORVANE::OrvaneProductInfo::getInstance()->initialize();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetStaticDataPath(g_Folder);
    }
    // The first byte is the length of the address file; the serial file
    // takes the rest.
    if (size == 0) return 0;
    const size_t macLength = data[0] < size - 1 ? data[0] : size - 1;
    putFile("MACAddress.env", data + 1, macLength);
    putFile("RV8.eserial", data + 1 + macLength, size - 1 - macLength);

    char mac[20];
    memset(mac, 'x', sizeof mac);
    if (MACBAR::macbar_GetMACAddress(mac, sizeof mac) == 0) {
        check(strlen(mac) == 12);
        for (int i = 0; i < 12; ++i) check((mac[i] >= '0' && mac[i] <= '9') || (mac[i] >= 'A' && mac[i] <= 'F'));
    } else {
        check(mac[0] == '\0' || mac[0] == 'x');
    }
    char serial[17];
    memset(serial, 'x', sizeof serial);
    if (MACBAR::macbar_GetESerial(serial, sizeof serial) == 0) {
        check(strlen(serial) == 16);
        for (int i = 0; i < 16; ++i)
            check((serial[i] >= '0' && serial[i] <= '9') || (serial[i] >= 'A' && serial[i] <= 'Z'));
    } else {
        check(serial[0] == '\0');
    }
    return 0;
}
