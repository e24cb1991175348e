/*
 * Chooses which file name the list backup writes for each scene number and looks after the folders
 * where removed scene files are held. adjust() settles the names and leaves them in m_Writing;
 * written() makes them the m_Kept set and deletes held files outside it. At start recover() goes
 * the other way: it moves held files that the restored list names back into their bank and seeds
 * m_Kept. The removal accessor fills the held folders that these steps read and empty.
 */
#include "OrvaneCore/OrvaneSceneFileKeeper.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include "FileCache/FileAccessor.h"
#include "MMSFunc/FieldCache.h"
#include "MMSFunc/SceneItem.h"
#include "MMSFunc/mmsf_SceneList.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "comctrl/Core/FileTransferer.h"
#include "fsw/fsw.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const char* const kBankNames[OrvaneSceneFileKeeper::kBanks] = {"BankA", "BankB"};

bool isPlainFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A null toString() becomes an empty name, since a std::string must not be built from a null
// pointer.
std::string textOf(const KVariant& v) { return v.toString() != nullptr ? v.toString() : std::string(); }

// "A05" is index 5 of its bank; anything else no index.
bool indexOfNumber(const std::string& number, unsigned int& index) {
    // The first character is not looked at. One or two digits keep the index in 0 to 99: "A7" and
    // "A07" both give 7, "A100" is too long and gives none.
    if (number.size() < 2 || number.size() > 3) return false;
    unsigned int n = 0;
    for (size_t i = 1; i < number.size(); ++i) {
        if (number[i] < '0' || number[i] > '9') return false;
        n = n * 10 + (unsigned int)(number[i] - '0');
    }
    index = n;
    return true;
}

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    fsw_DirHandle listing = nullptr;
    // A folder that cannot be opened counts as empty. Names are gathered before the handle is
    // closed, so purge() never deletes during the walk.
    if (fsw_openDir(&listing, folder.c_str()) < 0) return names;
    char name[1024];
    while (fsw_readDir(listing, name, sizeof name) >= 0)
        if (strcmp(name, ".") != 0 && strcmp(name, "..") != 0 && isPlainFile(folder + "/" + name))
            names.emplace_back(name);
    (void)fsw_closeDir(listing);
    return names;
}

}  // namespace

OrvaneSceneFileKeeper::OrvaneSceneFileKeeper(MMSFUNC::FieldCollection& fields, const std::string (&banks)[kBanks],
                                             const std::string (&held)[kBanks])
    : m_Entries(&fields, kSceneListField, nullptr, "Bank/Info/FileName") {
    for (unsigned int b = 0; b < kBanks; ++b) {
        m_Banks[b] = banks[b];
        m_Held[b] = held[b];
        // Sized at once, so that kept() can index it before any backup. m_Writing stays empty,
        // which written() takes as nothing adjusted yet.
        m_Kept[b].assign(kScenes, std::string());
    }
}

std::string OrvaneSceneFileKeeper::heldFolder(const std::string& userData, unsigned int bank) {
    // The modulo keeps the table index in range; bank 2 would give the folder of BankA.
    return userData + "/RemovedScenes/" + kBankNames[bank % kBanks];
}

MMSFUNC::MMSAddress OrvaneSceneFileKeeper::entry(unsigned int bank, unsigned int index) const {
    // Works on a copy, so the shared m_Entries address keeps its own channels.
    MMSFUNC::MMSAddress a = m_Entries;
    (void)a.setCh(0, bank);
    (void)a.setCh(1, index);
    return a;
}

bool OrvaneSceneFileKeeper::inBank(unsigned int bank, const std::string& name) const {
    return !name.empty() && isPlainFile(m_Banks[bank] + "/" + name);
}

bool OrvaneSceneFileKeeper::isHeld(unsigned int bank, const std::string& name) const {
    return !name.empty() && !m_Held[bank].empty() && isPlainFile(m_Held[bank] + "/" + name);
}

OrvaneSceneFileKeeper::Names OrvaneSceneFileKeeper::listed(unsigned int bank) const {
    Names names(kScenes);
    if (!m_ListsUp) return names;
    MMSFUNC::ISceneList* list = OrvaneSceneListFacade().sceneList(bank);
    if (list == nullptr) return names;
    // One look at the whole list: a store in another thread is either
    // before it or after.
    auto* guarded = dynamic_cast<MMSFUNC::ExclusiveSceneList*>(list);
    if (guarded != nullptr) (void)guarded->beginMutex();
    for (unsigned int k = 0; k < list->size(); ++k) {
        const MMSFUNC::ListItemHandle handle = list->item(k);
        unsigned int index = 0;
        if (!handle.isValid() || !indexOfNumber(list->numberString(handle), index) || index >= kScenes) continue;
        const std::string name = list->fileName(handle);
        // Of two items of one number (the new one taken, the old not yet
        // gone) the one that is on disk; the later when both are.
        if (inBank(bank, name) || names[index].empty()) names[index] = name;
    }
    if (guarded != nullptr) (void)guarded->endMutex();
    return names;
}

std::string OrvaneSceneFileKeeper::kept(unsigned int bank, unsigned int index, const std::string& named,
                                        const Names& listed) const {
    // The tests run from newest to oldest. If number 5 is named "new" but only "old" is in the
    // bank and the list still gives "old", the backup names "old".
    if (inBank(bank, named)) return named;
    const std::string& item = listed[index];
    // The number's new name came first, or its entry was cleared before its
    // file went: the file there is the scene's, old as it may be.
    if (inBank(bank, item)) return item;
    // A cleared number without a listed file on disk stays cleared; asking m_Kept here would bring
    // a removed scene back into the backup.
    if (named.empty()) return named;
    const std::string& before = m_Kept[bank][index];
    // The old file went before the new one came (removed, held).
    if (!before.empty() && before != named && (inBank(bank, before) || isHeld(bank, before))) return before;
    // Neither an older nor a newer file can be found, so the field's own name goes out unchanged.
    return named;
}

