// One band of a graphic EQ that the panel faders can show: which GEQ, which
// band, its gain and its centre-frequency label; and the collection of one
// GEQ's records by band id. Plain data: refusals print one "[E] " line on
// standard output.
//
// Threads: the panel thread only.
#ifndef ORVANEHUI_HUIVIEWSECTION_ORVANEGEQBANDINFO_H
#define ORVANEHUI_HUIVIEWSECTION_ORVANEGEQBANDINFO_H

#include <map>
#include <string>

#include "klib/klib_status.h"

namespace ORVANE {

// 0 none, 1 to 8 the GEQ of Mix 1 to 8, 9 and 10 of Stereo 0 and 1.
enum GEQBandChannel : unsigned int {
    GEQ_BAND_CHANNEL_NONE = 0,
    GEQ_BAND_CHANNEL_MIX1 = 1,
    GEQ_BAND_CHANNEL_MIX8 = 8,
    GEQ_BAND_CHANNEL_STEREO0 = 9,
    GEQ_BAND_CHANNEL_STEREO1 = 10,
};

class OrvaneGEQBandInfo {
public:
    enum : unsigned int { BAND_COUNT = 31 };
    enum : int { GAIN_MIN = -1500, GAIN_MAX = 1500 };

    OrvaneGEQBandInfo() {}
    // An invalid argument gives the all-zero record, silently.
    OrvaneGEQBandInfo(GEQBandChannel channel, unsigned int bandId, int gain);

    static bool isValidChannel(GEQBandChannel channel) { return (unsigned int)channel <= GEQ_BAND_CHANNEL_STEREO1; }
    static bool isValidBandID(unsigned int bandId) { return bandId < BAND_COUNT; }
    static bool isValidGain(int gain) { return gain >= GAIN_MIN && gain <= GAIN_MAX; }

    kerr_t clear();
    kerr_t set(GEQBandChannel channel, unsigned int bandId, int gain);
    kerr_t setChannel(GEQBandChannel channel);
    kerr_t setBandID(unsigned int bandId);
    // The argument is taken as a signed gain.
    kerr_t setGain(unsigned int gain);

    GEQBandChannel getChannel() const { return m_Channel; }
    unsigned int getBandID() const { return m_BandId; }
    int getGain() const { return m_Gain; }
    const char* getBandString() const { return m_BandString; }
    bool isMix() const { return m_Channel >= GEQ_BAND_CHANNEL_MIX1 && m_Channel <= GEQ_BAND_CHANNEL_MIX8; }
    bool isStereo() const { return m_Channel == GEQ_BAND_CHANNEL_STEREO0 || m_Channel == GEQ_BAND_CHANNEL_STEREO1; }
    kerr_t toChannelTypeString(std::string& out) const;
    kerr_t dump() const;

    bool operator==(const OrvaneGEQBandInfo& o) const {
        return m_Channel == o.m_Channel && m_BandId == o.m_BandId && m_Gain == o.m_Gain;
    }
    bool operator!=(const OrvaneGEQBandInfo& o) const { return !(*this == o); }

private:
    GEQBandChannel m_Channel = GEQ_BAND_CHANNEL_NONE;
    unsigned int m_BandId = 0;
    int m_Gain = 0;
    const char* m_BandString = nullptr;
};

// The records of one GEQ by band id; it never owns them.
class OrvaneGEQBandCollection {
public:
    OrvaneGEQBandCollection() {}
    explicit OrvaneGEQBandCollection(unsigned int bandLimit) : m_BandLimit(bandLimit) {}
    virtual ~OrvaneGEQBandCollection() {}

    OrvaneGEQBandInfo* getBandInfo(unsigned int id) const;
    kerr_t getChannel(GEQBandChannel& out) const;
    kerr_t getGain(unsigned int id, int& out) const;
    kerr_t getBandFrquencyString(unsigned int id, const char*& out) const;
    // A second record for an id replaces the first and still fails.
    kerr_t addBandInfo(unsigned int id, OrvaneGEQBandInfo* info);
    kerr_t deleteBandInfo(unsigned int id);
    kerr_t deleteAllBandInfo();
    unsigned int size() const { return (unsigned int)m_Bands.size(); }

private:
    std::map<unsigned int, OrvaneGEQBandInfo*> m_Bands;
    unsigned int m_BandLimit = 0;
};

}  // namespace ORVANE

#endif
