/*
 * Hands out a new root thread as its base class pointer.
 */
#include "OrvaneClientSystemThread.h"

namespace ORVANE {

TMS::SystemThread* createClientSystemThread() { return new OrvaneClientSystemThread(); }

}  // namespace ORVANE
