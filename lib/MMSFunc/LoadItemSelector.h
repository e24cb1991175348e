// Which items of a project file a load applies, and whether protected scenes
// and libraries on the console may be replaced: a flag and an array of
// selector bytes (non-zero: selected) with no meaning attached to the
// indices. It travels to the device-control thread as the items
// "overrides" (signed 32-bit, 1 or 0) and "selectors" (the bytes in index
// order) of the "LoadProject" command. A selector without an array is
// invalid, and a load handed none is a full load.
//
// A value type; a selector never changes partly: a refused assignment or
// message read leaves bytes and flag as they were.
#ifndef MMSFUNC_LOADITEMSELECTOR_H
#define MMSFUNC_LOADITEMSELECTOR_H

#include "klib/klib_status.h"

namespace TMS {
class AbstractMessage;
}

namespace MMSFUNC {

class LoadItemSelector {
public:
    static const char* const ITEM_OVERRIDES;  // "overrides"
    static const char* const ITEM_SELECTORS;  // "selectors"

    // Flag set, no array.
    LoadItemSelector();
    // Count bytes, all clear (0: no array); a failed allocation leaves the
    // selector invalid.
    explicit LoadItemSelector(unsigned int count);
    // fromMessage of the message; a refused message leaves it invalid.
    explicit LoadItemSelector(const TMS::AbstractMessage& message);
    LoadItemSelector(const LoadItemSelector& other);
    // Without an array this selector takes the source's count first; then
    // bytes and flag are copied only when both counts are equal.
    LoadItemSelector& operator=(const LoadItemSelector& other);
    virtual ~LoadItemSelector();

    // 0x80000000 for a count of 0, an existing array or no memory.
    kerr_t allocateSelectors(unsigned int count);

    virtual kerr_t setOverwriteProtectedItems(bool overwrite);
    virtual bool overwritesProtectedItems() const;
    // Without an array: nothing stored, 0. An index at or past the count:
    // 0x80000000.
    virtual kerr_t setSelector(unsigned int index, bool selected);
    virtual bool isSelected(unsigned int index) const;
    // 0x80000000 without an array (nothing added); else the message's own
    // status of a failed add.
    virtual kerr_t toMessage(TMS::AbstractMessage& message) const;
    // 0x80000000 (nothing changed) when "overrides" is missing or not an
    // integer, "selectors" is missing, not a byte block or empty, or its
    // length differs from the count of an existing array.
    virtual kerr_t fromMessage(const TMS::AbstractMessage& message);

    bool isValid() const { return m_Selectors != nullptr; }
    unsigned int selectorCount() const { return m_Count; }

protected:
    // Bytes of an existing array, or null.
    unsigned char* selectors() { return m_Selectors; }

private:
    bool m_Overwrite;
    unsigned char* m_Selectors;  // owned; null when none
    unsigned int m_Count;        // 0 when there is no array
};

}  // namespace MMSFUNC

#endif
