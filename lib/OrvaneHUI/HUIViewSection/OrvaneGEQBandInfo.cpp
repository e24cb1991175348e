/*
 * Describes single bands of a graphic equaliser and keeps a set of them by band id.
 * OrvaneGEQBandInfo holds a channel, a band id, a gain and the matching frequency label, and its
 * setters check a value before storing it. OrvaneGEQBandCollection maps ids below m_BandLimit to
 * pointers that callers supply through addBandInfo; the lookups then read from those objects. The
 * collection never deletes them, so each must outlive its entry.
 */
#include "OrvaneHUI/HUIViewSection/OrvaneGEQBandInfo.h"

#include <stdio.h>

namespace ORVANE {

namespace {

const kerr_t kBandError = (kerr_t)0x80000000u;

// Indexed by band id, so 0 is "20.0" and 17 is "1.00k". An id has to pass isValidBandID before it
// is used here. The labels are string literals, so stored pointers to them stay valid and need no
// freeing.
const char* const kBandLabels[OrvaneGEQBandInfo::BAND_COUNT] = {
    "20.0", "25.0", "31.5", "40.0", "50.0", "63.0", "80.0", "100",   "125",   "160",   "200",
    "250",  "315",  "400",  "500",  "630",  "800",  "1.00k", "1.25k", "1.60k", "2.00k", "2.50k",
    "3.15k", "4.00k", "5.00k", "6.30k", "8.00k", "10.0k", "12.5k", "16.0k", "20.0k"};

}  // namespace

// A constructor has no status to return, so one bad argument leaves all the assignments out
// without a message; set() reports the same case.
OrvaneGEQBandInfo::OrvaneGEQBandInfo(GEQBandChannel channel, unsigned int bandId, int gain) {
    if (!isValidChannel(channel) || !isValidBandID(bandId) || !isValidGain(gain)) return;
    m_Channel = channel;
    m_BandId = bandId;
    m_Gain = gain;
    m_BandString = kBandLabels[bandId];
}

kerr_t OrvaneGEQBandInfo::clear() {
    m_Channel = GEQ_BAND_CHANNEL_NONE;
    m_BandId = 0;
    m_Gain = 0;
    m_BandString = nullptr;
    return 0;
}

// All three arguments are checked before the first assignment, so a refused call keeps the
// previous band whole.
kerr_t OrvaneGEQBandInfo::set(GEQBandChannel channel, unsigned int bandId, int gain) {
    if (!isValidChannel(channel) || !isValidBandID(bandId) || !isValidGain(gain)) {
        printf("[E] OrvaneGEQBandInfo::set() - fail to set [%d:%d:%d]\n", (int)channel, (int)bandId, gain);
        return kBandError;
    }
    m_Channel = channel;
    m_BandId = bandId;
    m_Gain = gain;
    m_BandString = kBandLabels[bandId];
    return 0;
}

kerr_t OrvaneGEQBandInfo::setChannel(GEQBandChannel channel) {
    if (!isValidChannel(channel)) {
        printf("[E] OrvaneGEQBandInfo::setChannel() - invalid channel [%d]\n", (int)channel);
        return kBandError;
    }
    m_Channel = channel;
    return 0;
}

// The label is replaced together with the id so that the two always agree.
kerr_t OrvaneGEQBandInfo::setBandID(unsigned int bandId) {
    if (!isValidBandID(bandId)) {
        printf("[E] OrvaneGEQBandInfo::setBandID() - invalid bandID [%d]\n", (int)bandId);
        return kBandError;
    }
    m_BandId = bandId;
    m_BandString = kBandLabels[bandId];
    return 0;
}

// The gain arrives unsigned but is checked and stored as signed, so a negative gain passed through
// the parameter, such as -1, comes back as -1.
kerr_t OrvaneGEQBandInfo::setGain(unsigned int gain) {
    const int signedGain = (int)gain;
    if (!isValidGain(signedGain)) {
        printf("[E] OrvaneGEQBandInfo::setGain() - invalid gain [%d]\n", signedGain);
        return kBandError;
    }
    m_Gain = signedGain;
    return 0;
}

// A channel that is neither mix nor stereo, as after clear(), gives an empty string and still
// returns 0.
kerr_t OrvaneGEQBandInfo::toChannelTypeString(std::string& out) const {
    out = isMix() ? "Mix" : isStereo() ? "Stereo" : "";
    return 0;
}

kerr_t OrvaneGEQBandInfo::dump() const {
    // The label is null after clear(), and printing a null with %s is undefined, so an empty
    // string takes its place.
    printf("channel = %u, bandID = %u : %s, gain = %d\n", (unsigned int)m_Channel, m_BandId,
           m_BandString ? m_BandString : "", m_Gain);
    fflush(stdout);
    return 0;
}

OrvaneGEQBandInfo* OrvaneGEQBandCollection::getBandInfo(unsigned int id) const {
    if (id >= m_BandLimit) {
        printf("[E] OrvaneGEQBandCollection::getBandInfo() - invalid bandID [%d]\n", (int)id);
        return nullptr;
    }
    auto it = m_Bands.find(id);
    if (it == m_Bands.end()) {
        printf("[E] OrvaneGEQBandCollection::getBandInfo() - no match band info [%d]\n", (int)id);
        return nullptr;
    }
    return it->second;
}

// Band 0 speaks for the whole collection. Without an entry for id 0 the call fails even if other
// bands are present, and the channels of the other bands are not compared.
kerr_t OrvaneGEQBandCollection::getChannel(GEQBandChannel& out) const {
    out = GEQ_BAND_CHANNEL_NONE;
    if (m_Bands.empty() || m_Bands.begin()->first != 0 || !m_Bands.begin()->second) {
        printf("[E] OrvaneGEQBandCollection::getChannel() - no element\n");
        return kBandError;
    }
    out = m_Bands.begin()->second->getChannel();
    return 0;
}

// out is 0 on failure, which can also be a real gain, so callers must check the status.
kerr_t OrvaneGEQBandCollection::getGain(unsigned int id, int& out) const {
    out = 0;
    if (id >= m_BandLimit) {
        printf("[E] OrvaneGEQBandCollection::getGain() - invalid bandID [%d]\n", (int)id);
        return kBandError;
    }
    auto it = m_Bands.find(id);
    if (it == m_Bands.end()) {
        printf("[E] OrvaneGEQBandCollection::getGain() - no specified band info [%d]\n", (int)id);
        return kBandError;
    }
    // No null test is needed for entries made by addBandInfo, which refuses a null info.
    out = it->second->getGain();
    return 0;
}

// The label comes from the band object, not from id: an object set to band 5 but added under id 3
// gives "63.0".
kerr_t OrvaneGEQBandCollection::getBandFrquencyString(unsigned int id, const char*& out) const {
    out = nullptr;
    if (id >= m_BandLimit) {
        printf("[E] OrvaneGEQBandCollection::getBandFrquencyString() - invalid bandID [%d]\n", (int)id);
        return kBandError;
    }
    auto it = m_Bands.find(id);
    if (it == m_Bands.end()) {
        printf("[E] OrvaneGEQBandCollection::getBandFrquencyString() - no specified band info [%d]\n", (int)id);
        return kBandError;
    }
    out = it->second->getBandString();
    return 0;
}

kerr_t OrvaneGEQBandCollection::addBandInfo(unsigned int id, OrvaneGEQBandInfo* info) {
    if (id >= m_BandLimit) {
        printf("[E] OrvaneGEQBandCollection::addBandInfo() - invalid bandID [%d]\n", (int)id);
        return kBandError;
    }
    if (!info) {
        printf("[E] OrvaneGEQBandCollection::addBandInfo() - invalid bandInfo\n");
        return kBandError;
    }
    auto it = m_Bands.find(id);
    if (it != m_Bands.end()) {
        // For an id already present the pointer is replaced and the call still returns kBandError,
        // so that error doesn't mean the map is unchanged. The object replaced is not deleted.
        it->second = info;
        printf("[E] OrvaneGEQBandCollection::addBandInfo() - already exist the bandInfo of same bandID\n");
        return kBandError;
    }
    m_Bands[id] = info;
    return 0;
}

kerr_t OrvaneGEQBandCollection::deleteBandInfo(unsigned int id) {
    if (id >= m_BandLimit) {
        printf("[E] OrvaneGEQBandCollection::deleteBandInfo() - invalid bandID [%d]\n", (int)id);
        return kBandError;
    }
    auto it = m_Bands.find(id);
    if (it == m_Bands.end()) {
        printf("[E] OrvaneGEQBandCollection::deleteBandInfo() - no specified band info [%d]\n", (int)id);
        return kBandError;
    }
    // Removes only the map entry; the band object stays with its owner.
    m_Bands.erase(it);
    return 0;
}

kerr_t OrvaneGEQBandCollection::deleteAllBandInfo() {
    m_Bands.clear();
    return 0;
}

}  // namespace ORVANE
