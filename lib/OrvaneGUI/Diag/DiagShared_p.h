// What the self-diagnosis sources share.
#ifndef ORVANEGUI_DIAG_DIAGSHARED_P_H
#define ORVANEGUI_DIAG_DIAGSHARED_P_H

#include <QCoreApplication>

#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"

namespace ORVANE {

// The console GUI root, found by its object name; null without one.
inline OrvaneGUISystem* diagGUIRoot() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return nullptr;
    for (OrvaneGUISystem* root : app->findChildren<OrvaneGUISystem*>(QStringLiteral("GUISystem"))) return root;
    return nullptr;
}

// The touch-and-turn knob and the user-defined keys in a panel id.
enum : unsigned int { kDiagKnobFunction = 8, kDiagUserKeyFunction = 11 };

// The self-diagnosis screen's widget table: six named panels.
const OrvaneWidgetFactory::WidgetData* diagViewWidgetTable();

// Empties the process's copy of the diagnostic log.
void diagClearLogBuffer();

// Fixed tags of the screen's widgets.
enum : unsigned int {
    kDiagTagTitle = 1,
    kDiagTagJudgeCaption = 2,
    kDiagTagJudgeResult = 3,
    kDiagTagClose = 4,
    kDiagTagStartInitialize = 1,
    kDiagTagStartExit = 8,
    kDiagTagMainAll = 2,
    kDiagTagMainClear = 3,
    kDiagTagMainSave = 4,
    kDiagTagMainDefault = 5,
    kDiagTagMainPlay = 6,
    kDiagTagMainStop = 7,
    kDiagTagSubPlay = 1,
    kDiagTagSubStop = 2,
    kDiagTagCategoryButton = 21,  // + category (Main) or row (Sub)
    kDiagTagTarget = 51,
    kDiagTagResult = 81,
    kDiagTagFaderStart = 1,
    kDiagTagFaderOk = 2,
    kDiagTagFaderCancel = 3,
    kDiagTagFaderFirstLabel = 4,
    kDiagTagFaderStLabel = 12,
    kDiagTagFaderMessage = 13,
    kDiagTagFaderCaption = 14,
    kDiagTagFaderProgress = 15,
};

}  // namespace ORVANE

#endif
