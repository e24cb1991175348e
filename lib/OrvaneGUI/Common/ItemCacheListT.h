// The list model behind every list page: the rows in display order (the
// vector), at most one of them selected, a short history of sort modes (the
// newest decides, older ones break ties) and the date and time texts of the
// rows' time stamps in the user's formats. A concrete list derives one
// instance, compares two rows per sort mode (sortCore), sets the history's
// length and loads its rows; each row it sorts must carry the list as its
// owner. No lock: one thread uses a list at a time (the GUI thread).
#ifndef ORVANEGUI_COMMON_ITEMCACHELISTT_H
#define ORVANEGUI_COMMON_ITEMCACHELISTT_H

#include <stdint.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "OrvaneGUI/Common/ItemCache.h"
#include "klib/klib_printf.h"
#include "klib/klib_status.h"

namespace ORVANE {

template <class T>
class ItemCacheListT : public ItemCacheListBase, public std::vector<T> {
public:
    enum DateTypeEnum : int32_t { DATE_MMDDYYYY = 0, DATE_DDMMYYYY = 1, DATE_YYYYMMDD = 2 };
    // Any value other than 0 reads as the 12-hour form.
    enum TimeTypeEnum : int32_t { TIME_24HOUR = 0, TIME_12HOUR = 1 };
    static constexpr uint32_t NO_INDEX = 0xFFFFFFFF;

    struct SortKey {
        uint32_t sortMode;
        bool reverse;
    };

    ItemCacheListT(uint32_t count, DateTypeEnum dateType, TimeTypeEnum timeType)
        : std::vector<T>(count, T(nullptr)), m_DateType(dateType), m_TimeType(timeType) {}
    ~ItemCacheListT() override {
        m_SortHistory.clear();
        this->clear();
    }

    // Selects the row at index alone; an index past the end clears every
    // selection. 0.
    virtual kerr_t select(uint32_t index) {
        for (size_t i = 0; i < this->size(); ++i) (*this)[i].selected = i == index;
        return 0;
    }
    // The first selected row and its index; none: NO_INDEX and the empty row.
    virtual const T& getSelected(uint32_t& index) const {
        for (size_t i = 0; i < this->size(); ++i) {
            if ((*this)[i].selected) {
                index = (uint32_t)i;
                return (*this)[i];
            }
        }
        index = NO_INDEX;
        return nullItemCache();
    }
    virtual kerr_t setDateType(DateTypeEnum type) {
        m_DateType = type;
        return 0;
    }
    virtual kerr_t setTimeType(TimeTypeEnum type) {
        m_TimeType = type;
        return 0;
    }
    // Not stable: rows that tie in every mode come out in any order. The
    // rows' texts copy rather than move, so the sort orders indexes and then
    // walks each cycle of the permutation, copying every row once into its
    // place; the rows stay where they are stored, for the cells that point
    // at them.
    virtual kerr_t sort() {
        std::vector<size_t> from(this->size());
        for (size_t i = 0; i < from.size(); ++i) from[i] = i;
        std::sort(from.begin(), from.end(), [this](size_t a, size_t b) { return compare((*this)[a], (*this)[b]); });
        std::vector<bool> placed(from.size(), false);
        for (size_t start = 0; start < from.size(); ++start) {
            if (placed[start] || from[start] == start) continue;
            const T first = (*this)[start];
            size_t at = start;
            while (from[at] != start) {
                (*this)[at] = (*this)[from[at]];
                placed[at] = true;
                at = from[at];
            }
            (*this)[at] = first;
            placed[at] = true;
        }
        return 0;
    }
    virtual uint32_t sortMode() const { return m_SortHistory.empty() ? 0u : m_SortHistory.back().sortMode; }
    virtual bool isReverse() const { return !m_SortHistory.empty() && m_SortHistory.back().reverse; }
    // Makes {mode, reverse} the newest entry; an older entry of the same mode
    // (either direction) goes, and a full history drops its oldest. 0.
    virtual kerr_t pushSortKey(uint32_t mode, bool reverse) {
        for (auto it = m_SortHistory.begin(); it != m_SortHistory.end(); ++it) {
            if (it->sortMode == mode) {
                m_SortHistory.erase(it);
                break;
            }
        }
        if (!m_SortHistory.empty() && m_SortHistory.size() >= sortHistoryLimit()) m_SortHistory.pop_front();
        if (sortHistoryLimit() > 0) m_SortHistory.push_back({mode, reverse});
        return 0;
    }
    virtual uint32_t sortHistoryLimit() const = 0;
    // Positive when a sorts before b in the mode and direction, negative
    // when after, 0 when they tie; primary only for the newest entry.
    virtual int32_t sortCore(uint32_t mode, bool reverse, const T& a, const T& b, bool primary) const = 0;

