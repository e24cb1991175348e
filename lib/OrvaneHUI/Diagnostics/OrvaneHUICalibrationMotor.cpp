// The motor part of the fader calibration: aging, the duty search per
// direction in steps of 24 position units, the standby moves and the
// travel-time measurement. It advances only through the calibration timer
// and accepted progress values.
#include "OrvaneHUI/Diagnostics/OrvaneHUICalibration.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// Any nonzero direction becomes 1, so the result fits the two-entry arrays such as moveResult and
// moveTime.
unsigned int calibDirIndex(unsigned int direction) { return direction ? 1 : 0; }

int calibDistance(int a, int b) { return a > b ? a - b : b - a; }

unsigned char calibLow8(unsigned int v) { return (unsigned char)v; }

}  // namespace

// The timer callbacks come back through start(2), so this is a state machine as well as an entry
// point: m_agingCount decides first, from 0 to AGING_CYCLES, and once it is -1, m_phase picks the
// step. Procedures 0, 3 and 4 only record the type.
kerr_t OrvaneHUICalibration::start(int procedure) {
    if (procedure < 0 || procedure > 4) return KERR_FAIL;
    m_calibType = (unsigned int)procedure;
    if (procedure == 1) {
        m_phase = PHASE_AD;
        // adCalibration() increments before it moves, so -1 makes reference point 0 the first
        // target.
        m_adStep = -1;
        (void)adCalibration();
        return 0;
    }
    if (procedure != 2) return 0;

    // Holds only until the first up stroke has ended. agingTimer() then turns the direction to 1,
    // and the rest of cycle 0 takes the branch below instead of starting aging again.
    if (m_agingCount == 0 && m_direction == 0) {
        m_restartState = 2;
        m_phase = PHASE_MOTOR;
        (void)agingFader(true);
        (void)setFaderCalibProgress(100);
        return 0;
    }
    if (m_agingCount >= 0 && m_agingCount < (int)AGING_CYCLES) return agingFader(false);
    if (m_agingCount == (int)AGING_CYCLES) {
        (void)stopTimer();
        m_phase = PHASE_MOTOR;
        // The count stays at AGING_CYCLES across the pause, so this block is entered twice: first
        // to arm the pause, then, with m_timer.period no longer below PAUSE_MS, to begin the duty
        // search.
        if (m_timer.period < PAUSE_MS) {
            armTimer(PAUSE_MS, &OrvaneHUICalibration::motorCalibratingTimer);
        } else {
            // -1 fails the aging tests above, so later calls fall through to the phase switch.
            m_agingCount = -1;
            (void)motorCalibration(true);
        }
        return 0;
    }
    switch (m_phase) {
    case PHASE_UPPER_STANDBY:
    case PHASE_MOTOR: {
        const kerr_t r = motorCalibration(false);
        if (r != 0) {
            abortMotorCalibration();
            return r;
        }
        return 0;
    }
    case PHASE_LOWER_STANDBY:
        return motorCalibrationPostProcess(true);
    case PHASE_SPEED:
        return motorCalibrationPostProcess(false);
    default:
        return 0;
    }
}

// Marks all records as failed, unselected ones included, so that apply() stores no duties: it
// demands isCalibration set and agingErr clear.
void OrvaneHUICalibration::abortMotorCalibration() {
    (void)stopTimer();
    for (FaderCalibRecord& r : m_faders) {
        r.isLinear = false;
        r.isCalibration = false;
        r.agingErr = true;
    }
    if (m_progress != 205) (void)setChStripLedOff();
    m_calibType = 0;
    (void)updateResult();
    (void)setFaderCalibProgress(200);
    // Once the phase is idle, a late aging or standby callback returns without moving a fader.
    m_phase = PHASE_IDLE;
}

// Ends the run like the abort but keeps each fader's outcome, from which apply() tells complete
// faders from failed ones.
void OrvaneHUICalibration::finishMotorCalibration() {
    (void)stopTimer();
    if (m_progress != 205) (void)setChStripLedOff();
    m_calibType = 0;
    (void)updateResult();
    (void)setFaderCalibProgress(200);
    m_phase = PHASE_IDLE;
    (void)setFinishIndividualParameters();
}

