#include "OrvaneGUI/Common/Widget_PortPlate.h"

namespace ORVANE {

Widget_PortPlate::Widget_PortPlate(QWidget* parent, const OrvanePortInfo& port, Type type, unsigned roundedCorner,
                                   BackgroundType background, bool jumpMark, const char* imagePath,
                                   int scrollWaitTime)
    : PAButton(parent, Push, QString(), scrollWaitTime),
      m_Port(port),
      m_Type(type),
      m_RoundedCorner(roundedCorner),
      m_Background(background),
      m_JumpMark(jumpMark),
      m_ImagePath(imagePath != nullptr ? QByteArray(imagePath) : QByteArray()) {}

}  // namespace ORVANE
