/*
 * Collects edits under a text key for the parameter's address and later plays them back through
 * the facades. record() files the newest edit under its key; replay() sorts what is left by a
 * running number and empties the map.
 */
#include "OrvaneCore/OrvaneEditJournal.h"

#include <algorithm>

#include "devctrl/IFacade.h"

namespace ORVANE {

void OrvaneEditJournal::record(unsigned int field, const char* root, const unsigned int* fast,
                               const unsigned int* channel, unsigned int levels, const KVariant& value,
                               unsigned char writer) {
    if (root == nullptr || fast == nullptr || channel == nullptr || levels == 0) return;
    Edit e{field, root, std::vector<unsigned int>(fast, fast + levels),
           std::vector<unsigned int>(channel, channel + levels), value, writer, m_Next++};
    // Field 3, root "Gain" and one level with fast 0 and channel 5 give "3/Gain/0:5".
    std::string key = std::to_string(field) + "/" + e.root;
    for (unsigned int i = 0; i < levels; ++i) key += "/" + std::to_string(fast[i]) + ":" + std::to_string(channel[i]);
    // A replaced edit also takes the new number, so it moves behind edits made since its first
    // write.
    m_Edits[key] = std::move(e);
}

unsigned int OrvaneEditJournal::replay(const std::function<DeviceControl::IFacade*(unsigned int)>& facadeOf) {
    std::vector<const Edit*> inOrder;
    for (const auto& entry : m_Edits) inOrder.push_back(&entry.second);
    // In the order they were made: a link plug-in that follows one write
    // sees the others as they were made.
    std::sort(inOrder.begin(), inOrder.end(), [](const Edit* a, const Edit* b) { return a->order < b->order; });
    unsigned int written = 0;
    for (const Edit* e : inOrder) {
        DeviceControl::IFacade* facade = facadeOf(e->field);
        if (facade != nullptr &&
            KLIB_SUCCEEDED(facade->setPrmFast(e->value, e->root.c_str(), e->fast.data(), e->channel.data(),
                                              (unsigned int)e->fast.size(), e->writer, 1, 0, 0, nullptr)))
            ++written;
    }
    // Edits whose write failed are dropped too; inOrder points into the map until here.
    m_Edits.clear();
    return written;
}

}  // namespace ORVANE
