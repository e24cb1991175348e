// The stereo-link address sets: per channel category the role slots the
// stereo link reads and writes, the parameters each channel of a pair keeps
// for itself (map 1) and those copied to a new partner (map 0). Every other
// parameter of the collection is mirrored while the channel is paired.
#ifndef ORVANEMMS_ORVANESTLINKADDRESSSET_H
#define ORVANEMMS_ORVANESTLINKADDRESSSET_H

#include <string>
#include <vector>

#include "OrvaneMMS/OrvaneMMSPluginAddressSet.h"

namespace ORVANE {

enum STLINK_ADDR : int {
    STLINK_ADDR_COLLECTION = 0,
    STLINK_ADDR_TOMIX = 1,
    STLINK_ADDR_TOSTMIX = 2,
    STLINK_ADDR_TOMATRIX = 3,
    STLINK_ADDR_RELATION = 4,
    STLINK_ADDR_PANLINK = 5,
    STLINK_ADDR_BALANCE = 6,
    STLINK_ADDR_TOMIX_LEVEL = 7,
    STLINK_ADDR_TOMIX_PAN = 8,
    STLINK_ADDR_TOMIX_ON = 9,
    STLINK_ADDR_TOMIX_PRE = 10,
    STLINK_ADDR_TOSTMIX_PAN = 11,
    STLINK_ADDR_TOSTEREO_PAN = 12,
    STLINK_ADDR_TOMATRIX_LEVEL = 13,
    STLINK_ADDR_TOMATRIX_PAN = 14,
    STLINK_ADDR_TOMATRIX_ON = 15,
    STLINK_ADDR_TOMATRIX_PRE = 16,
    STLINK_ADDR_GAIN = 17,
    STLINK_ADDR_GAINOFFSET = 18,
    STLINK_ADDR_BUILTIN_GAINOFFSET = 19,
    STLINK_ADDR_SLOT_GAINOFFSET = 20,
    STLINK_ADDR_CHLINK_TOMIX_ON = 21,
    STLINK_ADDR_CHLINK_TOMATRIX_ON = 22,
    STLINK_ADDR_CHLINK_MIX_RELATION = 23,
    STLINK_ADDR_CHLINK_MATRIX_RELATION = 24,
    STLINK_ADDR_NUM = 25,
};

// Address maps of a stereo-link set.
enum STLINK_ADDR_MAP : int {
    STLINK_MAP_COPY = 0,  // copied to the partner when a pair is made
    STLINK_MAP_KEEP = 1,  // kept per channel, never mirrored
    STLINK_MAP_NUM = 2,
};

// The static description of one set's table.
struct OrvaneStLinkTableDesc;

class OrvaneStLinkAddressSet : public OrvaneMMSPluginAddressSet {
public:
    ~OrvaneStLinkAddressSet() override {}
    kerr_t initialize(MMS::CollectionWrapper* wrapper) override;
    using OrvaneMMSPluginAddressSet::initialize;

    // The table as laid out: slot records, map-1 records, a terminator
    // without a path, map-0 records. Filled at construction.
    const std::vector<MMS::PLUGIN_ADDR_INFO>& records() const { return m_Records; }
    const std::string& collectionName() const;

protected:
    OrvaneStLinkAddressSet(MMS_CATEGORY category, const OrvaneStLinkTableDesc& desc, bool thisPlatform);

private:
    const OrvaneStLinkTableDesc& m_Desc;
    const bool m_ThisPlatform;
    std::vector<std::string> m_Paths;  // the records' texts
    std::vector<MMS::PLUGIN_ADDR_INFO> m_Records;
    std::vector<int> m_SlotOfRecord;   // -1 for map records
    size_t m_Terminator;               // records.size() when the table has none
    MMS::PLUGIN_ADDR_INFO* m_Slots[STLINK_ADDR_NUM];
    OrvaneMMSAddrMap m_Maps[STLINK_MAP_NUM];
};

#define ORVANE_STLINK_SET(NAME)                                             \
    class NAME : public OrvaneStLinkAddressSet {                            \
    public:                                                                 \
        explicit NAME(bool thisPlatform);                                   \
    };
ORVANE_STLINK_SET(OrvaneStLinkAddressSetInput)
ORVANE_STLINK_SET(OrvaneStLinkAddressSetStIn)
ORVANE_STLINK_SET(OrvaneStLinkAddressSetFxRtn)
ORVANE_STLINK_SET(OrvaneStLinkAddressSetGroup)
ORVANE_STLINK_SET(OrvaneStLinkAddressSetMix)
ORVANE_STLINK_SET(OrvaneStLinkAddressSetStMix)
ORVANE_STLINK_SET(OrvaneStLinkAddressSetMatrix)
ORVANE_STLINK_SET(OrvaneStLinkAddressSetStereo)
ORVANE_STLINK_SET(OrvaneStLinkAddressSetMono)
ORVANE_STLINK_SET(OrvaneStLinkAddressSetChLink)
#undef ORVANE_STLINK_SET

class OrvaneStLinkAddressSetFactory {
public:
    virtual ~OrvaneStLinkAddressSetFactory() {}
    // A new, uninitialised set owned by the caller; null for a category the
    // current product lacks or when memory is short.
    virtual OrvaneMMSPluginAddressSet* create(MMS_CATEGORY category);
    // The same for a given product type.
    static OrvaneMMSPluginAddressSet* createFor(MMS_CATEGORY category, unsigned int productType);
};

}  // namespace ORVANE

#endif
