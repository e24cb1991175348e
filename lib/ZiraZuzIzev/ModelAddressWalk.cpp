#include "ZiraZuzIzev/ModelAddressWalk.h"

#include "MMSExplorer/IExplorerModelData.h"

namespace UI {

kerr_t getAllNodeAddresses(const IExplorerModelDataCollection& collection, const std::string& path,
                           std::vector<std::string>& leaves) {
    unsigned int error = 0;
    const unsigned int children = collection.sizeOfChildNodes(path, &error);
    if (KLIB_FAILED(error)) return KERR_FAIL;
    if (children == 0) {
        leaves.push_back(path);
        return 0;
    }
    std::string name;
    for (unsigned int i = 0; i < children; ++i) {
        if (KLIB_FAILED(collection.childNodeName(path, i, &name))) return KERR_FAIL;
        (void)getAllNodeAddresses(collection, path.empty() ? name : path + "/" + name, leaves);
    }
    return 0;
}

kerr_t makeNumberNodeList(const IExplorerModelDataCollection& collection, const std::string& path,
                          std::vector<std::vector<std::string>>& lists) {
    if (path.empty()) return 0;
    std::string probe;
    unsigned int level = 0;
    size_t start = 0;
    for (;;) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        ++level;
        probe += part;
        probe += ":0";
        unsigned int error = 0;
        const unsigned int count = collection.sizeOfAddressNumber(probe, level, &error);
        if (KLIB_FAILED(error)) return KERR_FAIL;
        std::vector<std::string> texts;
        texts.reserve(count);
        for (unsigned int i = 0; i < count; ++i) texts.push_back(part + ":" + std::to_string(i));
        lists.push_back(std::move(texts));
        if (slash == std::string::npos) break;
        probe += '/';
        start = slash + 1;
    }
    return 0;
}

void makeAllNodeNumberAddresses(const std::vector<std::vector<std::string>>& lists, const std::string& prefix,
                                size_t depth, std::vector<std::string>& addresses) {
    if (depth >= lists.size()) {
        addresses.push_back(prefix);
        return;
    }
    for (const std::string& text : lists[depth]) makeAllNodeNumberAddresses(lists, prefix + "/" + text, depth + 1, addresses);
}

}  // namespace UI
