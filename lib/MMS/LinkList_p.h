// Definitions that several sources of the module share: one definition
// here, so that the sources can also be compiled together.
#ifndef MMS_LINKLIST_P_H
#define MMS_LINKLIST_P_H

#include "MMS/LinkHeaderInfo.h"
#include "MMS/RootList.h"

namespace MMS {

// The next node of a link list, and the link collection a node stands for.
inline T_LINK_LIST* nextNode(const T_LINK_LIST* node) { return static_cast<T_LINK_LIST*>(node->next); }
inline T_LINK_COLLECTION* linkOf(const T_LINK_LIST* node) { return static_cast<T_LINK_COLLECTION*>(node->link); }

}  // namespace MMS

#endif
