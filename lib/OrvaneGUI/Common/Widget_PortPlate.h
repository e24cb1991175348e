// A port plate: a button naming one input or output port of the console
// or an I/O card.
#ifndef ORVANEGUI_COMMON_WIDGET_PORTPLATE_H
#define ORVANEGUI_COMMON_WIDGET_PORTPLATE_H

#include <QByteArray>

#include "OrvaneCore/OrvanePortInfo.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

class Widget_PortPlate : public UIWidgets::PAButton {
    Q_OBJECT
public:
    enum Type : int { TYPE_0 = 0, TYPE_1 = 1, TYPE_2 = 2, TYPE_3 = 3 };
    enum BackgroundType : int { BACKGROUND_MAIN = 0, BACKGROUND_POPUP = 1 };

    Widget_PortPlate(QWidget* parent, const OrvanePortInfo& port, Type type, unsigned roundedCorner,
                     BackgroundType background, bool jumpMark, const char* imagePath, int scrollWaitTime);

    const OrvanePortInfo& port() const { return m_Port; }
    Type plateType() const { return m_Type; }
    unsigned roundedCorner() const { return m_RoundedCorner; }
    BackgroundType backgroundType() const { return m_Background; }
    bool jumpMark() const { return m_JumpMark; }

private:
    OrvanePortInfo m_Port;
    Type m_Type;
    unsigned m_RoundedCorner;
    BackgroundType m_Background;
    bool m_JumpMark;
    QByteArray m_ImagePath;
};

}  // namespace ORVANE

#endif
