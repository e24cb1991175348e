// The static layout rows of a family of banks, written as runs of channels:
// one row of strips per product index, kept for the life of the program and
// handed to AbstractFaderBank as its table.
#ifndef ORVANECORE_FADERBANK_FADERBANKTABLE_H
#define ORVANECORE_FADERBANK_FADERBANKTABLE_H

#include <stdint.h>

#include <initializer_list>
#include <vector>

#include "OrvaneCore/FaderBank/AbstractFaderBank.h"

namespace FaderBank {

// count channels of a category from first, id step apart; non-channel
// categories ("----", "????") take id -1.
struct StripRun {
    int category;
    int first;
    int count;
    int step;
};

class StripTable {
public:
    explicit StripTable(std::initializer_list<std::initializer_list<StripRun>> rows) {
        for (const auto& runs : rows) {
            m_Strips.emplace_back();
            for (const StripRun& r : runs)
                for (int i = 0; i < r.count; ++i)
                    m_Strips.back().emplace_back(r.category, r.first < 0 ? -1 : r.first + i * r.step, false);
        }
        for (const auto& strips : m_Strips) m_Rows.push_back({strips.data(), (uint32_t)strips.size()});
    }
    const AbstractFaderBank::FaderBankChStripInfo* rows() const { return m_Rows.data(); }

private:
    std::vector<std::vector<ORVANE::OrvaneChInfo>> m_Strips;
    std::vector<AbstractFaderBank::FaderBankChStripInfo> m_Rows;
};

}  // namespace FaderBank

#endif
