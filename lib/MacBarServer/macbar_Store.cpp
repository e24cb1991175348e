#include "MacBarServer/macbar_Store.h"

#include <string.h>

#include "FileCache/ReplacingFileWriter.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "fsw/fsw.h"
#include "klib/klib_cfg.h"
#include "klib/klib_printf.h"
#include "klib/klib_string.h"
#include "vsock/OSSupportNetwork.h"

namespace MACBAR {

namespace {

const kerr_t kStoreFail = (kerr_t)0x80000000;
const char kStoreMacFile[] = "MACAddress.env";
const char kStoreSerialFile[] = "RV8.eserial";

std::string storePath(const char* name) {
    return ORVANE::OrvaneProductInfo::getInstance()->staticDataPath() + "/" + name;
}

bool storeCountAllowed(unsigned int count) {
    const std::string product = macbar_GetProductName();
    if (product == "RV8") {
        switch (macbar_GetDanteModuleId()) {
        case 3: return count == 2;
        case 1: return count == 4;
        default: return false;
        }
    }
    if (product == "RV8S") return count == 1;
    return count >= 1 && count <= 9;
}

int storeHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void storeAddressText(char* out, unsigned int size, uint64_t address) {
    unsigned int at = 0;
    for (int i = 0; i < 6 && at < size; ++i) {
        const unsigned byte = (unsigned)((address >> (40 - 8 * i)) & 0xFFu);
        const kerr_t r = klib_snprintf(out + at, size - at, nullptr, i == 0 ? "%02X" : ":%02X", byte);
        if (KLIB_FAILED(r)) return;
        at += i == 0 ? 2 : 3;
    }
}

// Writes the whole text through a temporary file renamed over the target.
kerr_t storeReplace(const char* name, const char* text, unsigned int size) {
    const std::string path = storePath(name);
    FILECACHE::ReplacingFileWriter writer;
    if (writer.begin(path.c_str()) < 0) return kStoreFail;
    unsigned put = 0;
    if (writer.file().write(text, size, &put) < 0 || put != size) {
        writer.discard();
        (void)fsw_sync();
        return kStoreFail;
    }
    const kerr_t r = writer.commit(true);
    (void)fsw_sync();
    return r < 0 ? kStoreFail : 0;
}

// At most max bytes from the start of the file; false when it cannot be read.
bool storeRead(const char* name, unsigned char* buffer, unsigned int max, unsigned int& got) {
    const std::string path = storePath(name);
    fsw_FileHandle file = 0;
    got = 0;
    if (fsw_open(&file, path.c_str(), FSW_O_READ | FSW_O_EXISTING) < 0) return false;
    uint32_t count = 0;
    const kerr_t r = fsw_read(buffer, &count, max, &file);
    (void)fsw_close(&file);
    if (r < 0) return false;
    got = count;
    return true;
}

}  // namespace

std::string macbar_GetProductName() { return ORVANE::OrvaneProductInfo::getInstance()->productName(ORVANE::PRODUCT_TYPE_CURRENT); }

unsigned int macbar_GetDanteModuleId() { return ORVANE::OrvaneProductInfo::getInstance()->modelId(); }

kerr_t macbar_WriteMACAddress(unsigned int count, const char* hex) {
    if (hex == nullptr || count < 1 || count > 9) return kStoreFail;
    if (!storeCountAllowed(count)) return kStoreFail;
    if (klib_strlen(hex, 32) != 12) return kStoreFail;
    uint64_t base = 0;
    for (int i = 0; i < 12; ++i) {
        const int d = storeHexDigit(hex[i]);
        if (d < 0) return kStoreFail;
        base = (base << 4) | (uint64_t)d;
    }
    // Nine lines of at most 26 characters each.
    char text[256] = {};
    unsigned int length = 0;
    for (unsigned int k = 0; k < count; ++k) {
        char address[18] = {};
        storeAddressText(address, sizeof address, (base + k) & 0xFFFFFFFFFFFFull);
        const kerr_t r = k == 0 ? klib_snprintf(text + length, sizeof text - length, nullptr, "ethaddr=%s", address)
                                : klib_snprintf(text + length, sizeof text - length, nullptr, "\neth%uaddr=%s", k,
                                                address);
        if (KLIB_FAILED(r)) return kStoreFail;
        length = klib_strlen(text, sizeof text);
    }
    if (storeReplace(kStoreMacFile, text, length) != 0) return kStoreFail;
    uint8_t bytes[6];
    for (int i = 0; i < 6; ++i) bytes[i] = (uint8_t)((base >> (40 - 8 * i)) & 0xFFu);
    const std::string port = ORVANE::OrvaneProductInfo::getInstance()->etherPort(ORVANE::ETHER_PORT_CONSOLE);
    (void)OSSUPPORT::SetMacAddressTemporarily(port.c_str(), bytes, 6);
    return 0;
}

kerr_t macbar_ParseMACAddress(const unsigned char* bytes, unsigned int size, char* buf, unsigned int len) {
    if (buf == nullptr || len < 13) return kStoreFail;
    buf[0] = '\0';
    static const char kHead[] = "ethaddr=";
    const unsigned int head = sizeof kHead - 1;
    if (bytes == nullptr || size < head || memcmp(bytes, kHead, head) != 0) return kStoreFail;
    unsigned int digits = 0;
    for (unsigned int i = head; i < size; ++i) {
        const char c = (char)bytes[i];
        if (c == '\n' || c == '\r' || c == 0x1A) break;
        if (c == ':') continue;
        if (storeHexDigit(c) < 0) {
            buf[0] = '\0';
            return kStoreFail;
        }
        if (digits < len - 1) buf[digits] = (char)klib_toupper(c);
        ++digits;
    }
    if (digits != 12) {
        buf[0] = '\0';
        return kStoreFail;
    }
    buf[12] = '\0';
    return 0;
}

kerr_t macbar_GetMACAddress(char* buf, unsigned int len) {
    if (buf == nullptr || len < 13) return kStoreFail;
    unsigned char bytes[30];
    unsigned int got = 0;
    if (!storeRead(kStoreMacFile, bytes, sizeof bytes, got)) return kStoreFail;
    return macbar_ParseMACAddress(bytes, got, buf, len);
}

kerr_t macbar_ClearMACAddress(unsigned int) {
    (void)fsw_removeFile(storePath(kStoreMacFile).c_str());
    return 0;
}

kerr_t macbar_WriteESerial(const char* text) {
    if (text == nullptr || klib_strlen(text, 36) != 16) return kStoreFail;
    char serial[16];
    for (int i = 0; i < 16; ++i) {
        const char c = text[i];
        const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!ok) return kStoreFail;
        serial[i] = (char)klib_toupper(c);
    }
    return storeReplace(kStoreSerialFile, serial, sizeof serial);
}

kerr_t macbar_ParseESerial(const unsigned char* bytes, unsigned int size, char* buf, unsigned int len) {
    if (buf == nullptr || len < 17) return kStoreFail;
    buf[0] = '\0';
    if (bytes == nullptr || size != 16) return kStoreFail;
    for (unsigned int i = 0; i < 16; ++i) {
        const unsigned char c = bytes[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return kStoreFail;
    }
    memcpy(buf, bytes, 16);
    buf[16] = '\0';
    return 0;
}

kerr_t macbar_GetESerial(char* buf, unsigned int len) {
    if (buf == nullptr || len < 17) return kStoreFail;
    buf[0] = '\0';
    unsigned char bytes[17];
    unsigned int got = 0;
    if (!storeRead(kStoreSerialFile, bytes, sizeof bytes, got)) return kStoreFail;
    return macbar_ParseESerial(bytes, got, buf, len);
}

kerr_t macbar_ClearESerial() {
    (void)fsw_removeFile(storePath(kStoreSerialFile).c_str());
    return 0;
}

}  // namespace MACBAR
