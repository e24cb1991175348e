// The recorder/player window's form: every control of the controller strip
// where it belongs, with its texts, fonts and style sheets; the lists, the
// splitter, the menus, the tool bar and the tab order; the shown window's
// title, size and picture.
#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "ZiraZuzIzev/OffStyledItemDelegate.h"
#include "ZiraZuzIzev/ZiraZuzIzevDesign.h"
#include "window_rig.h"

namespace {

using windowtest::WindowRig;

// Checks how the recorder window is laid out, in two stages. The first test runs setupUi on a
// plain QMainWindow, so the values it compares come from the form alone, before a model or the
// window class has touched them. The second test builds the real window through the fixture and
// looks at what exists only there: the title, the list columns and delegates, the labels after a
// status update, and how the splitter shares its width. Expected values stand in local tables that
// loops walk, with the object name added to most messages so that a failure points to its row.
class WindowFormTest : public WindowRig {};

// Widgets are reached in two ways here: by object name through findChild and directly through the
// form's members. A rename in the form therefore has to be carried into the string tables as well,
// which the compiler cannot check.
TEST_F(WindowFormTest, TheFormPlacesEveryControlWithItsTextFontAndSheet) {
    QMainWindow bare;
    UI::ZiraZuzIzevDesign form;
    form.setupUi(&bare);
    EXPECT_EQ(bare.objectName(), QStringLiteral("ZiraZuzIzevDesign"));
    // The form leaves the title empty. The versioned title is expected only of the built window,
    // in the second test.
    EXPECT_EQ(bare.windowTitle(), QString());
    EXPECT_EQ(bare.size(), QSize(800, 600));
    EXPECT_EQ(bare.minimumSize(), QSize(800, 600));
    // Until the models' first status update.
    EXPECT_EQ(form.labelRecordingTime->text(), QStringLiteral("00:00:00:000"));
    EXPECT_EQ(form.labelRecordingSize->text(), QStringLiteral("1000"));

    // One row for each fixed-position widget. The rectangle is x, y, width and height relative to
    // the named parent, not to the window: buttonPlay at x 80 inside horizontalWidget at x 6 lies
    // at x 86 in ControllerWidget. A null text marks a container whose text is not looked at,
    // while "" demands an empty text.
    const struct {
        const char* name;
        const char* parent;
        QRect geometry;
        const char* text;
    } placed[] = {
        {"horizontalWidget", "ControllerWidget", {6, 30, 270, 50}, nullptr},
        {"buttonPrevious", "horizontalWidget", {0, 6, 40, 40}, ""},
        {"buttonStop", "horizontalWidget", {40, 6, 40, 40}, ""},
        {"buttonPlay", "horizontalWidget", {80, 6, 40, 40}, ""},
        {"buttonNext", "horizontalWidget", {120, 6, 40, 40}, ""},
        {"buttonRecord", "horizontalWidget", {170, 6, 40, 40}, ""},
        {"buttonRepeat", "horizontalWidget", {230, 6, 40, 40}, ""},
        {"widgetRecordingStatus", "ControllerWidget", {322, 0, 122, 121}, nullptr},
        {"labelRecordStatus", "widgetRecordingStatus", {0, 0, 101, 20}, "Recording"},
        {"frameRecordingStatus", "widgetRecordingStatus", {0, 20, 122, 101}, nullptr},
        {"labelRecordingTime", "frameRecordingStatus", {0, 20, 120, 21}, "00:00:00:000"},
        {"labelRecordingSize", "frameRecordingStatus", {10, 50, 61, 21}, "1000"},
        {"label_unit", "frameRecordingStatus", {76, 50, 40, 21}, "Byte"},
        {"widgetPlayMode", "ControllerWidget", {462, 0, 121, 121}, nullptr},
        {"labelPlayMode", "widgetPlayMode", {0, 0, 111, 21}, "Play Mode"},
        {"framePlayMode", "widgetPlayMode", {0, 20, 117, 101}, nullptr},
        {"widgetErrorMarking", "ControllerWidget", {600, 0, 150, 121}, nullptr},
        {"labelErrorMarking", "widgetErrorMarking", {0, 0, 131, 17}, "Error Marking"},
        {"frameErrorMarking", "widgetErrorMarking", {0, 20, 150, 101}, nullptr},
        {"checkBoxStopAtMark", "frameErrorMarking", {10, 4, 131, 31}, "Stop at mark"},
        {"pushButtonMarkUp", "frameErrorMarking", {50, 47, 40, 40}, ""},
        {"pushButtonMarkDown", "frameErrorMarking", {100, 47, 40, 40}, ""},
    };
    for (const auto& p : placed) {
        // findChild searches the whole tree below the window, so the parent has to be checked
        // separately. The fatal assertion after it is needed because the following lines
        // dereference the pointer.
        QWidget* w = bare.findChild<QWidget*>(QLatin1String(p.name));
        ASSERT_NE(w, nullptr) << p.name;
        EXPECT_EQ(w->parentWidget()->objectName(), QLatin1String(p.parent)) << p.name;
        EXPECT_EQ(w->geometry(), p.geometry) << p.name;
        if (p.text == nullptr) continue;
        // Only labels and abstract buttons have their text compared; the check box counts as a
        // button. A row of another widget class would pass here whatever text it gives, so a new
        // kind of control needs its own cast.
        if (auto* l = qobject_cast<QLabel*>(w)) EXPECT_EQ(l->text(), QLatin1String(p.text)) << p.name;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) EXPECT_EQ(b->text(), QLatin1String(p.text)) << p.name;
    }
    // The radio buttons have no rectangle in the table because a layout positions them. Their
    // place is checked by layout index instead, so the order of these rows matters.
    const struct {
        const char* name;
        const char* text;
    } radios[] = {{"radioButtonStep", "Step"}, {"radioButtonSequence", "Sequence"}, {"radioButtonTime", "Time"}};
    for (int i = 0; i < 3; ++i) {
        QRadioButton* r = bare.findChild<QRadioButton*>(QLatin1String(radios[i].name));
        ASSERT_NE(r, nullptr) << radios[i].name;
        EXPECT_EQ(r->text(), QLatin1String(radios[i].text));
        // indexOf gives -1 for a widget that is not in the layout, so equality with i proves both
        // membership and position.
        EXPECT_EQ(form.verticalLayout_2->indexOf(r), i) << "in the play-mode frame's layout, in order";
        EXPECT_EQ(r->iconSize(), QSize(20, 20));
        EXPECT_EQ(r->font().pointSize(), 9);
        EXPECT_FALSE(r->font().bold());
        EXPECT_FALSE(r->font().kerning());
    }
    // Equal minimum and maximum heights fix the strip at 130 pixels, which leaves extra window
    // height to the splitter below it.
    EXPECT_EQ(form.ControllerWidget->minimumHeight(), 130);
    EXPECT_EQ(form.ControllerWidget->maximumHeight(), 130);
    EXPECT_EQ(form.ControllerWidget->font().pointSize(), 10);
    EXPECT_FALSE(form.ControllerWidget->font().kerning());
    EXPECT_EQ(form.horizontalWidget->minimumHeight(), 50);
    // On the Qt 5 weight scale, which runs from 0 to 99, 75 is QFont::Bold.
    EXPECT_EQ(form.widgetRecordingStatus->font().weight(), 75);
    EXPECT_EQ(form.labelRecordingTime->font().pointSize(), 9);
    EXPECT_TRUE(form.labelRecordingTime->font().bold());
    EXPECT_EQ(form.labelRecordingTime->alignment(), Qt::AlignCenter);
    EXPECT_EQ(form.labelRecordingSize->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(form.widgetPlayMode->minimumSize(), QSize(100, 110));
    EXPECT_EQ(form.widgetErrorMarking->minimumSize(), QSize(150, 110));
    EXPECT_TRUE(form.widgetErrorMarking->font().bold());
    for (QFrame* f : {form.frameRecordingStatus, form.framePlayMode, form.frameErrorMarking}) {
        EXPECT_EQ(f->frameShape(), QFrame::StyledPanel) << f->objectName().toStdString();
        EXPECT_EQ(f->frameShadow(), QFrame::Plain);
        EXPECT_EQ(f->lineWidth(), 2);
        EXPECT_EQ(f->midLineWidth(), 2);
    }
    // Minimum and maximum size agree, so the 40 by 40 rectangle holds even if a layout takes these
    // buttons over. Unlike the transport buttons, they show a real icon, hence the check that it
    // is not null.
    for (QPushButton* b : {form.pushButtonMarkUp, form.pushButtonMarkDown}) {
        EXPECT_EQ(b->minimumSize(), QSize(40, 40));
        EXPECT_EQ(b->maximumSize(), QSize(40, 40));
        EXPECT_EQ(b->iconSize(), QSize(20, 20));
        EXPECT_EQ(b->font().pointSize(), 22);
        EXPECT_FALSE(b->icon().isNull());
    }

    // Each transport button is drawn by its sheet alone.
    const QString on = QStringLiteral("QPushButton:on{background-color:rgba(255, 255, 255, 128)}");
    // The rows hold what differs between the six buttons. An empty onRule means the sheet has no
    // rule for the checked state, and the rows that have such a rule are exactly the checkable
    // ones. Only buttonStop starts out enabled.
    const struct {
        QPushButton* button;
        const char* image;
        const char* disabled;
        QString onRule;
        bool enabled, checkable;
    } transport[] = {
        {form.buttonPrevious, "Previous", "Previous_Disabled", {}, false, false},
        {form.buttonStop, "Stop", "Stop_Disabled", {}, true, false},
        {form.buttonPlay, "Play", "Play_Disabled",
         QStringLiteral("QPushButton:on{border-image: url(:/ZiraZuzIzev/Pause) 0 0 0 0 stretch stretch;}"), false, true},
        {form.buttonNext, "Next", "Next_Disabled", {}, false, false},
        {form.buttonRecord, "Record", "Record_Disabled", on, false, true},
        {form.buttonRepeat, "Repeat", "Repeat_Disabled", on, false, true},
    };
    for (const auto& t : transport) {
        const std::string name = t.button->objectName().toStdString();
        // Rebuilds the expected sheet rule by rule, because the comparison below is on the exact
        // text: order, spacing and line breaks all count. buttonStop gets four rules, buttonPlay
        // five.
        QStringList rules{QStringLiteral("QPushButton{background-color:rgba(255, 255, 255, 0)}"),
                          QStringLiteral("QPushButton{border-image: url(:/ZiraZuzIzev/%1) 0 0 0 0 stretch stretch;}")
                              .arg(QLatin1String(t.image)),
                          QStringLiteral("QPushButton:pressed{border-width: 2px;}")};
        if (!t.onRule.isEmpty()) rules << t.onRule;
        // The disabled rule has to come last. Between rules of equal specificity a Qt style sheet
        // lets the later one win, so a button that is both checked and disabled shows its disabled
        // image and not the one for the checked state.
        rules << QStringLiteral("QPushButton:disabled{border-image: url(:/ZiraZuzIzev/%1) 0 0 0 0 stretch stretch;}")
                     .arg(QLatin1String(t.disabled));
        EXPECT_EQ(t.button->styleSheet(), rules.join('\n')) << name;
        EXPECT_EQ(t.button->isEnabled(), t.enabled) << name;
        EXPECT_EQ(t.button->isCheckable(), t.checkable) << name;
        EXPECT_FALSE(t.button->isChecked()) << name;
        // Both sides are booleans: buttonPlay must be flat and the other five must not be.
        EXPECT_EQ(t.button->isFlat(), t.button == form.buttonPlay) << name;
        EXPECT_EQ(t.button->minimumSize(), QSize(40, 40)) << name;
        EXPECT_EQ(t.button->maximumSize(), QSize(40, 40)) << name;
        EXPECT_EQ(t.button->iconSize(), QSize(40, 40)) << name;
        EXPECT_FALSE(t.button->autoFillBackground()) << name;
        // Qt hands a parent's font down to children that set none, so this holds as long as
        // neither the button nor horizontalWidget overrides the strip's font.
        EXPECT_EQ(t.button->font(), form.ControllerWidget->font()) << name;
    }
    // The same sheet once more, written out in full. The loop compares against text it assembles
    // itself, and this literal pins down what that assembly must produce for the button with the
    // most rules.
    EXPECT_EQ(form.buttonPlay->styleSheet(),
              QStringLiteral("QPushButton{background-color:rgba(255, 255, 255, 0)}\n"
                             "QPushButton{border-image: url(:/ZiraZuzIzev/Play) 0 0 0 0 stretch stretch;}\n"
                             "QPushButton:pressed{border-width: 2px;}\n"
                             "QPushButton:on{border-image: url(:/ZiraZuzIzev/Pause) 0 0 0 0 stretch stretch;}\n"
                             "QPushButton:disabled{border-image: url(:/ZiraZuzIzev/Play_Disabled) 0 0 0 0 stretch "
                             "stretch;}"));

    // The central widget's layout, the splitter and its two panes.
    EXPECT_EQ(form.verticalLayout->spacing(), 0);
    EXPECT_EQ(form.verticalLayout->contentsMargins().top(), 10);
    EXPECT_EQ(form.verticalLayout->contentsMargins().bottom(), 0);
    // Indexes in a vertical layout run from top to bottom: the controller strip first, the
    // splitter under it.
    EXPECT_EQ(form.verticalLayout->indexOf(form.ControllerWidget), 0);
    EXPECT_EQ(form.verticalLayout->indexOf(form.splitter), 1);
    EXPECT_EQ(form.splitter->orientation(), Qt::Horizontal);
    EXPECT_EQ(form.splitter->handleWidth(), 20);
    EXPECT_EQ(form.splitter->lineWidth(), 1);
    // The pane order also fixes the meaning of splitter sizes: index 0 is the contents list and
    // index 1 the event list, as the second test reads them.
    EXPECT_EQ(form.splitter->widget(0), form.ContentsListBase);
    EXPECT_EQ(form.splitter->widget(1), form.MMSEventListBase);
    for (QVBoxLayout* l : {form.verticalLayout_8, form.verticalLayout_6}) {
        EXPECT_EQ(l->spacing(), 0);
        EXPECT_EQ(l->contentsMargins(), QMargins(0, 0, 0, 0));
    }
    for (QVBoxLayout* l : {form.verticalLayoutContentsList, form.verticalLayoutMMSEvent}) {
        EXPECT_EQ(l->spacing(), 5);
        EXPECT_EQ(l->contentsMargins().top(), 5);
    }
    EXPECT_EQ(form.verticalLayoutContentsList->indexOf(form.LabelContentsList), 0);
    EXPECT_EQ(form.verticalLayoutContentsList->indexOf(form.ContentsListTableView), 1);
    EXPECT_EQ(form.verticalLayoutMMSEvent->indexOf(form.LabelRawData), 0);
    EXPECT_EQ(form.verticalLayoutMMSEvent->indexOf(form.MMSEventListTableView), 1);
    EXPECT_TRUE(form.LabelRawData->font().bold());
    EXPECT_EQ(form.LabelRawData->font().pointSize(), 10);

    // Menus, their actions and the tool bar.
    EXPECT_EQ(form.menubar->geometry(), QRect(0, 0, 800, 20));
    // Each entry pairs the menu's object name with its visible title, so one list comparison
    // covers names, titles, order and count. The code dereferences a->menu(), so every entry on
    // the bar has to be a submenu and not a plain action.
    QStringList titles;
    for (QAction* a : form.menubar->actions()) titles << a->menu()->objectName() + "=" + a->text();
    EXPECT_EQ(titles, QStringList({"menuFile=&File", "menuView=&View", "menuOption=&Option", "menuHelp=&Help"}));
    EXPECT_EQ(form.menuTimeDisplayFormat->title(), QStringLiteral("Time Display Format"));
    // A submenu appears in its parent as its menuAction. Comparing the whole list also shows that
    // the View menu holds nothing else.
    EXPECT_EQ(form.menuView->actions(), QList<QAction*>{form.menuTimeDisplayFormat->menuAction()});
    EXPECT_EQ(form.toolBar->windowTitle(), QStringLiteral("toolBar"));
    // toolBarArea gives NoToolBarArea for a tool bar that was never added to the window, so this
    // proves the placement as well as the side.
    EXPECT_EQ(bare.toolBarArea(form.toolBar), Qt::TopToolBarArea);
    EXPECT_EQ(form.statusbar->objectName(), QStringLiteral("statusbar"));
    // The three flags are, in order, whether the action has an icon, is enabled and is checkable.
    // An empty shortcut string becomes an empty QKeySequence, which equals the shortcut of an
    // action that has none. The three list actions start disabled.
    const struct {
        QAction* action;
        const char* name;
        const char* text;
        const char* shortcut;
        bool icon, enabled, checkable;
        QWidget* placedIn;
    } actions[] = {
        {form.actionQuit, "actionQuit", "&Quit", "Ctrl+Q", false, true, false, form.menuFile},
        {form.actionSetting, "actionSetting", "Setting", "", false, true, false, form.menuOption},
        {form.actionAbout, "actionAbout", "&About", "", false, true, false, form.menuHelp},
        {form.actionAddContents, "actionAddContents", "AddContents", "", true, false, false, form.toolBar},
        {form.actionRemoveContents, "actionRemoveContents", "RemoveContents", "", true, false, false, form.toolBar},
        {form.actionClearContentsList, "actionClearContentsList", "ClearContentsList", "", true, false, false,
         form.toolBar},
        {form.actionTimeFormatDateTime, "actionTimeFormatDateTime", "Date and Time of Day ", "Ctrl+Alt+1", false, true,
         true, form.menuTimeDisplayFormat},
        {form.actionTimeFormatBeginning, "actionTimeFormatBeginning", "Time Since Beginning of Record", "Ctrl+Alt+2",
         false, true, true, form.menuTimeDisplayFormat},
        {form.actionTimeFormatPreEvent, "actionTimeFormatPreEvent", "Time Since Previoud  Event", "Ctrl+Alt+3", false,
         true, true, form.menuTimeDisplayFormat},
    };
    for (const auto& a : actions) {
        EXPECT_EQ(a.action->objectName(), QLatin1String(a.name));
        EXPECT_EQ(a.action->text(), QLatin1String(a.text)) << a.name;
        EXPECT_EQ(a.action->shortcut(), QKeySequence(QLatin1String(a.shortcut))) << a.name;
        EXPECT_EQ(!a.action->icon().isNull(), a.icon) << a.name;
        EXPECT_EQ(a.action->isEnabled(), a.enabled) << a.name;
        EXPECT_EQ(a.action->isCheckable(), a.checkable) << a.name;
        // This only proves that the action is in its menu or tool bar. Order is compared further
        // down, for the two places that hold more than one of these actions.
        EXPECT_TRUE(a.placedIn->actions().contains(a.action)) << a.name;
        // None of the checkable actions has an ampersand in its text, so tool tip and text can be
        // compared as they stand.
        if (a.checkable) EXPECT_EQ(a.action->toolTip(), QLatin1String(a.text)) << a.name;
    }
    EXPECT_EQ(form.menuTimeDisplayFormat->actions(),
              (QList<QAction*>{form.actionTimeFormatDateTime, form.actionTimeFormatBeginning,
                               form.actionTimeFormatPreEvent}));
    EXPECT_EQ(form.toolBar->actions(),
              (QList<QAction*>{form.actionAddContents, form.actionRemoveContents, form.actionClearContentsList}));

    // The tab order, as direct neighbours in Qt's focus chain. A focusable or plain widget slipped
    // in between two of these breaks the chain here, for example a radio button between
    // buttonRepeat and checkBoxStopAtMark.
    const QWidget* order[] = {form.buttonPrevious,     form.buttonStop,       form.buttonPlay,
                              form.buttonNext,         form.buttonRecord,     form.buttonRepeat,
                              form.checkBoxStopAtMark, form.pushButtonMarkUp, form.pushButtonMarkDown};
    // Nine widgets give eight neighbouring pairs, and i + 1 < 9 keeps order[i + 1] inside the
    // array. The 9 is written by hand, so it has to follow when the array grows or shrinks.
    for (int i = 0; i + 1 < 9; ++i)
        EXPECT_EQ(order[i]->nextInFocusChain(), order[i + 1]) << order[i]->objectName().toStdString();
}

// Works on the window made by build(), with its models and views in place, where the first test
// had only the form.
TEST_F(WindowFormTest, TheShownWindowHasItsTitleListsAndPicture) {
    build();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ZiraZuzIzev Version 0.8.1"));
    EXPECT_EQ(window->parent(), nullptr);
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->size(), QSize(800, 600));
    EXPECT_EQ(window->minimumSize(), QSize(800, 600));
    EXPECT_EQ(child("ControllerWidget")->height(), 130);
    // The models' first status update has replaced the form's texts.
    EXPECT_EQ(child<QLabel>("labelRecordingTime")->text(), QStringLiteral("--:--:--.---"));
    // The size text is padded on the left to ten characters: seven spaces and three dashes here.
    EXPECT_EQ(child<QLabel>("labelRecordingSize")->text(), QStringLiteral("       ---"));

