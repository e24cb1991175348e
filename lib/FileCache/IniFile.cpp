#include "FileCache/IniFile.h"

#include <string.h>

#include "FileCache/ReplacingFileWriter.h"
#include "FileCache/fcache_status.h"
#include "klib/klib_cfg.h"

namespace FILECACHE {

namespace {

const char kBlanks[] = " \t\r\n";
const unsigned char kByteOrderMark[3] = {0xEF, 0xBB, 0xBF};

bool isControl(unsigned char c) { return c < 0x20 && c != '\t'; }

bool isEmpty(const char* text) { return text == nullptr || text[0] == '\0'; }

}  // namespace

IniFile::DecodeStatus::DecodeStatus() { reset(); }

void IniFile::DecodeStatus::reset() {
    state = STATE_LINE_START;
    section.clear();
    key.clear();
    value.clear();
    section.reserve(30);
    key.reserve(30);
    value.reserve(128);
    line = 1;
}

kerr_t IniFile::initialize(const char* path, ItemType itemType, const char* name) {
    const kerr_t rc = VDirTreeItem::initialize(path, itemType, name);
    m_items.clear();
    return rc;
}

// ---- items ----

const char* IniFile::item(const char* section, const char* key, const char* defaultValue) const {
    if (isEmpty(section) || isEmpty(key)) return defaultValue;
    const const_iterator it = m_items.find(ItemKey(section, key));
    return it == m_items.end() ? defaultValue : it->second.c_str();
}

bool IniFile::isExist(const char* section, const char* key) const {
    if (isEmpty(section) || isEmpty(key)) return false;
    return m_items.find(ItemKey(section, key)) != m_items.end();
}

kerr_t IniFile::addItem(const char* section, const char* key, const char* value) {
    if (isEmpty(section) || isEmpty(key) || value == nullptr) return FCACHE_E_GENERAL;
    m_items[ItemKey(section, key)] = value;
    return FCACHE_OK;
}

kerr_t IniFile::addItem(const IniItem& entry) {
    if (isEmpty(entry.section) || isEmpty(entry.key) || entry.value.empty())
        return FCACHE_E_GENERAL;
    m_items[ItemKey(entry.section, entry.key)] = entry.value;
    return FCACHE_OK;
}

kerr_t IniFile::removeItem(const char* section, const char* key) {
    if (isEmpty(section) || isEmpty(key)) return FCACHE_E_GENERAL;
    return m_items.erase(ItemKey(section, key)) == 1 ? FCACHE_OK : FCACHE_E_GENERAL;
}

kerr_t IniFile::clear() {
    m_items.clear();
    return FCACHE_OK;
}

std::string IniFile::trimString(const std::string& text, const std::string& characters) {
    if (characters.empty()) return text;
    const std::string::size_type first = text.find_first_not_of(characters);
    if (first == std::string::npos) return std::string();
    const std::string::size_type last = text.find_last_not_of(characters);
    return text.substr(first, last - first + 1);
}

bool IniFile::isTagCharacter(unsigned char c) {
    return !isControl(c) && c != ':' && c != '=' && c != '[' && c != ']';
}

// ---- parsing ----

void IniFile::finishLine(DecodeStatus& status) {
    status.key = trimString(status.key, kBlanks);
    status.value = trimString(status.value, kBlanks);
    if (!status.section.empty() && !status.key.empty() && !status.value.empty())
        m_items[ItemKey(status.section, status.key)] = status.value;
}

kerr_t IniFile::decode(DecodeStatus& status, const char* bytes, unsigned length, bool last) {
    if (bytes == nullptr && length != 0) return FCACHE_E_GENERAL;
    for (unsigned i = 0; i < length; ++i) {
        const unsigned char c = (unsigned char)bytes[i];
        if (c == '\n' || c == '\r') {
            finishLine(status);
            status.key.clear();
            status.value.clear();
            status.state = STATE_LINE_START;
            // CR LF is one line end; the count is only for the log.
            if (c == '\n' || i + 1 >= length || bytes[i + 1] != '\n') ++status.line;
            continue;
        }
        if (c == '#' || c == ';') {
            status.state = STATE_COMMENT;
            continue;
        }
        switch (status.state) {
        case STATE_LINE_START:
            if (c == '[') {
                status.section.clear();
                status.state = STATE_SECTION;
                break;
            }
            if (!isTagCharacter(c)) break;
            status.state = STATE_KEY;
            // The byte begins the key.
            if (status.section.empty()) return FCACHE_E_GENERAL;
            status.key.push_back((char)c);
            break;
        case STATE_SECTION:
            if (c == ']') {
                status.section = trimString(status.section, kBlanks);
                status.state = STATE_AFTER_SECTION;
            } else if (isControl(c) || c == ':' || c == '=' || c == '[') {
                return FCACHE_E_GENERAL;
            } else {
                status.section.push_back((char)c);
            }
            break;
        case STATE_AFTER_SECTION:
            if (c != ' ' && c != '\t') return FCACHE_E_GENERAL;
            break;
        case STATE_KEY:
            if (status.section.empty()) return FCACHE_E_GENERAL;
            if (c == '=' || c == ':') {
                status.state = STATE_VALUE;
            } else if (isControl(c) || c == '[' || c == ']') {
                return FCACHE_E_GENERAL;
            } else {
                status.key.push_back((char)c);
            }
            break;
        case STATE_VALUE:
            status.value.push_back((char)c);
            break;
        case STATE_COMMENT:
        default:
            break;
        }
    }
    if (last) finishLine(status);
    return FCACHE_OK;
}

// ---- reading and writing ----

kerr_t IniFile::readAll() {
    VDirTreeItemAutoOpenCloser opener(this, FileAccessor::OPEN_READ);
    if (KLIB_FAILED(opener.errCode())) return FCACHE_E_GENERAL;
    const std::string full = fullPath();
    // A file past the 32-bit range would read as its first bytes only.
    unsigned total = 0;
    if (KLIB_FAILED(FileAccessor::size32(full.c_str(), total, "IniFile::readAll"))) {
        K_LOG("[E] IniFile::readAll - cannot read [%s]!\n", full.c_str());
        return FCACHE_E_GENERAL;
    }
    m_items.clear();
    DecodeStatus status;
    unsigned done = 0;
    char chunk[CHUNK_SIZE];
    bool first = true;
    while (done < total) {
        const unsigned want = total - done < CHUNK_SIZE ? total - done : CHUNK_SIZE;
        unsigned got = 0;
        const kerr_t rc = read(chunk, want, &got);
        if (KLIB_FAILED(rc) || got == 0 || got > want) {
            K_LOG("[E] IniFile::readAll - cannot read [%s]!\n", full.c_str());
            return FCACHE_E_GENERAL;
        }
        done += got;
        unsigned skip = 0;
        if (first && total >= 3 && got >= 3 && memcmp(chunk, kByteOrderMark, 3) == 0) skip = 3;
        first = false;
        if (KLIB_FAILED(decode(status, chunk + skip, got - skip, done >= total))) {
            K_LOG("[E] IniFile::readAll - syntax error in line %u of [%s]!\n", status.line,
                  full.c_str());
            return FCACHE_E_GENERAL;
        }
    }
    return FCACHE_OK;
}

kerr_t IniFile::writeAll(bool byteOrderMark) {
    std::string text;
    if (byteOrderMark) text.append(reinterpret_cast<const char*>(kByteOrderMark), 3);
    const std::string* section = nullptr;
    for (const ItemMap::value_type& entry : m_items) {
        if (section == nullptr || *section != entry.first.first) {
            if (section != nullptr) text.push_back('\n');
            text.append("[").append(entry.first.first).append("]\n");
            section = &entry.first.first;
        }
        text.append(entry.first.second).append(" = ").append(entry.second).push_back('\n');
    }

    const std::string full = fullPath();
    bool ok = text.size() <= 0xFFFFFFFFu;    // written in one call of 32-bit length
    if (!ok) {
        // nothing written
    } else if (isOpened()) {
        // The caller holds the file open: write into it as it stands.
        unsigned put = 0;
        ok = text.empty() || (KLIB_SUCCEEDED(write(text.data(), (unsigned)text.size(), &put)) &&
                              put == (unsigned)text.size());
    } else {
        // A settings file is replaced only by a complete new one, so a failure
        // or a crash half way never leaves it truncated.
        ReplacingFileWriter writer;
        ok = KLIB_SUCCEEDED(writer.begin(full.c_str()));
        if (ok && !text.empty()) {
            unsigned put = 0;
            ok = KLIB_SUCCEEDED(writer.file().write(text.data(), (unsigned)text.size(), &put)) &&
                 put == (unsigned)text.size();
        }
        ok = ok && KLIB_SUCCEEDED(writer.commit());
    }
    if (!ok) {
        K_LOG("[E] IniFile::writeAll - cannot write [%s]!\n", full.c_str());
        return FCACHE_E_GENERAL;
    }
    return FCACHE_OK;
}

}  // namespace FILECACHE
