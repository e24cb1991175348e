// The About box and the Setting dialog of the recorder's window, and the
// delegate that paints a selected row like any other.
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>

#include "ZiraZuzIzev/AboutDialog.h"
#include "ZiraZuzIzev/OffStyledItemDelegate.h"
#include "ZiraZuzIzev/SettingDialog.h"
#include "window_rig.h"

namespace {

using windowtest::WindowRig;

// Drives the two dialogs along two paths: through the window's menu actions, where the rig's
// dialogs.onExec callback receives the open dialog and returns its result, and by building them
// directly to check their fixed properties and buttons. The rig records the class name of each
// dialog run and each folder chooser call, so the callback, the chooser's answer and the cleared
// record must be in place before an action is triggered. The delegate is checked twice, first on
// the style option it produces and then on the pixels of a grabbed image.
class DialogTest : public WindowRig {};

// The text captured from the dialog the menu opened is later compared with that of a dialog built
// directly, so both ways must give the same version and notice.
TEST_F(DialogTest, TheAboutBoxShowsTheVersionOverItsNoticeAndCloses) {
    build(false);
    // The window's menu entry runs it modally, without parent.
    QString text;
    // The label's text is copied out during the call, because the dialog need not outlive it. The
    // returned int stands for how the user ended the dialog.
    dialogs.onExec = [&](QDialog& d) {
        EXPECT_EQ(d.parent(), nullptr);
        EXPECT_TRUE(d.isModal());
        text = d.findChild<QLabel*>(QStringLiteral("labelVersion"))->text();
        return int(QDialog::Accepted);
    };
    action("actionAbout")->trigger();
    EXPECT_EQ(dialogs.dialogs, QStringList{"UI::AboutDialog"});
    const QStringList lines = text.split('\n');
    // Asserted rather than expected, since the checks below index lines[0] and lines[1].
    ASSERT_EQ(lines.size(), 2) << text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("ZiraZuzIzev Version 0.8.1"));
    EXPECT_FALSE(lines[1].isEmpty());

    UI::AboutDialog about(nullptr);
    EXPECT_EQ(about.objectName(), QStringLiteral("AboutDialog"));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(about.size(), QSize(426, 120));
    EXPECT_EQ(about.minimumSize(), QSize(320, 120));
    EXPECT_FALSE(about.windowFlags() & Qt::WindowContextHelpButtonHint);
    QLabel* label = about.findChild<QLabel*>(QStringLiteral("labelVersion"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), text);
    EXPECT_EQ(label->alignment(), Qt::AlignCenter);
    EXPECT_EQ(label->font().pointSize(), 10);
    QDialogButtonBox* box = about.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->standardButtons(), QDialogButtonBox::Ok);
    EXPECT_TRUE(box->centerButtons());

    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about, 5000));
    grab(about, "about_dialog");
    click(box->button(QDialogButtonBox::Ok));
    EXPECT_FALSE(about.isVisible()) << "OK closes it";
    // OK has hidden the dialog, so it is shown again to try the second way of closing on the same
    // object.
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about, 5000));
    EXPECT_TRUE(about.close()) << "so does the close box";
    EXPECT_FALSE(about.isVisible());
}

