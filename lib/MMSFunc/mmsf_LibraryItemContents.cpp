/*
 * Turns a list of address templates into stored values and back. Storing resolves each template
 * with the caller's patterns and reads the current or default values into a map, which can also be
 * written as text of the form key=TYPE:values. Recalling reads such a map or text and writes the
 * values to the resolved addresses. Both forms are keyed by the template before replacement, so
 * values stored from one place can be recalled to another by changing the patterns. initialize()
 * must come before storing or recalling, as it supplies the fields and the list.
 */
#include "MMSFunc/mmsf_LibraryItemContents.h"

#include <stdlib.h>
#include <string.h>

#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

namespace {

const char kBlanks[] = " \t";
const int kKindInt = 0;
const int kKindUInt = 1;
const int kKindString = 2;

// The match is exact, so "int" is UNKNOWN; decodeData still makes an entry for such a line, filled
// with empty variants.
LibraryItemContents::DataType typeOf(const std::string& word) {
    if (word == "INT") return LibraryItemContents::INT;
    if (word == "UINT") return LibraryItemContents::UINT;
    if (word == "STR") return LibraryItemContents::STR;
    return LibraryItemContents::UNKNOWN;
}

// Lines end at '\n' outside a quoted text of the values: a text may hold a
// line end. Quotes count only in the values of a "STR" line, so a stray
// quote in a key or a number cannot swallow the lines after it.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::string word;
    // These flags follow the line from its key, past the first '=' to the type word, and past the
    // next ':' to the values. The ':' in the key of "F/A:1=INT:5" therefore does not start the
    // values.
    bool equals = false;
    bool values = false;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The escaped character is copied along with its backslash, so an escaped quote does not
        // end the text; decodeStringData drops the backslash later.
        if (quoted && c == '\\' && i + 1 < text.size()) {
            line += c;
            line += text[++i];
            continue;
        }
        if (values && c == '"' && trimString(word, kBlanks) == "STR") quoted = !quoted;
        if (c == '\n' && !quoted) {
            lines.push_back(line);
            line.clear();
            equals = values = false;
            word.clear();
            continue;
        }
        if (!equals && c == '=') equals = true;
        else if (equals && !values && c == ':') values = true;
        else if (equals && !values) word += c;
        line += c;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

// A null set trims nothing; a text made up only of characters in the set gives an empty string.
std::string trimString(const std::string& text, const char* characters) {
    const char* set = characters != nullptr ? characters : "";
    const size_t first = text.find_first_not_of(set);
    if (first == std::string::npos) return std::string();
    const size_t last = text.find_last_not_of(set);
    return text.substr(first, last - first + 1);
}

// Appends to out without clearing it. Split at "/", "a//b" gives a, an empty piece and b, or only
// a and b with skipEmpty.
kerr_t splitString(std::vector<std::string>& out, const std::string& text, const std::string& delimiter,
                   bool skipEmpty) {
    // An empty delimiter would be found at start every time, so start would not advance and the
    // loop below would not end.
    if (delimiter.empty()) {
        if (!(skipEmpty && text.empty())) out.push_back(text);
        return 0;
    }
    size_t start = 0;
    while (true) {
        const size_t at = text.find(delimiter, start);
        const std::string piece = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!(skipEmpty && piece.empty())) out.push_back(piece);
        if (at == std::string::npos) break;
        start = at + delimiter.size();
    }
    return 0;
}

LibraryItemContents::LibraryItemContents() : m_Fields(nullptr), m_Addresses(nullptr), m_Count(0) {}

// Keeps pointers to fields and to the address array, so both must outlive this object. A null or
// empty list fails before any member changes.
kerr_t LibraryItemContents::initialize(FieldCollection& fields, const char* type, const char* const* addresses,
                                       unsigned int count) {
    if (addresses == nullptr || count == 0) return MMSFUNC_E_GENERAL;
    m_Fields = &fields;
    m_Type = type != nullptr ? type : "";
    m_Addresses = addresses;
    m_Count = count;
    return 0;
}

// Each pattern replaces only its first occurrence: with N mapped to 3, "N-N" becomes "3-N". A
// later pattern also sees the text put in by earlier ones.
kerr_t LibraryItemContents::replaceStringByPatterns(std::string& text, const LibraryPatternMap& patterns) {
    for (const auto& p : patterns) {
        // An empty pattern would match at position 0 and put its replacement in front of the text.
        if (p.first.empty()) continue;
        const size_t at = text.find(p.first);
        if (at != std::string::npos) text.replace(at, p.first.size(), p.second);
    }
    return 0;
}

