#include "OrvaneCore/OrvaneMMSLinkControl.h"

#include <string>

#include "MMSFunc/FieldCollection.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneMMS/OrvaneMMSLinkConstants.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

constexpr kerr_t kRefused = (kerr_t)0x80000000u;

const char* const kPaths[OrvaneMMSLinkControl::ADDR_NUM] = {
    "InputChannel/Signal/Relation", "InputChannel/Delay/LRLink", "StInChannel/Delay/LRLink",
    "FxRtnChannel/Delay/LRLink",    "Mix/Signal/Relation",       "Mix/Signal/PanLink",
    "Mix/Delay/LRLink",             "Mix/GEQ/LRLink",            "Mix/GEQ/Band/Gain",
    "StMix/Signal/PanLink",         "Stereo/Delay/LRLink",       "Stereo/GEQ/LRLink",
    "Stereo/GEQ/Band/Gain",         "Matrix/Signal/Relation",    "Matrix/Signal/PanLink",
    "Matrix/Delay/LRLink",
};

// General functions and channel functions the links ask of the user level.
constexpr unsigned int kGeneralInputLink = 5;
constexpr unsigned int kGeneralBusLink = 11;
constexpr unsigned int kChannelGEQ = 3;
constexpr unsigned int kChannelDelay = 4;

const KVariant& constant(LINK_MMSVAL which) { return OrvaneMMSLinkConstants::get(which); }

bool isPaired(const KVariant& relation) {
    return relation == constant(LINK_RELATION_FIRST) || relation == constant(LINK_RELATION_SECOND);
}

unsigned int fixedPartner(unsigned int id) { return (id & 1u) == 0 ? id + 1 : id - 1; }

bool generalPermitted(unsigned int function) {
    return OrvaneUserLevelFacade().isPermitted((GeneralUserLevel)function, 0);
}

kerr_t refuseUserLevel() {
    (void)OrvaneUserLevelFacade().sendWarningMessage();
    return OrvaneMMSLinkControl::E_PERMISSION;
}

}  // namespace

OrvaneMMSLinkControl::OrvaneMMSLinkControl() : m_Fields(nullptr) { m_Addresses.reserve(ADDR_NUM); }

OrvaneMMSLinkControl::~OrvaneMMSLinkControl() {}

kerr_t OrvaneMMSLinkControl::initialize(MMSFUNC::FieldCollection& fields) {
    m_Addresses.clear();
    for (const char* path : kPaths) {
        MMSFUNC::MMSAddress a;
        (void)a.setAddress(&fields, 0, "Mixing", path);  // "StMix" does not exist here
        m_Addresses.push_back(a);
    }
    m_Fields = &fields;
    return 0;
}

kerr_t OrvaneMMSLinkControl::at(MMSADDR index, unsigned int ch, MMSFUNC::MMSAddress& out) const {
    if ((unsigned int)index >= m_Addresses.size()) return kRefused;
    out = m_Addresses[index];
    if (!out.isResolved()) return kRefused;
    return out.setCh(0, ch);
}

KVariant OrvaneMMSLinkControl::getPrm(unsigned int ch, MMSADDR index, unsigned char* flag) const {
    MMSFUNC::MMSAddress a;
    if (KLIB_FAILED(at(index, ch, a))) return KVariant();
    KVariant v;
    if (KLIB_FAILED(a.getValue(v, flag))) return KVariant();
    return v;
}

KVariant OrvaneMMSLinkControl::getPrm(const std::vector<unsigned int>& indices, MMSADDR index,
                                      unsigned char* flag) const {
    if ((unsigned int)index >= m_Addresses.size()) return KVariant();
    MMSFUNC::MMSAddress a = m_Addresses[index];
    for (size_t i = 0; i < indices.size(); ++i)
        if (KLIB_FAILED(a.setCh((unsigned int)i, indices[i]))) return KVariant();
    KVariant v;
    if (KLIB_FAILED(a.getValue(v, flag))) return KVariant();
    return v;
}

