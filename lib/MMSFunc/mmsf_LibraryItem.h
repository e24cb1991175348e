// One library file of a library list: a thin front over the family's item
// implementation, which picks the core (channel or Dante patch) that does
// the work for the file at hand.
#ifndef MMSFUNC_MMSF_LIBRARYITEM_H
#define MMSFUNC_MMSF_LIBRARYITEM_H

#include <string>

#include "FileCache/FileAccessor.h"
#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace MMSFUNC {

class FieldCollection;
class RecallSafe;

// The operations a family's implementation has to supply. LibraryItem holds one object through
// this interface and repeats its signatures, so a new operation has to be added here, in
// LibraryItem and, if the library kinds implement it, in the override macro below.
class ILibraryItemImpl {
public:
    // Virtual because LibraryItem deletes the implementation through this base type; without it
    // that delete would be undefined behaviour.
    virtual ~ILibraryItemImpl() {}
    // LibraryItem passes on only the sign bit of this status, so a detailed error code returned
    // here does not reach its caller.
    virtual kerr_t initialize(FieldCollection& fields, const char* directory) = 0;
    virtual kerr_t store(const char* chType, unsigned int ch, const char* fileName, const char* title,
                         const char* comment, const char* category, const char* ownerName,
                         unsigned int infoTag, unsigned int tag) = 0;
    virtual kerr_t recall(const char* chType, unsigned int ch, const char* libType,
                          const RecallSafe* recallSafe, unsigned int tag) = 0;
    virtual kerr_t importFromFile(const char* fileName, bool keepCache) = 0;
    virtual kerr_t importFromFileForConvert(const char* fileName, bool& converted,
                                            const char* newFileName, bool keepCache) = 0;
    // Returned by value, so the caller's string does not change when the item later takes another
    // file.
    virtual std::string fileName() const = 0;
    virtual kerr_t dateTime(FILECACHE::FileAccessor::DateTime& result, bool local) const = 0;
    virtual kerr_t getInfoPrm(const char* address, const unsigned int* indices, unsigned int indexCount,
                              KVariant& value, unsigned int infoTag) const = 0;
    virtual kerr_t setInfoPrm(const char* address, const unsigned int* indices, unsigned int indexCount,
                              const KVariant& value, unsigned int infoTag) = 0;
    virtual kerr_t setInfoStringPrm(const char* address, const unsigned int* indices,
                                    unsigned int indexCount, const char* text, unsigned int infoTag) = 0;
    virtual kerr_t flushToFile(unsigned int option) = 0;
    // This method and those from removeFile() to uncacheCurrentData() are not in the override
    // macro. A class that uses the macro must declare or inherit them itself, or it stays
    // abstract.
    virtual kerr_t flushToFileForConvert(unsigned int option) = 0;
    virtual kerr_t removeFile() = 0;
    // Not const, unlike isValid() and isCurrentDataCached(), so an implementation may change its
    // state when asked with clear.
    virtual bool isDirty(unsigned int option, bool clear) = 0;
    virtual bool isValid() const = 0;
    virtual bool isCurrentDataCached() const = 0;
    virtual kerr_t cacheCurrentData() = 0;
    virtual kerr_t uncacheCurrentData() = 0;
};

// The overrides of a library kind that implements every operation.
#define MMSFUNC_LIBRARY_ITEM_IMPL_OVERRIDES()                                                                        \
    kerr_t initialize(FieldCollection& fields, const char* directory) override;                                      \
    kerr_t store(const char* chType, unsigned int ch, const char* fileName, const char* title, const char* comment,  \
                 const char* category, const char* ownerName, unsigned int infoTag, unsigned int tag) override;      \
    kerr_t recall(const char* chType, unsigned int ch, const char* libType, const RecallSafe* recallSafe,            \
                  unsigned int tag) override;                                                                        \
    kerr_t importFromFile(const char* fileName, bool keepCache) override;                                            \
    kerr_t importFromFileForConvert(const char* fileName, bool& converted, const char* newFileName,                  \
                                    bool keepCache) override;                                                        \
    std::string fileName() const override { return m_FileName; }                                                     \
    kerr_t dateTime(FILECACHE::FileAccessor::DateTime& result, bool local) const override;                           \
    kerr_t getInfoPrm(const char* address, const unsigned int* indices, unsigned int indexCount, KVariant& value,    \
                      unsigned int infoTag) const override;                                                          \
    kerr_t setInfoPrm(const char* address, const unsigned int* indices, unsigned int indexCount,                     \
                      const KVariant& value, unsigned int infoTag) override;                                         \
    kerr_t setInfoStringPrm(const char* address, const unsigned int* indices, unsigned int indexCount,               \
                            const char* text, unsigned int infoTag) override;                                        \
    kerr_t flushToFile(unsigned int tag) override;

// Set up in two steps: the constructor allocates nothing, and initialize() makes the
// implementation the other methods depend on. Call initialize() first and check its status, since
// running out of memory leaves the item without one.
class LibraryItem {
public:
    LibraryItem() {}
    // Virtual, so an item of a derived class can be deleted through a LibraryItem pointer.
    virtual ~LibraryItem();
    // Two items sharing one m_Impl would delete it twice. Deleting the copy operations also leaves
    // the class without implicit moves, so items cannot be stored by value in a std::vector that
    // grows; hold them by pointer there.
    LibraryItem(const LibraryItem&) = delete;
    LibraryItem& operator=(const LibraryItem&) = delete;

    // Makes the family's implementation; its status kept to the top bit.
    kerr_t initialize(FieldCollection& fields, const char* directory);
    // The tags here, and option in the flush and dirty calls, go to the implementation as they
    // are; this class gives them no meaning.
    kerr_t store(const char* chType, unsigned int ch, const char* fileName, const char* title,
                 const char* comment, const char* category, const char* ownerName, unsigned int infoTag,
                 unsigned int tag);
    kerr_t recall(const char* chType, unsigned int ch, const char* libType, const RecallSafe* recallSafe,
                  unsigned int tag);
    kerr_t importFromFile(const char* fileName, bool keepCache);
    // converted is written by the implementation alone, so give it a value before the call.
    kerr_t importFromFileForConvert(const char* fileName, bool& converted, const char* newFileName,
                                    bool keepCache);
    std::string fileName() const;
    kerr_t dateTime(FILECACHE::FileAccessor::DateTime& result, bool local) const;
    kerr_t getInfoPrm(const char* address, const unsigned int* indices, unsigned int indexCount,
                      KVariant& value, unsigned int infoTag) const;
    kerr_t setInfoPrm(const char* address, const unsigned int* indices, unsigned int indexCount,
                      const KVariant& value, unsigned int infoTag);
    kerr_t setInfoStringPrm(const char* address, const unsigned int* indices, unsigned int indexCount,
                            const char* text, unsigned int infoTag);
    kerr_t flushToFile(unsigned int option);
    kerr_t flushToFileForConvert(unsigned int option);
    kerr_t removeFile();
    bool isDirty(unsigned int option, bool clear);
    bool isValid() const;
    bool isCurrentDataCached() const;
    kerr_t cacheCurrentData();
    kerr_t uncacheCurrentData();

private:
    // Owned. Null until initialize() makes the object, then the same object until the destructor;
    // a new method has to test it before use.
    ILibraryItemImpl* m_Impl = nullptr;
};

}  // namespace MMSFUNC

#endif
