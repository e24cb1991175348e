#include "MMSExplorer/ExplorerDialogs.h"

#include <QDialog>
#include <QDrag>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

namespace UI {

namespace {

class QtDialogs : public IExplorerDialogs {
public:
    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                            const QString& filter) override {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter);
    }
    QString getSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                            const QString& filter) override {
        return QFileDialog::getSaveFileName(parent, caption, folder, filter);
    }
    QString getText(QWidget* parent, const QString& title, const QString& label, const QString& text,
                    bool* ok) override {
        return QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, ok);
    }
    bool question(QWidget* parent, const QString& title, const QString& text) override {
        return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
               QMessageBox::Yes;
    }
    void information(QWidget* parent, const QString& title, const QString& text) override {
        (void)QMessageBox::information(parent, title, text, QMessageBox::Ok);
    }
    void warning(QWidget* parent, const QString& title, const QString& text) override {
        (void)QMessageBox::warning(parent, title, text, QMessageBox::Ok);
    }
    int exec(QDialog& dialog) override { return dialog.exec(); }
    void runModeless(QDialog& dialog) override {
        QPointer<QDialog> alive(&dialog);
        QEventLoop loop;
        QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
        QObject::connect(&dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
        dialog.setModal(false);
        dialog.show();
        // The close box rejects the dialog too, which finishes it.
        if (alive && dialog.isVisible()) (void)loop.exec(QEventLoop::DialogExec);
    }
    Qt::DropAction drag(QDrag& drag, Qt::DropActions actions) override { return drag.exec(actions); }
};

QtDialogs g_QtDialogs;
IExplorerDialogs* g_Dialogs = nullptr;  // GUI thread only

}  // namespace

IExplorerDialogs* setExplorerDialogs(IExplorerDialogs* dialogs) {
    IExplorerDialogs* previous = g_Dialogs;
    g_Dialogs = dialogs;
    return previous;
}

IExplorerDialogs& explorerDialogs() { return g_Dialogs != nullptr ? *g_Dialogs : g_QtDialogs; }

}  // namespace UI
