// Keeps the FPGA's routing matrix in step with the patch parameters: a
// change handler per patch family reads the changed channels only, a recall
// handler re-reads every channel; each value becomes a source kind and
// channel for the family's patch point of fabCtrl. FPGA thread only.
#ifndef DRAVFPGA_FABPATCH_H
#define DRAVFPGA_FABPATCH_H

#include <stdint.h>

#include "DravFPGA/fabCtrl.h"
#include "DravFPGA/fab_FastPath.h"
#include "klib/klib_status.h"

namespace DeviceControl {
class IFacade;
}

namespace ORVANE {

class fabPatch {
public:
    fabPatch();
    virtual ~fabPatch();
    fabPatch(const fabPatch&) = delete;
    fabPatch& operator=(const fabPatch&) = delete;

    // Silence on generator 0, the meter feeds and the phones' normal feed.
    virtual kerr_t initialize();

    // A patch value (category and channel) as a source kind and channel;
    // categories without a source on that side give kind 0 (silence). 0.
    static kerr_t convInPatch(uint32_t value, FAB_INPATCH& kind, uint32_t& channel);
    static kerr_t convOutPatch(uint32_t value, FAB_OUTPATCH& kind, uint32_t& channel);

    // Input side, over the "Mixing" field; `root` is the field root whose
    // parameters changed. 0x80000000 without facade or control.
    virtual kerr_t doChangedPatchInput(DeviceControl::IFacade* facade, const char* root);
    virtual kerr_t doChangedPatchStIn(DeviceControl::IFacade* facade, const char* root);
    virtual kerr_t doChangedPatchFxRtn(DeviceControl::IFacade* facade, const char* root);
    virtual kerr_t doChangedPatchInsInInput(DeviceControl::IFacade* facade, const char* root);
    virtual kerr_t doChangedPatchInsInMix(DeviceControl::IFacade* facade, const char* root);
    virtual kerr_t doChangedPatchInsInMatrix(DeviceControl::IFacade* facade, const char* root);
    virtual kerr_t doChangedPatchInsInStereo(DeviceControl::IFacade* facade, const char* root);
    // Output ports over "Processing", the recorder over "Setup".
    virtual kerr_t doChangedPatchOmniOut(DeviceControl::IFacade* facade, const char* root);
    virtual kerr_t doChangedPatchDanteOut(DeviceControl::IFacade* facade, const char* root);
    virtual kerr_t doChangedPatchUSBOut(DeviceControl::IFacade* facade, const char* root);
    virtual kerr_t doChangedPatchRecOut(DeviceControl::IFacade* facade, const char* root);

    // Every channel of the family; the result of the last read.
    virtual kerr_t doRecalledPatchInput(DeviceControl::IFacade* facade);
    virtual kerr_t doRecalledPatchStIn(DeviceControl::IFacade* facade);
    virtual kerr_t doRecalledPatchFxRtn(DeviceControl::IFacade* facade);
    virtual kerr_t doRecalledPatchInsInInput(DeviceControl::IFacade* facade);
    virtual kerr_t doRecalledPatchInsInMix(DeviceControl::IFacade* facade);
    virtual kerr_t doRecalledPatchInsInMatrix(DeviceControl::IFacade* facade);
    virtual kerr_t doRecalledPatchInsInStereo(DeviceControl::IFacade* facade);
    virtual kerr_t doRecalledPatchOmniOut(DeviceControl::IFacade* facade);
    virtual kerr_t doRecalledPatchDanteOut(DeviceControl::IFacade* facade);
    virtual kerr_t doRecalledPatchUSBOut(DeviceControl::IFacade* facade);
    virtual kerr_t doRecalledPatchRecOut(DeviceControl::IFacade* facade);

    // A bench routing: omni outputs, phones, USB and Dante outputs from inputs.
    kerr_t testInitialize1();

    struct Family;

protected:
    // A stand-in that records or scripts the calls; it owns `ctrl` (null
    // for none).
    explicit fabPatch(fabCtrl* ctrl);

private:
    kerr_t changed(const Family& family, DeviceControl::IFacade* facade, const char* root);
    kerr_t recalled(const Family& family, DeviceControl::IFacade* facade);
    void apply(const Family& family, uint32_t destination, uint32_t value);

    fabCtrl* m_Ctrl;
    fabFastPath m_FastPaths[11];
};

}  // namespace ORVANE

#endif
