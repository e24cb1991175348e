/*
 * Keeps version numbers as packed codes and Dante versions as text, and decides whether stored
 * data needs converting. The setVersion() overloads for text, item and byte encode their input
 * with klib_encodeVersion() and end in the unsigned int overload, which stores the code and marks
 * it as set. One flag array serves both groups, with the Dante flags starting at index
 * VERSION_KIND_NUM, and readers check the flag before using a value. OrvaneConvertVersionInfo
 * compares packed codes with thresholds that are fixed when it is constructed.
 */
#include "OrvaneCore/OrvaneVersionInfo.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "dbgc/dbgc_output.h"
#include "klib/klib_cfg.h"
#include "klib/klib_version.h"

namespace ORVANE {

namespace {

// dumpVersion() indexes this table by VersionKind, so the order must follow the enum.
const char* const kKindNames[VERSION_KIND_NUM] = {
    "MAIN",   "BOOT",          "KERNEL",       "RECPLAY",          "DSP1",
    "PNFD",   "FAB",           "HA4",          "EDITOR",           "BOOT_REQUIRED",
    "SYS_REQUIRED", "RECPLAY_REQUIRED", "DSP1_REQUIRED", "PNFD_REQUIRED", "FAB_REQUIRED",
};

const char* unsetDante(unsigned int kind) { return kind == VERSION_DANTE3 ? "-----" : "-------"; }

// Reads the decimal digits at text[*pos] (at most `limit` characters); the
// value saturates far above every accepted number.
unsigned int readNumber(const char* text, size_t* pos, size_t limit) {
    unsigned int value = 0;
    size_t n = 0;
    while (n < limit && isdigit((unsigned char)text[*pos])) {
        // Further digits are consumed but no longer added, so the value cannot exceed 999999 or
        // overflow: "1234567" gives 123456 with *pos after the 7.
        if (value < 100000) value = value * 10 + (unsigned int)(text[*pos] - '0');
        ++*pos;
        ++n;
    }
    return value;
}

}  // namespace

OrvaneVersionInfo::OrvaneVersionInfo() {
    memset(m_Set, 0, sizeof m_Set);
    memset(m_Version, 0, sizeof m_Version);
    memset(m_Dante, 0, sizeof m_Dante);
}

// Parses a letter, a major number, a dot, digits and an optional letter. "V1.21a" gives release 1,
// major 1 and number 21, split into minor 2 and sub 1. "V1.5" gives number 5, so minor 0 and sub
// 5, the same as "V1.05". Text after the final letter is ignored.
kerr_t OrvaneVersionInfo::setVersion(VersionKind kind, const char* text) {
    if (kind >= VERSION_KIND_NUM || text == nullptr) return kFail;
    unsigned int release;
    switch (toupper((unsigned char)text[0])) {
    case 'V': release = 1; break;
    case 'R': release = 0; break;
    default: return kFail;
    }
    const char* dot = nullptr;
    // The dot must lie within the 32 characters after the first letter, which bounds the search on
    // long text.
    for (size_t i = 1; i <= 32 && text[i] != '\0'; ++i) {
        if (text[i] == '.') {
            dot = text + i;
            break;
        }
    }
    if (dot == nullptr) return kFail;
    size_t pos = 1;
    // The limit is the count of characters between the letter and the dot, 1 for "V1.21a". With
    // none there, as in "V.21", major is 0.
    const unsigned int major = readNumber(text, &pos, (size_t)(dot - text) - 1);
    pos = (size_t)(dot - text) + 1;
    const unsigned int number = readNumber(text, &pos, 32);
    const unsigned char after = (unsigned char)text[pos];
    const int letter = isalpha(after) ? tolower(after) : 'a';
    unsigned int code = 0;
    if (klib_encodeVersion(&code, release, major, number / 10, number % 10, letter) != 0) return kFail;
    return setVersion(kind, code);
}

kerr_t OrvaneVersionInfo::setVersion(VersionKind kind, const OrvaneVersionItem& item) {
    if (kind >= VERSION_KIND_NUM) return kFail;
    unsigned int code = 0;
    if (klib_encodeVersion(&code, item.release, item.major, item.minor, item.sub, (int)item.letter) != 0) return kFail;
    return setVersion(kind, code);
}

// Unpacks a one-byte version whose low four bits are the sub number. The upper bits depend on the
// range: 0x23 gives 0, 2, 3 for major, minor and sub; 0x52 gives minor 1 + 3 = 4, so 0, 4, 2; 0x95
// gives 1, 1, 5. The result is always a release with letter 'a'.
kerr_t OrvaneVersionInfo::setVersion(VersionKind kind, unsigned char code) {
    if (kind >= VERSION_KIND_NUM) return kFail;
    unsigned int major = 0, minor, sub = code & 0x0Fu;
    if (code < 0x40) {
        minor = (code >> 4) & 0x03u;
    } else if (code < 0x80) {
        minor = ((code >> 4) & 0x03u) + 3;
    } else {
        major = 1;
        minor = (code >> 4) & 0x07u;
    }
    unsigned int packed = 0;
    if (klib_encodeVersion(&packed, 1, major, minor, sub, 'a') != 0) return kFail;
    return setVersion(kind, packed);
}

kerr_t OrvaneVersionInfo::setVersion(VersionKind kind, unsigned int code) {
    if (kind >= VERSION_KIND_NUM) return kFail;
    m_Version[kind] = code;
    m_Set[kind] = 1;
    return 0;
}

unsigned int OrvaneVersionInfo::version(VersionKind kind) const {
    // An unset kind and a stored code of 0 both give 0; isSet() tells them apart.
    return kind < VERSION_KIND_NUM && m_Set[kind] ? m_Version[kind] : 0;
}

bool OrvaneVersionInfo::isSet(VersionKind kind) const { return kind < VERSION_KIND_NUM && m_Set[kind] != 0; }

// Fills out even when it fails, so a caller can print the text without looking at the result.
kerr_t OrvaneVersionInfo::versionString(VersionKind kind, std::string& out) const {
    if (kind >= VERSION_KIND_NUM) {
        out = "ERROR!";
        return kFail;
    }
    if (!m_Set[kind]) {
        out = "------";
        return kFail;
    }
    char text[32] = {0};
    if (kind == VERSION_EDITOR) {
        unsigned int flag = 0, major = 0, minor = 0, sub = 0;
        (void)klib_decodeVersion(&flag, &major, &minor, &sub, nullptr, m_Version[kind]);
        snprintf(text, sizeof text, "V%u.%u.%u", major, minor, sub);
    } else {
        (void)klib_makeVersionString(text, sizeof text, m_Version[kind]);
    }
    // Keeps at most six characters, which the editor's "V3.0.0" fills exactly.
    out.assign(text, strnlen(text, 6));
    return 0;
}

const char* OrvaneVersionInfo::versionDante(VersionDanteKind kind) const {
    if (kind >= VERSION_DANTE_KIND_NUM) return "-------";
    // The pointer leads into this object, so a later setVersionDante() or clearVerDante() changes
    // the text behind it.
    return m_Set[VERSION_KIND_NUM + kind] ? m_Dante[kind] : unsetDante(kind);
}

kerr_t OrvaneVersionInfo::setVersionDante(VersionDanteKind kind, unsigned int a, unsigned int b, unsigned int c,
                                          unsigned int d) {
    if (kind >= VERSION_DANTE_KIND_NUM) return kFail;
    // The fourth number is dropped for this kind.
    if (kind == VERSION_DANTE3)
        snprintf(m_Dante[kind], DANTE_TEXT_SIZE, "%u.%u.%u", a, b, c);
    else
        snprintf(m_Dante[kind], DANTE_TEXT_SIZE, "%u.%u.%u.%u", a, b, c, d);
    m_Set[VERSION_KIND_NUM + kind] = 1;
    return 0;
}

kerr_t OrvaneVersionInfo::clearVerDante(VersionDanteKind kind) {
    if (kind >= VERSION_DANTE_KIND_NUM) return kFail;
    snprintf(m_Dante[kind], DANTE_TEXT_SIZE, "%s", unsetDante(kind));
    m_Set[VERSION_KIND_NUM + kind] = 0;
    return 0;
}

kerr_t OrvaneVersionInfo::dumpVersion(const std::string& path) const {
    std::string text = "\n\n[Versions]\n";
    char line[96];
    for (unsigned int k = 0; k < VERSION_KIND_NUM; ++k) {
        if (!m_Set[k]) continue;
        std::string printed;
        (void)versionString((VersionKind)k, printed);
        snprintf(line, sizeof line, " - %s: %s\n", kKindNames[k], printed.c_str());
        text += line;
    }
    for (unsigned int k = 0; k < VERSION_DANTE_KIND_NUM; ++k) {
        if (!m_Set[VERSION_KIND_NUM + k]) continue;
        snprintf(line, sizeof line, " - DANTE%u: %s\n", k + 1, m_Dante[k]);
        text += line;
    }
    text += "\n\n";
    // With an empty path, or when the file cannot be opened, the text goes to the debug output
    // instead; the result is 0 either way. An existing file is replaced.
    if (!path.empty()) {
        if (FILE* f = fopen(path.c_str(), "wb")) {
            (void)fwrite(text.data(), 1, text.size(), f);
            (void)fclose(f);
            return 0;
        }
    }
    (void)dbgPrintStr(text.c_str());
    return 0;
}

kerr_t setProgrammedVersion(OrvaneVersionInfo& info) {
    static const struct {
        VersionKind kind;
        const char* text;
    } kBuiltIn[] = {
        {VERSION_MAIN, "V3.00a"},          {VERSION_EDITOR, "V3.00a"},        {VERSION_SYS_REQUIRED, "V1.08a"},
        {VERSION_PNFD_REQUIRED, "V1.00a"}, {VERSION_RECPLAY_REQUIRED, "V1.06a"}, {VERSION_DSP1_REQUIRED, "V1.21a"},
        {VERSION_FAB_REQUIRED, "V1.10a"},
    };
    // Overwrites these seven kinds and leaves the others as they were.
    for (const auto& row : kBuiltIn) (void)info.setVersion(row.kind, row.text);
    return 0;
}

OrvaneConvertVersionInfo* OrvaneConvertVersionInfo::getInstance() {
    // Built on the first call, with the main version read at that moment; a version set afterwards
    // does not move the thresholds.
    static OrvaneConvertVersionInfo instance(OrvaneProductInfo::getInstance()->version(VERSION_MAIN));
    return &instance;
}

// Both thresholds start at 0 so that one that cannot be encoded converts nothing, as no unsigned
// code is below 0.
OrvaneConvertVersionInfo::OrvaneConvertVersionInfo(unsigned int mainVersion) : m_ReleaseThreshold(0), m_RThreshold(0) {
    if (klib_encodeVersion(&m_ReleaseThreshold, 1, 2, 0, 0, 'a') != 0 ||
        klib_encodeVersion(&m_RThreshold, 0, 2, 0, 0, 'a') != 0) {
        K_DBGBRK();
        return;
    }
    unsigned int flag = 0;
    if (klib_decodeVersion(&flag, nullptr, nullptr, nullptr, nullptr, mainVersion) != 0) {
        K_DBGBRK();
        return;
    }
    // Lowers only the threshold of the main version's own flag, so that data is not converted when
    // it is as new as the running program. With main V1.50a the release threshold drops from
    // V2.00a to V1.50a; with V3.00a it stays. This relies on later versions having larger codes.
    unsigned int& threshold = flag == 1 ? m_ReleaseThreshold : m_RThreshold;
    if (mainVersion < threshold) threshold = mainVersion;
}

OrvaneConvertVersionInfo::~OrvaneConvertVersionInfo() {}

bool OrvaneConvertVersionInfo::needConvert(unsigned int storedVersion) const {
    unsigned int flag = 0;
    if (klib_decodeVersion(&flag, nullptr, nullptr, nullptr, nullptr, storedVersion) != 0) {
        K_DBGBRK();
        return false;
    }
    // Strictly below: with a release threshold of V2.00a, data from V1.99a is converted and data
    // from V2.00a is not.
    return storedVersion < (flag == 1 ? m_ReleaseThreshold : m_RThreshold);
}

}  // namespace ORVANE
