// What the network functions of OSSUPPORT need of the product information:
// its application type. The product information sits above this module and
// installs its reader at start-up; until then the type reads 0 (none).
#ifndef VSOCK_OSSUPPORTPRODUCTHOOK_H
#define VSOCK_OSSUPPORTPRODUCTHOOK_H

#include <stdint.h>

namespace OSSUPPORT {

enum ApplicationType : int32_t {
    APPLICATION_NONE = 0,
    APPLICATION_FIRMWARE = 1,
    APPLICATION_FADER_IQC = 2,
    APPLICATION_EDITOR = 3,
};

typedef int32_t (*ApplicationTypeReader)();

// Null removes the reader. Safe from any thread.
void SetApplicationTypeReader(ApplicationTypeReader reader);
// The installed reader's answer, or 0 without one.
int32_t GetApplicationType();

}  // namespace OSSUPPORT

#endif
