// What the owners of panel entities implement to hear from them; the
// entities themselves live above this library.
#ifndef UI_HUISYSTEM_SYSTEM_HUILISTENERS_H
#define UI_HUISYSTEM_SYSTEM_HUILISTENERS_H

#include "ModelFramework/IModelData.h"
#include "klib/klib_status.h"

namespace HUISYSTEM {

class HUISwitch;
class HUIFader;
class HUIEncoder;

class IHUISwitchEventListener {
public:
    enum SwitchReason : int { REASON_STATE = 0, REASON_PRESSED = 1, REASON_RELEASED = 2 };
    virtual kerr_t entityChanged(const HUISwitch& entity, SwitchReason reason) = 0;
    virtual ~IHUISwitchEventListener() {}
};

class IHUISwitchTimerObserver {
public:
    virtual kerr_t onTimerOfSwitch(HUISwitch* entity) = 0;
    virtual ~IHUISwitchTimerObserver() {}
};

class IHUISwitchModelValueChangedObserver {
public:
    virtual kerr_t modelChanged(HUISwitch* entity, unsigned int slot, const ModelFramework::IModelData& data) = 0;
    virtual ~IHUISwitchModelValueChangedObserver() {}
};

class IHUIFaderEventListener {
public:
    enum FaderReason : int { REASON_VALUE = 0, REASON_TOUCH = 1, REASON_GUARD = 2 };
    virtual kerr_t entityChanged(const HUIFader& entity, FaderReason reason) = 0;
    // Asked before a hand movement is applied; true in veto refuses it.
    virtual kerr_t faderMoved(const HUIFader& entity, bool& veto) = 0;
    virtual ~IHUIFaderEventListener() {}
};

class IHUIEncoderEventListener {
public:
    enum EncoderReason : int { REASON_TURNED = 0, REASON_PUSHED = 1, REASON_RELEASED = 2, REASON_TOUCH = 3 };
    virtual kerr_t entityChanged(const HUIEncoder& entity, EncoderReason reason) = 0;
    virtual ~IHUIEncoderEventListener() {}
};

}  // namespace HUISYSTEM

#endif
