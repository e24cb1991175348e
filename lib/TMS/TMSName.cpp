/*
 * Keeps one permanent copy of each distinct text, so equal names yield the same pointer.
 * internName() first searches the text's hash bucket without a lock and takes the insert lock only
 * on a miss.
 */
#include "TMS/TMSName.h"

#include <stdint.h>
#include <string.h>

#include <atomic>
#include <mutex>
#include <new>

namespace TMS {

namespace {

struct NameNode {
    const NameNode* next;
    uint32_t hash;
    char text[1];
};

constexpr uint32_t kBucketCount = 1024;  // a power of two

// Nodes are only ever prepended under the insert lock and published with a
// release store; readers walk the chains without a lock. Nothing is removed.
std::atomic<const NameNode*> g_buckets[kBucketCount];
std::mutex g_insertLock;

uint32_t hashText(const char* text, size_t* length) {
    uint32_t h = 2166136261u;  // FNV-1a
    size_t n = 0;
    for (; text[n] != '\0'; ++n) {
        h ^= (uint8_t)text[n];
        h *= 16777619u;
    }
    *length = n;
    return h;
}

const NameNode* findIn(const NameNode* node, uint32_t hash, const char* text, size_t length) {
    for (; node != nullptr; node = node->next)
        if (node->hash == hash && memcmp(node->text, text, length + 1) == 0) return node;
    return nullptr;
}

}  // namespace

const char* internName(const char* text) {
    if (text == nullptr) return nullptr;
    size_t length = 0;
    const uint32_t hash = hashText(text, &length);
    // The mask keeps the low ten bits: hash 0x12345 goes to bucket 0x345.
    std::atomic<const NameNode*>& bucket = g_buckets[hash & (kBucketCount - 1)];
    if (const NameNode* hit = findIn(bucket.load(std::memory_order_acquire), hash, text, length))
        return hit->text;

    std::lock_guard<std::mutex> lock(g_insertLock);
    // Searched again under the lock, since another thread may have added the same text after the
    // first search.
    const NameNode* head = bucket.load(std::memory_order_acquire);
    if (const NameNode* hit = findIn(head, hash, text, length)) return hit->text;
    // text[1] already has room for the terminator, so "abc" needs only 3 extra bytes.
    void* raw = ::operator new(sizeof(NameNode) + length, std::nothrow);
    if (raw == nullptr) return nullptr;
    NameNode* node = static_cast<NameNode*>(raw);
    node->next = head;
    node->hash = hash;
    memcpy(node->text, text, length + 1);
    // Stored last, so that readers find only completely filled nodes.
    bucket.store(node, std::memory_order_release);
    return node->text;
}

}  // namespace TMS
