// One pointer of the caller's choice per collection and parameter definition
// of a field's roots, found by the definition's node indices.
//
// Each root is mirrored once, after the field is built, into one flat block:
// a collection record (its parameter-slot bytes, its child bytes, its own
// slot), its parameters' slots in declaration order, then its child
// collections' records with their contents. Slots are found by stepping over
// sibling records, without pointers between records. The tree never owns the
// pointers it holds, and it does not follow later changes of the field's
// structure. It has no lock: users serialise access (the link groups hold the
// field's lock).
#ifndef MMS_SEARCHTREE_H
#define MMS_SEARCHTREE_H

#include <stdint.h>

#include "MMS/MMSSystem.h"
#include "klib/klib_status.h"

namespace MMS {

class IField;

struct T_PRM_INFO {
    void* slot;
};

struct T_COL_INFO {
    uint32_t prmSlotBytes;  // 8 per parameter definition
    uint32_t childBytes;    // the child records that follow the parameter slots
    void* slot;
};

// A slot operation; kind 1: the record is a parameter's T_PRM_INFO, kind 0:
// a collection's T_COL_INFO (its own slot is meant).
class ICommand {
public:
    virtual kerr_t execute(unsigned char kind, void* record) = 0;
    virtual ~ICommand() {}
    // The record typed by kind; the other output (both for other kinds) null.
    static void distinguish(T_COL_INFO** collection, T_PRM_INFO** parameter, unsigned char kind, void* record);
};

class SetCommand : public ICommand {
public:
    explicit SetCommand(void* pointer = nullptr) : m_Pointer(pointer) {}
    void set(void* pointer) { m_Pointer = pointer; }
    kerr_t execute(unsigned char kind, void* record) override;

private:
    void* m_Pointer;
};

class GetCommand : public ICommand {
public:
    GetCommand() : m_Pointer(nullptr), m_Kind(0) {}
    kerr_t execute(unsigned char kind, void* record) override;
    void get(void** pointer, unsigned char* kind) const {
        if (pointer) *pointer = m_Pointer;
        if (kind) *kind = m_Kind;
    }

private:
    void* m_Pointer;
    unsigned char m_Kind;
};

// Reads the slot, then empties it.
class UnsetCommand : public GetCommand {
public:
    kerr_t execute(unsigned char kind, void* record) override;
};

// Stores the pointer only into an empty slot; hands out what the slot held.
class AssignCommand : public ICommand {
public:
    explicit AssignCommand(void* pointer) : m_Set(pointer) {}
    kerr_t execute(unsigned char kind, void* record) override;
    void get(void** previous, unsigned char* kind) const { m_Get.get(previous, kind); }

private:
    SetCommand m_Set;
    GetCommand m_Get;
};

// Root names are compared on 24 characters; a null name means the first root.
class SearchTree {
public:
    SearchTree() : m_First(nullptr) {}
    ~SearchTree() { finalize(); }
    SearchTree(const SearchTree&) = delete;
    SearchTree& operator=(const SearchTree&) = delete;

    MMS_DECLARE_ALLOCATORS()

    // A block for every root of the field; all are tried, the first failure is the result.
    kerr_t initialize(IField* field);
    kerr_t addRoot(IField* field, const char* rootName);
    kerr_t getRootNum(unsigned int* count) const;
    kerr_t getRootId(char* name, unsigned int size, unsigned int n) const;

    kerr_t set(void* pointer, const char* rootName, const unsigned int* nodeIndices, unsigned int levels) const;
    // Outputs may be null and are written only on success.
    kerr_t get(void** pointer, unsigned char* kind, const char* rootName, const unsigned int* nodeIndices,
               unsigned int levels) const;
    kerr_t unset(void** pointer, unsigned char* kind, const char* rootName, const unsigned int* nodeIndices,
                 unsigned int levels) const;
    // previous: null when the pointer was stored, else what the slot keeps.
    kerr_t assign(void** previous, unsigned char* kind, void* pointer, const char* rootName,
                  const unsigned int* nodeIndices, unsigned int levels) const;
    // The next occupied slot in pre-order (a collection's own slot, its
    // parameters, then its child collections), strictly after the start when
    // one is given; 0x80000007 when there is none.
    kerr_t search(void** pointer, unsigned char* kind, unsigned int* path, unsigned int* levels,
                  unsigned int capacity, const char* rootName, const unsigned int* start,
                  unsigned int startLevels) const;
    kerr_t clear(const char* rootName);
    // 4 on an empty tree.
    kerr_t deleteRoot(const char* rootName);
    kerr_t finalize();

private:
    struct RootBlock;
    RootBlock* findBlock(const char* rootName) const;
    kerr_t walk(ICommand& command, const char* rootName, const unsigned int* nodeIndices, unsigned int levels) const;

    RootBlock* m_First;
};

}  // namespace MMS

#endif
