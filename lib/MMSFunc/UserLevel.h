// The user-level store: one user level copied onto another, exported and
// imported as a byte block (the copy buffer's copy and paste), and the
// "Security" field written to and read from a "UserAccount" container file
// in the user-account folder (whole, or one user level or account taken
// from it). The records are moved as opaque export data; passwords travel
// inside them and are never logged.
//
// ExclusiveUserLevel runs every operation under a recursive mutex it does
// not own, the one its access filter shares.
#ifndef MMSFUNC_USERLEVEL_H
#define MMSFUNC_USERLEVEL_H

#include "klib/klib_status.h"

namespace MMSFUNC {

class FieldCollection;
class RecursiveMutex;

// importFromFile modes.
enum : unsigned int { USERLEVEL_FILE_LEVEL = 1, USERLEVEL_FILE_ACCOUNT = 2, USERLEVEL_FILE_WHOLE = 3 };

class IUserLevel {
public:
    virtual ~IUserLevel() {}
    virtual kerr_t copy(unsigned int source, unsigned int target) = 0;
    virtual kerr_t importData(unsigned char* data, unsigned int size, unsigned int level) = 0;
    virtual kerr_t exportData(unsigned char* buffer, unsigned int size, unsigned int level) = 0;
    virtual kerr_t getExportDataSize(unsigned int* size) const = 0;
    virtual kerr_t importFromFile(const char* fileName, unsigned int mode, unsigned int source,
                                  unsigned int target) = 0;
    virtual kerr_t exportToFile(const char* fileName, unsigned int mode, unsigned int index) = 0;
};

class IUserLevelImpl : public IUserLevel {
public:
    virtual kerr_t initialize(FieldCollection& fields) = 0;
};

class UserLevel : public IUserLevel {
public:
    UserLevel();
    ~UserLevel() override;
    UserLevel(const UserLevel&) = delete;
    UserLevel& operator=(const UserLevel&) = delete;

    // 0x80000000 when initialised already or the implementation cannot be
    // made; else the implementation's result reduced to 0 or 0x80000000.
    kerr_t initialize(FieldCollection& fields);
    // Forwarded; 0x80000000 without implementation.
    kerr_t copy(unsigned int source, unsigned int target) override;
    kerr_t importData(unsigned char* data, unsigned int size, unsigned int level) override;
    kerr_t exportData(unsigned char* buffer, unsigned int size, unsigned int level) override;
    kerr_t getExportDataSize(unsigned int* size) const override;
    kerr_t importFromFile(const char* fileName, unsigned int mode, unsigned int source, unsigned int target) override;
    kerr_t exportToFile(const char* fileName, unsigned int mode, unsigned int index) override;

private:
    IUserLevelImpl* m_pImpl;
};

class ExclusiveUserLevel : public UserLevel {
public:
    ExclusiveUserLevel() : m_pMutex(nullptr) {}

    // 0x80000002 when a mutex is set already; else the base initialize.
    kerr_t initialize(FieldCollection& fields, RecursiveMutex& mutex);
    // Under the mutex; 0x80000002 without one.
    kerr_t copy(unsigned int source, unsigned int target) override;
    kerr_t importData(unsigned char* data, unsigned int size, unsigned int level) override;
    kerr_t exportData(unsigned char* buffer, unsigned int size, unsigned int level) override;
    kerr_t getExportDataSize(unsigned int* size) const override;
    kerr_t importFromFile(const char* fileName, unsigned int mode, unsigned int source, unsigned int target) override;
    kerr_t exportToFile(const char* fileName, unsigned int mode, unsigned int index) override;
    kerr_t beginMutex() const;
    kerr_t endMutex() const;

private:
    RecursiveMutex* m_pMutex;
};

}  // namespace MMSFUNC

#endif
