// Typed values on arbitrary text: textToDouble and the fromText of every
// expression kind. Each answers a status without crashing, and an unreadable
// text leaves the output as it was. The parsed value is shown again with
// toText, which must stay inside its buffer and terminated.
//
// The effect expressions (whose text entry searches the range value by
// value) take a range of 300 raw values from -100 to 229 upward, which
// covers every effect table.
//
// Input: the first byte picks the attribute (a fixed one, or for odd bytes
// limits, step and scale taken from the next 16 bytes) and the start of the
// effect range; the rest is the text.
#include <math.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "Expression/DelayTimeExpressions.h"
#include "Expression/EQBandExpression.h"
#include "Expression/ExpressionKindTable.h"
#include "Expression/StringTableKinds.h"
#include "FxAPI/fxapi_FxExpression.h"
#include "ParameterProc/Utilities.h"

namespace {

using namespace Expression;

void check(bool ok) {
    if (!ok) abort();
}

const short kFuzzInputBands[] = {0, 2, 3, 4, 5};
const short kFuzzHPFBand[] = {0};

struct Kinds {
    ExpressionKindTable table;
    EQBandExpression inputBands{kFuzzInputBands, 5};
    EQBandExpression hpfBand{kFuzzHPFBand, 1};
    DelayTimeFeetExpression feet;
    DelayTimeMeterExpression meters;
    DelayTimeFrameExpression frames;
    DelayTimeSampleExpression samples;
    EffectTypeExpression effects;
    std::vector<const IExpression*> all;

    Kinds() {
        for (uint32_t k = 0; k <= ExpressionKindTable::kLastKind; ++k) all.push_back(table.kind(k));
        const IExpression* more[] = {&table.classicCompAttack, &table.classicCompRatio, &table.classicCompRelease,
                                     &table.deEsserFrequency,  &table.deEsserQ,         &feet,
                                     &meters,                  &frames,                 &samples,
                                     &effects,                 &inputBands,             &hpfBand};
        all.insert(all.end(), more, more + sizeof more / sizeof more[0]);
    }
};

uint32_t word(const uint8_t* p) { return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24; }

void parseNumber(const char* text, uint32_t size) {
    uint32_t status = 0x1234;
    const double v = ParameterProc::Utilities::textToDouble(text, size, &status);
    check(status == 0x1234 || status == ParameterProc::Utilities::kTextFailure);
    if (status != 0x1234) check(v == 0.0);
    check(!isnan(v));
}

void parseKind(const IExpression& e, const char* text, uint32_t size, const PrmAttribute& attribute) {
    KVariant out(0x5A5A5A5Au);
    const kerr_t status = e.fromText(out, text, size, attribute);
    check(status == 0 || status == 2 || KLIB_FAILED(status));
    if (status == EXPR_E_ARGUMENT || status == EXPR_E_NO_TABLE) {
        bool ok = false;
        check(out.getType() == 1 && out.toUInt32(&ok) == 0x5A5A5A5Au && ok);
        return;
    }
    char buffer[64];
    memset(buffer, 0x7F, sizeof buffer);
    uint32_t length = 0;
    if (e.toText(buffer, length, sizeof buffer - 8, out, attribute, TEXT_LONG) == 0) {
        check(memchr(buffer, 0, sizeof buffer - 8) != nullptr);
        check(length <= sizeof buffer - 8);
    }
    for (size_t i = sizeof buffer - 8; i < sizeof buffer; ++i) check(buffer[i] == 0x7F);
}

// An effect text either names a raw value of the range, whose own text it
// then is, or (5) leaves the output alone.
void parseEffect(const IExpression& e, const char* text, uint32_t size, const PrmAttribute& attribute) {
    KVariant out(0x5A5A5A5Au);
    const kerr_t status = e.fromText(out, text, size, attribute);
    check(status == 0 || status == FXAPI::kFxExprNoMatch);
    if (status != 0) {
        bool ok = false;
        check(out.getType() == 1 && out.toUInt32(&ok) == 0x5A5A5A5Au && ok);
        return;
    }
    const int32_t v = out.toInt32();
    check(v >= attribute.minimum.toInt32() && v <= attribute.maximum.toInt32());
    char buffer[40];
    memset(buffer, 0x7F, sizeof buffer);
    uint32_t length = 0;
    check(e.toText(buffer, length, 32, out, attribute, TEXT_LONG) == 0);
    check(length < 32 && buffer[length] == 0 && strncmp(buffer, text, size) == 0);
    for (size_t i = 32; i < sizeof buffer; ++i) check(buffer[i] == 0x7F);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Kinds kinds;
    if (size < 1 || size > 4096) return 0;
    PrmAttribute attribute;
    attribute.minimum = -32768;
    attribute.maximum = 100000;
    attribute.step = 1;
    attribute.scale = 100;
    size_t offset = 1;
    if ((data[0] & 1) && size >= 17) {
        attribute.minimum = (int)word(data + 1);
        attribute.maximum = (int)word(data + 5);
        attribute.step = (int)word(data + 9);
        attribute.scale = word(data + 13) % 100001;
        offset = 17;
    }
    std::vector<char> text(data + offset, data + size);
    text.push_back('\0');
    const uint32_t len = (uint32_t)strlen(text.data());
    parseNumber(text.data(), len + 1);
    parseNumber(text.data(), data[0] % (len + 2));
    for (const IExpression* e : kinds.all) {
        parseKind(*e, text.data(), len + 1, attribute);
        parseKind(*e, text.data(), (uint32_t)(data[0] >> 1) % (len + 2), attribute);
    }
    PrmAttribute effect;
    effect.minimum = -100 + data[0] % 130;
    effect.maximum = effect.minimum.toInt32() + 299;
    effect.step = 1;
    effect.scale = 1;
    const IExpressionCollection& fx = FXAPI::getFxExpressionCollection();
    for (uint32_t kind = 0; kind < fx.size(); ++kind) {
        parseEffect(*fx.get(kind), text.data(), len + 1, effect);
        parseEffect(*fx.get(kind), text.data(), (uint32_t)(data[0] >> 1) % (len + 2), effect);
    }
    return 0;
}
