// The "#" macros of parameter addresses ("#SEL_CH" and the like), found and
// replaced by looking at each "#" of the address: no text is made of the
// macro's name for a search, which matters as every slot of a panel is
// expanded again when the selected channel changes.
#ifndef ORVANEGUI_COMMON_ADDRESSMACRO_H
#define ORVANEGUI_COMMON_ADDRESSMACRO_H

#include <QLatin1String>
#include <QString>

namespace ORVANE {
namespace addressmacro {

// Where macro starts in address at or after from; -1 when it does not occur.
int find(const QString& address, QLatin1String macro, int from = 0);
inline bool has(const QString& address, QLatin1String macro) { return find(address, macro) >= 0; }
// Replaces every occurrence, left to right; what is put in is not searched
// again (as QString::replace does).
void replace(QString& address, QLatin1String macro, const QString& with);

}  // namespace addressmacro
}  // namespace ORVANE

#endif
