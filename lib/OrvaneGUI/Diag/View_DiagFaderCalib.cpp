// The fader-calibration screen of the self-diagnosis view: every progress
// value the calibration process reports selects one of 19 screen states,
// and the buttons write the process's requests into the same value.
#include <map>

#include "OrvaneGUI/Diag/DiagShared_p.h"
#include "OrvaneGUI/Diag/View_Diag.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// onFaderCalibProgress recognises this value as a failure by testing for a result below 0.
const kerr_t kFaderCalibFail = (kerr_t)0x80000000;
// One address serves both directions: pressBaseFaderCalibButton writes a request here in the same
// numbering that initFaderCalibProgress maps to screen states.
const char kFaderCalibProgress[] = "/Volatile/FaderCalib:0/Progress:0";

// What one widget looks like in one screen state. setupFaderCalibWidget finds the widget by tag
// and casts it to button or label to set the text.
struct FaderCalibWidget {
    uint32_t kind;  // 2 label, 3 button
    bool visible;
    bool enabled;
    unsigned int tag;
    const char* text;
};
// A state describes the same five widgets in full, so nothing is left over from the state shown
// before, whatever order the progress values arrive in.
struct FaderCalibScreen {
    FaderCalibWidget widgets[5];
};

#define FC_BUTTON(visible, enabled, tag, text) {3, visible, enabled, tag, text}
#define FC_LABEL(tag, text) {2, true, true, tag, text}
// Tags 1, 2, 3, 13 and 14 must be the ones the layout gives to START, OK, CANCEL, the message and
// the caption. The labels stay visible; a state without a message passes an empty text.
#define FC_SCREEN(startVisible, startEnabled, startText, okVisible, okEnabled, okText, cancelVisible, cancelEnabled, \
                  message, caption)                                                                                  \
    {{FC_BUTTON(startVisible, startEnabled, 1, startText), FC_BUTTON(okVisible, okEnabled, 2, okText),              \
      FC_BUTTON(cancelVisible, cancelEnabled, 3, "CANCEL"), FC_LABEL(13, message), FC_LABEL(14, caption)}}
const char kFcAD[] = "A/D Calibration :";
const char kFcMotor[] = "Motor Calibration :";
const char kFcMinusInf[] = "Move All Selected Faders to  [ -oo ]  and Press 'NEXT' Button.";
const char kFcMinus20[] = "Move All Selected Faders to  [ -20 ]  dB and Press 'NEXT' Button.";
const char kFcZero[] = "Move All Selected Faders to  [ 0 ]  dB and Press 'NEXT' Button.";
const char kFcPlus10[] = "Move All Selected Faders to  [ +10 ]  dB and Press 'NEXT' Button.";
const char kFcDontTouch[] = "Don't touch Fader.";
const char kFcApplied[] = "Is calibration data applied?";
// The index is the screen state, in the order of kProgress in initFaderCalibProgress. The fader
// positions come in pairs: state 4 (progress 20) offers NEXT, and state 5 (progress 21) is the
// same screen with NEXT disabled while the step is carried out.
const FaderCalibScreen kFaderCalibScreens[View_Diag::FADER_CALIB_STATE_NUM] = {
    FC_SCREEN(true, true, "START", false, false, "OK", false, false, "", kFcAD),
    FC_SCREEN(true, false, "START", false, false, "OK", false, false, "", kFcAD),
    FC_SCREEN(true, true, "START", false, false, "OK", false, false, "", kFcAD),
    FC_SCREEN(true, false, "START", false, false, "OK", false, false, "", kFcAD),
    FC_SCREEN(true, true, "NEXT", false, false, "OK", false, false, kFcMinusInf, kFcAD),
    FC_SCREEN(true, false, "NEXT", false, false, "OK", false, false, kFcMinusInf, kFcAD),
    FC_SCREEN(true, true, "NEXT", false, false, "OK", false, false, kFcMinus20, kFcAD),
    FC_SCREEN(true, false, "NEXT", false, false, "OK", false, false, kFcMinus20, kFcAD),
    FC_SCREEN(true, true, "NEXT", false, false, "OK", false, false, kFcZero, kFcAD),
    FC_SCREEN(true, false, "NEXT", false, false, "OK", false, false, kFcZero, kFcAD),
    FC_SCREEN(true, true, "NEXT", false, false, "OK", false, false, kFcPlus10, kFcAD),
    FC_SCREEN(true, false, "NEXT", false, false, "OK", false, false, kFcPlus10, kFcAD),
    FC_SCREEN(false, false, "START", true, true, "OK", false, false, "[Motor Calibration] Are you sure?", kFcAD),
    FC_SCREEN(true, false, "START", false, false, "OK", false, false, kFcDontTouch, kFcMotor),
    FC_SCREEN(true, false, "START", false, false, "OK", false, false, kFcDontTouch, kFcMotor),
    FC_SCREEN(false, false, "START", true, true, "APPLY", true, true, kFcApplied, kFcMotor),
    FC_SCREEN(false, false, "START", true, false, "APPLY", true, false, kFcApplied, kFcMotor),
    FC_SCREEN(true, true, "RESTART", false, false, "APPLY", false, false, "Calibration data applied.", kFcMotor),
    FC_SCREEN(true, true, "RESTART", false, false, "APPLY", false, false, "", kFcMotor),
};
#undef FC_SCREEN
#undef FC_LABEL
#undef FC_BUTTON

