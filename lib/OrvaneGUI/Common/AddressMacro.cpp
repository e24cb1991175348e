/*
 * Scans an address for the macro's first character and compares the full text only there;
 * replace() builds on find(), so an empty macro changes nothing.
 */
#include "OrvaneGUI/Common/AddressMacro.h"

#include <QStringView>

namespace ORVANE {
namespace addressmacro {

int find(const QString& address, QLatin1String macro, int from) {
    const int n = macro.size();
    if (n == 0 || from < 0) return -1;
    const QChar first = QLatin1Char(macro.data()[0]);
    const QStringView text(address);
    for (int at = address.indexOf(first, from); at >= 0 && at + n <= address.size(); at = address.indexOf(first, at + 1))
        if (text.mid(at, n) == macro) return at;
    return -1;
}

void replace(QString& address, QLatin1String macro, const QString& with) {
    // Resuming past the inserted text keeps a replacement that contains its own macro from looping
    // forever.
    for (int at = find(address, macro); at >= 0; at = find(address, macro, at + with.size()))
        address.replace(at, macro.size(), with);
}

}  // namespace addressmacro
}  // namespace ORVANE
