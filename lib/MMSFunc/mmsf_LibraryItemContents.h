// A fixed set of parameters, named by address templates, captured into a map
// from template to values and written back, with placeholders ("#CH",
// "#SEND", ...) replaced by a pattern map, so that what was captured from
// one channel can be written onto another. The map also travels as text:
// one line per template, "template=TYPE:v1,v2,..." with TYPE "INT", "UINT"
// or "STR" (texts quoted, '"' and '\' escaped by '\').
//
// One thread uses an object at a time; the field accesses lock the fields.
#ifndef MMSFUNC_MMSF_LIBRARYITEMCONTENTS_H
#define MMSFUNC_MMSF_LIBRARYITEMCONTENTS_H

#include <stddef.h>

#include <map>
#include <string>
#include <vector>

#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace MMSFUNC {

class FieldCollection;
class MMSAddress;

typedef std::map<std::string, std::vector<KVariant>> LibraryContentsMap;
typedef std::map<std::string, std::string> LibraryPatternMap;

class LibraryItemContents {
public:
    enum DataType { INT = 0, UINT = 1, STR = 2, UNKNOWN = 3 };
    static constexpr unsigned int MAX_NODE_LEVELS = 8;

    LibraryItemContents();
    virtual ~LibraryItemContents() {}

    // 0x80000000 for a null table or a count of 0. May re-target the object.
    kerr_t initialize(FieldCollection& fields, const char* type, const char* const* addresses, unsigned int count);
    const std::string& type() const { return m_Type; }

    kerr_t makeDefault(LibraryContentsMap& out, const LibraryPatternMap& patterns);
    kerr_t store(LibraryContentsMap& out, const LibraryPatternMap& patterns);
    kerr_t store(std::string& text, const LibraryPatternMap& patterns);
    // 0, or 0x80000000 without a collection or when a write to a bound
    // address failed.
    kerr_t recall(const LibraryContentsMap& in, const LibraryPatternMap& patterns);
    kerr_t recall(const std::string& text, const LibraryPatternMap& patterns);

    static kerr_t encodeData(std::string& text, const LibraryContentsMap& in);
    static kerr_t decodeData(LibraryContentsMap& out, const std::string& text);
    kerr_t replaceAddress(MMSAddress& address, const std::string& addressTemplate,
                          const LibraryPatternMap& patterns) const;

    static kerr_t encodeStringData(std::string& text, const std::string& key, const std::vector<KVariant>& values);
    // The position of the ',' that ended the token, or npos at the line's end.
    static size_t decodeStringData(DataType type, std::string& token, const std::string& line, size_t position);
    static kerr_t replaceStringByPatterns(std::string& text, const LibraryPatternMap& patterns);

    virtual kerr_t getDefaultValues(std::vector<KVariant>& values, const MMSAddress& address);

private:
    kerr_t capture(LibraryContentsMap& out, const LibraryPatternMap& patterns, bool defaults);

    FieldCollection* m_Fields;
    std::string m_Type;
    const char* const* m_Addresses;
    unsigned int m_Count;
};

// Text without the leading and trailing characters found in `characters`.
std::string trimString(const std::string& text, const char* characters);
// Appends the pieces between the delimiters; 0.
kerr_t splitString(std::vector<std::string>& out, const std::string& text, const std::string& delimiter,
                   bool skipEmpty);

}  // namespace MMSFUNC

#endif