// Progress value to screen state. It is empty until initFaderCalibProgress has run, and until then
// setupFaderCalibWidget fails for any progress.
std::map<uint32_t, View_Diag::StateFaderCalib> g_FaderCalibStates;

// States 3 to 16 stand for progress 3 to 201, including the prompts that wait for the operator.
// States 0 to 2, 17 and 18 are outside a calibration, where the fader selection decides whether
// START can be pressed.
bool faderCalibStepRunning(View_Diag::StateFaderCalib state) { return state >= 3 && state <= 16; }

}  // namespace

void View_Diag::initFaderCalibProgress() {
    // The position is the state: 20 is at index 4, so progress 20 gives state 4. The list must
    // keep one distinct value per state; a missing one would be filled with 0, and the last state
    // would then replace state 0 in the map.
    static const uint32_t kProgress[FADER_CALIB_STATE_NUM] = {0,  1,  2,  3,   20,  21,  40,  41,  60, 61,
                                                              80, 81, 90, 91, 100, 200, 201, 204, 205};
    g_FaderCalibStates.clear();
    for (int s = 0; s < FADER_CALIB_STATE_NUM; ++s) g_FaderCalibStates[kProgress[s]] = s;
}

// Motor calibration reports 100 to 199 as it advances, but the map holds only 100 for that range.
// So 137 becomes 100 and finds state 14, while 200 passes unchanged and finds state 15.
uint32_t View_Diag::compensationProgressValue(uint32_t progress) {
    return progress >= 100 && progress <= 199 ? 100 : progress;
}

// A fader whose value cannot be read counts as not selected, as does a value other than 1.
bool View_Diag::anyFaderSelected() const {
    for (int f = 0; f <= 8; ++f) {
        uint32_t selected = 0;
        if (readModel(QStringLiteral("/Calibration/FaderCalib:0/Fader:%1/Selected:0").arg(f), selected) &&
            selected == 1)
            return true;
    }
    return false;
}

