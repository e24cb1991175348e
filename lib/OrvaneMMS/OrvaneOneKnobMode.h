// What the one-knob EQ and the one-knob compressor share: the morphing-table
// types, the argument bundle of one reaction, the mode base with its handlers
// and the reads and writes on the written channel, and the table store.
#ifndef ORVANEMMS_ORVANEONEKNOBMODE_H
#define ORVANEMMS_ORVANEONEKNOBMODE_H

#include <stdint.h>

#include <map>

#include "OrvaneMMS/OrvaneMMSLinkTypes.h"
#include "klib/KVariant.h"

namespace MMS {
class CollectionWrapper;
struct MMS_PLUGIN_STRUCT;
}  // namespace MMS

namespace ORVANE {

class OrvaneMMSPluginAddressSet;

namespace ONE_KNOB {

struct TableKey {
    int32_t first;
    int32_t second;
    TableKey() : first(-1), second(-1) {}
    TableKey(int32_t a, int32_t b) : first(a), second(b) {}
    bool operator<(const TableKey& o) const { return first != o.first ? first < o.first : second < o.second; }
};

// A knob position and a 4-byte value read as the parameter it feeds needs
// (byte, signed or unsigned 16 bits, unsigned 32 bits).
struct TableElem {
    uint32_t position;
    union {
        uint8_t u8;
        int16_t s16;
        uint16_t u16;
        uint32_t u32;
    } value;
};
static_assert(sizeof(TableElem) == 8, "a table element is 8 bytes");

inline TableElem u8Elem(uint32_t p, uint8_t v) {
    TableElem e{p, {0}};
    e.value.u32 = 0;
    e.value.u8 = v;
    return e;
}
inline TableElem s16Elem(uint32_t p, int16_t v) {
    TableElem e{p, {0}};
    e.value.u32 = 0;
    e.value.s16 = v;
    return e;
}
inline TableElem u16Elem(uint32_t p, uint16_t v) {
    TableElem e{p, {0}};
    e.value.u32 = 0;
    e.value.u16 = v;
    return e;
}
inline TableElem u32Elem(uint32_t p, uint32_t v) {
    TableElem e{p, {0}};
    e.value.u32 = v;
    return e;
}

// Valid when both the array and the count are non-zero; positions rise.
struct Table {
    const TableElem* elems;
    uint32_t count;
    Table() : elems(nullptr), count(0) {}
    Table(const TableElem* e, uint32_t n) : elems(e), count(n) {}
    bool isValid() const { return elems != nullptr && count != 0; }
};

// The segment i holding knob (position[i] <= knob <= position[i+1]); false
// for none or for equal end positions.
bool findSegment(const Table& table, uint32_t knob, uint32_t* segment);
// lower + (knob - p0) * ((upper - lower) / (p1 - p0)) in double precision,
// truncated toward zero.
int64_t interpolate(int64_t lower, int64_t upper, uint32_t p0, uint32_t p1, uint32_t knob);

}  // namespace ONE_KNOB

class OrvaneOneKnobMorphing {
public:
    OrvaneOneKnobMorphing() {}
    virtual ~OrvaneOneKnobMorphing() {}
    OrvaneOneKnobMorphing(const OrvaneOneKnobMorphing&) = delete;
    OrvaneOneKnobMorphing& operator=(const OrvaneOneKnobMorphing&) = delete;

    // 0x10000 (the value's own success) or 0x80000000.
    virtual kerr_t getValue(KVariant* out, int32_t parameterKey, const ONE_KNOB::Table& table,
                            const KVariant& knob) = 0;
    // The first registration under a key stays; 0.
    kerr_t registTable(const ONE_KNOB::TableKey& key, const ONE_KNOB::Table& table);
    // An empty (invalid) table when none is registered.
    ONE_KNOB::Table getTable(const ONE_KNOB::TableKey& key) const;

private:
    std::map<ONE_KNOB::TableKey, ONE_KNOB::Table> m_Tables;
};

class OrvaneOneKnobMode {
public:
    // One reaction on one channel: the channel is the first index of the
    // written address (the partner's address while the reaction repeats).
    struct Arguments {
        MMS::CollectionWrapper* wrapper;
        const OrvaneMMSPluginAddressSet* set;
        const KVariant* value;
        const MMS_FAST_ADDR* address;
        MMS::MMS_PLUGIN_STRUCT* call;

        bool isValid() const;
        bool isEqualAddress(int slot) const;
        // The new value again at the written address; 0x80000000 when
        // incomplete.
        kerr_t setPrm(unsigned int level) const;
        unsigned int channel() const { return address->indices[0]; }
    };

    OrvaneOneKnobMode() {}
    virtual ~OrvaneOneKnobMode() {}
    OrvaneOneKnobMode(const OrvaneOneKnobMode&) = delete;
    OrvaneOneKnobMode& operator=(const OrvaneOneKnobMode&) = delete;

    virtual kerr_t onModeChange(const Arguments& arguments, unsigned int* changes);
    virtual kerr_t onOneKnobOn(const Arguments& arguments, unsigned int* changes);
    virtual kerr_t onOneKnobOff(const Arguments& arguments, unsigned int* changes);
    virtual kerr_t onExecute(const Arguments& arguments, unsigned int* changes);

    // The unsigned value at the channel's slot; 0, the write's error or
    // 0x80000000.
    static kerr_t clearDepth(const Arguments& arguments, int slot, unsigned int value);
    static kerr_t setOneKnobOnOff(const Arguments& arguments, int slot, const KVariant& value);
    // Readable and not the off value.
    static bool isOneKnobOn(const Arguments& arguments, int slot);
    // One slot of the channel at an index vector (channel first).
    static kerr_t readSlot(KVariant* out, int slot, const unsigned int* indices, const Arguments& arguments);
    // True when the write succeeded.
    static bool writeSlot(int slot, const unsigned int* indices, const KVariant& value, const Arguments& arguments);
    // The slot has a node in the bundle's set.
    static bool isBound(const Arguments& arguments, int slot);

    // What a one-knob node does around its modes.
    // A call it takes: level 0 and a complete written address of at most
    // five levels.
    static bool isExecutable(unsigned int level, const MMS_FAST_ADDR& address, const MMS::MMS_PLUGIN_STRUCT* call);
    // The set when its handled map holds the written address; null otherwise.
    static const OrvaneMMSPluginAddressSet* handling(const OrvaneMMSPluginAddressSet* set,
                                                     const MMS_FAST_ADDR& address);
    // The written address moved to the channel's stereo partner, into the
    // caller's five indices; false for a mono channel or a partner outside
    // the collection (out and indices then untouched).
    static bool pairAddress(const Arguments& arguments, int relationSlot, int collectionSlot, unsigned int* indices,
                            MMS_FAST_ADDR* out);
};

}  // namespace ORVANE

#endif
