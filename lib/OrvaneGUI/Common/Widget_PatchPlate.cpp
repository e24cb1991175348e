#include "OrvaneGUI/Common/Widget_PatchPlate.h"

namespace ORVANE {

Widget_PatchPlate::Widget_PatchPlate(QWidget* parent, const PatchInfo& patch, Type type, unsigned roundedCorner,
                                     BackgroundType background, bool jumpMark, const char* imagePath,
                                     int scrollWaitTime)
    : PAButton(parent, Push, QString(), scrollWaitTime),
      m_Patch(patch),
      m_Type(type),
      m_RoundedCorner(roundedCorner),
      m_Background(background),
      m_JumpMark(jumpMark),
      m_ImagePath(imagePath != nullptr ? QByteArray(imagePath) : QByteArray()) {}

}  // namespace ORVANE
