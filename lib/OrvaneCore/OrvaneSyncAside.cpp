#include "OrvaneCore/OrvaneSyncAside.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "FileCache/FileAccessor.h"
#include "comctrl/Core/FileTransferer.h"
#include "fsw/fsw.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

constexpr kerr_t kAsideFail = (kerr_t)0x80000000u;
const char kAsideScenes[] = "/SceneList";
const char kAsideLibraries[] = "/Library";
const char kAsideCurrent[] = "/CurrentBackupFile.bup";
const char kAsideList[] = "/CurrentListBackupFile.bup";
const char kAsideUnit[] = "/unit";

typedef FILECACHE::FileAccessor AsideFiles;

std::vector<std::string> asideEntriesOf(const std::string& folder) {
    std::vector<std::string> names;
    fsw_DirHandle listing = nullptr;
    if (fsw_openDir(&listing, folder.c_str()) < 0) return names;
    char name[1024];
    while (fsw_readDir(listing, name, sizeof name) >= 0)
        if (strcmp(name, ".") != 0 && strcmp(name, "..") != 0) names.emplace_back(name);
    (void)fsw_closeDir(listing);
    return names;
}

// How often a folder is emptied again when something wrote into it while it
// was being emptied (a transfer or a list check that had not quite ended).
constexpr int kAsideRemoveTries = 3;

// A receive's temporary file (a transfer cut or killed before its end) is no
// memory: it is neither kept nor put back, or the put-back would bring back
// a part no transfer removes. A parked file ("TMP..._name") is whole data.
bool asideTemporary(const std::string& name) {
    return name.size() < ComControl::FileTransferer::kTmpSize && ComControl::FileTransferer::isTmpFile(name.c_str());
}

