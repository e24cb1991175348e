// The info parameters of one library item, in its own detached instance of
// the field "PresetInfo" (descriptor "mms_PresetInfo.xml", root "Root"),
// which both library item cores keep in memory for the item's whole life.
#ifndef MMSFUNC_CONFIG_MMSF_LIBRARYINFOFIELD_H
#define MMSFUNC_CONFIG_MMSF_LIBRARYINFOFIELD_H

#include <string>
#include <vector>

#include "FileCache/FileAccessor.h"
#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace MMS {
class IField;
}

namespace MMSFUNC {

class FieldFactory;
class OrvaneModuleInfo;

class LibraryInfoField {
public:
    LibraryInfoField();
    ~LibraryInfoField();
    LibraryInfoField(const LibraryInfoField&) = delete;
    LibraryInfoField& operator=(const LibraryInfoField&) = delete;

    MMS::IField* field() const { return m_Info; }
    // Status of the read, masked to its top bit; 0x80000008 without a field.
    kerr_t get(const char* address, const unsigned int* indices, unsigned int count, KVariant& value,
               unsigned int tag) const;
    // Writes without asking about protection: 0 or 0x80000000.
    kerr_t set(const char* address, const unsigned int* indices, unsigned int count, const KVariant& value,
               unsigned int tag);
    kerr_t setText(const char* address, const unsigned int* indices, unsigned int count, const char* text,
                   unsigned int tag);
    std::string text(const char* address, const unsigned int* indices = nullptr, unsigned int count = 0) const;
    bool isProtected() const;
    kerr_t reset();
    kerr_t dateTime(FILECACHE::FileAccessor::DateTime& out, bool local) const;
    // The element count of the second level of an info array ("Info/ChType").
    unsigned int arraySize(const char* address) const;
    // Imports a "Preset" block image into the field.
    kerr_t importImage(unsigned char* data, unsigned int size);

    struct Label {
        std::string category, name, color, icon;
    };
    // The info every store writes, in this order; 0 or 0x80000000.
    kerr_t writeStoreInfo(const std::vector<OrvaneModuleInfo>& table, const char* title, const char* comment,
                          const char* ownerName, const Label& label, unsigned int tag);

    static FieldFactory& factory();

private:
    MMS::IField* m_Info;
};

// "Info/Protect" exactly.
bool isLibraryProtectAddress(const char* address);

}  // namespace MMSFUNC

#endif
