// The fader application (0xC7): sends the motor faders of one sub-CPU their
// target positions, 23 individual parameters per fader and 19 common
// parameters of the fader controller, and receives their state records
// (position reports, arrivals, move times), which it filters, measures for
// travel logging and hands to the faders' elements (in supervisor mode to a
// diagnostics observer instead).
//
// Calibration: a list of points shared by all faders (fractions of travel x
// 999) and per fader the values sampled at those points (0 to 1023); targets
// and reports are mapped between the two piecewise linearly.
//
// Threads: the exchange runs on the serial reader thread, the setters, the
// filter operations and the element updates on the panel thread; all take
// the shared "AppStack" mutex.
#ifndef UI_PLIO_APP_APPFADER_H
#define UI_PLIO_APP_APPFADER_H

#include <map>
#include <vector>

#include "UI/PLIO/AbstractApp.h"
#include "UI/PLIO/AppPrivateInterfaces.h"

namespace HUISYSTEM {
class AppFaderElement;
}

namespace PLIO {

class IAppFaderDiagnosticsObserver {
public:
    virtual void onFaderEvent(unsigned long long value, unsigned char id, unsigned short target,
                              unsigned short reported, unsigned short moveTime, unsigned short events) = 0;
    virtual ~IAppFaderDiagnosticsObserver() {}
};

class AppFader : public AbstractApp, public AppFader_PrivateInterface {
public:
    enum : unsigned char {
        NoAssign = 0xFF,
        CMD_MOVE = 0x10,
        CMD_INDIVIDUAL = 0x11,
        CMD_COMMON = 0x12,
        CMD_STATE_CHANGED = 0x10,
    };
    enum : unsigned char { SEND_INDIVIDUAL = 0x01, SEND_POSITION = 0x02 };
    // Fader::state
    enum : unsigned char { MOVE_TO_SEND = 0x02, NOTIFY_DUE = 0x04, AWAIT_ARRIVAL = 0x08, MOTOR_TRAVEL = 0x20 };
    enum : unsigned int { INDIV_COUNT = 23, COMMON_COUNT = 19, ARRIVAL_TOLERANCE = 7, CALIBRATION_MARGIN = 6 };

    struct Fader {
        HUISYSTEM::AppFaderElement* element = nullptr;
        unsigned char id = NoAssign;
        unsigned int paramDirty = 0;
        unsigned char params[INDIV_COUNT] = {};
        unsigned char state = 0;
        unsigned short target = 0;
        unsigned char moveMode = 0;
        unsigned short events = 0;
        unsigned short reported = 0;
        unsigned short moveTime = 0;
        std::vector<unsigned short> sampling;
        unsigned short lastLogged = 0xFFFF;
        unsigned int travelState0 = 0;
        unsigned int travelState4 = 0;
    };

    explicit AppFader(unsigned char count);
    ~AppFader() override;

    kerr_t onSyncTimer(unsigned int now) override;
    bool eventReset(bool initial) override;
    bool eventUpdateElement() override;
    bool eventUpdateElementForSupervisor() override;
    bool eventCommunication(unsigned char* out, unsigned long capacity, unsigned long& outLength,
                            const unsigned char* in, unsigned long inLength, unsigned char& status) override;

    // The element adapters' view. Setters answer 0, or an error code for a
    // refusal (supervisor mode, unknown fader, bad block).
    unsigned int resolution() const override { return 1024; }
    kerr_t setPosition(unsigned long id, unsigned int position, bool modeBit) override;
    kerr_t setPosition(unsigned long id, unsigned int position, unsigned char mode, bool awaitArrival) override;
    kerr_t setIndivParam(unsigned long id, unsigned char* params, unsigned char count) override;
    unsigned int position(unsigned long id) const override;
    unsigned long calibrateSamplingCount() const override;
    kerr_t setCalibrateSampling(unsigned long id, unsigned short const* values, unsigned long count) override;
    kerr_t setCalibratePoints(unsigned long id, float const* fractions, unsigned long count) override;

    // Null for id > 254, no free slot or no memory; the existing element
    // for a fader registered already.
    HUISYSTEM::AppFaderElement* getElement(unsigned long id);
    static bool compare(const Fader& a, const Fader& b) { return a.id < b.id; }
    static Fader* findFader(std::vector<Fader>& faders, unsigned char id);

    bool setObserver(IAppFaderDiagnosticsObserver* observer, unsigned long long value);
    bool setPositionForSupervisor(unsigned long id, unsigned int position);
    bool setCommonParam(unsigned short* params, unsigned char byteCount);
    // The parameter set of the extended controller, or of version 1; marks
    // nothing to send.
    void initParam(bool extendedSet);

    // Piecewise-linear mapping from the list `from` to `to` (count points);
    // the margins keep inner positions away from the end values.
    static unsigned short transform(unsigned short x, unsigned short const* from, unsigned short const* to,
                                    unsigned long count, unsigned short fromMargin, unsigned short toMargin);

    // Mask bits name states: 0x04 state 2, 0x08 state 3, 0x80 state 17.
    void addFilter(unsigned short mask);
    void clearFilter(unsigned short mask);
    void clearAllFilter();
    unsigned short getFilter() const;
    void saveFilter();
    void restoreFilter();
    bool isFilterTarget(unsigned char state) const;

    void requestLogging(Fader& fader);

    // For tests and diagnostics.
    unsigned char sendFlags() const;
    unsigned int commonDirty() const;
    unsigned short commonParam(unsigned int index) const;
    const Fader* fader(unsigned char id) const;

private:
    bool eventSendParams(unsigned char* out, unsigned long capacity, unsigned long& outLength);
    bool eventSendFaderParams(unsigned char* out, unsigned long capacity, unsigned long& outLength);
    bool eventSendFaderPosition(unsigned char* out, unsigned long capacity, unsigned long& outLength);
    bool eventRecv(const unsigned char* in, unsigned long inLength);
    const Fader* findConst(unsigned char id) const;

    unsigned char m_SendFlags = 0;
    unsigned int m_CommonDirty = 0;
    unsigned short m_CommonParams[COMMON_COUNT] = {};
    std::vector<Fader> m_Faders;
    unsigned long long m_ObserverValue = 0;
    IAppFaderDiagnosticsObserver* m_Observer = nullptr;
    std::vector<unsigned short> m_Points;
    std::map<unsigned char, bool> m_Filter;
    unsigned short m_SavedFilter = 0;
};

}  // namespace PLIO

#endif
