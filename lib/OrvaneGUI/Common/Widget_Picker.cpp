#include "OrvaneGUI/Common/Widget_Picker.h"
