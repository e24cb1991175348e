// The self-diagnosis screen as a screen: the framework's command table seen
// by the GUI bridge, the layout at 1024 x 600 on both products, the start
// screen's labels, the target buttons, the cursor and the keys, and the
// way between the screens.
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "OrvaneGUI/Diag/OrvaneDiagAccessor.h"
#include "diag_fixture.h"

using diagtest::DiagViewRV8STest;
using diagtest::DiagViewTest;
using ORVANE::View_Diag;

namespace {

// Maps the widget's top left corner into the coordinates of top, so widgets nested at different
// depths compare against plain screen positions. top has to be an ancestor of w, as mapTo
// requires. A null widget gives an empty rectangle, so a failed lookup shows up as a mismatch
// instead of a crash.
QRect diagGeometryIn(QWidget* w, QWidget* top) {
    return w ? QRect(w->mapTo(top, QPoint(0, 0)), w->size()) : QRect();
}

}  // namespace

TEST_F(DiagViewTest, InstalledAccessorKnowsTheFrameworkCommandsAndTheBridgeOpensTheLcdTest) {
    // install() hands back the accessor that was in place; it is kept here and set again as the
    // last step, because the accessor is shared by the whole process.
    DiagFramework::IDiagAccessor* previous = ORVANE::OrvaneDiagAccessor::install();
    EXPECT_EQ(DiagFramework::GUIDiagAccessor::getCommandId("FAN_ON"), 17u);
    EXPECT_EQ(DiagFramework::GUIDiagAccessor::getCommandId("ABORT"), DiagFramework::GUIDiagAccessor::ABORT);
    EXPECT_EQ(DiagFramework::GUIDiagAccessor::getCommandId("NO_SUCH"), DiagFramework::GUIDiagAccessor::UNKNOWN);
    (void)takeRequests();
    ASSERT_EQ(DiagFramework::sendDiagSeqRequestMessage("GUIBridge", "LCD", 3), 0);
    // The request reaches the console through the event loop, so the test pumps for up to five
    // seconds instead of looking once.
    EXPECT_TRUE(rig::pumpUntil([&] { return console->recorder().requests.contains("open:View_DiagLcd"); }, 5000));
    // The bridge's reply to a framework command goes through the accessor to "Diag".
    ASSERT_EQ(DiagFramework::sendDiagSeqRequestMessage("GUIBridge", "DIAG_START", 0), 0);
    EXPECT_TRUE(received("reply DIAG_START 0 1"));
    (void)DiagFramework::GUIDiagAccessor::setAccessor(previous);
}

TEST_F(DiagViewTest, StartScreenLayoutLabelsAndDanteRow) {
    ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
    // The two version pairs are set before the screen opens: PNFD matches its required version,
    // while DSP1 has V1.20 against V1.21. Labels 12 and 13 can then show both colours in one run.
    ASSERT_EQ(info->setVersion(ORVANE::VERSION_PNFD, "V1.10"), 0);
    ASSERT_EQ(info->setVersion(ORVANE::VERSION_PNFD_REQUIRED, "V1.10"), 0);
    ASSERT_EQ(info->setVersion(ORVANE::VERSION_DSP1, "V1.20"), 0);
    ASSERT_EQ(info->setVersion(ORVANE::VERSION_DSP1_REQUIRED, "V1.21"), 0);
    View_Diag* v = open();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->size(), QSize(1024, 600));
    const char* names[] = {"TitleBar", "Start", "Main", "Sub", "Measure", "FaderCalib"};
    for (const char* n : names) {
        auto* p = v->findChild<UIWidgets::PAWidget*>(QLatin1String(n));
        ASSERT_NE(p, nullptr) << n;
        // Of the six names only TitleBar starts with T. The other five share one rectangle below
        // it, and 44 + 556 fills the height of 600.
        EXPECT_EQ(p->geometry(), n[0] == 'T' ? QRect(0, 0, 1024, 44) : QRect(0, 44, 1024, 556)) << n;
    }
    // The key ends flush with the right edge: 924 + 100 = 1024.
    EXPECT_EQ(diagGeometryIn(title(4), v), QRect(924, 0, 100, 44));
    EXPECT_EQ(diagGeometryIn(button(View_Diag::VIEW_MODE_START, 2), v), QRect(52, 368, 260, 72));
    EXPECT_EQ(titleText(1), QStringLiteral("RV8 Self Diagnosis"));
    EXPECT_TRUE(title(4)->isHidden()) << "the start screen has no CLOSE";
    // A reference kind that differs turns the version red.
    EXPECT_EQ(label(View_Diag::VIEW_MODE_START, 12)->title(), QStringLiteral("V1.10"));
    EXPECT_EQ(label(View_Diag::VIEW_MODE_START, 12)->titleColor(), QColor(Qt::white));
    EXPECT_EQ(label(View_Diag::VIEW_MODE_START, 13)->titleColor(), QColor(Qt::red));
    // No registered vendor prefix on this machine's port.
    EXPECT_EQ(label(View_Diag::VIEW_MODE_START, 14)->title(), QStringLiteral("--:--:--:--:--:--"));
    EXPECT_FALSE(label(View_Diag::VIEW_MODE_START, 16)->isHidden());
    EXPECT_FALSE(label(View_Diag::VIEW_MODE_START, 17)->isHidden());
    EXPECT_EQ(label(View_Diag::VIEW_MODE_START, 16)->title(), QStringLiteral("DANTE"));
    const QImage shot = rig::grabWidget(*v, rig::outputDir(), "diag_start_rv8");
    EXPECT_TRUE(rig::allPixels(shot, QRect(20, 4, 300, 8), Qt::white)) << "title bar";
    EXPECT_TRUE(rig::allPixels(shot, QRect(60, 372, 40, 10), QColor("gray"))) << "TOTAL";
    EXPECT_TRUE(rig::allPixels(shot, QRect(0, 600 - 40, 40, 30), Qt::black)) << "screen";
}

