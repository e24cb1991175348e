// The node tree of one parameter root mirrored as a tree of items, one per
// collection and parameter node, each with the node's address (every level
// CH_ANY) and the observers registered on that node. A changed parameter's
// observers are found by its fast address, one vector index per level.
//
// Built once and never reshaped; not locked: built, observed and notified
// from the thread that owns the model core. Observers are not owned.
#ifndef MMSFUNC_MMSADDRESSTREE_H
#define MMSFUNC_MMSADDRESSTREE_H

#include <vector>

#include "MMSFunc/IModelCore.h"
#include "MMSFunc/MMSAddress.h"

namespace MMS {
class IField;
}

namespace MMSFUNC {

class MMSAddressTreeItem {
public:
    MMSAddressTreeItem() : m_ListChanged(false) {}
    ~MMSAddressTreeItem() { (void)clear(); }
    MMSAddressTreeItem(const MMSAddressTreeItem&) = delete;
    MMSAddressTreeItem& operator=(const MMSAddressTreeItem&) = delete;

    // Clears the item; with a path binds its address to it (0x80000000 when
    // that fails), then builds the children.
    kerr_t initialize(MMS::IField* field, const char* root, const char* path, unsigned int pathSize);
    // Builds the subtree below the path (null: below the root). A failure
    // stops the build with 0x80000000; the children made before it stay.
    kerr_t addChildNodes(MMS::IField* field, const char* root, const char* path, unsigned int pathSize);
    kerr_t clear();

    const MMSAddress& addressCache() const { return m_Address; }
    MMSAddressTreeItem* child(unsigned int n) { return n < m_Children.size() ? m_Children[n] : nullptr; }
    const MMSAddressTreeItem* child(unsigned int n) const { return n < m_Children.size() ? m_Children[n] : nullptr; }
    unsigned int childNum() const { return (unsigned int)m_Children.size(); }

    // 0x80000000 for a null or an already registered observer.
    kerr_t registerObserver(IModelObserver* observer);
    // 0x80000000 for a null observer or one not registered here.
    kerr_t unregisterObserver(IModelObserver* observer);
    // Calls every observer once with the item's address carrying the indices
    // (levels beyond count get 0). Observers registered during the calls are
    // called too, observers removed before their turn are not. 0x80000000,
    // nobody called, when an index is refused.
    kerr_t notify(const unsigned int* indices, unsigned int count);

private:
    struct Entry {
        IModelObserver* observer;
        bool notified;
    };

    kerr_t addChildNodesFast(MMS::IField* field, const char* root, const unsigned int* fast, unsigned int levels);

    MMSAddress m_Address;
    std::vector<Entry> m_Observers;  // in registration order
    bool m_ListChanged;
    std::vector<MMSAddressTreeItem*> m_Children;  // owned; position n is fast-address word n
};

class MMSAddressTree {
public:
    MMSAddressTree() {}
    virtual ~MMSAddressTree() { (void)clear(); }
    MMSAddressTree(const MMSAddressTree&) = delete;
    MMSAddressTree& operator=(const MMSAddressTree&) = delete;

    // Always 0; a failure inside leaves the tree partly built.
    kerr_t initialize(MMS::IField* field, const char* root);
    kerr_t clear();

    MMSAddressTreeItem& tree() { return m_Tree; }
    const MMSAddressTreeItem& tree() const { return m_Tree; }
    // The item reached by child positions fast[0 .. levels-1]; null for null
    // fast, 0 levels or a position out of range.
    MMSAddressTreeItem* find(const unsigned int* fast, unsigned int levels);
    const MMSAddressTreeItem* find(const unsigned int* fast, unsigned int levels) const;

    // On the item of the address's fast address; its indices play no part.
    kerr_t registerObserver(IModelObserver* observer, const MMSAddress& address);
    kerr_t unregisterObserver(IModelObserver* observer, const MMSAddress& address);
    kerr_t notify(const unsigned int* fast, const unsigned int* indices, unsigned int levels);

private:
    MMSAddressTreeItem m_Tree;
};

}  // namespace MMSFUNC

#endif
