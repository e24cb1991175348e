// What the scene page's sources share: its widget table, its picture bases,
// its bound parameters and the text form of its numbers.
#ifndef ORVANEGUI_SERVICE_SERVICESCENE_P_H
#define ORVANEGUI_SERVICE_SERVICESCENE_P_H

#include <QRect>
#include <QString>

#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "klib/KVariant.h"

namespace ORVANE {
namespace servicescene_p {

struct ServiceSceneBase {
    QRect rect;
    const char* picture;
};

extern const OrvaneWidgetFactory::WidgetData kServiceSceneLayout[];
extern const ServiceSceneBase kServiceSceneBases[4];
extern const char* const kServiceSceneParams[5];

// A text value as the page compares numbers; empty for any other kind.
inline QString serviceSceneText(const KVariant& v) {
    const char* t = v.toString();
    return t != nullptr ? QString::fromUtf8(t) : QString();
}

inline KVariant serviceSceneVariant(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return KVariant(bytes.constData(), (unsigned int)bytes.size() + 1);
}

}  // namespace servicescene_p
}  // namespace ORVANE

#endif
