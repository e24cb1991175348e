#include "dbgc/config/dbgc_MmsWords.h"

#include <string.h>

namespace DBGC {

void parseMmsAddressWord(const char* word, MmsAddressWord& out) {
    memset(&out, 0, sizeof out);
    if (word == nullptr) return;
    const char* colon = strchr(word, ':');
    size_t length = colon != nullptr ? (size_t)(colon - word) : strlen(word);
    if (length > MMS_PATH_MAX) length = MMS_PATH_MAX;
    memcpy(out.path, word, length);
    out.path[length] = '\0';
    if (colon == nullptr) return;
    unsigned int count = 0;
    bool tooMany = false;
    for (const char* p = colon + 1; *p != '\0';) {
        if (*p < '0' || *p > '9') {
            ++p;
            continue;
        }
        unsigned long long value = 0;
        for (; *p >= '0' && *p <= '9'; ++p)
            if (value < 0xFFFFFFFFull) value = value * 10 + (unsigned int)(*p - '0');
        if (count == MMS_INDEX_MAX) {
            tooMany = true;
            break;
        }
        out.indexes[count++] = value > 0xFFFFFFFFull ? 0xFFFFFFFFu : (unsigned int)value;
    }
    out.count = tooMany ? 0 : count;
    if (tooMany) memset(out.indexes, 0, sizeof out.indexes);
}

void parseMmsOptionWords(unsigned int argc, const char* const* argv, bool (*takesValue)(char), MmsOptionWords& out) {
    memset(&out, 0, sizeof out);
    unsigned int at = 0;
    for (; at < argc && argv[at] != nullptr && argv[at][0] == '-'; ++at)
        for (const char* p = argv[at] + 1; *p != '\0' && out.count < MMS_OPTION_MAX; ++p) out.letters[out.count++] = *p;
    for (unsigned int i = 0; i < out.count; ++i) {
        if (takesValue != nullptr && !takesValue(out.letters[i])) continue;
        if (at < argc && argv[at] != nullptr) out.values[i] = argv[at++];
    }
    out.consumed = at;
}

const char* mmsOption(const MmsOptionWords& options, char letter) {
    for (unsigned int i = 0; i < options.count; ++i)
        if (options.letters[i] == letter) return options.values[i];
    return nullptr;
}

bool hasMmsOption(const MmsOptionWords& options, char letter) {
    for (unsigned int i = 0; i < options.count; ++i)
        if (options.letters[i] == letter) return true;
    return false;
}

}  // namespace DBGC
