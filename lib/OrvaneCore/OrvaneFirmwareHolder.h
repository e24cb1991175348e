// A loaded firmware image with this product's acceptance rule: a byte sum of
// 0 modulo 256 and the product trailer at the end. Both are integrity marks,
// not a signature: anyone can build an image that passes.
#ifndef ORVANECORE_ORVANEFIRMWAREHOLDER_H
#define ORVANECORE_ORVANEFIRMWAREHOLDER_H

#include <stdint.h>

#include <string>

#include "FileCache/FirmwareHolder.h"

namespace ORVANE {

class OrvaneFirmwareHolder : public FILECACHE::FirmwareHolder {
public:
    // Error bits OR-ed into the optional word: 0x80000004 nothing loaded,
    // 0x80000001 byte sum not 0, 0x80000002 trailer wrong.
    bool isValid(kerr_t* errorOut) const override;
    bool isCheckSumOK(const unsigned char* data, uint32_t size) const;
    bool isSignatureOK(const unsigned char* data, uint32_t size) const;

    // The rule applied to any bytes, as isValid applies it to the held image.
    static bool checkImage(const unsigned char* data, uint32_t size, kerr_t* errorOut);
};

// Appends the trailer and a balancing byte before it, so that `image` passes
// the check; the image builder's step.
void sealFirmwareImage(std::basic_string<unsigned char>& image);

}  // namespace ORVANE

#endif