// "F/A:1/B:*" gives field F, path "A/B" and the indices 1 and CH_ANY. Only a template of fewer
// than two pieces is an error; an unknown field or path returns 0 with the address cleared, so
// callers must also check isResolved().
kerr_t LibraryItemContents::replaceAddress(MMSAddress& address, const std::string& addressTemplate,
                                           const LibraryPatternMap& patterns) const {
    std::vector<std::string> pieces;
    (void)splitString(pieces, addressTemplate, "/", true);
    if (pieces.size() < 2) return MMSFUNC_E_GENERAL;
    address.clear();
    MMS::IField* field = nullptr;
    if (m_Fields != nullptr) {
        for (unsigned int i = 0; i < m_Fields->fieldNum() && field == nullptr; ++i) {
            const FieldInfo* info = m_Fields->fieldInfo(i);
            if (info != nullptr && info->name != nullptr && pieces[0] == info->name) field = m_Fields->field(i);
        }
    }
    // Deeper templates than an address can hold bind nothing.
    if (pieces.size() - 1 > MAX_NODE_LEVELS || pieces.size() - 1 > MMSAddress::MAX_LEVELS) return 0;
    std::string path;
    std::vector<unsigned int> indices;
    // The template is split before patterns are applied, so a replacement holding '/' would
    // lengthen the path without adding an index. A level without ':' gets index 0.
    for (size_t i = 1; i < pieces.size(); ++i) {
        const size_t colon = pieces[i].find(':');
        std::string name = pieces[i].substr(0, colon);
        std::string index = colon == std::string::npos ? std::string("0") : pieces[i].substr(colon + 1);
        (void)replaceStringByPatterns(name, patterns);
        (void)replaceStringByPatterns(index, patterns);
        name = trimString(name, kBlanks);
        if (!path.empty()) path += "/";
        path += name;
        indices.push_back(index == "*" ? MMSAddress::CH_ANY : (unsigned int)strtoul(index.c_str(), nullptr, 10));
    }
    if (field == nullptr) return 0;
    if (address.setAddress(field, nullptr, path.c_str()) < 0 || !address.isResolved()) {
        address.clear();
        return 0;
    }
    (void)address.setChVector(indices.data(), (unsigned int)indices.size());
    return 0;
}

kerr_t LibraryItemContents::getDefaultValues(std::vector<KVariant>& values, const MMSAddress& address) {
    return address.getValues(MMSAddress::OPE_DEFAULT, values);
}

// A template that fails gets no entry, while a well-formed but unresolved one gets an entry
// without values. The statuses are ORed, so one failure keeps the result negative while the rest
// of the list is still read.
kerr_t LibraryItemContents::capture(LibraryContentsMap& out, const LibraryPatternMap& patterns, bool defaults) {
    if (m_Fields == nullptr) return MMSFUNC_E_GENERAL;
    out.clear();
    kerr_t rc = 0;
    for (unsigned int i = 0; i < m_Count; ++i) {
        const std::string key = m_Addresses[i] != nullptr ? m_Addresses[i] : "";
        MMSAddress address;
        const kerr_t bound = replaceAddress(address, key, patterns);
        rc = (kerr_t)((unsigned int)rc | (unsigned int)bound);
        if (bound < 0) continue;
        std::vector<KVariant> values;
        if (address.isResolved()) {
            if (defaults) (void)getDefaultValues(values, address);
            else (void)address.getValues(MMSAddress::OPE_VALUE, values);
        }
        out.insert(std::make_pair(key, values));
    }
    return rc;
}

kerr_t LibraryItemContents::makeDefault(LibraryContentsMap& out, const LibraryPatternMap& patterns) {
    return capture(out, patterns, true);
}

kerr_t LibraryItemContents::store(LibraryContentsMap& out, const LibraryPatternMap& patterns) {
    return capture(out, patterns, false);
}

// Lines follow the map's order, not the list's. An entry without values turns the status into an
// error, but the other lines are still written.
kerr_t LibraryItemContents::store(std::string& text, const LibraryPatternMap& patterns) {
    text.clear();
    LibraryContentsMap map;
    kerr_t rc = store(map, patterns);
    for (const auto& entry : map)
        rc = (kerr_t)((unsigned int)rc | (unsigned int)encodeStringData(text, entry.first, entry.second));
    return rc;
}

// Walks the configured list, so map entries for other templates are ignored. Templates absent from
// the map or not resolved are skipped without an error, and a failed write does not stop the later
// ones.
kerr_t LibraryItemContents::recall(const LibraryContentsMap& in, const LibraryPatternMap& patterns) {
    if (m_Fields == nullptr) return MMSFUNC_E_GENERAL;
    kerr_t rc = 0;
    for (unsigned int i = 0; i < m_Count; ++i) {
        if (m_Addresses[i] == nullptr) continue;
        const auto entry = in.find(m_Addresses[i]);
        if (entry == in.end()) continue;
        MMSAddress address;
        if (replaceAddress(address, entry->first, patterns) < 0 || !address.isResolved()) continue;
        // A failed write must not pass for a recalled library.
        if (address.setValues(entry->second, 0, 1, 0, 0, 0) < 0) rc = MMSFUNC_E_GENERAL;
    }
    return rc;
}

