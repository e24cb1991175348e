/*
 * Keeps one peer text in a static string, built on first use, that the setter replaces and the
 * getter reads.
 */
#include "OrvaneV2I/V2iRequestPeer.h"

#include <string>

namespace V2I {

namespace {

std::string& requestPeerText() {
    static std::string peer;
    return peer;
}

}  // namespace

void setV2iRequestPeer(const char* peer) { requestPeerText() = peer != nullptr ? peer : ""; }

// Use the returned pointer before the next set, which may invalidate it.
const char* getV2iRequestPeer() {
    const std::string& peer = requestPeerText();
    return peer.empty() ? "an unknown peer" : peer.c_str();
}

}  // namespace V2I
