// The slots of a list's items across a rebuild (a scene bank or a library
// list read again): a file read again goes back into the slot it had, so
// that a handle taken before (slot and file name) still names it until its
// holder hears of the change; the files new to the list take the free slots.
#ifndef MMSFUNC_MMSF_LISTSLOTS_P_H
#define MMSFUNC_MMSF_LISTSLOTS_P_H

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace MMSFUNC {

template <class Item>
class ListSlots {
public:
    // The slots of the items before the rebuild.
    explicit ListSlots(const std::vector<Item*>& items) : m_Count(items.size()) {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] != nullptr) m_Slots.emplace(items[i]->fileName(), i);
    }
    // The emptied list, as many slots long as it was.
    void begin(std::vector<Item*>& items) const { items.assign(m_Count, nullptr); }
    // The item read from the file goes into its old slot, if it had one.
    void place(std::vector<Item*>& items, const std::string& fileName, Item* item) {
        const auto was = m_Slots.find(fileName);
        if (was != m_Slots.end() && items[was->second] == nullptr)
            items[was->second] = item;
        else
            m_New.push_back(item);
    }
    // The items without an old slot into the free ones, then at the end.
    void finish(std::vector<Item*>& items) {
        for (Item* item : m_New) {
            const auto hole = std::find(items.begin(), items.end(), nullptr);
            if (hole != items.end())
                *hole = item;
            else
                items.push_back(item);
        }
        m_New.clear();
    }

private:
    size_t m_Count;
    std::map<std::string, size_t> m_Slots;
    std::vector<Item*> m_New;
};

}  // namespace MMSFUNC

#endif
