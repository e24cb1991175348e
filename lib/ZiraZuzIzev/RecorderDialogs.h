// The file choosers, message boxes and modal dialogs of the recorder's
// window, behind one interface: Qt's own unless another is installed (tests
// answer them without a user).
#ifndef ZIRAZUZIZEV_RECORDERDIALOGS_H
#define ZIRAZUZIZEV_RECORDERDIALOGS_H

#include <QString>

class QDialog;
class QWidget;

namespace UI {

class IRecorderDialogs {
public:
    virtual ~IRecorderDialogs() {}
    // One existing file; empty when cancelled.
    virtual QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                    const QString& filter) = 0;
    // One existing folder, folders shown only; empty when cancelled.
    virtual QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder) = 0;
    // A critical message box without parent and with one OK button; the text is rich text.
    virtual void critical(const QString& title, const QString& text) = 0;
    // Runs the dialog modally; its result.
    virtual int exec(QDialog& dialog) = 0;
};

// Returns the previous one; null puts Qt's own back.
IRecorderDialogs* setRecorderDialogs(IRecorderDialogs* dialogs);
IRecorderDialogs& recorderDialogs();

}  // namespace UI

#endif
