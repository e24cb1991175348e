// What the module references, address support and field factories need of
// the console's identity layer, which lives above this module: the product
// type, the channel and port counts, the channel identity and patch source
// words, the descriptor folder and the stereo partner of a channel; for the
// scene, backup and library files the product names and version written into
// container headers, the check whether stored data must be converted, and
// the product's default data of a field.
//
// The identity layer registers its implementation at start-up
// (setConsoleIdentity in MMSFunction.h). Without one the product type is 0,
// every count is 0 (so no module is valid), no word decodes and there is no
// descriptor folder (the file services' answers are in ProductIdentity.h).
#ifndef MMSFUNC_ICONSOLEIDENTITY_H
#define MMSFUNC_ICONSOLEIDENTITY_H

#include <stdint.h>

#include <string>

#include "klib/klib_status.h"

namespace MMS {
class IField;
}

namespace MMSFUNC {

class FieldCollection;

class IConsoleIdentity {
public:
    // The channel counts, one per category of channel; the flag given to the
    // query selects the per-pair form where the identity layer has one.
    enum ChCount : unsigned int {
        COUNT_INPUT = 0,      // input channels without extension channels
        COUNT_INPUT_ALL,      // input channels with extension channels
        COUNT_STIN,
        COUNT_FXRTN,
        COUNT_GRP,
        COUNT_AUX,
        COUNT_AUX_EXT,
        COUNT_STEREO,
        COUNT_SUB,
        COUNT_DCA,
        COUNT_MATRIX,
        COUNT_FXBUS,
    };
    // Port counts.
    enum PortCount : unsigned int {
        PORT_OMNI_OUT = 0,
        PORT_SLOT_IN,
        PORT_DANTE_IN,
    };

    virtual ~IConsoleIdentity() {}

    virtual unsigned int getProductType() = 0;
    virtual unsigned int getChNum(ChCount kind, bool flag) = 0;
    virtual unsigned int getPortNum(PortCount kind) = 0;

    // Channel identity words: the packed form of category and id with the
    // category's default module mask; unpacking answers false for an invalid
    // identity.
    virtual uint32_t packChInfo(int category, int id) = 0;
    virtual bool unpackChInfo(uint32_t packed, int& category, int& id) = 0;

    // A patch source word's category and channel number; false when the word
    // is no patch value.
    virtual bool decodePatchSource(uint32_t value, unsigned int& category, unsigned int& channel) = 0;

    // The folder of the installed parameter descriptors ("" when unknown).
    virtual const char* getDescriptorDir() = 0;

    // Whether the channel is stereo linked on the collection; when it is,
    // pair receives its partner's identity word.
    virtual bool getStereoPair(FieldCollection& collection, uint32_t channel, uint32_t& pair) = 0;

    // The product series name written into and required of this platform's
    // container files ("RV8").
    virtual const char* getProductSeriesName() = 0;
    // The name of the current product type ("RV8S", "RV8"; "" for none). The
    // text stays valid until the calling thread asks again.
    virtual const char* getProductName() = 0;
    // The packed product version written into container headers.
    virtual unsigned int getProductVersion() = 0;
    // Whether data stored under that product version must be converted.
    virtual bool needConvert(unsigned int storedVersion) = 0;
    // Fills a field of that collection index with the product's default
    // values; 0 or a failure status.
    virtual kerr_t initializeField(unsigned int fieldIndex, MMS::IField* field) = 0;
    // A data folder below the user data path by id (0 the path itself,
    // 1 "/Current", 2 "/CurrentList", 3 "/CurrentUnloadable", 4 "/SceneList",
    // 5 "/Library", 6 "/UserAccount", 7 "/System"); "" when the identity
    // has none.
    virtual std::string getDataPath(unsigned int id) {
        (void)id;
        return std::string();
    }
};

}  // namespace MMSFUNC

#endif
