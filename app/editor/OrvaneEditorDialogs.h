// The editor's small desktop dialogs: the modal base that keeps the console
// surface from taking input while a dialog is in front, About, and Legal
// with the licence notices of what the program links.
#ifndef APP_EDITOR_ORVANEEDITORDIALOGS_H
#define APP_EDITOR_ORVANEEDITORDIALOGS_H

#include <QDialog>
#include <QString>

#include "klib/klib_status.h"

class QTextEdit;

namespace ORVANE {

class OrvaneEditorModalDlg : public QDialog {
    Q_OBJECT
public:
    explicit OrvaneEditorModalDlg(QWidget* parent);
    ~OrvaneEditorModalDlg() override;
};

class OrvaneEditorAboutDlg : public OrvaneEditorModalDlg {
    Q_OBJECT
public:
    static constexpr int kWidth = 657;
    static constexpr int kHeight = 249;

    explicit OrvaneEditorAboutDlg(QWidget* parent);
    ~OrvaneEditorAboutDlg() override;

    // "Velmor RV8 Editor" and the editor's programmed version ("V3.0.0").
    static QString titleText();
    static QString noticeText();

protected:
    void paintEvent(QPaintEvent* e) override;
};

class OrvaneEditorLegalDlg : public OrvaneEditorModalDlg {
    Q_OBJECT
public:
    explicit OrvaneEditorLegalDlg(QWidget* parent);
    ~OrvaneEditorLegalDlg() override;

    // Appends one notice, a paragraph per line: "##--" gives a rule of 80
    // minus signs (the rest of the line dropped), "##* " a line as it is,
    // any other line is indented by three blanks. A line ends at a line feed
    // within 256 characters; without one the rest of the text is the last
    // line. 0, or 0x80000000 for a missing text.
    static kerr_t setLicense(QTextEdit& view, const char* text);
    // The notices in the order shown, with the versions this build links.
    static QStringList notices();

    QTextEdit* textView() const { return m_Text; }

public slots:
    void onOK();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QTextEdit* m_Text = nullptr;
};

}  // namespace ORVANE

#endif
