// The vocabulary of the foot switch: eighteen functions, most of them with
// the keys' parameter choices and parameter-2 lists.
#ifndef ORVANEGUI_SETTING_UTIL_USERDEFINEDFOOTSWITCH_H
#define ORVANEGUI_SETTING_UTIL_USERDEFINEDFOOTSWITCH_H

#include "OrvaneGUI/Setting/Util_userDefinedCore.h"

namespace ORVANE {

// Keeps no data members; an instance only gives the pages the virtual interface, while the tables
// and lists behind it are static. Index-based calls accept any int and answer false, null or an
// empty text when it is out of range.
class Util_userDefinedFootSwitch : public Util_userDefinedCore {
public:
    // Sizes both the function table and the table that maps to key functions, so the two grow
    // together.
    static const int FUNCTION_COUNT = 18;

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
        return isBookmarkWithSelParamForFootSwitch(function, param1);
    }

    // Static because its address is stored as a TitleListFunc, a plain function pointer that
    // cannot hold a member function bound to an object.
    static const QStringList& getTitleParam1Text(int function);
    static const QStringList& getTitleParam1Empty(int);
    // The reverse lookups take stored texts, not shown titles, and a negative result means no
    // match.
    static int getFuncIndex(const QString& function);
    static int getParam1Index(int function, const QString& param1);
    static int getParam2Index(int function, int param1, const QString& param2);
    static QString getFuncTitle(int function);
    static QString getParam1Title(int function, int param1);
    static QString getParam2Title(int function, int param1, const QString& param2);
    static bool isBookmarkParam(const QString& function, const QString& param1);
    static bool isBookmarkWithSelParamForFootSwitch(const QString& function, const QString& param1);
    static bool getDispParameterText(const QString& function, const QString& param1, const QString& param2,
                                     const QString& option, QString& functionTitle, QString& param1Title,
                                     QString& param2Title);

private:
    // The record belongs to a static table; callers only borrow it.
    static const ParamFuncInfo* param2Info(int function, int param1);
};

}  // namespace ORVANE

#endif