kerr_t LibraryItemContents::recall(const std::string& text, const LibraryPatternMap& patterns) {
    LibraryContentsMap map;
    (void)decodeData(map, text);
    return recall(map, patterns);
}

// The first value sets the type word, and the others are read as that same kind: 3 and -4 give
// "key=INT:3,-4".
kerr_t LibraryItemContents::encodeStringData(std::string& text, const std::string& key,
                                             const std::vector<KVariant>& values) {
    if (values.empty()) return MMSFUNC_E_GENERAL;
    const int kind = values[0].getType();
    const char* word = kind == kKindInt ? "INT" : kind == kKindUInt ? "UINT" : kind == kKindString ? "STR" : nullptr;
    if (word == nullptr) {
        klib_cfg_dbgbrk("lib/MMSFunc/mmsf_LibraryItemContents", 282);
        return MMSFUNC_E_GENERAL;
    }
    // The key is written unescaped and decodeData ends it at the first '=', so a key must not
    // contain one.
    std::string line = key + "=" + word + ":";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i != 0) line += ",";
        if (kind == kKindInt) {
            line += std::to_string(values[i].toInt32());
        } else if (kind == kKindUInt) {
            line += std::to_string(values[i].toUInt32());
        } else {
            const char* s = values[i].toString();
            line += '"';
            for (const char* p = s != nullptr ? s : ""; *p != '\0'; ++p) {
                // The text a"b is written as "a\"b". A line end needs no escape, since splitLines
                // keeps it inside quotes.
                if (*p == '"' || *p == '\\') line += '\\';
                line += *p;
            }
            line += '"';
        }
    }
    text += line + "\n";
    return 0;
}

kerr_t LibraryItemContents::encodeData(std::string& text, const LibraryContentsMap& in) {
    kerr_t rc = 0;
    for (const auto& entry : in)
        rc = (kerr_t)((unsigned int)rc | (unsigned int)encodeStringData(text, entry.first, entry.second));
    return rc;
}

// Returns the position of the comma that ended the token, or npos after the last token. For STR,
// reading "a,b","c" from 0 gives a,b and returns 5, because the comma at 2 is quoted.
size_t LibraryItemContents::decodeStringData(DataType type, std::string& token, const std::string& line,
                                             size_t position) {
    token.clear();
    if (type != STR) {
        const size_t comma = position < line.size() ? line.find(',', position) : std::string::npos;
        if (position < line.size()) token = line.substr(position, comma == std::string::npos ? std::string::npos
                                                                                              : comma - position);
        return comma;
    }
    bool quoted = false;
    for (size_t i = position; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '\\' && i + 1 < line.size()) token += line[++i];
            else if (c == '"') quoted = false;
            else token += c;
        } else if (c == '"' && token.empty()) {
            // Characters outside quotes are dropped, so an unquoted abc reads as an empty text.
            quoted = true;
        } else if (c == ',') {
            return i;
        }
    }
    return std::string::npos;
}

// Adds to out without clearing it. Lines lacking '=' or a ':' after it are skipped, and the status
// is 0 even then.
kerr_t LibraryItemContents::decodeData(LibraryContentsMap& out, const std::string& text) {
    for (const std::string& line : splitLines(text)) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const size_t colon = line.find(':', equals + 1);
        if (colon == std::string::npos) continue;
        const std::string key = trimString(line.substr(0, equals), kBlanks);
        const DataType type = typeOf(trimString(line.substr(equals + 1, colon - equals - 1), kBlanks));
        std::vector<KVariant> values;
        size_t position = colon + 1;
        while (true) {
            std::string token;
            const size_t end = decodeStringData(type, token, line, position);
            switch (type) {
                // An empty token reads as 0, so "INT:1,,3" gives 1, 0 and 3, and "INT:" gives a
                // single 0.
                case INT: values.push_back(KVariant((int)strtol(token.c_str(), nullptr, 10))); break;
                case UINT: values.push_back(KVariant((unsigned int)strtoul(token.c_str(), nullptr, 10))); break;
                case STR: values.push_back(KVariant(token.c_str(), (unsigned int)token.size())); break;
                default: values.push_back(KVariant()); break;
            }
            if (end == std::string::npos) break;
            position = end + 1;
        }
        out.insert(std::make_pair(key, values));
    }
    return 0;
}

}  // namespace MMSFUNC