kerr_t OrvaneMMSLinkControl::write(MMSADDR index, unsigned int ch, const KVariant& value) {
    MMSFUNC::MMSAddress a;
    const kerr_t bound = at(index, ch, a);
    if (KLIB_FAILED(bound)) return bound;
    return a.setValue(value, 0, 1, 0, 0, 0);
}

bool OrvaneMMSLinkControl::readRelation(MMSADDR index, unsigned int ch, KVariant& value) const {
    value = getPrm(ch, index);
    return value.isValid();
}

bool OrvaneMMSLinkControl::permitted(const std::vector<std::pair<MMSADDR, unsigned int>>& writes) const {
    for (const auto& w : writes) {
        MMSFUNC::MMSAddress a;
        if (KLIB_FAILED(at(w.first, w.second, a))) continue;  // the write itself reports it
        if (!a.isUserLevelPermitted(0)) {
            (void)refuseUserLevel();
            return false;
        }
    }
    return true;
}

bool OrvaneMMSLinkControl::relationOf(const OrvaneChInfo& ch, MMSADDR& index, unsigned int& param) {
    const int id = ch.getId();
    if (id < 0) return false;
    switch (ch.getCategory()) {
    case OrvaneChInfo::CH_CAT_INPUT: index = ADDR_INPUT_RELATION, param = (unsigned int)id; return true;
    case OrvaneChInfo::CH_CAT_INPUT_EXT:
        index = ADDR_INPUT_RELATION, param = (unsigned int)(id + OrvaneChInfo::getInputChNum());
        return true;
    case OrvaneChInfo::CH_CAT_AUX: index = ADDR_MIX_RELATION, param = (unsigned int)id; return true;
    case OrvaneChInfo::CH_CAT_MATRIX: index = ADDR_MATRIX_RELATION, param = (unsigned int)id; return true;
    default: return false;
    }
}

bool OrvaneMMSLinkControl::isStereoLinkPermitted(const OrvaneChInfo& ch) const {
    switch (ch.getCategory()) {
    case OrvaneChInfo::CH_CAT_INPUT:
    case OrvaneChInfo::CH_CAT_INPUT_EXT: return generalPermitted(kGeneralInputLink);
    case OrvaneChInfo::CH_CAT_AUX:
    case OrvaneChInfo::CH_CAT_MATRIX: return generalPermitted(kGeneralBusLink);
    default: return false;
    }
}

unsigned int OrvaneMMSLinkControl::getChannelPairId(const OrvaneChInfo& ch) const {
    const int id = ch.getId();
    if (id < 0) return NO_PAIR;
    switch (ch.getCategory()) {
    case OrvaneChInfo::CH_CAT_STIN:
    case OrvaneChInfo::CH_CAT_FX_RTN:
    case OrvaneChInfo::CH_CAT_AUX:
    case OrvaneChInfo::CH_CAT_AUX_EXT:
    case OrvaneChInfo::CH_CAT_STEREO:
    case OrvaneChInfo::CH_CAT_MATRIX: return fixedPartner((unsigned int)id);
    case OrvaneChInfo::CH_CAT_INPUT:
    case OrvaneChInfo::CH_CAT_INPUT_EXT: {
        MMSADDR index;
        unsigned int param = 0;
        KVariant relation;
        if (!relationOf(ch, index, param) || !readRelation(index, param, relation)) return NO_PAIR;
        // In the category's own numbering.
        if (relation == constant(LINK_RELATION_FIRST)) return (unsigned int)id + 1;
        if (relation == constant(LINK_RELATION_SECOND)) return (unsigned int)id - 1;
        return NO_PAIR;
    }
    default: return NO_PAIR;
    }
}

