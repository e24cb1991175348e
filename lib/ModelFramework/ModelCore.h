// The model over one root of one parameter field.
//
// It turns text addresses into number addresses, makes and caches one model
// data object per address, forwards reads and writes to the field (writes
// with the field's fast write, carrying the caller's write tag), polls the
// field for the parameters changed for its subscriber and tells their
// objects and node observers, and saves or loads its root as the store's
// export image.
//
// The GUI root builds one core per synchronised field with clear-on-read
// and the subscriber id of its own facade (0x80000000), so each change is
// announced once, at the next notify(). GUI thread only; no locks (the
// field takes its own).
#ifndef MODELFRAMEWORK_MODELCORE_H
#define MODELFRAMEWORK_MODELCORE_H

#include <stddef.h>

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "ModelFramework/IModelData.h"
#include "ModelFramework/ObserverTable.h"

namespace MMS {
class IField;
}

namespace ModelFramework {

class Private_ModelData;

class ModelCore : public IModelDataCollection, public IPrivate_ModelDataInterface {
public:
    static const KVariant NullValue;
    static constexpr unsigned int kNameSize = 24;

    // name null: the field's first root. A root of depth 0 leaves the core
    // without field: every operation then answers as such (0x8000000c).
    ModelCore(MMS::IField& field, bool clearOnRead, const char* name, unsigned int subscriberId);
    ~ModelCore() override;
    ModelCore(const ModelCore&) = delete;
    ModelCore& operator=(const ModelCore&) = delete;

    // IModelDataCollection
    const char* name() const override { return m_Name; }
    // Indices that do not fit 32 bits saturate in stringToNumber and so fail
    // the array check.
    MODELFRAMEWORK_COLLECTION_OVERRIDES()

    // IPrivate_ModelDataInterface
    MODELFRAMEWORK_PRIVATE_MODEL_DATA_OVERRIDES()

    // Tells the objects and node observers of every parameter changed for
    // the subscriber since the last call; 0.
    kerr_t notify();
    kerr_t notifyNodeObservers(const std::vector<unsigned int>& address, unsigned int reason);

    // The root as the store's export image; 0x800000ff when the file cannot
    // be opened, 0x80000002 when the field fails.
    kerr_t save(const char* path) const;
    // Imports the image and polls, so that the observers see the values.
    kerr_t load(const char* path);

    MMS::IField* field() const { return m_Field; }
    unsigned int subscriberId() const { return m_SubscriberId; }

private:
    struct NodeKey {
        ObserverTable<IModelNodeObserver> observers;
        bool notifying = false;
    };
    typedef std::vector<unsigned int> Address;
    // A run of address words, looked up without making a key.
    struct Words {
        const unsigned int* words;
        size_t count;
    };
    struct AddressHash {
        size_t operator()(const Address& a) const {
            size_t h = 14695981039346656037ull;
            for (unsigned int w : a) h = (h ^ w) * 1099511628211ull;
            return h;
        }
    };
    struct WordsLess {
        using is_transparent = void;
        bool operator()(const Address& a, const Address& b) const { return a < b; }
        bool operator()(const Address& a, const Words& b) const {
            return std::lexicographical_compare(a.begin(), a.end(), b.words, b.words + b.count);
        }
        bool operator()(const Words& a, const Address& b) const {
            return std::lexicographical_compare(a.words, a.words + a.count, b.begin(), b.end());
        }
    };

    // What a text path without its indices converts to. The field's tree is
    // fixed once built (the objects already keep their number addresses), so
    // each path is asked of the field once: a channel's rebinding then only
    // puts its indices into the words of a path converted before.
    struct PathInfo {
        kerr_t status = 0;  // a path the field refused keeps why
        unsigned int levels = 0;
        std::vector<unsigned int> nodes;       // the field's node words
        std::vector<unsigned int> arraySizes;  // per level
        // Filled by the first object made for the path.
        bool described = false;
        unsigned char category = 0;
        std::string root;                 // "/" and the root's name
        std::vector<std::string> names;  // per level
    };
    // Each path is kept; a bound keeps stray texts from growing the table.
    static constexpr size_t kPathLimit = 8192;

    kerr_t keepFailure(std::string path, kerr_t status);
    kerr_t convert(unsigned int* address, unsigned long capacity, const char* text, unsigned long length,
                   PathInfo** info);
    bool usable(const unsigned int* address, unsigned long length) const;
    const unsigned int* nodes(const unsigned int* address) const { return address[0] == 0 ? nullptr : address + 1; }
    Address nodeKey(const unsigned int* address) const;
    // The shared object of a checked number address; info, when given, is
    // its path's and saves the field's name look-ups.
    kerr_t obtain(IModelData*& out, const unsigned int* address, PathInfo* info);
    kerr_t createModelData(Private_ModelData*& out, const unsigned int* address, PathInfo* info);

    char m_Name[kNameSize];
    MMS::IField* m_Field;
    bool m_ClearOnRead;
    unsigned int m_SubscriberId;
    unsigned int m_Depth;
    char m_ChildName[kNameSize];
    std::unordered_map<Address, Private_ModelData*, AddressHash> m_Cache;
    std::unordered_map<std::string, PathInfo> m_Paths;
    std::map<Address, NodeKey, WordsLess> m_NodeObservers;
};

}  // namespace ModelFramework

#endif