// Opens the dialog four times against one recorder. The third step separates the field from the
// setting: the chooser answers "chosen" and the field shows it, but the dialog is rejected and the
// recorder keeps its old folder. Only the fourth step, with the same answer and an accepted
// result, changes it.
TEST_F(DialogTest, TheSettingDialogChangesTheFolderOnlyWhenAccepted) {
    build(false);
    const QDir before = recorder()->getOutputDirectory();
    ASSERT_TRUE(QDir().mkpath(path("chosen")));
    struct Step {
        const char* chooser;  // what the folder chooser answers ("" cancels)
        int result;           // how the dialog ends
        const char* shown;    // the path field afterwards (null: the old folder)
    } steps[] = {
        {"", QDialog::Accepted, nullptr},
        {"missing", QDialog::Accepted, nullptr},
        {"chosen", QDialog::Rejected, "chosen"},
        {"chosen", QDialog::Accepted, "chosen"},
    };
    for (const Step& s : steps) {
        // Read anew for each step, as the dialog must open on the recorder's present folder and
        // hand that same folder to the chooser.
        const QDir current = recorder()->getOutputDirectory();
        QString shown;
        // Emptied so that the size check after the trigger counts the choosers of this step alone.
        dialogs.folders.clear();
        // A cancelled chooser is an empty QString, so "" must not go through path(), which is
        // there to build a location. The "missing" answer is a path that was not created, and the
        // field is expected to ignore it.
        dialogs.folderAnswer = s.chooser[0] ? path(QLatin1String(s.chooser)) : QString();
        dialogs.onExec = [&](QDialog& d) {
            EXPECT_EQ(d.parent(), nullptr);
            d.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d, 5000));
            QLineEdit* field = d.findChild<QLineEdit*>(QStringLiteral("textOutputFolder"));
            EXPECT_EQ(field->text(), current.path());
            // Read only: typing changes nothing.
            field->setFocus();
            QTest::keyClicks(field, QStringLiteral("typed"));
            EXPECT_EQ(field->text(), current.path());
            // The click runs the chooser inside the callback, so the field read next already holds
            // the outcome.
            click(d.findChild<QPushButton*>(QStringLiteral("pushButtonBrowse")));
            shown = field->text();
            return s.result;
        };
        action("actionSetting")->trigger();
        ASSERT_EQ(dialogs.folders.size(), 1u) << s.chooser;
        EXPECT_EQ(dialogs.folders[0].caption, QStringLiteral("Select Output Folder"));
        EXPECT_EQ(dialogs.folders[0].folder, current.path());
        EXPECT_EQ(dialogs.folders[0].parentName, QStringLiteral("SettingDialogDesign"));
        EXPECT_EQ(shown, s.shown ? path(QLatin1String(s.shown)) : current.path()) << s.chooser;
        // A new folder needs both a usable answer and acceptance. Steps one and two have a null
        // shown and step three is rejected, so all three expect the folder from before the loop.
        const QDir expected = s.shown && s.result == QDialog::Accepted ? QDir(path(QLatin1String(s.shown))) : before;
        EXPECT_EQ(recorder()->getOutputDirectory(), expected) << s.chooser << " " << s.result;
    }
    EXPECT_NE(readFile(path("ZiraZuzIzev.ini")).find("OutputFolder = " + path("chosen").toStdString()),
              std::string::npos);
    // One dialog for each of the four steps; the one built below is not run from the menu.
    EXPECT_EQ(dialogs.dialogs.size(), 4);

    UI::SettingDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Setting"));
    EXPECT_EQ(dialog.size(), QSize(460, 200));
    EXPECT_EQ(dialog.minimumSize(), QSize(460, 200));
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog.contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_FALSE(dialog.isSizeGripEnabled());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("groupBoxOutputFolder"))->title(),
              QStringLiteral("Output Folder"));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("pushButtonBrowse"))->text(), QStringLiteral("Browse..."));
    QDialogButtonBox* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    EXPECT_EQ(box->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QLineEdit* field = dialog.findChild<QLineEdit*>(QStringLiteral("textOutputFolder"));
    EXPECT_TRUE(field->isReadOnly());
    // Tab must lead from the path field straight to the Browse button.
    EXPECT_EQ(field->nextInFocusChain(), dialog.findChild<QPushButton*>(QStringLiteral("pushButtonBrowse")));
    dialog.setOutputDirectory(QDir(path("chosen")));
    EXPECT_EQ(dialog.getOutputDirectory(), QDir(path("chosen")));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, 5000));
    grab(dialog, "setting_dialog");
    // The folder was set by a call and not by browsing, and Cancel must still end the dialog with
    // Rejected.
    click(box->button(QDialogButtonBox::Cancel));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// The delegate's option for a row, as the view paints it.
