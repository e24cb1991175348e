// Status codes and helpers of the channel-link sources: one definition here,
// so that the sources can also be compiled together.
#ifndef MMSFUNC_MMSF_CHANNELLINKCODES_P_H
#define MMSFUNC_MMSF_CHANNELLINKCODES_P_H

#include "klib/klib_status.h"

namespace MMSFUNC {

constexpr kerr_t E_GENERAL = (kerr_t)0x80000000;
constexpr kerr_t E_REFUSED = (kerr_t)0x80000001;
constexpr kerr_t E_ARG = (kerr_t)0x80000002;
constexpr kerr_t E_NOMEM = (kerr_t)0x80000003;
constexpr kerr_t E_STATE = (kerr_t)0x80000004;
constexpr kerr_t E_NOT_FOUND = (kerr_t)0x80000007;
constexpr unsigned int kPathBound = 120;
constexpr unsigned int kNameSize = 24;

// 1 when any answer was positive, else the first error, else 0.
class Outcome {
public:
    void add(kerr_t r) {
        if (r > 0)
            m_Positive = true;
        else if (r < 0 && m_FirstError == 0)
            m_FirstError = r;
    }
    bool positive() const { return m_Positive; }
    kerr_t firstError() const { return m_FirstError; }
    kerr_t result() const { return m_Positive ? 1 : m_FirstError; }

private:
    bool m_Positive = false;
    kerr_t m_FirstError = 0;
};

}  // namespace MMSFUNC

#endif
