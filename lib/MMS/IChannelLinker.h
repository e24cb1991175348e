// Extends writes and imports to linked channels. Implemented by the
// channel-linking functions above the store; a root holds at most one.
#ifndef MMS_ICHANNELLINKER_H
#define MMS_ICHANNELLINKER_H

#include "klib/KVariant.h"

namespace MMS {

// A node-index vector, an array-index vector (either may be null where an
// operation does not need it) and a level count of at most 5.
struct T_FAST_ADDRESS {
    const unsigned int* addrVector;
    const unsigned int* chVector;
    unsigned int level;
};

class IChannelLinker {
public:
    class ILinkedChannel {
    public:
        virtual const unsigned int* chVector() const = 0;
        virtual const unsigned int* endChVector() const = 0;
        virtual bool isRelativeLink() const = 0;
        virtual KVariant relativeValue(const KVariant& value) const = 0;
        virtual const unsigned int* addrVector() const = 0;
        virtual KVariant clippedValue(const KVariant& value) const = 0;
        virtual ~ILinkedChannel() {}
    };

    virtual ~IChannelLinker() {}
    virtual bool isSetPrmArrayPossible(const T_FAST_ADDRESS& address, const unsigned int* endChannels) = 0;
    // Null: the address is not linked. The channel stays owned by the linker.
    virtual const ILinkedChannel* findFirstChannel(const T_FAST_ADDRESS& address, const unsigned int* endChannels,
                                                   bool* correctionNeeded) = 0;
    virtual const ILinkedChannel* findNextChannel(const T_FAST_ADDRESS& address, const ILinkedChannel& previous) = 0;
    virtual void correctImportResult(const T_FAST_ADDRESS& address) = 0;
};

}  // namespace MMS

#endif
