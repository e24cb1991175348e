// The vocabulary of user-defined key, knob and foot switch assignments: the
// texts that may be stored as Function, Parameter1 and Parameter2, their
// display titles and the order the assignment pages offer them in. The
// pages reach a vocabulary through this interface; the tables behind it are
// shared statics.
#ifndef ORVANEGUI_SETTING_UTIL_USERDEFINEDCORE_H
#define ORVANEGUI_SETTING_UTIL_USERDEFINEDCORE_H

#include <cstdint>

#include <QString>
#include <QStringList>

namespace ORVANE {

// One choice: the stored text and the shown text.
struct TitleItem {
    char value[17];
    char title[21];
};

// Fills and returns a list held by the vocabulary; the list stays valid
// until the next call of a titles function of the same kind.
typedef const QStringList& (*TitleListFunc)(int);

// One list of choices. For parameter-2 lists, fromItems tells whether the
// stored texts are the items' values (else the titles themselves).
struct ParamFuncInfo {
    TitleListFunc titles;
    int32_t count;
    const TitleItem* items;
    bool fromItems;
};

class Util_userDefinedCore {
public:
    virtual const QStringList& getTitleFunc() = 0;
    virtual TitleListFunc getFuncGetTitleParam1(int function) = 0;
    virtual TitleListFunc getFuncGetTitleParam2(int function, int param1) = 0;
    virtual bool checkSelectedFuncValue(int function) = 0;
    virtual bool checkSelectedParam1Value(int function, int param1) = 0;
    virtual bool checkSelectedParam2Value(int function, int param1, int param2) = 0;
    virtual QString getMMSStringFunc(int function) = 0;
    virtual QString getMMSStringParam1(int function, int param1) = 0;
    virtual QString getMMSStringParam2(int function, int param1, int param2) = 0;
    virtual bool isBookmarkWithSelParam(const QString& function, const QString& param1) = 0;

    static bool isMonitorSourceSelect(const QString& function, const QString& param1);
    // The Parameter2 of MONITOR / SOURCE SELECT names the first stereo
    // input "ST IN" on product type 4 and "ST IN 1" elsewhere.
    static QString replacingParam2ByProduct(const QString& function, const QString& param1, const QString& param2);

protected:
    // The vocabularies live for the whole program and are never deleted
    // through this interface.
    ~Util_userDefinedCore() = default;
};

}  // namespace ORVANE

#endif
