/*
 * Answers the editor's questions to the desktop through Qt, behind two replaceable interfaces.
 * Callers reach whichever implementation is installed through editorScreens() and editorPrompts();
 * the setters swap it. The two pointers are process-wide and take no lock, so a swap affects the
 * calls that come after it.
 */
#include "OrvaneEditorScreens.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace ORVANE {

namespace {

class DesktopScreens : public IEditorScreens {
public:
    int screenNumber(const QWidget* widget) const override {
        // No widget stands for the primary screen. A screen missing from the list gives -1, which
        // availableGeometry() turns into the primary one.
        QScreen* screen = widget != nullptr ? widget->screen() : QGuiApplication::primaryScreen();
        return QGuiApplication::screens().indexOf(screen);
    }
    QRect availableGeometry(int screen) const override {
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (screen < 0 || screen >= screens.size()) {
            QScreen* primary = QGuiApplication::primaryScreen();
            return primary != nullptr ? primary->availableGeometry() : QRect();
        }
        return screens[screen]->availableGeometry();
    }
    int screenCount() const override { return QGuiApplication::screens().size(); }
    QRect desktopGeometry() const override {
        QRect all;
        // The union starts from a null rectangle, which adds nothing: two 1920 x 1080 screens at x
        // 0 and x 1920 give one area 3840 wide.
        for (QScreen* screen : QGuiApplication::screens()) all |= screen->geometry();
        return all;
    }
};

class DesktopPrompts : public IEditorPrompts {
public:
    QAbstractButton* ask(QMessageBox& box) override {
        (void)box.exec();
        return box.clickedButton();
    }
    int exec(QDialog& dialog) override { return dialog.exec(); }
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter);
    }
    QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override {
        return QFileDialog::getSaveFileName(parent, caption, folder, filter);
    }
};

DesktopScreens s_DesktopScreens;
DesktopPrompts s_DesktopPrompts;
// Installed objects are borrowed and not deleted here, so they must outlive their use or be
// replaced first.
IEditorScreens* s_Screens = &s_DesktopScreens;
IEditorPrompts* s_Prompts = &s_DesktopPrompts;

}  // namespace

IEditorScreens& editorScreens() { return *s_Screens; }
void setEditorScreens(IEditorScreens* screens) { s_Screens = screens != nullptr ? screens : &s_DesktopScreens; }
IEditorPrompts& editorPrompts() { return *s_Prompts; }
void setEditorPrompts(IEditorPrompts* prompts) { s_Prompts = prompts != nullptr ? prompts : &s_DesktopPrompts; }

}  // namespace ORVANE