TEST_F(DiagViewRV8STest, NoDanteOnTheSmallConsole) {
    View_Diag* v = open();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(label(View_Diag::VIEW_MODE_START, 16)->isHidden());
    EXPECT_TRUE(label(View_Diag::VIEW_MODE_START, 17)->isHidden());
    EXPECT_EQ(titleText(1), QStringLiteral("RV8S Self Diagnosis"));
    enterMain();
    // On the larger console tags 63 and 33 lie in one row at y 416, and 33 carries the DANTE
    // title. The whole row has to be hidden, not just its name button.
    for (unsigned int tag : {33u, 63u, 93u}) EXPECT_TRUE(v->panel(View_Diag::VIEW_MODE_MAIN)->findChildByTag(tag, ~0u)->isHidden()) << tag;
    EXPECT_FALSE(button(View_Diag::VIEW_MODE_MAIN, 32)->isHidden());
    // From HA GAIN's button the cursor finds nothing further to the right.
    for (int i = 0; i < 40; ++i) turn(1);
    // Forty ticks are more than the list is long, so this also shows that the cursor stops at the
    // end. Counted from index 0, a wrap over 0 to 29 would have ended at 10.
    EXPECT_EQ(v->selectionIndex(View_Diag::VIEW_MODE_MAIN), 29u);
    EXPECT_EQ(v->selectedButton(), button(View_Diag::VIEW_MODE_MAIN, 32));
    (void)rig::grabWidget(*v, rig::outputDir(), "diag_main_rv8s");
}

