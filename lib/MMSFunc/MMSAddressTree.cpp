#include "MMSFunc/MMSAddressTree.h"

#include <new>

#include "MMS/IField.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

// --------------------------------------------------------------------- item

kerr_t MMSAddressTreeItem::initialize(MMS::IField* field, const char* root, const char* path, unsigned int pathSize) {
    (void)clear();
    if (path != nullptr) {
        if (KLIB_FAILED(m_Address.setAddress(field, root, path))) return MMSFUNC_E_GENERAL;
        m_Address.setAnyChAll();
    }
    return addChildNodes(field, root, path, pathSize);
}

kerr_t MMSAddressTreeItem::addChildNodes(MMS::IField* field, const char* root, const char* path,
                                         unsigned int pathSize) {
    if (field == nullptr) return MMSFUNC_E_GENERAL;
    unsigned int fast[MMSAddress::MAX_LEVELS] = {};
    unsigned int levels = 0;
    if (path != nullptr && pathSize != 0 &&
        KLIB_FAILED(field->cnvStrToFastAddr(fast, &levels, MMSAddress::MAX_LEVELS, root, path, pathSize)))
        return MMSFUNC_E_GENERAL;
    return addChildNodesFast(field, root, fast, levels);
}

// The children are bound by child position: the fast address of child i of a
// node is the node's fast address followed by i, the position the field gives
// the child's name, so no name has to be looked up and converted back.
kerr_t MMSAddressTreeItem::addChildNodesFast(MMS::IField* field, const char* root, const unsigned int* fast,
                                             unsigned int levels) {
    unsigned int count = 0;
    if (KLIB_FAILED(field->getNumOfChildNodesFast(&count, root, fast, levels))) return MMSFUNC_E_GENERAL;
    if (count == 0) return MMSFUNC_OK;
    if (levels >= MMSAddress::MAX_LEVELS) {
        K_DBGBRK();
        return MMSFUNC_E_GENERAL;
    }
    m_Children.reserve(count);
    unsigned int childFast[MMSAddress::MAX_LEVELS] = {};
    for (unsigned int i = 0; i < levels; ++i) childFast[i] = fast[i];
    for (unsigned int i = 0; i < count; ++i) {
        childFast[levels] = i;
        MMSAddressTreeItem* item = new (std::nothrow) MMSAddressTreeItem;
        if (item == nullptr) {
            K_DBGBRK();
            return MMSFUNC_E_GENERAL;
        }
        m_Children.push_back(item);
        if (KLIB_FAILED(item->m_Address.setAddress(field, root, childFast, levels + 1))) {
            K_DBGBRK();
            return MMSFUNC_E_GENERAL;
        }
        item->m_Address.setAnyChAll();
        if (KLIB_FAILED(item->addChildNodesFast(field, root, childFast, levels + 1))) {
            K_DBGBRK();
            return MMSFUNC_E_GENERAL;
        }
    }
    return MMSFUNC_OK;
}

kerr_t MMSAddressTreeItem::clear() {
    for (MMSAddressTreeItem* item : m_Children) delete item;
    m_Children.clear();
    m_Observers.clear();
    m_ListChanged = false;
    return MMSFUNC_OK;
}

kerr_t MMSAddressTreeItem::registerObserver(IModelObserver* observer) {
    if (observer == nullptr) return MMSFUNC_E_GENERAL;
    for (const Entry& e : m_Observers) {
        if (e.observer == observer) return MMSFUNC_E_GENERAL;
    }
    m_Observers.push_back({observer, false});
    m_ListChanged = true;
    return MMSFUNC_OK;
}

kerr_t MMSAddressTreeItem::unregisterObserver(IModelObserver* observer) {
    if (observer == nullptr) return MMSFUNC_E_GENERAL;
    for (size_t i = 0; i < m_Observers.size(); ++i) {
        if (m_Observers[i].observer == observer) {
            m_Observers.erase(m_Observers.begin() + (std::ptrdiff_t)i);
            m_ListChanged = true;
            return MMSFUNC_OK;
        }
    }
    return MMSFUNC_E_GENERAL;
}

kerr_t MMSAddressTreeItem::notify(const unsigned int* indices, unsigned int count) {
    MMSAddress address(m_Address);
    if (KLIB_FAILED(address.setChVector(indices, count))) return MMSFUNC_E_GENERAL;
    m_ListChanged = false;
    for (Entry& e : m_Observers) e.notified = false;
    size_t i = 0;
    while (i < m_Observers.size()) {
        Entry& entry = m_Observers[i];
        if (entry.notified) {
            ++i;
            continue;
        }
        entry.notified = true;
        IModelObserver* observer = entry.observer;
        if (observer == nullptr) {
            K_DBGBRK();
            ++i;
            continue;
        }
        observer->onModelChanged(address, true);
        if (m_ListChanged) {
            // The list moved under the call: walk again from the first entry,
            // passing over the marked ones, so that an observer that became
            // first is not missed either.
            m_ListChanged = false;
            i = 0;
            continue;
        }
        ++i;
    }
    return MMSFUNC_OK;
}

// --------------------------------------------------------------------- tree

kerr_t MMSAddressTree::initialize(MMS::IField* field, const char* root) {
    (void)m_Tree.clear();
    if (KLIB_FAILED(m_Tree.addChildNodes(field, root, nullptr, 0)))
        K_LOG("[W] MMSAddressTree::initialize - the tree of %s is incomplete\n", root != nullptr ? root : "(first)");
    return MMSFUNC_OK;
}

kerr_t MMSAddressTree::clear() { return m_Tree.clear(); }

const MMSAddressTreeItem* MMSAddressTree::find(const unsigned int* fast, unsigned int levels) const {
    if (fast == nullptr || levels == 0) return nullptr;
    const MMSAddressTreeItem* item = &m_Tree;
    for (unsigned int i = 0; i < levels && item != nullptr; ++i) item = item->child(fast[i]);
    return item;
}

MMSAddressTreeItem* MMSAddressTree::find(const unsigned int* fast, unsigned int levels) {
    return const_cast<MMSAddressTreeItem*>(static_cast<const MMSAddressTree*>(this)->find(fast, levels));
}

kerr_t MMSAddressTree::registerObserver(IModelObserver* observer, const MMSAddress& address) {
    MMSAddressTreeItem* item = find(address.fastAddress(), address.levelNum());
    if (item == nullptr) return MMSFUNC_E_GENERAL;
    return item->registerObserver(observer);
}

kerr_t MMSAddressTree::unregisterObserver(IModelObserver* observer, const MMSAddress& address) {
    MMSAddressTreeItem* item = find(address.fastAddress(), address.levelNum());
    if (item == nullptr) return MMSFUNC_E_GENERAL;
    return item->unregisterObserver(observer);
}

kerr_t MMSAddressTree::notify(const unsigned int* fast, const unsigned int* indices, unsigned int levels) {
    MMSAddressTreeItem* item = find(fast, levels);
    if (item == nullptr) return MMSFUNC_E_GENERAL;
    return item->notify(indices, levels);
}

}  // namespace MMSFUNC
