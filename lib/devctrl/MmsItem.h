// The entries of the field broker's registry, which form a small tree of
// names: leaves hold a registered field or command repository with its hold
// count and state, composites (virtual units, the root among them) hold
// their children in registration order and may carry a link framework.
//
// Paths are components separated by "/" (a run of slashes is one
// separator); a stored name is 1 to 23 characters, compared exactly. A
// length of 0 means up to the terminator.
#ifndef DEVCTRL_MMSITEM_H
#define DEVCTRL_MMSITEM_H

#include "klib/klib_status.h"

namespace MMS {
class IField;
}
namespace TCM {
class CommandRepository;
}
namespace ParameterProc {
class ILinkFramework;
}

namespace DeviceControl {

class IFacade;

class BaseItem {
public:
    enum NODE_TYPE : unsigned int { NODE_LEAF = 0, NODE_COMPOSITE = 1 };

    virtual ~BaseItem() {}
    virtual kerr_t add(const char* path, unsigned int length, NODE_TYPE type);
    virtual kerr_t remove(const char* path, unsigned int length);
    virtual BaseItem* item(const char* path, unsigned int length);
    virtual const BaseItem* item(const char* path, unsigned int length) const;
    virtual unsigned int childNum() const { return 0; }
    virtual NODE_TYPE nodeType() const = 0;
};

class MmsItem {
public:
    virtual ~MmsItem() {}
    void setOwner(unsigned short owner) { m_Owner = owner; }
    unsigned short owner() const { return m_Owner; }

    virtual kerr_t setField(MMS::IField*) { return kUnsupported; }
    virtual kerr_t setCommandRepository(TCM::CommandRepository*) { return kUnsupported; }
    virtual kerr_t setState(int) { return kUnsupported; }
    virtual kerr_t setPermission(int) { return kUnsupported; }
    virtual kerr_t setSetter(unsigned short) { return kUnsupported; }
    // 0x80000007 when the count would overflow or underflow.
    virtual kerr_t addRef() { return kUnsupported; }
    virtual kerr_t release() { return kUnsupported; }
    virtual kerr_t setLinkFramework(ParameterProc::ILinkFramework*) { return kUnsupported; }
    virtual MMS::IField* field() const { return nullptr; }
    virtual TCM::CommandRepository* repository() const { return nullptr; }
    virtual int state() const { return (int)0xFFFFFFFF; }
    virtual unsigned int ref() const { return 0; }
    virtual int permission() const { return (int)0xFFFFFFFF; }
    virtual unsigned short setter() const { return 0; }
    virtual ParameterProc::ILinkFramework* linkFramework() const { return nullptr; }

protected:
    static constexpr kerr_t kUnsupported = (kerr_t)0x8000000a;

private:
    unsigned short m_Owner = 0;
};

class BaseMmsItem : public BaseItem, public MmsItem {};

class LeafMmsItem : public BaseMmsItem {
public:
    LeafMmsItem() {}
    ~LeafMmsItem() override;
    LeafMmsItem(const LeafMmsItem&) = delete;
    LeafMmsItem& operator=(const LeafMmsItem&) = delete;

    NODE_TYPE nodeType() const override { return NODE_LEAF; }
    kerr_t setField(MMS::IField* field) override;
    kerr_t setCommandRepository(TCM::CommandRepository* repository) override;
    kerr_t setState(int state) override;
    kerr_t setPermission(int permission) override;
    kerr_t setSetter(unsigned short setter) override;
    kerr_t addRef() override;
    kerr_t release() override;
    MMS::IField* field() const override { return m_Field; }
    TCM::CommandRepository* repository() const override { return m_Repository; }
    int state() const override { return m_State; }
    unsigned int ref() const override { return m_Ref; }
    int permission() const override { return m_Permission; }
    unsigned short setter() const override { return m_Setter; }

    // The facades handed out on this entry, so that a release names the
    // entry it got its facade from. 0x80000003 when no room can be had.
    kerr_t addFacade(IFacade* facade);
    // False when the facade was not handed out here.
    bool removeFacade(IFacade* facade);

private:
    MMS::IField* m_Field = nullptr;
    TCM::CommandRepository* m_Repository = nullptr;
    int m_State = 0;
    unsigned int m_Ref = 0;
    int m_Permission = 0;
    unsigned short m_Setter = 0;
    IFacade** m_Facades = nullptr;
    unsigned int m_FacadeCount = 0;
    unsigned int m_FacadeCapacity = 0;
};

class MmsItemFactory {
public:
    virtual ~MmsItemFactory() {}
    // A new leaf for 0, a new composite for 1, else null.
    virtual BaseMmsItem* create(BaseItem::NODE_TYPE type);
};

class CompositeMmsItem : public BaseMmsItem {
public:
    static constexpr unsigned int kNameSize = 24;

    CompositeMmsItem() {}
    ~CompositeMmsItem() override;
    CompositeMmsItem(const CompositeMmsItem&) = delete;
    CompositeMmsItem& operator=(const CompositeMmsItem&) = delete;

    NODE_TYPE nodeType() const override { return NODE_COMPOSITE; }

    // Creates the entry at the path, and missing units on the way (owner 0).
    kerr_t add(const char* path, unsigned int length, NODE_TYPE type) override;
    kerr_t add(const char* path, unsigned int length, NODE_TYPE type, MmsItemFactory* factory);
    // Appends one ready-made child, which it then owns.
    kerr_t add(const char* name, unsigned int length, BaseItem* item);
    kerr_t remove(const char* path, unsigned int length) override;
    BaseItem* item(const char* path, unsigned int length) override;
    const BaseItem* item(const char* path, unsigned int length) const override;
    BaseItem* search(const char* name, unsigned int length);
    const BaseItem* search(const char* name, unsigned int length) const;
    unsigned int childNum() const override;

    // 0x80000004 when a framework is set already (null clears).
    kerr_t setLinkFramework(ParameterProc::ILinkFramework* framework) override;
    ParameterProc::ILinkFramework* linkFramework() const override { return m_Framework; }

    // Splits a path into its first component and the rest (null when the
    // rest would start beyond the limit). 0x80000002 for a null pointer.
    static kerr_t getGrandChildName(unsigned int* restLength, const char** rest, unsigned int* firstLength,
                                    const char* path, unsigned int length);

private:
    struct Child {
        Child* previous;
        Child* next;
        char name[kNameSize];
        BaseItem* item;
    };
    Child* find(const char* name, unsigned int length) const;

    ParameterProc::ILinkFramework* m_Framework = nullptr;
    Child* m_First = nullptr;
    Child* m_Last = nullptr;
};

}  // namespace DeviceControl

#endif
