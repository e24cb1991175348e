// The base of the two pages over the Dante patch grid's candidates
// (automatic setup, library recall): the grid in its mode, the candidate
// states the store reports per port, judged once after each dispatch, the
// bottom bar's close key and the opening of a search. The pages name the
// request, the texts, the action key and what the candidates allow. GUI
// thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGABSTRACTDANTECANDIDATE_H
#define ORVANEGUI_SETTING_VIEW_SETTINGABSTRACTDANTECANDIDATE_H

#include "OrvaneGUI/Setting/SettingDante_p.h"
#include "OrvaneGUI/Setting/View_AbstractSetting.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_DantePatch;

class View_SettingAbstractDanteCandidate : public View_AbstractSetting {
    Q_OBJECT
public:
    // The slots both pages have, in this order from 0.
    enum CandidateSlot : unsigned int {
        SLOT_LOCK_FS = 0,
        SLOT_RECEIVE_LATENCY = 1,
        SLOT_BIT_DEPTH = 2,
        SLOT_INPUT_CANDIDATES = 3,
        SLOT_OUTPUT_CANDIDATES = 4,
        SLOT_DEVICE_LOCK = 5,
        SLOT_DDM_CONNECTION = 6,
        SLOT_SYNC = 7,
        SLOT_REQUEST = 8,
        SLOT_ERROR = 9,
        SLOT_CONTROL_LOCAL = 10,
        SLOT_CONTROL_REMOTE = 11,
        CANDIDATE_SLOT_COUNT = 12,
    };

    View_SettingAbstractDanteCandidate(UIWidgets::ViewInfo& info, QWidget* parent);

    // A candidate slot's change goes into the lists (the grid's cells
    // repaint themselves); any other slot to the inherited handling and a
    // refresh of the page.
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;

    Widget_DantePatch* patchGrid() const { return m_Grid; }
    UIWidgets::PAButton* closeButton() const { return m_Close; }
    const DanteCandidateLists& candidates() const { return m_Candidates; }

protected:
    // The states judged from the candidate lists, once per dispatch.
    virtual void evaluateCandidates() = 0;

    // The layout (see createDanteCandidateLayout), the shared slots and the
    // grid in the mode.
    void constructCandidatePage(const OrvaneWidgetFactory::WidgetData& picture, unsigned int fsTag,
                                const UIWidgets::PAButtonData& action, unsigned int gridMode);
    // The action key shown but not yet pressable, the close key hidden, the
    // ports' candidate states cleared and the request written.
    void startCandidateSearch(UIWidgets::PAButton* action, unsigned int request);

    Widget_DantePatch* m_Grid = nullptr;
    UIWidgets::PAButton* m_Close = nullptr;
    DanteCandidateLists m_Candidates;
    bool m_EvaluationPosted = false;
};

}  // namespace ORVANE

#endif
