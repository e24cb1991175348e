/*
 * Limits the gain of each built-in head amp in an exported data block in place, reading the ports
 * into a local array first and writing them back through the same path afterwards.
 */
#include "MMSFunc/config/ProcessingDataConverterForDRAV.h"

#include <string.h>

#include "MMS/DataAccessor.h"
#include "MMSFunc/MMSFuncStatus.h"

namespace MMSFUNC {

bool ProcessingDataConverterForDRAV::m_initialized = false;

namespace {
const char kGainPath[] = "BuiltIn/InputPort/HeadAmp/Gain";
const unsigned int kPorts = 16;
const int kMinGain = 0;
const int kMaxGain = 6400;
}  // namespace

kerr_t ProcessingDataConverterForDRAV::convertGain(void* data, unsigned int size) {
    if (data == nullptr || size == 0) return MMSFUNC_E_GENERAL;
    m_initialized = true;
    unsigned char* bytes = static_cast<unsigned char*>(data);
    // All ports are read before the first write, so a failed read returns with the block
    // untouched.
    int gains[kPorts];
    for (unsigned int p = 0; p < kPorts; ++p) {
        // One index for each of the four names in the path; the port goes to level 1.
        const unsigned int index[4] = {0, p, 0, 0};
        KVariant v;
        if (MMS::DataAccessor::getPrm(&v, bytes, size, nullptr, kGainPath, (unsigned int)sizeof kGainPath, index, 4) <
            0)
            return MMSFUNC_E_GENERAL;
        const int g = v.toInt32();
        // A gain of 7000 becomes 6400, -50 becomes 0, and 3000 stays.
        gains[p] = g < kMinGain ? kMinGain : (g > kMaxGain ? kMaxGain : g);
    }
    kerr_t rc = 0;
    for (unsigned int p = 0; p < kPorts; ++p) {
        const unsigned int index[4] = {0, p, 0, 0};
        if (MMS::DataAccessor::setPrm(KVariant(gains[p]), bytes, size, nullptr, kGainPath,
                                      (unsigned int)sizeof kGainPath, index, 4, MMS::CATEGORY_SETTYPE_VALUE) < 0)
            rc = MMSFUNC_E_GENERAL;
    }
    return rc;
}

}  // namespace MMSFUNC
