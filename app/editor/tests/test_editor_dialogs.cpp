// About and Legal, and the lock the modal dialogs put on the console surface.
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include "OrvaneEditorDialogs.h"
#include "editor_gui_fixture.h"

namespace {

using editortest::EditorGUITest;

// Returns one string per text block, so the tests compare paragraphs and not the generated markup.
QStringList paragraphs(const QTextEdit& view) {
    QStringList out;
    for (QTextBlock b = view.document()->begin(); b.isValid(); b = b.next()) out << b.text();
    return out;
}

// A plain test without the GUI fixture, so the application object that QTextEdit needs is created
// here first.
TEST(EditorLegal, NoticeMarkup) {
    (void)rig::app();
    const QString rule(80, '-');
    struct Case {
        const char* text;
        QStringList lines;
    };
    // "##--" becomes a rule, whatever follows it, and "##* " a line without indent. Other lines
    // get three spaces, including "##*x", which lacks the blank, and the empty line after a final
    // line feed.
    const Case cases[] = {
        {"##--x", {rule}},
        {"##* a", {"a"}},
        {"plain\n\n##* kept\n##--\nend", {"   plain", "   ", "kept", rule, "   end"}},
        {"##*x", {"   ##*x"}},
        {"trailing\n", {"   trailing", "   "}},
    };
    for (const Case& c : cases) {
        QTextEdit view;
        ASSERT_EQ(ORVANE::OrvaneEditorLegalDlg::setLicense(view, c.text), 0) << c.text;
        EXPECT_EQ(paragraphs(view), c.lines) << c.text;
    }
    QTextEdit view;
    EXPECT_EQ(ORVANE::OrvaneEditorLegalDlg::setLicense(view, nullptr), (kerr_t)0x80000000);
    // A line without a line feed within 256 characters ends the walk.
    const std::string longLine = std::string(300, 'x') + "\nnext";
    ASSERT_EQ(ORVANE::OrvaneEditorLegalDlg::setLicense(view, longLine.c_str()), 0);
    ASSERT_EQ(paragraphs(view).size(), 1);
    // The rest goes in as one paragraph, where the line feed turns into U+2028, Qt's line
    // separator inside a block.
    EXPECT_EQ(paragraphs(view)[0], "   " + QString::fromStdString(longLine).replace(QChar('\n'), QChar(0x2028)));
}

TEST(EditorLegal, ListsWhatTheBuildLinks) {
    const QString all = ORVANE::OrvaneEditorLegalDlg::notices().join('\n');
    EXPECT_TRUE(all.contains(QStringLiteral("Qt " QT_VERSION_STR))) << all.left(400).toStdString();
    // Matches the shape of a version, so a library update does not break the test.
    EXPECT_TRUE(all.contains(QRegExp("Expat \\d+\\.\\d+\\.\\d+")));
    EXPECT_TRUE(all.contains(QRegExp("zlib \\d+\\.\\d+")));
    EXPECT_TRUE(all.contains("##* oscpack\nCopyright (c) 2004-2013 Ross Bencina"));
    EXPECT_FALSE(all.contains("5.6.2"));
}

TEST_F(EditorGUITest, AboutNamesTheEditorVersionAndTheDialogsLockTheSurface) {
    ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
    ASSERT_EQ(info->setVersion(ORVANE::VERSION_EDITOR, "V3.00a"), 0);
    EXPECT_EQ(ORVANE::OrvaneEditorAboutDlg::titleText(), QString("Velmor RV8 Editor V3.0.0"));
    ASSERT_TRUE(gui->isOrvaneEnabled());
    {
        ORVANE::OrvaneEditorAboutDlg about(nullptr);
        EXPECT_EQ(about.size(), QSize(657, 249));
        EXPECT_TRUE(about.isModal());
        // The lock is set by the constructor, before the dialog is shown.
        EXPECT_FALSE(gui->isOrvaneEnabled());
        EXPECT_FALSE(rig::grabWidget(about, rig::outputDir(), "about").isNull());
    }
    // Enabled by hand, so the next check can pass only through the legal dialog's own lock.
    ASSERT_EQ(gui->setOrvaneEnable(true, false), 0);
    ORVANE::OrvaneEditorLegalDlg legal(nullptr);
    EXPECT_FALSE(gui->isOrvaneEnabled());
    legal.show();
    rig::pumpPosted();
    // The cursor has to be back at the start after filling, so the text opens at its top.
    EXPECT_EQ(legal.textView()->textCursor().position(), 0);
    EXPECT_GT(legal.textView()->document()->blockCount(), 20);
    legal.onOK();
    EXPECT_EQ(legal.result(), int(QDialog::Accepted));
}

}  // namespace
