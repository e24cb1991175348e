// This family's user-level store over field 5 "Security": user levels and
// accounts are elements at address level 2 of "UserAccount/RV8/UserLevel"
// and "UserAccount/RV8/Account"; files are "UserAccount" containers in the
// user-account folder with one "Security" field block. File names must be
// plain names inside that folder.
#ifndef MMSFUNC_CONFIG_USERLEVELIMPLFORKR_H
#define MMSFUNC_CONFIG_USERLEVELIMPLFORKR_H

#include <string>

#include "MMSFunc/FieldCache.h"
#include "MMSFunc/UserLevel.h"

namespace MMS {
class IField;
}

namespace MMSFUNC {

class UserLevelImplForKR : public IUserLevelImpl {
public:
    static const char* const FILE_TYPE;     // "UserAccount"
    static const char* const LEVEL_RECORD;  // "UserAccount/RV8/UserLevel"
    static const char* const ACCOUNT_RECORD;

    UserLevelImplForKR();

    kerr_t initialize(FieldCollection& fields) override;
    kerr_t copy(unsigned int source, unsigned int target) override;
    kerr_t importData(unsigned char* data, unsigned int size, unsigned int level) override;
    kerr_t exportData(unsigned char* buffer, unsigned int size, unsigned int level) override;
    kerr_t getExportDataSize(unsigned int* size) const override;
    // 0x80000009 for a file of another type or product series, 0x80000005
    // for an invalid file or one without a "Security" block.
    kerr_t importFromFile(const char* fileName, unsigned int mode, unsigned int source, unsigned int target) override;
    // Mode 3 only.
    kerr_t exportToFile(const char* fileName, unsigned int mode, unsigned int index) override;

    // One record element of a field onto one of another (or the same) field.
    kerr_t copyRecord(const char* record, MMS::IField* source, MMS::IField* target, unsigned int from,
                      unsigned int to) const;

private:
    MMS::IField* security() const;
    // The folder joined with a plain file name; false for any other name.
    bool filePath(const char* fileName, std::string& path) const;

    FieldCollection* m_Fields;
    FieldCache m_Cache;
    std::string m_Directory;
};

}  // namespace MMSFUNC

#endif
