/*
 * Builds a page around a Dante patch grid and turns the store's changes into one later judgement.
 * Construction registers the shared slots and places the grid; a search then clears the port
 * states and writes the request slot. Candidate changes come back through modelValueChanged into
 * m_Candidates, and a queued call to evaluateCandidates judges them together.
 */
#include "OrvaneGUI/Setting/View_SettingAbstractDanteCandidate.h"

#include <new>

#include "OrvaneGUI/Setting/Widget_DantePatch.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

namespace {

// The position in this table is the slot number, so the order must match CandidateSlot: entry 3 is
// the input ports' candidate status and is registered as SLOT_INPUT_CANDIDATES.
const char* const kDanteCandidateSlots[View_SettingAbstractDanteCandidate::CANDIDATE_SLOT_COUNT] = {
    "/Status/WordClock:0/LockFs:0",
    "/Status/Dante:0/Config:0/ReceiveLatency:0",
    "/Status/Dante:0/Config:0/BitDepth:0",
    "/Status/Dante/InputPort/Patch/CandidateStatus",
    "/Status/Dante/OutputPort/Patch/CandidateStatus",
    "/Status/Dante:0/Config:0/DeviceLockStatus:0",
    "/Status/Dante:0/DDM:0/ConnectionState:0",
    "/Status/Dante:0/DanteInformation:0/Sync:0",
    "/Volatile/Dante:0/Request:0",
    "/Status/Dante:0/Error:0",
    "/Status/Dante:0/DDM:0/ControlPolicy:0/ControlLocal:0",
    "/Status/Dante:0/DDM:0/ControlPolicy:0/ControlRemote:0",
};

}  // namespace

View_SettingAbstractDanteCandidate::View_SettingAbstractDanteCandidate(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSetting(info, parent) {}

void View_SettingAbstractDanteCandidate::constructCandidatePage(const OrvaneWidgetFactory::WidgetData& picture,
                                                                unsigned int fsTag,
                                                                const UIWidgets::PAButtonData& action,
                                                                unsigned int gridMode) {
    (void)createDanteCandidateLayout(this, picture, fsTag, action);
    for (unsigned int slot = 0; slot < CANDIDATE_SLOT_COUNT; ++slot)
        setParameterName(QLatin1String(kDanteCandidateSlots[slot]), slot, true);
    // A failed allocation leaves m_Grid null and the page without a grid, so users of patchGrid()
    // have to check it.
    m_Grid = new (std::nothrow) Widget_DantePatch(this, gridMode);
    if (m_Grid != nullptr) {
        m_Grid->move(207, 65);
        m_Grid->show();
    }
}

void View_SettingAbstractDanteCandidate::startCandidateSearch(UIWidgets::PAButton* action, unsigned int request) {
    if (action != nullptr) {
        action->show();
        action->setEnabled(false);
    }
    // constructCandidatePage does not set m_Close, so it may still be null here.
    if (m_Close != nullptr) m_Close->hide();
    (void)resetDanteCandidateStates();
    (void)setModelValue(KVariant(request), SLOT_REQUEST);
}

kerr_t View_SettingAbstractDanteCandidate::modelValueChanged(unsigned int index,
                                                             const ModelFramework::IModelData& data) {
    if (index != SLOT_INPUT_CANDIDATES && index != SLOT_OUTPUT_CANDIDATES) {
        // A failed inherited handling skips the refresh and its status goes back to the caller.
        const kerr_t base = View_AbstractSetting::modelValueChanged(index, data);
        if (base == 0) (void)refreshView();
        return base;
    }
    // The inherited handling only repaints the whole page; the grid's cells
    // repaint themselves for their ports, so a candidate change skips it.
    (void)takeDanteCandidate(m_Candidates, index == SLOT_INPUT_CANDIDATES, data);
    // One dispatch carries many port changes: they are judged once after it.
    if (!m_EvaluationPosted) {
        // Ten port changes in one dispatch queue a single call, because the flag blocks the other
        // nine. Nothing here clears it: the derived page has to, or later changes are never
        // judged.
        m_EvaluationPosted = true;
        QMetaObject::invokeMethod(this, [this] { evaluateCandidates(); }, Qt::QueuedConnection);
    }
    return 0;
}

}  // namespace ORVANE
