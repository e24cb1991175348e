// Warning-message tables and the observer of the warning manager.
#ifndef WMSG_WARNINGMESSAGE_H
#define WMSG_WARNINGMESSAGE_H

#include <stdint.h>

#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace WMSG {

// Substitutes argument `index` (from 1) into `text` (a buffer of `size`
// characters); 0, or a negative status leaving the text as it was.
typedef kerr_t (*ReplaceFunc)(char* text, unsigned int size, int index, const KVariant& value);

// One row of a warning table; a table is a contiguous array of rows.
struct WarningMessage {
    const char* id;          // a name beginning "WMID_"
    uint32_t logType;        // level given to the data logger
    uint32_t logMode;        // 0 log every raise, 1 only when not already current, else never
    uint32_t level;          // below 10 a message, 10 or more a popup
    uint32_t displayTime;    // milliseconds until it times out; 0 stays until cancelled
    uint64_t extra;          // not read by the manager
    ReplaceFunc replaceFunc; // null: defaultReplaceFunc
    const char* text;        // placeholders "%1" to "%4"; a row without text cannot be raised
};

class IWarningMessageTable {
public:
    virtual ~IWarningMessageTable() = default;
    virtual const char* locale() const = 0;
    virtual unsigned int size() const = 0;
    // The row with exactly this id, or null.
    virtual const WarningMessage* find(const char* id) const = 0;
};

// A table over a static array of rows, searched in row order.
class WarningMessageTableStatic : public IWarningMessageTable {
public:
    // 0x80000000 when any argument is null or 0 (the table is left as it was).
    kerr_t initialize(const char* locale, const WarningMessage* rows, unsigned int count);
    const char* locale() const override { return m_locale; }
    unsigned int size() const override { return m_count; }
    const WarningMessage* find(const char* id) const override;

private:
    const char* m_locale = nullptr;
    const WarningMessage* m_rows = nullptr;
    unsigned int m_count = 0;
};

// Told of every raise and time-out, outside the manager's lock, with a copy of
// the text. An observer must not register or unregister from inside these.
class IWarningMessageCallback {
public:
    virtual ~IWarningMessageCallback() = default;
    virtual void onSetMessage(const char* id, unsigned int level, unsigned int displayTime, const char* text) = 0;
    virtual void onTimeout(const char* id, unsigned int level, unsigned int displayTime, const char* text) = 0;
};

}  // namespace WMSG

#endif
