/*
 * Wraps a QListWidget in a widget of the parameter-attached kind by forwarding calls inwards and
 * relaying selection and press signals outwards. The inner list is a child that is resized with
 * its wrapper and held by a guarded pointer, which the forwarding calls test first. The menu
 * variant listens to the relayed selection signal and scrolls the current row into view.
 */
#include "UI/GUIWidget/gui_PAList.h"

#include <QScrollBar>

#include "klib/klib_cfg.h"

namespace UIWidgets {

PAListCore::PAListCore(QWidget* parent) : QListWidget(parent) {
    // Hides the bar only; the list can still be scrolled by code, as PAMenu does.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, SIGNAL(itemSelectionChanged()), this, SLOT(slotitemSelectionChanged()));
}

void PAListCore::addItem(QWidget* row) {
    if (row == nullptr) return;
    QListWidgetItem* item = new QListWidgetItem();
    // The item has no content of its own to give it a height. The hint is read once, so a row that
    // later wants another size does not resize its item.
    item->setData(Qt::SizeHintRole, row->sizeHint());
    QListWidget::addItem(item);
    // The item must already belong to the list for this to work, hence the order. The list takes
    // ownership of the row widget.
    setItemWidget(item, row);
}

void PAListCore::slotitemSelectionChanged() { K_LOG("PAListCore::current row: %d", currentRow()); }

PAList::PAList(QWidget* parent) : PAWidget(parent), m_Core(new PAListCore(this)) {
    setFocusPolicy(Qt::NoFocus);
    m_Core->setGeometry(rect());
    // Signal to signal: the wrapper emits its own signal, so users need not connect to the core.
    connect(m_Core, SIGNAL(itemSelectionChanged()), this, SIGNAL(itemSelectionChanged()));
    connect(m_Core, SIGNAL(itemPressed(QListWidgetItem*)), this, SIGNAL(itemPressed(QListWidgetItem*)));
}

void PAList::addItem(const QString& text) {
    if (m_Core) m_Core->addItem(text);
}
// The cast selects the QWidget overload; without it this function would call itself without end.
void PAList::addItem(PAWidget* row) { addItem(static_cast<QWidget*>(row)); }
void PAList::addItem(QWidget* row) {
    if (m_Core) m_Core->addItem(row);
}
void PAList::addItems(const QStringList& texts) {
    if (m_Core) m_Core->addItems(texts);
}
void PAList::insertItem(int row, const QString& text) {
    if (m_Core) m_Core->insertItem(row, text);
}
void PAList::insertItems(int row, const QStringList& texts) {
    if (m_Core) m_Core->insertItems(row, texts);
}
void PAList::removeItem(int row) {
    // takeItem detaches the item and leaves its ownership to the caller, so it is deleted here. A
    // row out of range yields null, for which delete does nothing.
    if (m_Core) delete m_Core->takeItem(row);
}
QListWidgetItem* PAList::item(int row) const { return m_Core ? m_Core->item(row) : nullptr; }
QWidget* PAList::itemWidget(QListWidgetItem* item) const { return m_Core ? m_Core->itemWidget(item) : nullptr; }
void PAList::setCurrentItem(QListWidgetItem* item) {
    if (m_Core) m_Core->setCurrentItem(item);
}
void PAList::setCurrentRow(int row) {
    if (m_Core) m_Core->setCurrentRow(row);
}
// QWidget::setFont is not virtual, so a call through a QWidget pointer sets the wrapper's font and
// does not come here.
void PAList::setFont(const QFont& font) {
    if (m_Core) m_Core->setFont(font);
}
int PAList::row(const QListWidgetItem* item) const { return m_Core ? m_Core->row(item) : 0; }
QModelIndex PAList::currentIndex() const { return m_Core ? m_Core->currentIndex() : QModelIndex(); }
int PAList::count() const { return m_Core ? m_Core->count() : 0; }
// Gives 0 without a core, while a core with no current row answers -1.
int PAList::currentRow() const { return m_Core ? m_Core->currentRow() : 0; }

bool PAList::event(QEvent* e) {
    // The widget already has its new size when the event arrives, so rect() is current and the
    // core fills it before the base class handles the event.
    if (e != nullptr && e->type() == QEvent::Resize && m_Core) m_Core->setGeometry(rect());
    return PAWidget::event(e);
}

PAMenu::PAMenu(QWidget* parent) : PAList(parent) {
    if (core() != nullptr) core()->verticalScrollBar()->setEnabled(false);
    // Connects to the menu's own relayed signal, so this slot runs in addition to the core's slot
    // of the same name.
    connect(this, SIGNAL(itemSelectionChanged()), this, SLOT(slotitemSelectionChanged()));
}

void PAMenu::slotitemSelectionChanged() {
    K_LOG("PAMenu::current row: %d", currentRow());
    // EnsureVisible scrolls only as far as needed, so a row already in view does not move the
    // list.
    if (core() != nullptr) core()->scrollToItem(core()->item(core()->currentRow()), QAbstractItemView::EnsureVisible);
}

}  // namespace UIWidgets
