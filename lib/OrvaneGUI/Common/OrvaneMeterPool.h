// The meter pool's category lookup: which meter-pool category a channel
// family (meter kind) shows at a tap position (metering point). Only the
// lookup lives here for now; the pool's values are read by the meters'
// level sources.
#ifndef ORVANEGUI_COMMON_ORVANEMETERPOOL_H
#define ORVANEGUI_COMMON_ORVANEMETERPOOL_H

namespace ORVANE {

class OrvaneMeterPool {
public:
    // 0 input channels, 1 stereo inputs, 2 effect returns, 3 mix buses, 4
    // matrices, 5 effect buses, 6 stereo buses, 7 monitor, 8 cue, 9
    // oscillator; 10 to 25 single-category kinds; 26 none.
    enum METER_KIND : int { METER_KIND_NONE = 26 };
    // 0 to 21; 20 post-on.
    enum METERING_POINT : int { METERING_POINT_POST_ON = 20 };
    static constexpr int kNoCategory = 98;

    // kNoCategory for a kind above 25, or a kind 0 to 9 at a point above 21
    // or one without a category.
    static int getCategory(METER_KIND kind, METERING_POINT point);

private:
    OrvaneMeterPool() = delete;
};

}  // namespace ORVANE

#endif
