// The stereo-link node of the Mixing root: writing a channel's
// "Signal/Relation" makes or breaks its pair, the partner's relation and the
// shared stereo-link info follow, and the nodes of other roots are told.
#ifndef ORVANEMMS_ORVANESTLINK_H
#define ORVANEMMS_ORVANESTLINK_H

#include <map>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "OrvaneMMS/OrvaneMMSPluginAddressSet.h"
#include "OrvaneMMS/OrvaneMMSPluginNode.h"
#include "OrvaneMMS/OrvaneMMSStLinkInfo.h"

namespace MMSFUNC {
class FieldCollection;
}

namespace ORVANE {

// A node of another root that follows pairing (told for inputs, mixes and
// matrices only); it writes through its own root.
class OrvaneStLinkOtherField : public OrvaneMMSPluginNode {
public:
    virtual kerr_t onMakePair(MMS_CATEGORY category, unsigned int ch, unsigned int pairCh, unsigned int* changes) = 0;
    virtual kerr_t onBreakPair(MMS_CATEGORY category, unsigned int ch, unsigned int* changes) = 0;
};

class OrvaneStLink : public OrvaneMMSPluginNode {
public:
    enum STLINK_STATE : int32_t { STATE_NONE = 0, STATE_MAKE = 1, STATE_BREAK = 2 };

    OrvaneStLink(MMSFUNC::FieldCollection* fields, OrvaneMMSStLinkInfo* info);
    ~OrvaneStLink() override;

    kerr_t initialize() override;
    kerr_t execute(const KVariant& value, const KVariant& previous, unsigned int level, const MMS_FAST_ADDR& address,
                   MMS::MMS_PLUGIN_STRUCT* call) override;

    kerr_t makePair(OrvaneMMSPluginAddressSet* set, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call,
                    unsigned int* changes);
    kerr_t breakPair(OrvaneMMSPluginAddressSet* set, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call,
                     unsigned int* changes);
    kerr_t updateStLinkInfo();
    // Writes a mirrored parameter at the partner, then again where written.
    kerr_t syncPairChannel(OrvaneMMSPluginAddressSet* set, const KVariant& value, const MMS_FAST_ADDR& address,
                           MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes);
    kerr_t addStLinkOtherField(OrvaneStLinkOtherField* node);

    // Mirrors of an ordinary write (run by execute in this order).
    kerr_t syncToMix(OrvaneMMSPluginAddressSet* set, const KVariant& value, const MMS_FAST_ADDR& address,
                     MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes);
    kerr_t syncToMatrix(OrvaneMMSPluginAddressSet* set, const KVariant& value, const MMS_FAST_ADDR& address,
                        MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes);
    kerr_t syncToStereo(OrvaneMMSPluginAddressSet* set, const KVariant& value, const MMS_FAST_ADDR& address,
                        MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes);
    kerr_t syncChLinkToMixMatrix(OrvaneMMSPluginAddressSet* set, const KVariant& value, const MMS_FAST_ADDR& address,
                                 MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes);
    // The digital gains of a pair keep their difference within the range;
    // the gain-unlink flags and a channel link that takes the gain unlink.
    kerr_t updateDigitalGain_DRAV(const KVariant& value, const KVariant& previous, unsigned int ch,
                                  const MMS_FAST_ADDR& address, MMS::MMS_PLUGIN_STRUCT* call,
                                  OrvaneMMSPluginAddressSet* set, unsigned int* changes);
    // The older family keeps the difference in the second channel's offset.
    kerr_t updateDigitalGain(const KVariant& value, unsigned int ch, const MMS_FAST_ADDR& address,
                             MMS::MMS_PLUGIN_STRUCT* call, OrvaneMMSPluginAddressSet* set, unsigned int* changes);

    // Pans and copies when a pair is made (state 1) or broken (state 2); ch
    // is the channel whose relation was written.
    kerr_t syncToMixAllAtInputStLink(unsigned int ch, unsigned int pair, MMS::MMS_PLUGIN_STRUCT* call,
                                     unsigned int* changes, STLINK_STATE state);
    kerr_t syncToMixAllAtMixStLink(unsigned int mix, unsigned int pair, MMS::MMS_PLUGIN_STRUCT* call,
                                   unsigned int* changes, STLINK_STATE state);
    kerr_t syncToMatrixAllAtMixStLink(unsigned int mix, unsigned int pair, MMS::MMS_PLUGIN_STRUCT* call,
                                      unsigned int* changes, STLINK_STATE state);
    kerr_t syncToMatrixAllAtMatrixStLink(unsigned int matrix, unsigned int pair, MMS::MMS_PLUGIN_STRUCT* call,
                                         unsigned int* changes, STLINK_STATE state);
    kerr_t syncToMixAllAtMixStLink_DRAV(unsigned int mix, unsigned int pair, MMS::MMS_PLUGIN_STRUCT* call,
                                        unsigned int* changes, STLINK_STATE state);
    kerr_t syncToMatrixAllAtMixStLink_DRAV(unsigned int mix, unsigned int pair, MMS::MMS_PLUGIN_STRUCT* call,
                                           unsigned int* changes, STLINK_STATE state);
    kerr_t syncToMatrixAllAtMatrixStLink_DRAV(unsigned int matrix, unsigned int pair, MMS::MMS_PLUGIN_STRUCT* call,
                                              unsigned int* changes, STLINK_STATE state);
    // Copies a group's to-mix (category 4) or to-matrix (6) flags of from to
    // to for every link group; not counted.
    kerr_t syncAllPairedChLinkParams(OrvaneMMSPluginAddressSet* set, MMS_CATEGORY category, unsigned int from,
                                     unsigned int to, MMS::MMS_PLUGIN_STRUCT* call);

