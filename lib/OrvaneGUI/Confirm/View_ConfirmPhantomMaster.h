// The console's simple questions before a setting that changes much at once
// or restarts the console, each doing the change itself on OK:
// - View_ConfirmPhantomMaster toggles the +48V phantom master;
// - View_ConfirmWordClock writes the word-clock source "_WordClock";
// - View_ConfirmSwitchToGuest writes "_Value" to "_MMSAddress" (both
//   required), empties the service layer and locks the screen;
// - View_ConfirmUSBDriverMode writes "_DriverMode" and asks for the full
//   backup before the restart; it stays open until the console restarts;
// - View_ConfirmQuickConfig tells that the quick config left its output off
//   and opens the slot setup page.
// Writes go through the GUI's model, so the current user level applies: a
// refused write raises the permission warning and the dialog closes all the
// same. GUI thread only.
#ifndef ORVANEGUI_CONFIRM_VIEW_CONFIRMPHANTOMMASTER_H
#define ORVANEGUI_CONFIRM_VIEW_CONFIRMPHANTOMMASTER_H

#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"

namespace ORVANE {

class View_ConfirmPhantomMaster : public View_AbstractConfirmation {
    Q_OBJECT
public:
    View_ConfirmPhantomMaster(UIWidgets::ViewInfo& info, QWidget* parent);
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t onDone() override;
};

class View_ConfirmWordClock : public View_AbstractConfirmation {
    Q_OBJECT
public:
    View_ConfirmWordClock(UIWidgets::ViewInfo& info, QWidget* parent);
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t onDone() override;

private:
    QString m_WordClock;
};

class View_ConfirmSwitchToGuest : public View_AbstractConfirmation {
    Q_OBJECT
public:
    View_ConfirmSwitchToGuest(UIWidgets::ViewInfo& info, QWidget* parent);
    // Fails without "_MMSAddress" or "_Value".
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    // The write's status or-ed with the close's.
    kerr_t onDone() override;

private:
    QString m_Address;
    unsigned int m_Value = 0;
};

class View_ConfirmUSBDriverMode : public View_AbstractConfirmation {
    Q_OBJECT
public:
    View_ConfirmUSBDriverMode(UIWidgets::ViewInfo& info, QWidget* parent);
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    // The backup request's send status; the GUI root restarts the console
    // when the backup is answered.
    kerr_t onDone() override;

private:
    unsigned int m_DriverMode = 0;
};

class View_ConfirmQuickConfig : public View_AbstractConfirmation {
    Q_OBJECT
public:
    View_ConfirmQuickConfig(UIWidgets::ViewInfo& info, QWidget* parent);
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t onDone() override;
};

}  // namespace ORVANE

#endif
