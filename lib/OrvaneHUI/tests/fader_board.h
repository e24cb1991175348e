// A simulated PNFD board for the fader calibration: nine motor faders, SEL
// keys and strip LEDs registered under "PNFD/" as the sub-CPU registers its
// elements, without the serial link. Faders travel 0 to 1023 on the held
// millisecond clock; each needs a minimum drive value per direction (the
// larger of its block's maximum and minimum power must reach it) and may be
// stuck, dead, slow or report errors instead of arrivals. Every move, block
// and calibration-point call is recorded.
#ifndef ORVANEHUI_TESTS_FADER_BOARD_H
#define ORVANEHUI_TESTS_FADER_BOARD_H

#include <string.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "OrvaneHUI/Diagnostics/OrvaneHUIFaderParam.h"
#include "UI/HUISystem/HUIElement.h"
#include "UI/HUISystem/System/HUIEntity.h"
#include "oswrap/oswrap.h"

namespace faderboard {

inline unsigned int boardNow() {
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    return now;
}

// Observer handling as the board's elements do it: a second observer takes
// the reports over while registered.
class BoardElement : public HUISYSTEM::IUnknownElement {
public:
    kerr_t registerObserver(HUISYSTEM::IHUIElementObserver& o) override {
        first = &o;
        return 0;
    }
    kerr_t unregisterObserver(HUISYSTEM::IHUIElementObserver& o) override {
        if (first == &o) first = nullptr;
        return 0;
    }
    kerr_t registerSecondObserver(HUISYSTEM::IHUIElementObserver& o) override {
        seconds.push_back(&o);
        return 0;
    }
    kerr_t unregisterSecondObserver(HUISYSTEM::IHUIElementObserver& o) override {
        for (size_t i = seconds.size(); i-- > 0;)
            if (seconds[i] == &o) {
                seconds.erase(seconds.begin() + (long)i);
                return 0;
            }
        return (kerr_t)0x80000002;
    }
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

class BoardFader : public BoardElement, public HUISYSTEM::IFaderElement {
public:
    // Per cent of duty each direction needs; 0 moves with any drive.
    unsigned char needUp = 0, needDown = 0;
    bool dead = false;           // never moves
    bool errorReports = false;   // reports 0x80 where it would report an arrival
    unsigned int travelMs = 600; // full travel
    unsigned int slowExtraMs = 0;
    unsigned char fastFromMaxPower = 0;  // the extra time goes once the upward maximum power reaches it

    std::vector<Move> moves;
    std::vector<std::vector<unsigned char>> blocks;
    std::vector<std::vector<float>> points;
    unsigned char params[ORVANE::FADER_INDIV_PARAM_SIZE] = {};
    int current = 0;

