// The MIDI page's question before one of the two assignment tables is
// cleared ("_clearType" 0) or loaded with its factory presets (1): the
// program-change table ("_eventType" 0, every bank's and program's scene)
// or the control-change table (any other event type, every controller's
// function and parameters). The writes go through the user level's check; a
// refused one ends the pass. OK refreshes the MIDI page and closes. A clear
// type above 1 is no question at all: the dialog is not shown. Console only.
#ifndef ORVANEGUI_CONFIRM_VIEW_CONFIRMMIDI_H
#define ORVANEGUI_CONFIRM_VIEW_CONFIRMMIDI_H

#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"

namespace ORVANE {

class View_ConfirmMIDI : public View_AbstractConfirmation {
    Q_OBJECT
public:
    enum ClearType : uint32_t { CLEAR_TABLE = 0, LOAD_PRESETS = 1 };

    View_ConfirmMIDI(UIWidgets::ViewInfo& info, QWidget* parent);
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t onDone() override;

    // 0, or the first failing status of the address layer.
    kerr_t onProgramChange();
    kerr_t onControlChange();

private:
    uint32_t m_ClearType = 0;
    uint32_t m_EventType = 0;
};

}  // namespace ORVANE

#endif
