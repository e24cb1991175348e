/*
 * Paints a black page with one line of text about the module the selected channel lacks. eventOpen
 * stores the module type from the "_preModule" option, placeholderText builds the sentence from it
 * through moduleName, and paintEvent draws the result. A type without a name gives empty text,
 * which leaves the page black.
 */
#include "OrvaneGUI/Main/view_SelChEmpty.h"

#include <QPainter>

#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

namespace {

// Indexed by module type.
const char* const kPlaceholderModuleNames[] = {
    "INPUT",   "MEMBER",   "SEND FROM", "EQ",      "GEQ",    "FBS",    "DYN 1",   "DYN 2",
    "FX",      "FX1 SEND", "FX2 SEND",  "INS FX",  "SEND TO", "LEVELER", "DUCKER", "OUTPUT",
    "ASSIGN",  "CH VIEW",  "DELAY",     "AUTO MIXER", "FADER", "LIBRARY", "INSERT",
};
constexpr unsigned int kPlaceholderNameCount = sizeof kPlaceholderModuleNames / sizeof kPlaceholderModuleNames[0];
constexpr unsigned int kPlaceholderFont = 12;
constexpr unsigned int kPlaceholderAlignment = 0x84;

}  // namespace

View_SelChEmpty::View_SelChEmpty(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractSelCh(info, parent) {
    setObjectName(QStringLiteral("View_SelChEmpty"));
}

kerr_t View_SelChEmpty::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t rc = View_AbstractSelCh::eventOpen(rect, options);
    const QVariant pre = options.value(QStringLiteral("_preModule"));
    // Without the option the type stored earlier stays.
    if (pre.isValid()) {
        m_PreModule = pre.toUInt();
        update();
    }
    return rc;
}

QString View_SelChEmpty::moduleName(unsigned int type) {
    // The table holds 23 names, so 22 gives INSERT and 23 an empty string.
    return type < kPlaceholderNameCount ? QString::fromLatin1(kPlaceholderModuleNames[type]) : QString();
}

QString View_SelChEmpty::placeholderText() const {
    const QString name = moduleName(m_PreModule);
    return name.isEmpty() ? QString() : QStringLiteral("This Channel has no %1 screen").arg(name);
}

void View_SelChEmpty::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    const QString text = placeholderText();
    if (text.isEmpty()) return;
    (void)UIWidgets::DrawHelper::drawText(p, rect(), text, kPlaceholderFont, QColor(QStringLiteral("#b4b4b4")),
                                          kPlaceholderAlignment);
}

}  // namespace ORVANE
