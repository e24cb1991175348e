// The 17 bytes every firmware image built for this product ends with: a
// 16-byte mark and one fixed character. The image builder appends them and
// the image check compares them byte for byte. This marks the product only;
// it is public and proves nothing about who built the image.
#ifndef ORVANECORE_ORVANEFIRMWARETRAILER_H
#define ORVANECORE_ORVANEFIRMWARETRAILER_H

namespace ORVANE {

enum : unsigned int { FIRMWARE_TRAILER_SIZE = 17 };
// No terminating NUL is part of the trailer.
constexpr unsigned char kFirmwareTrailer[FIRMWARE_TRAILER_SIZE] = {'O', 'R', 'V', 'A', 'N', 'E', '-', 'R', 'V',
                                                                   '8', '-', 'I', 'M', 'A', 'G', 'E', '!'};

}  // namespace ORVANE

#endif
