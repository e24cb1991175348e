// What the library page's sources share: its widget table, its picture
// bases, its bound parameters and the text form of its values.
#ifndef ORVANEGUI_SERVICE_SERVICELIBRARY_P_H
#define ORVANEGUI_SERVICE_SERVICELIBRARY_P_H

#include <QRect>
#include <QString>

#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "klib/KVariant.h"

namespace ORVANE {
namespace servicelibrary_p {

struct ServiceLibraryBase {
    QRect rect;
    const char* picture;
};

extern const OrvaneWidgetFactory::WidgetData kServiceLibraryLayout[];
// The title ground (made under the table), then the three shades over it.
extern const ServiceLibraryBase kServiceLibraryTitleBase;
extern const ServiceLibraryBase kServiceLibraryShades[3];
extern const char* const kServiceLibraryParams[4];

// The general user-level rights the page asks, with the bank as index.
const unsigned int kLibraryEditRight = 2;
const unsigned int kLibraryRecallRight = 3;

// A text value as UTF-8; empty for any other kind.
inline QString serviceLibraryText(const KVariant& v) {
    const char* t = v.toString();
    return t != nullptr ? QString::fromUtf8(t) : QString();
}

inline KVariant serviceLibraryVariant(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return KVariant(bytes.constData(), (unsigned int)bytes.size() + 1);
}

}  // namespace servicelibrary_p
}  // namespace ORVANE

#endif
