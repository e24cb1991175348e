// The console's Ethernet MAC addresses and electronic serial, written once on
// the production line: "MACAddress.env" (name=value lines, "ethaddr=" and
// "eth<k>addr=" for further ports) and "RV8.eserial" (16 characters) in the
// static data folder. A write replaces the old file only with a complete new
// one. All return 0 or 0x80000000.
#ifndef MACBARSERVER_MACBAR_STORE_H
#define MACBARSERVER_MACBAR_STORE_H

#include <string>

#include "klib/klib_status.h"

namespace MACBAR {

std::string macbar_GetProductName();
unsigned int macbar_GetDanteModuleId();

// count addresses from the 12 hexadecimal digits of the base address; the
// count the product needs ("RV8": 2 on Dante module 3, 4 on module 1;
// "RV8S": 1; others 1 to 9). Sets port 0's interface to the base address.
kerr_t macbar_WriteMACAddress(unsigned int count, const char* hex);
// The base address's 12 upper-case digits; len at least 13.
kerr_t macbar_GetMACAddress(char* buf, unsigned int len);
kerr_t macbar_ClearMACAddress(unsigned int count);

// 16 digits or letters, stored upper case.
kerr_t macbar_WriteESerial(const char* text);
// len at least 17; buf is empty on any failure.
kerr_t macbar_GetESerial(char* buf, unsigned int len);
kerr_t macbar_ClearESerial();

// The readers' parsing of file contents, for the readers and their fuzzing.
kerr_t macbar_ParseMACAddress(const unsigned char* bytes, unsigned int size, char* buf, unsigned int len);
kerr_t macbar_ParseESerial(const unsigned char* bytes, unsigned int size, char* buf, unsigned int len);

}  // namespace MACBAR

#endif
