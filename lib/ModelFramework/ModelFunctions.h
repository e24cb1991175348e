// Helpers of the model data objects: the text address's index list and root,
// and the user-level check of a write with its warning.
//
// The user level is reached through the address layer's hooks
// (MMSFUNC::setUserLevelFilter, MMSFUNC::setUserLevelWarning), which the
// user-level service fills at start-up; without a filter every write is
// permitted.
#ifndef MODELFRAMEWORK_MODELFUNCTIONS_H
#define MODELFRAMEWORK_MODELFUNCTIONS_H

#include <string>
#include <vector>

#include "klib/klib_status.h"

namespace MMS {
class IField;
}

namespace ModelFramework {

// Every ":" after the first character starts a number that ends at "/" or
// at the end: "/Common:0/SelectedCH:12" gives [0, 12]. Numbers saturate at
// 0xFFFFFFFF.
void getChVector(const char* text, std::vector<unsigned int>& indices);

// The text between position 1 and the next "/"; empty when there is none.
std::string getRootString(const std::string& text);

// An empty root permits. Otherwise the filter judges root, node numbers,
// indices, level count and tag of the number address (S words); an address
// of no field (a model that is not over the store) is permitted.
bool isUserLevelPermittedCore(const char* root, const std::vector<unsigned int>& numberAddress, unsigned char tag,
                              MMS::IField* field = nullptr);

// Raises "WMID_PERMISSION_DENIED"; the warning's status.
kerr_t sendUserLevelWarning();

}  // namespace ModelFramework

#endif
