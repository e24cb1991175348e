#include "OrvaneGUI/Common/Widget_PopupMenu.h"
