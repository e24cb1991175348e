// The parameter-store module's address and option words from arbitrary text:
// the path stays within its limit and no more than five indexes are used.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "dbgc/config/dbgc_MmsWords.h"

// Decides by the lowest bit of the character code: 'a' (97) is taken, 'b' (98) is not.
static bool everyOther(char letter) { return (letter & 1) != 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words;
    std::string word;
    for (char ch : text) {
        // NUL separates words as a blank does, so no word is cut short when passed on as a C
        // string. Runs of separators add no empty words.
        if (ch == ' ' || ch == '\0') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += ch;
        }
    }
    if (!word.empty()) words.push_back(word);
    if (words.size() > 16) words.resize(16);
    std::vector<const char*> argv;
    // Filled only after the resize, since argv points into the strings of words.
    for (const std::string& w : words) argv.push_back(w.c_str());

    for (const char* w : argv) {
        DBGC::MmsAddressWord address;
        DBGC::parseMmsAddressWord(w, address);
        if (strlen(address.path) > DBGC::MMS_PATH_MAX || address.count > DBGC::MMS_INDEX_MAX) abort();
    }
    // Parses once without a callback and once with one. The cast gives both list elements the same
    // type, which the braced list needs.
    for (bool (*takes)(char) : {static_cast<bool (*)(char)>(nullptr), everyOther}) {
        DBGC::MmsOptionWords options;
        DBGC::parseMmsOptionWords((unsigned int)argv.size(), argv.data(), takes, options);
        if (options.count > DBGC::MMS_OPTION_MAX || options.consumed > argv.size()) abort();
        // Looks up each letter the parser reported; only reaching the end matters.
        for (unsigned int i = 0; i < options.count; ++i) (void)DBGC::mmsOption(options, options.letters[i]);
    }
    return 0;
}
