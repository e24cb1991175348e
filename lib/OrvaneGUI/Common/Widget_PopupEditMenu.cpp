#include "OrvaneGUI/Common/Widget_PopupEditMenu.h"
