// Every console page by its registry name: the holder tables of the page
// folders (confirmations, entry keyboards, settings, lists, help) and the
// main, diagnosis and service screens, for a GUI root's view table to
// register. Which names a program offers, in which layer and whether a page
// is kept after closing is the table's business; this only makes holders.
#ifndef ORVANEGUI_ORVANEVIEWHOLDERS_H
#define ORVANEGUI_ORVANEVIEWHOLDERS_H

#include <cstddef>
#include <vector>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "UI/GUISystem/gui_ViewCourse.h"

namespace ORVANE {

// A new holder of the named page in the layer (parent: its owner), or null
// for a name no page carries (or no memory). The product chooses between the
// two families' input pages registered as "View_SelChInput".
UIWidgets::ViewHolder* createOrvaneViewHolder(QObject* parent, const char* layerName, const char* viewName, bool keep,
                                              ProductType product);

// A page of a registry: its layer, name and whether its instance is kept
// after closing (else a new one is made for every opening).
struct OrvanePageRow {
    const char* layer;
    const char* name;
    bool keep;
};
// The console pages the editor offers too, as both register them, followed
// by the program's own rows.
std::vector<OrvanePageRow> consolePageTable(const OrvanePageRow* own, size_t ownCount);

// The class a registry name stands for where the two differ.
const char* orvaneViewClassName(const char* viewName, ProductType product);

}  // namespace ORVANE

#endif