// ----------------------------------------------------------------- aging

kerr_t OrvaneHUICalibration::agingFader(bool first) {
    // Each call runs half a stroke and arms the timer for the next: 100 ms in mode 2 for toggle 1,
    // 900 ms in mode 3 for toggle 0, both to the same target. The very first stroke has no short
    // half, because the toggle starts at 0.
    if (first) {
        m_direction = 0;
        (void)setIndividualParameters(INDIV_PARAM_AGING, true, ALL_FADERS);
        m_agingCount = 0;
        m_agingToggle = 0;
        m_timer.running = true;
    }
    unsigned int period = 0;
    unsigned char mode = 2;
    if (m_agingToggle == 1) {
        m_agingToggle = 0;
        period = 100;
        mode = 2;
    } else if (m_agingToggle == 0) {
        m_agingToggle = 1;
        period = 900;
        mode = 3;
    }
    armTimer(period, &OrvaneHUICalibration::agingTimer);
    const int target = m_direction == 0 ? (int)AGING_TARGET_UP : (int)AGING_TARGET_DOWN;
    for (unsigned int f = 0; f < m_faders.size(); ++f) {
        FaderCalibRecord& r = m_faders[f];
        if (!isSelected(f) || r.agingErr) continue;
        r.elementStatus = 0;
        if (!r.element) continue;
        (void)r.element->setPosition(target, mode, true, true);
        // The toggle was switched above, so 1 means that the 900 ms half is just starting: the
        // position is checked once per stroke.
        if (m_agingToggle != 1) continue;
        unsigned int error = 0;
        const unsigned int position = r.element->currentPosition(&error);
        if (error != 0 || calibDistance((int)position, target) > (int)AGING_CHECK_DISTANCE) continue;
        // Still at the end it was sent to a stroke ago: it did not follow.
        if (++r.agingSuspectCount >= AGING_SUSPECT_LIMIT) {
            (void)setFaderCalibrationResultLedBlink(f, true, false, 1);
            r.agingErr = true;
        }
    }
    return 0;
}

// The toggle still describes the half that has just run. After the long half the direction turns,
// and the count rises only on the turn from 1 back to 0, so one cycle is an up stroke plus a down
// stroke.
kerr_t OrvaneHUICalibration::agingTimer() {
    // A tick after the end of the run must not reach start(2), which would set m_calibType again.
    if (m_phase != PHASE_MOTOR) return 0;
    if (m_agingToggle == 1) {
        const unsigned int before = m_direction;
        m_direction = m_direction ? 0 : 1;
        if (before == 1 && m_agingCount != -1) ++m_agingCount;
    }
    return start(2);
}

kerr_t OrvaneHUICalibration::motorCalibratingTimer() {
    // Without a selected fader there is nothing to calibrate: wait.
    for (unsigned int f = 0; f < m_selList.size(); ++f)
        if (m_selList[f].selected) return start(2);
    return 0;
}

kerr_t OrvaneHUICalibration::moveStandbyPositionPollingTimer() {
    if (m_phase != PHASE_UPPER_STANDBY && m_phase != PHASE_LOWER_STANDBY) return KERR_FAIL;
    return start(2);
}

// Adds a tick for each measured fader whose status still lacks 0x20, then goes on regardless: a
// stroke ends with the timer period, not with the faders' reports.
kerr_t OrvaneHUICalibration::collectionMeasTimer() {
    const unsigned int d = calibDirIndex(m_direction);
    for (unsigned int f = 0; f < m_faders.size(); ++f)
        if (isSelected(f) && m_faders[f].moveResult[d] == 1 && !(m_faders[f].elementStatus & 0x20)) ++m_timerTicks;
    return start(2);
}

// ------------------------------------------------------- duty search

