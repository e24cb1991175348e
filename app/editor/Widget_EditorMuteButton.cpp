#include "Widget_EditorMuteButton.h"

#include "Widget_EditorNamedButton_p.h"

namespace ORVANE {

Widget_EditorMuteButton::Widget_EditorMuteButton(QWidget* parent, unsigned int index)
    : UIWidgets::PAButton(parent, ToggleOnRelease, QString(), 0), m_Index(index) {
    setObjectName(QStringLiteral("Widget_EditorMuteButton"));
    (void)setOpaquePaint(false);
    EditorNamedButton::addStates(*this, UIWidgets::PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Editor/Mute/mute_bt_off",
                                 ":/Editor/Mute/mute_bt_off_handled", ":/Editor/Mute/mute_bt_on",
                                 ":/Editor/Mute/mute_bt_on_handled");
    setParameterName(QStringLiteral("/Setup/MuteMaster:%1/On:0").arg(index), SLOT_ON, true);
    setParameterName(QStringLiteral("/Setup/MuteMaster:%1/Name:0").arg(index), SLOT_NAME, true);
}

Widget_EditorMuteButton::~Widget_EditorMuteButton() = default;

QString Widget_EditorMuteButton::groupName() const { return EditorNamedButton::slotText(*this, SLOT_NAME); }

QString Widget_EditorMuteButton::text() const {
    const QString name = groupName();
    return name.isEmpty() ? QStringLiteral("MUTE %1").arg(m_Index + 1) : name;
}

void Widget_EditorMuteButton::paintEvent(QPaintEvent* e) {
    if (e == nullptr) return;
    EditorNamedButton::paint(*this, paintState(currentState()), text());
}

}  // namespace ORVANE
