// The panel's strip tables. Rows by product index: 0 "DA-VAVE", 1 "ZO5",
// 2 "RO3", 3 "ZA1", 4 "RV8S", 5 "RV8". Stereo channels by their left half.
#include <initializer_list>
#include <vector>

#include "OrvaneCore/FaderBank/FaderBankTable.h"
#include "OrvaneCore/OrvaneHUI/OrvaneHUIFaderBank.h"

namespace ORVANE {

namespace {

using FaderBank::AbstractFaderBank;
typedef OrvaneChInfo C;

// Braced runs read category, first id, number of strips, and step between ids.
typedef FaderBank::StripRun Run;
typedef FaderBank::StripTable Table;

constexpr int kNoCategory = OrvaneChInfo::CH_CAT_NONE;
const Run kBlank8 = {kNoCategory, -1, 8, 0};
// A fixed stereo channel. Banks with a master source overwrite this last entry too; the group bank
// does not.
const Run kMaster = {C::CH_CAT_STEREO, 0, 1, 0};
// A placeholder the built list replaces with the master-strip source.
const Run kSource = {C::CH_CAT_UNDEFINED, -1, 1, 0};

Run blanks(int n) { return {kNoCategory, -1, n, 0}; }
// Consecutive ids: run(C::CH_CAT_INPUT, 24, 8) covers ids 24 to 31.
Run run(int category, int first, int count) { return {category, first, count, 1}; }
// Step 2 takes the left half of each pair: ids 0, 2, 4, 6, 8 and 10 on six strips.
const Run kAuxExt = {C::CH_CAT_AUX_EXT, 0, 6, 2};

// With the master strip the rows come to 33, 33, 25, 17, 9 and 9 strips. The table is static
// because callers keep a pointer to its rows after the call.
const Table& input1() {
    static const Table t{{run(C::CH_CAT_INPUT, 0, 32), kMaster}, {run(C::CH_CAT_INPUT, 0, 32), kMaster},
                         {run(C::CH_CAT_INPUT, 0, 24), kMaster}, {run(C::CH_CAT_INPUT, 0, 16), kMaster},
                         {run(C::CH_CAT_INPUT, 0, 8), kSource},  {run(C::CH_CAT_INPUT, 0, 8), kSource}};
    return t;
}

// Rows 2 to 5 continue where the first input bank stops: row 2 shows inputs 0 to 23 there and
// starts at 24 here, row 3 starts at 16, rows 4 and 5 at 8. Blanks fill rows 1 and 2 up to the 33
// and 25 strips they have in that bank.
const Table& input2() {
    static const Table t{
        {kBlank8},
        {run(C::CH_CAT_INPUT_EXT, 0, 8), {C::CH_CAT_STIN, 0, 2, 2}, {C::CH_CAT_FX_RTN, 0, 2, 2}, blanks(20), kMaster},
        {run(C::CH_CAT_INPUT, 24, 8),
         run(C::CH_CAT_INPUT_EXT, 0, 8),
         {C::CH_CAT_STIN, 0, 2, 2},
         {C::CH_CAT_FX_RTN, 0, 2, 2},
         blanks(4),
         kMaster},
        {run(C::CH_CAT_INPUT, 16, 16), kMaster},
        {run(C::CH_CAT_INPUT, 8, 8), kSource},
        {run(C::CH_CAT_INPUT, 8, 8), kSource}};
    return t;
}

const Table& stereoInput() {
    // Shared by rows 4 and 5 and nine strips long: 1 + 2 + 1 + 2 + 1 + 1 and the source. A run
    // added here must take the place of a blank or another run to keep that length.
    const std::initializer_list<Run> platform = {
        run(C::CH_CAT_STIN, 0, 1),    {C::CH_CAT_FX_RTN, 0, 2, 2}, blanks(1), run(C::CH_CAT_FX_BUS, 0, 2),
        run(C::CH_CAT_MONITOR, 0, 1), run(C::CH_CAT_STEREO, 0, 1), kSource};
    static const Table t{{kBlank8, kMaster}, {kBlank8, kMaster}, {kBlank8, kMaster},
                         {kBlank8, kMaster}, platform,           platform};
    return t;
}

// Blanks before the master pad rows 1 and 2 to 33 and 25 strips, the same widths as in the first
// input bank; for row 2 that is 8 + 6 + 1 + 1 + 4 + 4 + 1.
const Table& output() {
    static const Table t{
        {run(C::CH_CAT_AUX, 0, 8), kAuxExt, run(C::CH_CAT_MONITOR, 0, 1), run(C::CH_CAT_SUB, 0, 1), kMaster},
        {kBlank8, run(C::CH_CAT_AUX, 0, 8), kAuxExt, run(C::CH_CAT_MONITOR, 0, 1), run(C::CH_CAT_SUB, 0, 1),
         run(C::CH_CAT_MATRIX, 0, 4), blanks(4), kMaster},
        {run(C::CH_CAT_AUX, 0, 8), kAuxExt, run(C::CH_CAT_MONITOR, 0, 1), run(C::CH_CAT_SUB, 0, 1),
         run(C::CH_CAT_MATRIX, 0, 4), blanks(4), kMaster},
        {run(C::CH_CAT_AUX, 0, 8), kAuxExt, run(C::CH_CAT_MONITOR, 0, 1), run(C::CH_CAT_SUB, 0, 1), kMaster},
        {run(C::CH_CAT_AUX, 0, 6), run(C::CH_CAT_MATRIX, 0, 2), kSource},
        {run(C::CH_CAT_AUX, 0, 6), run(C::CH_CAT_MATRIX, 0, 2), kSource}};
    return t;
}

// Blank because a custom bank builds its list from its custom and master sources, not from these
// runs. The widths match the first input bank.
const Table& custom() {
    static const Table t{{blanks(32), kMaster}, {blanks(32), kMaster}, {blanks(24), kMaster},
                         {blanks(16), kMaster}, {kBlank8, kSource},    {kBlank8, kSource}};
    return t;
}

// Nine strips on every product, unlike the first custom bank, which has up to 33.
const Table& custom2() {
    static const Table t{{kBlank8, kMaster}, {kBlank8, kMaster}, {kBlank8, kMaster},
                         {kBlank8, kMaster}, {kBlank8, kSource}, {kBlank8, kSource}};
    return t;
}

// Only rows 4 and 5 carry DAW channels; the other rows are blank up to the master.
const Table& remote() {
    static const Table t{{blanks(32), kMaster},
                         {blanks(32), kMaster},
                         {blanks(24), kMaster},
                         {blanks(16), kMaster},
                         {run(C::CH_CAT_DAW, 0, 8), kSource},
                         {run(C::CH_CAT_DAW, 0, 8), kSource}};
    return t;
}

// The blanks left of the DCA run are the places where OrvaneHUIFaderBankGroup shows members. Their
// number has to agree with its rollOutCount: row 1 has 24 + 8 + 1 = 33 strips, and 33 - 1 - 8
// gives 24 again.
const Table& group() {
    static const Table t{{kBlank8, run(C::CH_CAT_DCA, 0, 8), kMaster},
                         {blanks(24), run(C::CH_CAT_DCA, 0, 8), kMaster},
                         {blanks(16), run(C::CH_CAT_DCA, 0, 8), kMaster},
                         {kBlank8, run(C::CH_CAT_DCA, 0, 8), kMaster},
                         {kBlank8, kMaster},
                         {kBlank8, kMaster}};
    return t;
}

}  // namespace

// Points to the first of six rows, to be indexed by product. A new table needs all
// kHUIFaderBankTableRows rows, because the banks pass that constant as the row count.
const AbstractFaderBank::FaderBankChStripInfo* getHUIFaderBankTable(FaderBank::KindOfFaderBank kind) {
    switch (kind) {
        case FaderBank::FADERBANK_INPUT1:
            return input1().rows();
        case FaderBank::FADERBANK_INPUT2:
            return input2().rows();
        case FaderBank::FADERBANK_STIN:
            return stereoInput().rows();
        case FaderBank::FADERBANK_OUTPUT:
            return output().rows();
        case FaderBank::FADERBANK_CUSTOM:
            return custom().rows();
        case FaderBank::FADERBANK_CUSTOM2:
            return custom2().rows();
        case FaderBank::FADERBANK_REMOTE:
            return remote().rows();
        case FaderBank::FADERBANK_GROUP:
            return group().rows();
    }
    // Reached only by a kind without a table; the bank classes of this panel pass kinds listed
    // above.
    return nullptr;
}

}  // namespace ORVANE
