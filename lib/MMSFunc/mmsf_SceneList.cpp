/*
 * Keeps a bank of scenes in step across a folder of files, name entries indexed by scene number,
 * loaded items and display rows. setUp must succeed once before anything else; initialize or
 * convert then fills m_Items from the name entries. Stores, copies and removals change the file,
 * the entry, the slot and the undo files, then go through notifyLibraryAction, which tells the
 * observer and rewrites the touched rows. Folder reports arrive through onDirStatusChanged and
 * take the same way out. A slot in m_Items is emptied rather than erased, so handles to the other
 * scenes stay good.
 */
#include "MMSFunc/mmsf_SceneList.h"

#include <algorithm>
#include <new>

#include "FileCache/FileAccessor.h"
#include "FileCache/MBDF.h"
#include "MMSFunc/DataHash.h"
#include "MMSFunc/config/mmsf_SceneListImplForKR.h"
#include "MMSFunc/mmsf_ListFileName.h"
#include "MMSFunc/mmsf_ListSlots_p.h"
#include "fsw/fsw.h"
#include "klib/klib_cfg.h"
#include "klib/klib_stoppoint.h"

namespace MMSFUNC {

// Held without the dot, because it is compared with the text after the last dot of a name and with
// what the directory entry gives as its extension.
const char* const SceneList::EXTENSION = "rv8s";

namespace {

FILECACHE::VDir* makeSceneDir(FW::WatchTrigger* trigger) {
    return trigger != nullptr ? new FILECACHE::VDir(false, trigger) : new FILECACHE::VDir(false);
}

// Directory entries by exact name: the folder's own lookups take names as
// wildcard patterns.
const FILECACHE::VDirTreeItem* findSceneFile(const FILECACHE::VDir& dir, const std::string& name) {
    for (const FILECACHE::VDirTreeItem* entry : dir)
        if (entry->isFile() && entry->name() == name) return entry;
    return nullptr;
}

bool hasWildcard(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// Categories 1 to 3 map to slots 0 to 2 of m_UndoUuid. Category 0 would wrap to a huge unsigned
// index, so each use is guarded by isUndoCategory first.
unsigned int undoSlot(CATEGORY_OF_FILEOPERATION category) { return (unsigned int)category - 1; }

bool isUndoCategory(CATEGORY_OF_FILEOPERATION category) { return category >= 1 && category <= 3; }

// The container UUID of a file; empty when it cannot be read.
std::vector<unsigned char> containerUuid(const std::string& path) {
    FILECACHE::MBDF file;
    // A failed read and a container without a UUID look the same to the caller. isOwnUndoFile
    // relies on this: an empty result never counts as a match.
    if (KLIB_FAILED(file.readAll(path.c_str(), false, nullptr, nullptr)) || file.uuid() == nullptr) return {};
    return std::vector<unsigned char>(file.uuid(), file.uuid() + FILECACHE::MBDF::uuidSize());
}

const char* const kNoNumber = "";

// A scene's row of the status fields; as made, the row of no scene.
struct StatusRow {
    KVariant dataType{0u}, protect{0u}, title{"", 1}, comment{"", 1};
    KVariant year{0u}, month{0u}, day{0u}, hour{0u}, minute{0u}, second{0u};
};

// Built from the default row, so a null scene gives exactly the values that blank a row on the
// display. Reads that fail leave their default standing instead of failing the whole row.
StatusRow statusRowOf(const SceneItem* scene) {
    StatusRow row;
    if (scene == nullptr) return row;
    row.dataType = 1u;
    row.protect = scene->isProtected() ? 1u : 0u;
    KVariant text;
    // The same variant is reused for both texts, so it is copied to the row only after a
    // successful read that holds a string.
    if (KLIB_SUCCEEDED(scene->getInfoPrm("Info/Title", nullptr, 0, text, 0)) && text.toString()) row.title = text;
    if (KLIB_SUCCEEDED(scene->getInfoPrm("Info/Comment", nullptr, 0, text, 0)) && text.toString()) row.comment = text;
    // The result of dateTime is ignored, so the structure starts as midnight on 1 January 2000
    // rather than with undefined numbers.
    FILECACHE::FileAccessor::DateTime t = {2000, 1, 1, 0, 0, 0};
    (void)scene->dateTime(t, true);
    // The casts make these variants unsigned, like the defaults in StatusRow, so a field keeps one
    // type whether or not a scene is shown.
    row.year = (unsigned int)t.year;
    row.month = (unsigned int)t.month;
    row.day = (unsigned int)t.day;
    row.hour = (unsigned int)t.hour;
    row.minute = (unsigned int)t.minute;
    row.second = (unsigned int)t.second;
    return row;
}

}  // namespace

SceneList::SceneList(FW::WatchTrigger* trigger) : m_Dir(makeSceneDir(trigger)) {}

SceneList::~SceneList() {
    // The folder was given this object as its listener. Watching ends before the items go, so that
    // no report can reach a list that is half taken down.
    if (m_Dir->isWatching()) (void)m_Dir->stopWatching();
    destroyItems();
    m_Impl.reset();
}

// ---- items, names and entries ----

SceneItem* SceneList::item(const ListItemHandle& handle) const {
    // A handle is a slot index plus a file name, and both must still agree. If slot 3 held one
    // scene and has since been reused for another, the old handle fails the name check and gives
    // null instead of the wrong scene. The list keeps ownership of the returned item.
    if (!handle.isValid() || handle.index() >= m_Items.size()) return nullptr;
    SceneItem* item = m_Items[handle.index()];
    if (item == nullptr || item->fileName() != handle.fileName()) return nullptr;
    return item;
}

// An empty slot or an index past the end gives a handle that was never set, which item() then
// refuses.
ListItemHandle SceneList::handleOf(unsigned int slot) const {
    ListItemHandle handle;
    if (slot < m_Items.size() && m_Items[slot] != nullptr) (void)handle.set(slot, m_Items[slot]->fileName());
    return handle;
}

// Empty slots are skipped and names are compared exactly, upper and lower case included.
// INDEX_NONE must be checked before the result is used as an index into m_Items.
unsigned int SceneList::findByName(const std::string& fileName) const {
    for (unsigned int i = 0; i < m_Items.size(); ++i)
        if (m_Items[i] != nullptr && m_Items[i]->fileName() == fileName) return i;
    return ListItemHandle::INDEX_NONE;
}

bool SceneList::isSameFileNameExistWithExt(const std::string& name) const {
    return findByName(name) != ListItemHandle::INDEX_NONE;
}

kerr_t SceneList::makeFileName(std::string& name) const { return ListFileName::make(name, EXTENSION); }

// Changes the name in place until no loaded scene has it and it fits a file-name entry. Clashes
// are looked for in m_Items, not in the folder. The 16 attempts bound the loop should every fresh
// name clash and grow too long again; on failure the name may already have been altered.
kerr_t SceneList::correctFileName(std::string& name) const {
    // A corrected name would be longer than the file-name entries keep (a
    // clash adds " (2)" to a 37-character name): a fresh name is made then.
    for (int attempt = 0; attempt < 16; ++attempt) {
        if (KLIB_FAILED(ListFileName::correct(
                name, [this](const std::string& n) { return isSameFileNameExistWithExt(n); })))
            return MMSFUNC_E_GENERAL;
        if (name.size() <= FILENAME_LIMIT) return MMSFUNC_OK;
        if (KLIB_FAILED(makeFileName(name))) return MMSFUNC_E_GENERAL;
    }
    return MMSFUNC_E_GENERAL;
}

// The caller owns the result until it is placed in m_Items. Needs setUp to have run, since the
// item is initialized from the field collection and the folder path; a half-initialized item is
// deleted here and never handed out.
SceneItem* SceneList::newItem() {
    if (m_Fields == nullptr) return nullptr;
    SceneItem* item = new (std::nothrow) SceneItem();
    if (item == nullptr || KLIB_FAILED(item->initialize(*m_Fields, m_Dir->currentDir().c_str()))) {
        delete item;
        return nullptr;
    }
    return item;
}

// The remembered stamps go with the items: a stamp says that an item in the list already holds the
// file's content, which is no longer true once the items are gone.
void SceneList::destroyItems() {
    for (SceneItem* item : m_Items) delete item;
    m_Items.clear();
    m_OwnFiles.clear();
}

// The steps stop at the first failure, so a false result may leave the stamp partly filled and it
// must not be used.
bool SceneList::stampOf(const std::string& name, FileStamp& stamp) const {
    std::string path;
    return KLIB_SUCCEEDED(ListFileName::joinPath(path, m_Dir->currentDir(), name)) &&
           KLIB_SUCCEEDED(fsw_getModifiedTime(path.c_str(), &stamp.seconds, &stamp.nanoseconds)) &&
           KLIB_SUCCEEDED(fsw_getSize64(&stamp.size, path.c_str()));
}

void SceneList::rememberOwnFile(const std::string& name) {
    FileStamp stamp;
    // When the stamp cannot be taken, an older one is dropped as well. Left in place, it could
    // make a later folder report look like news of this list's own write.
    if (stampOf(name, stamp))
        m_OwnFiles[name] = stamp;
    else
        m_OwnFiles.erase(name);
}

bool SceneList::isOwnUnchangedFile(const std::string& name) const {
    const auto it = m_OwnFiles.find(name);
    FileStamp now;
    // True only if the list wrote the file and its stamp still matches. Any doubt, such as a file
    // that cannot be examined, gives false and so leads to a fresh read.
    return it != m_OwnFiles.end() && stampOf(name, now) && now == it->second;
}

// Counts scenes, not slots: after a removal m_Items.size() stays the same while this number drops,
// so capacity checks must use this one.
unsigned int SceneList::itemNum() const {
    unsigned int n = 0;
    for (const SceneItem* item : m_Items)
        if (item != nullptr) ++n;
    return n;
}

kerr_t SceneList::rescan() {
    const kerr_t rc = m_Dir->refresh();
    (void)m_Dir->sort(true);
    return rc;
}

// Element i belongs to the scene number with index i. A value without a string becomes an empty
// name instead of being skipped, since skipping would shift all later names to the wrong number.
std::vector<std::string> SceneList::readFileNames() const {
    std::vector<std::string> names;
    MMSAddress all = m_AddrFileName;
    all.setAnyCh(1);
    std::vector<KVariant> values;
    (void)all.getValues(MMSAddress::OPE_VALUE, values);
    for (const KVariant& v : values) names.push_back(v.toString() != nullptr ? v.toString() : "");
    return names;
}

unsigned int SceneList::entryNum() const {
    // Channels count from 0, so a highest channel of 99 means 100 entries. An unresolved address
    // gives 0, which makes writeFileName refuse every index.
    return m_AddrFileName.isResolved() ? m_AddrFileName.getChMax(1) + 1 : 0;
}

kerr_t SceneList::writeFileName(const std::string& number, const std::string& name) {
    if (!m_Impl) return MMSFUNC_E_GENERAL;
    // The return value carries either an index or a negative error, so the sign is tested before
    // the cast to unsigned.
    const kerr_t index = m_Impl->cnvNumber2Index(number);
    if (index < 0 || (unsigned int)index >= entryNum()) return MMSFUNC_E_GENERAL;
    // Works on a copy, because setCh narrows the address to one entry while the member must go on
    // standing for all of them.
    MMSAddress entry = m_AddrFileName;
    if (KLIB_FAILED(entry.setCh(1, (unsigned int)index))) return MMSFUNC_E_GENERAL;
    return entry.setValueStr(name.c_str(), 0, 1, 0, 0, 0);
}

// Takes ownership of the item on success. The first empty slot is reused before the vector grows:
// with slots 0 and 2 taken and 1 empty, the new scene goes to 1 and the handles to 0 and 2 stay
// valid.
kerr_t SceneList::addItem(SceneItem* item, CATEGORY_OF_ADDREASON reason, unsigned int* slot) {
    if (item == nullptr) return MMSFUNC_E_GENERAL;
    unsigned int at = (unsigned int)m_Items.size();
    for (unsigned int i = 0; i < m_Items.size(); ++i)
        if (m_Items[i] == nullptr) {
            at = i;
            break;
        }
    if (at == m_Items.size()) m_Items.push_back(item);
    else m_Items[at] = item;
    if (slot != nullptr) *slot = at;
    // A restored scene is not reported to the item as added; only stored and found ones are.
    if (reason == ADDREASON_STORED || reason == ADDREASON_FOUND) (void)item->added();
    // A found file does not write an entry. Its number was itself looked up in the entries, so
    // there is nothing new to record.
    if (reason == ADDREASON_STORED || reason == ADDREASON_RESTORED)
        (void)writeFileName(item->numberString(), item->fileName());
    return MMSFUNC_OK;
}

// ---- undo files ----

std::string SceneList::undoPath(CATEGORY_OF_FILEOPERATION category) const {
    return FILECACHE::MBDF::makeFullPath(m_Dir->currentDir().c_str(), getBackupFilename(category));
}

// Moves a scene's file away as the undo of the given category, while the item itself stays in the
// list for the caller to delete. The UUID has to be read first, because afterwards the file is no
// longer under its own name.
kerr_t SceneList::takeToUndo(SceneItem* item, CATEGORY_OF_FILEOPERATION category) {
    std::vector<unsigned char> uuid;
    if (isUndoCategory(category))
        uuid = containerUuid(FILECACHE::MBDF::makeFullPath(m_Dir->currentDir().c_str(), item->fileName().c_str()));
    const kerr_t rc = item->removeAndMakeBackup(category);
    // Recorded only after the file was really taken; a failed attempt leaves the UUID of the
    // earlier undo file in force.
    if (KLIB_SUCCEEDED(rc) && isUndoCategory(category)) m_UndoUuid[undoSlot(category)] = uuid;
    return rc;
}

bool SceneList::isOwnUndoFile(CATEGORY_OF_FILEOPERATION category) const {
    if (!isUndoCategory(category) || !isExistUndoFile(category)) return false;
    // The name of an undo file alone does not tell who wrote it. The UUID kept by takeToUndo must
    // match the one in the file now, and a UUID that could not be read at that time counts as not
    // ours.
    const std::vector<unsigned char>& mine = m_UndoUuid[undoSlot(category)];
    return !mine.empty() && containerUuid(undoPath(category)) == mine;
}

bool SceneList::isExistUndoFile(CATEGORY_OF_FILEOPERATION category) const {
    const char* name = getBackupFilename(category);
    // A category without a backup name has no undo file. Without this test the path would be built
    // from a missing name.
    if (name == nullptr || name[0] == '\0') return false;
    return FILECACHE::FileAccessor::isExist(undoPath(category).c_str());
}

// Works through a scratch item, since clearing undo files is an operation of SceneItem. The
// scratch item never enters m_Items, and it needs the fields, so this fails before setUp has
// stored them.
kerr_t SceneList::clearUndoFile(CATEGORY_OF_FILEOPERATION category) {
    if (m_Fields == nullptr) return MMSFUNC_E_GENERAL;
    SceneItem* scratch = newItem();
    if (scratch == nullptr) return MMSFUNC_E_GENERAL;
    const kerr_t rc = scratch->clearUndoFile(category);
    delete scratch;
    if (KLIB_SUCCEEDED(rc) && isUndoCategory(category)) m_UndoUuid[undoSlot(category)].clear();
    return rc;
}

kerr_t SceneList::clearRecallUndo() { return m_RecallUndo.clear(); }

kerr_t SceneList::clearStoreUndo() {
    const kerr_t rc = clearUndoFile(CATEGORY_STORE);
    if (KLIB_SUCCEEDED(rc)) (void)m_LastStored.clear();
    return rc;
}

// Both files are attempted even if the first fails, but the remembered number and handle are
// dropped only when both are gone, because until then an undo may still refer to them.
kerr_t SceneList::clearFileUndo() {
    const kerr_t removed = clearUndoFile(CATEGORY_REMOVE);
    const kerr_t copied = clearUndoFile(CATEGORY_COPY);
    if (KLIB_SUCCEEDED(removed) && KLIB_SUCCEEDED(copied)) {
        m_LastRemovedNumber.clear();
        (void)m_LastCopied.clear();
    }
    // Two codes are ORed together. The result serves as a success or failure test; two different
    // failures can merge into a value that is neither.
    return removed | copied;
}

kerr_t SceneList::clearAllUndo() {
    (void)clearRecallUndo();
    // The single bar does not short-circuit, so all three files are attempted whatever the others
    // return. Their order is not fixed by the language and must not matter.
    return clearUndoFile(CATEGORY_STORE) | clearUndoFile(CATEGORY_REMOVE) | clearUndoFile(CATEGORY_COPY);
}

// ---- set-up ----

kerr_t SceneList::setUp(const char* name, FieldCollection& fields, MMS::IField* sourceField,
                        MMS::IField* settingsField, const char* directory, unsigned int capacity,
                        ILibraryListObserver* observer) {
    // An existing m_Impl means the list is already set up. A second call is refused before it
    // could replace the addresses and the watching of the first.
    if (name == nullptr || directory == nullptr || capacity == 0 || m_Impl) return MMSFUNC_E_GENERAL;
    m_Impl.reset(new (std::nothrow) SceneListImplForKR());
    if (!m_Impl) return MMSFUNC_E_GENERAL;
    (void)m_Impl->initializeBank(&m_Bank, name);
    (void)m_Impl->initializeAddressFileName(m_AddrFileName, m_Bank, fields);
    (void)m_Impl->initializeAddressDataType(m_AddrDataType, m_Bank, fields);
    (void)m_Impl->initializeAddressProtect(m_AddrProtect, m_Bank, fields);
    (void)m_Impl->initializeAddressTitle(m_AddrTitle, m_Bank, fields);
    (void)m_Impl->initializeAddressComment(m_AddrComment, m_Bank, fields);
    (void)m_Impl->initializeAddressYear(m_AddrYear, m_Bank, fields);
    (void)m_Impl->initializeAddressMonth(m_AddrMonth, m_Bank, fields);
    (void)m_Impl->initializeAddressDay(m_AddrDay, m_Bank, fields);
    (void)m_Impl->initializeAddressHour(m_AddrHour, m_Bank, fields);
    (void)m_Impl->initializeAddressMinute(m_AddrMinute, m_Bank, fields);
    (void)m_Impl->initializeAddressSecond(m_AddrSecond, m_Bank, fields);
    (void)m_Impl->initializeAddresses(m_Bank, fields);
    // The fields have to be stored, and the folder path set, before the undo files are cleared at
    // the end: clearUndoFile makes its scratch item from both. Undo files left in the folder from
    // earlier use thus do not survive a set-up.
    m_Fields = &fields;
    m_Capacity = capacity;
    m_Observer = observer;
    m_Items.reserve(capacity);
    m_Dir->setName(name);
    (void)m_Dir->setBasePath(directory, capacity + 101);
    (void)m_Dir->sort(true);
    // Registers this object as listener, so from here on reports can come in through
    // onDirStatusChanged and the object must stay at its address until watching stops.
    if (!m_Dir->isWatching()) (void)m_Dir->startWatching(this, false);
    (void)m_RecallSafe.initialize(RecallSafe::RECALL_FILTER_SCENE, fields, sourceField, settingsField);
    (void)m_Isolate.initialize(Isolate::ISOLATE_FILTER_SCENE, fields, sourceField, settingsField);
    (void)m_GlobalPaste.initialize(fields, sourceField, nullptr);
    (void)m_RecallUndo.initialize(&fields);
    (void)m_RecallUndo.clear();
    (void)clearUndoFile(CATEGORY_STORE);
    (void)clearUndoFile(CATEGORY_REMOVE);
    (void)clearUndoFile(CATEGORY_COPY);
    return MMSFUNC_OK;
}

// Loads the scenes the name entries list, then cleans the folder, then makes backup copies. The
// returned code covers the refresh and the cleaning only; failures while copying to the backup
// folder are ignored.
kerr_t SceneList::initialize(const char* name, FieldCollection& fields, MMS::IField* sourceField,
                             MMS::IField* settingsField, const char* directory, unsigned int capacity,
                             ILibraryListObserver* observer) {
    const kerr_t rc = setUp(name, fields, sourceField, settingsField, directory, capacity, observer);
    if (KLIB_FAILED(rc)) return rc;
    const kerr_t refreshed = refresh();
    const kerr_t garbage = clearGarbageFiles();
    (void)makeBackupFolder(m_Dir->currentDir().c_str());
    // Done after the cleaning, so that files just moved out or removed do not get a backup copy.
    for (const FILECACHE::VDirTreeItem* entry : *m_Dir)
        if (entry->isFile()) (void)copyToBackupFile(m_Dir->currentDir().c_str(), entry->name().c_str());
    return refreshed | garbage;
}

// An alternative to initialize that lets each listed file be converted while it is imported. The
// list is rebuilt from nothing, so items are simply appended and no slots are kept from before.
kerr_t SceneList::convert(const char* name, FieldCollection& fields, MMS::IField* sourceField,
                          MMS::IField* settingsField, const char* directory, unsigned int capacity,
                          ILibraryListObserver* observer, ILibraryProgress* progress) {
    kerr_t rc = setUp(name, fields, sourceField, settingsField, directory, capacity, observer);
    if (KLIB_FAILED(rc)) return rc;
    (void)rescan();
    destroyItems();
    const std::vector<std::string> names = readFileNames();
    std::string prepared;
    bool anyConverted = false;
    // Runs over the whole capacity, past the end of the names if need be, so that progress
    // advances once per possible scene: a capacity of 100 with 3 names still gives 100 steps.
    for (unsigned int i = 0; i < m_Capacity; ++i) {
        if (progress != nullptr) (void)progress->doProgress(nullptr, nullptr, false);
        if (i >= names.size() || names[i].empty()) continue;
        std::string path;
        if (KLIB_FAILED(ListFileName::joinPath(path, m_Dir->currentDir(), names[i]))) continue;
        // The spare name is made only when needed and kept until a conversion uses it up. If the
        // first file needs no conversion and the second does, both are offered the same name and
        // the third gets a new one. correctFileName sees the scenes appended so far.
        if (prepared.empty()) {
            (void)makeFileName(prepared);
            if (KLIB_FAILED(correctFileName(prepared))) return MMSFUNC_E_GENERAL;
        }
        SceneItem* scene = newItem();
        if (scene == nullptr) return MMSFUNC_E_GENERAL;
        bool converted = false;
        const std::string number = m_Impl->cnvIndex2Number(i, m_Bank);
        if (KLIB_FAILED(scene->importFromFileForConvert(number.c_str(), names[i].c_str(), converted,
                                                        prepared.c_str(), false))) {
            delete scene;
            continue;
        }
        m_Items.push_back(scene);
        if (converted) {
            prepared.clear();
            anyConverted = true;
        }
    }
    // Conversion can change file names, so the entries are rewritten from the items first. The
    // cleaning below goes by the entries and would otherwise take the converted files for unlisted
    // ones.
    if (anyConverted) (void)compensateMMS();
    (void)rescan();
    return clearGarbageFiles();
}

// ---- refresh, status and entries ----

kerr_t SceneList::refresh() {
    (void)rescan();
    // The handles a page or a question holds still name their scenes.
    ListSlots<SceneItem> slots(m_Items);
    // The slot keeper above was made from the old items and must come before this line, since the
    // old slots and names are gone afterwards.
    destroyItems();
    if (!m_Impl) return MMSFUNC_E_GENERAL;
    slots.begin(m_Items);
    kerr_t rc = MMSFUNC_OK;
    const std::vector<std::string> names = readFileNames();
    for (unsigned int i = 0; i < m_Capacity && i < names.size(); ++i) {
        if (names[i].empty()) continue;
        // Entries may come from a connected console: one that would lead
        // out of the bank folder is left alone.
        std::string path;
        if (KLIB_FAILED(ListFileName::joinPath(path, m_Dir->currentDir(), names[i]))) {
            K_LOG("[E] SceneList::refresh - file name entry %u refused!\n", i);
            continue;
        }
        SceneItem* scene = newItem();
        // Running out of items ends the loop but not the method: the slots are still finished and
        // the rows rewritten, so the scenes read so far form a usable list.
        if (scene == nullptr) {
            rc = MMSFUNC_E_GENERAL;
            break;
        }
        // The number comes from the position of the entry, not from the file, so the entries
        // decide which number a scene has after a refresh.
        const std::string number = m_Impl->cnvIndex2Number(i, m_Bank);
        if (KLIB_FAILED(scene->importFromFile(number.c_str(), names[i].c_str(), false))) {
            // A file still to come (a synchronisation under way) is no fault;
            // one there that cannot be read is, and a compensation after this
            // would drop the number's name.
            if (FILECACHE::FileAccessor::isExist(path.c_str()))
                K_LOG("[W] SceneList::refresh - %s: %s names %s, which cannot be read; left out\n",
                      m_Dir->name().c_str(), number.c_str(), KLIB::LogText(names[i].c_str()).c_str());
            delete scene;
            continue;
        }
        // From here the list owns the scene. The file name is passed along so that a scene known
        // before can return to its old slot.
        slots.place(m_Items, names[i], scene);
    }
    slots.finish(m_Items);
    (void)refreshSceneStatus();
    return rc;
}

namespace {

// In the order of SceneList::statusAddresses.
KVariant StatusRow::* const kStatusValues[] = {&StatusRow::dataType, &StatusRow::protect, &StatusRow::title,
                                               &StatusRow::comment,  &StatusRow::year,    &StatusRow::month,
                                               &StatusRow::day,      &StatusRow::hour,    &StatusRow::minute,
                                               &StatusRow::second};

}  // namespace

// The order must match kStatusValues, because the two are paired by position. At index 4 both give
// the year; moving one side alone would write years into another field.
std::array<const MMSAddress*, 10> SceneList::statusAddresses() const {
    return {&m_AddrDataType, &m_AddrProtect, &m_AddrTitle, &m_AddrComment, &m_AddrYear,
            &m_AddrMonth,    &m_AddrDay,     &m_AddrHour,  &m_AddrMinute,  &m_AddrSecond};
}

// Rewrites every row in one pass, one field at a time over all rows, which takes ten writes
// instead of ten per scene. Rows without a scene receive the defaults, so leftovers of removed
// scenes disappear.
kerr_t SceneList::refreshSceneStatus() {
    if (!m_Impl) return MMSFUNC_E_GENERAL;
    const unsigned int n = m_Capacity;
    std::vector<StatusRow> rows(n);
    std::vector<std::string> files(n);
    for (const SceneItem* scene : m_Items) {
        if (scene == nullptr) continue;
        const kerr_t index = m_Impl->cnvNumber2Index(scene->numberString());
        // A scene whose number has no index in the bank stays in the list but gets no row. If two
        // scenes share a number, the one in the later slot is shown, the same choice sceneOfRow
        // makes.
        if (index < 0 || (unsigned int)index >= n) continue;
        rows[index] = statusRowOf(scene);
        files[index] = scene->fileName();
    }
    const std::array<const MMSAddress*, 10> addresses = statusAddresses();
    for (size_t c = 0; c < addresses.size(); ++c) {
        std::vector<KVariant> values;
        values.reserve(n);
        for (const StatusRow& row : rows) values.push_back(row.*kStatusValues[c]);
        MMSAddress all = *addresses[c];
        all.setAnyCh(1);
        (void)all.setValues(values, 0, 1, 0, 0, 0);
    }
    (void)m_Impl->refreshSceneStatus(n, m_Items);
    // Remembers which file each row shows. Its size equals the capacity from now on, which tells
    // refreshSceneStatusOf that a full pass has been made.
    m_StatusFiles.swap(files);
    return MMSFUNC_OK;
}

// The index must be below the capacity, with m_Impl and m_StatusFiles already in place;
// refreshSceneStatusOf checks this for its rows. A null scene blanks the row and its remembered
// file.
void SceneList::writeStatusRow(unsigned int index, const SceneItem* scene) {
    const StatusRow row = statusRowOf(scene);
    const std::array<const MMSAddress*, 10> addresses = statusAddresses();
    for (size_t c = 0; c < addresses.size(); ++c) {
        MMSAddress at = *addresses[c];
        if (KLIB_SUCCEEDED(at.setCh(1, index))) (void)at.setValue(row.*kStatusValues[c], 0, 1, 0, 0, 0);
    }
    (void)m_Impl->refreshSceneStatusRow(index, scene);
    m_StatusFiles[index] = scene != nullptr ? scene->fileName() : std::string();
}

// Deliberately goes on after a match, so the last slot wins as it does in the full refresh.
// Stopping at the first would make a row depend on which of the two wrote it.
const SceneItem* SceneList::sceneOfRow(unsigned int index) const {
    const SceneItem* shown = nullptr;
    for (const SceneItem* scene : m_Items)
        if (scene != nullptr && m_Impl->cnvNumber2Index(scene->numberString()) == (kerr_t)index) shown = scene;
    return shown;
}

// A store, an edit or a file coming or going touches the rows of one file:
// rewriting those keeps a change's cost apart from the bank's size.
kerr_t SceneList::refreshSceneStatusOf(const char* fileName) {
    // Falls back to the full pass when no file is given or when none has been made yet, since the
    // remembered files are then missing or of another size.
    if (fileName == nullptr || !m_Impl || m_StatusFiles.size() != m_Capacity) return refreshSceneStatus();
    // Collects the rows that showed the file and the row it belongs to now. A scene moved from
    // index 4 to 9 gives rows 4 and 9; a removed one gives only its old row. The search for the
    // index avoids writing a row twice when nothing moved.
    std::vector<unsigned int> rows;
    for (unsigned int i = 0; i < m_Capacity; ++i)
        if (m_StatusFiles[i] == fileName) rows.push_back(i);
    const unsigned int slot = findByName(fileName);
    if (slot != ListItemHandle::INDEX_NONE) {
        const kerr_t index = m_Impl->cnvNumber2Index(m_Items[slot]->numberString());
        if (index >= 0 && (unsigned int)index < m_Capacity &&
            std::find(rows.begin(), rows.end(), (unsigned int)index) == rows.end())
            rows.push_back((unsigned int)index);
    }
    // Each row is asked anew who owns it, because another scene may have taken over the number the
    // file had.
    for (unsigned int row : rows) writeStatusRow(row, sceneOfRow(row));
    return MMSFUNC_OK;
}

// Makes the name entries follow the items, the reverse of refresh. Any number without a loaded
// scene loses its name, so this must run only when m_Items is complete.
kerr_t SceneList::compensateMMS() {
    if (!m_Impl) return MMSFUNC_E_GENERAL;
    std::vector<KVariant> names(m_Capacity, KVariant("", 1));
    for (const SceneItem* scene : m_Items) {
        if (scene == nullptr) continue;
        const kerr_t index = m_Impl->cnvNumber2Index(scene->numberString());
        if (index < 0 || (unsigned int)index >= m_Capacity) continue;
        // Cut to what an entry can keep. Names from correctFileName already fit, so this matters
        // for files named elsewhere.
        const std::string name = scene->fileName().substr(0, FILENAME_LIMIT);
        names[index] = KVariant(name.c_str(), (unsigned int)name.size());
    }
    // A name changed here reaches a linked peer: each one is told.
    const std::vector<std::string> before = readFileNames();
    for (unsigned int i = 0; i < m_Capacity && i < before.size(); ++i) {
        const char* now = names[i].toString() != nullptr ? names[i].toString() : "";
        if (before[i] != now)
            K_LOG("[i] SceneList::compensateMMS - %s: %s named %s, now %s\n", m_Dir->name().c_str(),
                  m_Impl->cnvIndex2Number(i, m_Bank).c_str(), KLIB::LogText(before[i].c_str()).c_str(),
                  KLIB::LogText(now).c_str());
    }
    MMSAddress all = m_AddrFileName;
    all.setAnyCh(1);
    (void)all.setValues(names, 0, 1, 0, 0, 0);
    return MMSFUNC_OK;
}

// Here the entry wins and the scene follows: the scene named at this index takes over its number.
// An index without an entry, an empty name or a file that is not loaded is no error and changes
// nothing.
kerr_t SceneList::compensateSceneItem(unsigned int index) {
    if (index >= m_Capacity || !m_Impl) return MMSFUNC_E_GENERAL;
    const std::vector<std::string> names = readFileNames();
    if (index >= names.size()) return MMSFUNC_OK;
    const unsigned int slot = findByName(names[index]);
    if (names[index].empty() || slot == ListItemHandle::INDEX_NONE) return MMSFUNC_OK;
    const std::string number = m_Impl->cnvIndex2Number(index, m_Bank);
    SceneItem* scene = m_Items[slot];
    // Only a real change is announced. The notification rewrites both the row the scene leaves and
    // the one it enters.
    if (scene->numberString() != number) {
        (void)scene->changeNumber(number.c_str());
        (void)notifyLibraryAction(scene->fileName().c_str(), ACTION_MODIFIED, 0);
    }
    return MMSFUNC_OK;
}

// Goes by the entries and not by m_Items, so a listed file that failed to load is kept. Other
// plain files in the folder count as garbage whatever their extension. Names are gathered first,
// because the folder's list must not change while it is walked.
kerr_t SceneList::clearGarbageFiles() {
    const std::vector<std::string> names = readFileNames();
    // Entries beyond the capacity do not protect a file, in line with refresh, which does not load
    // them either.
    const size_t named = names.size() < m_Capacity ? names.size() : m_Capacity;
    std::vector<std::string> garbage;
    for (const FILECACHE::VDirTreeItem* entry : *m_Dir) {
        if (!entry->isFile()) continue;
        bool kept = false;
        for (size_t i = 0; i < named && !kept; ++i) kept = names[i] == entry->name();
        if (!kept) garbage.push_back(entry->name());
    }
    bool rescanNeeded = false;
    for (const std::string& name : garbage) {
        // A whole scene file that no number names may be the only copy of a
        // scene whose number never reached the list: it is kept.
        if (isSceneFileName(name)) {
            // False means that the file was not moved away, and the removal below then applies to
            // it.
            if (keepUnlisted(name)) {
                rescanNeeded = true;
                continue;
            }
            K_LOG("[W] SceneList::clearGarbageFiles - %s: %s is named by no scene; removed\n", m_Dir->name().c_str(),
                  KLIB::LogText(name.c_str()).c_str());
        }
        if (!hasWildcard(name)) {
            (void)m_Dir->remove(name.c_str(), false);
            continue;
        }
        // The folder takes names as patterns: such a name could match a
        // scene's file, so it is removed by its path.
        std::string path;
        if (KLIB_SUCCEEDED(ListFileName::joinPath(path, m_Dir->currentDir(), name)))
            (void)FILECACHE::FileAccessor::remove(path.c_str(), false);
        rescanNeeded = true;
    }
    // Needed after a file was moved or removed by its path, which bypasses the folder object and
    // leaves its list out of date.
    if (rescanNeeded) (void)rescan();
    return MMSFUNC_OK;
}

// Takes names that start with TMP and three digits and hold no underscore. "TMP123" and
// "TMP123.rv8s" pass, "TMP12" is too short, and "TMP123_a.rv8s" is refused, so it can still count
// as a scene file.
bool SceneList::isTemporaryName(const std::string& name) {
    if (name.size() < 6 || name.compare(0, 3, "TMP") != 0) return false;
    for (size_t i = 3; i < 6; ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    // "TMP123_<name>" is a whole received file that could not take its name.
    return name.find('_') == std::string::npos;
}

// Only the text after the last dot counts, and its case matters: "a.b.rv8s" is a scene file name,
// "a.RV8S" is not. A temporary name is refused even with the right extension.
bool SceneList::isSceneFileName(const std::string& name) {
    const std::string::size_type dot = name.rfind('.');
    return !isTemporaryName(name) && dot != std::string::npos && name.compare(dot + 1, std::string::npos, EXTENSION) == 0;
}

// Moves an unlisted scene file to the folder for such files. Without a folder set, or when any
// step up to the rename fails, the answer is false and the file is left where it was for the
// caller to deal with.
bool SceneList::keepUnlisted(const std::string& name) {
    std::string from, to;
    if (m_Unlisted.empty() || KLIB_FAILED(ListFileName::joinPath(from, m_Dir->currentDir(), name)) ||
        KLIB_FAILED(ListFileName::joinPath(to, m_Unlisted, name)))
        return false;
    // A file that is no scene (or part of one) is no user's scene to get back.
    if (!SceneItem::isWholeSceneFile(from.c_str())) return false;
    (void)FILECACHE::FileAccessor::makeDir(m_Unlisted.c_str());
    // The result of making the folder is not looked at, since a missing folder shows up here as a
    // failed rename. The folder's bounds are applied only after the move, so that the new file is
    // counted as well.
    if (KLIB_FAILED(FILECACHE::FileAccessor::rename(from.c_str(), to.c_str()))) return false;
    K_LOG("[W] SceneList::clearGarbageFiles - %s: %s is named by no scene; kept in %s\n", m_Dir->name().c_str(),
          KLIB::LogText(name.c_str()).c_str(), KLIB::LogText(m_Unlisted.c_str()).c_str());
    (void)fsw_boundKeptFolder(m_Unlisted.c_str(), m_UnlistedMaxFiles, m_UnlistedMaxBytes);
    return true;
}

// ---- taking out, store, recall ----

kerr_t SceneList::doRemove(const ListItemHandle& handle, CATEGORY_OF_FILEOPERATION category) {
    // The common part of remove, copy and a replacing store. It blanks the number's entry, moves
    // the file to the undo of the category and frees the item, in that order, because the entry is
    // found through the item's number.
    SceneItem* scene = item(handle);
    if (scene == nullptr) return MMSFUNC_E_GENERAL;
    (void)writeFileName(scene->numberString(), "");
    // On failure the item stays in its slot although its entry is already blank. A caller that
    // wants the number kept must write the name again, as store does.
    const kerr_t rc = takeToUndo(scene, category);
    if (KLIB_FAILED(rc)) return rc;
    m_OwnFiles.erase(scene->fileName());
    delete scene;
    // The slot is emptied, not erased, so that later scenes keep their index. The name for the
    // notification comes from the handle, because the item is gone by then.
    m_Items[handle.index()] = nullptr;
    (void)notifyLibraryAction(handle.fileName().c_str(), ACTION_LIST_CHANGED, 0);
    return MMSFUNC_OK;
}

// Writes a new file under a fresh name even when the number is taken, then swaps it in. Older undo
// data is given up on the way, and the scene replaced becomes the new store undo.
kerr_t SceneList::store(const char* number, const char* title, const char* comment, const char* owner,
                        unsigned int source, unsigned int tag, ExternalOutput* output, const ExternalInput* input) {
    if (number == nullptr || title == nullptr || m_Fields == nullptr) return MMSFUNC_E_GENERAL;
    // Asked before anything is touched, so a refused store leaves undo data, files and entries
    // alone.
    if (!isOperatable()) return LIST_E_REFUSED;
    std::string name;
    if (KLIB_FAILED(makeFileName(name))) return MMSFUNC_E_GENERAL;
    // Kept as a handle, since it is used for the capacity test, for taking the old scene out and
    // for putting its name back if that fails. With a capacity of 100 and 100 scenes, replacing
    // counts 99 and goes on, while a new number counts 100 and is refused.
    const ListItemHandle replaced = find(number);
    const bool replacing = replaced.isValid();
    // The capacity is checked before any undo is given up; the scene the
    // store replaces counts as free.
    if (itemNum() - (replacing ? 1u : 0u) >= m_Capacity) return LIST_E_REFUSED;
    if (replacing) {
        const kerr_t cleared = clearFileUndo();
        if (KLIB_FAILED(cleared)) return cleared;
        // The recall undo survives only if the scene being replaced is the one last recalled or
        // stored.
        if (lastSceneItem() != replaced) (void)m_RecallUndo.clear();
    } else {
        // With no scene to replace, this store leaves nothing for a store undo, so the old undo
        // file is cleared here. All three files are attempted before any failure is returned.
        const kerr_t stored = clearUndoFile(CATEGORY_STORE);
        if (KLIB_SUCCEEDED(stored)) (void)m_LastStored.clear();
        (void)m_RecallUndo.clear();
        const kerr_t removed = clearUndoFile(CATEGORY_REMOVE);
        const kerr_t copied = clearUndoFile(CATEGORY_COPY);
        if (KLIB_SUCCEEDED(removed) && KLIB_SUCCEEDED(copied)) {
            m_LastRemovedNumber.clear();
            (void)m_LastCopied.clear();
        }
        if (KLIB_FAILED(stored) || KLIB_FAILED(removed) || KLIB_FAILED(copied)) return stored | removed | copied;
    }
    if (KLIB_FAILED(correctFileName(name))) return MMSFUNC_E_GENERAL;
    (void)notifyLibraryAction(name.c_str(), ACTION_STORE_BEGIN, tag);
    // The new scene is written before the one it replaces is taken out, so
    // that a failing store leaves the number as it was.
    SceneItem* scene = newItem();
    if (scene == nullptr) return MMSFUNC_E_GENERAL;
    if (KLIB_FAILED(scene->store(name.c_str(), number, title, comment, owner, source, tag, output, input))) {
        delete scene;
        return MMSFUNC_E_GENERAL;
    }
    // The folder reports the new file later: the item already holds it.
    rememberOwnFile(name);
    KLIB::stopPoint("store:", number);
    if (replacing) {
        // Must come before addItem: doRemove blanks the number's entry and would otherwise wipe
        // the name of the new scene. Until this succeeds the new item is owned here, so the
        // failure path deletes its file and the item, then restores the old name.
        const kerr_t rc = doRemove(replaced, CATEGORY_STORE);
        if (KLIB_FAILED(rc)) {
            (void)scene->removeFile();
            delete scene;
            (void)writeFileName(number, replaced.fileName());
            return rc;
        }
    }
    (void)addItem(scene, ADDREASON_STORED);
    // Looked up again, because addItem may have put the scene into any free slot. The value 2
    // makes lastSceneItem answer with this handle.
    m_LastStored = find(number);
    m_LastOperation = 2;
    (void)notifyLibraryAction(scene->fileName().c_str(), ACTION_STORE_END, tag);
    return MMSFUNC_OK;
}

// Brackets the recall with a begin and an end notification; the end is sent for a failed recall
// too, so an observer can rely on the pair. An unknown scene returns before either is sent.
kerr_t SceneList::recall(const ListItemHandle& handle, unsigned int tag, ExternalOutput* output,
                         const ExternalInput* input) {
    SceneItem* scene = item(handle);
    if (scene == nullptr) return SCENELIST_E_NO_ITEM;
    (void)m_RecallUndo.willRecall();
    const std::string name = scene->fileName();
    (void)notifyLibraryAction(name.c_str(), ACTION_RECALL_BEGIN, tag);
    const kerr_t rc = recallCore(scene, handle, tag, output, input);
    (void)notifyLibraryAction(name.c_str(), ACTION_RECALL_END, tag);
    return rc;
}

// The scene is exported to the recall undo's cache before the recall itself, while the current
// state is still untouched.
kerr_t SceneList::recallCore(SceneItem* scene, const ListItemHandle& handle, unsigned int tag,
                             ExternalOutput* output, const ExternalInput* input) {
    (void)scene->exportScene(m_RecallUndo.fieldCache(), tag);
    // The two filters are passed together or not at all: if only one is in use, the scene still
    // receives both.
    const bool filtered = m_RecallSafe.isUsed() || m_Isolate.isUsed();
    const kerr_t rc = scene->recall(filtered ? &m_RecallSafe : nullptr, filtered ? &m_Isolate : nullptr, nullptr,
                                    tag, output, input);
    // A failed recall leaves the last scene as it was, so lastSceneItem keeps naming one that was
    // really recalled or stored.
    if (KLIB_SUCCEEDED(rc)) {
        m_LastRecalled = handle;
        m_LastOperation = 1;
    }
    return rc;
}

// Both caches are refreshed even if the first fails, since the single bar evaluates both sides.
kerr_t SceneList::refreshFilterCache(const ExternalInput* input) {
    return m_RecallSafe.refresh() | m_Isolate.refresh(input);
}

// Numbers are compared as text, so "1" and "001" are different. The first slot with the number is
// taken; a null or unknown number gives a handle that is not valid.
ListItemHandle SceneList::find(const char* number) const {
    ListItemHandle handle;
    if (number == nullptr) return handle;
    for (unsigned int i = 0; i < m_Items.size(); ++i)
        if (m_Items[i] != nullptr && m_Items[i]->numberString() == number) {
            (void)handle.set(i, m_Items[i]->fileName());
            break;
        }
    return handle;
}

// A number already in use is refused, the scene's own included. The name entries are not written
// here; the notification moves the scene's row on the display.
kerr_t SceneList::changeNumber(const ListItemHandle& handle, const char* number) {
    SceneItem* scene = item(handle);
    if (scene == nullptr || find(number).isValid()) return MMSFUNC_E_GENERAL;
    if (KLIB_FAILED(scene->changeNumber(number))) return MMSFUNC_E_GENERAL;
    (void)notifyLibraryAction(scene->fileName().c_str(), ACTION_MODIFIED, 0);
    return MMSFUNC_OK;
}

// ---- info edits ----

kerr_t SceneList::beginEditPrm(const ListItemHandle& handle) {
    // Opens a series of edits, during which setInfoPrm stays silent and endEditPrm sends one
    // notification for them all. The flag belongs to the whole list, not to one handle.
    SceneItem* scene = item(handle);
    if (scene == nullptr) return MMSFUNC_E_GENERAL;
    if (!isOperatable()) return LIST_E_REFUSED;
    if (!scene->isCurrentDataCached()) (void)scene->cacheCurrentData();
    m_Editing = true;
    return MMSFUNC_OK;
}

kerr_t SceneList::setInfoPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,
                             unsigned int indexCount, const KVariant& value, unsigned int source) {
    if (!isOperatable()) return LIST_E_REFUSED;
    if (address == nullptr) return MMSFUNC_E_GENERAL;
    SceneItem* scene = item(handle);
    if (scene == nullptr) return MMSFUNC_E_GENERAL;
    const kerr_t rc = scene->setInfoPrm(address, indices, indexCount, value, source);
    // Inside a series the row refresh and the observer call are put off until endEditPrm, which
    // saves one of each per edited field.
    if (!m_Editing) (void)notifyLibraryAction(scene->fileName().c_str(), ACTION_MODIFIED, 0);
    return rc;
}

kerr_t SceneList::setInfoStringPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,
                                   unsigned int indexCount, const char* text, unsigned int source) {
    // A null text is taken as an empty one. The length passed on includes the terminator, so "abc"
    // is set with 4.
    const std::string t = text != nullptr ? text : "";
    KVariant value;
    (void)value.setString(t.c_str(), (unsigned int)t.size() + 1);
    return setInfoPrm(handle, address, indices, indexCount, value, source);
}

kerr_t SceneList::endEditPrm(const ListItemHandle& handle) {
    SceneItem* scene = item(handle);
    if (scene == nullptr) return MMSFUNC_E_GENERAL;
    if (!isOperatable()) return LIST_E_REFUSED;
    // Without an open series there is nothing left to announce, but the data is still flushed
    // below. The flag is cleared before the flush, so a failing write does not leave later edits
    // silent.
    if (m_Editing) (void)notifyLibraryAction(scene->fileName().c_str(), ACTION_MODIFIED, 0);
    m_Editing = false;
    return KLIB_FAILED(scene->flushToFile(0)) ? MMSFUNC_E_GENERAL : MMSFUNC_OK;
}

// ---- copy and remove ----

kerr_t SceneList::copy(ISceneList& source, const char* sourceNumber, const char* number, bool move) {
    // Copies at file level and then loads the copy as a scene of this list, so the source may be
    // another list. A move is a copy whose source is removed at the very end, which keeps the
    // source in place when an earlier step fails.
    if (!isOperatable()) return LIST_E_REFUSED;
    // Both handles are taken before anything changes. Removing the target only empties its slot,
    // so the source handle remains valid even within one list.
    const ListItemHandle from = source.find(sourceNumber);
    const ListItemHandle target = find(number);
    if (!from.isValid() || number == nullptr || (&source == this && from == target)) return MMSFUNC_E_GENERAL;
    // Checked before the target is given up; the target counts as free.
    if (!move && itemNum() - (target.isValid() ? 1u : 0u) >= m_Capacity) return LIST_E_REFUSED;
    if (target.isValid()) {
        const kerr_t rc = doRemove(target, CATEGORY_COPY);
        if (KLIB_FAILED(rc)) return rc;
    }
    // The store undo belongs to the state before this operation and is given up. If its file
    // cannot be cleared, the copy ends here.
    const kerr_t stored = clearUndoFile(CATEGORY_STORE);
    if (KLIB_FAILED(stored)) return stored;
    (void)m_LastStored.clear();
    std::string name;
    if (KLIB_FAILED(makeFileName(name)) || KLIB_FAILED(correctFileName(name))) return MMSFUNC_E_GENERAL;
    // joinPath checks both names before the copy, which matters for the source name, as that comes
    // from another list object.
    std::string fromPath, toPath;
    if (KLIB_FAILED(ListFileName::joinPath(fromPath, source.currentDir(), from.fileName())) ||
        KLIB_FAILED(ListFileName::joinPath(toPath, m_Dir->currentDir(), name)) ||
        KLIB_FAILED(FILECACHE::FileAccessor::copy(fromPath.c_str(), toPath.c_str())))
        return MMSFUNC_E_GENERAL;
    if (KLIB_FAILED(copyToBackupFile(m_Dir->currentDir().c_str(), name.c_str()))) return MMSFUNC_E_GENERAL;
    SceneItem* scene = newItem();
    if (scene == nullptr) return MMSFUNC_E_GENERAL;
    (void)scene->importFromFile(number, name.c_str(), false);
    (void)addItem(scene, ADDREASON_STORED);
    m_LastCopied = find(number);
    m_LastFileOperation = 2;
    if (move) (void)source.remove(from);
    (void)notifyLibraryAction(name.c_str(), ACTION_LIST_CHANGED, 0);
    return MMSFUNC_OK;
}

kerr_t SceneList::remove(const ListItemHandle& handle) {
    if (!isOperatable()) return LIST_E_REFUSED;
    const SceneItem* scene = item(handle);
    // Number and name are copied out first, because doRemove deletes the item. A stale handle
    // gives an empty number here and is then refused by doRemove.
    const std::string number = scene != nullptr ? scene->numberString() : std::string();
    const std::string name = handle.fileName();
    const kerr_t rc = doRemove(handle, CATEGORY_REMOVE);
    if (KLIB_FAILED(rc)) return rc;
    m_LastFileOperation = 1;
    m_LastRemovedNumber = number;
    // A removal ends the chance to undo the last store. By now the scene is already out of the
    // list, so a failure returned here does not mean that it is still there.
    const kerr_t stored = clearUndoFile(CATEGORY_STORE);
    if (KLIB_FAILED(stored)) return stored;
    (void)m_LastStored.clear();
    (void)notifyLibraryAction(name.c_str(), ACTION_LIST_CHANGED, 0);
    return MMSFUNC_OK;
}

// ---- reads and small operations ----

kerr_t SceneList::exportSceneData(const ListItemHandle& handle, unsigned int fieldIndex, FieldCache& cache) {
    // This and the similar calls below pass through to the item. With a stale handle, those that
    // return a status fail, and the plain queries answer with an empty text or false.
    SceneItem* scene = item(handle);
    return scene != nullptr ? scene->exportSceneData(fieldIndex, cache) : MMSFUNC_E_GENERAL;
}

kerr_t SceneList::exportSceneInfoData(const ListItemHandle& handle, FieldCache& cache) {
    SceneItem* scene = item(handle);
    return scene != nullptr ? scene->exportSceneInfoData(cache) : MMSFUNC_E_GENERAL;
}

kerr_t SceneList::importSceneInfoData(const ListItemHandle& handle, const FieldCache& cache) {
    SceneItem* scene = item(handle);
    return scene != nullptr ? scene->importSceneInfoData(cache) : MMSFUNC_E_GENERAL;
}

kerr_t SceneList::refreshGlobalPasteCache(bool all) {
    (void)m_GlobalPaste.refresh(all);
    return MMSFUNC_OK;
}

kerr_t SceneList::globalPaste(const ListItemHandle& handle) {
    SceneItem* scene = item(handle);
    if (scene == nullptr) return MMSFUNC_E_GENERAL;
    if (!isOperatable()) return LIST_E_REFUSED;
    // Works from the scene's file, given by its full path, and not from the loaded item.
    return m_GlobalPaste.paste(
        FILECACHE::MBDF::makeFullPath(m_Dir->currentDir().c_str(), scene->fileName().c_str()).c_str());
}

std::string SceneList::fileName(const ListItemHandle& handle) const {
    const SceneItem* scene = item(handle);
    return scene != nullptr ? scene->fileName() : std::string();
}

kerr_t SceneList::dateTime(const ListItemHandle& handle, FILECACHE::FileAccessor::DateTime& result,
                           bool local) const {
    const SceneItem* scene = item(handle);
    return scene != nullptr ? scene->dateTime(result, local) : MMSFUNC_E_GENERAL;
}

kerr_t SceneList::getInfoPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,
                             unsigned int indexCount, KVariant& value, unsigned int source) const {
    if (address == nullptr) return MMSFUNC_E_GENERAL;
    const SceneItem* scene = item(handle);
    return scene != nullptr ? scene->getInfoPrm(address, indices, indexCount, value, source) : MMSFUNC_E_GENERAL;
}

