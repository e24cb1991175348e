// The entity of a motor fader with its touch sensor: keeps the fader and a
// parameter (slot 0) in step both ways. A parameter change drives the
// motor and the next report of the fader is taken as its echo (unless the
// knob is touched: a held fader reports the hand); a hand
// movement writes the parameter with this fader's origin byte, unless the
// listener vetoes it or a default position holds the fader, in which case
// the fader is driven back one second after the last report. An input lock
// (slot 2) ignores the fader, a guard mode holds a fader whose motor is
// blocked, and the travel of hand and motor is counted in odometers (slots
// 3 and 4) that the device-health store keeps as well.
//
// Positions are in the parameter's scale (0 to resolution - 1); the
// position library converts them to the fader's own scale per strip.
//
// Threads: the panel thread only.
#ifndef UI_HUIENTITY_HUIFADER_H
#define UI_HUIENTITY_HUIFADER_H

#include "UI/HUISystem/HUIElement.h"
#include "UI/HUISystem/System/HUIEntity.h"
#include "UI/HUISystem/System/HUIListeners.h"
#include "UI/HUISystem/System/ParameterAccessor.h"
#include "klib/KVariant.h"

namespace Expression {
class IExpression;
}

namespace HUISYSTEM {

// The per-strip conversion between the parameter's position scale and the
// fader's; the panel logic implements it.
class IFaderPositionLib {
public:
    virtual kerr_t initializeLibrary(unsigned char* data, unsigned int size) = 0;
    virtual unsigned short internalDataToFader(int linear, int index, unsigned short value) = 0;
    virtual unsigned short faderDataToInternal(int linear, int index, unsigned short value) = 0;
    virtual kerr_t setFaderADSurveyData(int index, unsigned short const* points) = 0;
    virtual ~IFaderPositionLib() {}
};

class HUIFader : public HUIEntity {
public:
    enum : unsigned int { SLOT_VALUE = 0, SLOT_INPUT_LOCK = 2, SLOT_FADER_ODOMETER = 3, SLOT_MOTOR_ODOMETER = 4 };
    enum : unsigned int { MASTER_STRIP = 8, RETURN_DELAY_MS = 1000, ODOMETER_UNIT = 10240 };
    enum : unsigned int { V2I_FADER_TRAVEL = 148, V2I_MOTOR_TRAVEL = 149, V2I_SOURCE_PANEL = 255 };
    // Status bits of a report (the fader application's event bits).
    enum : unsigned short { GUARD_TRIGGER = 0x04, NOT_A_MOVEMENT = 0x10C };
    enum : unsigned char { MOVE_MODE = 2 };

    explicit HUIFader(HUIView* view);
    ~HUIFader() override;

    kerr_t update(bool reload, bool whole, UpdateFactor factor) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t onTimer(unsigned int id, unsigned int count) override;
    kerr_t reset() override;
    kerr_t elementsMoved(const std::vector<IUnknownElement*>& elements) override;
    kerr_t updateElement(IHUIElement& element) override;
    kerr_t requestLogging(IHUIElement& element) override;

    void setEventListener(IHUIFaderEventListener* listener) { m_Listener = listener; }
    kerr_t setFaderPositionLib(IFaderPositionLib* library);
    kerr_t setChStripNo(unsigned int strip, unsigned char origin);
    kerr_t setInputLockFlagAddress(HUIString& address);
    kerr_t setFaderOdometerAddress(const char* name);
    kerr_t setDefaultPosition(unsigned int position);
    kerr_t setDefaultMMSPosition(const KVariant& value);
    kerr_t clearDefaultPosition();
    void setTimeOutCancel(bool on) { m_TimeOutCancel = on; }
    // Hand movements are taken rounded down to even positions (a DAW
    // track's fader, whose remote counts in steps of two).
    void setEvenPositionMode(bool on) { m_EvenPosition = on; }
    bool isEvenPositionMode() const { return m_EvenPosition; }
    void setFaderGuardMode(bool on) {
        m_GuardMode = on;
        m_GuardEngaged = false;
    }

    // The owner moves the fader: the parameter follows.
    kerr_t setPosition(unsigned int position);
    unsigned int position() const { return m_Position; }
    unsigned int resolution() const { return m_Resolution; }
    bool isTouched() const { return m_Touched; }
    bool isInputLocked() const { return m_InputLock; }
    bool isGuardEngaged() const { return m_GuardEngaged; }
    unsigned int odometerIndex() const { return m_OdometerIndex; }
    unsigned char origin() const { return m_Origin; }
    // The value the fader's current position stands for.
    kerr_t getCurrentValue(KVariant& out) const;
    kerr_t getNominalPosition(unsigned int& out);

    bool isUpdateMMSMemory(ModelFramework::IModelData* data, const Expression::IExpression* expression,
                           unsigned int position);
    kerr_t internalValueToMemoryValue(ModelFramework::IModelData* data, const Expression::IExpression* expression,
                                      unsigned int position, KVariant& out);
    kerr_t memoryValueToInternalValue(ModelFramework::IModelData* data, const Expression::IExpression* expression,
                                      KVariant& value, unsigned int& out);

    kerr_t touchSensed(ITouchElement& touch);

private:
    // Library index: strip 0 to 7 gives 1 to 8, the master 0; -1 invalid.
    int libraryIndex() const;
    unsigned int toFader(unsigned int position) const;
    kerr_t faderMoved(IFaderElement& fader);
    void restartReturnTimer();
    void stopReturnTimer();
    void restoreOdometer(unsigned int slot, unsigned int id);
    kerr_t setV2iValue(unsigned int id, unsigned int a, unsigned int b, unsigned int value);
    unsigned int positionOf(const KVariant& value, ModelFramework::IModelData* data,
                            const Expression::IExpression* expression) const;

    IFaderElement* m_Fader = nullptr;
    ITouchElement* m_Touch = nullptr;
    unsigned int m_Resolution = 2;
    unsigned int m_Position = 0;
    bool m_Touched = false;
    IHUIFaderEventListener* m_Listener = nullptr;
    unsigned char m_Origin = 0;
    unsigned int m_EchoCount = 0;
    bool m_TimerArmed = false;
    unsigned int m_TimerId = 0x10000000;
    IFaderPositionLib* m_Library = nullptr;
    unsigned int m_Strip = 0;
    bool m_InputLock = false;
    unsigned int m_OdometerIndex = 0;
    bool m_DefaultSet = false;
    unsigned int m_DefaultPosition = 0;
    bool m_TimeOutCancel = false;
    bool m_GuardMode = false;
    bool m_GuardEngaged = false;
    bool m_EvenPosition = false;
    // Every report converts through the parameter's attributes.
    mutable ParameterAccessor::AttributeCache m_Attributes;
};

}  // namespace HUISYSTEM

#endif
