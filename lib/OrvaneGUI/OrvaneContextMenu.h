// A console screen's context menu: at most ten commands, described once by a
// static table and kept as item objects whose invoke() signal reaches the
// screen's slot. A null entry is a gap (its button stays hidden). GUI thread
// only.
#ifndef ORVANEGUI_ORVANECONTEXTMENU_H
#define ORVANEGUI_ORVANECONTEXTMENU_H

#include <stdint.h>

#include <QList>
#include <QObject>
#include <QString>

#include "klib/klib_status.h"

namespace ORVANE {

// One row of a menu table; a table ends with a row of kind KIND_END.
struct OrvaneContextMenuItemData {
    enum Kind : uint32_t { KIND_GAP = 0, KIND_ITEM = 1, KIND_ITEM_SMALL = 2, KIND_END = 3 };
    uint32_t kind;
    const char* text;  // "\n" separates two lines; null: empty
    uint8_t enabled;
    uint8_t closeAfterInvoke;
    const char* icon;  // resource path; null: none
    const char* slot;  // receiver slot in Qt's string form ("1menuCopy()"); null: unconnected
};

class OrvaneContextMenuItem : public QObject {
    Q_OBJECT
public:
    OrvaneContextMenuItem() : QObject(nullptr) {}

    // Changed directly by the owning screen as its state changes.
    bool enabled = true;
    bool closeAfterInvoke = true;
    QString text;
    QString icon;
    bool smallFont = false;

signals:
    void invoke();
};

class OrvaneContextMenu {
public:
    static constexpr int kMaxItems = 10;

    OrvaneContextMenu() = default;
    // The items are not deleted here: deleteItems does (the owning view's
    // destruction calls it).
    virtual ~OrvaneContextMenu() {}

    // Appends the table's entries behind the existing ones (up to ten in
    // all); 0, or 0x80000000 for a null table or a failed allocation.
    kerr_t createItems(const QObject* receiver, const OrvaneContextMenuItemData* table);
    // 0x80000000 when ten entries exist already.
    kerr_t addItem(OrvaneContextMenuItem* item);
    // The entry (null for a gap) or null beyond the entries.
    OrvaneContextMenuItem* getItem(unsigned int index) const;
    unsigned int count() const { return (unsigned)m_Items.size(); }
    kerr_t deleteItems();

private:
    OrvaneContextMenu(const OrvaneContextMenu&) = delete;
    OrvaneContextMenu& operator=(const OrvaneContextMenu&) = delete;

    QList<OrvaneContextMenuItem*> m_Items;
};

}  // namespace ORVANE

#endif
