/*
 * Fills buffers with new random UUID bytes and compares two blocks as UUIDs, looking at no more
 * than 16 bytes of either.
 */
#include "fsw/file_uuid.h"

#include <string.h>

#include <QByteArray>
#include <QUuid>

namespace {

const int kUuidSize = 16;

QUuid uuidFrom(const void* block, int length) {
    // Shorter blocks are padded with zeros, so a length of 4 compares just four bytes and a length
    // of 0 makes any two blocks equal.
    unsigned char bytes[kUuidSize] = {};
    if (length > 0) memcpy(bytes, block, (size_t)(length < kUuidSize ? length : kUuidSize));
    return QUuid::fromRfc4122(QByteArray(reinterpret_cast<const char*>(bytes), kUuidSize));
}

}  // namespace

kerr_t file_getUuid(void* buffer, int length) {
    if (buffer == nullptr || length <= 0) return KERR_OK;
    const QByteArray id = QUuid::createUuid().toRfc4122();
    unsigned char* out = static_cast<unsigned char*>(buffer);
    const int n = length < kUuidSize ? length : kUuidSize;
    memcpy(out, id.constData(), (size_t)n);
    // With length 20, 16 id bytes are followed by 4 zeros.
    if (length > kUuidSize) memset(out + kUuidSize, 0, (size_t)(length - kUuidSize));
    return KERR_OK;
}

kerr_t file_compareData(const void* first, const void* second, int length, int* flag) {
    if (length > 0 && (first == nullptr || second == nullptr)) return KERR_FAIL;
    const bool same = uuidFrom(first, length) == uuidFrom(second, length);
    if (flag) *flag = same ? 1 : 0;
    return KERR_OK;
}