kerr_t OrvaneMMSLinkControl::getStereoLinkPair(const OrvaneChInfo& ch, OrvaneChInfo& pair) const {
    (void)pair.clear();
    const unsigned int partner = getChannelPairId(ch);
    if (partner == NO_PAIR) return kRefused;
    kerr_t r = pair.setCategory(ch.getCategory());
    if (KLIB_FAILED(r)) return r;
    if (KLIB_FAILED(r = pair.setId((int)partner))) return r;
    if (KLIB_FAILED(r = pair.setParam(ch.getParam()))) return r;
    return 0;
}

bool OrvaneMMSLinkControl::isStereoLink(const OrvaneChInfo& ch) const {
    switch (ch.getCategory()) {
    case OrvaneChInfo::CH_CAT_STIN:
    case OrvaneChInfo::CH_CAT_FX_RTN:
    case OrvaneChInfo::CH_CAT_AUX_EXT:
    case OrvaneChInfo::CH_CAT_MONITOR:
    case OrvaneChInfo::CH_CAT_STEREO: return true;
    default: break;
    }
    MMSADDR index;
    unsigned int param = 0;
    KVariant relation;
    return relationOf(ch, index, param) && readRelation(index, param, relation) && isPaired(relation);
}

kerr_t OrvaneMMSLinkControl::makeStereoLink(const OrvaneChInfo& a, const OrvaneChInfo& b) {
    if (!isStereoLinkPermitted(a)) return refuseUserLevel();
    if (a.getCategory() != b.getCategory()) return kRefused;
    MMSADDR index;
    unsigned int pa = 0, pb = 0;
    if (!relationOf(a, index, pa) || !relationOf(b, index, pb)) return kRefused;
    const int category = a.getCategory();
    const bool inputs = category == OrvaneChInfo::CH_CAT_INPUT || category == OrvaneChInfo::CH_CAT_INPUT_EXT;
    if (inputs ? !(pa + 1 == pb || pb + 1 == pa) : pb != fixedPartner(pa)) return kRefused;

    // The current partners, in parameter numbering; a mix or matrix pair
    // clears its fixed partners whether they were linked or not.
    const unsigned int offset = pa - (unsigned int)a.getId();
    const auto partnerParam = [&](const OrvaneChInfo& ch, unsigned int param) {
        if (!inputs) return fixedPartner(param);
        const unsigned int id = getChannelPairId(ch);
        return id == NO_PAIR ? NO_PAIR : id + offset;
    };
    const unsigned int oldA = partnerParam(a, pa);
    const unsigned int oldB = partnerParam(b, pb);
    // Every write is asked of the user level before the first is made, so
    // that a refused one cannot leave old partners cleared.
    std::vector<std::pair<MMSADDR, unsigned int>> writes;
    if (oldA != NO_PAIR) writes.push_back({index, oldA});
    if (oldB != NO_PAIR) writes.push_back({index, oldB});
    writes.push_back({index, pa});
    if (!permitted(writes)) return E_PERMISSION;

    const KVariant& none = constant(LINK_RELATION_NONE);
    if (oldA != NO_PAIR) (void)write(index, oldA, none);
    if (oldB != NO_PAIR) (void)write(index, oldB, none);
    const kerr_t made = write(index, pa, constant(pa >= pb ? LINK_RELATION_SECOND : LINK_RELATION_FIRST));
    if (KLIB_SUCCEEDED(made)) return made;

    // The old pairs are half broken: a channel still naming a cleared partner
    // would go on mirroring into it. Unpair it as well and say so.
    for (const auto& side : {std::make_pair(pa, oldA), std::make_pair(pb, oldB)}) {
        const unsigned int ch = side.first, cleared = side.second;
        if (cleared == NO_PAIR || cleared == pa || cleared == pb) continue;
        KVariant relation;
        if (readRelation(index, ch, relation) && isPaired(relation)) (void)write(index, ch, none);
        K_LOG("[W] OrvaneMMSLinkControl::makeStereoLink - pairing %u with %u failed (0x%08X); the pair %u-%u was "
              "broken\n",
              pa, pb, (unsigned int)made, ch < cleared ? ch : cleared, ch < cleared ? cleared : ch);
    }
    return made;
}