kerr_t OrvaneHUICalibration::motorCalibration(bool first) {
    // One poll of the duty search: react to what the last poll and updateStatusForMotorCalib()
    // left behind, command the current targets, then see whether the direction is complete. In
    // moveResult 0 is a fader under way, 1 one that finished the direction, 2 a move that ran out
    // of polls, 3 repeated errors, and 5 a fader that is out of the run.
    if (m_calibType != 2) return KERR_FAIL;
    unsigned int limit = 9;
    if (first) {
        m_direction = 0;
        (void)setIndividualParameters(INDIV_PARAM_MOTOR, true, ALL_FADERS);
        for (unsigned int f = 0; f < m_faders.size(); ++f) {
            FaderCalibRecord& r = m_faders[f];
            r.isCalibration = true;
            if (isSelected(f)) {
                // A fader that failed aging enters with 5 in both directions, so the move step and
                // the evaluation pass over it.
                r.moveResult[0] = r.moveResult[1] = r.agingErr ? 5 : 0;
                r.targetPosition = (int)STEP;
                r.elementStatus = 0;
            } else {
                r.moveResult[0] = r.moveResult[1] = 1;
            }
        }
        armTimer(POLL_PERIOD_MS, &OrvaneHUICalibration::motorCalibratingTimer);
    } else if (m_phase == PHASE_UPPER_STANDBY) {
        m_direction = 1;
        (void)setIndividualParameters(INDIV_PARAM_MOTOR, false, ALL_FADERS);
        for (FaderCalibRecord& r : m_faders) {
            // Faders with a 2 for the down direction are released as if they had arrived; 0x10
            // lets the next poll take their first step down.
            if (r.moveResult[1] != 2) continue;
            r.moveResult[1] = 0;
            r.elementStatus = 0x10;
        }
        m_phase = PHASE_MOTOR;
        armTimer(POLL_PERIOD_MS, &OrvaneHUICalibration::motorCalibratingTimer);
        return 0;
    } else {
        const unsigned int d = calibDirIndex(m_direction);
        for (unsigned int f = 0; f < m_faders.size(); ++f) {
            FaderCalibRecord& r = m_faders[f];
            if (!isSelected(f)) continue;
            const unsigned int s = r.moveResult[d];
            // The target advances only after an arrival, real or assumed. Without retries the up
            // targets run 24, 48 and so on: 984 is not above 999, so 1008 follows, and reaching
            // that ends the direction.
            if (s == 0 && (r.elementStatus & 0x10)) {
                r.elementStatus = 0;
                r.pollCount = 0;
                if (d == 0) {
                    if (r.targetPosition > 999) {
                        r.moveResult[0] = 1;
                        (void)updateMotorCalibProgress();
                    } else {
                        r.targetPosition += (int)STEP;
                    }
                } else {
                    // A down target of 48 still steps to 24, which is below 25 and ends the
                    // direction when reached.
                    if (r.targetPosition < 25) {
                        r.moveResult[1] = 1;
                        (void)updateMotorCalibProgress();
                    } else {
                        r.targetPosition -= (int)STEP;
                    }
                }
                // The back-off move has ended, so the duty of this direction rises by one before
                // the step is tried again. At DUTY_LIMIT there is nothing left to raise, and the
                // fader is out for both directions.
                if (r.retrying) {
                    r.retrying = 0;
                    unsigned short& duty = d == 0 ? r.upDuty : r.downDuty;
                    if (duty >= DUTY_LIMIT) {
                        r.moveResult[0] = r.moveResult[1] = 5;
                        r.upDuty = r.downDuty = DUTY_LIMIT;
                        (void)setFaderCalibrationResultLed(f, true, false, 0);
                        r.isCalibration = false;
                    } else {
                        ++duty;
                    }
                }
                (void)setIndividualParameters(INDIV_PARAM_MOTOR, false, f);
            } else if (s == 1) {
                r.retrying = 0;
            } else if (s == 3 && r.isCalibration) {
                // Errors in one direction close the other as well, and the cleared isCalibration
                // keeps apply() from storing the duties.
                r.moveResult[0] = r.moveResult[1] = 3;
                (void)setFaderCalibrationResultLed(f, true, false, 0);
                (void)setFaderCalibrationResultLed(f, true, false, 1);
                r.retrying = 0;
                r.isCalibration = false;
            } else if (s == 2 && r.isCalibration) {
                // A timed-out move is not repeated from where the fader stuck: it first goes back
                // by BACK_OFF, and when that move ends the block above raises the duty and steps
                // forward again.
                r.elementStatus = 0;
                r.pollCount = 0;
                r.retrying = 1;
                r.moveResult[d] = 0;
                if (d == 0) {
                    r.targetPosition -= (int)BACK_OFF;
                    // Keeps the back-off target within the travel; the down direction does the
                    // same above 1023.
                    if (r.targetPosition <= 0) r.targetPosition = (int)STANDBY_DOWN;
                } else {
                    r.targetPosition += (int)BACK_OFF;
                    if (r.targetPosition > 1023) r.targetPosition = (int)STANDBY_UP;
                }
                (void)setIndividualParameters(INDIV_PARAM_DRIVE, false, f);
            }
        }
    }
    (void)getDefaultDriveTimeoutInterval(&limit, true);

    // The move step.
    const unsigned int d = calibDirIndex(m_direction);
    // The target is sent again on every poll, also to finished faders, while pollCount measures
    // how long it stays unreached. With a limit of 9, the tenth poll without arrival is the
    // timeout.
    for (unsigned int f = 0; f < m_faders.size(); ++f) {
        FaderCalibRecord& r = m_faders[f];
        if (!isSelected(f) || !r.isCalibration || r.moveResult[d] == 5) continue;
        if (r.element) (void)r.element->setPosition(r.targetPosition, 2, true, first);
        if (++r.pollCount <= limit) continue;
        r.pollCount = 0;
        if (r.moveResult[d] == 1) continue;
        // A back-off move that does not arrive is treated as arrived. A 2 here would only start
        // another back-off, and the duty would not rise.
        if (r.retrying) {
            r.elementStatus = 0x10;
            r.moveResult[d] = 0;
        } else {
            r.elementStatus = 0;
            r.moveResult[d] = 2;
        }
    }

    // The evaluation.
    unsigned int done = 0;
    // One calibrating fader still under way keeps the direction open; failed ones neither block
    // nor count. Results 1, 5 and 0 wait, while 1, 5 and 1 go on.
    for (unsigned int f = 0; f < m_faders.size(); ++f) {
        const FaderCalibRecord& r = m_faders[f];
        if (!isSelected(f)) continue;
        const unsigned int s = r.moveResult[d];
        if (s == 3 || s == 5) continue;
        if (s == 1) {
            ++done;
        } else if (r.isCalibration) {
            return 0;
        }
    }
    // With no finished fader start() aborts on this error. It discards the result of the first
    // call, but the next poll meets the same state and aborts then.
    if (done == 0) return KERR_FAIL;
    // Kept because m_direction becomes 1 in both cases, while the branch below needs the direction
    // just completed.
    const unsigned int finished = d;
    m_direction = 1;
    (void)setIndividualParameters(INDIV_PARAM_DRIVE, false, ALL_FADERS);
    if (finished == 1) {
        (void)moveStandbyPositionAllFader((int)STANDBY_DOWN, 0);
        m_phase = PHASE_LOWER_STANDBY;
        armTimer(1500, &OrvaneHUICalibration::moveStandbyPositionPollingTimer);
    } else {
        (void)moveStandbyPositionAllFader((int)STANDBY_UP, 0);
        m_phase = PHASE_UPPER_STANDBY;
        armTimer(600, &OrvaneHUICalibration::moveStandbyPositionPollingTimer);
    }
    return 0;
}

