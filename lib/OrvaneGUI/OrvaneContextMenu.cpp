/*
 * Turns a static menu table into a list of item objects and wires each item's invoke() to the
 * receiver's slot. Gaps are stored as null entries, so an index into the list equals the row's
 * place in the table as long as the list started empty and no row was dropped. Screens then fetch
 * items by that index to change them, and call deleteItems before building another table.
 */
#include "OrvaneGUI/OrvaneContextMenu.h"

#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <new>

namespace ORVANE {

namespace {
}

kerr_t OrvaneContextMenu::createItems(const QObject* receiver, const OrvaneContextMenuItemData* table) {
    if (table == nullptr) return kFail;
    // The end row alone stops the walk, so a table must have one; a break inside the switch moves
    // on to the next row.
    for (const OrvaneContextMenuItemData* row = table;; ++row) {
        switch (row->kind) {
            case OrvaneContextMenuItemData::KIND_ITEM:
            case OrvaneContextMenuItemData::KIND_ITEM_SMALL: {
                // Rows beyond the tenth entry make no item at all.
                if (m_Items.size() >= kMaxItems) break;
                OrvaneContextMenuItem* item = new (std::nothrow) OrvaneContextMenuItem();
                if (item == nullptr) return kFail;
                item->text = row->text != nullptr ? QString::fromLatin1(row->text) : QString();
                item->icon = row->icon != nullptr ? QString::fromLatin1(row->icon) : QString();
                item->enabled = row->enabled != 0;
                item->closeAfterInvoke = row->closeAfterInvoke != 0;
                item->smallFont = row->kind == OrvaneContextMenuItemData::KIND_ITEM_SMALL;
                if (row->slot != nullptr && receiver != nullptr)
                    QObject::connect(item, SIGNAL(invoke()), receiver, row->slot);
                m_Items.append(item);
                break;
            }
            case OrvaneContextMenuItemData::KIND_GAP:
                if (m_Items.size() < kMaxItems) m_Items.append(nullptr);
                break;
            case OrvaneContextMenuItemData::KIND_END:
                return 0;
            default:
                break;
        }
    }
}

// On success deleteItems will delete the item; on failure it stays with the caller.
kerr_t OrvaneContextMenu::addItem(OrvaneContextMenuItem* item) {
    if (m_Items.size() >= kMaxItems) return kFail;
    m_Items.append(item);
    return 0;
}

OrvaneContextMenuItem* OrvaneContextMenu::getItem(unsigned int index) const {
    return index < (unsigned)m_Items.size() ? m_Items[(int)index] : nullptr;
}

// Pointers obtained from getItem dangle after this. Null gap entries are harmless to qDeleteAll.
kerr_t OrvaneContextMenu::deleteItems() {
    qDeleteAll(m_Items);
    m_Items.clear();
    return 0;
}

}  // namespace ORVANE
