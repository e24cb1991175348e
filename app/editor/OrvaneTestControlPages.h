// The pages' commands of the test hook RV8_TEST_CONTROL, in both roles:
//   pages                        "OK" and the name of every registered view,
//                                one blank before each
//   open VIEW [KEY=VALUE ...]    opens the view as the GUI root's own
//                                requests do, with the options given (a
//                                VALUE of decimal digits an integer, else a
//                                text): "OK" once it shows in its layer
//   close VIEW                   closes it in its layer: "OK" once asked (a
//                                sliding page goes when its slide ends)
#ifndef APP_EDITOR_ORVANETESTCONTROLPAGES_H
#define APP_EDITOR_ORVANETESTCONTROLPAGES_H

#include <QStringList>

#include <functional>

#include "OrvaneTestControl.h"

namespace ORVANE {

class OrvaneGUISystem;

// The handler of the three commands over the root; `registered` lists the
// views it has.
OrvaneTestControl::CommandHandler pageCommands(OrvaneGUISystem& gui, std::function<QStringList()> registered);

}  // namespace ORVANE

#endif
