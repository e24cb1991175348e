// Recall of the next or previous existing scene of the current bank, for the
// remote events "MIXER:Lib/Scene/RecallInc" and "MIXER:Lib/Scene/RecallDec".
// No state; runs on the thread that runs the remote command.
#ifndef ORVANESCP_ORVANESCPSCENE_H
#define ORVANESCP_ORVANESCPSCENE_H

#include <stdint.h>

namespace ORVANE {

class OrvaneSCPScene {
public:
    // The recall's status (0 or above); NoPermission (0x8000000A) when the
    // user may not recall in the bank; 0x80000000 when the bank has no list,
    // the recall failed or no scene lies further in that direction.
    static int32_t incRecall();
    static int32_t decRecall();

private:
    static int32_t recallStep(bool up);
};

}  // namespace ORVANE

#endif
