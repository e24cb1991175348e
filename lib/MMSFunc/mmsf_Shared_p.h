// Codes, field numbers and helpers that several sources of the module share:
// one definition here, so that the sources can also be compiled together.
#ifndef MMSFUNC_MMSF_SHARED_P_H
#define MMSFUNC_MMSF_SHARED_P_H

#include <string.h>

#include "MMSFunc/MMSFuncStatus.h"
#include "klib/klib_status.h"

namespace MMSFUNC {

// Status codes of the library files (scenes, presets, backups, projects).
constexpr kerr_t kArgument = (kerr_t)0x80000001;
constexpr kerr_t kInvalidContainer = (kerr_t)0x80000005;
constexpr kerr_t kProtected = (kerr_t)0x80000007;
constexpr kerr_t kNoInfo = (kerr_t)0x80000008;
constexpr kerr_t kOtherFile = (kerr_t)0x80000009;
constexpr kerr_t kVanished = (kerr_t)0x8000000b;
// A step of a file block (tag, sub-tag, field) that could not be taken.
constexpr kerr_t kStepFailed = (kerr_t)0x80000001;

// The model's fields by number.
enum : unsigned int { kMixing = 0, kProcessing = 1, kFx = 2, kSetup = 3, kSecurity = 5, kVolatile = 6 };
// Patch categories of input sources.
enum : unsigned int {
    PATCH_CAT_INPUT = 10,
    PATCH_CAT_USB = 11,
    PATCH_CAT_DANTE = 12,
    PATCH_CAT_PLAYBACK = 60,
};
// A relation of 128 pairs a channel with the next one, 1 with the previous.
enum : unsigned int { kPairLeader = 128, kPairFollower = 1 };
// Writes of a library file between two pauses, and the pause.
enum : unsigned int { kFlushWrites = 5, kFlushPauseMs = 100 };
// Change events off, option bit 0: as a scene recall writes.
constexpr unsigned char kImportNotify = 0x03;

// The family whose files this console reads too, and the info block of a preset.
const char kOlderFamily[] = "KR";
const char kInfoBlock[] = "Preset";

inline kerr_t failed(kerr_t rc) { return rc < 0 ? MMSFUNC_E_GENERAL : 0; }
inline bool is(const char* a, const char* b) { return a != nullptr && b != nullptr && strcmp(a, b) == 0; }

}  // namespace MMSFUNC

#endif
