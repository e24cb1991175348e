// The FPGA's configuration update: the version the FPGA reports against the
// image file "fab_*.bin" in the firmware folder's "FPGA" folder, announced to
// the update machinery, and carried out in update mode with its status and
// progress. FPGA thread only; the update blocks it for up to about 11 s.
#ifndef DRAVFPGA_FABUPDATE_H
#define DRAVFPGA_FABUPDATE_H

#include "DravFPGA/fabCtrl.h"
#include "OrvaneCore/OrvaneFirmwareHolder.h"
#include "klib/klib_status.h"

namespace ORVANE {

class fabUpdate {
public:
    // The GPIO lines of the FPGA's configuration port.
    enum : unsigned int { kConfigStartPort = 21, kConfigDonePort = 22 };

    fabUpdate();
    virtual ~fabUpdate();
    fabUpdate(const fabUpdate&) = delete;
    fabUpdate& operator=(const fabUpdate&) = delete;

    virtual kerr_t initialize() { return 0; }
    // Registers a pending update when the file's version differs.
    virtual kerr_t checkUpdate();
    // Ends EndSuccess only once the configuration-done line rose, else
    // EndFail; None when there is nothing to do.
    virtual kerr_t execUpdate();

    const char* currentVersion() const { return m_Version; }

protected:
    // A stand-in that records or scripts the calls; it owns `ctrl` (null
    // for none).
    explicit fabUpdate(fabCtrl* ctrl);

private:
    void readVersion();
    // Loads the image and formats its version into text (8 bytes).
    void loadImage(char* text);

    fabCtrl* m_Ctrl;
    char m_Version[8];
    OrvaneFirmwareHolder m_Image;
};

}  // namespace ORVANE

#endif
