// The questions the explorer puts to the developer, behind one interface:
// file choosers, the name of a new model file, message boxes, modal and
// modeless dialogs and the drag of a model node. Qt's own unless another is
// installed (tests answer them without a user).
#ifndef MMSEXPLORER_EXPLORERDIALOGS_H
#define MMSEXPLORER_EXPLORERDIALOGS_H

#include <Qt>
#include <QString>

class QDialog;
class QDrag;
class QWidget;

namespace UI {

class IExplorerDialogs {
public:
    virtual ~IExplorerDialogs() {}
    // One file; empty when cancelled.
    virtual QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                    const QString& filter) = 0;
    virtual QString getSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                    const QString& filter) = 0;
    // A line of text, normal echo; ok says whether it was confirmed.
    virtual QString getText(QWidget* parent, const QString& title, const QString& label, const QString& text,
                            bool* ok) = 0;
    // Yes or No; true for Yes.
    virtual bool question(QWidget* parent, const QString& title, const QString& text) = 0;
    // Boxes with the single button OK.
    virtual void information(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void warning(QWidget* parent, const QString& title, const QString& text) = 0;
    // Runs the dialog modally; its result.
    virtual int exec(QDialog& dialog) = 0;
    // Shows the dialog without modality and returns once it is closed.
    virtual void runModeless(QDialog& dialog) = 0;
    // Runs the drag until the button is released; the action taken.
    virtual Qt::DropAction drag(QDrag& drag, Qt::DropActions actions) = 0;
};

// Returns the previous one; null puts Qt's own back.
IExplorerDialogs* setExplorerDialogs(IExplorerDialogs* dialogs);
IExplorerDialogs& explorerDialogs();

}  // namespace UI

#endif
