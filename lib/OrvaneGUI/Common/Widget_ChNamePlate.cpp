#include "OrvaneGUI/Common/Widget_ChNamePlate.h"

namespace ORVANE {

QSize Widget_ChNamePlate::plateSize(Type type) {
    static const QSize kSizes[5] = {QSize(78, 53), QSize(88, 76), QSize(95, 88), QSize(88, 100), QSize(88, 100)};
    return kSizes[(type >= 0 && type <= 4) ? type : 0];
}

Widget_ChNamePlate::Widget_ChNamePlate(QWidget* parent, const OrvaneChInfo& channel, Type type,
                                       unsigned roundedCorner, BackgroundType background, bool jumpMark,
                                       const char* imagePath, int scrollWaitTime)
    : PAButton(parent, Push, QString(), scrollWaitTime),
      m_Channel(channel),
      m_Type(type),
      m_RoundedCorner(roundedCorner),
      m_Background(background),
      m_JumpMark(jumpMark),
      m_ImagePath(imagePath != nullptr ? QByteArray(imagePath) : QByteArray()) {
    resize(plateSize(type));
}

}  // namespace ORVANE
