// Simulated panel boards without the serial link, registered as the
// sub-CPU registers its elements. FaderBoard: the fader calibration's PNFD
// board, nine motor faders, SEL keys and strip LEDs under "PNFD/".
// AssignedBoard: every element of an assignment table under a board name
// ("PNFD" with gPNFD_Assign, "PNFD8_4" with gPNFD8_Assign), with keys,
// knobs, LEDs and LCDs that record what they are told. Faders travel 0 to
// 1023 on the held millisecond clock; each needs a minimum drive value per
// direction (the larger of its block's maximum and minimum power must reach
// it) and may be stuck, dead, slow or report errors instead of arrivals.
// Every move, block and calibration-point call is recorded.
#ifndef ORVANEHUI_TESTS_FADER_BOARD_H
#define ORVANEHUI_TESTS_FADER_BOARD_H

#include <string.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "OrvaneHUI/Diagnostics/OrvaneHUIFaderParam.h"
#include "OrvaneHUI/OrvaneHUIElementsAssign.h"
#include "UI/HUISystem/HUIElement.h"
#include "UI/HUISystem/System/HUIEntity.h"
#include "oswrap/oswrap.h"

namespace faderboard {

// Start value 0 is what callers get if the clock call stores nothing; its return code is dropped.
// Fader moves are timed from this reading, so the time a test passes to advance() has to come from
// the same millisecond clock.
inline unsigned int boardNow() {
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    return now;
}

// Observer handling as the board's elements do it: a second observer takes
// the reports over while registered.
class BoardElement : public HUISYSTEM::IUnknownElement {
public:
    // Replaces any earlier first observer without an error. The element keeps only the address, so
    // an observer has to unregister before it is destroyed.
    kerr_t registerObserver(HUISYSTEM::IHUIElementObserver& o) override {
        first = &o;
        return 0;
    }
    // Clears the slot only when this observer still holds it, so a late unregister cannot remove
    // its successor. The answer is 0 in both cases.
    kerr_t unregisterObserver(HUISYSTEM::IHUIElementObserver& o) override {
        if (first == &o) first = nullptr;
        return 0;
    }
    kerr_t registerSecondObserver(HUISYSTEM::IHUIElementObserver& o) override {
        seconds.push_back(&o);
        return 0;
    }
    kerr_t unregisterSecondObserver(HUISYSTEM::IHUIElementObserver& o) override {
        // Searches from the newest entry, so an observer registered twice loses its latest
        // registration first. The test i-- > 0 lets the unsigned index reach 0 without wrapping.
        for (size_t i = seconds.size(); i-- > 0;)
            if (seconds[i] == &o) {
                seconds.erase(seconds.begin() + (long)i);
                return 0;
            }
        return (kerr_t)0x80000002;
    }
    // Tells exactly one observer, or none: the newest second observer, else the first. Removing
    // the newest second hands the reports back to the one registered before it, or to the first
    // when none is left. Callers pass themselves as self because this base does not know their
    // element interface.
    void report(HUISYSTEM::IHUIElement& self) {
        if (!seconds.empty())
            (void)seconds.back()->elementStateChanged(self);
        else if (first)
            (void)first->elementStateChanged(self);
    }
    HUISYSTEM::IHUIElementObserver* first = nullptr;
    std::vector<HUISYSTEM::IHUIElementObserver*> seconds;
};

struct Move {
    int position;
    unsigned char mode;
    bool force;
};

// A move is calculated, not stepped: setPosition() fixes its start, target and duration,
// currentAt() interpolates on demand, and advance() turns a finished move into a report. There is
// no timer inside, so an arrival is reported only when the test calls advance().
class BoardFader : public BoardElement, public HUISYSTEM::IFaderElement {
public:
    // Per cent of duty each direction needs; 0 moves with any drive.
    unsigned char needUp = 0, needDown = 0;
    bool dead = false;           // never moves
    bool errorReports = false;   // reports 0x80 where it would report an arrival
    unsigned int arrivalStatus = 0x30;  // an arrival with its travel time
    unsigned int travelMs = 600; // full travel
    // Added whole to each move that starts, whatever its distance, unless fastFromMaxPower cancels
    // it.
    unsigned int slowExtraMs = 0;
    // At 0 the extra time is never cancelled.
    unsigned char fastFromMaxPower = 0;  // the extra time goes once the upward maximum power reaches it

