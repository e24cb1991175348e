// The channels the two strip benches' baselines write: up to 16 with a fader
// level that no bank of the program shows (past the buses and matrices the
// banks hold), each kept when take says so.
#ifndef BENCH_HIDDEN_CHANNELS_BENCH_H
#define BENCH_HIDDEN_CHANNELS_BENCH_H

#include <functional>
#include <string>
#include <vector>

#include "OrvaneCore/OrvaneChInfo.h"

namespace benchchannels {

inline std::vector<ORVANE::OrvaneChInfo> beyondTheBanks(
    const std::function<bool(const ORVANE::OrvaneChInfo&, const std::string& level)>& take) {
    using ORVANE::OrvaneChInfo;
    std::vector<OrvaneChInfo> found;
    for (int category : {OrvaneChInfo::CH_CAT_INPUT_EXT, OrvaneChInfo::CH_CAT_STIN, OrvaneChInfo::CH_CAT_FX_RTN,
                         OrvaneChInfo::CH_CAT_AUX, OrvaneChInfo::CH_CAT_MATRIX, OrvaneChInfo::CH_CAT_STEREO})
        for (int id = 0; id < 64 && found.size() < 16; ++id) {
            const OrvaneChInfo channel(category, id, false);
            if ((category == OrvaneChInfo::CH_CAT_AUX && id < 6) || (category == OrvaneChInfo::CH_CAT_MATRIX && id < 2))
                continue;
            if (take(channel, channel.toString(0) + "/Fader:0/Level:0")) found.push_back(channel);
        }
    return found;
}

}  // namespace benchchannels

#endif
