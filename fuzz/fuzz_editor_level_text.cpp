// Levels typed into an editor strip's value box. Whatever the text, the
// expression answers a status; a failure leaves the output as it was, a
// success stores a level within the parameter's limits.
#include <stdint.h>
#include <stdlib.h>

#include <string>

#include "editorLevelExpression.h"

static void check(bool ok) {
    if (!ok) abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (data == nullptr || size > 1024) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Expression::EditorLevelExpression& e = Expression::EditorLevelExpression::instance();
    // The fader level, and a send level with a narrower range.
    const int limits[2][2] = {{-32768, 1000}, {-13800, 0}};
    for (const auto& l : limits) {
        Expression::PrmAttribute a;
        a.minimum = KVariant(l[0]);
        a.maximum = KVariant(l[1]);
        a.scale = 100;
        KVariant out(12345);
        const kerr_t status = e.fromText(out, text.c_str(), (uint32_t)text.size() + 1, a);
        if (status < 0) {
            check(status == (kerr_t)0x80000003);
            check(out.toInt32() == 12345);
            continue;
        }
        check(status == 0);
        check(out.toInt32() >= l[0] && out.toInt32() <= l[1]);
        // Its text reads back.
        char buffer[16] = {};
        uint32_t length = 0;
        check(e.toText(buffer, length, sizeof buffer, out, a, 0) == 0);
        check(length > 1 && length <= sizeof buffer);
    }
    return 0;
}
