// A parameter's limits as the caller read them from the parameter, handed to
// every expression call.
#ifndef EXPRESSION_PRMATTRIBUTE_H
#define EXPRESSION_PRMATTRIBUTE_H

#include <stdint.h>

#include "klib/KVariant.h"

namespace Expression {

struct PrmAttribute {
    KVariant minimum{0};
    KVariant maximum{0};
    KVariant nominal{0};
    KVariant defaultValue{0};
    KVariant step{0};        // 0: no step
    uint32_t unitLength = 0;  // characters of unitText
    char unitText[25] = {};   // not terminated; appended on request
    uint32_t scale = 0;       // stored value = shown value × scale
};

}  // namespace Expression

#endif