// Brings the screen in line with one progress value without touching m_FaderCalibState, which the
// caller sets afterwards. A failure can leave the screen partly updated: the percentage is written
// before the progress value is looked up.
kerr_t View_Diag::setupFaderCalibWidget(uint32_t p) {
    UIWidgets::PAWidget* panel = m_Panels[VIEW_MODE_FADER_CALIB];
    if (panel == nullptr) return kFaderCalibFail;
    UIWidgets::PALabel* progressLabel = labelOf(VIEW_MODE_FADER_CALIB, kDiagTagFaderProgress);
    if (progressLabel == nullptr) return kFaderCalibFail;
    // Below 90 the value is rounded down to tens, so 41 shows 40%. 90 shows 100% as the A/D part
    // ends, 91 to 99 show 0% for the motor part, 137 shows 37%, and 200 or more shows 100%.
    const uint32_t percent = p <= 89 ? p / 10 * 10 : p == 90 ? 100 : p <= 99 ? 0 : p <= 199 ? p - 100 : 100;
    (void)progressLabel->setTitle(QStringLiteral("%1%").arg(percent));
    progressLabel->update();
    // Uses find because operator[] would add an unknown value to the map as state 0, and it would
    // pass as valid the next time.
    auto it = g_FaderCalibStates.find(compensationProgressValue(p));
    if (it == g_FaderCalibStates.end()) return kFaderCalibFail;
    const StateFaderCalib state = it->second;
    for (const FaderCalibWidget& w : kFaderCalibScreens[state].widgets) {
        UIWidgets::PAWidget* widget = widgetOf(VIEW_MODE_FADER_CALIB, w.tag);
        if (widget == nullptr) return kFaderCalibFail;
        widget->setVisible(w.visible);
        widget->setEnabled(w.enabled);
        if (UIWidgets::PAButton* b = qobject_cast<UIWidgets::PAButton*>(widget)) b->setTitle(QLatin1String(w.text));
        if (UIWidgets::PALabel* l = qobject_cast<UIWidgets::PALabel*>(widget)) (void)l->setTitle(QLatin1String(w.text));
        widget->update();
    }
    (void)setDisableWidgetUnderDiagPlay(faderCalibStepRunning(state));
    // Has to come after the loop, since it replaces the enabled flag the table gave START: in
    // state 0 the table enables it, but with no fader selected it ends up disabled.
    if (!faderCalibStepRunning(state))
        if (UIWidgets::PAButton* start = buttonOf(VIEW_MODE_FADER_CALIB, kDiagTagFaderStart))
            start->setEnabled(anyFaderSelected());
    // The new state may have hidden or disabled the button under the cursor, so the cursor is
    // placed again, but only while this screen is the one shown.
    if (m_ViewMode == VIEW_MODE_FADER_CALIB) {
        (void)findVisibleButton(m_ViewMode);
        panel->update();
    }
    return 0;
}

// Draws first and stores the state second, so m_FaderCalibState changes only for a progress value
// that setupFaderCalibWidget accepted.
void View_Diag::onFaderCalibProgress(uint32_t progress) {
    if (setupFaderCalibWidget(progress) < 0) {
        if (m_PopupMessage3) {
            (void)m_PopupMessage3->setMessage(QStringLiteral("Invalid progress value!"));
            (void)m_PopupMessage3->setPopupType(DIAG_POPUP_NOTICE);
            showPopup(m_PopupMessage3);
        }
        // Leaving here keeps the previous state, and it keeps the operator[] below from inserting
        // an unknown value.
        return;
    }
    (void)setFaderCalibState(g_FaderCalibStates[compensationProgressValue(progress)]);
}

void View_Diag::onFaderSelectionChanged() {
    // During a calibration the state table governs this button; without this check, selecting a
    // fader in state 5 would enable NEXT in the middle of a step.
    if (faderCalibStepRunning(m_FaderCalibState)) return;
    if (UIWidgets::PAButton* start = buttonOf(VIEW_MODE_FADER_CALIB, kDiagTagFaderStart))
        start->setEnabled(anyFaderSelected());
    if (m_Panels[VIEW_MODE_FADER_CALIB]) m_Panels[VIEW_MODE_FADER_CALIB]->update();
}

// Only writes a request; the screen and m_FaderCalibState follow when the progress value is
// handled. Each request is the progress value of the state to enter: NEXT in state 4 writes 21,
// which maps to state 5.
void View_Diag::pressBaseFaderCalibButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    uint32_t request = 0;
    switch (pButton->tag()) {
    case kDiagTagFaderStart:
        // The same button reads START, NEXT or RESTART depending on the state, so the state and
        // not the title selects the request. RESTART in state 17 writes 3, just as START does in
        // state 2.
        switch (m_FaderCalibState) {
        case 0: request = 1; break;
        case 2: request = 3; break;
        case 4: request = 21; break;
        case 6: request = 41; break;
        case 8: request = 61; break;
        case 10: request = 81; break;
        case 17: request = 3; break;
        // In a state such as 5 the step has already been requested, so another press must not
        // write again.
        default: return;
        }
        break;
    case kDiagTagFaderOk:
        // OK confirms the start of motor calibration in state 12. In state 15 the same button
        // reads APPLY and requests 201, which maps to state 16, where both buttons are disabled.
        if (m_FaderCalibState == 12)
            request = 91;
        else if (m_FaderCalibState == 15)
            request = 201;
        else
            return;
        break;
    case kDiagTagFaderCancel:
        if (m_FaderCalibState != 15) return;
        // Progress 2 maps to state 2, which offers START again and shows 0%.
        request = 2;
        break;
    default: return;
    }
    (void)writeModel(QLatin1String(kFaderCalibProgress), request);
}

}  // namespace ORVANE