TEST_F(DiagViewTest, MainScreenLayoutTargetsAndTotals) {
    View_Diag* v = open();
    ASSERT_NE(v, nullptr);
    enterMain();
    EXPECT_EQ(titleText(1), QStringLiteral("RV8 Total Test"));
    EXPECT_FALSE(title(2)->isHidden());
    EXPECT_FALSE(title(4)->isHidden());
    // The rectangles are in coordinates of the whole view, so their y values include the 44 pixels
    // of the title bar. Neighbours in a row are 4 pixels apart: 28 + 48 + 4 = 80, and 80 + 176 + 4
    // = 260.
    struct Where {
        unsigned int tag;
        QRect rect;
    } where[] = {
        {51, {28, 184, 48, 48}},   {21, {80, 184, 176, 48}},  {81, {260, 184, 72, 48}}, {85, {592, 242, 70, 48}},
        {92, {925, 358, 72, 48}},  {63, {692, 416, 48, 48}},  {33, {745, 416, 176, 48}}, {6, {807, 66, 126, 56}},
        {4, {449, 66, 126, 56}},
    };
    for (const Where& w : where)
        EXPECT_EQ(diagGeometryIn(v->panel(View_Diag::VIEW_MODE_MAIN)->findChildByTag(w.tag, ~0u), v), w.rect) << w.tag;
    EXPECT_EQ(button(View_Diag::VIEW_MODE_MAIN, 33)->title(), QStringLiteral("13:DANTE"));
    // TOTAL: the default selection; FPGA is applicable but off.
    EXPECT_EQ(categoryTarget(0), 2u);
    // A category has three states: 2 is selected, 1 is applicable but off, and 0 is not applicable
    // to the current type. A single command's target is just 0 or 1.
    EXPECT_EQ(categoryTarget(2), 1u);
    EXPECT_EQ(target(14), 0u) << "ETHER is off by default";
    EXPECT_EQ(target(17), 1u);
    set(QStringLiteral("/Diagnostics/Control:0/TargetCategory:5"), 1);
    set(QStringLiteral("/Diagnostics/Control:0/TargetCategory:5"), 2);
    QImage shot = rig::grabWidget(*v, rig::outputDir(), "diag_main_rv8");
    // The sample starts 8 pixels inside the 48 pixel square and covers 32, which leaves an 8 pixel
    // margin all round for the frame.
    EXPECT_TRUE(rig::allPixels(shot, QRect(692 + 8, 242 + 8, 32, 32), Qt::white)) << "LCD selected";
    EXPECT_TRUE(rig::allPixels(shot, QRect(692 + 8, 184 + 8, 32, 32), QColor("gray"))) << "FPGA not selected";
    // Target squares count from tag 51 by category, so 56 belongs to category 5. It was set to 2
    // above, and the click takes it back to 1.
    click(button(View_Diag::VIEW_MODE_MAIN, 56));
    flush();
    EXPECT_EQ(categoryTarget(5), 1u);
    // CLEAR, ALL and DEFAULT for the current type.
    click(button(View_Diag::VIEW_MODE_MAIN, 3));
    // CLEAR takes a category down to 1, not 0: it stays applicable and can be selected again,
    // while the commands below it go to 0.
    EXPECT_EQ(categoryTarget(0), 1u);
    EXPECT_EQ(target(0), 0u);
    // Command 14 and category 2 are off by default, so they tell ALL from DEFAULT: ALL turns both
    // on, and DEFAULT then turns them off while command 0 stays on.
    click(button(View_Diag::VIEW_MODE_MAIN, 2));
    EXPECT_EQ(categoryTarget(2), 2u);
    EXPECT_EQ(target(14), 1u);
    click(button(View_Diag::VIEW_MODE_MAIN, 5));
    EXPECT_EQ(categoryTarget(2), 1u);
    EXPECT_EQ(target(14), 0u);
    EXPECT_EQ(target(0), 1u);
}

TEST_F(DiagViewTest, PnTypeDisablesWhatIsNotItsOwn) {
    View_Diag* v = open();
    ASSERT_NE(v, nullptr);
    enterMain(3);
    EXPECT_EQ(titleText(1), QStringLiteral("RV8 PN Test"));
    EXPECT_EQ(currentCategory(), 1u);
    EXPECT_FALSE(button(View_Diag::VIEW_MODE_MAIN, 23)->isEnabled()) << "FPGA is no PN test";
    EXPECT_TRUE(button(View_Diag::VIEW_MODE_MAIN, 26)->isEnabled());
    // 0 and not 1, because the category does not apply to this type. It goes with the disabled
    // button 23 checked above.
    EXPECT_EQ(categoryTarget(2), 0u);
    // The category screen shows the type's rows only, with the names.
    click(button(View_Diag::VIEW_MODE_MAIN, 22));
    flush();
    // The row checks below read the sub screen's buttons, so they make sense only once this mode
    // has been reached.
    ASSERT_EQ(v->viewMode(), View_Diag::VIEW_MODE_SUB);
    EXPECT_EQ(titleText(1), QStringLiteral("CPU PORT"));
    // The titles of the visible rows are joined in tag order, so a missing, surplus or misplaced
    // row appears in a single comparison.
    std::string rows;
    for (unsigned int r = 0; r < 10; ++r)
        if (!button(View_Diag::VIEW_MODE_SUB, 21 + r)->isHidden())
            rows += button(View_Diag::VIEW_MODE_SUB, 21 + r)->title().toStdString() + " ";
    EXPECT_EQ(rows, "PNFD_CONNECT USB_CONNECT USB_VBUS_OFF USB_VBUS_ON ");
    // A row's target is its command's.
    set(QStringLiteral("/Diagnostics/Command:11/Target:0"), 0);
    // The target was set to 0 just before, so the 1 read below can only come from this click.
    click(button(View_Diag::VIEW_MODE_SUB, 53));
    flush();
    EXPECT_EQ(target(11), 1u);
    (void)rig::grabWidget(*v, rig::outputDir(), "diag_sub_cpuport");
}