    // The expected state of one list column; its position in the vector is the column index.
    struct Column {
        int width;  // -1: not looked at
        QHeaderView::ResizeMode mode;
        const char* header;
    };
    // Both lists share the checks below and differ only in minimum width and columns. A stretched
    // column has width -1 because its size follows from whatever room the view has left.
    const struct {
        QTableView* view;
        int minimumWidth;
        std::vector<Column> columns;
    } lists[] = {
        {contentsView(), 200, {{40, QHeaderView::Fixed, ""}, {-1, QHeaderView::Stretch, "Name"}}},
        {eventView(),
         480,
         {{40, QHeaderView::Fixed, ""},
          {120, QHeaderView::Interactive, "Time"},
          {300, QHeaderView::Interactive, "Address"},
          {-1, QHeaderView::Stretch, "Value"}}},
    };
    for (const auto& l : lists) {
        const std::string name = l.view->objectName().toStdString();
        EXPECT_EQ(l.view->minimumWidth(), l.minimumWidth) << name;
        EXPECT_EQ(l.view->editTriggers(), QAbstractItemView::NoEditTriggers) << name;
        EXPECT_EQ(l.view->selectionBehavior(), QAbstractItemView::SelectRows) << name;
        EXPECT_EQ(l.view->selectionMode(), QAbstractItemView::SingleSelection) << name;
        EXPECT_NE(dynamic_cast<UI::OffStyledItemDelegate*>(l.view->itemDelegate()), nullptr) << name;
        // A view does not take ownership of the delegate it is given. Having the view as its
        // parent is what gets the delegate deleted together with it.
        EXPECT_EQ(l.view->itemDelegate()->parent(), l.view) << name;
        QHeaderView* header = l.view->horizontalHeader();
        // Fatal, because the loop uses the header's count to index the expected columns and would
        // otherwise run past the end of the vector.
        ASSERT_EQ(header->count(), (int)l.columns.size()) << name;
        for (int c = 0; c < header->count(); ++c) {
            if (l.columns[c].width >= 0) EXPECT_EQ(header->sectionSize(c), l.columns[c].width) << name << " " << c;
            EXPECT_EQ(header->sectionResizeMode(c), l.columns[c].mode) << name << " " << c;
            EXPECT_EQ(l.view->model()->headerData(c, Qt::Horizontal).toString(), QLatin1String(l.columns[c].header));
        }
    }
    // The stretch factors 1 and 4 are what the width check at the end of this test rests on: the
    // event list's part is 4 / (1 + 4) = 0.8.
    EXPECT_EQ(contentsView()->sizePolicy().horizontalStretch(), 1);
    EXPECT_EQ(eventView()->sizePolicy().horizontalStretch(), 4);
    grab(*window, "recorder_window");

