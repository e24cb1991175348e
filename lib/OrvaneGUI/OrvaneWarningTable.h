// The console's warning-message table: every warning id the system raises,
// with its log level, log mode, priority level, display time, forward flag
// (outside the editor the raise goes on to the "Sync" thread) and text.
// Rows are looked up by id; their order carries no meaning.
#ifndef ORVANEGUI_ORVANEWARNINGTABLE_H
#define ORVANEGUI_ORVANEWARNINGTABLE_H

#include "WMSG/WarningMessage.h"

namespace ORVANE {

// The row count of the table.
constexpr unsigned int kWarningMessageCount = 187;

// The first row of the static table; count receives the row count.
const WMSG::WarningMessage* getWarningMessageTable(unsigned int& count);

// The forward flag of a row (kept in the row's free word).
inline bool isForwardedWarning(const WMSG::WarningMessage& row) { return row.extra != 0; }

}  // namespace ORVANE

#endif
