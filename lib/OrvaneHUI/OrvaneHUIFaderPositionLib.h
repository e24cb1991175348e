// The panel's fader position converter: internal fader values (0 to 1023)
// to and from the AD positions a motor fader reports and is driven to,
// corrected per fader by its calibration survey. It forwards to the panel
// I/O fader law; one process-wide instance.
#ifndef ORVANEHUI_ORVANEHUIFADERPOSITIONLIB_H
#define ORVANEHUI_ORVANEHUIFADERPOSITIONLIB_H

#include "UI/HUIEntity/HUIFader.h"

namespace ORVANE {

class OrvaneHUIFaderPositionLib : public HUISYSTEM::IFaderPositionLib {
public:
    static OrvaneHUIFaderPositionLib* getInstance();

    // 1 (true) when every fader's survey was accepted; flags may be null.
    kerr_t initializeLibrary(unsigned char* flags, unsigned int size) override;
    unsigned short internalDataToFader(int mode, int fader, unsigned short value) override;
    unsigned short faderDataToInternal(int mode, int fader, unsigned short position) override;
    // 0, also for a refused fader index.
    kerr_t setFaderADSurveyData(int fader, const unsigned short* survey) override;

private:
    OrvaneHUIFaderPositionLib() {}
};

}  // namespace ORVANE

#endif
