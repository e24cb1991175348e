// A scene's file and its number change together in the list backup (the
// SceneList field, which names the file of every number), so that a program
// stopped at any moment finds each scene in its old form or its new one, on
// disk and in the list its next start reads. Over the link the pieces of a
// replaced scene come apart: the number's new name, the new file, the old
// file's removal. Therefore:
// - the list backup names, for a number whose named file is not there (yet),
//   the file that is: the one the list still holds for that number, or the
//   one the last backup named while it is still on disk or held;
// - a scene file a link peer removes is held (moved out of its bank) rather
//   than deleted, until a list backup that no longer names it is on disk;
// - at start a held file the list backup names goes back into its bank
//   before the lists read the banks; the rest of the held files go.
#ifndef ORVANECORE_ORVANESCENEFILEKEEPER_H
#define ORVANECORE_ORVANESCENEFILEKEEPER_H

#include <stdint.h>

#include <string>
#include <vector>

#include "MMSFunc/BackupFile.h"
#include "MMSFunc/MMSAddress.h"
#include "comctrl/Core/FileAccessor.h"

namespace MMSFUNC {
class FieldCollection;
}

namespace ORVANE {

class OrvaneSceneFileKeeper : public MMSFUNC::IBackupExportAdjuster {
public:
    static constexpr unsigned int kBanks = 2;
    static constexpr unsigned int kScenes = 100;
    // The field whose backup image is adjusted (the family's "SceneList").
    static constexpr unsigned int kSceneListField = 10;
    // What each folder that keeps a bank's scene files aside (the removed
    // ones here, the unlisted ones of the lists) holds at most: a bank's
    // worth, its item limit and the bytes a peer may fill a folder with.
    static constexpr uint32_t kKeptFilesMax = 101;
    static constexpr uint64_t kKeptBytesMax = 64ull << 20;

    // The banks' folders and the folders their removed files are held in.
    OrvaneSceneFileKeeper(MMSFUNC::FieldCollection& fields, const std::string (&banks)[kBanks],
                          const std::string (&held)[kBanks]);

    // The scene lists are there to ask (from their start to their end).
    void setListsUp(bool up) { m_ListsUp = up; }
    // At start, once the list backup is restored and before the lists read
    // the banks.
    void recover();
    // A put-back restores banks and lists as they were: nothing held counts.
    void dropHeld();

    // MMSFUNC::IBackupExportAdjuster
    void adjust(unsigned int fieldIndex, MMSFUNC::FieldCache& image) override;
    void written() override;

    // The folder a bank's removed files are held in.
    static std::string heldFolder(const std::string& userData, unsigned int bank);

private:
    typedef std::vector<std::string> Names;

    // The entry of (bank, index) in the field or an image of it.
    MMSFUNC::MMSAddress entry(unsigned int bank, unsigned int index) const;
    // Per number, the file the bank's list holds now ("" none there).
    Names listed(unsigned int bank) const;
    bool inBank(unsigned int bank, const std::string& name) const;
    bool isHeld(unsigned int bank, const std::string& name) const;
    std::string kept(unsigned int bank, unsigned int index, const std::string& named, const Names& listed) const;
    void purge(unsigned int bank, const Names& keep);

    MMSFUNC::MMSAddress m_Entries;
    std::string m_Banks[kBanks];
    std::string m_Held[kBanks];
    bool m_ListsUp = false;
    // What the last list backup on disk names, and what the one being
    // written will.
    Names m_Kept[kBanks];
    Names m_Writing[kBanks];
};

// The link's accessor of a scene bank: a whole scene file the peer removes
// is held (see OrvaneSceneFileKeeper) instead of deleted, in a folder of
// bounded size; everything else as the plain accessor does.
class OrvaneHeldRemovalAccessor : public ComControl::FileAccessor {
public:
    // The folder removed files go to (made when first needed).
    void setHeldFolder(const std::string& folder) { m_Held = folder; }
    kerr_t remove(uint32_t handle, const char* name) override;

private:
    std::string m_Held;
};

}  // namespace ORVANE

#endif
