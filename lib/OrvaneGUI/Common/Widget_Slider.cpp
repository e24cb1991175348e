#include "OrvaneGUI/Common/Widget_Slider.h"
