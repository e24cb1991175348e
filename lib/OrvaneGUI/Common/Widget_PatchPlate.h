// A patch plate: a button naming one patch point (a patch value with its
// product row).
#ifndef ORVANEGUI_COMMON_WIDGET_PATCHPLATE_H
#define ORVANEGUI_COMMON_WIDGET_PATCHPLATE_H

#include <QByteArray>

#include "OrvaneCore/PatchValue.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

class Widget_PatchPlate : public UIWidgets::PAButton {
    Q_OBJECT
public:
    enum Type : int { TYPE_0 = 0, TYPE_1 = 1, TYPE_2 = 2, TYPE_3 = 3 };
    enum BackgroundType : int { BACKGROUND_MAIN = 0, BACKGROUND_POPUP = 1 };

    Widget_PatchPlate(QWidget* parent, const PatchInfo& patch, Type type, unsigned roundedCorner,
                      BackgroundType background, bool jumpMark, const char* imagePath, int scrollWaitTime);

    const PatchInfo& patch() const { return m_Patch; }
    Type plateType() const { return m_Type; }
    unsigned roundedCorner() const { return m_RoundedCorner; }
    BackgroundType backgroundType() const { return m_Background; }
    bool jumpMark() const { return m_JumpMark; }

private:
    PatchInfo m_Patch;
    Type m_Type;
    unsigned m_RoundedCorner;
    BackgroundType m_Background;
    bool m_JumpMark;
    QByteArray m_ImagePath;
};

}  // namespace ORVANE

#endif
