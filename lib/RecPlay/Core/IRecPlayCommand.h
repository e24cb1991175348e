// One command of the recorder board link: `encode` turns a request's elements
// into its payload, `decode` turns a reply's or notification's payload into
// changes of the data model and names the kind of change to report.
#ifndef RECPLAY_CORE_IRECPLAYCOMMAND_H
#define RECPLAY_CORE_IRECPLAYCOMMAND_H

#include <stdint.h>

#include <vector>

#include "RecPlay/Core/RecPlayTypes.h"

namespace RecPlay {

class RecPlayData;

class IRecPlayCommand {
public:
    virtual ~IRecPlayCommand() = default;
    // `written` starts at 0; fails for a null buffer, missing or null elements
    // and too little room, sending nothing.
    virtual uint32_t encode(unsigned char* buffer, unsigned room, unsigned& written,
                            const std::vector<DataElem>& elements);
    // `result` is a reply's first byte (0 for notifications); `payload` what follows it.
    virtual uint32_t decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,
                            const unsigned char* payload, unsigned length) = 0;
};

}  // namespace RecPlay

#endif
