// One recorded parameter change and its line in an event list file:
// time "," address "," kind "," value text, nothing quoted or escaped; the
// value text runs to the end of the line, commas included.
//
// Kinds are the KVariant type codes: 0 signed and 1 unsigned 32-bit decimal,
// 2 the text itself (UTF-8), 3 a float as the shortest text that reads back
// as the same float; byte blocks (4), invalid values (5) and texts holding a
// line break make no line. Statuses: 0, or 0x80000000.
#ifndef ZIRAZUZIZEV_MMSEVENT_H
#define ZIRAZUZIZEV_MMSEVENT_H

#include <QString>
#include <QVariant>

#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace UI {

struct MMSEvent {
    bool isErrorLog = false;   // the address holds "ZiraZuzIzev": a mark, never executed
    bool isExecError = false;  // playback could not write it; never stored
    qint64 time = 0;           // milliseconds since 1970-01-01 UTC
    QString address;           // the full text address ("/ConsoleSetup/Common:0/SelectedCH:0")
    KVariant value;

    static QString toCSVLine(const MMSEvent& event, kerr_t& status);
    // The length of toCSVLine's line, without making it (numbers are
    // measured, not written); 0 and 0x80000000 when there is no line.
    static int csvLineLength(const MMSEvent& event, kerr_t& status);
    // The default event on failure.
    static MMSEvent fromCSVLine(const QString& line, kerr_t& status);
    // Sets isErrorLog from the address; 0.
    kerr_t checkErrorLog();
};

kerr_t KVariantToString(const KVariant& value, int& kind, QString& text);
// For kinds 0, 1 and 3 the number read (0 when it does not read) is stored
// even when the status fails; any other kind leaves value invalid.
kerr_t StringToKVariant(int kind, const QString& text, KVariant& value);
QString KVariantTypeToString(int kind);
// Non-numbers read as 0; codes outside 0 to 4 become 5.
int StringToKVariantType(const QString& text);
kerr_t KVariantToQVariant(const KVariant& value, QVariant& target);

}  // namespace UI

#endif
