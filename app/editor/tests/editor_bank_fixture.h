// The editor's fader banks over the fields of the bank fixture
// (lib/OrvaneCore/tests/bank_fixture.h): strip lists written as runs of
// channels, and the editor's collection bound to the model.
#ifndef APP_EDITOR_TESTS_EDITOR_BANK_FIXTURE_H
#define APP_EDITOR_TESTS_EDITOR_BANK_FIXTURE_H

#include <memory>
#include <vector>

#include "OrvaneCore/tests/bank_fixture.h"
#include "OrvaneEditorFaderBank.h"

namespace editorbanks {

using banktest::C;
using banktest::ch;
using banktest::none;
using FaderBank::KindOfFaderBank;
using ORVANE::OrvaneChInfo;
typedef std::vector<OrvaneChInfo> Strips;

inline Strips run(int category, int first, int count, int step = 1) {
    Strips out;
    for (int i = 0; i < count; ++i) out.push_back(ch(category, first + i * step));
    return out;
}
inline Strips operator+(Strips a, const Strips& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
inline Strips blanks(int n) { return Strips((size_t)n, none()); }

// The strips of a kind, as the collection answers them.
inline Strips stripsOf(ORVANE::OrvaneChStripCollection& c, KindOfFaderBank kind) {
    Strips out;
    for (unsigned int i = 0; i < c.getChStripNum(kind); ++i) out.push_back(c.getChInfo(kind, i));
    return out;
}

class EditorBankTest : public banktest::BankTest {
protected:
    // A collection made now, for the product of the moment, bound to the model.
    std::unique_ptr<ORVANE::OrvaneChStripCollection> make() {
        std::unique_ptr<ORVANE::OrvaneChStripCollection> c(ORVANE::OrvaneEditorChStripCollectionFactory().create());
        EXPECT_NE(c, nullptr);
        if (c) EXPECT_EQ(c->setModelDataCollection(models()), 0);
        return c;
    }
    void selectBank(unsigned int bank) {
        set("FaderBank/SelectedBank", {0}, bank);
        notify();
    }
};

}  // namespace editorbanks

#endif