    std::vector<Move> moves;
    std::vector<std::vector<unsigned char>> blocks;
    std::vector<std::vector<float>> points;
    // The last block accepted, zeros until then. Moves read bytes 0 and 6 for upward power, 11 and
    // 17 for downward.
    unsigned char params[ORVANE::FADER_INDIV_PARAM_SIZE] = {};
    // The resting position. While a move runs it still holds the starting point; currentPosition()
    // gives the travelled one.
    int current = 0;

    // On an unknown name out is set to null as well as the error being returned, so a stale
    // pointer does not survive a failed query.
    kerr_t queryInterface(const char* name, HUISYSTEM::IHUIElement*& out) override {
        out = strcmp(name, "IFaderElement") == 0 ? static_cast<HUISYSTEM::IFaderElement*>(this) : nullptr;
        return out ? 0 : (kerr_t)0x80000002;
    }
    unsigned int resolution(unsigned int* s) const override { return ok(s, 1024); }
    kerr_t setPosition(int position, unsigned char mode, bool, bool force) override {
        // Clamped before the comparison below, so -5 counts as a repeat when the target is already
        // 0. There is no upper clamp here.
        if (position < 0) position = 0;
        // Repeats are judged against the target, not the real position: a fader that never moved
        // ignores the same request until it is forced. Ignored requests return 0 and are not
        // recorded; accepted ones return 1.
        if (!force && position == m_Target) return 0;
        moves.push_back({position, mode, force});
        const unsigned int now = boardNow();
        // Must come before m_Target changes, because currentAt() interpolates towards the old
        // target. A move interrupted halfway therefore continues from where the fader had got to.
        current = currentAt(now);
        m_Target = position;
        // Ends the old move first, so the early returns below leave the fader resting at the point
        // just calculated.
        m_Moving = false;
        // Already there: the request is accepted but no arrival will be reported.
        if (position == current) return 1;
        const bool up = position > current;
        const unsigned char power = up ? std::max(params[0], params[6]) : std::max(params[11], params[17]);
        const unsigned char need = ORVANE::OrvaneHUIFaderParam::convertDutyToValue(up ? needUp : needDown);
        // A dead or underpowered fader still answers 1 and keeps the new target. The caller sees
        // no refusal, only a position that stays put and an arrival that never comes.
        if (dead || power < need) return 1;
        m_From = current;
        m_Start = now;
        const int span = position > current ? position - current : current - position;
        // Time is proportional to distance, in whole milliseconds: with 600 ms full travel, a span
        // of 512 takes 600 * 512 / 1023 = 300. A span of 1 gives 0, so that move is due at the
        // next advance().
        m_Duration = travelMs * (unsigned int)span / 1023u;
        if (slowExtraMs && !(fastFromMaxPower && params[0] >= fastFromMaxPower)) m_Duration += slowExtraMs;
        m_Moving = true;
        return 1;
    }
    // A null block or a wrong size is refused before anything is stored or recorded. An accepted
    // block affects the next setPosition(); a move already running keeps its duration.
    kerr_t setIndivParameter(unsigned char* block, unsigned char count) override {
        if (!block || count != ORVANE::FADER_INDIV_PARAM_SIZE) return (kerr_t)0x80000000;
        memcpy(params, block, count);
        blocks.emplace_back(block, block + count);
        return 1;
    }
    // Answers the requested target, even for a fader that is stuck or still travelling;
    // currentPosition() answers where it is.
    unsigned int position(unsigned int* s) const override { return ok(s, (unsigned int)m_Target); }
    unsigned int currentPosition(unsigned int* s) const override { return ok(s, (unsigned int)currentAt(boardNow())); }
    unsigned int status(unsigned int* s) const override { return ok(s, m_Status); }
    unsigned int moveTime(unsigned int* s) const override { return ok(s, m_MoveTime); }
    unsigned long calibrateSamplingCount() const override { return 0; }
    kerr_t setCalibrateSampling(const unsigned short*, unsigned long) override { return 0; }
    // Copies the points, so the caller's array may go afterwards; p must hold count values.
    kerr_t setCalibratePoints(const float* p, unsigned long count) override {
        points.emplace_back(p, p + count);
        return 0;
    }
    kerr_t getLoggingInfo(FADER_MOVED_REASON& reason, unsigned int& travel) const override {
        reason = REASON_NONE;
        travel = 0;
        return 0;
    }