kerr_t OrvaneMMSLinkControl::breakStereoLink(const OrvaneChInfo& ch) {
    if (!isStereoLinkPermitted(ch)) return refuseUserLevel();
    if (!isStereoLink(ch)) return kRefused;
    MMSADDR index;
    unsigned int param = 0;
    if (!relationOf(ch, index, param)) return kRefused;
    const unsigned int partner = getChannelPairId(ch);
    const unsigned int partnerParam = partner != NO_PAIR ? partner + (param - (unsigned int)ch.getId()) : NO_PAIR;
    // Both sides are asked first: a refused partner must not leave the
    // channel broken on its own side only.
    std::vector<std::pair<MMSADDR, unsigned int>> writes = {{index, param}};
    if (partnerParam != NO_PAIR) writes.push_back({index, partnerParam});
    if (!permitted(writes)) return E_PERMISSION;
    const KVariant& none = constant(LINK_RELATION_NONE);
    const kerr_t first = write(index, param, none);
    if (KLIB_FAILED(first)) return first;
    if (partnerParam != NO_PAIR) {
        const kerr_t second = write(index, partnerParam, none);
        if (KLIB_FAILED(second)) return second;
    }
    return 0;
}

bool OrvaneMMSLinkControl::lrLinkAddr(int category, unsigned int module, MMSADDR& index) {
    if (module == MODULE_DELAY) {
        switch (category) {
        case OrvaneChInfo::CH_CAT_INPUT: index = ADDR_INPUT_DELAY_LRLINK; return true;
        case OrvaneChInfo::CH_CAT_STIN: index = ADDR_STIN_DELAY_LRLINK; return true;
        case OrvaneChInfo::CH_CAT_FX_RTN: index = ADDR_FXRTN_DELAY_LRLINK; return true;
        case OrvaneChInfo::CH_CAT_AUX: index = ADDR_MIX_DELAY_LRLINK; return true;
        case OrvaneChInfo::CH_CAT_STEREO: index = ADDR_STEREO_DELAY_LRLINK; return true;
        case OrvaneChInfo::CH_CAT_MATRIX: index = ADDR_MATRIX_DELAY_LRLINK; return true;
        default: return false;
        }
    }
    if (module == MODULE_GEQ) {
        if (category == OrvaneChInfo::CH_CAT_AUX) return index = ADDR_MIX_GEQ_LRLINK, true;
        if (category == OrvaneChInfo::CH_CAT_STEREO) return index = ADDR_STEREO_GEQ_LRLINK, true;
    }
    return false;
}

bool OrvaneMMSLinkControl::isLRLinkPermitted(const OrvaneChInfo& ch, unsigned int module) const {
    const int category = ch.getCategory();
    OrvaneUserLevelFacade facade;
    MMSADDR index;
    if (module == MODULE_DELAY && category != OrvaneChInfo::CH_CAT_INPUT_EXT && lrLinkAddr(category, module, index))
        return facade.isPermitted(ch, (ChannelUserLevel)kChannelDelay);
    if (module == MODULE_GEQ && lrLinkAddr(category, module, index))
        return facade.isPermitted(ch, (ChannelUserLevel)kChannelGEQ);
    return true;
}

kerr_t OrvaneMMSLinkControl::makeLRLink(const OrvaneChInfo& ch, unsigned int module) {
    if (!isLRLinkPermitted(ch, module)) return refuseUserLevel();
    MMSADDR index;
    if (!lrLinkAddr(ch.getCategory(), module, index) || !isStereoLink(ch) || ch.getId() < 0) return kRefused;
    return write(index, (unsigned int)ch.getId(), constant(LINK_SWITCH_ON));
}

kerr_t OrvaneMMSLinkControl::breakLRLink(const OrvaneChInfo& ch, unsigned int module) {
    if (!isLRLinkPermitted(ch, module)) return refuseUserLevel();
    MMSADDR index;
    if (!lrLinkAddr(ch.getCategory(), module, index) || !isStereoLink(ch) || !isLRLink(ch, module)) return kRefused;
    return write(index, (unsigned int)ch.getId(), constant(LINK_SWITCH_OFF));
}

