/*
 * Reads levels and held peaks from the meter pool and turns them into segment patterns for
 * indicators. Both view methods fetch through readMeter() and draw through setMeterData(), so
 * missing data and table limits are handled in one place each. The metering point is looked up
 * separately, from setup addresses that bindSettings() keeps current. The list of pushed SEL keys
 * is independent of the meters and lives at namespace scope, shared by whoever includes the
 * header.
 */
#include "OrvaneHUI/HUIViewSection/OrvaneHUIMeterLib.h"

#include <list>
#include <vector>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "UI/HUIEntity/HUILed.h"

namespace ORVANE {

std::list<unsigned char> m_gPushedSELSWList;

namespace {

enum : unsigned int {
    METER_SETUP_FIELD = 3,
    METER_FIRST_STRIP_KEY = 97,
    METER_LAST_STRIP_KEY = 144,
    METER_MASTER_STRIP_KEY = 149
};
enum : int { METER_CATEGORY_MONITOR = 11 };

}  // namespace

OrvaneHUIMeterLib* OrvaneHUIMeterLib::getInstance() {
    // Allocated once and not deleted, so no destructor of this object runs at program exit.
    static OrvaneHUIMeterLib* instance = new OrvaneHUIMeterLib();
    return instance;
}

OrvaneHUIMeterLib::OrvaneHUIMeterLib() {
    initMeterIndex();
    bindSettings();
}

// Maps channel category to pool kind, for example category 13 to kind 6. A category without a row
// makes getMeterKind() return METER_KIND_NONE.
void OrvaneHUIMeterLib::initMeterIndex() {
    static const struct {
        int category;
        OrvaneMeterPool::METER_KIND kind;
    } kRows[] = {{3, 0}, {5, 1}, {6, 2}, {9, 3}, {14, 4}, {15, 5}, {13, 6}, {11, 7}};
    for (const auto& row : kRows) m_MeterIndex[row.category] = row.kind;
}

void OrvaneHUIMeterLib::bindSettings() {
    MMSFUNC::FieldCollectionForKR fields;
    MMS::IField* setup = fields.field(METER_SETUP_FIELD);
    if (setup == m_SetupField) return;
    // Stored before the null test, so a vanished field is remembered as null and the next real one
    // differs from it and is bound.
    m_SetupField = setup;
    m_InputPoint.clear();
    m_OutputPoint.clear();
    if (!setup) return;
    (void)m_InputPoint.setAddress(&fields, METER_SETUP_FIELD, "Setup", "Meter/Input/Point");
    (void)m_OutputPoint.setAddress(&fields, METER_SETUP_FIELD, "Setup", "Meter/Output/Point");
}

OrvaneMeterPool::METER_KIND OrvaneHUIMeterLib::getMeterKind(const OrvaneChInfo& channel) const {
    const auto it = m_MeterIndex.find(channel.getCategory());
    return it == m_MeterIndex.end() ? (OrvaneMeterPool::METER_KIND)OrvaneMeterPool::METER_KIND_NONE : it->second;
}

// The monitor category has a fixed point and never reads the setup. For the others, setting 0
// depends on direction, 2 for inputs and 4 for outputs, while the remaining settings give the same
// point for both.
OrvaneMeterPool::METERING_POINT OrvaneHUIMeterLib::getMeterPoint(const OrvaneChInfo& channel) {
    if (channel.getCategory() == METER_CATEGORY_MONITOR) return 19;
    bindSettings();
    const bool input = channel.IsInputChannel();
    MMSFUNC::MMSAddress& setting = input ? m_InputPoint : m_OutputPoint;
    (void)setting.setChVector(0, 0, 0, 0, 0);
    kerr_t status = 0;
    const KVariant value = setting.getValue(&status);
    // A failed read is treated as setting 0.
    const unsigned int point = status < 0 ? 0 : value.toUInt32();
    switch (point) {
    case 0: return input ? 2 : 4;
    case 1: return 19;
    case 2: return 20;
    default: return 23;
    }
}

// With count 12, a level entry of 5 lights segments 0 to 4 and a peak entry of 9 adds segment 8
// alone. An entry of 14 is clamped to 12, so the peak lands on segment 11. A null table leaves the
// row dark. The table needs 256 entries, as level and peak index it unchecked.
kerr_t OrvaneHUIMeterLib::setMeterData(HUISYSTEM::HUIIndicator& indicator, const signed char* table,
                                       unsigned char count, unsigned char level, unsigned char peak, bool showPeak) {
    std::vector<Expression::ColorFormat> pattern(count, SEGMENT_DARK);
    if (table && count > 0) {
        auto clamp = [count](int entry) { return entry < 0 ? 0 : entry > count ? (int)count : entry; };
        const int lit = clamp(table[level]);
        for (int i = 0; i < lit; ++i) pattern[i] = SEGMENT_LIT;
        if (showPeak) {
            const int k = clamp(table[peak]) - 1;
            // A peak entry of 0 gives -1 here and lights nothing.
            if (k >= 0) pattern[k] = SEGMENT_LIT;
        }
    }
    (void)indicator.setPattern(pattern);
    return 0;
}

// Both outputs are zeroed first, so an unknown slot or a position past the end shows as silence.
// The peak also stays 0 for meters that keep no holds.
void OrvaneHUIMeterLib::readMeter(unsigned int slot, unsigned int position, unsigned char& level, unsigned char& peak) {
    level = peak = 0;
    const METERPOOL::MeterPool::MeterInfo* info = OrvaneMeterPool::getInstance().getMeterInfo(slot);
    if (!info || position >= info->count()) return;
    level = info->getData(position);
    if (info->keepsHolds()) peak = info->getHoldData(position);
}

kerr_t OrvaneHUIMeterLib::viewMeter(HUISYSTEM::HUIIndicator& indicator, unsigned int slot, unsigned int position,
                                    const signed char* table, unsigned char count, bool showPeak) {
    unsigned char level = 0, peak = 0;
    readMeter(slot, position, level, peak);
    return setMeterData(indicator, table, count, level, peak, showPeak);
}

// Level and peak are chosen independently: left 80 with peak 90 and right 60 with peak 120 show 80
// with peak 120.
kerr_t OrvaneHUIMeterLib::viewStereoMeter(HUISYSTEM::HUIIndicator& indicator, const signed char* table,
                                          unsigned char count, unsigned int leftSlot, unsigned int leftPosition,
                                          unsigned int rightSlot, unsigned int rightPosition, bool showPeak) {
    unsigned char left = 0, leftPeak = 0, right = 0, rightPeak = 0;
    readMeter(leftSlot, leftPosition, left, leftPeak);
    readMeter(rightSlot, rightPosition, right, rightPeak);
    return setMeterData(indicator, table, count, left > right ? left : right,
                        leftPeak > rightPeak ? leftPeak : rightPeak, showPeak);
}

OrvaneHUISubLevelLink* OrvaneHUISubLevelLink::getInstance() {
    static OrvaneHUISubLevelLink instance;
    return &instance;
}

// Duplicates are kept, so a key added twice must be removed twice before isUnlinked() can turn
// false.
kerr_t OrvaneHUISubLevelLink::addList(unsigned char key) {
    if ((key < METER_FIRST_STRIP_KEY || key > METER_LAST_STRIP_KEY) && key != METER_MASTER_STRIP_KEY)
        return (kerr_t)0x80000000;
    m_gPushedSELSWList.push_back(key);
    return 0;
}

kerr_t OrvaneHUISubLevelLink::removeList(unsigned char key) {
    for (auto it = m_gPushedSELSWList.begin(); it != m_gPushedSELSWList.end(); ++it) {
        if (*it == key) {
            m_gPushedSELSWList.erase(it);
            // Leaving the loop at once is required, because erase() has invalidated the iterator.
            break;
        }
    }
    return 0;
}

kerr_t OrvaneHUISubLevelLink::reset() {
    m_gPushedSELSWList.clear();
    return 0;
}

bool OrvaneHUISubLevelLink::isUnlinked() const {
    return !m_gPushedSELSWList.empty();
}

}  // namespace ORVANE
