#include "OrvaneGUI/Keyboard/Widget_OrvaneLineEdit.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

namespace orvanelineedit_p {

// "Title\tShortcut" in the line edit's own translations.
QString actionText(const char* title, QKeySequence::StandardKey key) {
    QString text = QLineEdit::tr(title);
    if (key != QKeySequence::UnknownKey)
        text += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
    return text;
}


}  // namespace orvanelineedit_p

using namespace orvanelineedit_p;

Widget_OrvaneLineEdit::Widget_OrvaneLineEdit(QWidget* parent) : PALineEdit(parent) {}

Widget_OrvaneLineEdit::~Widget_OrvaneLineEdit() { delete m_ContextMenu; }

bool Widget_OrvaneLineEdit::hasFocus() const {
    if (isContextMenuVisible()) return true;
    return QWidget::hasFocus();
}

bool Widget_OrvaneLineEdit::isContextMenuVisible() const {
    return m_ContextMenu != nullptr && m_ContextMenu->isVisible();
}

void Widget_OrvaneLineEdit::deleteSelectedText() {
    QLineEdit* edit = lineEdit();
    edit->del();
    edit->deselect();
}

QMenu* Widget_OrvaneLineEdit::createContextMenu(QWidget* parent) {
    QLineEdit* edit = lineEdit();
    QMenu* menu = new (std::nothrow) QMenu(parent);
    if (menu == nullptr) return nullptr;
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const bool editable = !edit->isReadOnly();
    const bool selected = edit->hasSelectedText();
    const bool normal = edit->echoMode() == QLineEdit::Normal;
    QAction* a = nullptr;
    if (editable) {
        a = menu->addAction(actionText("&Undo", QKeySequence::Undo));
        a->setEnabled(edit->isUndoAvailable());
        connect(a, &QAction::triggered, edit, &QLineEdit::undo);
        a = menu->addAction(actionText("&Redo", QKeySequence::Redo));
        a->setEnabled(edit->isRedoAvailable());
        connect(a, &QAction::triggered, edit, &QLineEdit::redo);
        menu->addSeparator();
        a = menu->addAction(actionText("&Cut", QKeySequence::Cut));
        a->setEnabled(selected && normal);
        connect(a, &QAction::triggered, edit, &QLineEdit::cut);
    }
    a = menu->addAction(actionText("&Copy", QKeySequence::Copy));
    a->setEnabled(selected && normal);
    a->setShortcutContext(Qt::ApplicationShortcut);
    connect(a, &QAction::triggered, edit, &QLineEdit::copy);
    if (editable) {
        const QClipboard* clipboard = QApplication::clipboard();
        a = menu->addAction(actionText("&Paste", QKeySequence::Paste));
        a->setEnabled(clipboard != nullptr && !clipboard->text().isEmpty());
        connect(a, &QAction::triggered, edit, &QLineEdit::paste);
        a = menu->addAction(actionText("Delete", QKeySequence::UnknownKey));
        a->setEnabled(!edit->text().isEmpty() && selected);
        connect(a, &QAction::triggered, this, &Widget_OrvaneLineEdit::deleteSelectedText);
    }
    if (!menu->isEmpty()) menu->addSeparator();
    a = menu->addAction(actionText("Select All", QKeySequence::SelectAll));
    a->setEnabled(!edit->text().isEmpty() && edit->selectedText() != edit->text());
    connect(a, &QAction::triggered, edit, &QLineEdit::selectAll);
    return menu;
}

bool Widget_OrvaneLineEdit::execContextMenu(QWidget* parent, QPoint globalPos) {
    delete m_ContextMenu;
    m_ContextMenu = createContextMenu(parent);
    if (m_ContextMenu == nullptr) return false;
    QAction* chosen = m_ContextMenu->exec(globalPos);
    delete m_ContextMenu;
    m_ContextMenu = nullptr;
    if (chosen != nullptr)
        (void)setFocus();
    else
        emit focusOut(this);
    return true;
}

bool Widget_OrvaneLineEdit::eventFilter(QObject* watched, QEvent* e) {
    if (e != nullptr && isEditor()) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            // The right button belongs to the context menu.
            if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) return true;
            break;
        case QEvent::FocusOut: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason == Qt::PopupFocusReason) return true;
            if (reason == Qt::ActiveWindowFocusReason && isContextMenuVisible()) return true;
            break;
        }
        case QEvent::KeyPress:
            if (isContextMenuVisible()) return true;
            break;
        default: break;
        }
    }
    return PALineEdit::eventFilter(watched, e);
}

void Widget_OrvaneLineEdit::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::drawBackground(p, rect(), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "transparent");
}

}  // namespace ORVANE