// The move step of motorCalibration() with a fixed limit of 9 and no evaluation; reacting to the
// results is left to the next poll.
kerr_t OrvaneHUICalibration::moveFaderForMinuteness(bool force) {
    const unsigned int d = calibDirIndex(m_direction);
    for (unsigned int f = 0; f < m_faders.size(); ++f) {
        FaderCalibRecord& r = m_faders[f];
        if (!isSelected(f) || !r.isCalibration || r.moveResult[d] == 5) continue;
        if (r.element) (void)r.element->setPosition(r.targetPosition, 2, true, force);
        if (++r.pollCount <= 9) continue;
        r.pollCount = 0;
        if (r.moveResult[d] == 1) continue;
        r.elementStatus = r.retrying ? 0x10 : 0;
        r.moveResult[d] = r.retrying ? 0 : 2;
    }
    return 0;
}

// Called once per fader and finished direction, so the steps are twice the selected faders. With
// four selected, the third call gives 100 + 3 * 100 / 8 = 137. The cap keeps 200 for the end of
// the run.
kerr_t OrvaneHUICalibration::updateMotorCalibProgress() {
    ++m_motorProgressCount;
    // Counted afresh: the selection may have changed since it was counted.
    unsigned int selected = 0;
    for (const SelKeyEntry& e : m_selList) selected += e.selected ? 1 : 0;
    const unsigned int steps = 2u * (selected ? selected : 1u);
    unsigned int p = (100u + m_motorProgressCount * 100u / steps) & 0xFFu;
    if (p > 198) p = 199;
    return setFaderCalibProgress((unsigned char)p);
}