bool OrvaneMMSLinkControl::isLRLink(const OrvaneChInfo& ch, unsigned int module) const {
    MMSADDR index;
    if (!lrLinkAddr(ch.getCategory(), module, index) || !isStereoLink(ch) || ch.getId() < 0) return false;
    return getPrm((unsigned int)ch.getId(), index) == constant(LINK_SWITCH_ON);
}

bool OrvaneMMSLinkControl::panLinkAddr(int category, MMSADDR& index) {
    switch (category) {
    case OrvaneChInfo::CH_CAT_AUX: index = ADDR_MIX_PANLINK; return true;
    case OrvaneChInfo::CH_CAT_AUX_EXT: index = ADDR_STMIX_PANLINK; return true;
    case OrvaneChInfo::CH_CAT_MATRIX: index = ADDR_MATRIX_PANLINK; return true;
    default: return false;
    }
}

bool OrvaneMMSLinkControl::isPanLinkPermitted() const { return generalPermitted(kGeneralBusLink); }

kerr_t OrvaneMMSLinkControl::makePanLink(const OrvaneChInfo& ch) {
    if (!isPanLinkPermitted()) return refuseUserLevel();
    MMSADDR index;
    if (!panLinkAddr(ch.getCategory(), index) || !isStereoLink(ch) || ch.getId() < 0) return kRefused;
    return write(index, (unsigned int)ch.getId(), constant(LINK_SWITCH_ON));
}

kerr_t OrvaneMMSLinkControl::breakPanLink(const OrvaneChInfo& ch) {
    if (!isPanLinkPermitted()) return refuseUserLevel();
    MMSADDR index;
    if (!panLinkAddr(ch.getCategory(), index) || !isPanLink(ch)) return kRefused;
    return write(index, (unsigned int)ch.getId(), constant(LINK_SWITCH_OFF));
}

bool OrvaneMMSLinkControl::isPanLink(const OrvaneChInfo& ch) const {
    MMSADDR index;
    if (!panLinkAddr(ch.getCategory(), index) || !isStereoLink(ch) || ch.getId() < 0) return false;
    return getPrm((unsigned int)ch.getId(), index) == constant(LINK_SWITCH_ON);
}

kerr_t OrvaneMMSLinkControl::getAvailableBands(const OrvaneChInfo& ch, unsigned int* available) const {
    MMSADDR index;
    if (ch.getCategory() == OrvaneChInfo::CH_CAT_AUX)
        index = ADDR_MIX_GEQ_GAIN;
    else if (ch.getCategory() == OrvaneChInfo::CH_CAT_STEREO)
        index = ADDR_STEREO_GEQ_GAIN;
    else
        return kRefused;
    if (available == nullptr || ch.getId() < 0 || (unsigned int)index >= m_Addresses.size()) return kRefused;
    // One address walked over the bands: the panel asks on every selection.
    MMSFUNC::MMSAddress gain = m_Addresses[index];
    const unsigned int bands = gain.levelNum() > 2 ? gain.getChMax(2) - gain.getChMin(2) + 1 : 0;
    const bool bound = bands > 0 && KLIB_SUCCEEDED(gain.setCh(0, (unsigned int)ch.getId())) &&
                       KLIB_SUCCEEDED(gain.setCh(1, 0));
    const KVariant& flat = constant(LINK_GEQ_FLAT);
    unsigned int used = 0;
    for (unsigned int b = 0; bound && b < bands; ++b) {
        KVariant v;
        if (KLIB_FAILED(gain.setCh(2, b)) || KLIB_FAILED(gain.getValue(v, nullptr))) continue;
        if (v.isValid() && !(v == flat)) ++used;
    }
    const unsigned int most = getMaxAvailableBands();
    *available = used >= most ? 0 : most - used;
    return 0;
}

}  // namespace ORVANE
