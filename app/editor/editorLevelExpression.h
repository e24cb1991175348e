// The level text of the editor strips' value box: two decimals above
// -100 dB, one from there down, the minimum shown as -140.0, and a typed
// level below -138 dB taken as the minimum. Everything else (tables, knob,
// fader ratio, stepping) is the fader level's own.
//
// Stateless; one shared instance serves every strip.
#ifndef APP_EDITOR_EDITORLEVELEXPRESSION_H
#define APP_EDITOR_EDITORLEVELEXPRESSION_H

#include "Expression/LevelExpressions.h"

namespace Expression {

class EditorLevelExpression : public LevelExpression {
public:
    // The lowest level that may be typed; below it the minimum.
    static constexpr int kLowestTyped = -13800;
    // The value the minimum is shown as.
    static constexpr int kMinimumShown = -14000;

    EditorLevelExpression() = default;

    // 0x80000007 for a missing buffer or a size of 0, 0x80000006 for a
    // buffer too small for the text (fewer than 8 bytes; nothing written).
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value, const PrmAttribute& attribute,
                  uint16_t textForm) const override;
    // The typed level times the scaling, truncated, within the limits;
    // 0x80000003 (out untouched) for a text that is no number.
    kerr_t fromText(KVariant& out, const char* text, uint32_t size, const PrmAttribute& attribute) const override;

    static const EditorLevelExpression& instance();
};

}  // namespace Expression

#endif
