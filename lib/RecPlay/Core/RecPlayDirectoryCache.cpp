// The directory cache of RecPlayData.
#include <algorithm>
#include <iterator>

#include "RecPlay/Core/RecPlayData.h"

namespace RecPlay {

namespace {

// A name without a remembered flag gives 0, the same as one whose flag was set to 0.
uint32_t rememberedFlag(const RecPlayData::DirectoryEntry& entry, const std::string& name) {
    const auto it = entry.userFlags.find(name);
    return it == entry.userFlags.end() ? 0 : it->second;
}

}  // namespace

// A null dir means the current directory. The returned pointer stays good while other entries come
// and go, because map nodes do not move; m_ByAccess depends on that too. Null means the path is
// not cached.
RecPlayData::DirectoryEntry* RecPlayData::findDirEntry(EntryMap& map, const char* dir) {
    const auto it = dir ? map.find(std::string(dir)) : map.find(m_Cache.currentDirectory);
    return it == map.end() ? nullptr : &it->second;
}

const RecPlayData::DirectoryEntry* RecPlayData::findDirEntry(const EntryMap& map, const char* dir) const {
    const auto it = dir ? map.find(std::string(dir)) : map.find(m_Cache.currentDirectory);
    return it == map.end() ? nullptr : &it->second;
}

// The pointer leads into the records vector, so adding or removing a record in that listing can
// invalidate it. Takes no lock; callers hold it for as long as they use the result.
FileInfo* RecPlayData::findFileEntry(const char* name, const char* dir) {
    DirectoryEntry* entry = findDirEntry(m_EntryMap, dir);
    if (!entry || !name) return nullptr;
    const auto it = entry->index.find(name);
    return it == entry->index.end() ? nullptr : &entry->records[it->second];
}

// Joins with exactly one added slash where needed: "/" and "a" give "/a", "/a" and "b" give
// "/a/b". It does not check that the name is listed, and its result is never empty.
std::string RecPlayData::childPath(const char* dir, const std::string& name) const {
    std::string path = dir ? std::string(dir) : m_Cache.currentDirectory;
    if (path.empty() || path.back() != '/') path += '/';
    return path + name;
}

// Must run before the entry's records or lastUse change, because both decide which pair is looked
// for. Called after a clear, it would find no records and leave the old pair in the set.
void RecPlayData::untrack(DirectoryEntry& entry) {
    if (!entry.records.empty()) m_ByAccess.erase({entry.lastUse, &entry});
}

// Counterpart of untrack, for after the change. An entry left without records is not put back, so
// eviction meets only entries that can free something.
void RecPlayData::track(DirectoryEntry& entry) {
    if (!entry.records.empty()) m_ByAccess.insert({entry.lastUse, &entry});
}

// Call after the record has been added, since track skips an entry without records. If A has use
// 5, B has 6 and m_LastUse is 6, adding to A gives it 7 and moves it behind B, while adding to B
// changes nothing.
void RecPlayData::retick(DirectoryEntry& entry, bool held) {
    // The most recent already (a listing comes record by record): it stays.
    if (held && entry.lastUse == m_LastUse) return;
    const uint64_t use = ++m_LastUse;
    // Not in the set yet, so there is no old position to take out.
    if (!held) {
        entry.lastUse = use;
        track(entry);
        return;
    }
    // Moved to its new place, the end, without a new node: adding allocates nothing here.
    auto node = m_ByAccess.extract({entry.lastUse, &entry});
    entry.lastUse = use;
    // No pair was found under the old use, so the entry is inserted the ordinary way with its new
    // one.
    if (node.empty()) return track(entry);
    // A set's keys are constant while inside it; the extracted node is what allows the use to be
    // changed. The end is the right hint because this serial is the highest given out.
    node.value().first = use;
    (void)m_ByAccess.insert(m_ByAccess.end(), std::move(node));
}

void RecPlayData::emptyEntry(DirectoryEntry& entry) {
    // First, while the records and the old lastUse still identify the pair in the set.
    untrack(entry);
    // Subtracted before the clear, which would make the size 0 and leave the total too high.
    m_TotalRecords -= entry.records.size();
    entry.records.clear();
    entry.index.clear();
    entry.userFlags.clear();
    entry.songCount = 0;
    // The listing is no longer whole, so isSearchEnd answers false until setSearchEnd is called
    // again.
    entry.searchEnd = false;
    entry.lastUse = 0;
}

// Removes one record and repairs the positions behind it. The caller adjusts songCount, as
// removeFileInfo does before calling.
void RecPlayData::eraseRecord(DirectoryEntry& entry, uint32_t position) {
    untrack(entry);
    // The key is read from the record itself, so this has to come before the record is erased.
    entry.index.erase(entry.records[position].name);
    entry.records.erase(entry.records.begin() + position);
    // Later records moved down by one. Removing position 1 of 4 sends the names at 2 and 3 to 1
    // and 2; without this the index would point at the wrong records.
    for (uint32_t i = position; i < entry.records.size(); ++i) entry.index[entry.records[i].name] = i;
    --m_TotalRecords;
    // lastUse is unchanged, so removing a record does not make the listing count as recently used.
    track(entry);
}

// Adding a path that is already cached leaves its listing as it is, because emplace does not
// overwrite.
uint32_t RecPlayData::addDirEntry(const std::string& path) {
    RecPlayLocker lock(m_Mutex);
    // Its place in the order of use comes with its first record.
    (void)m_EntryMap.emplace(path, DirectoryEntry());
    return RECPLAY_OK;
}

bool RecPlayData::isSearchEnd(const char* dir) const {
    RecPlayLocker lock(m_Mutex);
    const DirectoryEntry* entry = findDirEntry(m_EntryMap, dir);
    // An uncached directory and one still being listed both answer false.
    return entry && entry->searchEnd;
}

uint32_t RecPlayData::setSearchEnd(const char* dir) {
    RecPlayLocker lock(m_Mutex);
    DirectoryEntry* entry = findDirEntry(m_EntryMap, dir);
    if (!entry) return RECPLAY_NG;
    entry->searchEnd = true;
    return RECPLAY_OK;
}

// Counts only the kinds isCountedKind accepts, so it can be lower than getFileInfoNum for the same
// directory.
unsigned RecPlayData::getSongFileNum(const char* dir) const {
    RecPlayLocker lock(m_Mutex);
    const DirectoryEntry* entry = findDirEntry(m_EntryMap, dir);
    return entry ? entry->songCount : 0;
}

unsigned RecPlayData::getFileInfoNum(const char* dir) const {
    RecPlayLocker lock(m_Mutex);
    const DirectoryEntry* entry = findDirEntry(m_EntryMap, dir);
    return entry ? (unsigned)entry->records.size() : 0;
}

uint32_t RecPlayData::getFileInfo(FileInfo& out, unsigned index, const char* dir) const {
    RecPlayLocker lock(m_Mutex);
    const DirectoryEntry* entry = findDirEntry(m_EntryMap, dir);
    // An index is good only until the listing changes: removing a record shifts the later ones
    // down. On failure out is left untouched.
    if (!entry || index >= entry->records.size()) return RECPLAY_NG;
    out = entry->records[index];
    return RECPLAY_OK;
}

uint32_t RecPlayData::getFileInfo(FileInfo& out, const char* name, const char* dir) const {
    if (!name) return RECPLAY_NG;
    RecPlayLocker lock(m_Mutex);
    const DirectoryEntry* entry = findDirEntry(m_EntryMap, dir);
    if (!entry) return RECPLAY_NG;
    const auto it = entry->index.find(name);
    if (it == entry->index.end()) return RECPLAY_NG;
    out = entry->records[it->second];
    return RECPLAY_OK;
}

// With a limit of 200, 199 songs are UNDER, 200 are FULL and 201 are OVER. A directory that is not
// cached counts as UNDER.
LOADEDSONG_FILE_STATE RecPlayData::loadedSongFileState(const DirectoryEntry* entry) const {
    if (!entry) return LOADEDSONG_FILE_UNDER;
    // One below the largest value, so that a 32-bit count can still exceed the limit and the OVER
    // case stays reachable.
    const unsigned limit = m_SongFileLimit == NO_SONG_LIMIT ? NO_SONG_LIMIT - 1 : m_SongFileLimit;
    if (entry->songCount > limit) return LOADEDSONG_FILE_OVER;
    if (entry->songCount == limit) return LOADEDSONG_FILE_FULL;
    return LOADEDSONG_FILE_UNDER;
}

LOADEDSONG_FILE_STATE RecPlayData::loadedSongFileState(const char* dir) const {
    return loadedSongFileState(findDirEntry(m_EntryMap, dir));
}

// Empties the least recently used listings until the total falls below the threshold. At 10000
// records, dropping an oldest listing of 300 leaves 9700 and ends the loop.
void RecPlayData::refreshEntryMap(EntryMap& map, unsigned threshold, const char* dir) {
    if (m_TotalRecords < threshold) return;
    const auto self = dir ? map.find(std::string(dir)) : map.find(m_Cache.currentDirectory);
    // The listing about to grow is spared even if it is the oldest. If it alone holds the
    // threshold, the loop runs out of victims and the total goes on rising.
    const DirectoryEntry* target = self == map.end() ? nullptr : &self->second;
    // Oldest first; entries without records free nothing and are not listed.
    for (auto it = m_ByAccess.begin(); it != m_ByAccess.end() && m_TotalRecords >= threshold;) {
        // The iterator steps on before the entry is emptied, because emptyEntry erases this very
        // node from the set.
        DirectoryEntry* entry = (it++)->second;
        if (entry != target) emptyEntry(*entry);
    }
}

uint32_t RecPlayData::addFileInfo(const FileInfo& info, const char* dir, LOADEDSONG_FILE_STATE* state) {
    if (state) *state = LOADEDSONG_FILE_UNDER;
    RecPlayLocker lock(m_Mutex);
    // Runs ahead of the add, so the total may reach the threshold and is brought down by the next
    // call. Victims are emptied in place and keep their map nodes.
    refreshEntryMap(m_EntryMap, ENTRY_THRESHOLD, dir);
    DirectoryEntry* entry = findDirEntry(m_EntryMap, dir);
    const bool counted = isCountedKind(info.kind);
    // A directory nobody announced through addDirEntry gets its entry from its first record.
    if (!entry) {
        // The listing's first record is counted like every later one.
        DirectoryEntry& created = m_EntryMap[dir ? std::string(dir) : m_Cache.currentDirectory];
        created.records.push_back(info);
        created.index[info.name] = 0;
        created.songCount = counted ? 1 : 0;
        ++m_TotalRecords;
        retick(created, false);
        if (state) *state = loadedSongFileState(&created);
        return RECPLAY_OK;
    }
    // Noted before the push below, because afterwards records is never empty and retick could not
    // tell whether the entry was already in the set.
    const bool held = !entry->records.empty();
    const uint32_t flag = rememberedFlag(*entry, info.name);
    // One hash lookup finds the name or makes its slot.
    const auto slot = entry->index.emplace(info.name, (uint32_t)entry->records.size());
    if (!slot.second) {
        entry->records[slot.first->second].userFlag = flag;
    } else {
        // The comparison lets in one song beyond the limit, which is how OVER can be reported.
        // With a limit of 3, the fourth song is stored and makes the count 4; the fifth is
        // dropped. Kinds that are not counted are stored regardless.
        if (!counted || entry->songCount <= m_SongFileLimit) {
            // Stops at the highest value instead of wrapping to 0, which would make the listing
            // look empty of songs.
            if (counted && entry->songCount != 0xFFFFFFFFu) ++entry->songCount;
            entry->records.push_back(info);
            entry->records.back().userFlag = flag;
            ++m_TotalRecords;
        } else {
            // The slot made above points at records.size(), one past the last record, so it must
            // go when the record is not stored.
            entry->index.erase(slot.first);
        }
        if (state) *state = loadedSongFileState(entry);
    }
    // A repeated or dropped record also marks the listing as used, since the board is still
    // sending it.
    retick(*entry, held);
    return RECPLAY_OK;
}

uint32_t RecPlayData::removeFileInfo(const char* name, const char* dir, LOADEDSONG_FILE_STATE* state) {
    if (state) *state = LOADEDSONG_FILE_UNDER;
    if (!name) return RECPLAY_NG;
    RecPlayLocker lock(m_Mutex);
    DirectoryEntry* entry = findDirEntry(m_EntryMap, dir);
    if (!entry) return RECPLAY_NG;
    const auto it = entry->index.find(name);
    if (it == entry->index.end()) return RECPLAY_NG;
    // Copied out because eraseRecord erases the index slot that the iterator refers to.
    const uint32_t position = it->second;
    const uint8_t kind = entry->records[position].kind;
    if (kind == RECPLAY_FILE_DIR) {
        // The subdirectory of this listing, never the listing itself (an empty name).
        const std::string path = childPath(dir, name);
        const auto sub = m_EntryMap.find(path);
        if (sub != m_EntryMap.end() && &sub->second != entry) {
            // The set holds a pointer to this entry, so it has to be untracked before the map
            // erase destroys it.
            untrack(sub->second);
            m_TotalRecords -= sub->second.records.size();
            m_EntryMap.erase(sub);
        }
    }
    entry->userFlags.erase(name);
    // Done while kind is at hand; the test for 0 keeps the unsigned count from wrapping.
    if (entry->songCount != 0 && isCountedKind(kind)) --entry->songCount;
    eraseRecord(*entry, position);
    if (state) *state = loadedSongFileState(entry);
    return RECPLAY_OK;
}

// Re-keys a directory's listing and those beneath it in two passes: take out the matches, then
// insert them under the new path. The old keys are gone before the first insert, so the search for
// stale entries cannot hit one still waiting to move.
void RecPlayData::moveEntries(const std::string& from, const std::string& to) {
    // The closing slash keeps siblings apart: moving "/a" takes "/a" and "/a/b" but not "/ab".
    const std::string below = from.back() == '/' ? from : from + '/';
    std::vector<std::pair<std::string, DirectoryEntry>> moved;
    for (auto it = m_EntryMap.begin(); it != m_EntryMap.end();) {
        if (it->first == from || it->first.compare(0, below.size(), below) == 0) {
            untrack(it->second);
            // Only the leading part is swapped: from "/a/b" to "/a/x", the key "/a/b/c" becomes
            // "/a/x" plus "/c".
            moved.emplace_back(to + it->first.substr(from.size()), std::move(it->second));
            it = m_EntryMap.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& m : moved) {
        // A listing already cached under the new path gives way to the moved one, and its records
        // leave the total.
        const auto stale = m_EntryMap.find(m.first);
        if (stale != m_EntryMap.end()) {
            untrack(stale->second);
            m_TotalRecords -= stale->second.records.size();
            m_EntryMap.erase(stale);
        }
        // The entry now lives at a new address, so it is tracked anew. Its lastUse came along,
        // which keeps its place in the eviction order, and the record total is unaffected by the
        // move.
        track(m_EntryMap.emplace(std::move(m.first), std::move(m.second)).first->second);
    }
}

uint32_t RecPlayData::renameFile(const char* from, const char* to, const char*, const char* dir) {
    if (!from || !to) return RECPLAY_NG;
    RecPlayLocker lock(m_Mutex);
    DirectoryEntry* entry = findDirEntry(m_EntryMap, dir);
    if (!entry) return RECPLAY_NG;
    const auto it = entry->index.find(from);
    if (it == entry->index.end()) return RECPLAY_NG;
    const std::string oldName = from, newName = to;
    if (oldName == newName) return RECPLAY_OK;
    // Names are unique within a directory.
    if (entry->index.count(newName)) return RECPLAY_NG;
    // Saved before the old name leaves the index, as that erase invalidates the iterator.
    const uint32_t position = it->second;
    const uint32_t flag = rememberedFlag(*entry, oldName);
    entry->userFlags.erase(oldName);
    // The flag follows the file to its new name, so a repeated listing of that name gets it back.
    entry->userFlags.emplace(newName, flag);
    FileInfo& record = entry->records[position];
    record.name = newName;
    entry->index.erase(oldName);
    // The record stays where it was, so the listing's order and the other positions hold.
    entry->index[newName] = position;
    if (record.kind == RECPLAY_FILE_DIR) {
        const std::string oldPath = childPath(dir, oldName), newPath = childPath(dir, newName);
        const std::string self = dir ? std::string(dir) : m_Cache.currentDirectory;
        // An empty name can make a path equal to the listing being edited; moving then would
        // re-key or discard the very entry in use.
        if (oldPath != self && newPath != self) moveEntries(oldPath, newPath);
    }
    return RECPLAY_OK;
}

// Stores the flag twice: in the record for readers, and in userFlags, from which addFileInfo
// restores it when the same name arrives again.
uint32_t RecPlayData::setUserFlag(const char* name, unsigned flag, const char* dir) {
    if (!name) return RECPLAY_NG;
    RecPlayLocker lock(m_Mutex);
    DirectoryEntry* entry = findDirEntry(m_EntryMap, dir);
    FileInfo* record = findFileEntry(name, dir);
    if (!entry || !record) return RECPLAY_NG;
    record->userFlag = flag;
    entry->userFlags[name] = flag;
    return RECPLAY_OK;
}

uint32_t RecPlayData::getPlayTime(unsigned& out, const std::string& name, const char* dir) const {
    // Set first, so a failed call leaves 0 and not an old value.
    out = 0;
    RecPlayLocker lock(m_Mutex);
    const DirectoryEntry* entry = findDirEntry(m_EntryMap, dir);
    if (!entry) return RECPLAY_NG;
    const auto it = entry->index.find(name);
    if (it == entry->index.end()) return RECPLAY_NG;
    out = entry->records[it->second].playTime;
    return RECPLAY_OK;
}

uint32_t RecPlayData::setPcmInfo(const char* name, unsigned char channels, unsigned samplingFrequency,
                                 unsigned char bitsPerSample, unsigned playTime, const char* artist,
                                 const char* title, const char* dir) {
    RecPlayLocker lock(m_Mutex);
    // Takes the lock a second time, which works because it is reentrant. Holding it out here keeps
    // the record from disappearing before channels is written.
    const uint32_t r = setMp3Info(name, samplingFrequency, bitsPerSample, playTime, artist, title, dir);
    if (RECPLAY_FAILED(r)) return r;
    // Not null: setMp3Info has just found this record under the same lock.
    findFileEntry(name, dir)->channels = channels;
    return RECPLAY_OK;
}

uint32_t RecPlayData::setMp3Info(const char* name, unsigned samplingFrequency, unsigned char bitsPerSample,
                                 unsigned playTime, const char* artist, const char* title, const char* dir) {
    // The checks come before the first write, so a refused call leaves the record unchanged.
    if (!name || !artist || !title) return RECPLAY_NG;
    RecPlayLocker lock(m_Mutex);
    FileInfo* record = findFileEntry(name, dir);
    if (!record) return RECPLAY_NG;
    record->samplingFrequency = samplingFrequency;
    record->bitsPerSample = bitsPerSample;
    record->playTime = playTime;
    record->artist = artist;
    record->title = title;
    return RECPLAY_OK;
}

// Empties the listing but keeps its entry, so the directory is still found afterwards, with no
// records.
uint32_t RecPlayData::clearFileList(const char* dir) {
    RecPlayLocker lock(m_Mutex);
    DirectoryEntry* entry = findDirEntry(m_EntryMap, dir);
    if (!entry) return RECPLAY_NG;
    emptyEntry(*entry);
    return RECPLAY_OK;
}

uint32_t RecPlayData::clearEntryMap() {
    RecPlayLocker lock(m_Mutex);
    m_EntryMap.clear();
    // Cleared together with the map, whose entries it points to. m_LastUse runs on, so later uses
    // still rank higher.
    m_ByAccess.clear();
    m_TotalRecords = 0;
    // Brings back the root entry only. If the current directory is "/music", lookups with a null
    // dir find nothing until that path is added again.
    return addDirEntry("/");
}

uint32_t RecPlayData::setCurrentDirectory(const char* path) {
    if (!path) return RECPLAY_NG;
    RecPlayLocker lock(m_Mutex);
    std::string& current = m_Cache.currentDirectory;
    const std::string p = path;
    // Goes up by cutting at the last slash: "/a/b" becomes "/a", "/a" becomes "/", and "/" stays
    // "/".
    if (p == "..") {
        const size_t slash = current.rfind('/');
        if (slash == std::string::npos) return RECPLAY_NG;
        current = slash == 0 ? std::string("/") : current.substr(0, slash);
        return RECPLAY_OK;
    }
    if (p.empty()) return RECPLAY_NG;
    // An absolute path is accepted without looking in the cache, so the current directory may name
    // one that has no entry yet.
    if (p[0] == '/') {
        current = p;
        return RECPLAY_OK;
    }
    // A relative name must be listed in the current directory as a directory; otherwise the
    // current directory stays as it was.
    const FileInfo* record = findFileEntry(path, nullptr);
    if (!record || record->kind != RECPLAY_FILE_DIR) return RECPLAY_NG;
    current = childPath(nullptr, p);
    return RECPLAY_OK;
}

uint32_t RecPlayData::createDummyList() {
    struct Row {
        const char* dir;
        uint8_t kind;
        const char* name;
        const char* shortName;
        uint8_t month, day, channels;
        uint32_t frequency;
        uint8_t bits;
        uint32_t playTime;
        uint8_t mp3Kind;
        const char* artist;
        const char* title;
    };
    static const Row kRows[] = {
        {"/", 4, "日本語のファイル.wav", "SAMPLE~1.WAV", 11, 24, 2, 44100, 16, 120, 0, "", ""},
        {"/", 5, "sample_song1.mp3", "SAMPLE~1.MP3", 10, 24, 2, 44100, 16, 120, 5, "artist1", "song1"},
        {"/", 5, "sample_song2.mp3", "SAMPLE~2.MP3", 10, 25, 4, 44100, 24, 240, 5, "artist2", "song2"},
        {"/", 5, "song3.mp3", "song3.MP3", 10, 26, 2, 48000, 32, 360, 5, "artist3", "song3"},
        {"/", 5, "song4.mp3", "song4.MP3", 10, 27, 4, 48000, 24, 480, 5, "artist4", "song4"},
        {"/", 4, "sample_song1.wav", "SAMPLE~1.WAV", 11, 24, 2, 44100, 16, 120, 0, "artist1", "song1"},
        {"/", 4, "sample_song2.wav", "SAMPLE~2.WAV", 11, 25, 4, 44100, 24, 240, 0, "artist2", "song2"},
        {"/", 4, "song3.wav", "song3.WAV", 11, 26, 2, 48000, 32, 360, 0, "artist3", "song3"},
        {"/", 4, "song4.wav", "song4.WAV", 11, 27, 4, 48000, 24, 480, 0, "artist4", "song4"},
        {"/", 2, "sample_dir1", "SAMPLE~1", 12, 24, 0, 0, 0, 0, 0, "", ""},
        {"/", 2, "sample_dir2", "SAMPLE~2", 12, 25, 0, 0, 0, 0, 0, "", ""},
        {"/sample_dir1", 5, "sample_song1.mp3", "SAMPLE~1.MP3", 10, 24, 2, 44100, 16, 120, 5, "artist1", "song1"},
        {"/sample_dir1", 4, "sample_song1.wav", "SAMPLE~1.WAV", 11, 24, 2, 44100, 16, 120, 0, "artist1", "song1"},
        {"/sample_dir1", 2, "dir", "DIR", 12, 24, 0, 0, 0, 0, 0, "", ""},
    };
    // Rows go through addFileInfo, so the song limit applies and "/sample_dir1" gets its entry
    // from its first row. Running it again adds no second copy, as the names are already listed.
    for (const Row& r : kRows) {
        FileInfo info;
        info.kind = r.kind;
        info.name = r.name;
        info.shortName = r.shortName;
        info.time = {2014, r.month, r.day, 8, 15, 0, 0};
        info.channels = r.channels;
        info.samplingFrequency = r.frequency;
        info.bitsPerSample = r.bits;
        info.playTime = r.playTime;
        info.mp3Kind = r.mp3Kind;
        info.artist = r.artist;
        info.title = r.title;
        (void)addFileInfo(info, r.dir, nullptr);
    }
    return RECPLAY_OK;
}

}  // namespace RecPlay
