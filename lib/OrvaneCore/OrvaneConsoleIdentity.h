// The console identity that the parameter functions ask for (product type,
// channel and port counts, channel identity and patch words, descriptor
// folder, stereo partner, product names, version and conversion check, field
// defaults, data folders), answered from the product information, the channel, patch and
// port identities. install() registers it, the default-data service and the
// backup container files at start-up; the counts follow the product type of
// the moment.
#ifndef ORVANECORE_ORVANECONSOLEIDENTITY_H
#define ORVANECORE_ORVANECONSOLEIDENTITY_H

#include "MMSFunc/IConsoleIdentity.h"

namespace ORVANE {

class OrvaneConsoleIdentity : public MMSFUNC::IConsoleIdentity {
public:
    static OrvaneConsoleIdentity& getInstance();
    // Registers the identity, the default-data service and the backup
    // container files of the backup functions (false: removes them).
    static void install(bool on = true);

    unsigned int getProductType() override;
    unsigned int getChNum(ChCount kind, bool flag) override;
    unsigned int getPortNum(PortCount kind) override;
    uint32_t packChInfo(int category, int id) override;
    bool unpackChInfo(uint32_t packed, int& category, int& id) override;
    bool decodePatchSource(uint32_t value, unsigned int& category, unsigned int& channel) override;
    const char* getDescriptorDir() override;
    // No channel is stereo linked until the link control answers for it.
    bool getStereoPair(MMSFUNC::FieldCollection& collection, uint32_t channel, uint32_t& pair) override;
    const char* getProductSeriesName() override;
    const char* getProductName() override;
    unsigned int getProductVersion() override;
    bool needConvert(unsigned int storedVersion) override;
    kerr_t initializeField(unsigned int fieldIndex, MMS::IField* field) override;
    std::string getDataPath(unsigned int id) override;

private:
    OrvaneConsoleIdentity() {}
};

}  // namespace ORVANE

#endif