class OptionProbe : public UI::OffStyledItemDelegate {
public:
    using OffStyledItemDelegate::OffStyledItemDelegate;
    // initStyleOption is protected, hence the derived class. The state is set beforehand, as a
    // view does, so that the caller can see which bits the delegate takes away.
    QStyleOptionViewItem option(const QModelIndex& index, QStyle::State state) const {
        QStyleOptionViewItem o;
        o.state = state;
        initStyleOption(&o, index);
        return o;
    }
};

// Row 1 is selected in both views, and one cell of it is compared with the palette: the plain view
// must show the highlight, the other its base colour.
TEST_F(DialogTest, ASelectedFocusedRowIsPaintedWithoutTheSelectionColour) {
    QStandardItemModel model(3, 2);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) model.setItem(r, c, new QStandardItem(QStringLiteral("row %1").arg(r)));
    // The constructor's first argument names the state bits to remove. With State_Selected given,
    // focus and enabled must come through untouched.
    OptionProbe probe(QStyle::State_Selected, nullptr);
    const QStyleOptionViewItem o =
        probe.option(model.index(1, 0), QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_Enabled);
    EXPECT_FALSE(o.state & QStyle::State_Selected);
    EXPECT_EQ(int(QStyle::State_Selected), 0x8000);
    EXPECT_TRUE(o.state & QStyle::State_HasFocus);
    EXPECT_TRUE(o.state & QStyle::State_Enabled);

    // Two views side by side, one with the delegate: only the plain one
    // shows the selection's colour.
    QWidget pane;
    pane.resize(520, 160);
    QTableView plain(&pane), off(&pane);
    plain.setGeometry(0, 0, 250, 160);
    off.setGeometry(270, 0, 250, 160);
    for (QTableView* v : {&plain, &off}) {
        v->setModel(&model);
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    // A view does not take ownership of its delegate, so the view is passed as the parent that
    // deletes it.
    off.setItemDelegate(new UI::OffStyledItemDelegate(QStyle::State_Selected, &off));
    pane.show();
    pane.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pane, 5000));
    plain.selectRow(1);
    off.selectRow(1);
    // Focus decides the palette group: the plain view loses it and paints its selection with the
    // Inactive highlight, which the check below relies on. The focused view also draws the current
    // cell's frame.
    off.setFocus();
    ASSERT_TRUE(rig::pumpUntil([&] { return off.hasFocus(); }, 5000));
    const QImage image = grab(pane, "selected_row_delegate");
    const QColor highlight = off.palette().color(QPalette::Active, QPalette::Highlight);
    // Samples column 1, which is not the current cell and so has no focus frame. The point lies 6
    // pixels from the right edge at half height, clear of the short left-aligned text, and is
    // mapped to the pane because the image covers the whole pane.
    auto rowColour = [&](QTableView& v) {
        const QRect cell = v.visualRect(model.index(1, 1));
        const QPoint at = v.viewport()->mapTo(&pane, cell.topLeft() + QPoint(cell.width() - 6, cell.height() / 2));
        return image.pixelColor(at);
    };
    EXPECT_EQ(rowColour(plain).rgb(), plain.palette().color(QPalette::Inactive, QPalette::Highlight).rgb());
    EXPECT_NE(rowColour(off).rgb(), highlight.rgb());
    EXPECT_EQ(rowColour(off).rgb(), off.palette().color(QPalette::Base).rgb());
    // The current cell keeps its focus frame.
    ASSERT_EQ(off.currentIndex(), model.index(1, 0));
    const QRect current = off.visualRect(model.index(1, 0));
    // One pixel in from the left edge at half height falls on the focus frame, so the colour there
    // must differ from the base.
    const QPoint inside = off.viewport()->mapTo(&pane, current.topLeft() + QPoint(1, current.height() / 2));
    EXPECT_NE(image.pixelColor(inside).rgb(), off.palette().color(QPalette::Base).rgb());
}

}  // namespace
