/*
 * Answers the parameter functions' questions about the console by forwarding them to the product,
 * channel, port, patch, version and default-data classes. A single object serves the whole
 * process, and install hands its address out or takes it back. It keeps no product data of its
 * own: each call asks again, apart from the per-thread strings that keep returned text alive.
 */
#include "OrvaneCore/OrvaneConsoleIdentity.h"

#include "MMSFunc/MMSFunction.h"
#include "OrvaneCore/OrvaneBackupFunc.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneDefaultData.h"
#include "OrvaneCore/OrvanePortInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneVersionInfo.h"
#include "OrvaneCore/PatchValue.h"

namespace ORVANE {

namespace {

// Counts arrive as signed numbers. Without this a negative one, such as -1, would turn into about
// four billion channels once made unsigned.
unsigned int nonNegative(int n) { return n > 0 ? (unsigned int)n : 0; }

}  // namespace

OrvaneConsoleIdentity& OrvaneConsoleIdentity::getInstance() {
    // Built on the first call and kept until the process ends, so the pointer that install
    // registers does not dangle while the program runs.
    static OrvaneConsoleIdentity identity;
    return identity;
}

void OrvaneConsoleIdentity::install(bool on) {
    (void)MMSFUNC::setConsoleIdentity(on ? &getInstance() : nullptr);
    // This service takes the flag itself, while the identity and the backup factory are removed by
    // registering null.
    OrvaneDefaultData::registerDefaultSource(on);
    (void)setBackupFileFactory(on ? &BackupFileFactory::getInstance() : nullptr);
}

unsigned int OrvaneConsoleIdentity::getProductType() {
    return (unsigned int)OrvaneProductInfo::getInstance()->productType();
}

unsigned int OrvaneConsoleIdentity::getChNum(ChCount kind, bool flag) {
    switch (kind) {
        case COUNT_INPUT: return nonNegative(OrvaneChInfo::getInputChNum(flag));
        case COUNT_INPUT_ALL: return nonNegative(OrvaneChInfo::getInputAllChNum(flag));
        case COUNT_STIN: return nonNegative(OrvaneChInfo::getStInChNum(flag));
        case COUNT_FXRTN: return nonNegative(OrvaneChInfo::getFXRtnChNum(flag));
        case COUNT_GRP: return nonNegative(OrvaneChInfo::getGRPChNum(flag));
        case COUNT_AUX: return nonNegative(OrvaneChInfo::getAUXChNum(flag));
        case COUNT_AUX_EXT: return nonNegative(OrvaneChInfo::getAUXExtChNum(flag));
        case COUNT_STEREO: return nonNegative(OrvaneChInfo::getStereoChNum(flag));
        case COUNT_SUB: return nonNegative(OrvaneChInfo::getSUBChNum(flag));
        case COUNT_DCA: return nonNegative(OrvaneChInfo::getDCAChNum(flag));
        case COUNT_MATRIX: return nonNegative(OrvaneChInfo::getMatrixChNum(flag));
        case COUNT_FXBUS: return nonNegative(OrvaneChInfo::getFXBusChNum(flag));
    }
    // Reached for a kind outside the list, which so counts as having no channels.
    return 0;
}

unsigned int OrvaneConsoleIdentity::getPortNum(PortCount kind) {
    switch (kind) {
        case PORT_OMNI_OUT: return nonNegative(OrvaneChInfo::getOmniOutNum());
        case PORT_SLOT_IN: return nonNegative(OrvaneChInfo::getSlotInNum());
        case PORT_DANTE_IN: return OrvanePortInfo::getDanteInPortNum();
    }
    return 0;
}

uint32_t OrvaneConsoleIdentity::packChInfo(int category, int id) { return OrvaneChInfo(category, id, true).toData(); }

bool OrvaneConsoleIdentity::unpackChInfo(uint32_t packed, int& category, int& id) {
    OrvaneChInfo info(packed);
    // category and id are written only for a valid word; on false the caller's variables keep
    // their old values.
    if (!info.isValid()) return false;
    category = info.getCategory();
    id = info.getId();
    return true;
}

// Splits the word without checking it, so the true result says nothing about whether the source
// exists.
bool OrvaneConsoleIdentity::decodePatchSource(uint32_t value, unsigned int& category, unsigned int& channel) {
    category = PatchValue::getCategory(value);
    channel = PatchValue::getChannelNo(value);
    return true;
}

const char* OrvaneConsoleIdentity::getDescriptorDir() {
    // One copy per thread, valid until that thread asks again.
    static thread_local std::string dir;
    // The text is copied into the thread's string because the caller gets a bare pointer, which
    // has to outlive this call. Another call on the same thread may move or overwrite it.
    dir = OrvaneProductInfo::getInstance()->descriptorPath();
    return dir.c_str();
}

// pair is left untouched, so a caller may use it only after a true result.
bool OrvaneConsoleIdentity::getStereoPair(MMSFUNC::FieldCollection&, uint32_t, uint32_t&) { return false; }

std::string OrvaneConsoleIdentity::getDataPath(unsigned int id) {
    // The number is cast to DataDirId with no range check here, so the caller has to pass a value
    // of that enum.
    return OrvaneProductInfo::getInstance()->dataPath((DataDirId)id, false);
}

const char* OrvaneConsoleIdentity::getProductSeriesName() {
    return OrvaneProductInfo::getInstance()->productSeriesName();
}

const char* OrvaneConsoleIdentity::getProductName() {
    // Kept per thread as in getDescriptorDir, but in a string of its own: asking for the name does
    // not disturb a folder pointer still in use.
    static thread_local std::string name;
    name = OrvaneProductInfo::getInstance()->productName();
    return name.c_str();
}

unsigned int OrvaneConsoleIdentity::getProductVersion() {
    return OrvaneProductInfo::getInstance()->version(VERSION_MAIN);
}

bool OrvaneConsoleIdentity::needConvert(unsigned int storedVersion) {
    return OrvaneConvertVersionInfo::getInstance()->needConvert(storedVersion);
}

kerr_t OrvaneConsoleIdentity::initializeField(unsigned int fieldIndex, MMS::IField* field) {
    return OrvaneDefaultData::initializeField(fieldIndex, field);
}

}  // namespace ORVANE
