// System information: small named, typed values that every thread of a thread
// tree sees alike ("MMSState", "GUIState", "EditorState" ...).
//
// Each thread holds its own copy (SystemInfo), a second copy (the cache) and
// its staged writes (SystemInfoLocalData). A thread stages writes and flushes
// them to its parent's cache; the root applies its cache, logs the changes and
// tells every child, which takes the new values over with a dirty flag per
// changed value.
#ifndef TMS_SYSTEMINFO_H
#define TMS_SYSTEMINFO_H

#include <stdint.h>

#include <atomic>
#include <map>
#include <vector>

#include "TMS/AbstractMessage.h"
#include "TMS/TMSMutex.h"
#include "klib/KVariant.h"
#include "klib/KVariantArray.h"

namespace TMS {

// One declared item, as the application writes it in a static table.
struct SystemInfoNodeStruct {
    const char* name;
    unsigned int arraySize;   // 1 to 0xFFFFFF values
    unsigned int attribute;   // carried and compared, no other use
    unsigned int type;        // 1 signed, 2 unsigned 32-bit integer, 3 string
    const char* minimum;      // number text (types 1, 2)
    const char* maximum;      // number text (types 1, 2); most characters (type 3)
    const char* defaultValue; // number text (types 1, 2); initial text (type 3)
};

enum : unsigned int {
    SYSINFO_TYPE_INT32 = 1,
    SYSINFO_TYPE_UINT32 = 2,
    SYSINFO_TYPE_STRING = 3,
};

struct SystemInfoParamAttr {
    const char* name = nullptr;
    unsigned int arraySize = 0;
    unsigned int attribute = 0;
    unsigned int type = 0;
    KVariant minimum;
    KVariant maximum;
    KVariant defaultValue;

    // 0; 0x80000002 for type 0 (nothing changes) or an unknown type (cleared).
    kerr_t set(const SystemInfoNodeStruct& record);
    kerr_t clear();
};

bool operator==(const SystemInfoParamAttr& first, const SystemInfoParamAttr& second);

class SystemInfoLocalData;

class SystemInfo {
public:
    struct SystemInfoNode {
        SystemInfoParamAttr attr;
        KVariant* values = nullptr;   // arraySize values
        uint8_t* dirty = nullptr;     // arraySize flags

        SystemInfoNode() = default;
        ~SystemInfoNode();
        SystemInfoNode(const SystemInfoNode&) = delete;
        SystemInfoNode& operator=(const SystemInfoNode&) = delete;
        // Values as copies of the default (or of `from`), flags all `dirtyValue`.
        bool allocate(const KVariant* from, uint8_t dirtyValue);
    };
    typedef std::map<const char*, SystemInfoNode, cmp_str> ItemMap;

    SystemInfo();
    virtual ~SystemInfo();
    SystemInfo(const SystemInfo&) = delete;
    SystemInfo& operator=(const SystemInfo&) = delete;

    // Stores the mutex (not owned) and empties the store; 0.
    kerr_t initialize(const TMSMutex& mutex);
    kerr_t release();
    kerr_t addParams(const SystemInfoNodeStruct* table, unsigned int count);
    SystemInfoNode* find(const char* name);
    const SystemInfoNode* find(const char* name) const;

    kerr_t getParam(KVariant& value, const char* name, unsigned int index) const;
    kerr_t getParamAttr(SystemInfoParamAttr& attr, const char* name) const;
    kerr_t setParam(const char* name, unsigned int index, const KVariant& value);
    kerr_t setParam(const char* name, unsigned int index, const char* text);
    kerr_t setParamArray(const char* name, unsigned int first, const KVariant* values, unsigned int count);
    kerr_t setParamArray(const char* name, unsigned int first, const KVariantArray& values);
    bool isChanged(const char* name, unsigned int index, bool clear);
    bool isChanged(KVariant& value, const char* name, unsigned int index, bool clear);
    kerr_t clearDirty();
    kerr_t clearDirty(const char* name);
    kerr_t overwrite(const SystemInfo& source);
    kerr_t overwrite(const SystemInfoLocalData& source);
    // Writes the items (only those with a dirty value when onlyChanged) into the
    // calling thread's log.
    kerr_t output(bool onlyChanged);

    bool isValid() const { return m_Valid.load(std::memory_order_acquire); }

private:
    bool mutexOk() const { return m_Mutex != nullptr && m_Mutex->isValid(); }
    kerr_t checkValueOp(const char* name) const;
    kerr_t set(SystemInfoNode& node, unsigned int index, const KVariant& value);
    void releaseItems();

    // Read without the lock by the quick checks; written under it.
    std::atomic<bool> m_Valid;
    ItemMap m_Items;
    const TMSMutex* m_Mutex;
};

// Staged writes of one thread; no lock (its own thread only).
class SystemInfoLocalData {
public:
    struct Entry {
        const char* name;
        unsigned int index;
        KVariant value;
    };

    SystemInfoLocalData();
    virtual ~SystemInfoLocalData();

    kerr_t setParam(const char* name, unsigned int index, const KVariant& value);
    kerr_t setParam(const char* name, unsigned int index, const char* text);
    kerr_t setParamArray(const char* name, unsigned int first, const KVariant* values, unsigned int count);
    kerr_t setParamArray(const char* name, unsigned int first, const KVariantArray& values);
    kerr_t getParam(KVariant& value, const char* name, unsigned int index) const;
    Entry* find(const char* name, unsigned int index);
    const Entry* find(const char* name, unsigned int index) const;
    const Entry* getParam(unsigned int position) const;
    unsigned int getParamNum() const { return (unsigned int)m_Entries.size(); }
    kerr_t clear();

private:
    std::vector<Entry> m_Entries;
};

}  // namespace TMS

#endif
