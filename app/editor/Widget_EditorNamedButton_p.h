// What the editor's effect-rack and mute-group keys share: two paint states
// (off, on) in font 5 and a name with a numbered fallback text.
#ifndef APP_EDITOR_WIDGET_EDITORNAMEDBUTTON_P_H
#define APP_EDITOR_WIDGET_EDITORNAMEDBUTTON_P_H

#include <QPainter>
#include <QString>

#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {
namespace EditorNamedButton {

constexpr unsigned int kFont = 5;
constexpr int kTextMargin = 9;

inline void addStates(UIWidgets::PAButton& button, UIWidgets::PaintStateInfo::ImageType type, const char* off,
                      const char* offHandled, const char* on, const char* onHandled) {
    UIWidgets::StyleCollection& styles = UIWidgets::StyleCollection::getInstance();
    for (const char* path : {off, offHandled, on, onHandled}) (void)styles.addImage(QString::fromLatin1(path), true);
    (void)button.addState(KVariant(0), kFont, "#dfdfdf", nullptr, nullptr, type, off, offHandled);
    (void)button.addState(KVariant(1), kFont, "#ffffff", nullptr, nullptr, type, on, onHandled);
}

// A slot's text as UTF-8; empty when unbound or not a text.
inline QString slotText(const UIWidgets::PAWidget& widget, unsigned int slot) {
    const KVariant v = widget.modelValue(slot);
    const char* text = v.toString(nullptr);
    return text != nullptr ? QString::fromUtf8(text) : QString();
}

// Nothing while the state is unknown (an unbound state slot). The name is
// drawn as text even when it reads like an image path, which a button title
// of that form would show instead.
inline void paint(UIWidgets::PAButton& button, const UIWidgets::PaintStateInfo* state, const QString& text) {
    if (state == nullptr) return;
    QPainter p(&button);
    const QString shown =
        UIWidgets::DrawHelper::elidedText(text, state->fontId, button.width() - kTextMargin, QStringLiteral(".."));
    const bool handled = button.isHandled() && state->handledBackground != nullptr;
    UIWidgets::DrawHelper::drawBackground(p, button.rect(), state->imageType,
                                          handled ? state->handledBackground : state->background);
    (void)UIWidgets::DrawHelper::drawText(p, button.rect(), shown, state->fontId, state->textColor, Qt::AlignCenter);
}

}  // namespace EditorNamedButton
}  // namespace ORVANE

#endif