    // Delivers an arrival that is due.
    void advance(unsigned int now) {
        // The unsigned difference stays right when the millisecond count wraps during a move.
        if (!m_Moving || now - m_Start < m_Duration) return;
        // The new state is complete before the report goes out, so an observer may read it or
        // start the next move from inside the callback without having that move overwritten.
        m_Moving = false;
        current = m_Target;
        // An error report changes only the status; the fader still ends on its target.
        m_Status = errorReports ? 0x80 : arrivalStatus;
        // The calculated duration, not the time until advance() was called: a 300 ms move noticed
        // after 310 ms reports 300.
        m_MoveTime = m_Duration;
        report(static_cast<HUISYSTEM::IFaderElement&>(*this));
    }
    // A report of the board as it stands (for readings at a point).
    void reportNow(unsigned int bits) {
        m_Status = bits;
        report(static_cast<HUISYSTEM::IFaderElement&>(*this));
    }
    // Puts the fader down without a report or a recorded move and cancels a running one. The
    // target follows, so an unforced setPosition() to the same place is then ignored.
    void placeAt(int position) {
        current = m_Target = position;
        m_Moving = false;
    }
    // Prepares what status() and moveTime() answer without telling an observer. The next arrival
    // overwrites both.
    void setReport(unsigned int bits, unsigned int moveTime) {
        m_Status = bits;
        m_MoveTime = moveTime;
    }
    int target() const { return m_Target; }
    // The last block sent, empty when none.
    std::vector<unsigned char> lastBlock() const {
        return blocks.empty() ? std::vector<unsigned char>() : blocks.back();
    }

private:
    // Shared by the readings: each reports success through s when the caller supplies it.
    static unsigned int ok(unsigned int* s, unsigned int v) {
        if (s) *s = 0;
        return v;
    }
    int currentAt(unsigned int now) const {
        // Handles the resting fader and the move of zero duration, which would otherwise divide by
        // zero below.
        if (!m_Moving || m_Duration == 0) return m_Moving ? m_Target : current;
        const unsigned int t = now - m_Start;
        // The position reaches the target by the clock alone, possibly before advance() has
        // reported the arrival.
        if (t >= m_Duration) return m_Target;
        // Signed arithmetic, since a downward move has a negative difference. From 1023 to 0 in
        // 600 ms, at 150 ms: 1023 + (-1023 * 150 / 600) = 1023 - 255 = 768.
        return m_From + (m_Target - m_From) * (int)t / (int)m_Duration;
    }

