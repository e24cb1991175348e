// Response curves of N EQ filters on a log grid from the start frequency to
// 20 kHz whose base indices are pixel columns of the owner's graph: every
// filter's magnitude in dB and their sum. With a step s above 1 only every
// s-th base point is computed, plus a run of s points at each filter's
// frequency so that narrow peaks keep their shape. Arrays are reused across
// redraws. GUI thread of the owner only.
#ifndef ORVANEGUI_COMMON_SELCHMODULE_EQRESPONSECURVES_H
#define ORVANEGUI_COMMON_SELCHMODULE_EQRESPONSECURVES_H

#include <math.h>

#include <cmath>
#include <stdint.h>

#include <algorithm>
#include <vector>

#include "OrvaneGUI/Common/SelChModule/calc_EQCommon.h"

namespace ORVANE {

template <unsigned N>
class EqResponseCurves {
public:
    static constexpr double kEndFrequency = 20000.0;

    std::vector<double> baseFrequencies;
    std::vector<double> frequencies;
    std::vector<double> baseIndices;
    std::vector<double> indices;
    std::vector<double> curves[N + 1];
    uint32_t pointCount = 0;
    uint32_t step = 1;
    double startFrequency = 20.0;

    kerr_t setPointNum(unsigned n, unsigned s) {
        if (n < 2) return (kerr_t)0x80000000u;
        step = s < 1 ? 1 : s;
        baseFrequencies.resize(n);
        baseIndices.resize(n);
        pointCount = n / step;
        for (auto& c : curves) c.resize(pointCount);
        const double r = ratio(n);
        baseFrequencies[0] = startFrequency;
        baseIndices[0] = 0;
        for (unsigned i = 1; i + 1 < n; ++i) {
            baseFrequencies[i] = baseFrequencies[i - 1] * r;
            baseIndices[i] = i;
        }
        baseFrequencies[n - 1] = kEndFrequency;
        baseIndices[n - 1] = n - 1;
        return 0;
    }

    kerr_t updateFrequencies(const T_FILTER_PRM* filters, unsigned count) {
        const unsigned n = (unsigned)baseFrequencies.size();
        if (n < 2) return (kerr_t)0x80000000u;
        const unsigned s = step;
        const unsigned limit = n > s ? n - s : 0;
        frequencies.clear();
        indices.clear();
        m_Sorted.clear();
        // A NaN frequency has no bin (and would break the sort's ordering).
        for (unsigned i = 0; filters && i < count; ++i)
            if (!std::isnan(filters[i].frequency)) m_Sorted.push_back((double)filters[i].frequency);
        std::sort(m_Sorted.begin(), m_Sorted.end());
        m_Sorted.erase(std::unique(m_Sorted.begin(), m_Sorted.end()), m_Sorted.end());
        const double logr = log10(ratio(n));
        for (unsigned k = 0; k < s && k < n; ++k) copy(k);
        unsigned next = s;
        for (double f : m_Sorted) {
            if (f == 0.0) continue;
            const double b = log10(f / startFrequency) / logr;
            // Below the start (or negative) the bin is huge: such a
            // frequency is skipped.
            const unsigned bin = !(b >= 0.0) || b >= 4294967295.0 ? 0xFFFFFFFFu : (unsigned)b;
            if (bin >= limit) continue;
            const unsigned before = next;
            while (next < bin) {
                copy(next);
                next += s;
            }
            const unsigned runEnd = bin + 2 * s > limit ? limit : bin + s;
            if (bin + s > limit) {
                next = runEnd;
            } else if (before < bin) {
                for (unsigned k = bin; k < runEnd; ++k) copy(k);
                next = runEnd;
            } else {
                // An earlier run reached into this one: copy the rest of it,
                // so that every base point of both runs is in, once.
                for (unsigned k = before; k < runEnd; ++k) copy(k);
                if (runEnd > next) next = runEnd;
            }
        }
        while (next < limit) {
            copy(next);
            next += s;
        }
        for (unsigned k = limit; k < n; ++k) copy(k);
        pointCount = (uint32_t)frequencies.size();
        for (auto& c : curves) c.resize(pointCount);
        return 0;
    }

    kerr_t calcResponse(const T_FILTER_PRM* filters, const EQ_COEF_DBL* coefs, unsigned count, uint32_t sampleRate) {
        if (count > N) count = N;
        const double fs = (double)sampleRate;
        for (unsigned i = 0; i < count; ++i) {
            std::vector<double>& c = curves[i];
            if (filters[i].gain == 0.0f) {
                std::fill(c.begin(), c.end(), 0.0);
                continue;
            }
            const double b0 = coefs[i].coef[4], b1 = coefs[i].coef[3], b2 = coefs[i].coef[2];
            const double a1 = -(double)coefs[i].coef[1], a2 = -(double)coefs[i].coef[0];
            const double nq = (4.0 * b0 * b2 + b1 * (b0 + b2)), n0 = (b0 + b1 + b2) * (b0 + b1 + b2);
            const double dq = (4.0 * a2 + a1 * (1.0 + a2)), d0 = (1.0 + a1 + a2) * (1.0 + a1 + a2);
            for (uint32_t j = 0; j < pointCount; ++j) {
                const double w = frequencies[j] * 6.2831854820251465 / fs * 0.5;
                const double sw = sin(w);
                const double phi = 4.0 * sw * sw;
                const double num = b0 * b2 * phi * phi - nq * phi + n0;
                const double den = a2 * phi * phi - dq * phi + d0;
                c[j] = 10.0 * log10(num / den);
            }
            if (filters[i].type == 0) {
                for (uint32_t j = 0; j < pointCount; ++j) {
                    if (frequencies[j] >= (double)filters[i].frequency) {
                        c[j] = (double)filters[i].gain;
                        break;
                    }
                }
            }
        }
        std::vector<double>& sum = curves[N];
        for (uint32_t j = 0; j < pointCount; ++j) {
            double v = 0.0;
            for (unsigned i = 0; i < count; ++i) v += curves[i][j];
            sum[j] = v;
        }
        return 0;
    }

private:
    double ratio(unsigned n) const { return pow(kEndFrequency / startFrequency, 1.0 / (double)(n - 1)); }
    void copy(unsigned k) {
        frequencies.push_back(baseFrequencies[k]);
        indices.push_back(baseIndices[k]);
    }
    std::vector<double> m_Sorted;
};

}  // namespace ORVANE

#endif