    // The event list takes four fifths of the splitter's spare width.
    QSplitter* splitter = child<QSplitter>("splitter");
    // At the minimum width of 800 the panes' own minimum widths, 200 and 480, take up most of the
    // room, so the window is widened to let the stretch factors show. The new width reaches the
    // splitter through the event loop, hence the wait before the sizes are read.
    window->resize(1300, 600);
    ASSERT_TRUE(rig::pumpUntil([&] { return splitter->width() > 1200; }, 5000));
    const QList<int> sizes = splitter->sizes();
    ASSERT_EQ(sizes.size(), 2);
    // The width left once both panes have their minimum size hints. It has to be large enough for
    // the stretch factors, and not the minimums, to decide the split.
    const int spare = sizes[0] + sizes[1] - child("ContentsListBase")->minimumSizeHint().width() -
                      child("MMSEventListBase")->minimumSizeHint().width();
    EXPECT_GT(spare, 400);
    // The share is taken of both panes together, without the handle: 256 and 1024 would give 1024
    // / 1280 = 0.8. The tolerance accepts 0.68 to 0.92, since minimum widths shift the result away
    // from the exact ratio.
    EXPECT_NEAR(double(sizes[1]) / (sizes[0] + sizes[1]), 0.8, 0.12) << sizes[0] << " " << sizes[1];
    grab(*window, "recorder_window_wide");
}

}  // namespace