    virtual std::string date(const FILECACHE::FileAccessor::DateTime& dt) const {
        char text[128];
        if (m_DateType == DATE_DDMMYYYY)
            (void)klib_snprintf(text, sizeof text, nullptr, "%02d/%02d/%4d", (int)dt.day, (int)dt.month, (int)dt.year);
        else if (m_DateType == DATE_YYYYMMDD)
            (void)klib_snprintf(text, sizeof text, nullptr, "%4d/%02d/%02d", (int)dt.year, (int)dt.month, (int)dt.day);
        else
            (void)klib_snprintf(text, sizeof text, nullptr, "%02d/%02d/%4d", (int)dt.month, (int)dt.day, (int)dt.year);
        return text;
    }
    virtual std::string time(const FILECACHE::FileAccessor::DateTime& dt) const {
        char text[128];
        int hour = dt.hour;
        const char* suffix = "";
        if (m_TimeType != TIME_24HOUR) {
            suffix = hour < 12 ? pAM : pPM;
            if (hour > 11) hour %= 12;
            if (hour == 0) hour = 12;
        } else {
            hour %= 24;
        }
        (void)klib_snprintf(text, sizeof text, nullptr, "%d:%02d:%02d%s", hour, dt.minute % 60, dt.second % 60,
                            suffix);
        return text;
    }
    // Date, a line feed and time as one string value.
    virtual KVariant dateTime(const FILECACHE::FileAccessor::DateTime& dt) const {
        char text[128];
        (void)klib_snprintf(text, sizeof text, nullptr, "%s\n%s", date(dt).c_str(), time(dt).c_str());
        return KVariant(text, sizeof text);
    }

    // Whether a sorts strictly before b: the newest history entry decides,
    // older ones break its ties; a row without a list ties with everything.
    static bool compare(const T& a, const T& b) {
        const ItemCacheListT* list = static_cast<const ItemCacheListT*>(a.owner);
        if (list == nullptr) return false;
        const std::deque<SortKey>& history = list->m_SortHistory;
        if (history.empty()) return list->sortCore(0, false, a, b, true) > 0;
        auto it = history.rbegin();
        int32_t r = list->sortCore(it->sortMode, it->reverse, a, b, true);
        for (++it; r == 0 && it != history.rend(); ++it) r = list->sortCore(it->sortMode, it->reverse, a, b, false);
        return r > 0;
    }

    const std::deque<SortKey>& sortHistory() const { return m_SortHistory; }
    DateTypeEnum dateType() const { return m_DateType; }
    TimeTypeEnum timeType() const { return m_TimeType; }

    // The row answered where there is none.
    static const T& nullItemCache() {
        static const T empty(nullptr);
        return empty;
    }

    static constexpr const char* pAM = " AM";
    static constexpr const char* pPM = " PM";

private:
    std::deque<SortKey> m_SortHistory;
    DateTypeEnum m_DateType;
    TimeTypeEnum m_TimeType;
};

}  // namespace ORVANE

#endif