    int m_Target = 0;
    int m_From = 0;
    unsigned int m_Start = 0;
    unsigned int m_Duration = 0;
    bool m_Moving = false;
    unsigned int m_Status = 0;
    unsigned int m_MoveTime = 0;
};

class BoardKey : public BoardElement, public HUISYSTEM::ISwitchElement {
public:
    kerr_t queryInterface(const char* name, HUISYSTEM::IHUIElement*& out) override {
        out = strcmp(name, "ISwitchElement") == 0 ? static_cast<HUISYSTEM::ISwitchElement*>(this) : nullptr;
        return out ? 0 : (kerr_t)0x80000002;
    }
    bool isConducted(unsigned int* s) const override {
        if (s) *s = 0;
        return pressed;
    }
    unsigned int timestamp(unsigned int* s) const override {
        if (s) *s = 0;
        return 0;
    }
    // Stores the state before reporting, so an observer that asks isConducted() in its callback
    // gets the new one. A repeated press(true) is reported again.
    void press(bool down) {
        pressed = down;
        report(static_cast<HUISYSTEM::ISwitchElement&>(*this));
    }
    bool pressed = false;
};

// Colour and blink type keep only the last value set, while brightness and on/off calls are logged
// in order in one list, so a test can check their sequence across both kinds.
class BoardLed : public BoardElement, public HUISYSTEM::ILEDElement {
public:
    kerr_t queryInterface(const char* name, HUISYSTEM::IHUIElement*& out) override {
        out = strcmp(name, "ILEDElement") == 0 ? static_cast<HUISYSTEM::ILEDElement*>(this) : nullptr;
        return out ? 0 : (kerr_t)0x80000002;
    }
    kerr_t setColor(const Expression::ColorFormat& c) override {
        colour = c;
        return 0;
    }
    Expression::ColorFormat color(unsigned int* s) const override {
        if (s) *s = 0;
        return colour;
    }
    unsigned short getLedType() override { return type; }
    kerr_t setFadeInOutSetting(unsigned char, unsigned char) override { return 0; }
    kerr_t setLedBlink(LedBlinkType t, bool) override {
        blink = t;
        return 0;
    }
    kerr_t setLedBrightness(unsigned short level, LED_ELEMENT_INDIV_COLOR c) override {
        calls.push_back({'b', (int)level, (int)c});
        return 0;
    }
    kerr_t setLedOnOff(bool on, LED_ELEMENT_INDIV_COLOR c) override {
        calls.push_back({'o', on ? 1 : 0, (int)c});
        return 0;
    }
    kerr_t setLedCtrlGoup(unsigned char) override { return 0; }
    // A brightness ('b') or on/off ('o') call with its colour element.
    struct Call {
        char kind;
        int value;
        int colour;
        bool operator==(const Call& o) const { return kind == o.kind && value == o.value && colour == o.colour; }
    };
    Expression::ColorFormat colour = 0;
    LedBlinkType blink = 0;
    unsigned short type = 7;
    std::vector<Call> calls;
};

class BoardEncoder : public BoardElement, public HUISYSTEM::IEncoderElement {
public:
    kerr_t queryInterface(const char* name, HUISYSTEM::IHUIElement*& out) override {
        out = strcmp(name, "IEncoderElement") == 0 ? static_cast<HUISYSTEM::IEncoderElement*>(this) : nullptr;
        return out ? 0 : (kerr_t)0x80000002;
    }
    int round(unsigned int* s) const override {
        if (s) *s = 0;
        return 0;
    }
    int lastticks(unsigned int* s) const override {
        if (s) *s = 0;
        return ticks;
    }
    unsigned int lastspeed(unsigned int* s) const override {
        if (s) *s = 0;
        return speed;
    }
    kerr_t getLoggingInfo(unsigned int& count) const override {
        count = 0;
        return 0;
    }
    // Replaces the ticks instead of adding them up: turn(2) followed by turn(-1) leaves
    // lastticks() at -1. Each call makes one report.
    void turn(int t, unsigned int s = 1) {
        ticks = t;
        speed = s;
        report(static_cast<HUISYSTEM::IEncoderElement&>(*this));
    }
    int ticks = 0;
    unsigned int speed = 0;
};

class BoardLcd : public BoardElement, public HUISYSTEM::ILcdcElement {
public:
    kerr_t queryInterface(const char* name, HUISYSTEM::IHUIElement*& out) override {
        out = strcmp(name, "ILcdcElement") == 0 ? static_cast<HUISYSTEM::ILcdcElement*>(this) : nullptr;
        return out ? 0 : (kerr_t)0x80000002;
    }
    // The newest level recorded, or 0 before the first one is set.
    unsigned char getLcdBrigntness() const override { return levels.empty() ? 0 : levels.back(); }
    kerr_t setLcdBrightness(unsigned char level) override {
        levels.push_back(level);
        return 0;
    }
    std::vector<unsigned char> levels;
};

// Every element of an assignment table under a board name: keys with their
// LEDs, LEDs, knobs with their push switches, faders, meter parts and LCDs.
class AssignedBoard {
public:
    // The table is only read here; the elements are built from it and registered one name at a
    // time. Keys and LEDs from different sections share the by-name maps, so if a name recurs
    // there, the lookup gives the last one created. A null section is skipped whatever its count
    // says.
    AssignedBoard(const char* board, const ORVANE::HUIElementsAssign& assign) : m_Board(board) {
        using ORVANE::HUI_ASSIGN_NONE;
        // One used entry out of three is enough for an LED. The reference to an array of exactly
        // three keeps the fixed indexes within bounds.
        auto hasLed = [](const unsigned short (&led)[3]) {
            return led[0] != HUI_ASSIGN_NONE || led[1] != HUI_ASSIGN_NONE || led[2] != HUI_ASSIGN_NONE;
        };
        for (unsigned int i = 0; assign.leds && i < assign.ledCount; ++i)
            add(assign.leds[i].name, {newLed(assign.leds[i].name, assign.leds[i].ledType)});
        for (unsigned int i = 0; assign.switches && i < assign.switchCount; ++i) {
            const ORVANE::HUISwitchAssign& r = assign.switches[i];
            std::vector<HUISYSTEM::IUnknownElement*> list = {newKey(r.name)};
            // The LED joins its key under the same name. With three unused entries only the key is
            // registered.
            if (hasLed(r.led)) list.push_back(newLed(r.name, r.ledType));
            add(r.name, list);
        }
        for (unsigned int i = 0; assign.encoders && i < assign.encoderCount; ++i) {
            const char* name = assign.encoders[i].name;
            m_Encoders.emplace_back();
            m_EncoderByName[name] = &m_Encoders.back();
            // One name covers the knob and its push switch, so encoder(name) and key(name) both
            // find something. The third slot is handed over empty.
            add(name, {&m_Encoders.back(), newKey(name), nullptr});
        }
        for (unsigned int i = 0; assign.faders && i < assign.faderCount; ++i) {
            const char* name = assign.faders[i].name;
            m_Faders.emplace_back();
            m_FaderByName[name] = &m_Faders.back();
            add(name, {&m_Faders.back(), nullptr});
        }
        for (unsigned int i = 0; assign.meters && i < assign.meterCount; ++i)
            for (unsigned int p = 0; p < assign.meters[i].partCount && p < ORVANE::HUI_METER_PARTS; ++p) {
                const ORVANE::HUIMeterPartAssign& part = assign.meters[i].parts[p];
                add(part.name, {newLed(part.name, part.ledType)});
            }
        for (unsigned int i = 0; assign.lcds && i < assign.lcdCount; ++i) {
            const char* name = assign.lcds[i].name;
            m_Lcds.emplace_back();
            m_LcdByName[name] = &m_Lcds.back();
            add(name, {&m_Lcds.back()});
        }
    }
    // Runs before the members are destroyed, so the board is unregistered while its elements still
    // exist.
    ~AssignedBoard() { (void)HUISYSTEM::_unregistElements(HUISYSTEM::HUIString(m_Board)); }
    // A copy's maps would point into the original's elements, and its destructor would unregister
    // the same board name a second time.
    AssignedBoard(const AssignedBoard&) = delete;
    AssignedBoard& operator=(const AssignedBoard&) = delete;

