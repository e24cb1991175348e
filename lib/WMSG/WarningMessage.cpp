/*
 * Looks up warning rows by id in an array that is referenced, not copied, so it must outlive the
 * table.
 */
#include "WMSG/WarningMessage.h"

#include <string.h>

namespace WMSG {

kerr_t WarningMessageTableStatic::initialize(const char* locale, const WarningMessage* rows, unsigned int count) {
    if (!locale || !rows || count == 0) return KERR_FAIL;
    m_locale = locale;
    m_rows = rows;
    m_count = count;
    return KERR_OK;
}

const WarningMessage* WarningMessageTableStatic::find(const char* id) const {
    if (!id || !m_rows) return nullptr;
    for (unsigned int i = 0; i < m_count; ++i) {
        // Rows without an id are skipped; of equal ids the first wins.
        if (m_rows[i].id && strcmp(m_rows[i].id, id) == 0) return &m_rows[i];
    }
    return nullptr;
}

}  // namespace WMSG
