// The Dante setup page's I/O device row inside the console GUI root: the
// press that waits for a scroll, the model and status icons, a virtual
// device's dimmed row, and the with-recall switch that follows the device
// onto every port it occupies.
#include <memory>
#include <string>
#include <vector>

#include "OrvaneGUI/Setting/IoDeviceItemCacheList.h"
#include "OrvaneGUI/Setting/Widget_IoDeviceListCell.h"
#include "RigDraw.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "list_cell_gesture.h"
#include "setting_fixture.h"

namespace {

using ORVANE::IoDeviceItemCache;
using ORVANE::Widget_IoDeviceListCell;
// Adds press, move and release calls to the real cell, so a test can feed it a gesture point by
// point.
typedef celltest::GestureCell<Widget_IoDeviceListCell> IoCellUnderTest;

// Of the status values used below, 1 is a normal device, 2 a virtual one that is drawn dimmed, and
// 0 an empty row. The label is the same for all, and fields not set here keep their defaults.
IoDeviceItemCache ioCellTestItem(uint32_t slot, uint32_t status, const char* model) {
    IoDeviceItemCache item;
    item.slot = slot;
    item.status = status;
    item.modelName = QLatin1String(model);
    item.deviceLabel = QStringLiteral("Stage-Left");
    return item;
}

// The cells are children of a plain host widget that is given the root's data collection, so they
// see the values the tests write.
class IoDeviceCellTest : public settingtest::SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        if (HasFatalFailure()) return;
        host.reset(new UIWidgets::PABase(nullptr));
        (void)host->setCollections(root->modelDataCollection(), nullptr);
        host->resize(600, 100);
        host->show();
    }
    void TearDown() override {
        // The host goes first, together with the cells it still owns, because it uses the data
        // collection of the root that the base teardown takes down.
        host.reset();
        SettingTest::TearDown();
    }
    std::unique_ptr<UIWidgets::PABase> host;
};