    bool isChLinkDGainActive(MMS_CATEGORY category, unsigned int ch) const;
    // The relation slot and the level holding the mix or matrix number of a
    // channel-link flag; slot STLINK_ADDR_NUM when the address is none.
    kerr_t getRelationParamForChLinkParam(int* slotOut, unsigned int* levelOut, const OrvaneMMSPluginAddressSet* set,
                                          const MMS_FAST_ADDR& address) const;

    OrvaneMMSPluginAddressSet* getLinkAddressSet(const MMS_FAST_ADDR& address) const;
    static unsigned int getChannelId(const MMS_FAST_ADDR& address);
    kerr_t isStateChange(const OrvaneMMSPluginAddressSet* set, const KVariant& value, const MMS_FAST_ADDR& address,
                         STLINK_STATE* out) const;
    bool isPair(const OrvaneMMSPluginAddressSet* set, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call) const;
    unsigned int getPairChannelId(const OrvaneMMSPluginAddressSet* set, unsigned int ch,
                                  MMS::MMS_PLUGIN_STRUCT* call) const;
    unsigned int getMaxChannel(const OrvaneMMSPluginAddressSet* set, MMS::MMS_PLUGIN_STRUCT* call) const;
    static STLINK_CHANNEL_CATEGORY categoryMMS2STLINK(MMS_CATEGORY category);

private:
    // Counts a successful wrapper write.
    void write(const KVariant& value, const MMS::PLUGIN_ADDR_INFO* at, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call,
               unsigned int* changes);
    // The same at (ch, sub) of a slot; true when written.
    bool writeAt(const KVariant& value, const MMS::PLUGIN_ADDR_INFO* at, unsigned int ch, unsigned int sub,
                 MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes);
    // At the written parameter with its channel and (levels > 1) its level-1
    // index replaced.
    bool writeAt(const KVariant& value, const MMS_FAST_ADDR& address, unsigned int ch, unsigned int sub,
                 MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes);
    bool readAt(KVariant* out, const MMS::PLUGIN_ADDR_INFO* at, unsigned int ch, unsigned int sub,
                MMS::MMS_PLUGIN_STRUCT* call) const;
    OrvaneMMSPluginAddressSet* setOf(MMS_CATEGORY category) const;
    // Hard left for the first channel of a pair, hard right for the second,
    // centre when the info says it is not paired.
    const KVariant& panByPosition(STLINK_CHANNEL_CATEGORY category, unsigned int ch) const;
    bool isMirrored(const OrvaneMMSPluginAddressSet* set, const MMS_FAST_ADDR& address) const;
    static bool mirrorArgsValid(const OrvaneMMSPluginAddressSet* set, const MMS_FAST_ADDR& address,
                                const MMS::MMS_PLUGIN_STRUCT* call, const unsigned int* changes);
    // The gain-unlink switch of an input-side category; null for the others.
    const MMSFUNC::MMSAddress* gainUnlinkOf(MMS_CATEGORY category) const;
    // The category's set for a make or break; null when the request or the set is unusable.
    OrvaneMMSPluginAddressSet* pairedSet(MMS_CATEGORY category, const MMS::MMS_PLUGIN_STRUCT* call,
                                         const unsigned int* changes, STLINK_STATE state) const;
    // A bus's own slot set on the first bus, and on the second when the pair is made.
    void writeOwn(OrvaneMMSPluginAddressSet* set, int slot, LINK_MMSVAL value, unsigned int a, unsigned int b,
                  bool make, MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes);
    // A mix pair's pan link, balance and to-stereo pan.
    void writeMixPairSlots(OrvaneMMSPluginAddressSet* mixes, LINK_MMSVAL panLink, unsigned int a, unsigned int b,
                           bool make, MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes);
    // Mix a's sends to stereo matrix t copied to mix b and to t's partner (the pan at the centre).
    void copyToMatrixPair(OrvaneMMSPluginAddressSet* mixes, unsigned int a, unsigned int b, unsigned int t,
                          MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes);
    // Each channel's send to matrix a copied to matrix b, and to the channel's partner when paired.
    void copySendsToMatrixPair(const MMS::PLUGIN_ADDR_INFO* send, STLINK_CHANNEL_CATEGORY info, unsigned int n,
                               unsigned int a, unsigned int b, MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes);
    // The older family's forms of the make and break operations.
    kerr_t syncToMixAllAtMixStLinkOlder(unsigned int mix, unsigned int pair, MMS::MMS_PLUGIN_STRUCT* call,
                                        unsigned int* changes, STLINK_STATE state);
    kerr_t syncToMatrixAllAtMixStLinkOlder(unsigned int mix, unsigned int pair, MMS::MMS_PLUGIN_STRUCT* call,
                                           unsigned int* changes, STLINK_STATE state);
    kerr_t syncToMatrixAllAtMatrixStLinkOlder(unsigned int matrix, unsigned int pair, MMS::MMS_PLUGIN_STRUCT* call,
                                              unsigned int* changes, STLINK_STATE state);

    std::map<unsigned int, OrvaneMMSPluginAddressSet*> m_SetByCollection;  // owning
    std::map<MMS_CATEGORY, OrvaneMMSPluginAddressSet*> m_SetByCategory;
    MMSFUNC::FieldCollection* m_Fields;
    OrvaneMMSStLinkInfo* m_Info;
    MMSFUNC::MMSAddress m_InputGainUnlink;
    MMSFUNC::MMSAddress m_StInGainUnlink;
    MMSFUNC::MMSAddress m_FxRtnGainUnlink;
    std::vector<OrvaneStLinkOtherField*> m_OtherFields;
};

}  // namespace ORVANE

#endif
