// Channel meters on panel level indicators: which meter-pool kind belongs
// to a channel category, which metering point the console setup asks for,
// and how a level and a held peak light the segments of an LED row. One
// process-wide instance; the panel thread is its only user.
#ifndef ORVANEHUI_HUIVIEWSECTION_ORVANEHUIMETERLIB_H
#define ORVANEHUI_HUIVIEWSECTION_ORVANEHUIMETERLIB_H

#include <list>
#include <map>

#include "MMSFunc/MMSAddress.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneMeterPool.h"

namespace HUISYSTEM {
class HUIIndicator;
}
namespace MMS {
class IField;
}

namespace ORVANE {

class OrvaneHUIMeterLib {
public:
    // Colours of a segment.
    enum : unsigned int { SEGMENT_DARK = 0, SEGMENT_LIT = 0xFFFFFFFFu };

    static OrvaneHUIMeterLib* getInstance();

    // OrvaneMeterPool::METER_KIND_NONE (26) for a category without meter.
    OrvaneMeterPool::METER_KIND getMeterKind(const OrvaneChInfo& channel) const;
    OrvaneMeterPool::METERING_POINT getMeterPoint(const OrvaneChInfo& channel);

    // table maps a meter byte (0 to 255) to a number of lit segments; an
    // entry outside 0 to count is clamped, so nothing lands past the row.
    kerr_t setMeterData(HUISYSTEM::HUIIndicator& indicator, const signed char* table, unsigned char count,
                        unsigned char level, unsigned char peak, bool showPeak);
    kerr_t viewMeter(HUISYSTEM::HUIIndicator& indicator, unsigned int slot, unsigned int position,
                     const signed char* table, unsigned char count, bool showPeak);
    kerr_t viewStereoMeter(HUISYSTEM::HUIIndicator& indicator, const signed char* table, unsigned char count,
                           unsigned int leftSlot, unsigned int leftPosition, unsigned int rightSlot,
                           unsigned int rightPosition, bool showPeak);

private:
    OrvaneHUIMeterLib();
    void initMeterIndex();
    // Binds the metering-point settings again when the "Setup" field the
    // addresses were bound to is no longer the one the broker hands out.
    void bindSettings();
    static void readMeter(unsigned int slot, unsigned int position, unsigned char& level, unsigned char& peak);

    std::map<int, OrvaneMeterPool::METER_KIND> m_MeterIndex;
    MMS::IField* m_SetupField = nullptr;
    MMSFUNC::MMSAddress m_InputPoint;
    MMSFUNC::MMSAddress m_OutputPoint;
};

// The SEL keys held down at the moment, as the strips' key numbers (their
// change factors: 97 to 144 the channel strips, 149 the master strip).
extern std::list<unsigned char> m_gPushedSELSWList;

class OrvaneHUISubLevelLink {
public:
    static OrvaneHUISubLevelLink* getInstance();

    // 0x80000000 for a number outside 97 to 144 and other than 149.
    kerr_t addList(unsigned char key);
    // Removes the first entry of the key, if any.
    kerr_t removeList(unsigned char key);
    kerr_t reset();
    // True while at least one key is held.
    bool isUnlinked() const;

private:
    OrvaneHUISubLevelLink() {}
};

}  // namespace ORVANE

#endif
