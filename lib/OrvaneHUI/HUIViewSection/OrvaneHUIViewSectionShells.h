// The sections and the tap tempo the view layer makes beside its own:
// GEQ on fader, the user-defined keys and the tap tempo, in one include.
//
// Threads: the panel thread only.
#ifndef ORVANEHUI_HUIVIEWSECTION_ORVANEHUIVIEWSECTIONSHELLS_H
#define ORVANEHUI_HUIVIEWSECTION_ORVANEHUIVIEWSECTIONSHELLS_H

#include "OrvaneHUI/HUIViewSection/OrvaneHUITapTempo.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionGEQOnFader.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionUserDefinedKey.h"
#include "OrvaneHUI/IHUIViewSection.h"

#endif