// Translates one fader's report into the result and status that the next poll acts on. The bits
// are tested in the order 0x10, 0x08, 0x80, so an arrival outranks an error in the same report.
kerr_t OrvaneHUICalibration::updateStatusForMotorCalib(HUISYSTEM::IFaderElement* fader, tagElementState_t*) {
    FaderCalibRecord* r = recordOf(fader);
    if (!r) return KERR_FAIL;
    unsigned int error = 0;
    const unsigned int bits = fader->status(&error);
    if (error != 0) {
        K_DBGBRK();
        return 0;
    }
    if (bits != 0) r->elementStatus = (unsigned short)bits;
    const unsigned int d = calibDirIndex(m_direction);
    unsigned int& result = r->moveResult[d];
    // A fader that failed stays failed whatever it reports.
    const bool closed = result == 1 || result == 5;
    if (bits & 0x10) {
        // Also clears a 2, so a fader that arrives just after its timeout goes on without a
        // back-off.
        if (!closed && result != 3) result = 0;
    } else if (bits & 0x08) {
        // Outside PHASE_MOTOR, as in the standby moves, 0x08 counts as an arrival; during the
        // search it leaves the result alone.
        if (!closed && result != 3 && m_phase != PHASE_MOTOR) {
            r->elementStatus = 0x10;
            result = 0;
        }
    } else if (bits & 0x80) {
        if (closed || result == 3 || r->retrying) return 0;
        // The first error in a direction is handled like an arrival, so the target advances; the
        // second sets 3, and the next poll takes the fader out.
        ++r->errorCount[d];
        if (r->errorCount[d] >= 2) {
            r->elementStatus = 0;
            result = 3;
        } else {
            r->elementStatus = 0x10;
            result = 0;
        }
    } else if (result != 1) {
        r->elementStatus = 0;
    }
    return 0;
}

kerr_t OrvaneHUICalibration::updateStausForFaderMeasSpeed(HUISYSTEM::IFaderElement* fader, tagElementState_t*) {
    FaderCalibRecord* r = recordOf(fader);
    if (!r) return KERR_FAIL;
    unsigned int error = 0;
    const unsigned int bits = fader->status(&error);
    if (error != 0) {
        K_DBGBRK();
        return 0;
    }
    r->elementStatus = (unsigned short)bits;
    unsigned int timeError = 0;
    const unsigned int time = fader->moveTime(&timeError);
    // The time is dropped only when 0x20 is set and reading it failed; the value of the earlier
    // stroke then stays.
    if (!((bits & 0x20) && timeError != 0)) r->moveTime[calibDirIndex(m_direction)] = time;
    return 0;
}