void OrvaneSceneFileKeeper::adjust(unsigned int fieldIndex, MMSFUNC::FieldCache& image) {
    if (fieldIndex != kSceneListField || !m_Entries.isResolved()) return;
    for (unsigned int b = 0; b < kBanks; ++b) {
        const Names items = listed(b);
        Names& writing = m_Writing[b];
        // Starts from empty names, so a number whose value cannot be read below counts as naming
        // no file.
        writing.assign(kScenes, std::string());
        for (unsigned int i = 0; i < kScenes; ++i) {
            const MMSFUNC::MMSAddress at = entry(b, i);
            kerr_t status = 0;
            const KVariant value = image.getValue(at, &status);
            if (KLIB_FAILED(status)) continue;
            const std::string named = textOf(value);
            // While the lists are down, listed() gives only empty names, so the field's text is
            // taken as it is.
            writing[i] = m_ListsUp ? kept(b, i, named, items) : named;
            // The length includes the closing zero. If the image refuses the new name, the old one
            // is recorded, so that m_Writing matches what the image really holds.
            if (writing[i] != named &&
                KLIB_FAILED(image.setValue(at, KVariant(writing[i].c_str(), (unsigned int)writing[i].size() + 1))))
                writing[i] = named;
        }
    }
}

void OrvaneSceneFileKeeper::written() {
    for (unsigned int b = 0; b < kBanks; ++b) {
        // The size differs only until adjust() has first run; without that there are no names to
        // judge held files by.
        if (m_Writing[b].size() != kScenes) continue;
        m_Kept[b] = m_Writing[b];
        purge(b, m_Kept[b]);
    }
}

void OrvaneSceneFileKeeper::purge(unsigned int bank, const Names& keep) {
    // With no folder set, the paths below would begin at the root directory.
    if (m_Held[bank].empty()) return;
    for (const std::string& name : filesIn(m_Held[bank])) {
        bool named = false;
        // An empty keep list matches nothing, so every plain file in the folder goes.
        for (const std::string& k : keep) named = named || k == name;
        if (!named) (void)fsw_removeFile((m_Held[bank] + "/" + name).c_str());
    }
}

void OrvaneSceneFileKeeper::recover() {
    if (!m_Entries.isResolved()) return;
    for (unsigned int b = 0; b < kBanks; ++b) {
        Names names(kScenes);
        for (unsigned int i = 0; i < kScenes; ++i) {
            MMSFUNC::MMSAddress at = entry(b, i);
            names[i] = textOf(at.getValue());
            const std::string& name = names[i];
            // A file already in the bank wins over a held one of the same name; nothing is moved
            // over it.
            if (name.empty() || inBank(b, name) || !isHeld(b, name)) continue;
            const std::string from = m_Held[b] + "/" + name, to = m_Banks[b] + "/" + name;
            if (KLIB_SUCCEEDED(fsw_rename(from.c_str(), to.c_str())))
                K_LOG("[W] OrvaneSceneFileKeeper - %s %u: %s is back in its bank (the list backup still named it)\n",
                      kBankNames[b], i, KLIB::LogText(name.c_str()).c_str());
            else
                K_LOG("[E] OrvaneSceneFileKeeper - %s %u: %s cannot go back into its bank (errno %d)\n",
                      kBankNames[b], i, KLIB::LogText(name.c_str()).c_str(), errno);
        }
        // Gives the first adjust() after start a previous name to fall back on. A file whose move
        // failed is still named here, so the purge below spares it.
        m_Kept[b] = names;
        purge(b, names);
    }
    (void)fsw_sync();
}

void OrvaneSceneFileKeeper::dropHeld() {
    for (unsigned int b = 0; b < kBanks; ++b) purge(b, Names());
}

kerr_t OrvaneHeldRemovalAccessor::remove(uint32_t handle, const char* name) {
    // Temporary files of the transfers themselves, and anything without a
    // folder to hold it in, simply go.
    if (m_Held.empty() || name == nullptr || basePath() == nullptr || ComControl::FileTransferer::isTmpFile(name))
        return ComControl::FileAccessor::remove(handle, name);
    char path[1024], held[1024];
    // A path too long for the buffers, or a file that is not a whole scene, takes the plain
    // removal.
    if (fsw_joinPath(path, sizeof path, basePath(), name) < 0 || fsw_joinPath(held, sizeof held, m_Held.c_str(), name) < 0 ||
        !isPlainFile(path) || !MMSFUNC::SceneItem::isWholeSceneFile(path))
        return ComControl::FileAccessor::remove(handle, name);
    (void)FILECACHE::FileAccessor::makeDir(m_Held.c_str());
    // For the peer the move is the removal, hence the 0. The folder is bounded afterwards, so that
    // the file just moved in counts too.
    if (fsw_rename(path, held) >= 0) {
        (void)fsw_boundKeptFolder(m_Held.c_str(), OrvaneSceneFileKeeper::kKeptFilesMax,
                                  OrvaneSceneFileKeeper::kKeptBytesMax);
        return 0;
    }
    K_LOG("[W] OrvaneHeldRemovalAccessor - %s cannot be held (errno %d); it is removed\n",
          KLIB::LogText(name).c_str(), errno);
    // A failed move must still end in a removal, or the peer's request would go undone.
    return ComControl::FileAccessor::remove(handle, name);
}

}  // namespace ORVANE
