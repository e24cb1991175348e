// Any terminated text through every value expression's text input (each
// fineness) and the number reader: a status of the expressions' table, a
// handle in the expression's range or left alone, nothing read past the
// terminator (the text is copied into a buffer of its exact size).
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <vector>

#include "V2IServer/UIExpressions/DefaultExpression.h"
#include "V2IServer/UIExpressions/EnumerateExpression.h"
#include "V2IServer/UIExpressions/MixingExpressions.h"
#include "V2IServer/UIExpressions/Utilities.h"

using namespace UIExpressions;

namespace {

bool knownStatus(kerr_t r) {
    return r == 0 || r == kAdjusted || r == kNoText || r == kOutOfRange || r == kBadArgument ||
           r == kBufferTooSmall || r == kUnsupported;
}

struct Checked {
    ITextExpression_v0* text;
    int minimum, maximum;  // handles a successful read may give
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte chooses the length the caller claims; the rest is the text.
    const unsigned long claimed = data[0] == 255 ? 0xFFFFFFFFul : data[0];
    std::vector<char> text(data + 1, data + size);
    text.push_back('\0');
    const size_t n = strlen(text.data());
    std::unique_ptr<char[]> exact(new char[n + 1]);
    memcpy(exact.get(), text.data(), n + 1);

    static DefaultExpression fallback(nullptr);
    static DefaultExpression scaled(nullptr);
    static const bool scaledReady = [] {
        ParamAttribute a;
        a.minimum = KVariant(-1000);
        a.maximum = KVariant(1000);
        a.scale = ParamAttribute::SCALE_2;
        return scaled.setParamAttribute(a) == 0;
    }();
    (void)scaledReady;
    static OnOffEnumExpression onOff(nullptr);
    static FaultStatusEnumExpression fault(nullptr);
    static DanteClockSyncEnumExpression sync(nullptr);
    static DanteClockMuteEnumExpression mute(nullptr);
    static PEQGainExpression gain(nullptr);
    static PanExpression pan(nullptr);
    static SendLevelExpression send(nullptr);
    const Checked kChecked[] = {
        {&fallback, 0, 0},
        {&scaled, -1000, 1000},
        {&onOff, 0, 1},
        {&fault, 0, 3},
        {&sync, 0, 255},
        {&mute, 0, 16},
        {&gain, PEQGainExpression::Minimum, PEQGainExpression::Maximum},
        {&pan, PanExpression::Minimum, PanExpression::Maximum},
        {&send, SendLevelExpression::Minimum, SendLevelExpression::Maximum},
    };
    for (const Checked& c : kChecked)
        for (unsigned fineness = 0; fineness <= 5; ++fineness) {
            const unsigned before = 0xDEADBEEFu;
            unsigned handle = before;
            const kerr_t r = c.text->stringToHandle(handle, exact.get(), claimed, fineness);
            if (!knownStatus(r)) abort();
            if (KLIB_FAILED(r) || r == kNoText) {
                if (handle != before) abort();
                continue;
            }
            // The send level at fineness 0 takes the value itself.
            if (c.text == &send && fineness == 0) continue;
            if ((int)handle < c.minimum || (int)handle > c.maximum) abort();
        }
    unsigned status = 0;
    (void)Utilities::textToDouble(exact.get(), claimed, &status);
    if (status != 0 && status != 0x80000002u) abort();
    return 0;
}