TEST_F(IoDeviceCellTest, APressWaitsForAScroll) {
    IoDeviceItemCache item = ioCellTestItem(3, 1, "BEX24-N");
    // The distance is the sum of the horizontal and vertical moves. From (200, 10) to (215, 25) is
    // 15 + 15 = 30 and still a tap; to (215, 26) is 15 + 16 = 31 and a scroll.
    const struct {
        const char* name;
        std::vector<QPoint> moves;  // after the press at (200, 10)
        bool waitOut;
        std::vector<const char*> signalsSeen;
    } kCases[] = {
        {"a tap", {}, false, {"pressed", "released"}},
        {"a move of 30 is still a tap", {QPoint(215, 25)}, false, {"pressed", "released"}},
        {"a move of 31 scrolls", {QPoint(215, 26)}, false, {}},
        {"a held press", {}, true, {"pressed", "released"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own cell, so no waiting press or scroll carries over into the next
        // one.
        IoCellUnderTest cell(host.get(), 4, &item);
        std::vector<std::string> seen;
        QObject::connect(&cell, &Widget_IoDeviceListCell::pressed, [&](UIWidgets::PAWidget* w, ksize32_t index) {
            EXPECT_EQ(w, &cell);
            EXPECT_EQ(index, 4u);
            seen.push_back("pressed");
        });
        QObject::connect(&cell, &Widget_IoDeviceListCell::released,
                         [&](UIWidgets::PAWidget*, ksize32_t) { seen.push_back("released"); });
        EXPECT_EQ(cell.scrollWaitTime(), 300u);
        cell.press(QPoint(200, 10));
        for (const QPoint& p : c.moves) cell.move(p);
        if (c.waitOut) {
            // With no release sent, "pressed" can only come from the scroll wait running out.
            ASSERT_TRUE(rig::pumpUntil([&] { return !seen.empty(); }, 5000));
            EXPECT_EQ(seen, std::vector<std::string>{"pressed"});
        } else {
            rig::pumpPosted();
            // Right after the press nothing may be signalled yet, because the cell cannot tell a
            // tap from a scroll until the wait ends or the finger lifts.
            EXPECT_EQ(seen, std::vector<std::string>()) << "waiting";
        }
        // For a tap the release sends "pressed" and "released" together, in that order. The
        // release is back at the starting point, so the scroll case also shows that returning
        // there does not turn a scroll into a tap.
        cell.release(QPoint(200, 10));
        EXPECT_EQ(seen, std::vector<std::string>(c.signalsSeen.begin(), c.signalsSeen.end()));
    }
    IoCellUnderTest cell(host.get(), 0, &item);
    // With no wait, "pressed" is sent inside the press call itself, so the count is checked
    // without running any events.
    cell.setScrollWaitTime(0);
    int pressed = 0;
    QObject::connect(&cell, &Widget_IoDeviceListCell::pressed, [&](UIWidgets::PAWidget*, ksize32_t) { ++pressed; });
    cell.press(QPoint(10, 10));
    EXPECT_EQ(pressed, 1);
}

TEST_F(IoDeviceCellTest, ModelAndStatusIconsFollowTheTables) {
    // Letter case does not matter, and the whole name has to match: "KEM24-N2" has an entry of its
    // own, while "BEX24-N4" gets no icon although "bex24-n2" has one.
    const struct {
        const char* model;
        const char* icon;
    } kModels[] = {{"bex24-n2", ":/Setting/Dante/DevVelmorBex24N2"}, {"KEM24-N2", ":/Setting/Dante/DevVelmorKem24N"},
                   {"Rv8", ":/Setting/Dante/DevVelmorRV8"},           {"BEX24-N4", ""},
                   {"bx8-n", ":/Setting/Dante/DevVelmorBx8N"},        {"", ""}};
    for (const auto& m : kModels)
        EXPECT_EQ(Widget_IoDeviceListCell::modelIconOf(QLatin1String(m.model)), QLatin1String(m.icon)) << m.model;
    const QString warning = QStringLiteral(":/Setting/Dante/dantesetup_Status_warning");
    const QString info = QStringLiteral(":/Setting/Dante/dantesetup_Status_info");
    // System code 5 gives a warning whatever the sync code, so it outranks the info icon: sync 9
    // is info with system 2 but a warning with system 5. Some pairs, such as 2 with 1, give no
    // icon.
    const struct {
        unsigned int system, sync;
        QString icon;
    } kStatus[] = {{2, 9, info},     {5, 0, warning}, {5, 9, warning}, {5, 1, warning}, {2, 1, QString()},
                   {2, 3, warning},  {2, 8, warning}, {2, 10, warning}, {12, 2, warning}, {13, 2, QString()},
                   {0, 13, QString()}};
    for (const auto& s : kStatus)
        EXPECT_EQ(Widget_IoDeviceListCell::statusIconOf(s.system, s.sync), s.icon) << s.system << " " << s.sync;

    // The live row reads its own device's codes.
    IoDeviceItemCache item = ioCellTestItem(6, 1, "bex24-n2");
    Widget_IoDeviceListCell cell(host.get(), 0, &item);
    write("/Status/Dante:0/RemoteDevice:6/System:0", KVariant(2u));
    write("/Status/Dante:0/RemoteDevice:6/Sync:0", KVariant(9u));
    EXPECT_EQ(cell.statusIcon(), info);
    write("/Status/Dante:0/RemoteDevice:6/System:0", KVariant(5u));
    EXPECT_EQ(cell.statusIcon(), warning);
    // Device 5 now has system code 2. Had the cell read it, 2 with sync 9 would have given the
    // info icon, so the unchanged warning shows that it reads device 6 only.
    write("/Status/Dante:0/RemoteDevice:5/System:0", KVariant(2u));
    EXPECT_EQ(cell.statusIcon(), warning) << "another device's code";
    EXPECT_EQ(cell.modelIcon(), QStringLiteral(":/Setting/Dante/DevVelmorBex24N2"));
    // The flag is set on the item after the cell was built, and the cell sees it because it works
    // on the item itself and not on a copy. A duplicate row shows neither icon.
    item.duplicate = true;
    EXPECT_EQ(cell.modelIcon(), QString());
    EXPECT_EQ(cell.statusIcon(), QString());
}

TEST_F(IoDeviceCellTest, SelectionVirtualDevicesAndTheRowPicture) {
    IoDeviceItemCache real = ioCellTestItem(1, 1, "BEX24-N2");
    IoDeviceItemCache virt = ioCellTestItem(2, 2, "BEX56-N");
    // Created with new as a child of the host, which deletes it in TearDown.
    Widget_IoDeviceListCell* cell = new Widget_IoDeviceListCell(host.get(), 0, &real);
    cell->move(0, 0);
    cell->show();
    EXPECT_EQ(cell->size(), QSize(478, 46));
    EXPECT_EQ(cell->objectName(), QStringLiteral("widget_IoDeviceListCell"));
    // Part 103 ends at y 23, where part 104 begins. Part 105 lies over the right half of 103, from
    // x 282 to 338 within 121 to 377.
    const struct {
        unsigned int tag;
        QRect at;
    } kParts[] = {{101, QRect(19, 0, 80, 46)},   {102, QRect(102, 17, 12, 12)}, {103, QRect(121, 3, 256, 20)},
                  {104, QRect(121, 23, 256, 20)}, {105, QRect(282, 6, 56, 17)},  {106, QRect(393, 3, 40, 40)}};
    for (const auto& p : kParts) {
        UIWidgets::PAWidget* w = cell->findChildByTag(p.tag, 0xFFFFFFFF);
        ASSERT_NE(w, nullptr) << p.tag;
        EXPECT_EQ(w->geometry(), p.at) << p.tag;
    }
    int pressed = 0;
    QObject::connect(cell, &Widget_IoDeviceListCell::pressed, [&](UIWidgets::PAWidget*, ksize32_t) { ++pressed; });
    EXPECT_EQ(cell->textColor(), QColor("#808080"));
    // Selecting the row marks the item itself and sends "pressed"; selecting it again must send
    // nothing, or listeners would handle the same choice twice.
    EXPECT_EQ(cell->setSelected(true), 0);
    EXPECT_TRUE(real.selected);
    EXPECT_EQ(pressed, 1);
    (void)cell->setSelected(true);
    EXPECT_EQ(pressed, 1) << "already selected";
    EXPECT_EQ(cell->textColor(), QColor("#FFFFFF"));
    EXPECT_EQ(cell->contentOpacity(), 1.0);
    EXPECT_EQ(rig::grabWidget(*cell, rig::outputDir(), "dante_iodevice_cell").size(), QSize(478, 46));
    EXPECT_TRUE(cell->withRecallSwitch()->isEnabled());

    // One cell is reused for another item, so the index, the selection, the opacity and the switch
    // must all follow the new item and keep nothing of the old one.
    ASSERT_EQ(cell->attachIoDeviceItemCache(1, &virt), 0);
    EXPECT_EQ(cell->index(), 1u);
    EXPECT_FALSE(cell->isSelected());
    EXPECT_EQ(cell->contentOpacity(), 0.3);
    EXPECT_EQ(rig::grabWidget(*cell, rig::outputDir(), "dante_iodevice_cell_virtual").size(), QSize(478, 46));
    EXPECT_FALSE(cell->withRecallSwitch()->isEnabled()) << "a virtual device's switch";

    // Status 0 also disables the switch, and the row shows no model icon even though the item has
    // a model name.
    IoDeviceItemCache none = ioCellTestItem(3, 0, "BEX24-N");
    ASSERT_EQ(cell->attachIoDeviceItemCache(2, &none), 0);
    (void)rig::grabWidget(*cell, rig::outputDir(), "dante_iodevice_cell_empty");
    EXPECT_FALSE(cell->withRecallSwitch()->isEnabled());
    EXPECT_EQ(cell->modelIcon(), QString());
}

TEST_F(IoDeviceCellTest, WithRecallFollowsTheDeviceOntoAllItsPorts) {
    // All four ports start at 0. Port 10 does not belong to the device and serves as the control.
    for (unsigned int i : {4u, 7u, 9u, 10u})
        write(QStringLiteral("/Setup/Dante:0/RemoteDevice:%1/WithRecall:0").arg(i).toLatin1().constData(),
              KVariant(0u));
    IoDeviceItemCache item = ioCellTestItem(4, 1, "BEX24-N");
    // The device occupies its own slot 4 and the further slots 7 and 9, so one switch has to write
    // three ports.
    item.otherSlots = {7, 9};
    Widget_IoDeviceListCell* cell = new Widget_IoDeviceListCell(host.get(), 2, &item);
    cell->show();
    (void)rig::grabWidget(*cell, rig::outputDir(), "dante_iodevice_cell_recall_off");
    int pressed = 0;
    QObject::connect(cell, &Widget_IoDeviceListCell::pressed, [&](UIWidgets::PAWidget*, ksize32_t index) {
        EXPECT_EQ(index, 2u);
        ++pressed;
    });
    UIWidgets::PAButton* sw = cell->withRecallSwitch();
    ASSERT_NE(sw, nullptr);
    click(sw, QPoint(20, 20));
    settle();
    // A click on the switch also selects the row, and that sends "pressed" exactly once.
    EXPECT_EQ(pressed, 1) << "the switch selects the row";
    for (unsigned int i : {4u, 7u, 9u})
        EXPECT_EQ(read(QStringLiteral("/Setup/Dante:0/RemoteDevice:%1/WithRecall:0").arg(i).toLatin1().constData())
                      .toUInt32(),
                  1u)
            << i;
    // Port 10 is not among the device's slots, so it must keep its 0.
    EXPECT_EQ(read("/Setup/Dante:0/RemoteDevice:10/WithRecall:0").toUInt32(), 0u);
    // The second click switches all three ports back, so the ports follow the switch in both
    // directions.
    click(sw, QPoint(20, 20));
    settle();
    for (unsigned int i : {4u, 7u, 9u})
        EXPECT_EQ(read(QStringLiteral("/Setup/Dante:0/RemoteDevice:%1/WithRecall:0").arg(i).toLatin1().constData())
                      .toUInt32(),
                  0u)
            << i;
}

}  // namespace
