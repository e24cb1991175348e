// The change factor a model write carries; observers read it back with the
// value to learn who wrote.
#ifndef ORVANECORE_ORVANEMMSFACTOR_H
#define ORVANECORE_ORVANEMMSFACTOR_H

namespace ORVANE {

typedef unsigned char MMS_FACTOR;

enum : MMS_FACTOR {
    // A fader bank recalling its remembered selection: its own observer skips it.
    MMS_FACTOR_FADERBANK_RECALL = 17,
    // Strip n of a bank writes with MMS_FACTOR_CHSTRIP_FIRST + n.
    MMS_FACTOR_CHSTRIP_FIRST = 0x61,
    MMS_FACTOR_CHSTRIP_LAST = 0x90,
};

}  // namespace ORVANE

#endif