kerr_t OrvaneHUICalibration::moveStandbyPositionAllFader(int position, unsigned char driveMode) {
    const unsigned char mode = (unsigned char)(driveMode | 2);
    const unsigned int d = calibDirIndex(m_direction);
    for (unsigned int f = 0; f < m_faders.size(); ++f) {
        FaderCalibRecord& r = m_faders[f];
        if (!isSelected(f)) continue;
        // In the speed phase only faders that finished the search in the current direction take
        // part, so m_direction and m_phase must be set before the call.
        if (m_phase == PHASE_SPEED && r.moveResult[d] != 1) continue;
        if (r.moveResult[0] == 5 || r.moveResult[1] == 5) continue;
        // No move is commanded, so no report can be awaited: the arrival is entered by hand.
        if (r.targetPosition == position) {
            r.elementStatus = 0x10;
            continue;
        }
        if (r.element) (void)r.element->setPosition(position, mode, true, true);
        r.targetPosition = position;
    }
    return 0;
}

// ------------------------------------------------- speed measurement

kerr_t OrvaneHUICalibration::motorCalibrationPostProcess(bool first) {
    if (first) {
        m_direction = 1;
        m_postCount = 0;
        m_phase = PHASE_SPEED;
        m_speedDone[0] = m_speedDone[1] = false;
        armTimer(1500, &OrvaneHUICalibration::collectionMeasTimer);
        return moveStandbyPositionAllFader(m_direction == 1 ? (int)STANDBY_DOWN : (int)STANDBY_UP, 4);
    }
    // m_postCount numbers the strokes. The first runs down, so even numbers belong to direction 1
    // and odd ones to direction 0.
    const unsigned int n = m_postCount;
    bool changed = false;
    const unsigned int d = calibDirIndex(m_direction);
    if (n == 0) {
        (void)setIndividualParametersPostCalib();
    } else if (!m_speedDone[d]) {
        changed = collectionFaderMeasSpeed();
        // If up stroke 3 changes no duty, both flags are set and down stroke 4 finishes. If the
        // changes go on, stroke 10 ends the measurement. That bound is needed because a slow fader
        // reports a change even at the 100 cap.
        if (changed || d == 1) {
            if (n > 9) m_speedDone[0] = m_speedDone[1] = true;
        } else {
            if (n > 2) m_speedDone[0] = m_speedDone[1] = true;
            changed = false;
        }
    }
    m_postCount = n + 1;
    if (d == 1 && m_speedDone[0] && m_speedDone[1]) {
        finishMotorCalibration();
        return 0;
    }
    m_direction = d ? 0 : 1;
    // n + 1 is even after an up stroke, the only kind that changes duties; the new ones go out
    // before the next move.
    if ((n + 1) % 2 == 0 && changed) (void)setIndividualParametersCollection(INDIV_PARAM_MOTOR, ALL_FADERS);
    return moveStandbyPositionAllFader(m_direction == 1 ? (int)STANDBY_DOWN : (int)STANDBY_UP, 4);
}

// Raises slower faders towards the fastest by one duty step per up stroke; none is slowed down. A
// down stroke compares no times: the down maximum takes over the up maximum, and the result is
// false.
bool OrvaneHUICalibration::collectionFaderMeasSpeed() {
    const unsigned int d = calibDirIndex(m_direction);
    unsigned int fastest = 0xFFFFFFFFu;
    for (unsigned int f = 0; f < m_faders.size(); ++f)
        if (isSelected(f) && m_faders[f].moveResult[d] == 1 && m_faders[f].moveTime[d] < fastest)
            fastest = m_faders[f].moveTime[d];
    bool changed = false;
    for (unsigned int f = 0; f < m_faders.size(); ++f) {
        FaderCalibRecord& r = m_faders[f];
        if (!isSelected(f) || r.moveResult[d] != 1) continue;
        if (d == 1) {
            r.downMaxDuty = r.upMaxDuty;
            continue;
        }
        // fastest is the minimum over these same faders, so the unsigned difference cannot wrap.
        if ((int)(r.moveTime[0] - fastest) <= (int)SPEED_TOLERANCE_MS) continue;
        if (r.upMaxDuty == 0) r.upMaxDuty = 153;
        unsigned int p = convertValueToDuty(calibLow8(r.upMaxDuty)) + 1u;
        if (p > 100) p = 100;
        r.upMaxDuty = convertDutyToValue((unsigned char)p);
        changed = true;
    }
    return changed;
}

