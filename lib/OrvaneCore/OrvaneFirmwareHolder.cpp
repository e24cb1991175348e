#include "OrvaneCore/OrvaneFirmwareHolder.h"

#include <string.h>

#include <string>

#include "OrvaneCore/OrvaneFirmwareTrailer.h"

namespace ORVANE {

namespace {

unsigned char byteSum(const unsigned char* data, uint32_t size) {
    unsigned char sum = 0;
    for (uint32_t i = 0; i < size; ++i) sum = (unsigned char)(sum + data[i]);
    return sum;
}

}  // namespace

bool OrvaneFirmwareHolder::checkImage(const unsigned char* data, uint32_t size, kerr_t* errorOut) {
    if (data == nullptr || size == 0) {
        if (errorOut) *errorOut = (kerr_t)((uint32_t)*errorOut | 0x80000004u);
        return false;
    }
    if (errorOut) *errorOut = 0;
    if (byteSum(data, size) != 0) {
        if (errorOut) *errorOut = (kerr_t)((uint32_t)*errorOut | 0x80000001u);
        return false;
    }
    if (size < FIRMWARE_TRAILER_SIZE ||
        memcmp(data + size - FIRMWARE_TRAILER_SIZE, kFirmwareTrailer, FIRMWARE_TRAILER_SIZE) != 0) {
        if (errorOut) *errorOut = (kerr_t)((uint32_t)*errorOut | 0x80000002u);
        return false;
    }
    return true;
}

bool OrvaneFirmwareHolder::isValid(kerr_t* errorOut) const { return checkImage(pointer(), size(), errorOut); }

bool OrvaneFirmwareHolder::isCheckSumOK(const unsigned char* data, uint32_t size) const {
    if (size == 0) return true;
    return data != nullptr && byteSum(data, size) == 0;
}

bool OrvaneFirmwareHolder::isSignatureOK(const unsigned char* data, uint32_t size) const {
    return data != nullptr && size >= FIRMWARE_TRAILER_SIZE &&
           memcmp(data + size - FIRMWARE_TRAILER_SIZE, kFirmwareTrailer, FIRMWARE_TRAILER_SIZE) == 0;
}

void sealFirmwareImage(std::basic_string<unsigned char>& image) {
    const unsigned char sum = (unsigned char)(byteSum(image.data(), (uint32_t)image.size()) +
                                              byteSum(kFirmwareTrailer, FIRMWARE_TRAILER_SIZE));
    image.push_back((unsigned char)(0u - sum));
    image.append(kFirmwareTrailer, FIRMWARE_TRAILER_SIZE);
}

}  // namespace ORVANE
