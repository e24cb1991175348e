// Every parameter instance of a model core as a full text address, found by
// walking the collection's node tree to its leaves and expanding each array
// level. Element counts are asked along index 0 of every level only (one
// query per level of a leaf), so every element of an array node is taken to
// have the structure of its first.
#ifndef ZIRAZUZIZEV_MODELADDRESSWALK_H
#define ZIRAZUZIZEV_MODELADDRESSWALK_H

#include <string>
#include <vector>

#include "klib/klib_status.h"

namespace UI {

class IExplorerModelDataCollection;

// Appends the leaf node paths below path ("" for the root), depth first in
// child order: a node without child nodes is a leaf. 0x80000000 when the
// node's children cannot be counted or a child's name cannot be read (the
// walk then goes on with the caller's next child).
kerr_t getAllNodeAddresses(const IExplorerModelDataCollection& collection, const std::string& path,
                           std::vector<std::string>& leaves);

// Per level of the node path, the texts name ":" i for every element i of
// that level ("InputCh:0", "InputCh:1"). 0x80000000 when a count fails,
// with the lists made so far kept.
kerr_t makeNumberNodeList(const IExplorerModelDataCollection& collection, const std::string& path,
                          std::vector<std::vector<std::string>>& lists);

// Every combination of the lists from depth on, the last level varying
// fastest, each as prefix "/" level "/" level ...; a level without
// elements gives no address.
void makeAllNodeNumberAddresses(const std::vector<std::vector<std::string>>& lists, const std::string& prefix,
                                size_t depth, std::vector<std::string>& addresses);

}  // namespace UI

#endif
