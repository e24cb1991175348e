// An INI file: named sections in square brackets holding "key = value"
// items, all kept in memory, read in one call and written back in one call.
//
// Accepted text: "[section]" in the first column (blanks and a comment may
// follow), "key = value" or "key : value" lines (the first "=" or ":" of the
// line separates; inner blanks stay, the ends are trimmed), comments from "#"
// or ";" to the line end, LF, CR or CR LF line ends, and an optional UTF-8
// byte-order mark. A key line before the first section is an error.
// Written text: sections and keys in byte order, "[section]" then one
// "key = value" line per item, an empty line between sections, LF line ends
// and no comments.
#ifndef FILECACHE_INIFILE_H
#define FILECACHE_INIFILE_H

#include <map>
#include <string>
#include <utility>

#include "FileCache/VDirTreeItem.h"

namespace FILECACHE {

class IniFile : public VDirTreeItem {
public:
    struct IniItem {
        const char* section;
        const char* key;
        std::string value;
    };

    enum DecodeState : unsigned {
        STATE_LINE_START = 0,
        STATE_SECTION = 1,
        STATE_AFTER_SECTION = 2,
        STATE_KEY = 3,
        STATE_VALUE = 4,
        STATE_COMMENT = 5,
    };

    // The parser's state, carried from one chunk of the file to the next.
    struct DecodeStatus {
        DecodeStatus();
        void reset();

        DecodeState state;
        std::string section;    // the current section
        std::string key;
        std::string value;
        unsigned line;          // 1-based, for the log
    };

    // Ordered by section, then key, each byte by byte as unsigned bytes.
    typedef std::pair<std::string, std::string> ItemKey;
    typedef std::map<ItemKey, std::string> ItemMap;
    typedef ItemMap::iterator iterator;
    typedef ItemMap::const_iterator const_iterator;

    IniFile() = default;
    ~IniFile() override = default;

    // Binds the file as an item does (creating it when missing) and empties
    // the items whatever the result.
    kerr_t initialize(const char* path, ItemType itemType, const char* name) override;
    kerr_t refresh() override { return readAll(); }
    // Replaces the items with the file's contents. A syntax error fails at
    // once; the items stored before it stay.
    virtual kerr_t readAll();
    // Replaces the file's contents with the items, with a leading byte-order
    // mark when asked.
    virtual kerr_t writeAll(bool byteOrderMark);

    // The stored value, or defaultValue; valid until that item changes or the
    // file is read again.
    const char* item(const char* section, const char* key, const char* defaultValue) const;
    bool isExist(const char* section, const char* key) const;
    kerr_t addItem(const char* section, const char* key, const char* value);
    kerr_t addItem(const IniItem& item);
    kerr_t removeItem(const char* section, const char* key);
    kerr_t clear();
    unsigned itemNum() const { return (unsigned)m_items.size(); }

    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

    // Feeds length bytes to the parser, storing every completed item; last
    // marks the chunk that completes the file. 0 or 0x80000000 at the first
    // syntax error.
    kerr_t decode(DecodeStatus& status, const char* bytes, unsigned length, bool last);

    static std::string trimString(const std::string& text, const std::string& characters);
    static bool isTagCharacter(unsigned char c);

    static const unsigned CHUNK_SIZE = 256;

private:
    // Trims key and value and stores the item when section, key and value
    // are all non-empty.
    void finishLine(DecodeStatus& status);

    ItemMap m_items;
};

}  // namespace FILECACHE

#endif
