#include "OrvaneGUI/Common/Widget_Label.h"
