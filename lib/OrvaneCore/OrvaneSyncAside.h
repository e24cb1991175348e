// The memories a synchronisation overwrites on the receiving side, kept
// outside the synchronised folders until it completes: the scene and library
// banks and the files of the current and list backups. They are put back
// whole when the synchronisation ends unfinished (the peer vanished, the link
// broke, this program stopped) and dropped once it has completed.
//
// The copy is made under a temporary name and renamed into place once it is
// on disk, and dropped by a rename first, so a copy cut short is never taken
// for one, and a completed synchronisation leaves none that a later start
// could put back. Files only: what is in the store is the caller's.
#ifndef ORVANECORE_ORVANESYNCASIDE_H
#define ORVANECORE_ORVANESYNCASIDE_H

#include <string>

#include "klib/klib_status.h"

namespace ORVANE {

class OrvaneSyncAside {
public:
    struct Places {
        std::string aside;       // the copy's folder (its parent must exist)
        std::string scenes;      // the scene banks' folder
        std::string libraries;   // the library banks' folder
        std::string currentBackup, currentBackupOld;
        std::string listBackup, listBackupOld;
    };
    static constexpr unsigned int kNoUnit = 0xFFFFFFFFu;

    explicit OrvaneSyncAside(const Places& places) : m_Places(places) {}

    // A whole copy is there.
    bool isKept() const;
    // The link unit the copy was made for; kNoUnit when none is kept.
    unsigned int unit() const;
    // Copies what is there now (the backup files already written); 0, or a
    // failure with nothing kept.
    kerr_t keep(unsigned int unit);
    // The banks and the backup files (and their old copies) as they were
    // kept; the copy stays. 0, or a failure.
    kerr_t putBackFiles();
    // 0; a failure leaves the copy in place.
    kerr_t drop();
    // A copy cut short, or a drop cut short, goes.
    void removeLeftovers();

private:
    std::string partPath() const { return m_Places.aside + ".part"; }
    std::string donePath() const { return m_Places.aside + ".done"; }

    Places m_Places;
};

}  // namespace ORVANE

#endif
