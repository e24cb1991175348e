// The Dante patch library: the item core that stores the Dante part of the
// field "Status" (the patch as the Dante module reports it) into a library
// file of type "PresetDante" and recalls it into the Dante part of the field
// "Volatile", from which the Dante control applies it.
//
// File: top block (file type "PresetDante", product series name, version, a
// new UUID), the info block "Preset", one "Status" block per stored module
// (option: "DNTP", then the channel index big-endian), end block. Files of
// the older family are not converted: the conversion deletes them.
//
// No lock: the list's mutex guards it.
#ifndef MMSFUNC_CONFIG_MMSF_DANTEPATCHLIBRARYITEMIMPL_H
#define MMSFUNC_CONFIG_MMSF_DANTEPATCHLIBRARYITEMIMPL_H

#include <string>
#include <vector>

#include "MMSFunc/FieldCache.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/OrvaneModuleInfo.h"
#include "MMSFunc/config/mmsf_LibraryInfoField.h"
#include "MMSFunc/mmsf_LibraryItem.h"

namespace MMS {
class IField;
}

namespace MMSFUNC {

class FieldCollection;
class RecallSafe;

class DantePatchLibraryContentsImpl {
public:
    enum AddressOption : unsigned int { OPTION_STATUS = 0, OPTION_VOLATILE = 1 };
    enum : unsigned int { MODULE_TYPE = 21, OPTION_SIZE = 8, STATUS_FIELD = 7, VOLATILE_FIELD = 6 };

    struct ChTypeTable {
        const char* tag;
        unsigned int moduleType;
        const char* root;
    };
    static const ChTypeTable m_ChTypeToAddressTable[2];

    // The module as the file names it: a module info cannot hold an index
    // the product does not have.
    struct FieldCacheBlock {
        unsigned int type = 0;
        unsigned int ch = 0;
        FieldCache cache;
        bool valid = false;
        bool isNull() const { return !valid; }
        void clear();
    };

    virtual ~DantePatchLibraryContentsImpl() {}

    kerr_t initialize(FieldCollection& fields);
    kerr_t store(const char* title, const char* chType, unsigned int ch, bool makeDefault);
    kerr_t recall(const char* title, const char* chType, unsigned int ch, const char* libType,
                  const RecallSafe* recallSafe, unsigned int tag);
    kerr_t recallMMSField(const char* title, const OrvaneModuleInfo& target, const OrvaneModuleInfo& source,
                          const char* libType, AddressOption option, FieldCache& cache, unsigned int fieldIndex,
                          const RecallSafe* recallSafe, unsigned int tag);
    kerr_t getTargetAddress(unsigned int fieldIndex, MMS::IField* field, const char* root, const FieldCache& cache,
                            MMSAddress& address, std::vector<MMSAddress>& keepAddresses,
                            const OrvaneModuleInfo& target, const OrvaneModuleInfo& source, const char* libType,
                            AddressOption option);
    kerr_t restoreCurrentData(MMS::IField* field, const std::vector<MMSAddress>& keepAddresses);

    static const ChTypeTable* getChTypeTable(const char* chType);
    static const ChTypeTable* getChTypeTable(const OrvaneModuleInfo& module);
    static OrvaneModuleInfo makeModuleInfo(const char* chType, unsigned int ch);
    static bool canLibraryRecall(const OrvaneModuleInfo& target, const OrvaneModuleInfo& source, const char* libType);
    const std::vector<OrvaneModuleInfo>& getCachedChTable() const { return m_ChTable; }
    bool isNull() const { return m_Blocks.empty(); }
    kerr_t clear();

protected:
    FieldCollection* m_Fields = nullptr;  // not owned
    std::vector<FieldCacheBlock> m_Blocks;
    std::vector<OrvaneModuleInfo> m_ChTable;
};

class DantePatchLibraryItemImpl : public ILibraryItemImpl, public DantePatchLibraryContentsImpl {
public:
    DantePatchLibraryItemImpl();
    ~DantePatchLibraryItemImpl() override;

    // Keeps the dirty flag when every write failed; refuses to write while
    // the patch data are not loaded.
    MMSFUNC_LIBRARY_ITEM_IMPL_OVERRIDES()
    kerr_t flushToFileForConvert(unsigned int) override { return 0; }
    kerr_t removeFile() override;
    bool isDirty(unsigned int tag, bool clear) override;
    bool isValid() const override { return m_Fields != nullptr; }
    bool isCurrentDataCached() const override;
    kerr_t cacheCurrentData() override;
    kerr_t uncacheCurrentData() override;

    bool isProtected() const { return m_Info.isProtected(); }
    kerr_t readFile(const char* name);
    kerr_t writeFile(const char* name);
    kerr_t removeFile(const char* name);
    kerr_t readFileForConvert(const char* name, bool& converted, const char* newName);
    kerr_t readFileForConvertKR(const char* name);
    static kerr_t targetChToBlockOption(void* option, unsigned int size, const OrvaneModuleInfo& module);
    static kerr_t blockOptionToTargetCh(unsigned int& type, unsigned int& ch, const void* option, unsigned int size);

private:
    std::string fullPath(const char* name) const;
    kerr_t storeCore(const char* chType, unsigned int ch, const char* fileName, const char* title,
                     const char* comment, const char* category, const char* ownerName, unsigned int infoTag);

    std::string m_Directory;
    std::string m_FileName;
    LibraryInfoField m_Info;
    bool m_Dirty = false;
    bool m_Loaded = false;
};

}  // namespace MMSFUNC

#endif
