// What the main window asks of the desktop: which screen holds a widget,
// that screen's free area, the question boxes and the file dialogs. The
// program uses the toolkit's; tests put their own in, so that the geometry
// rules and the save question run without a window manager or a person.
#ifndef APP_EDITOR_ORVANEEDITORSCREENS_H
#define APP_EDITOR_ORVANEEDITORSCREENS_H

#include <QRect>
#include <QString>

class QAbstractButton;
class QDialog;
class QMessageBox;
class QWidget;

namespace ORVANE {

class IEditorScreens {
public:
    virtual ~IEditorScreens() = default;
    // The number of the screen that holds most of the widget.
    virtual int screenNumber(const QWidget* widget) const = 0;
    virtual QRect availableGeometry(int screen) const = 0;
    virtual int screenCount() const = 0;
    // All screens together.
    virtual QRect desktopGeometry() const = 0;
};

class IEditorPrompts {
public:
    virtual ~IEditorPrompts() = default;
    // Runs the box modally; the button pressed, null when closed otherwise.
    virtual QAbstractButton* ask(QMessageBox& box) = 0;
    // Runs a dialog modally; its result.
    virtual int exec(QDialog& dialog) = 0;
    // The chosen file, empty when cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
};

// The ones in use: the toolkit's unless set; null puts those back.
IEditorScreens& editorScreens();
void setEditorScreens(IEditorScreens* screens);
IEditorPrompts& editorPrompts();
void setEditorPrompts(IEditorPrompts* prompts);

}  // namespace ORVANE

#endif
