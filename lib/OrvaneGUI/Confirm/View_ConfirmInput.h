// The questions before a block of input channels changes its source and
// before the console-wide insert switch toggles:
// - View_ConfirmInput sets the source selection (INPUT, USB, SLOT) of the
//   block, skipping channels the user may not change;
// - View_ConfirmInputDrav patches the block to consecutive ports of one
//   source kind (INPUT, USB, DANTE);
// - View_ConfirmInsertActive toggles "/Setup/InsertActive:0/On:0", by OK or
//   by the notification {"Command": "pressOK"}, and withdraws the question
//   when the switch changes elsewhere.
// GUI thread only.
#ifndef ORVANEGUI_CONFIRM_VIEW_CONFIRMINPUT_H
#define ORVANEGUI_CONFIRM_VIEW_CONFIRMINPUT_H

#include <stdint.h>

#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"

namespace ORVANE {

class View_ConfirmInput : public View_AbstractConfirmationSelCh {
    Q_OBJECT
public:
    View_ConfirmInput(UIWidgets::ViewInfo& info, QWidget* parent);

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t onDone() override;

protected:
    // The question's name of a source kind.
    virtual QString sourceName(uint32_t select) const;

    uint32_t m_StartCh = 0;
    uint32_t m_ChNumber = 0;
    uint32_t m_Select = 0;
};

class View_ConfirmInputDrav : public View_ConfirmInput {
    Q_OBJECT
public:
    static constexpr uint32_t kSourceKinds = 3;

    View_ConfirmInputDrav(UIWidgets::ViewInfo& info, QWidget* parent);

    // Refuses (0x80000000, stays open) a source kind without ports.
    kerr_t onDone() override;

protected:
    QString sourceName(uint32_t select) const override;
};

class View_ConfirmInsertActive : public View_AbstractConfirmation {
    Q_OBJECT
public:
    View_ConfirmInsertActive(UIWidgets::ViewInfo& info, QWidget* parent);

    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    kerr_t onDone() override;

private:
    // The switch as the question found it: a late notice of an earlier
    // write (same value) must not close the question.
    unsigned int m_OpenValue = 0;
};

}  // namespace ORVANE

#endif
