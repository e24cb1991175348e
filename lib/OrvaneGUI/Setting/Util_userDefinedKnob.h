// The vocabulary of the user-defined knobs: seven functions; the CH LEVEL
// channels are the keys' CH ON list and the send targets are built by
// initialize().
#ifndef ORVANEGUI_SETTING_UTIL_USERDEFINEDKNOB_H
#define ORVANEGUI_SETTING_UTIL_USERDEFINEDKNOB_H

#include "OrvaneGUI/Setting/Util_userDefinedCore.h"
#include "klib/klib_status.h"

namespace ORVANE {

class Util_userDefinedKnob : public Util_userDefinedCore {
public:
    static const int FUNCTION_COUNT = 7;

    const QStringList& getTitleFunc() override;
    TitleListFunc getFuncGetTitleParam1(int function) override;
    TitleListFunc getFuncGetTitleParam2(int function, int param1) override;
    bool checkSelectedFuncValue(int function) override;
    bool checkSelectedParam1Value(int function, int param1) override;
    bool checkSelectedParam2Value(int function, int param1, int param2) override;
    QString getMMSStringFunc(int function) override;
    QString getMMSStringParam1(int function, int param1) override;
    QString getMMSStringParam2(int function, int param1, int param2) override;
    bool isBookmarkWithSelParam(const QString&, const QString&) override { return false; }

    // The send targets and the number of BRIGHTNESS choices of the product.
    static kerr_t initialize();

    static const QStringList& getTitleParam1Text(int function);
    static const QStringList& getTitleParam2Empty(int);
    static int getFuncIndex(const QString& function);
    static int getParam1Index(int function, const QString& param1);
    static int getParam2Index(int function, int param1, const QString& param2);
    static QString getFuncTitle(int function);
    static QString getParam1Title(int function, int param1);
    static QString getParam2Title(int function, int param1, const QString& param2);
    static bool getDispParameterText(const QString& function, const QString& param1, const QString& param2,
                                     const QString& option, QString& functionTitle, QString& param1Title,
                                     QString& param2Title);

private:
    static const ParamFuncInfo* param2Info(int function, int param1);
};

}  // namespace ORVANE

#endif
