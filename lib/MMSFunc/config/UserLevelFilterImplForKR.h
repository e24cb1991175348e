// This family's access filter: per field root a list of elements (a fast
// address with indices, 0xFFFFFFFF for every index) that the current user
// may not change. For this platform's product types (0, 5, 6) the lists stay
// empty, so every address is permitted; the older family's rights tables
// are not part of this program.
#ifndef MMSFUNC_CONFIG_USERLEVELFILTERIMPLFORKR_H
#define MMSFUNC_CONFIG_USERLEVELFILTERIMPLFORKR_H

#include <map>
#include <string>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/UserLevelFilter.h"

namespace MMSFUNC {

class UserLevelFilterImplForKR : public IUserLevelFilterImpl {
public:
    struct FilterData {
        unsigned int fast[5];
        unsigned int indices[5];  // 0xFFFFFFFF: every index
        unsigned int levels;
    };
    typedef std::map<std::string, std::vector<FilterData>> FilterMap;

    UserLevelFilterImplForKR() : m_Fields(nullptr) {}

    kerr_t initialize(FieldCollection& fields) override;
    kerr_t refresh() override;
    bool isPermitted(const MMSAddress& address, unsigned char flag) const override;
    bool isPermitted(const char* root, const unsigned int* fast, const unsigned int* indices, unsigned int levels,
                     unsigned char flag) const override;

    // Adds one restriction (the rebuild of the older family's rights does
    // this; tests use it to stand in for a restricted user).
    void addFilterData(const char* root, const FilterData& element) { m_Filters[root].push_back(element); }

private:
    FieldCollection* m_Fields;
    FilterMap m_Filters;
    MMSAddress m_CurrentUser;
};

}  // namespace MMSFUNC

#endif