    kerr_t queryInterface(const char* name, HUISYSTEM::IHUIElement*& out) override {
        out = strcmp(name, "IFaderElement") == 0 ? static_cast<HUISYSTEM::IFaderElement*>(this) : nullptr;
        return out ? 0 : (kerr_t)0x80000002;
    }
    unsigned int resolution(unsigned int* s) const override { return ok(s, 1024); }
    kerr_t setPosition(int position, unsigned char mode, bool, bool force) override {
        if (position < 0) position = 0;
        if (!force && position == m_Target) return 0;
        moves.push_back({position, mode, force});
        const unsigned int now = boardNow();
        current = currentAt(now);
        m_Target = position;
        m_Moving = false;
        if (position == current) return 1;
        const bool up = position > current;
        const unsigned char power = up ? std::max(params[0], params[6]) : std::max(params[11], params[17]);
        const unsigned char need = ORVANE::OrvaneHUIFaderParam::convertDutyToValue(up ? needUp : needDown);
        if (dead || power < need) return 1;
        m_From = current;
        m_Start = now;
        const int span = position > current ? position - current : current - position;
        m_Duration = travelMs * (unsigned int)span / 1023u;
        if (slowExtraMs && !(fastFromMaxPower && params[0] >= fastFromMaxPower)) m_Duration += slowExtraMs;
        m_Moving = true;
        return 1;
    }
    kerr_t setIndivParameter(unsigned char* block, unsigned char count) override {
        if (!block || count != ORVANE::FADER_INDIV_PARAM_SIZE) return (kerr_t)0x80000000;
        memcpy(params, block, count);
        blocks.emplace_back(block, block + count);
        return 1;
    }
    unsigned int position(unsigned int* s) const override { return ok(s, (unsigned int)m_Target); }
    unsigned int currentPosition(unsigned int* s) const override { return ok(s, (unsigned int)currentAt(boardNow())); }
    unsigned int status(unsigned int* s) const override { return ok(s, m_Status); }
    unsigned int moveTime(unsigned int* s) const override { return ok(s, m_MoveTime); }
    unsigned long calibrateSamplingCount() const override { return 0; }
    kerr_t setCalibrateSampling(const unsigned short*, unsigned long) override { return 0; }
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
        if (!m_Moving || now - m_Start < m_Duration) return;
        m_Moving = false;
        current = m_Target;
        m_Status = errorReports ? 0x80 : 0x30;
        m_MoveTime = m_Duration;
        report(static_cast<HUISYSTEM::IFaderElement&>(*this));
    }
    // A report of the board as it stands (for readings at a point).
    void reportNow(unsigned int bits) {
        m_Status = bits;
        report(static_cast<HUISYSTEM::IFaderElement&>(*this));
    }
    void placeAt(int position) {
        current = m_Target = position;
        m_Moving = false;
    }
    void setReport(unsigned int bits, unsigned int moveTime) {
        m_Status = bits;
        m_MoveTime = moveTime;
    }
    int target() const { return m_Target; }
    // The last block sent, empty when none.
    std::vector<unsigned char> lastBlock() const { return blocks.empty() ? std::vector<unsigned char>() : blocks.back(); }

private:
    static unsigned int ok(unsigned int* s, unsigned int v) {
        if (s) *s = 0;
        return v;
    }
    int currentAt(unsigned int now) const {
        if (!m_Moving || m_Duration == 0) return m_Moving ? m_Target : current;
        const unsigned int t = now - m_Start;
        if (t >= m_Duration) return m_Target;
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
    void press(bool down) {
        pressed = down;
        report(static_cast<HUISYSTEM::ISwitchElement&>(*this));
    }
    bool pressed = false;
};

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
    unsigned short getLedType() override { return 7; }
    kerr_t setFadeInOutSetting(unsigned char, unsigned char) override { return 0; }
    kerr_t setLedBlink(LedBlinkType type, bool) override {
        blink = type;
        return 0;
    }
    kerr_t setLedBrightness(unsigned short, LED_ELEMENT_INDIV_COLOR) override { return 0; }
    kerr_t setLedOnOff(bool, LED_ELEMENT_INDIV_COLOR) override { return 0; }
    kerr_t setLedCtrlGoup(unsigned char) override { return 0; }
    Expression::ColorFormat colour = 0;
    LedBlinkType blink = 0;
};

// The nine strips: index 0 the master strip.
class FaderBoard {
public:
    static const char* stripName(unsigned int i, const char* kind) {
        static std::string names[4][9];
        const int k = strcmp(kind, "Fader") == 0 ? 0 : strcmp(kind, "Sel") == 0 ? 1 : strcmp(kind, "Cue") == 0 ? 2 : 3;
        std::string& n = names[k][i];
        n = std::string(kind) + (i == 0 ? std::string("Master") : std::to_string(i));
        return n.c_str();
    }

    explicit FaderBoard(unsigned int faderCount = 9) {
        for (unsigned int i = 0; i < 9; ++i) {
            if (i < faderCount) add("Fader", i, {&faders[i]});
            add("Sel", i, {&sel[i], &selLed[i]});
            add("Cue", i, {&cue[i]});
            add("On", i, {&on[i]});
        }
    }
    ~FaderBoard() { (void)HUISYSTEM::_unregistElements(HUISYSTEM::HUIString("PNFD")); }

    void advance(unsigned int now) {
        for (BoardFader& f : faders) f.advance(now);
    }

    BoardFader faders[9];
    BoardKey sel[9];
    BoardLed selLed[9];
    BoardLed cue[9];
    BoardLed on[9];

private:
    void add(const char* kind, unsigned int i, const std::vector<HUISYSTEM::IUnknownElement*>& list) {
        (void)HUISYSTEM::_registElements(HUISYSTEM::HUIString("PNFD"), HUISYSTEM::HUIString(stripName(i, kind)), list);
    }
};

}  // namespace faderboard

#endif
