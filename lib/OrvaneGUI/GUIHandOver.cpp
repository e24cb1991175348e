#include "OrvaneGUI/GUIHandOver.h"

namespace ORVANE {

GUIHandOverSignal::GUIHandOverSignal(QObject& receiver) : QObject(&receiver) {
    connect(this, &GUIHandOverSignal::pending, this, [this] { deliver(); }, Qt::QueuedConnection);
}

}  // namespace ORVANE
