#include "Widget_EditorFxButton.h"

#include "Widget_EditorNamedButton_p.h"

namespace ORVANE {

Widget_EditorFxButton::Widget_EditorFxButton(QWidget* parent, unsigned int index)
    : UIWidgets::PAButton(parent, Push, QString(), 0), m_Index(index) {
    setObjectName(QStringLiteral("Widget_EditorFxButton"));
    (void)setOpaquePaint(false);
    // Slot 0 carries the name; the lit state is the view's to set.
    (void)setUseModel(false);
    EditorNamedButton::addStates(*this, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Editor/Fx/fx_bt_off",
                                 ":/Editor/Fx/fx_bt_off_handled", ":/Editor/Fx/fx_bt_on",
                                 ":/Editor/Fx/fx_bt_on_handled");
    setParameterName(QStringLiteral("/Mixing/FxBus:%1/Label:0/Name:0").arg(index), 0, true);
}

Widget_EditorFxButton::~Widget_EditorFxButton() = default;

QString Widget_EditorFxButton::fxName() const { return EditorNamedButton::slotText(*this, 0); }

QString Widget_EditorFxButton::text() const {
    const QString name = fxName();
    return name.isEmpty() ? QStringLiteral("FX %1").arg(m_Index + 1) : name;
}

void Widget_EditorFxButton::paintEvent(QPaintEvent* e) {
    if (e == nullptr) return;
    EditorNamedButton::paint(*this, paintState(currentState()), text());
}

}  // namespace ORVANE