bool SceneList::isDirty(const ListItemHandle& handle, unsigned int option, bool clear) {
    SceneItem* scene = item(handle);
    return scene != nullptr && scene->isDirty(option, clear);
}

bool SceneList::isValid(const ListItemHandle& handle) const {
    const SceneItem* scene = item(handle);
    return scene != nullptr && scene->isValid();
}

std::string SceneList::currentDir() const { return m_Impl ? m_Dir->currentDir() : std::string(); }

std::string SceneList::numberString(const ListItemHandle& handle) const {
    const SceneItem* scene = item(handle);
    return scene != nullptr ? scene->numberString() : std::string();
}

// Turns a slot index into a handle. Callers that walk the slots must expect invalid handles for
// the empty ones.
ListItemHandle SceneList::item(unsigned int index) const { return handleOf(index); }

// Depends on the values set by recallCore (1) and store (2). The handle may name a scene removed
// since; item() then answers null for it.
ListItemHandle SceneList::lastSceneItem() const {
    if (m_LastOperation == 1) return m_LastRecalled;
    if (m_LastOperation == 2) return m_LastStored;
    return ListItemHandle();
}

bool SceneList::isCurrentDataCached(const ListItemHandle& handle) const {
    const SceneItem* scene = item(handle);
    return scene != nullptr && scene->isCurrentDataCached();
}

