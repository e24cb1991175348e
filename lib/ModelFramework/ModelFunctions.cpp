/*
 * Parses the text addresses of model data objects and prepares their user-level check. The two
 * parsers work on the text alone and keep no state. The check permits when its input describes no
 * usable address; otherwise it builds an address-layer address and leaves the verdict to the
 * MMSFUNC function of the same name.
 */
#include "ModelFramework/ModelFunctions.h"

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/MMSFunction.h"

namespace ModelFramework {

void getChVector(const char* text, std::vector<unsigned int>& indices) {
    indices.clear();
    if (text == nullptr || text[0] == '\0') return;
    bool open = false;
    unsigned long long number = 0;
    for (const char* p = text + 1; *p != '\0'; ++p) {
        if (*p == ':') {
            if (open) indices.push_back((unsigned int)number);
            open = true;
            number = 0;
        } else if (*p == '/') {
            // A colon without digits still yields an index of 0; other characters inside a number
            // are skipped.
            if (open) indices.push_back((unsigned int)number);
            open = false;
        } else if (open && *p >= '0' && *p <= '9') {
            number = number * 10 + (unsigned long long)(*p - '0');
            if (number > 0xFFFFFFFFull) number = 0xFFFFFFFFull;
        }
    }
    if (open) indices.push_back((unsigned int)number);
}

std::string getRootString(const std::string& text) {
    if (text.size() < 2) return std::string();
    const size_t slash = text.find('/', 1);
    if (slash == std::string::npos) return std::string();
    return text.substr(1, slash - 1);
}

bool isUserLevelPermittedCore(const char* root, const std::vector<unsigned int>& numberAddress, unsigned char tag,
                              MMS::IField* field) {
    if (root == nullptr || root[0] == '\0') return true;
    if (field == nullptr || numberAddress.size() < 3) return true;
    // After the level count come a block of node numbers and a block of indices, each depth words
    // long. Seven words give depth 3, with nodes at 1 to 3 and indices at 4 to 6.
    const unsigned int depth = (unsigned int)(numberAddress.size() - 1) / 2;
    const unsigned int levels = numberAddress[0];
    if (levels == 0 || levels > depth || levels > MMSFUNC::MMSAddress::MAX_LEVELS) return true;
    MMSFUNC::MMSAddress address(field, root, numberAddress.data() + 1, levels);
    (void)address.setChVector(numberAddress.data() + depth + 1, levels);
    return MMSFUNC::isUserLevelPermittedCore(address, tag);
}

kerr_t sendUserLevelWarning() { return MMSFUNC::sendUserLevelWarning(); }

}  // namespace ModelFramework
