// The output of the debug console that runs a command, as the commands of
// this library write to it. The debug console implements it.
#ifndef ORVANECORE_ORVANEDEBUGCONSOLE_H
#define ORVANECORE_ORVANEDEBUGCONSOLE_H

#include <stdarg.h>

#include "klib/klib_cfg.h"

namespace ORVANE {

class IDebugConsoleOutput {
public:
    virtual ~IDebugConsoleOutput() {}
    // One formatted line.
    virtual void outputV(const char* format, va_list args) KLIB_PRINTF_LIKE(2, 0) = 0;

    void output(const char* format, ...) KLIB_PRINTF_LIKE(2, 3) {
        va_list args;
        va_start(args, format);
        outputV(format, args);
        va_end(args);
    }
};

}  // namespace ORVANE

#endif
