// The indexed set of parameter fields that addresses, scenes, libraries,
// backups and filters work on, with one constant description per field.
#ifndef MMSFUNC_FIELDCOLLECTION_H
#define MMSFUNC_FIELDCOLLECTION_H

#include "klib/klib_status.h"

namespace MMS {
class IField;
}

namespace MMSFUNC {

struct FieldInfo {
    unsigned int index;      // equals the row's position
    const char* name;        // the name the field registry holds it under
    const char* shortName;
    bool inScene;            // stored in scenes and scene files
    unsigned int backupMode; // BackupMode
};

class FieldCollection {
public:
    // Answered for an index out of range: index 0xFFFFFFFF, no names, not in
    // scenes, backup mode 0.
    static const FieldInfo m_NullInfo;

    virtual ~FieldCollection() {}
    // Null for an index without a field.
    virtual MMS::IField* field(unsigned int index) = 0;
    virtual const FieldInfo* fieldInfo(unsigned int index) const = 0;
    virtual unsigned int fieldNum() const = 0;
    virtual kerr_t releaseAll() = 0;
};

}  // namespace MMSFUNC

#endif
