// The process-wide meter values: 97 categories, one per metering point of a
// channel family plus the rack, recorder, input, DAW and automixer meters,
// kept by the generic pool with their decay and peak hold. Screens find a
// category by channel family (meter kind) and tap position (metering point);
// the meter server asks which categories are sent. The key-in meters mirror
// whatever source feeds each channel's key-in: update() copies every
// mirrored element from its source, and OrvaneMeterPoolPatcher keeps the
// sources in step with the key-in settings of the "Mixing" field.
#ifndef ORVANECORE_ORVANEMETERPOOL_H
#define ORVANECORE_ORVANEMETERPOOL_H

#include <map>
#include <utility>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "MeterPool/MeterPool.h"
#include "klib/KVariant.h"

namespace ORVANE {

class OrvaneMeterPool : public METERPOOL::MeterPool {
public:
    typedef unsigned int METER_KIND;
    typedef unsigned int METERING_POINT;
    enum : unsigned int {
        CATEGORY_NUM = 97,
        CATEGORY_NONE = 98,
        KIND_NUM = 26,
        POINT_NUM = 22,
        CHANNEL_KIND_NUM = 10,  // kinds 0 to 9 take a metering point
        METER_KIND_NONE = KIND_NUM,    // no channel family
        METERING_POINT_POST_ON = 20,   // the tap after the channel on
    };

    struct ConstructInfo {
        unsigned int id;
        const char* name;
        METERPOOL::MeterType type;
        unsigned int count;
        unsigned int fallStep;
        unsigned int holdTime;
        bool sent;
        bool holdSent;
    };
    static const ConstructInfo m_ConstructInfo_DRAV[CATEGORY_NUM];
    static const unsigned char m_ConvertInfo_DRAV[POINT_NUM][CHANNEL_KIND_NUM];

    static OrvaneMeterPool& getInstance();
    ~OrvaneMeterPool() override;

    static unsigned int getCategory(METER_KIND kind, METERING_POINT point);
    bool isSigmaClipped(METER_KIND kind, unsigned int channel) const;
    static bool needToSendData(int category);
    static bool needToSendHoldData(int category);

    kerr_t setCopyInfo(unsigned int sourceCategory, unsigned int sourceIndex, unsigned int destinationCategory,
                       unsigned int destinationIndex);
    // The source of one mirrored element; (98, 0) when there is none.
    std::pair<unsigned int, unsigned int> copyInfo(unsigned int destinationCategory, unsigned int index) const;
    kerr_t update();

    // Tests build their own pools.
    OrvaneMeterPool();

private:
    // Destination category -> one (category, element) source per element.
    std::map<unsigned int, std::vector<std::pair<unsigned int, unsigned int>>> m_CopyInfo;
};

// Points the key-in meters at their sources as the key-in settings change.
// Runs in the thread whose id it subscribes for.
class OrvaneMeterPoolPatcher {
public:
    explicit OrvaneMeterPoolPatcher(OrvaneMeterPool& pool = OrvaneMeterPool::getInstance());
    virtual ~OrvaneMeterPoolPatcher();

    kerr_t initialize(unsigned int threadId);
    kerr_t refreshAll() { return refreshAllKeyInMeter(); }
    kerr_t parameterChanged() { return refreshKeyInMeter(); }
    kerr_t recalled() { return refreshAllKeyInMeter(); }
    kerr_t finalize() { return 0; }
    kerr_t refreshKeyInMeter();
    kerr_t refreshAllKeyInMeter();
    kerr_t updateKeyInMeterSource(const KVariant& select, const KVariant& source, unsigned int keyInCategory,
                                  unsigned int channel, unsigned int preEqCategory, unsigned int postEqCategory);
    static kerr_t patchDataToMeterCategory(unsigned int patch, unsigned int& category, unsigned int& index);

private:
    struct Row {
        unsigned int kind;
        unsigned int keyInPoint;
        unsigned int preEqPoint;
        unsigned int postEqPoint;
        const char* selectPath;
        const char* patchPath;  // null: the row has no key-in patch
        int chCategory;         // whose product count gives the channels
    };
    static const Row keyInSourceTable[9];

    struct Resolved {
        MMSFUNC::MMSAddress select;
        MMSFUNC::MMSAddress patch;
        unsigned int channels = 0;
    };
    void updateChannel(unsigned int row, unsigned int channel);

    OrvaneMeterPool& m_Pool;
    unsigned int m_ThreadId = 0;
    Resolved m_Rows[9];
};

}  // namespace ORVANE

#endif
