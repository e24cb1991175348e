// The encoder speed model's constants: a report's clicks count 1/TimeConstant
// and the speed before it decays by Impulse[ms since the last report], e^(-n/400)
// to six places; differences of ImpulseLength ms or more forget it.
#ifndef UI_HUISYSTEM_HUIIMPULSE_H
#define UI_HUISYSTEM_HUIIMPULSE_H

namespace HUISYSTEM {

constexpr float TimeConstant = 2.5f;
constexpr unsigned long long ImpulseLength = 8192;
extern const float Impulse[ImpulseLength];

}  // namespace HUISYSTEM

#endif
