// The access filter that every address write asks (through
// isUserLevelPermittedCore): whether the current user may change the
// parameter at an address. The front owns the family implementation it
// creates; ExclusiveUserLevelFilter runs every operation under a recursive
// mutex it does not own (the user-level service shares one, named
// "UserLevelFilter", with ExclusiveUserLevel), so a refresh never overlaps
// a check.
#ifndef MMSFUNC_USERLEVELFILTER_H
#define MMSFUNC_USERLEVELFILTER_H

#include "MMSFunc/MMSFunction.h"
#include "klib/klib_status.h"

namespace MMSFUNC {

class FieldCollection;
class RecursiveMutex;

class IUserLevelFilterImpl {
public:
    virtual ~IUserLevelFilterImpl() {}
    virtual kerr_t initialize(FieldCollection& fields) = 0;
    virtual kerr_t refresh() = 0;
    virtual bool isPermitted(const MMSAddress& address, unsigned char flag) const = 0;
    virtual bool isPermitted(const char* root, const unsigned int* fast, const unsigned int* indices,
                             unsigned int levels, unsigned char flag) const = 0;
};

class UserLevelFilter : public IUserLevelFilter {
public:
    UserLevelFilter();
    ~UserLevelFilter() override;
    UserLevelFilter(const UserLevelFilter&) = delete;
    UserLevelFilter& operator=(const UserLevelFilter&) = delete;

    // 0x80000000 when initialised already or the implementation cannot be
    // made; else the implementation's result reduced to 0 or 0x80000000.
    kerr_t initialize(FieldCollection& fields) override;
    // Without implementation: 0x80000000, and every address is permitted.
    kerr_t refresh() override;
    bool isPermitted(const MMSAddress& address, unsigned char flag) override;
    bool isPermitted(const char* root, const unsigned int* fast, const unsigned int* indices, unsigned int levels,
                     unsigned char flag) override;

private:
    IUserLevelFilterImpl* m_pImpl;
};

class ExclusiveUserLevelFilter : public UserLevelFilter {
public:
    ExclusiveUserLevelFilter() : m_pMutex(nullptr) {}

    // 0x80000002 when a mutex is set already; else the base initialize.
    kerr_t initialize(FieldCollection& fields, RecursiveMutex& mutex);
    kerr_t initialize(FieldCollection& fields) override { return UserLevelFilter::initialize(fields); }
    // Under the mutex; without one 0x80000002 and every address permitted.
    kerr_t refresh() override;
    bool isPermitted(const MMSAddress& address, unsigned char flag) override;
    bool isPermitted(const char* root, const unsigned int* fast, const unsigned int* indices, unsigned int levels,
                     unsigned char flag) override;
    // For a caller that needs several operations in one go; 0x80000000
    // without mutex.
    kerr_t beginMutex() const;
    kerr_t endMutex() const;

private:
    RecursiveMutex* m_pMutex;
};

}  // namespace MMSFUNC

#endif
