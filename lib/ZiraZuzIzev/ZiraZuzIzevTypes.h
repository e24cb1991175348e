// The codes the recorder's model, event table and window share.
#ifndef ZIRAZUZIZEV_ZIRAZUZIZEVTYPES_H
#define ZIRAZUZIZEV_ZIRAZUZIZEVTYPES_H

namespace UI {

// How the event table shows an event's time.
enum TimeFormat : int {
    TIME_FORMAT_DATE_TIME = 0,  // date and time of day
    TIME_FORMAT_BEGINNING = 1,  // since the first event
    TIME_FORMAT_PRE_EVENT = 2,  // since the previous event
};

// How playback paces the events.
enum PlayMode : int {
    PLAY_MODE_STEP = 0,      // one event per start
    PLAY_MODE_SEQUENCE = 1,  // one after the other without waiting
    PLAY_MODE_TIME = 2,      // at their recorded distances
};

}  // namespace UI

#endif
