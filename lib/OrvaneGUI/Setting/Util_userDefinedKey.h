// The vocabulary of the user-defined keys: 19 functions, their parameter-1
// choices and the parameter-2 lists of each; the channel lists among them
// exist between initialize() and deleteItemInfo().
#ifndef ORVANEGUI_SETTING_UTIL_USERDEFINEDKEY_H
#define ORVANEGUI_SETTING_UTIL_USERDEFINEDKEY_H

#include "OrvaneGUI/Setting/Util_userDefinedCore.h"
#include "klib/klib_status.h"

namespace ORVANE {

class Util_userDefinedKey : public Util_userDefinedCore {
public:
    static const int FUNCTION_COUNT = 19;

    const QStringList& getTitleFunc() override;
    TitleListFunc getFuncGetTitleParam1(int function) override;
    TitleListFunc getFuncGetTitleParam2(int function, int param1) override;
    bool checkSelectedFuncValue(int function) override;
    bool checkSelectedParam1Value(int function, int param1) override;
    bool checkSelectedParam2Value(int function, int param1, int param2) override;
    QString getMMSStringFunc(int function) override;
    QString getMMSStringParam1(int function, int param1) override;
    QString getMMSStringParam2(int function, int param1, int param2) override;
    bool isBookmarkWithSelParam(const QString& function, const QString& param1) override {
        return isBookmarkWithSelParamForDefineKey(function, param1);
    }

    // Builds the channel lists and the SENDS ON FADER rows from the current
    // product; 0x80000000 when any list cannot be built (the others are).
    static kerr_t initialize();
    // Releases every list either vocabulary's initialize() built.
    static kerr_t deleteItemInfo();

    static const QStringList& getTitleParam1Text(int function);
    static const QStringList& getTitleParam2Empty(int);
    static int getFuncIndex(const QString& function);
    static int getParam1Index(int function, const QString& param1);
    static int getParam2Index(int function, int param1, const QString& param2);
    static QString getFuncTitle(int function);
    static QString getParam1Title(int function, int param1);
    static QString getParam2Title(int function, int param1, const QString& param2);
    static bool isBookmarkParam(const QString& function, const QString& param1);
    static bool isBookmarkWithSelParamForDefineKey(const QString& function, const QString& param1);
    // The three texts a stored assignment shows; false when the vocabulary
    // does not know it (the outputs past the unknown text stay untouched).
    static bool getDispParameterText(const QString& function, const QString& param1, const QString& param2,
                                     const QString& option, QString& functionTitle, QString& param1Title,
                                     QString& param2Title);

    // The function rows, for the foot switches' shared rows.
    static const TitleItem* functionRows();
    // The parameter-2 list of (function, parameter 1), or null.
    static const ParamFuncInfo* param2Info(int function, int param1);
};

}  // namespace ORVANE

#endif
