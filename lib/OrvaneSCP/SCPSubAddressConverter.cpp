/*
 * Translates between SCP x/y pairs and per-level store indices, in both directions. The array
 * forms enter through the dispatcher, which calls the converter's pair form and moves the results
 * into or out of the index vector. Towards the store it tests isValid first; on the way back there
 * is no such test, so the range checks inside ownFromStore are what reject a bad stored index.
 * Composites hand each axis to the rule operations of their member converters. Nothing is cached
 * here: the product-dependent channel counts are asked for again on each call.
 */
#include "OrvaneSCP/SCPSubAddressConverter.h"

#include "OrvaneCore/OrvaneChInfo.h"

namespace ORVANE {

namespace {

// The checks here test for a result below 0, so this most negative value counts as a failure all
// the way up the call chain.
constexpr int32_t kConverterFail = (int32_t)0x80000000;
// Levels 0 to 4 name a slot in the index vector; a larger level means the store path has no array
// level for that axis.
constexpr uint32_t kConverterMaxLevel = 4;
constexpr uint32_t kChannelLinkGroups = 9;
constexpr uint32_t kDantePorts = 16;

// A negative count becomes 0, so no index is valid. Cast directly, -1 would become 4294967295 and
// nearly every index would pass the range tests.
uint32_t converterCount(int n) { return n > 0 ? (uint32_t)n : 0u; }
uint32_t converterAux() { return converterCount(OrvaneChInfo::getAUXChNum(false)); }
uint32_t converterAuxExt() { return converterCount(OrvaneChInfo::getAUXExtChNum(false)); }

}  // namespace

// ---------------------------------------------------------------- dispatch

int32_t SCPSubAddressConverter_Dispatch::scp2mms(uint32_t* indexVector, uint32_t count, uint32_t xLevel, uint32_t x,
                                                 uint32_t yLevel, uint32_t y, uint32_t candidate) const {
    if (m_pConverter == nullptr || indexVector == nullptr || count == 0) return kConverterFail;
    if (!m_pConverter->isValid(x, y, candidate)) return kConverterFail;
    // Both are preset with the SCP indices because a single converter that converts writes only
    // its own axis. Without the preset the other axis would be stored from an uninitialised
    // variable.
    uint32_t storeX = x;
    uint32_t storeY = y;
    if (m_pConverter->scp2mms(storeX, storeY, x, y, candidate) < 0) return kConverterFail;
    int32_t result = 0;
    // With no slot for X, only a converted index of 0 can be expressed: at xLevel 5, storeX 0
    // passes and storeX 2 fails. The test is made on the converted index, not on the SCP one.
    if (xLevel > kConverterMaxLevel) {
        if (storeX != 0) result = kConverterFail;
    } else if (xLevel < count) {
        // The comparison with count keeps the write inside the caller's array. With count 2 and
        // xLevel 3 the entry is skipped and the result stays as it was.
        indexVector[xLevel] = storeX;
    }
    // The Y entry is written even after a failure on X.
    if (yLevel > kConverterMaxLevel) {
        if (storeY != 0) result = kConverterFail;
    } else if (yLevel < count) {
        // Y is written after X, so if both levels are equal the slot ends up holding the Y index.
        indexVector[yLevel] = storeY;
    }
    return result;
}

int32_t SCPSubAddressConverter_Dispatch::mms2scp(uint32_t& x, uint32_t& y, const uint32_t* indexVector,
                                                 uint32_t count, uint32_t xLevel, uint32_t yLevel,
                                                 uint32_t candidate) const {
    // Cleared before the checks, so a call rejected by them leaves 0/0 and not the caller's old
    // values.
    x = 0;
    y = 0;
    if (m_pConverter == nullptr || indexVector == nullptr || count == 0) return kConverterFail;
    // An axis without a slot reads as 0, the counterpart of scp2mms, which accepts only 0 for such
    // an axis.
    const uint32_t storeX = xLevel <= kConverterMaxLevel && xLevel < count ? indexVector[xLevel] : 0;
    const uint32_t storeY = yLevel <= kConverterMaxLevel && yLevel < count ? indexVector[yLevel] : 0;
    return m_pConverter->mms2scp(x, y, storeX, storeY, candidate) < 0 ? kConverterFail : 0;
}

// ----------------------------------------------------------------- default

int32_t SCPSubAddressConverter_Default::scp2mms(uint32_t& storeX, uint32_t& storeY, uint32_t x, uint32_t y,
                                                uint32_t) {
    storeX = x;
    storeY = y;
    return 0;
}

int32_t SCPSubAddressConverter_Default::mms2scp(uint32_t& x, uint32_t& y, uint32_t storeX, uint32_t storeY,
                                                uint32_t) {
    x = storeX;
    y = storeY;
    return 0;
}

// ------------------------------------------------------------------ single

int32_t SCPSubAddressConverterSingle::ownToStore(uint32_t& store, uint32_t index, uint32_t) const {
    store = index;
    return 0;
}

int32_t SCPSubAddressConverterSingle::ownFromStore(uint32_t& index, uint32_t store, uint32_t) const {
    index = store;
    return 0;
}

bool SCPSubAddressConverterSingle::isValid(uint32_t x, uint32_t y, uint32_t candidate) {
    // Only the axis this converter stands for is tested. A TYPE_X converter accepts a pair with y
    // 99 as long as x is in range.
    return ownValid(m_Type == TYPE_X ? x : y, candidate);
}

int32_t SCPSubAddressConverterSingle::scp2mms(uint32_t& storeX, uint32_t& storeY, uint32_t x, uint32_t y,
                                              uint32_t candidate) {
    if (!converts()) {
        storeX = x;
        storeY = y;
        return 0;
    }
    // The other axis keeps what the caller preset.
    return m_Type == TYPE_X ? ownToStore(storeX, x, candidate) : ownToStore(storeY, y, candidate);
}

int32_t SCPSubAddressConverterSingle::mms2scp(uint32_t& x, uint32_t& y, uint32_t storeX, uint32_t storeY,
                                              uint32_t candidate) {
    if (m_Type == TYPE_X) {
        // Unlike scp2mms, this direction copies the other axis itself, so the caller need not
        // preset it.
        y = storeY;
        // The comma expression assigns the plain copy and then yields 0 as the success code.
        return converts() ? ownFromStore(x, storeX, candidate) : (x = storeX, 0);
    }
    x = storeX;
    return converts() ? ownFromStore(y, storeY, candidate) : (y = storeY, 0);
}

uint32_t SCPSubAddressConverter_InputChannel::ownCount() const {
    return converterCount(OrvaneChInfo::getInputAllChNum(false));
}
uint32_t SCPSubAddressConverter_StInChannel::ownCount() const {
    return converterCount(OrvaneChInfo::getStInChNum(false));
}
uint32_t SCPSubAddressConverter_FxRtnChannel::ownCount() const {
    return converterCount(OrvaneChInfo::getFXRtnChNum(false));
}
uint32_t SCPSubAddressConverter_Matrix::ownCount() const {
    return converterCount(OrvaneChInfo::getMatrixChNum(false));
}
uint32_t SCPSubAddressConverter_FxBus::ownCount() const { return converterCount(OrvaneChInfo::getFXBusChNum(false)); }
uint32_t SCPSubAddressConverter_Stereo::ownCount() const {
    return converterCount(OrvaneChInfo::getStereoChNum(false));
}
uint32_t SCPSubAddressConverter_InputChLink::ownCount() const { return kChannelLinkGroups; }
uint32_t SCPSubAddressConverter_DantePort::ownCount() const { return kDantePorts; }

// The count spans both candidates, although each candidate accepts just its own part of the range.
uint32_t SCPSubAddressConverter_MixChannel::ownCount() const { return converterAux() + converterAuxExt(); }

// With 16 AUX and 4 extension buses, candidate 0 takes indices 0 to 15 and candidate 1 takes 16 to
// 19. The two ranges do not overlap, so an index fits one store path at most.
bool SCPSubAddressConverter_MixChannel::ownValid(uint32_t index, uint32_t candidate) const {
    const uint32_t aux = converterAux();
    if (candidate == 0) return index < aux;
    if (candidate == 1) return index >= aux && index < aux + converterAuxExt();
    return false;
}

int32_t SCPSubAddressConverter_MixChannel::ownToStore(uint32_t& store, uint32_t index, uint32_t candidate) const {
    if (candidate == 0) {
        store = index;
        return 0;
    }
    const uint32_t aux = converterAux();
    // The lower bound must be tested before the subtraction, which is unsigned: with 16 AUX buses,
    // index 15 would wrap to 4294967295 where index 18 gives 2.
    if (candidate != 1 || index < aux) return kConverterFail;
    store = index - aux;
    return 0;
}

int32_t SCPSubAddressConverter_MixChannel::ownFromStore(uint32_t& index, uint32_t store, uint32_t candidate) const {
    if (candidate == 0) {
        index = store;
        return 0;
    }
    if (candidate != 1) return kConverterFail;
    // Reverses the subtraction in ownToStore: with 16 AUX buses, stored index 2 comes back as 18.
    index = store + converterAux();
    return 0;
}

int32_t SCPSubAddressConverter_Cue::ownToStore(uint32_t& store, uint32_t index, uint32_t) const {
    // The composites in the header set no convert flag for a cue member, so this check acts when
    // the converter is used on its own; in a composite the cue index is copied after the validity
    // test.
    if (index != 0) return kConverterFail;
    store = 0;
    return 0;
}

int32_t SCPSubAddressConverter_Cue::ownFromStore(uint32_t& index, uint32_t store, uint32_t) const {
    if (store != 0) return kConverterFail;
    index = 0;
    return 0;
}

uint32_t SCPSubAddressConverter_Monitor::ownCount() const {
    // Integer division drops an unpaired channel: 4 monitor channels give 2 pairs, and 5 give 2 as
    // well.
    return converterCount(OrvaneChInfo::getMonitorChNum(false)) / 2;
}

int32_t SCPSubAddressConverter_Monitor::ownToStore(uint32_t& store, uint32_t index, uint32_t) const {
    if (index >= ownCount()) return kConverterFail;
    store = index;
    return 0;
}

int32_t SCPSubAddressConverter_Monitor::ownFromStore(uint32_t& index, uint32_t store, uint32_t) const {
    // The range is tested here because the way back from the store does not pass through isValid.
    if (store >= ownCount()) return kConverterFail;
    index = store;
    return 0;
}

// The candidate picks the store path and the index must be a band of that path: band 2 is valid
// with candidate 1 only, and band 3 with candidate 2 only.
bool SCPSubAddressConverter_PEQBandParam::ownValid(uint32_t index, uint32_t candidate) const {
    switch (candidate) {
    case 0: return index == 0;
    case 1: return index == 1 || index == 2;
    case 2: return index == 3;
    default: return false;
    }
}

int32_t SCPSubAddressConverter_PEQBandParam::ownToStore(uint32_t& store, uint32_t index, uint32_t candidate) const {
    if (!ownValid(index, candidate)) return kConverterFail;
    // Bands 1 and 2 become 0 and 1 in the middle path. The low and high paths hold one band each,
    // so their stored index is 0.
    store = candidate == 1 ? index - 1 : 0;
    return 0;
}

int32_t SCPSubAddressConverter_PEQBandParam::ownFromStore(uint32_t& index, uint32_t store,
                                                          uint32_t candidate) const {
    switch (candidate) {
    case 0:
        if (store != 0) return kConverterFail;
        index = 0;
        return 0;
    case 1: index = store + 1; return 0;
    case 2:
        if (store != 0) return kConverterFail;
        index = 3;
        return 0;
    default: return kConverterFail;
    }
}

// --------------------------------------------------------------- composite

bool SCPSubAddressConverterComposite::isValid(uint32_t x, uint32_t y, uint32_t candidate) {
    // Both axes get the same candidate. Plain kinds ignore it, so in most pairs it steers just the
    // mix or EQ-band member.
    return xValid(x, candidate) && m_Y.ownValid(y, candidate);
}

int32_t SCPSubAddressConverterComposite::scp2mms(uint32_t& storeX, uint32_t& storeY, uint32_t x, uint32_t y,
                                                 uint32_t candidate) {
    // Copied first, so an axis without a convert flag keeps its SCP index.
    storeX = x;
    storeY = y;
    if (m_ConvertX && m_X.ownToStore(storeX, x, candidate) < 0) return kConverterFail;
    // A mix Y with candidate 0 needs no call, since its stored index equals the SCP index. With 16
    // AUX buses, y 17 and candidate 1 are stored as 1.
    if ((m_ConvertY || (m_MixY && candidate != 0)) && m_Y.ownToStore(storeY, y, candidate) < 0)
        return kConverterFail;
    return 0;
}

int32_t SCPSubAddressConverterComposite::mms2scp(uint32_t& x, uint32_t& y, uint32_t storeX, uint32_t storeY,
                                                 uint32_t candidate) {
    // These are the caller's variables, and a failure below leaves raw or half-converted values in
    // them, so check the result before using x and y.
    x = storeX;
    y = storeY;
    if (m_ConvertX && m_X.ownFromStore(x, storeX, candidate) < 0) return kConverterFail;
    if ((m_ConvertY || (m_MixY && candidate != 0)) && m_Y.ownFromStore(y, storeY, candidate) < 0)
        return kConverterFail;
    return 0;
}

// The inherited test would pass the band candidate to the mix member, which rejects candidate 2
// and reads candidate 1 as the extension range. Here, with 16 AUX buses, x 3 is valid for each
// band.
bool SCPSubAddressConverter_PEQBandParamMix::xValid(uint32_t x, uint32_t) const { return x < converterAux(); }

}  // namespace ORVANE
