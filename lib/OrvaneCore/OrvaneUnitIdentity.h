// Where a console's identity lies in its "Property" field: the leaves
// "ProductName" and "ProtocolVersion" of the "Unit" node below one of the
// field's top nodes. The path is looked up in the field (or a facade of it),
// so the descriptor files alone say which top node holds it.
#ifndef ORVANECORE_ORVANEUNITIDENTITY_H
#define ORVANECORE_ORVANEUNITIDENTITY_H

#include <string>

namespace ORVANE {

// The address text of the identity leaf in the store (an `MMS::IField` or a
// `DeviceControl::IFacade`), "" when no top node holds it. Read once per use:
// at start-up, at a handshake.
template <class Store>
std::string unitIdentityPath(Store& store, const char* root, const char* leaf) {
    unsigned int count = 0;
    const unsigned int top[1] = {0};
    if (leaf == nullptr || store.getNumOfChildNodesFast(&count, root, top, 0) < 0) return std::string();
    for (unsigned int position = 0; position < count; ++position) {
        const unsigned int at[1] = {position};
        char name[24] = {};
        if (store.getNodeNameFast(name, root, at, 1) < 0) continue;
        const std::string path = std::string(name) + "/Unit/" + leaf;
        unsigned int fast[5] = {}, levels = 0;
        if (store.cnvStrToFastAddr(fast, &levels, 5, root, path.c_str(), (unsigned int)path.size()) >= 0 &&
            levels == 3)
            return path;
    }
    return std::string();
}

}  // namespace ORVANE

#endif
