// The screens' way to make and break channel links: stereo pairs, the L/R
// link of a channel's delay or graphic EQ and the pan link of bus pairs, with
// the current user level asked first; and how many graphic-EQ bands a
// channel may still use. It writes only the link switches of the Mixing root
// through ordinary addressed writes; the link nodes of that root do the
// pairing work inside the same write.
//
// One instance per screen, used from the GUI thread.
#ifndef ORVANECORE_ORVANEMMSLINKCONTROL_H
#define ORVANECORE_ORVANEMMSLINKCONTROL_H

#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "klib/KVariant.h"

namespace MMSFUNC {
class FieldCollection;
}

namespace ORVANE {

class OrvaneMMSLinkControl {
public:
    enum MMSADDR : unsigned int {
        ADDR_INPUT_RELATION = 0,
        ADDR_INPUT_DELAY_LRLINK = 1,
        ADDR_STIN_DELAY_LRLINK = 2,
        ADDR_FXRTN_DELAY_LRLINK = 3,
        ADDR_MIX_RELATION = 4,
        ADDR_MIX_PANLINK = 5,
        ADDR_MIX_DELAY_LRLINK = 6,
        ADDR_MIX_GEQ_LRLINK = 7,
        ADDR_MIX_GEQ_GAIN = 8,
        ADDR_STMIX_PANLINK = 9,
        ADDR_STEREO_DELAY_LRLINK = 10,
        ADDR_STEREO_GEQ_LRLINK = 11,
        ADDR_STEREO_GEQ_GAIN = 12,
        ADDR_MATRIX_RELATION = 13,
        ADDR_MATRIX_PANLINK = 14,
        ADDR_MATRIX_DELAY_LRLINK = 15,
        ADDR_NUM = 16,
    };
    // The module numbers the L/R link takes.
    static constexpr unsigned int MODULE_GEQ = 4;
    static constexpr unsigned int MODULE_DELAY = 18;
    static constexpr unsigned int NO_PAIR = 0xFFFFFFFFu;
    // Status of a refused user level.
    static constexpr kerr_t E_PERMISSION = (kerr_t)0x8000000eu;

    OrvaneMMSLinkControl();
    virtual ~OrvaneMMSLinkControl();

    // Binds the 16 addresses (one the product lacks stays unresolved).
    kerr_t initialize(MMSFUNC::FieldCollection& fields);

    // Invalid for an index of 16 or more or a channel out of range.
    KVariant getPrm(unsigned int ch, MMSADDR index, unsigned char* flag = nullptr) const;
    KVariant getPrm(const std::vector<unsigned int>& indices, MMSADDR index, unsigned char* flag = nullptr) const;

    bool isStereoLinkPermitted(const OrvaneChInfo& ch) const;
    // NO_PAIR when the channel has no partner.
    unsigned int getChannelPairId(const OrvaneChInfo& ch) const;
    bool isStereoLink(const OrvaneChInfo& ch) const;
    // Clears the old partners of both channels, then writes the relation of
    // a; every write is checked against the user level first. When the last
    // write fails after partners were cleared, the channels left claiming a
    // cleared partner are unpaired too and the broken pairs are logged.
    kerr_t makeStereoLink(const OrvaneChInfo& a, const OrvaneChInfo& b);
    // Writes relation 0 to the channel, then to its partner; both writes are
    // asked of the user level first.
    kerr_t breakStereoLink(const OrvaneChInfo& ch);
    kerr_t getStereoLinkPair(const OrvaneChInfo& ch, OrvaneChInfo& pair) const;

    bool isLRLinkPermitted(const OrvaneChInfo& ch, unsigned int module) const;
    kerr_t makeLRLink(const OrvaneChInfo& ch, unsigned int module);
    kerr_t breakLRLink(const OrvaneChInfo& ch, unsigned int module);
    bool isLRLink(const OrvaneChInfo& ch, unsigned int module) const;

    bool isPanLinkPermitted() const;
    kerr_t makePanLink(const OrvaneChInfo& ch);
    kerr_t breakPanLink(const OrvaneChInfo& ch);
    bool isPanLink(const OrvaneChInfo& ch) const;

    unsigned int getMaxAvailableBands() const { return 15; }
    kerr_t getAvailableBands(const OrvaneChInfo& ch, unsigned int* available) const;

private:
    // The address bound at the channel, or status of a channel out of range.
    kerr_t at(MMSADDR index, unsigned int ch, MMSFUNC::MMSAddress& out) const;
    kerr_t write(MMSADDR index, unsigned int ch, const KVariant& value);
    bool readRelation(MMSADDR index, unsigned int ch, KVariant& value) const;
    // The relation address and parameter index of a pairable channel.
    static bool relationOf(const OrvaneChInfo& ch, MMSADDR& index, unsigned int& param);
    static bool lrLinkAddr(int category, unsigned int module, MMSADDR& index);
    static bool panLinkAddr(int category, MMSADDR& index);
    // Whether every write of the list may be made; raises the warning if not.
    bool permitted(const std::vector<std::pair<MMSADDR, unsigned int>>& writes) const;

    MMSFUNC::FieldCollection* m_Fields;
    std::vector<MMSFUNC::MMSAddress> m_Addresses;
};

}  // namespace ORVANE

#endif
