// The product facts that scene, backup and library files need, answered by
// the registered console identity (IConsoleIdentity.h), and the two sources
// every file write draws on: a new container UUID and the UTC clock.
//
// Without an identity the series name is "RV8", the product name empty, the
// version 0, nothing needs converting and no field gets product defaults.
// The UUID source and the clock can be replaced (tests fix both); null puts
// the system's back.
#ifndef MMSFUNC_PRODUCTIDENTITY_H
#define MMSFUNC_PRODUCTIDENTITY_H

#include <stdint.h>

#include <string>

#include "klib/klib_status.h"

namespace MMS {
class IField;
}

namespace MMSFUNC {

unsigned int currentProductType();
// Product types 0, 5 and 6 are this platform; every other type the older
// console family.
bool isThisPlatform(unsigned int productType);
const char* productSeriesName();
const char* productName();
unsigned int productVersion();
bool needConvertVersion(unsigned int storedVersion);
kerr_t initializeFieldDefaults(unsigned int fieldIndex, MMS::IField* field);

// The data folders of the user data path by id (IConsoleIdentity::getDataPath).
enum DataDirId : unsigned int {
    DATA_DIR_ROOT = 0,
    DATA_DIR_CURRENT = 1,
    DATA_DIR_CURRENT_LIST = 2,
    DATA_DIR_CURRENT_UNLOADABLE = 3,
    DATA_DIR_SCENE_LIST = 4,
    DATA_DIR_LIBRARY = 5,
    DATA_DIR_USER_ACCOUNT = 6,
    DATA_DIR_SYSTEM = 7,
};
// "" without an identity.
std::string dataPath(DataDirId id);

typedef void (*UuidSource)(unsigned char* uuid, unsigned int size);
typedef int32_t (*UtcClock)(unsigned int* year, unsigned int* month, unsigned int* day, unsigned int* weekday,
                            unsigned int* hour, unsigned int* minute, unsigned int* second);
// Each returns the previous source (null for the system's).
UuidSource setUuidSource(UuidSource source);
UtcClock setUtcClock(UtcClock clock);
// Fills size bytes (16 for a whole UUID) with a new UUID.
void makeUuid(unsigned char* uuid, unsigned int size);
// 0, or 0x80000000 when the clock cannot be read.
int32_t getUtcDateTime(unsigned int* year, unsigned int* month, unsigned int* day, unsigned int* hour,
                       unsigned int* minute, unsigned int* second);

}  // namespace MMSFUNC

#endif
