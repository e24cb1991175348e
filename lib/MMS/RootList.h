// The roots of a field, in creation order, and the memory wrappers every root
// of the field allocates from; the root link list of a link field beside it.
#ifndef MMS_ROOTLIST_H
#define MMS_ROOTLIST_H

#include "MMS/MMSSystem.h"
#include "MMS/SharedRootInfo.h"
#include "MMS/StringConverter.h"
#include "klib/klib_status.h"

namespace MMS {

class Root;

class RootList {
public:
    struct T_ROOT_INFO {
        T_ROOT_INFO* previous;
        T_ROOT_INFO* next;
        Root* root;
        char name[24];
        unsigned int nameLength;  // of name, set when the entry is linked
    };

    // Each memory may be null (the global heap). The status is 0, or
    // 0x80000001 when a wrapper could not be made.
    RootList(kerr_t* status, ISharedMemory* structureMemory, ISharedMemory* valueMemory,
             ISharedMemory* subscriberMemory);
    virtual ~RootList();

    MMS_DECLARE_ALLOCATORS()

    kerr_t append(const char* name, const char* topName, unsigned int collections, unsigned int parameters,
                  unsigned int stringSize);
    kerr_t append(const char* name, const sharedRootInfo& info);
    kerr_t append(const char* name, const sharedRootInfo& info, unsigned char mode, bool takeOver);
    kerr_t appendItem(const char* name, T_ROOT_INFO* entry);
    kerr_t destroy(const char* name);
    kerr_t clear();
    unsigned int getNum() const;
    // Inline for the first root: most fields have one, and every root call
    // names its root.
    __attribute__((always_inline)) Root* get(const char* name) const {
        if (Root* first = getFirst(name)) return first;
        return getNamed(name);
    }
    // The first root when it has this name, else null.
    __attribute__((always_inline)) Root* getFirst(const char* name) const {
        if (__builtin_expect(m_First && name && StringConverter::isStoredName(m_First->name, m_First->nameLength, name), 1))
            return m_First->root;
        return nullptr;
    }
    Root* get(unsigned int n) const;
    Root* front() const { return m_First ? m_First->root : nullptr; }
    kerr_t getIdentifier(char* buffer, unsigned int n) const;

    SharedMemWrapper* structureMemory() const { return m_StructureMemory; }
    SharedMemWrapper* valueMemory() const { return m_ValueMemory; }
    SharedMemWrapper* subscriberMemory() const { return m_SubscriberMemory; }

private:
    kerr_t adopt(const char* name, Root* root, kerr_t status);
    T_ROOT_INFO* find(const char* name) const;
    Root* getNamed(const char* name) const;

    T_ROOT_INFO* m_First;
    SharedMemWrapper* m_StructureMemory;
    SharedMemWrapper* m_ValueMemory;
    SharedMemWrapper* m_SubscriberMemory;
};

// Head record of the links defined for one root; its use belongs to the link layer.
struct T_LINK_LIST {
    void* previous;
    void* next;
    void* link;
};

class RootLinkList {
public:
    struct T_LINK_ROOT_INFO {
        T_LINK_ROOT_INFO* previous;
        T_LINK_ROOT_INFO* next;
        T_LINK_LIST* head;
        char name[24];
    };

    explicit RootLinkList(kerr_t* status);
    virtual ~RootLinkList();

    MMS_DECLARE_ALLOCATORS()

    kerr_t append(const char* name);
    kerr_t appendItem(const char* name, T_LINK_ROOT_INFO* entry);
    kerr_t destroy(const char* name);
    kerr_t clear();
    unsigned int getLinkNum() const;
    T_LINK_LIST* getLinkIndex(unsigned int n) const;
    T_LINK_LIST* getLinkList(const char* name) const;

private:
    T_LINK_ROOT_INFO* m_First;
};

}  // namespace MMS

#endif
