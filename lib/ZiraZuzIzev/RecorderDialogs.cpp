#include "ZiraZuzIzev/RecorderDialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace UI {

namespace {

class QtDialogs : public IRecorderDialogs {
public:
    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                            const QString& filter) override {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter);
    }
    QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder) override {
        return QFileDialog::getExistingDirectory(parent, caption, folder, QFileDialog::ShowDirsOnly);
    }
    void critical(const QString& title, const QString& text) override {
        QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, nullptr);
        box.setTextFormat(Qt::RichText);
        (void)box.exec();
    }
    int exec(QDialog& dialog) override { return dialog.exec(); }
};

QtDialogs g_QtDialogs;
IRecorderDialogs* g_Dialogs = nullptr;  // GUI thread only

}  // namespace

IRecorderDialogs* setRecorderDialogs(IRecorderDialogs* dialogs) {
    IRecorderDialogs* previous = g_Dialogs;
    g_Dialogs = dialogs;
    return previous;
}

IRecorderDialogs& recorderDialogs() { return g_Dialogs != nullptr ? *g_Dialogs : g_QtDialogs; }

}  // namespace UI
