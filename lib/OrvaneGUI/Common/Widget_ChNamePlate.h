// A channel's name plate: a button showing the channel's colour bar, icon,
// category and name; it sizes itself from its plate type.
#ifndef ORVANEGUI_COMMON_WIDGET_CHNAMEPLATE_H
#define ORVANEGUI_COMMON_WIDGET_CHNAMEPLATE_H

#include <QByteArray>

#include "OrvaneCore/OrvaneChInfo.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

class Widget_ChNamePlate : public UIWidgets::PAButton {
    Q_OBJECT
public:
    enum Type : int { TYPE_0 = 0, TYPE_1 = 1, TYPE_2 = 2, TYPE_3 = 3, TYPE_4 = 4 };
    // 0 main, 1 popup.
    enum BackgroundType : int { BACKGROUND_MAIN = 0, BACKGROUND_POPUP = 1 };

    Widget_ChNamePlate(QWidget* parent, const OrvaneChInfo& channel, Type type, unsigned roundedCorner,
                       BackgroundType background, bool jumpMark, const char* imagePath, int scrollWaitTime);

    // The plate's size for a type (types outside 0 to 4 take type 0's).
    static QSize plateSize(Type type);

    const OrvaneChInfo& channel() const { return m_Channel; }
    Type plateType() const { return m_Type; }
    unsigned roundedCorner() const { return m_RoundedCorner; }
    BackgroundType backgroundType() const { return m_Background; }
    bool jumpMark() const { return m_JumpMark; }
    const QByteArray& imagePath() const { return m_ImagePath; }

private:
    OrvaneChInfo m_Channel;
    Type m_Type;
    unsigned m_RoundedCorner;
    BackgroundType m_Background;
    bool m_JumpMark;
    QByteArray m_ImagePath;  // owned copy: the record's text may be temporary
};

}  // namespace ORVANE

#endif
