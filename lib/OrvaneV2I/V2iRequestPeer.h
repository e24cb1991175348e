// The peer whose request the health server is answering, for the log lines
// of requests that change the console (reboot, initialise, update, time,
// device mode, firmware uploads). Set by the report thread before it feeds
// a connection's bytes to the SCP server; only that thread reads it.
#ifndef ORVANEV2I_V2IREQUESTPEER_H
#define ORVANEV2I_V2IREQUESTPEER_H

namespace V2I {

// Null or empty: no connection is being answered.
void setV2iRequestPeer(const char* peer);
// "address:port" of the peer, or "an unknown peer".
const char* getV2iRequestPeer();

}  // namespace V2I

#endif
