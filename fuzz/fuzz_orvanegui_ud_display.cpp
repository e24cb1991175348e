// Assignment texts come from stored settings, projects and sync. Any four
// texts go through the key, knob and foot switch display lookups without
// crashing, and a lookup says true only for a Function and Parameter1 of its
// own table (and a Parameter2 of the pair's list, outside the two bookmark
// rows, whose Parameter2 and Option are the bookmark's own). The assignment
// pages' presetting from the same texts answers only rows the vocabulary
// accepts, and keeps a bookmark only for the bookmark pair; it reads and
// writes nothing else, so nothing is written before Done.
//
// Input: split at line feeds into Function, Parameter1, Parameter2 and
// Option, each cut to 1023 bytes.
#include <stdint.h>
#include <stdlib.h>

#include <QString>
#include <QStringList>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Setting/Util_userDefinedFootSwitch.h"
#include "OrvaneGUI/Setting/Util_userDefinedKey.h"
#include "OrvaneGUI/Setting/Util_userDefinedKnob.h"
#include "OrvaneGUI/Setting/View_SettingUserDefinedCore.h"

namespace {

void check(bool ok) {
    if (!ok) abort();
}

bool prepare() {
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
    ORVANE::OrvaneChInfo::test_ResetProductType();
    return ORVANE::Util_userDefinedKey::initialize() == 0 && ORVANE::Util_userDefinedKnob::initialize() == 0;
}

// Whether the texts are a Function, Parameter1 (and Parameter2) the
// vocabulary stores.
template <class V>
bool known(V& v, const QString& f, const QString& p1, const QString& p2, bool bookmark) {
    for (int i = 0; v.checkSelectedFuncValue(i); ++i) {
        if (v.getMMSStringFunc(i) != f) continue;
        for (int j = 0; v.checkSelectedParam1Value(i, j); ++j) {
            if (v.getMMSStringParam1(i, j) != p1) continue;
            if (bookmark) return true;
            const QString p2text = ORVANE::Util_userDefinedCore::replacingParam2ByProduct(f, p1, p2);
            for (int k = 0; v.checkSelectedParam2Value(i, j, k); ++k)
                if (v.getMMSStringParam2(i, j, k) == p2text) return true;
            return false;
        }
        return false;
    }
    return false;
}

// The rows the pages preset are rows of the vocabulary.
void checkPreset(ORVANE::Util_userDefinedCore& v, const QString* t) {
    const int count = v.getTitleFunc().size();
    const ORVANE::View_SettingUserDefinedCore::PresetRows r =
        ORVANE::View_SettingUserDefinedCore::presetRows(v, count, t[0], t[1], t[2]);
    check(r.function >= 0 && r.function < count && v.checkSelectedFuncValue(r.function));
    check(v.checkSelectedParam1Value(r.function, r.param1));
    check(r.keepsBookmark ? v.isBookmarkWithSelParam(t[0], t[1])
                          : v.checkSelectedParam2Value(r.function, r.param1, r.param2));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = prepare();
    check(ready);
    const QStringList parts = QString::fromUtf8(reinterpret_cast<const char*>(data), (int)size).split(QLatin1Char('\n'));
    QString t[4];
    for (int i = 0; i < 4; ++i) t[i] = QString::fromUtf8(parts.value(i).toUtf8().left(1023));
    const bool bookmark = t[0] == QLatin1String("PAGE CHANGE") &&
                          (t[1] == QLatin1String("BOOKMARK") || t[1] == QLatin1String("BOOKMARK SEL"));

    ORVANE::Util_userDefinedKey key;
    ORVANE::Util_userDefinedKnob knob;
    ORVANE::Util_userDefinedFootSwitch foot;
    QString out[3];
    check(ORVANE::Util_userDefinedKey::getDispParameterText(t[0], t[1], t[2], t[3], out[0], out[1], out[2]) ==
          known(key, t[0], t[1], t[2], bookmark));
    check(ORVANE::Util_userDefinedKnob::getDispParameterText(t[0], t[1], t[2], t[3], out[0], out[1], out[2]) ==
          known(knob, t[0], t[1], t[2], false));
    check(ORVANE::Util_userDefinedFootSwitch::getDispParameterText(t[0], t[1], t[2], t[3], out[0], out[1], out[2]) ==
          known(foot, t[0], t[1], t[2], bookmark));
    checkPreset(key, t);
    checkPreset(knob, t);
    checkPreset(foot, t);
    return 0;
}