bool asideGone(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

// An entry that is gone by the time it is removed counts as removed: another
// thread discarding its own temporary file took it first.
kerr_t asideRemoveEntry(const std::string& path) {
    int error = 0;
    for (int attempt = 0; attempt < kAsideRemoveTries; ++attempt) {
        errno = 0;
        if (KLIB_SUCCEEDED(AsideFiles::remove(path.c_str(), true)) || asideGone(path)) return 0;
        error = errno;
    }
    K_LOG("[E] OrvaneSyncAside - cannot remove %s (errno %d: %s)\n", path.c_str(), error, strerror(error));
    return kAsideFail;
}

kerr_t asideCopyFile(const std::string& from, const std::string& to) {
    errno = 0;
    if (KLIB_SUCCEEDED(fsw_copy(from.c_str(), to.c_str()))) return 0;
    const int error = errno;
    K_LOG("[E] OrvaneSyncAside - cannot copy %s to %s (errno %d: %s)\n", from.c_str(), to.c_str(), error,
          strerror(error));
    return kAsideFail;
}

// The target folder (kept itself, so whatever watches it goes on watching)
// holds exactly what the source holds.
kerr_t asideReplaceContents(const std::string& source, const std::string& target) {
    kerr_t r = 0;
    if (!AsideFiles::isDir(target.c_str())) {
        errno = 0;
        if (KLIB_FAILED(fsw_makeDir(target.c_str()))) {
            const int error = errno;
            K_LOG("[E] OrvaneSyncAside - cannot make the folder %s (errno %d: %s)\n", target.c_str(), error,
                  strerror(error));
            return kAsideFail;
        }
    }
    for (const std::string& name : asideEntriesOf(target))
        if (KLIB_FAILED(asideRemoveEntry(target + "/" + name))) r = kAsideFail;
    for (const std::string& name : asideEntriesOf(source)) {
        if (asideTemporary(name)) continue;
        const std::string from = source + "/" + name, to = target + "/" + name;
        if (AsideFiles::isDir(from.c_str())) {
            if (KLIB_FAILED(asideReplaceContents(from, to))) r = kAsideFail;
        } else if (KLIB_FAILED(asideCopyFile(from, to))) {
            r = kAsideFail;
        }
    }
    return r;
}

// What a put-back copies a kept file to beside its place before it takes
// the file's name: a transfer's temporary name, which no list, watcher or
// copy takes for a memory, and which the next start removes should this one
// stop between the two steps.
const char kAsidePutBackTmp[] = "TMP999put";

// The target folder comes to hold exactly what the source holds without
// passing through less: every kept file takes its place whole (copied
// beside it, then renamed over it), and only then does what the source does
// not hold go. A bank being put back never reads empty or short of a scene
// it had.
kerr_t asideRestoreContents(const std::string& source, const std::string& target) {
    if (!AsideFiles::isDir(target.c_str())) return asideReplaceContents(source, target);
    kerr_t r = 0;
    std::vector<std::string> kept;
    for (const std::string& name : asideEntriesOf(source)) {
        if (asideTemporary(name)) continue;
        kept.push_back(name);
        const std::string from = source + "/" + name, to = target + "/" + name;
        if (AsideFiles::isDir(from.c_str())) {
            if (AsideFiles::isExist(to.c_str()) && !AsideFiles::isDir(to.c_str()) && KLIB_FAILED(asideRemoveEntry(to)))
                r = kAsideFail;
            else if (KLIB_FAILED(asideRestoreContents(from, to)))
                r = kAsideFail;
            continue;
        }
        const std::string beside = target + "/" + kAsidePutBackTmp;
        if (AsideFiles::isDir(to.c_str()) && KLIB_FAILED(asideRemoveEntry(to))) {
            r = kAsideFail;
            continue;
        }
        if (KLIB_FAILED(asideCopyFile(from, beside)) || KLIB_FAILED(fsw_rename(beside.c_str(), to.c_str()))) {
            (void)asideRemoveEntry(beside);
            r = kAsideFail;
        }
    }
    // What the kept copy does not hold goes, until two listings in a row
    // find nothing more: something written meanwhile (a transfer or a list
    // check that had not quite ended) goes too, or fails the pass.
    unsigned int clean = 0;
    for (int look = 0; look < 2 * kAsideRemoveTries && clean < 2; ++look) {
        bool extra = false;
        for (const std::string& name : asideEntriesOf(target)) {
            if (std::find(kept.begin(), kept.end(), name) != kept.end()) continue;
            extra = true;
            (void)asideRemoveEntry(target + "/" + name);
        }
        clean = extra ? 0 : clean + 1;
    }
    return clean < 2 ? kAsideFail : r;
}

// A backup file that was not there stays away; the old copy gets the same
// bytes, so no restore can fall back on what the synchronisation wrote.
kerr_t asidePutBackFile(const std::string& kept, const std::string& current, const std::string& old) {
    if (current.empty() || !AsideFiles::isExist(kept.c_str())) return 0;
    kerr_t r = asideCopyFile(kept, current);
    if (!old.empty()) r |= asideCopyFile(kept, old);
    return KLIB_FAILED(r) ? kAsideFail : 0;
}

void asideRemoveTree(const std::string& path) {
    if (AsideFiles::isExist(path.c_str())) (void)AsideFiles::remove(path.c_str(), true);
}

}  // namespace

bool OrvaneSyncAside::isKept() const {
    return !m_Places.aside.empty() && AsideFiles::isDir(m_Places.aside.c_str()) &&
           AsideFiles::isExist((m_Places.aside + kAsideUnit).c_str());
}

unsigned int OrvaneSyncAside::unit() const {
    if (!isKept()) return kNoUnit;
    FILE* f = fopen((m_Places.aside + kAsideUnit).c_str(), "r");
    if (f == nullptr) return kNoUnit;
    unsigned int unit = kNoUnit;
    if (fscanf(f, "%u", &unit) != 1) unit = kNoUnit;
    fclose(f);
    return unit;
}

void OrvaneSyncAside::removeLeftovers() {
    if (m_Places.aside.empty()) return;
    asideRemoveTree(partPath());
    asideRemoveTree(donePath());
    // A folder without its unit file is a copy that never completed.
    if (AsideFiles::isDir(m_Places.aside.c_str()) && !isKept()) asideRemoveTree(m_Places.aside);
    // One kept by an older start is the owner's only from now on.
    if (isKept()) (void)fsw_makeOwnerDir(m_Places.aside.c_str());
}

