// Library contents text decoded, encoded again and decoded once more: every
// entry that could be encoded comes back with the same values.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "MMSFunc/mmsf_LibraryItemContents.h"

// Aborts when either decode answers other than 0, so malformed text too must be taken without an
// error status. The comparison runs one way, from the first map to the second: an entry found only
// in the second goes unnoticed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    MMSFUNC::LibraryContentsMap first;
    if (MMSFUNC::LibraryItemContents::decodeData(first, text) != 0) abort();
    std::string again;
    (void)MMSFUNC::LibraryItemContents::encodeData(again, first);
    MMSFUNC::LibraryContentsMap second;
    if (MMSFUNC::LibraryItemContents::decodeData(second, again) != 0) abort();
    for (const auto& entry : first) {
        // Names with a quote or line break are exempt from the round trip.
        if (entry.first.find('"') != std::string::npos || entry.first.find('\n') != std::string::npos) continue;
        if (entry.second.empty() || !entry.second[0].isValid()) continue;
        const auto back = second.find(entry.first);
        if (back == second.end() || back->second.size() != entry.second.size()) abort();
        for (size_t i = 0; i < entry.second.size(); ++i) {
            const KVariant& a = entry.second[i];
            const KVariant& b = back->second[i];
            if (a.getType() != b.getType()) abort();
            // Type 2 compares as text, the others through toUInt32, after the types have matched.
            if (a.getType() == 2 ? strcmp(a.toString(), b.toString()) != 0 : a.toUInt32() != b.toUInt32()) abort();
        }
    }
    return 0;
}
