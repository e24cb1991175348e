/*
 * Gives the console services integer access to the health model's parameters and stamps fault
 * events on their way into its history. The member functions use the accessor's own store, while
 * the free functions first look up the installed accessor through current(). Both ways of adding a
 * fault meet in addStampedFault, which combines the power-on count and up-time read from the store
 * with a date; they differ in whether the caller or the local clock supplies it.
 */
#include "OrvaneV2I/V2iDataAccessor.h"

#include <string.h>

#include "klib/OSSupportTime.h"

namespace V2I {

namespace {

constexpr kerr_t kAccessorFail = (kerr_t)0x80000000;
constexpr uint32_t kOnCountIndex = 121;
constexpr uint32_t kUpTimeTotalIndex = 122;

// The calendar part of a time stamp from a local date (month 1 to 12);
// fields out of range become their first value.
void fillCalendar(DateTime& time, const unsigned int date[6]) {
    // Years count from 1900 in eight bits: 2024 is stored as 124, and 2155 is the last that fits.
    time.year = (uint8_t)(date[0] - 1900);
    // Months are stored from 0: 12 becomes 11, and 13 becomes 0.
    time.month = date[1] >= 1 && date[1] <= 12 ? (uint8_t)(date[1] - 1) : 0;
    time.day = date[2] <= 31 ? (uint8_t)date[2] : 1;
    time.hour = date[3] <= 23 ? (uint8_t)date[3] : 0;
    time.minute = date[4] <= 59 ? (uint8_t)date[4] : 0;
    time.second = date[5] <= 59 ? (uint8_t)date[5] : 0;
}

kerr_t readLocalDate(unsigned int date[6]) {
    return OSSUPPORT::GetLocalDateTime(&date[0], &date[1], &date[2], nullptr, &date[3], &date[4], &date[5]) == 0
               ? 0
               : kAccessorFail;
}

// Rows 121 and 122 of the model, then the given date.
kerr_t stampFaultEvent(IR2dParameterAccess& model, AdditionalInfo& info, const unsigned int date[6]) {
    // Both rows are read before info is touched, so a failed read leaves the stamp as it was.
    KVariant onCount, upTime;
    if (model.getV2iParameter(V2iParameterInfo::kFactorAll, kOnCountIndex, 0, 0, onCount) != 0 ||
        model.getV2iParameter(V2iParameterInfo::kFactorAll, kUpTimeTotalIndex, 0, 0, upTime) != 0)
        return kAccessorFail;
    info.time.powerOnCount = (uint16_t)onCount.toUInt32();
    info.time.relativeSeconds = upTime.toUInt32();
    fillCalendar(info.time, date);
    return 0;
}

// A fresh circumstances record: a dated stamp without supplement.
void clearEventInfo(AdditionalInfo& info) {
    // The whole stamp is reset first, so valid has to be set after it.
    info.time = DateTime{};
    info.time.valid = 1;
    memset(info.text, 0, sizeof info.text);
    info.length = 0;
}

kerr_t addStampedFault(IR2dParameterAccess& model, uint32_t index, uint32_t first, uint32_t second,
                       const KVariant& value, const unsigned int date[6]) {
    AdditionalInfo info;
    clearEventInfo(info);
    if (stampFaultEvent(model, info, date) != 0) return kAccessorFail;
    const kerr_t r = model.addV2iFaultStatusHistory(V2iParameterInfo::kFactorAll, index, first, second, value, info);
    // Keeps the sign bit alone: 0x80000005 becomes 0x80000000, while 0 or a positive status such
    // as 3 becomes 0.
    return r & kAccessorFail;
}

}  // namespace

V2iDataAccessor::~V2iDataAccessor() { withdraw(); }

void V2iDataAccessor::install() { (void)setV2iDataAccessor(this); }

void V2iDataAccessor::withdraw() { (void)withdrawV2iDataAccessor(this); }

V2iDataAccessor& V2iDataAccessor::installedModel(IV2iDataAccessor* installed) {
    // The cast yields null for an accessor of another class. The console services still use such
    // an accessor, but the health side works on the null model.
    V2iDataAccessor* model = dynamic_cast<V2iDataAccessor*>(installed);
    return model != nullptr ? *model : NullV2iDataAccessor::getInstance();
}

kerr_t V2iDataAccessor::setV2iParameter(unsigned int factor, unsigned int index, unsigned int index1,
                                        unsigned int index2, int32_t value) {
    // An accessor may be built without a store; each call that needs one then fails.
    if (m_parameterInfo == nullptr) return kAccessorFail;
    return m_parameterInfo->setV2iParameter((uint8_t)factor, index, index1, index2, KVariant((int)value));
}

kerr_t V2iDataAccessor::getV2iParameter(unsigned int factor, unsigned int index, unsigned int index1,
                                        unsigned int index2, int32_t& value) const {
    if (m_parameterInfo == nullptr) return kAccessorFail;
    KVariant v;
    const kerr_t r = m_parameterInfo->getV2iParameter((uint8_t)factor, index, index1, index2, v);
    // Written on success alone, so a caller's preset value survives a failed read.
    if (r >= 0) value = v.toInt32();
    return r;
}

kerr_t V2iDataAccessor::addFaultStatusHistory(unsigned int index, unsigned int index1, unsigned int index2,
                                              int32_t value, const unsigned int dateTime[6]) {
    // The date is the caller's, six fields in the order fillCalendar reads them; no clock is read
    // here.
    if (m_parameterInfo == nullptr || dateTime == nullptr) return kAccessorFail;
    return addStampedFault(*m_parameterInfo, index, index1, index2, KVariant((int)value), dateTime);
}

// Fills in the counts and the calendar fields only. The valid mark, the text and its length stay
// as the caller left them, unlike in addStampedFault, which clears the record first.
kerr_t getV2iAdditionalInfo(AdditionalInfo& info) {
    IR2dParameterAccess* model = V2iDataAccessor::current().parameterInfo();
    unsigned int date[6];
    if (model == nullptr || readLocalDate(date) != 0) return kAccessorFail;
    return stampFaultEvent(*model, info, date);
}

kerr_t addV2iFaultStatusHistory(ER2dAddressIndex index, unsigned first, unsigned second, const KVariant& value) {
    V2iDataAccessor& current = V2iDataAccessor::current();
    // The null model keeps nothing: no clock to read for it.
    if (&current == &NullV2iDataAccessor::getInstance()) return 0;
    IR2dParameterAccess* model = current.parameterInfo();
    unsigned int date[6];
    // The clock is read only once a store is known to exist; without a date nothing is added.
    if (model == nullptr || readLocalDate(date) != 0) return kAccessorFail;
    return addStampedFault(*model, index, first, second, value, date);
}

}  // namespace V2I

std::atomic<int> NullV2iDataAccessor::m_created{0};

NullV2iDataAccessor& NullV2iDataAccessor::getInstance() {
    static NullV2iDataAccessor instance;
    // Set after the instance is built. Relaxed order is enough because the flag guards no other
    // data; the static itself is initialised once even when several threads arrive together.
    m_created.store(1, std::memory_order_relaxed);
    return instance;
}