kerr_t OrvaneSyncAside::keep(unsigned int unit) {
    if (m_Places.aside.empty() || m_Places.scenes.empty() || m_Places.libraries.empty()) return kAsideFail;
    removeLeftovers();
    if (isKept()) return kAsideFail;  // the caller puts an older one back first
    const std::string part = partPath();
    // It holds copies of the backups, and with them the stored forms of the
    // passwords and the PIN.
    kerr_t r = fsw_makeOwnerDir(part.c_str());
    if (KLIB_SUCCEEDED(r)) r = asideReplaceContents(m_Places.scenes, part + kAsideScenes);
    if (KLIB_SUCCEEDED(r)) r = asideReplaceContents(m_Places.libraries, part + kAsideLibraries);
    if (KLIB_SUCCEEDED(r) && AsideFiles::isExist(m_Places.currentBackup.c_str()))
        r = fsw_copy(m_Places.currentBackup.c_str(), (part + kAsideCurrent).c_str());
    if (KLIB_SUCCEEDED(r) && AsideFiles::isExist(m_Places.listBackup.c_str()))
        r = fsw_copy(m_Places.listBackup.c_str(), (part + kAsideList).c_str());
    if (KLIB_SUCCEEDED(r)) {
        FILE* f = fopen((part + kAsideUnit).c_str(), "w");
        r = f != nullptr && fprintf(f, "%u\n", unit) > 0 ? 0 : kAsideFail;
        if (f != nullptr && fclose(f) != 0) r = kAsideFail;
    }
    // On disk before it counts, and counted before anything is cleared.
    if (KLIB_SUCCEEDED(r)) r = fsw_sync();
    if (KLIB_SUCCEEDED(r)) r = fsw_rename(part.c_str(), m_Places.aside.c_str());
    if (KLIB_SUCCEEDED(r)) r = fsw_sync();
    if (KLIB_FAILED(r)) {
        asideRemoveTree(part);
        K_LOG("[E] OrvaneSyncAside::keep - the memories cannot be kept aside (0x%08X)\n", (unsigned int)r);
        return kAsideFail;
    }
    return 0;
}

kerr_t OrvaneSyncAside::putBackFiles() {
    if (!isKept()) return kAsideFail;
    const std::string& a = m_Places.aside;
    // A pass that met a file written meanwhile is done again whole: the
    // second finds the writer gone and leaves the folders as they were kept.
    kerr_t r = kAsideFail;
    for (int pass = 0; pass < kAsideRemoveTries && KLIB_FAILED(r); ++pass) {
        r = asideRestoreContents(a + kAsideScenes, m_Places.scenes);
        r |= asideRestoreContents(a + kAsideLibraries, m_Places.libraries);
    }
    r |= asidePutBackFile(a + kAsideCurrent, m_Places.currentBackup, m_Places.currentBackupOld);
    r |= asidePutBackFile(a + kAsideList, m_Places.listBackup, m_Places.listBackupOld);
    r |= fsw_sync();
    if (KLIB_FAILED(r)) {
        K_LOG("[E] OrvaneSyncAside::putBackFiles - the memories kept aside could not all be put back.\n");
        return kAsideFail;
    }
    return 0;
}

kerr_t OrvaneSyncAside::drop() {
    if (!AsideFiles::isDir(m_Places.aside.c_str())) return 0;
    asideRemoveTree(donePath());
    const kerr_t r = fsw_rename(m_Places.aside.c_str(), donePath().c_str());
    if (KLIB_FAILED(r)) {
        K_LOG("[E] OrvaneSyncAside::drop - the memories kept aside cannot be dropped (0x%08X)\n", (unsigned int)r);
        return kAsideFail;
    }
    (void)fsw_sync();
    asideRemoveTree(donePath());
    return 0;
}

}  // namespace ORVANE
