// Operations on modules that channel libraries, filters and the copy buffer
// share: the stereo partner of a module, the input port patched to a channel
// (this platform's way from the patch source, the older family's from the
// input select) and the modules a channel-library store covers.
#ifndef MMSFUNC_CONFIG_ORVANEADDRESSSUPPORT_H
#define MMSFUNC_CONFIG_ORVANEADDRESSSUPPORT_H

#include <stdint.h>

#include <vector>

#include "MMSFunc/config/OrvaneInputPortData.h"
#include "MMSFunc/config/OrvaneModuleInfo.h"
#include "klib/klib_status.h"

namespace MMSFUNC {

class FieldCollection;

class OrvaneAddressSupport {
public:
    static constexpr unsigned int INPUT_CH_ROWS = 40;
    static constexpr unsigned int STIN_ROWS = 4;
    static constexpr unsigned int COLUMNS = 6;
    // Columns 0 to 3: select 0 on older-family product types 1 to 4; column 4
    // select 1; column 5 select 2.
    static const ConstOrvaneInputPortData m_InputChPortTable[INPUT_CH_ROWS][COLUMNS];
    static const ConstOrvaneInputPortData m_StInPortTable[STIN_ROWS][COLUMNS];

    // The empty module when the module has no partner; 0x80000000 (pair
    // empty) for an invalid module.
    static kerr_t getPairCh(FieldCollection& collection, OrvaneModuleInfo& pair, const OrvaneModuleInfo& module);
    // This platform's way on product types 0, 5 and 6, the older family's on
    // any other.
    static kerr_t getPatchedInputPort(FieldCollection& collection, OrvaneInputPortData& port,
                                      const OrvaneModuleInfo& module);
    static kerr_t getPatchedInputPort_DRAV(FieldCollection& collection, OrvaneInputPortData& port,
                                           const OrvaneModuleInfo& module);
    static kerr_t getPatchedInputPort_KR(FieldCollection& collection, OrvaneInputPortData& port,
                                         const OrvaneModuleInfo& module);
    // Kind 0 for an invalid module or a value naming no input port.
    static OrvaneInputPortData patchSourceToInputPort(uint32_t value, const OrvaneModuleInfo& module);
    static OrvaneInputPortData patchSelectToInputPort(uint32_t value, const OrvaneModuleInfo& module);
    // The module, its stereo partner and, for a group, every input channel
    // assigned to it; 0x80000000 (list empty) for an invalid module.
    static kerr_t getStoreChTable(FieldCollection& collection, std::vector<OrvaneModuleInfo>& modules,
                                  const OrvaneModuleInfo& module);
};

}  // namespace MMSFUNC

#endif
