// Question boxes and file dialogs answered by the test, and screens the
// test sets, so that the window's questions and geometry run without a
// person or a window manager. Every test program that includes this answers
// "Don't Save" to any question nobody expected, rather than hanging on it,
// and has one large screen.
#ifndef APP_EDITOR_TESTS_WINDOW_PROMPTS_FIXTURE_H
#define APP_EDITOR_TESTS_WINDOW_PROMPTS_FIXTURE_H

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

#include "OrvaneEditorScreens.h"

namespace editortest {

// A question as it was put.
struct Asked {
    QString text;
    QStringList buttons;
    QString defaultButton;
    QString escapeButton;
};

inline QString plain(QString text) { return text.remove(QLatin1Char('&')); }

class FakePrompts : public ORVANE::IEditorPrompts {
public:
    // Each question takes the next answer: the text of the button to press
    // ("" closes the box without one).
    std::deque<QString> answers;
    // The answer once those are used up.
    QString fallback;
    // Each file dialog takes the next path ("" cancels).
    std::deque<QString> files;
    std::vector<Asked> asked;
    QStringList fileDialogs;
    // Where each file dialog opened.
    QStringList fileDialogStarts;
    QStringList dialogs;
    // Run inside a question, as if the desktop did something meanwhile.
    std::function<void()> whileAsking;

    QAbstractButton* ask(QMessageBox& box) override {
        Asked a;
        a.text = box.text();
        for (QAbstractButton* b : box.buttons()) a.buttons << plain(b->text());
        a.defaultButton = box.defaultButton() != nullptr ? plain(box.defaultButton()->text()) : QString();
        a.escapeButton = box.escapeButton() != nullptr ? plain(box.escapeButton()->text()) : QString();
        asked.push_back(a);
        if (whileAsking) whileAsking();
        const QString answer = answers.empty() ? fallback : answers.front();
        if (!answers.empty()) answers.pop_front();
        for (QAbstractButton* b : box.buttons())
            if (plain(b->text()) == answer) return b;
        return nullptr;
    }
    int exec(QDialog& dialog) override {
        dialogs << dialog.objectName();
        return QDialog::Rejected;
    }
    QString openFileName(QWidget*, const QString& caption, const QString& folder, const QString& filter) override {
        return next(caption, folder, filter);
    }
    QString saveFileName(QWidget*, const QString& caption, const QString& folder, const QString& filter) override {
        return next(caption, folder, filter);
    }

private:
    QString next(const QString& caption, const QString& start, const QString& filter) {
        fileDialogs << caption + QStringLiteral(" | ") + filter;
        fileDialogStarts << start;
        const QString path = files.empty() ? QString() : files.front();
        if (!files.empty()) files.pop_front();
        return path;
    }
};

class FakeScreens : public ORVANE::IEditorScreens {
public:
    int screenNumber(const QWidget*) const override { return current; }
    QRect availableGeometry(int screen) const override {
        return screen >= 0 && screen < (int)areas.size() ? areas[screen] : QRect();
    }
    int screenCount() const override { return (int)areas.size(); }
    QRect desktopGeometry() const override {
        QRect all;
        for (const QRect& r : areas) all |= r;
        return all;
    }
    std::vector<QRect> areas{QRect(0, 0, 2560, 1400)};
    int current = 0;
};

class UnattendedPrompts : public ::testing::Environment {
public:
    void SetUp() override {
        prompts.fallback = QStringLiteral("Don't Save");
        ORVANE::setEditorPrompts(&prompts);
        ORVANE::setEditorScreens(&screens);
    }
    void TearDown() override {
        ORVANE::setEditorPrompts(nullptr);
        ORVANE::setEditorScreens(nullptr);
    }
    FakePrompts prompts;
    // One screen larger than the surface at 200 %.
    FakeScreens screens;
};

inline UnattendedPrompts* const kUnattendedPrompts =
    static_cast<UnattendedPrompts*>(::testing::AddGlobalTestEnvironment(new UnattendedPrompts));

}  // namespace editortest

#endif
