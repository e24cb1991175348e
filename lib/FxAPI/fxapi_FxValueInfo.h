// What a raw effect value shows: its text and the number behind it, either
// computed (raw × scale + offset) or looked up in a constant table whose row
// i belongs to raw value i. All objects are constant and process-wide.
#ifndef FXAPI_FXVALUEINFO_H
#define FXAPI_FXVALUEINFO_H

#include <stdint.h>

#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace FXAPI {

struct FxValueInfo {
    char text[32];  // always terminated
    double value;
};

struct ConstFxValueInfo {
    const char* text;
    double value;
};

class IGetFxValueInfo {
public:
    // 0, or 0x80000000 with an empty text and the value 0.
    virtual kerr_t get(FxValueInfo& out, const KVariant& raw) const = 0;

protected:
    ~IGetFxValueInfo() {}
};

class GetFxValueInfo_Step : public IGetFxValueInfo {
public:
    // A null format prints nothing.
    constexpr GetFxValueInfo_Step(const char* format, double scale, double offset)
        : m_Format(format != nullptr ? format : ""), m_Scale(scale), m_Offset(offset) {}
    kerr_t get(FxValueInfo& out, const KVariant& raw) const override;
    // The one raw value whose number the text may show (the text read as a
    // number and scaled back), or false when it reads as none. Whether that
    // raw value really shows the text is the caller's check.
    bool candidate(const char* text, uint32_t size, int64_t& raw) const;

private:
    const char* m_Format;
    double m_Scale;
    double m_Offset;
};

class GetFxValueInfo_Table : public IGetFxValueInfo {
public:
    constexpr GetFxValueInfo_Table(const ConstFxValueInfo* rows, uint32_t count) : m_Rows(rows), m_Count(count) {}
    kerr_t get(FxValueInfo& out, const KVariant& raw) const override;
    uint32_t count() const { return m_Count; }

private:
    const ConstFxValueInfo* m_Rows;
    uint32_t m_Count;
};

extern const GetFxValueInfo_Step getValueInfo_Step1;
extern const GetFxValueInfo_Step getValueInfo_Step01;
extern const GetFxValueInfo_Step getValueInfo_Step001;
extern const GetFxValueInfo_Step getValueInfo_Frequency;
extern const GetFxValueInfo_Step getValueInfo_Phase;
extern const GetFxValueInfo_Table getValueInfo_Table1;             // reverb time
extern const GetFxValueInfo_Table getValueInfo_Table2;             // filter frequency
extern const GetFxValueInfo_Table getValueInfo_Table3_EarlyRef;    // early-reflection type
extern const GetFxValueInfo_Table getValueInfo_Table3_GateReverb;  // gate-reverb type
extern const GetFxValueInfo_Table getValueInfo_Table4;             // note value
extern const GetFxValueInfo_Table getValueInfo_Table5;             // room size
extern const GetFxValueInfo_Table getValueInfo_Table6;             // modulation frequency
extern const GetFxValueInfo_Table getValueInfo_Table7;             // modulation delay
extern const GetFxValueInfo_Table getValueInfo_Table8;             // initial and reverb delay
extern const GetFxValueInfo_Table getValueInfo_Table9;             // pitch-shift delay
extern const GetFxValueInfo_Table getValueInfo_Table10;            // high-frequency damping frequency
extern const GetFxValueInfo_Table getValueInfo_Table11;            // off/on
extern const GetFxValueInfo_Table getValueInfo_Table12;            // even numbers
extern const GetFxValueInfo_Table getValueInfo_Table13;            // pan
extern const GetFxValueInfo_Table getValueInfo_Table14;            // early-reflection/reverb balance

}  // namespace FXAPI

#endif