    // The element of a name, null when the board has none.
    BoardKey* key(const std::string& name) { return find(m_KeyByName, name); }
    BoardLed* led(const std::string& name) { return find(m_LedByName, name); }
    BoardFader* fader(const std::string& name) { return find(m_FaderByName, name); }
    BoardEncoder* encoder(const std::string& name) { return find(m_EncoderByName, name); }
    BoardLcd* lcd(const std::string& name) { return find(m_LcdByName, name); }
    std::deque<BoardFader>& faders() { return m_Faders; }
    std::deque<BoardLed>& leds() { return m_Leds; }

    void advance(unsigned int now) {
        for (BoardFader& f : m_Faders) f.advance(now);
    }

private:
    // Looks up without operator[], which would add a null entry for an unknown name.
    template <typename T>
    static T* find(std::map<std::string, T*>& by, const std::string& name) {
        auto it = by.find(name);
        return it == by.end() ? nullptr : it->second;
    }
    BoardKey* newKey(const char* name) {
        m_Keys.emplace_back();
        m_KeyByName[name] = &m_Keys.back();
        return &m_Keys.back();
    }
    BoardLed* newLed(const char* name, unsigned short type) {
        m_Leds.emplace_back();
        // Set before the LED is handed back for registration, so it is registered with its table
        // type instead of the default.
        m_Leds.back().type = type;
        m_LedByName[name] = &m_Leds.back();
        return &m_Leds.back();
    }
    void add(const char* name, const std::vector<HUISYSTEM::IUnknownElement*>& list) {
        (void)HUISYSTEM::_registElements(HUISYSTEM::HUIString(m_Board), HUISYSTEM::HUIString(name), list);
    }

