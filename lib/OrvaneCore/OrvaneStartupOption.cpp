/*
 * Parses the command line into one process-wide object whose values are then read as variants.
 * Unknown arguments are skipped without an error, and a repeated "-c" takes the last value. There
 * is no lock, so set has to finish before other threads call get.
 */
#include "OrvaneCore/OrvaneStartupOption.h"

#include <ctype.h>
#include <string.h>

#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// A whole signed decimal number of at most 11 characters that fits 32 bits;
// anything else gives 0.
int parseValue(const char* text) {
    // Twelve characters are enough to notice a text that is too long, and the limit of 11 keeps
    // the sum below far inside long long.
    const size_t length = strnlen(text, 12);
    if (length == 0 || length > 11) return 0;
    size_t i = 0;
    const bool negative = text[0] == '-';
    if (text[0] == '-' || text[0] == '+') ++i;
    if (i == length) return 0;
    long long value = 0;
    for (; i < length; ++i) {
        if (!isdigit((unsigned char)text[i])) return 0;
        value = value * 10 + (text[i] - '0');
    }
    if (negative) value = -value;
    // Tested after the sign is applied, so "-2147483648" passes while "2147483648" gives 0.
    if (value < -2147483648LL || value > 2147483647LL) return 0;
    return (int)value;
}

}  // namespace

OrvaneStartupOption* OrvaneStartupOption::getInstance() {
    static OrvaneStartupOption instance;
    return &instance;
}

OrvaneStartupOption::OrvaneStartupOption() : m_CValue(0), m_Updated(false) {}

kerr_t OrvaneStartupOption::set(int argc, const char** argv) {
    if (argc <= 1) return 0;
    if (argv == nullptr) return (kerr_t)0x80000000;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (argument == nullptr) continue;
        if (strcmp(argument, "--updated") == 0) {
            m_Updated = true;
        } else if (strcmp(argument, "-c") == 0) {
            // The value is looked at again as an option in the next step.
            if (i + 1 < argc && argv[i + 1] != nullptr) {
                // With "-c --updated" the value becomes 0, and the next step still sets the flag.
                m_CValue = KVariant(parseValue(argv[i + 1]));
            } else {
                m_CValue = KVariant(0);
                if (i + 1 >= argc) K_LOG("[E] Invalid \"-c\" Option value\n");
            }
        }
    }
    return 0;
}

KVariant OrvaneStartupOption::get(OPTTION_TYPE type) const {
    switch (type) {
    case OPTION_C_VALUE: return m_CValue;
    case OPTION_UPDATED: return KVariant(m_Updated ? 1u : 0u);
    default: return KVariant(0);
    }
}

}  // namespace ORVANE
