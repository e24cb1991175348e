// The family's library item: it keeps one core, a channel library core or a
// Dante patch core, and chooses it by the channel type of a store or by the
// file type of the file it reads.
//
// The cores are made through one factory seam: the family's own cores
// (ChLibraryItemImplForKR, DantePatchLibraryItemImpl) unless a test puts in
// cores of its own.
#ifndef MMSFUNC_CONFIG_MMSF_LIBRARYITEMIMPLFORKR_H
#define MMSFUNC_CONFIG_MMSF_LIBRARYITEMIMPLFORKR_H

#include "MMSFunc/mmsf_LibraryItem.h"

namespace MMSFUNC {

class LibraryItemImplForKR : public ILibraryItemImpl {
public:
    enum CoreKind : unsigned int { CORE_CHANNEL = 0, CORE_DANTEPATCH = 1 };
    // Makes a new, uninitialised core of a kind, or null.
    typedef ILibraryItemImpl* (*CoreFactory)(CoreKind kind);
    // Sets the process's factory (null: no cores) and answers the previous
    // one; the family's own cores are made until one is set.
    static CoreFactory setCoreFactory(CoreFactory factory);

    ~LibraryItemImplForKR() override;

    kerr_t initialize(FieldCollection& fields, const char* directory) override;
    kerr_t store(const char* chType, unsigned int ch, const char* fileName, const char* title,
                 const char* comment, const char* category, const char* ownerName, unsigned int infoTag,
                 unsigned int tag) override;
    kerr_t recall(const char* chType, unsigned int ch, const char* libType, const RecallSafe* recallSafe,
                  unsigned int tag) override;
    kerr_t importFromFile(const char* fileName, bool keepCache) override;
    kerr_t importFromFileForConvert(const char* fileName, bool& converted, const char* newFileName,
                                    bool keepCache) override;
    std::string fileName() const override;
    kerr_t dateTime(FILECACHE::FileAccessor::DateTime& result, bool local) const override;
    kerr_t getInfoPrm(const char* address, const unsigned int* indices, unsigned int indexCount,
                      KVariant& value, unsigned int infoTag) const override;
    kerr_t setInfoPrm(const char* address, const unsigned int* indices, unsigned int indexCount,
                      const KVariant& value, unsigned int infoTag) override;
    kerr_t setInfoStringPrm(const char* address, const unsigned int* indices, unsigned int indexCount,
                            const char* text, unsigned int infoTag) override;
    kerr_t flushToFile(unsigned int option) override;
    kerr_t flushToFileForConvert(unsigned int option) override;
    kerr_t removeFile() override;
    bool isDirty(unsigned int option, bool clear) override;
    bool isValid() const override;
    bool isCurrentDataCached() const override;
    kerr_t cacheCurrentData() override;
    kerr_t uncacheCurrentData() override;

    // Replace the core, whatever it is, by a new one of that kind.
    kerr_t prepareDantePatchLibrary();
    kerr_t prepareChLibrary();

private:
    kerr_t prepareCore(const char* chType);
    kerr_t prepareCoreFromFile(const char* fileName);
    // Keeps a core of the kind, else makes one: 0x80000003 without memory,
    // 0x80000002 when it cannot be initialised.
    kerr_t useCore(CoreKind kind);
    kerr_t makeCore(CoreKind kind);
    // The present core's kind; false when there is none or its type cannot
    // be read (then the core is gone).
    bool presentKind(CoreKind& kind);
    bool isInitialized() const { return m_Fields != nullptr; }

    FieldCollection* m_Fields = nullptr;    // not owned
    const char* m_Directory = nullptr;      // not owned: the list's folder text
    ILibraryItemImpl* m_Core = nullptr;
};

}  // namespace MMSFUNC

#endif
