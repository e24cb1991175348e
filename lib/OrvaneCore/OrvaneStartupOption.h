// The two start-up options of the console firmware's command line: "-c"
// with a signed number and the flag "--updated". Filled once before any
// reader; the editor has its own command line and never uses it.
#ifndef ORVANECORE_ORVANESTARTUPOPTION_H
#define ORVANECORE_ORVANESTARTUPOPTION_H

#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace ORVANE {

enum OPTTION_TYPE : unsigned int {
    OPTION_C_VALUE = 0,
    OPTION_UPDATED = 1,
};

class OrvaneStartupOption {
public:
    static OrvaneStartupOption* getInstance();

    OrvaneStartupOption();

    // Scans the arguments after the first; 0, or 0x80000000 for argc above 1
    // without argv.
    kerr_t set(int argc, const char** argv);
    // Type 0: the "-c" value; 1: the updated flag as unsigned 1 or 0; any
    // other type a signed 0.
    KVariant get(OPTTION_TYPE type) const;

private:
    KVariant m_CValue;
    bool m_Updated;
};

}  // namespace ORVANE

#endif
