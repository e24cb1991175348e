// Where the FPGA thread and the digital-I/O controller get their hardware
// objects. The default makes the real ones over the register bus; a test
// installs one that hands out stand-ins recording each call.
#ifndef DRAVFPGA_FABFACTORY_H
#define DRAVFPGA_FABFACTORY_H

#include "DravFPGA/fabCtrl.h"
#include "DravFPGA/fabDiag.h"
#include "DravFPGA/fabHeadAmp.h"
#include "DravFPGA/fabPatch.h"
#include "DravFPGA/fabUpdate.h"

namespace ORVANE {

class fabFactory {
public:
    virtual ~fabFactory() {}
    // Each a new object owned by the caller, or null when memory is short.
    virtual fabCtrl* createCtrl();
    virtual fabPatch* createPatch();
    virtual fabHeadAmp* createHeadAmp();
    virtual fabDiag* createDiag();
    virtual fabUpdate* createUpdate();

    // The installed factory, else the default one.
    static fabFactory& current();
    // Returns the previous one; null puts the default back. The factory must
    // outlive its installation; install it before the objects are made.
    static fabFactory* install(fabFactory* factory);
};

}  // namespace ORVANE

#endif
