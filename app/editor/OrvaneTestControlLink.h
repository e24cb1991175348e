// The console link's commands of the test hook RV8_TEST_CONTROL, in the
// editor (each sends to the thread "Sync" what the popups send):
//   interface [NAME]                 "SetInterface" (the only usable
//                                    interface whatever the name): "OK"
//   connect IP DIRECTION [PASSWORD]  "Connect" with "TargetIP", "Direction"
//                                    and the password's stored form as
//                                    "Password" (none without one): "OK"
//   disconnect                       "Disconnect": "OK"
//   consoles                         "OK" and the address of every host of
//                                    "_kpax-rv" found, one blank before each
//   consoles heard                   the same, each address followed by
//                                    ":N", N of its datagrams heard since it
//                                    took its place in discovery's table
//                                    (counted up to 2)
// in both:
//   store-scene [A|B]NUMBER TITLE    device control stores scene NUMBER
//                                    (0 to 99) of the bank, A without a
//                                    letter: "OK" (the store is not awaited)
//   channel-name CH [TEXT]           input channel CH's name: "OK TEXT", or
//                                    written (a change of this side): "OK"
//   unsent CH                        "OK N": the changes of input channel
//                                    CH's name and level that the links of
//                                    this side (the editor's while online,
//                                    the console's registered clients') have
//                                    still to send, one a link and parameter
//   clock [+MS|=COUNT]               "OK COUNT": the millisecond counter,
//                                    moved on by MS or set to COUNT first
// and in the console:
//   account-password [PASSWORD]      the first account's password (stored
//                                    form; empty without one): "OK"
//   clients                          "OK" and " SLOT:TYPE" for every slot
//                                    whose "ClientType" is not empty
// Passwords are never logged or answered.
#ifndef APP_EDITOR_ORVANETESTCONTROLLINK_H
#define APP_EDITOR_ORVANETESTCONTROLLINK_H

#include <QByteArray>

#include <string>

#include "OrvaneTestControl.h"

namespace ORVANE {

// Base64 of the MD5 of the text; empty for an empty text.
std::string storedPassword(const QByteArray& password);

bool answerEditorLinkCommand(const ControlCommand& command, QByteArray& answer);
bool answerConsoleLinkCommand(const ControlCommand& command, QByteArray& answer);

}  // namespace ORVANE

#endif
