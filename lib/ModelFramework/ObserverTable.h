// The observer table of model data objects and node keys.
//
// A new observer takes the last empty entry; a full table doubles (an empty
// one starts at 4 entries) and the first new entry is used. Entries are
// told in table order. A pass marks every entry pending first and calls only
// pending entries, re-reading the table after each call: an observer added
// during a pass is not called in it, one removed before its turn is not
// called. Entries are never moved, so the table may grow during a pass.
#ifndef MODELFRAMEWORK_OBSERVERTABLE_H
#define MODELFRAMEWORK_OBSERVERTABLE_H

#include <stddef.h>

#include <vector>

namespace ModelFramework {

template <typename Observer>
class ObserverTable {
public:
    explicit ObserverTable(size_t initial = 0) : m_Entries(initial) {}

    // counted: a second registration adds to the entry's count (1 is
    // answered); otherwise it changes nothing. 0 when added.
    int add(Observer* observer, bool counted) {
        for (Entry& e : m_Entries) {
            if (e.observer != observer) continue;
            if (counted) ++e.count;
            return 1;
        }
        for (size_t i = m_Entries.size(); i-- > 0;) {
            if (m_Entries[i].observer != nullptr) continue;
            m_Entries[i] = Entry{observer, 1, false};
            return 0;
        }
        const size_t first = m_Entries.size();
        m_Entries.resize(first == 0 ? 4 : first * 2);
        m_Entries[first] = Entry{observer, 1, false};
        return 0;
    }

    // counted: lowers the count and empties the entry at 0; otherwise
    // empties it at once. False when the observer is not held.
    bool remove(Observer* observer, bool counted) {
        for (Entry& e : m_Entries) {
            if (e.observer != observer) continue;
            if (!counted || --e.count == 0) e = Entry{};
            return true;
        }
        return false;
    }

    bool empty() const {
        for (const Entry& e : m_Entries)
            if (e.observer != nullptr) return false;
        return true;
    }

    size_t size() const { return m_Entries.size(); }

    // Calls tell(observer) on every pending entry.
    template <typename Tell>
    void pass(Tell tell) {
        for (Entry& e : m_Entries) e.pending = e.observer != nullptr;
        for (size_t i = 0; i < m_Entries.size(); ++i) {
            if (m_Entries[i].observer == nullptr || !m_Entries[i].pending) continue;
            m_Entries[i].pending = false;
            tell(*m_Entries[i].observer);
        }
    }

private:
    struct Entry {
        Observer* observer = nullptr;
        unsigned int count = 0;
        bool pending = false;
    };
    std::vector<Entry> m_Entries;
};

}  // namespace ModelFramework

#endif
