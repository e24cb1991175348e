// The versions of the product's own parts, the minimum versions of the parts
// it requires, and the texts of up to three Dante modules. The product
// information owns the one table of the process and guards it with its
// mutex; the table has no lock of its own.
//
// Version codes are the packed codes of klib_version.h. The main version is
// the data version that scene, library, user-account, backup and project
// files carry; OrvaneConvertVersionInfo tells from a stored one whether
// loaded data must pass through the data converters.
#ifndef ORVANECORE_ORVANEVERSIONINFO_H
#define ORVANECORE_ORVANEVERSIONINFO_H

#include <string>

#include "klib/klib_status.h"

namespace ORVANE {

enum VersionKind : unsigned int {
    VERSION_MAIN = 0,
    VERSION_BOOT = 1,
    VERSION_KERNEL = 2,
    VERSION_RECPLAY = 3,
    VERSION_DSP1 = 4,
    VERSION_PNFD = 5,
    VERSION_FAB = 6,
    VERSION_HA4 = 7,
    VERSION_EDITOR = 8,
    VERSION_BOOT_REQUIRED = 9,
    VERSION_SYS_REQUIRED = 10,
    VERSION_RECPLAY_REQUIRED = 11,
    VERSION_DSP1_REQUIRED = 12,
    VERSION_PNFD_REQUIRED = 13,
    VERSION_FAB_REQUIRED = 14,
    VERSION_KIND_NUM = 15,
};

// Kinds 0 and 1 hold four-part versions, kind 2 a three-part one.
enum VersionDanteKind : unsigned int {
    VERSION_DANTE1 = 0,
    VERSION_DANTE2 = 1,
    VERSION_DANTE3 = 2,
    VERSION_DANTE_KIND_NUM = 3,
};

// The unpacked form of a version: release flag (1 'V', 0 'R'), numbers and
// the letter ('a' to 'z'), handed to the encoder as they are.
struct OrvaneVersionItem {
    unsigned int release;
    unsigned int major;
    unsigned int minor;
    unsigned int sub;
    unsigned int letter;
};

class OrvaneVersionInfo {
public:
    OrvaneVersionInfo();

    // Every operation with a kind above 14 (a Dante kind above 2) fails with
    // 0x80000000; a successful setVersion marks the kind set.

    // "V1.08a", "r2.5", "V3.00b": letter, major, ".", minor and sub as one
    // number below 100, an optional letter. Refused: no text, another first
    // letter, no "." within 32 characters, numbers out of range.
    kerr_t setVersion(VersionKind kind, const char* text);
    kerr_t setVersion(VersionKind kind, const OrvaneVersionItem& item);
    // A device's one-byte version (always 'V', letter 'a').
    kerr_t setVersion(VersionKind kind, unsigned char code);
    // A packed code, stored unchanged.
    kerr_t setVersion(VersionKind kind, unsigned int code);

    // The code when set, else 0.
    unsigned int version(VersionKind kind) const;
    bool isSet(VersionKind kind) const;
    // The printed version, at most 6 characters; "------" (unset) and
    // "ERROR!" (no such kind) with 0x80000000.
    kerr_t versionString(VersionKind kind, std::string& out) const;

    const char* versionDante(VersionDanteKind kind) const;
    kerr_t setVersionDante(VersionDanteKind kind, unsigned int a, unsigned int b, unsigned int c, unsigned int d);
    kerr_t clearVerDante(VersionDanteKind kind);

    // Lists the set versions into the file (created or truncated), or to the
    // debug output when the path is empty or the file cannot be made; 0.
    kerr_t dumpVersion(const std::string& path) const;

private:
    static const unsigned int DANTE_TEXT_SIZE = 32;

    unsigned char m_Set[VERSION_KIND_NUM + VERSION_DANTE_KIND_NUM];
    unsigned int m_Version[VERSION_KIND_NUM];
    char m_Dante[VERSION_DANTE_KIND_NUM][DANTE_TEXT_SIZE];
};

// Sets the versions built into this program; 0.
kerr_t setProgrammedVersion(OrvaneVersionInfo& info);

// Whether data stored under a version must be converted: 'V' data below
// V2.00 (or below the main version when that is lower), 'R' data below
// R2.00 likewise.
class OrvaneConvertVersionInfo {
public:
    // Thresholds from the product information's main version.
    static OrvaneConvertVersionInfo* getInstance();

    // Thresholds from the given main version code (0: unset).
    explicit OrvaneConvertVersionInfo(unsigned int mainVersion);
    virtual ~OrvaneConvertVersionInfo();

    bool needConvert(unsigned int storedVersion) const;

private:
    unsigned int m_ReleaseThreshold;
    unsigned int m_RThreshold;
};

}  // namespace ORVANE

#endif
