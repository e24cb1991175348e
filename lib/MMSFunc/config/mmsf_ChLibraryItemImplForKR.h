// The item core of a channel library file ("Preset"): the channel-library
// contents of the item's channels, the item's info parameters and its file.
// It stores the current channel into a new file, reads a file back (older
// data versions converted), recalls it onto a channel, and converts files
// of the older family ("KR").
//
// File: top block (file type "Preset", product series name, version, a new
// UUID), the info block "Preset", per stored channel its captured parts
// "Mixing", "Process", "FX" (option: the 4-byte channel-type tag, then the
// channel index big-endian), end block.
//
// The channel data are held only while needed; the info stays in memory. A
// write is refused while the channel data are not loaded, so that a file
// never loses its channels. No lock: the list's mutex guards it.
#ifndef MMSFUNC_CONFIG_MMSF_CHLIBRARYITEMIMPLFORKR_H
#define MMSFUNC_CONFIG_MMSF_CHLIBRARYITEMIMPLFORKR_H

#include <string>

#include "FileCache/MBDF.h"
#include "MMSFunc/DataHash.h"
#include "MMSFunc/config/mmsf_ChLibraryContentsImplForKR.h"
#include "MMSFunc/config/mmsf_LibraryInfoField.h"
#include "MMSFunc/mmsf_LibraryItem.h"

namespace MMSFUNC {

class ChLibraryItemImplForKR : public ILibraryItemImpl, public ChLibraryContentsImplForKR {
public:
    enum : unsigned int { OPTION_SIZE = 8 };

    ChLibraryItemImplForKR();
    ~ChLibraryItemImplForKR() override;

    // Keeps the dirty flag when every write failed; refuses to write while
    // the channel data are not loaded.
    MMSFUNC_LIBRARY_ITEM_IMPL_OVERRIDES()
    kerr_t flushToFileForConvert(unsigned int tag) override;
    kerr_t removeFile() override;
    bool isDirty(unsigned int tag, bool clear) override;
    bool isValid() const override { return isInitialized(); }
    bool isCurrentDataCached() const override;
    kerr_t cacheCurrentData() override;
    kerr_t uncacheCurrentData() override;

    bool isProtected() const { return m_Info.isProtected(); }
    kerr_t setLastRecallLibraryTitle(const char* chType, unsigned int ch);
    kerr_t readFile(const char* fileName);
    kerr_t writeFile(const char* fileName);
    kerr_t removeFile(const char* fileName);
    kerr_t readFileForConvert(const char* fileName, bool& converted, const char* newFileName);
    kerr_t readFileForConvertCore(const char* fileName, bool& converted);
    kerr_t readFileForConvertCore(FILECACHE::MBDF& container, bool& converted);
    kerr_t readFileForConvertKR(const char* fileName);
    kerr_t copyInfoToMMS(unsigned int fieldIndex, const char* path, const unsigned int* indices,
                         unsigned int indexCount, const char* infoAddress, const unsigned int* infoIndices,
                         unsigned int infoIndexCount);
    kerr_t copyInfoToCache(FieldCache& cache, unsigned int fieldIndex, const char* path, const unsigned int* indices,
                           unsigned int indexCount, const char* infoAddress, const unsigned int* infoIndices,
                           unsigned int infoIndexCount);

    static kerr_t targetChToBlockOption(void* buffer, unsigned int size, const OrvaneModuleInfo& module);
    static kerr_t blockOptionToTargetCh(OrvaneModuleInfo& module, const void* option, unsigned int size);
    static kerr_t blockOptionToTargetCh(unsigned int& type, unsigned int& ch, const void* option, unsigned int size);
    static unsigned int chTypeTagToModuleType(const char* tag);
    static unsigned int getMaxDataNumForConvertKR(unsigned int type);
    static bool needConvert(unsigned int version) ;
    static bool isProtectAddress(const char* address) { return isLibraryProtectAddress(address); }

    const DataHash& hash() const { return m_Hash; }

private:
    enum class Walk { Plain, ConvertVersion };
    bool isInitialized() const { return m_Fields != nullptr; }
    std::string fullPath(const char* name) const;
    kerr_t storeCore(const char* chType, unsigned int ch, const char* fileName, const char* title,
                     const char* comment, const char* category, const char* ownerName, unsigned int infoTag);
    kerr_t recallCore(const char* chType, unsigned int ch, const char* libType, const RecallSafe* recallSafe,
                      unsigned int tag);
    kerr_t walkBlocks(FILECACHE::MBDF& container, Walk walk, bool& converted);
    kerr_t convertMixingPart(FieldCacheBlock& block, const MMSAddress& address, unsigned char* data,
                             unsigned int size);
    kerr_t flushOnce();
    void dropData();

    std::string m_Directory;
    std::string m_FileName;
    LibraryInfoField m_Info;
    DataHash m_Hash;
    bool m_Dirty = false;
    bool m_ConvertPending = false;
    // The channel data of the file are in the blocks.
    bool m_Loaded = false;
};

}  // namespace MMSFUNC

#endif
