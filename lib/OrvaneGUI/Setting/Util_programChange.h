// The MIDI program-change vocabulary: "Scene", the bank (never written: the
// scene value's first letter carries it), the scene A00 to B99 with its
// title. The scene lists are built by initialize() from the two banks'
// scene list models and released by deleteItemInfo(). GUI thread only.
#ifndef ORVANEGUI_SETTING_UTIL_PROGRAMCHANGE_H
#define ORVANEGUI_SETTING_UTIL_PROGRAMCHANGE_H

#include "OrvaneGUI/Setting/Util_changeEventCore.h"

namespace ORVANE {

class Util_programChange : public Util_changeEventCore {
public:
    static constexpr int kFuncCount = 2;
    static constexpr int kTitleWidth = 200;
    static constexpr unsigned kTitleFont = 13;

    const QStringList& getTitleFunc() const override;
    TitleListFunc getFuncGetTitleParam1(int f) const override;
    TitleListFunc getFuncGetTitleParam2(int f, int p1) const override;
    bool checkSelectedFuncValue(int f) const override;
    bool checkSelectedParam1Value(int f, int p1) const override;
    bool checkSelectedParam2Value(int f, int p1, int p2) const override;
    KVariant getMMSValueFunc(int f) const override;
    KVariant getMMSValueParam1(int f, int p1) const override;
    KVariant getMMSValueParam2(int f, int p1, int p2) const override;
    int getFuncIndex(const KVariant& value) const override;
    int getParam1Index(int f, const KVariant& value) const override;
    int getParam2Index(int f, int p1, const KVariant& value) const override;

    static kerr_t initialize();
    static kerr_t deleteItemInfo();
    static const QStringList& getTitleParam1Text(int f);
    static const QStringList& getTitleParam1Empty(int);
    static const QStringList& getTitleParam2Empty(int);
    static const QStringList& getTitleParam2BankA(int);
    static const QStringList& getTitleParam2BankB(int);
};

}  // namespace ORVANE

#endif
