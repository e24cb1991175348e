/*
 * Holds a flag and one byte per item, and moves both into and out of a message. The array is
 * allocated at most once, by allocateSelectors, and keeps its length until destruction. Copying,
 * assigning and reading a message all rely on that: they compare or take over the length first,
 * and only then write bytes and flag together.
 */
#include "MMSFunc/LoadItemSelector.h"

#include <string.h>

#include <new>

#include "MMSFunc/MMSFuncStatus.h"
#include "TMS/AbstractMessage.h"

namespace MMSFUNC {

const char* const LoadItemSelector::ITEM_OVERRIDES = "overrides";
const char* const LoadItemSelector::ITEM_SELECTORS = "selectors";

LoadItemSelector::LoadItemSelector() : m_Overwrite(true), m_Selectors(nullptr), m_Count(0) {}

LoadItemSelector::LoadItemSelector(unsigned int count) : LoadItemSelector() {
    // Cleared, so that a selector made for a count selects nothing until told.
    if (count != 0) (void)allocateSelectors(count);
}

LoadItemSelector::LoadItemSelector(const TMS::AbstractMessage& message) : LoadItemSelector() {
    (void)fromMessage(message);
}

// The flag is copied only along with the bytes; a source without an array, or a failed allocation,
// leaves the default state with the flag set.
LoadItemSelector::LoadItemSelector(const LoadItemSelector& other) : LoadItemSelector() {
    if (other.m_Count != 0 && allocateSelectors(other.m_Count) == MMSFUNC_OK) {
        memcpy(m_Selectors, other.m_Selectors, m_Count);
        m_Overwrite = other.m_Overwrite;
    }
}

LoadItemSelector& LoadItemSelector::operator=(const LoadItemSelector& other) {
    if (this == &other) return *this;
    if (m_Selectors == nullptr && other.m_Count != 0) (void)allocateSelectors(other.m_Count);
    // With 4 selectors here and 6 in the source, nothing is copied; the sizes also differ when the
    // allocation above failed.
    if (m_Selectors != nullptr && m_Count == other.m_Count) {
        memcpy(m_Selectors, other.m_Selectors, m_Count);
        m_Overwrite = other.m_Overwrite;
    }
    return *this;
}

LoadItemSelector::~LoadItemSelector() { delete[] m_Selectors; }

kerr_t LoadItemSelector::allocateSelectors(unsigned int count) {
    // Refusing a second allocation keeps the existing bytes from leaking and the count from
    // changing under them.
    if (count == 0 || m_Selectors != nullptr) return MMSFUNC_E_GENERAL;
    // The trailing parentheses zero the bytes, so every item starts unselected.
    m_Selectors = new (std::nothrow) unsigned char[count]();
    if (m_Selectors == nullptr) return MMSFUNC_E_GENERAL;
    m_Count = count;
    return MMSFUNC_OK;
}

kerr_t LoadItemSelector::setOverwriteProtectedItems(bool overwrite) {
    m_Overwrite = overwrite;
    return MMSFUNC_OK;
}

bool LoadItemSelector::overwritesProtectedItems() const { return m_Overwrite; }

kerr_t LoadItemSelector::setSelector(unsigned int index, bool selected) {
    // Tested before the index, so without an array any index gives MMSFUNC_OK.
    if (m_Selectors == nullptr) return MMSFUNC_OK;
    if (index >= m_Count) return MMSFUNC_E_GENERAL;
    m_Selectors[index] = selected ? 1 : 0;
    return MMSFUNC_OK;
}

bool LoadItemSelector::isSelected(unsigned int index) const {
    return m_Selectors != nullptr && index < m_Count && m_Selectors[index] != 0;
}

kerr_t LoadItemSelector::toMessage(TMS::AbstractMessage& message) const {
    if (m_Selectors == nullptr) return MMSFUNC_E_GENERAL;
    kerr_t rc = message.addData(ITEM_OVERRIDES, m_Overwrite ? 1 : 0);
    if (KLIB_FAILED(rc)) return rc;
    // If this add fails, the message already contains the overrides item.
    rc = message.addData(ITEM_SELECTORS, m_Selectors, m_Count);
    return KLIB_FAILED(rc) ? rc : MMSFUNC_OK;
}

kerr_t LoadItemSelector::fromMessage(const TMS::AbstractMessage& message) {
    bool ok = false;
    const unsigned int overrides = message.data(ITEM_OVERRIDES).toUInt32(&ok);
    // Both items are read and checked before any member changes, which is what keeps a refused
    // message from altering the selector.
    if (!ok) return MMSFUNC_E_GENERAL;
    const KVariant& block = message.data(ITEM_SELECTORS);
    const unsigned char* bytes = block.toBinary(&ok);
    const unsigned int length = ok ? block.getBinaryLength() : 0;
    if (!ok || bytes == nullptr || length == 0) return MMSFUNC_E_GENERAL;
    if (m_Selectors != nullptr) {
        // An array of 8 refuses a message with 6 bytes; the copy below takes m_Count bytes and
        // would otherwise read past the block.
        if (length != m_Count) return MMSFUNC_E_GENERAL;
    } else if (allocateSelectors(length) != MMSFUNC_OK) {
        return MMSFUNC_E_GENERAL;
    }
    // Here m_Count equals length on both branches.
    memcpy(m_Selectors, bytes, m_Count);
    m_Overwrite = overrides != 0;
    return MMSFUNC_OK;
}

}  // namespace MMSFUNC