kerr_t SceneList::cacheCurrentData(const ListItemHandle& handle) {
    SceneItem* scene = item(handle);
    return scene != nullptr ? scene->cacheCurrentData() : MMSFUNC_E_GENERAL;
}

kerr_t SceneList::uncacheCurrentData(const ListItemHandle& handle) {
    SceneItem* scene = item(handle);
    return scene != nullptr ? scene->uncacheCurrentData() : MMSFUNC_E_GENERAL;
}

kerr_t SceneList::cyclicCheck(unsigned int) {
    (void)m_Dir->checkModification();
    return MMSFUNC_OK;
}

kerr_t SceneList::startCheck() { return m_Dir->startWatching(this, true); }

kerr_t SceneList::stopCheck() { return m_Dir->stopWatching(); }

// Empties the bank folder and rebuilds the list. With keepFileNames the entries go on naming the
// files, so the numbers keep their names although the list has no scenes for them.
kerr_t SceneList::clearAllItems(bool keepFileNames) {
    if (!keepFileNames && m_AddrFileName.isResolved()) {
        MMSAddress all = m_AddrFileName;
        all.setAnyCh(1);
        std::vector<KVariant> defaults;
        (void)all.getValues(MMSAddress::OPE_DEFAULT, defaults);
        (void)all.setValues(defaults, 0, 1, 0, 0, 0);
    }
    // Files written since the last rescan are not in the folder's list yet.
    (void)rescan();
    // Watching pauses during the removal. Otherwise each deleted file could be reported back as
    // one removed from outside, and the list would try to make a backup of every scene.
    const bool watching = m_Dir->isWatching();
    if (watching) (void)m_Dir->stopWatching();
    const kerr_t removed = m_Dir->removeAll(true);
    if (watching) (void)m_Dir->startWatching(this, false);
    // Runs even after a failed removal, so that the list shows whatever is left in the folder.
    const kerr_t refreshed = refresh();
    return KLIB_FAILED(removed) || KLIB_FAILED(refreshed) ? MMSFUNC_E_GENERAL : MMSFUNC_OK;
}

