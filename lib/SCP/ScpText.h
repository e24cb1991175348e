// Texts between the store and a session. The store keeps a value's text as
// UTF-8 bytes; a session's elements hold characters and write each in the
// session's encoding (UTF-8, or one byte with "?" for what ASCII cannot
// carry). Every path that reads a text for a reply or a notification goes
// through scpTextFromUtf8, so the bytes are decoded once and alike.
#ifndef SCP_SCPTEXT_H
#define SCP_SCPTEXT_H

#include <stdint.h>

#include "SCP/ScpAttrib.h"

namespace SCP {

// The characters of UTF-8 text, up to its NUL or `bytes` bytes. A sequence
// cut off at the end (a text shortened to a byte count) is left out; a byte
// that begins no sequence becomes U+FFFD. 0; 0x80000002 when the capacity
// stopped it (what fitted is kept); 0x80000005 for null text (left empty).
int32_t scpTextFromUtf8(ScpString& out, const char* text, uint32_t bytes = 0xFFFFFFFFu);

}  // namespace SCP

#endif