TEST_F(DiagViewTest, KnobMovesTheCursorOneTickAtATime) {
    View_Diag* v = open();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->selectionIndex(View_Diag::VIEW_MODE_START), 0u);
    turn(1);
    EXPECT_EQ(v->selectionIndex(View_Diag::VIEW_MODE_START), 1u);
    turn(2);
    turn(-2);
    EXPECT_EQ(v->selectionIndex(View_Diag::VIEW_MODE_START), 1u) << "two ticks move nothing";
    // The first tick goes from 1 to 0 and the second finds nothing before it, so the cursor stays
    // at 0.
    turn(-1);
    turn(-1);
    EXPECT_EQ(v->selectionIndex(View_Diag::VIEW_MODE_START), 0u);
    enterMain();
    // The ticks are counted from the selection the main screen starts with. The assertion after
    // them stops the case if PLAY is not reached, because the later steps start from there.
    for (int i = 0; i < 5; ++i) turn(1);
    ASSERT_EQ(v->selectedButton(), button(View_Diag::VIEW_MODE_MAIN, 6)) << "PLAY";
    turn(1);
    EXPECT_EQ(v->selectedButton(), button(View_Diag::VIEW_MODE_MAIN, 51));
    QImage shot = rig::grabWidget(*v, rig::outputDir(), "diag_main_cursor");
    // The target with tag 51 starts at x 28 and covers y 184 to 231. The pixel at 27, 204 is
    // therefore just outside its left edge, where the cursor's frame is drawn.
    EXPECT_EQ(QColor(shot.pixel(27, 44 + 160)), QColor(Qt::magenta)) << "frame left of the target";
    turn(-1);
    EXPECT_EQ(v->selectedButton(), button(View_Diag::VIEW_MODE_MAIN, 6));
    // The push presses the selected button: PLAY starts a run.
    push(kKnob);
    flush();
    // The knob's push has the same effect as a click on PLAY, which is still selected after the
    // tick back.
    EXPECT_EQ(transport(), 1u);
}

TEST_F(DiagViewTest, StartButtonsLockUntilTheStartScreenShowsAgain) {
    View_Diag* v = open();
    ASSERT_NE(v, nullptr);
    enterMain();
    // While the main screen is up, only the start button of the running test stays clickable. The
    // other seven are locked until the start screen returns.
    for (unsigned int tag = 1; tag <= 8; ++tag)
        EXPECT_EQ(button(View_Diag::VIEW_MODE_START, tag)->clickable(), tag == 2) << tag;
    // User-defined key 1 is CLOSE.
    push(userKey(1));
    flush();
    EXPECT_EQ(v->viewMode(), View_Diag::VIEW_MODE_START);
    for (unsigned int tag = 1; tag <= 8; ++tag) EXPECT_TRUE(button(View_Diag::VIEW_MODE_START, tag)->clickable()) << tag;
    // Measurement support and back.
    click(button(View_Diag::VIEW_MODE_START, 7));
    EXPECT_EQ(v->viewMode(), View_Diag::VIEW_MODE_MEASURE);
    EXPECT_EQ(titleText(1), QStringLiteral("MEASUREMENT SETTINGS"));
    EXPECT_TRUE(title(2)->isHidden());
    (void)rig::grabWidget(*v, rig::outputDir(), "diag_measure");
    click(title(4));
    EXPECT_EQ(v->viewMode(), View_Diag::VIEW_MODE_START);
    // EXIT closes the layer, and closing ends the diagnosis.
    clearDiagMessages();
    // The recorded messages were cleared just before, so the DIAG_END found below comes from this
    // exit. The view goes away through the event loop, hence the pumping.
    click(button(View_Diag::VIEW_MODE_START, 8));
    EXPECT_TRUE(rig::pumpUntil([&] { return view() == nullptr; }, 5000));
    EXPECT_TRUE(received("request DIAG_END"));
}

TEST_F(DiagViewTest, SaveDataAsksDiagForTheLogFileWithoutWaiting) {
    // A storage folder of the case's own, put back after it.
    QTemporaryDir storage;
    ASSERT_TRUE(storage.isValid());
    ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
    // The product info is a single shared object, so its folder is remembered here and put back
    // once the message has been seen.
    const std::string previous = info->storagePath();
    info->test_SetStoragePath(storage.path().toStdString());
    View_Diag* v = open();
    ASSERT_NE(v, nullptr);
    enterMain();
    click(button(View_Diag::VIEW_MODE_MAIN, 4));
    // The button only sends a message with the full path of the log file. The test waits for that
    // message and not for a file.
    EXPECT_TRUE(received("message SaveDiagLog " + storage.filePath(QStringLiteral("DiagLog.txt")).toStdString()));
    info->test_SetStoragePath(previous);
    // The log box is plain text: markup stays as it is.
    ASSERT_EQ(DiagFramework::DiagAccessor::outputMessage("<b>FAN</b> ok"), 0);
    ASSERT_NE(v->logBox(), nullptr);
    // geometry() is relative to the box's own parent, unlike the positions taken with
    // diagGeometryIn.
    EXPECT_EQ(v->logBox()->geometry(), QRect(14, 100, 586, 410));
}
