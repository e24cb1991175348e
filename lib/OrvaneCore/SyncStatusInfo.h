// Progress of the directory synchronisation of one console link: per
// directory the files still to go in the initial synchronisation and the
// files requested since. Kept in "ConsoleStatus" per peer slot and direction
// ("DirSyncFrom" what the peer reports, "DirSyncTo" this side's own), so
// that scene and library operations can hold off until the initial
// synchronisation is over.
#ifndef ORVANECORE_SYNCSTATUSINFO_H
#define ORVANECORE_SYNCSTATUSINFO_H

#include <stdint.h>

#include <string>
#include <vector>

#include "comctrl/Core/AbstractUnit.h"
#include "comctrl/Core/DirectorySynchronizer.h"
#include "comctrl/Core/FileAccessor.h"
#include "klib/klib_status.h"

namespace ORVANE {

struct DirSyncStatusInfo {
    uint32_t initSyncNum = 0;
    uint32_t requestedNum = 0;
    bool operator==(const DirSyncStatusInfo& o) const {
        return initSyncNum == o.initSyncNum && requestedNum == o.requestedNum;
    }
    bool operator!=(const DirSyncStatusInfo& o) const { return !(*this == o); }
};

class SyncStatusInfo {
public:
    // Positions of the ten counts: each directory's initial-sync count, then
    // its requested count.
    enum : unsigned int {
        SCENE_A_INIT = 0,
        SCENE_A_REQ = 1,
        SCENE_B_INIT = 2,
        SCENE_B_REQ = 3,
        LIBRARY_A_INIT = 4,
        LIBRARY_A_REQ = 5,
        LIBRARY_B_INIT = 6,
        LIBRARY_B_REQ = 7,
        DANTE_INIT = 8,
        DANTE_REQ = 9,
        COUNT_NUM = 10,
    };
    static constexpr unsigned int SCENE_BANK_NUM = 2;
    static constexpr unsigned int LIBRARY_BANK_NUM = 3;  // bank A, bank B, Dante library

    uint32_t count[COUNT_NUM] = {};

    uint32_t sceneInitSyncNum() const { return count[SCENE_A_INIT] + count[SCENE_B_INIT]; }
    uint32_t sceneRequestedNum() const { return count[SCENE_A_REQ] + count[SCENE_B_REQ]; }
    uint32_t libraryInitSyncNum() const {
        return count[LIBRARY_A_INIT] + count[LIBRARY_B_INIT] + count[DANTE_INIT];
    }
    uint32_t libraryRequestedNum() const { return count[LIBRARY_A_REQ] + count[LIBRARY_B_REQ] + count[DANTE_REQ]; }
    bool isSceneInitSyncFinished() const { return sceneInitSyncNum() == 0; }
    bool isLibraryInitSyncFinished() const { return libraryInitSyncNum() == 0; }

    // Directory d (0, 1 scene banks; 2, 3, 4 library banks) as a pair.
    DirSyncStatusInfo directory(unsigned int d) const;
    void setDirectory(unsigned int d, const DirSyncStatusInfo& info);

    bool operator==(const SyncStatusInfo& o) const;
    bool operator!=(const SyncStatusInfo& o) const { return !(*this == o); }

    // The counts of a link unit's five directories, in directory order.
    static SyncStatusInfo ofUnit(const ComControl::AbstractUnit& unit);

    // Writes the ten counts under "CommSession/DirSyncFrom" (from) or
    // "CommSession/DirSyncTo" of element slot, factor 0. 0x80000000, and
    // nothing written, when an address or the slot cannot be set.
    kerr_t setToMMS(unsigned int slot, bool from) const;
};

// True when no initial-sync count is left in any slot under "DirSyncFrom"
// (from) or "DirSyncTo"; also true when the store has no such node.
bool isSceneInitSyncFinished(bool from);
bool isLibraryInitSyncFinished(bool from);

// The editor's link has begun and has not completed its synchronisation
// (set by its link thread): scene and library operations wait for it, as
// they would be lost to the memories put back, or to the files still to
// come. The console never sets it.
void setLinkSyncPending(bool pending);
bool isLinkSyncPending();

// How many files the two ends of the editor's link hold apart after a
// transfer failed (set by its link thread, 0 without a link): the connect
// panel says so rather than a plain ONLINE.
void setLinkFilesApart(uint32_t files);
uint32_t linkFilesApart();

// The scene files of both banks a completed link's end of this side still
// owed its peer when the link ended (added by the link thread before it lets
// the end be seen; null adds nothing, for a link that had not completed,
// whose peer's memories are put back); taken by device control, which counts
// their scenes among the changes the peer lacks.
void setLinkOwedScenes(const ComControl::AbstractUnit* unit);
std::vector<std::string> takeLinkOwedScenes(unsigned int bank);

// The largest file a peer may push into a synchronised folder: a scene
// file is about 100 KiB, a library file far less; each bank also holds no
// more files than its item limit.
constexpr uint32_t kSceneFileMaxSize = 4u << 20;
constexpr uint32_t kLibraryFileMaxSize = 1u << 20;

// Lets only files of one extension through a synchronised directory, both
// ways: a name of another extension is neither sent nor taken.
class OrvaneDirSyncStrategy : public ComControl::IDirSyncStrategy {
public:
    OrvaneDirSyncStrategy() = default;
    ~OrvaneDirSyncStrategy() override = default;
    bool isSendFiltered(const char* fileName) override;

    // A null extension is stored as empty: every file is sent.
    kerr_t set(ComControl::IFileAccessor* accessor, const char* extension);
    ComControl::IFileAccessor* accessor() const { return m_Accessor; }
    const std::string& extension() const { return m_Extension; }

private:
    ComControl::IFileAccessor* m_Accessor = nullptr;  // not owned
    std::string m_Extension;
};

}  // namespace ORVANE

#endif
