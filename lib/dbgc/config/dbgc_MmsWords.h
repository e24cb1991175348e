// The word forms of the parameter-store module: an address word
// ("Path/To/Param:1,0,3") and the leading option words ("-Fad mixing A 5").
// Pure functions over the typed words, so the parser can be fuzzed alone.
#ifndef DBGC_CONFIG_DBGC_MMSWORDS_H
#define DBGC_CONFIG_DBGC_MMSWORDS_H

namespace DBGC {

enum : unsigned int { MMS_PATH_MAX = 120, MMS_INDEX_MAX = 5, MMS_OPTION_MAX = 8 };

struct MmsAddressWord {
    char path[MMS_PATH_MAX + 1];  // cut at the limit
    unsigned int indexes[MMS_INDEX_MAX];
    unsigned int count;  // 0 without ":", with nothing after it, or with a sixth index
};

// The text before the first ":" is the path; after it every run of decimal
// digits is one index.
void parseMmsAddressWord(const char* word, MmsAddressWord& out);

struct MmsOptionWords {
    char letters[MMS_OPTION_MAX + 1];
    const char* values[MMS_OPTION_MAX];  // null: the letter takes no value or none was left
    unsigned int count;
    unsigned int consumed;  // option words and the values they took
};

// Option words are the leading words that begin with "-"; their letters (at
// most 8) take their values from the words that follow, in letter order.
// takesValue null: every letter takes one.
void parseMmsOptionWords(unsigned int argc, const char* const* argv, bool (*takesValue)(char letter),
                         MmsOptionWords& out);

// The value of a letter, null when absent.
const char* mmsOption(const MmsOptionWords& options, char letter);
bool hasMmsOption(const MmsOptionWords& options, char letter);

}  // namespace DBGC

#endif