// ------------------------------------------------- further operations

kerr_t OrvaneHUICalibration::setMotorCalibrationPosAndTimer(unsigned char direction, int position, int phase,
                                                            unsigned int periodMs, INDIVIDUAL_PARAM_TYPE type,
                                                            TimerCallback callback) {
    m_direction = calibDirIndex(direction);
    (void)setIndividualParameters(type, false, ALL_FADERS);
    // A position of 1024 or more commands no move; faders left at 2 in this direction are released
    // as arrived instead.
    if (position < 1024) {
        (void)moveStandbyPositionAllFader(position, 0);
    } else {
        for (FaderCalibRecord& r : m_faders) {
            if (r.moveResult[m_direction] != 2) continue;
            r.moveResult[m_direction] = 0;
            r.elementStatus = 0x10;
        }
    }
    // Set after the move, so moveStandbyPositionAllFader() still filters by the previous phase.
    m_phase = (unsigned int)phase;
    if (callback) armTimer(periodMs, callback);
    return 0;
}

// True can also mean that all selected faders failed or that none is selected; doneCount is 0 in
// those cases and must be checked too.
bool OrvaneHUICalibration::isSuccessMotorCalibrationFader(unsigned int& doneCount) {
    doneCount = 0;
    const unsigned int d = calibDirIndex(m_direction);
    bool success = true;
    for (unsigned int f = 0; f < m_faders.size(); ++f) {
        if (!isSelected(f)) continue;
        const unsigned int s = m_faders[f].moveResult[d];
        if (s == 3 || s == 5) continue;
        if (s == 1)
            ++doneCount;
        else if (m_faders[f].isCalibration)
            success = false;
    }
    return success;
}

// A fader still moving outranks a retry: true with result 0 means a retry is due while another
// fader is under way, true with 2 that none is. Otherwise result holds the last selected fader's
// value, or stays untouched if none is selected.
bool OrvaneHUICalibration::isRetryMotorCalibrationFader(unsigned int& result) {
    const unsigned int d = calibDirIndex(m_direction);
    bool retryDue = false, pending = false;
    for (unsigned int f = 0; f < m_faders.size(); ++f) {
        if (!isSelected(f)) continue;
        const FaderCalibRecord& r = m_faders[f];
        result = r.moveResult[d];
        if (r.moveResult[d] == 2 || r.retrying) retryDue = true;
        if (r.moveResult[d] == 0 && r.elementStatus == 0) pending = true;
    }
    if (pending) {
        result = 0;
        return retryDue;
    }
    if (!retryDue) return false;
    result = 2;
    return true;
}

kerr_t OrvaneHUICalibration::clearFaderMoveStatus(unsigned int fader) {
    if (fader == ALL_FADERS) {
        for (FaderCalibRecord& r : m_faders) r.moveResult[0] = r.moveResult[1] = 0;
    } else if (fader < m_faders.size()) {
        m_faders[fader].moveResult[0] = m_faders[fader].moveResult[1] = 0;
    }
    return 0;
}

kerr_t OrvaneHUICalibration::stop(CalibrationEventID event) {
    switch (event) {
    case 114:
        (void)stopTimer();
        if (m_progress != 205) (void)setChStripLedOff();
        m_calibType = 0;
        break;
    // Fails all records like the abort, but leaves m_calibType, the phase and the progress as they
    // are.
    case 113:
        (void)stopTimer();
        for (FaderCalibRecord& r : m_faders) {
            r.isLinear = false;
            r.isCalibration = false;
            r.agingErr = true;
        }
        break;
    case 112:
        // start() needs count 0, together with direction 0, to begin aging anew.
        m_adStep = 0;
        m_agingCount = 0;
        break;
    default:
        break;
    }
    return 0;
}

}  // namespace ORVANE