// Failures of single scenes are not reported; the remaining scenes are flushed regardless.
kerr_t SceneList::flushForConvert() {
    for (SceneItem* scene : m_Items)
        if (scene != nullptr) (void)scene->flushToFileForConvert(0);
    return MMSFUNC_OK;
}

// ---- directory changes and notifications ----

void SceneList::onDirStatusChanged(ChangeReason reason, const char* fileName) {
    // The listener call returns nothing, so the outcome is kept in a member.
    m_LastDirStatus = dirStatusChanged(reason, fileName);
}

kerr_t SceneList::dirStatusChanged(ChangeReason reason, const char* fileName) {
    const std::string name = fileName != nullptr ? fileName : "";
    // An empty name is not looked up. Reports about the folder as a whole may come without a file.
    const unsigned int slot = name.empty() ? ListItemHandle::INDEX_NONE : findByName(name);
    SceneItem* scene = slot != ListItemHandle::INDEX_NONE ? m_Items[slot] : nullptr;
    switch ((unsigned int)reason) {
    case 1: {
        if (scene != nullptr) {
            // A store puts its item in the list before the folder reports the file. If the stamp
            // still matches, reading the file again would be wasted; otherwise the same item
            // reloads it under its present number.
            if (isOwnUnchangedFile(name)) return MMSFUNC_OK;
            (void)scene->importFromFile(scene->numberString().c_str(), name.c_str(), false);
            (void)notifyLibraryAction(name.c_str(), ACTION_LIST_CHANGED, 0);
            return MMSFUNC_OK;
        }
        // The report is checked against the folder's list, and files with another extension are
        // passed over, as are all new ones once the list is full. Such a file stays on disk
        // untouched.
        const FILECACHE::VDirTreeItem* entry = findSceneFile(*m_Dir, name);
        if (entry == nullptr || entry->extension() != EXTENSION) return MMSFUNC_OK;
        if (itemNum() >= m_Capacity) return MMSFUNC_OK;
        std::string number = kNoNumber;
        const std::vector<std::string> names = readFileNames();
        // The entry may have arrived before the file, for example during a synchronisation. The
        // file then gets the number of the first entry that names it.
        for (unsigned int i = 0; i < names.size(); ++i)
            if (names[i] == name) {
                number = m_Impl->cnvIndex2Number(i, m_Bank);
                break;
            }
        SceneItem* found = newItem();
        if (found == nullptr) return MMSFUNC_E_GENERAL;
        (void)found->importFromFile(number.c_str(), name.c_str(), false);
        // Receives the slot chosen by addItem, which the failure path below needs to take the
        // scene out again.
        unsigned int at = 0;
        (void)addItem(found, ADDREASON_FOUND, &at);
        if (KLIB_FAILED(copyToBackupFile(m_Dir->currentDir().c_str(), name.c_str()))) {
            m_Items[at] = nullptr;
            delete found;
            return MMSFUNC_E_GENERAL;
        }
        (void)notifyLibraryAction(name.c_str(), ACTION_LIST_CHANGED, 0);
        return MMSFUNC_OK;
    }
    case 2: {
        if (scene == nullptr) return MMSFUNC_OK;
        // Does not go through doRemove, because the name entry must stay: if the file comes back,
        // the branch above finds its number again by that entry.
        const kerr_t rc = scene->removeAndMakeBackup(CATEGORY_OUTSIDE);
        if (KLIB_FAILED(rc)) return rc;
        // Once forgotten, a file returning under this name is read afresh instead of being taken
        // for the list's own write.
        m_OwnFiles.erase(name);
        delete scene;
        m_Items[slot] = nullptr;
        (void)notifyLibraryAction(name.c_str(), ACTION_LIST_CHANGED, 0);
        return MMSFUNC_OK;
    }
    case 3:
        // Changes to files that are not loaded are ignored, and so are the echoes of this list's
        // own writes.
        if (scene == nullptr || isOwnUnchangedFile(name)) return MMSFUNC_OK;
        (void)scene->importFromFile(scene->numberString().c_str(), name.c_str(), false);
        (void)notifyLibraryAction(name.c_str(), ACTION_MODIFIED, 0);
        return MMSFUNC_OK;
    case 4:
    // The list itself is not reloaded here; the observer is told without a scene or a file name.
    case 5:
        (void)notifyLibraryAction(nullptr, ACTION_LIST_RELOADED, 0);
        return MMSFUNC_OK;
    default:
        K_DBGBRK();
        return MMSFUNC_OK;
    }
}

// Tells the observer first and rewrites the rows afterwards, so an observer that reads the rows
// during the call still sees the old ones.
kerr_t SceneList::notifyLibraryAction(const char* fileName, LIBRARY_ACTION action, unsigned int tag) {
    if (m_Observer == nullptr) return MMSFUNC_OK;
    ListItemHandle handle;
    // Depends on the order of the LIBRARY_ACTION values: a handle is looked up only up to
    // ACTION_STORE_END. It is also left invalid when the name is not in the list, as at the start
    // of a store or after a removal.
    if (action <= ACTION_STORE_END && fileName != nullptr) {
        const unsigned int slot = findByName(fileName);
        if (slot != ListItemHandle::INDEX_NONE) (void)handle.set(slot, fileName);
    }
    (void)m_Observer->onSceneListOperated(this, handle, action, tag);
    // Recalls and reloads do not change what a single row shows, so only these three actions
    // rewrite rows. The file name limits the work to the rows of that file.
    if (action == ACTION_MODIFIED || action == ACTION_STORE_END || action == ACTION_LIST_CHANGED)
        (void)refreshSceneStatusOf(fileName);
    return MMSFUNC_OK;
}

}  // namespace MMSFUNC
