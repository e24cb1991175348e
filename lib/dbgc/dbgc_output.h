// Debug output: the printf-like output of the console code.
//
// A print formats one text and hands it, unchanged, to every registered
// low-level output of the debug console (at most 2, in registration order) and
// to the process's standard output. The locked forms hold the debug output's
// semaphore "DBGC" (created on first use in each life of the OS wrapper) for
// the whole print; the raw forms take no lock and are for a caller inside
// dbgEnterCriticalSection / dbgLeaveCriticalSection, as the log hooks are.
// Debug output is on from program start; dbgSetDbgMode(0) silences it.
// Formats use the conversions of klib_vsnprintf; outside text goes through
// "%s" or dbgPrintStr.
#ifndef DBGC_DBGC_OUTPUT_H
#define DBGC_DBGC_OUTPUT_H

#include <stdarg.h>
#include <stdint.h>

#include "dbgc/IDebugConsoleLowIO.h"
#include "klib/klib_cfg.h"
#include "klib/klib_status.h"

enum : unsigned int {
    DBGC_MAX_LOWIO = 2,
    DBGC_PRINT_BUFFER_SIZE = 400,  // a formatted print keeps at most 399 characters
};

// Registers an output (not owned; it must outlive the debug output). Called
// once at start-up, before printing starts: the list is changed without the
// lock. 0; 0x80000000 when 2 outputs are registered; 0 without registering
// after dbgFinalize or when the semaphore cannot be created (debug break).
kerr_t dbgAddLowIO(DBGC::IDebugConsoleLowIO& io);

// Empties the output list, deletes the semaphore and ends the locked forms for
// the rest of the OS wrapper's life, and past its end; a new start of the
// wrapper (a new thread system) opens them again. 0; 0x80000000 when no
// semaphore exists or its deletion fails.
kerr_t dbgFinalize();

// Take and release the semaphore; the wrapper's status (0x80000005 while no
// semaphore exists, when they do nothing).
kerr_t dbgEnterCriticalSection();
kerr_t dbgLeaveCriticalSection();

// 0 or 1; any other mode gives 0x80000000 and keeps the mode.
kerr_t dbgSetDbgMode(unsigned int mode);
unsigned int dbgGetDbgMode();

// Number of characters written out; 0 after dbgFinalize, in mode 0, for a null
// format, or when the semaphore cannot be created (debug break). A thread that
// already holds the critical section prints without taking it again.
int dbgPrintf(const char* format, ...) KLIB_FORMAT(format, 1, 2);
int dbgVPrintf(const char* format, va_list args) KLIB_PRINTF_LIKE(1, 0);
// The text unchanged, without formatting and without the length limit.
int dbgPrintStr(const char* text);

// In mode 0 nothing; otherwise formats and writes out without the lock and
// whether or not dbgFinalize ran.
int dbgPrintfRaw(const char* format, ...) KLIB_FORMAT(format, 1, 2);
int dbgVPrintfRaw(const char* format, va_list args) KLIB_PRINTF_LIKE(1, 0);

// Text to unsigned value with klib_strntoul: hexadecimal over at most 8
// characters, decimal over 10, binary over 32; its status.
kerr_t dbgCnvHex2Bin(uint32_t* value, const char* text);
kerr_t dbgCnvDec2Bin(uint32_t* value, const char* text);
kerr_t dbgCnvBit2Bin(uint32_t* value, const char* text);

// Lower or upper case in place; 0.
kerr_t dbgCnvChrBig2Small(char* text);
kerr_t dbgCnvChrSmall2Big(char* text);

namespace DBGC {

// The log hooks' critical section: the "DBGC" semaphore, created here when it
// does not exist yet, so that the first log lines of several threads are
// already kept whole. Where no semaphore can be had (before the OS wrapper
// starts, after dbgFinalize) a lock of the process stands in, so that the
// shared print buffer and the kept head are never used by two threads at once.
// Entering twice in one thread keeps the section once; leaving without having
// entered does nothing.
void enterLogSection();
void leaveLogSection();
// Writes the first `length` characters of a finished log line out as the raw
// forms write a text (nothing in mode 0); for the log hooks inside the section.
int writeLogText(const char* text, uint32_t length);

}  // namespace DBGC

#endif