    std::string m_Board;
    // Deques: the registered element addresses stay put.
    std::deque<BoardKey> m_Keys;
    std::deque<BoardLed> m_Leds;
    std::deque<BoardEncoder> m_Encoders;
    std::deque<BoardFader> m_Faders;
    std::deque<BoardLcd> m_Lcds;
    std::map<std::string, BoardKey*> m_KeyByName;
    std::map<std::string, BoardLed*> m_LedByName;
    std::map<std::string, BoardEncoder*> m_EncoderByName;
    std::map<std::string, BoardFader*> m_FaderByName;
    std::map<std::string, BoardLcd*> m_LcdByName;
};

// The nine strips: index 0 the master strip.
class FaderBoard {
public:
    // Builds names such as "SelMaster" for ("Sel", 0) and "Cue4" for ("Cue", 4). The text lives in
    // a static table, so the pointer outlasts the call, until the same slot is built again. Kinds
    // other than Fader, Sel and Cue share the last row; i must be below 9.
    static const char* stripName(unsigned int i, const char* kind) {
        static std::string names[4][9];
        const int k = strcmp(kind, "Fader") == 0 ? 0 : strcmp(kind, "Sel") == 0 ? 1 : strcmp(kind, "Cue") == 0 ? 2 : 3;
        std::string& n = names[k][i];
        n = std::string(kind) + (i == 0 ? std::string("Master") : std::to_string(i));
        return n.c_str();
    }

    explicit FaderBoard(unsigned int faderCount = 9) {
        for (unsigned int i = 0; i < 9; ++i) {
            // Only the first faderCount faders are registered: 5 gives FaderMaster and Fader1 to
            // Fader4. The other objects exist but are not on the board, while keys and LEDs are
            // registered for nine strips regardless.
            if (i < faderCount) add("Fader", i, {&faders[i]});
            add("Sel", i, {&sel[i], &selLed[i]});
            add("Cue", i, {&cue[i]});
            add("On", i, {&on[i]});
        }
    }
    // As with AssignedBoard, the registration goes before the element arrays do.
    ~FaderBoard() { (void)HUISYSTEM::_unregistElements(HUISYSTEM::HUIString("PNFD")); }

    // Moves due at the same time report in strip order, master first.
    void advance(unsigned int now) {
        for (BoardFader& f : faders) f.advance(now);
    }

    BoardFader faders[9];
    BoardKey sel[9];
    BoardLed selLed[9];
    BoardLed cue[9];
    BoardLed on[9];

private:
    // The board name is fixed, and strip i of a kind gets the name that stripName() builds, so a
    // test can use that function to look up the same element.
    void add(const char* kind, unsigned int i, const std::vector<HUISYSTEM::IUnknownElement*>& list) {
        (void)HUISYSTEM::_registElements(HUISYSTEM::HUIString("PNFD"), HUISYSTEM::HUIString(stripName(i, kind)), list);
    }
};

}  // namespace faderboard

#endif
