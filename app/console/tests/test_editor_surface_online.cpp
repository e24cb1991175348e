// The editor's surface as the program draws it: the strip views, the
// fader-bank keys and the key panels where the surface's layout puts them, a
// bank written from outside lighting its key, and tapped keys selecting a
// bank and muting a group.
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <string>

#include <QImage>

#include "RigApp.h"
#include "UI/GUISystem/art/gui_ArtPainter.h"
#include "UI/GUISystem/art/gui_ImageTable.h"
#include "online_link.h"

using namespace onlinetest;

namespace {

const char kBank[] = "/ConsoleSetup/FaderBank:0/SelectedBank:0";

class SurfaceOnline : public ::testing::Test {
protected:
    void SetUp() override {
        // The painter's words need a GUI application (the font engine).
        (void)rig::app();
        ASSERT_TRUE(table.read(RV8_IMAGE_TABLE));
        ASSERT_TRUE(editor.start());
        ASSERT_TRUE(editor.waitReady()) << tail(editor.log());
        // The GUI builds its models a moment after the product is ready.
        ASSERT_TRUE(waitUntil([&] { return editor.ask(std::string("get ") + kBank).compare(0, 3, "OK ") == 0; }, 30000))
            << tail(editor.log());
        // And opens the surface's views after that.
        std::string views;
        ASSERT_TRUE(waitUntil([&] {
            views = editor.ask("views") + " ";
            return views.find(" View_EditorFaderBank ") != std::string::npos &&
                   views.find(" View_EditorMute ") != std::string::npos;
        }, 30000))
            << views << tail(editor.log());
    }
    // The parameter once it reads `want`, else what it read last.
    std::string becomes(const char* address, const std::string& want) {
        std::string now;
        (void)waitUntil([&] { return (now = editor.ask(std::string("get ") + address)) == want; }, 10000);
        return now;
    }
    void TearDown() override { EXPECT_EQ(editor.stop(), 0) << tail(editor.log()); }

    // The surface (the window below its menu bar) as drawn now, kept in the
    // run's own output folder.
    QImage surface(const char* name) {
        const std::string path = rig::outputDir().toStdString() + "/" + name + ".png";
        const std::string grabbed = editor.ask("grab " + path);
        EXPECT_EQ(grabbed.compare(0, 3, "OK "), 0) << grabbed;
        const QImage window(QString::fromStdString(path));
        EXPECT_GE(window.height(), 782);
        return window.copy(0, window.height() - 782, 1280, 782);
    }
    // The image drawn at `at` in the surface shows at `inside` of it.
    ::testing::AssertionResult drawnAt(const QImage& s, const char* image, QPoint at, QPoint inside) {
        const UIWidgets::ImageRow* row = table.find(image);
        if (row == nullptr) return ::testing::AssertionFailure() << "no row " << image;
        const QRgb want = UIWidgets::Art::paint(*row).pixel(inside);
        const QRgb got = s.pixel(at + inside);
        if (want == got) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << image << " at " << at.x() << "," << at.y() << ": " << std::hex << got
                                             << " instead of " << want;
    }

    UIWidgets::ImageTable table;
    EditorProcess editor;
};

TEST_F(SurfaceOnline, ViewsStandWhereTheLayoutPutsThem) {
    ASSERT_EQ(editor.ask(std::string("set ") + kBank + " 0"), "OK");
    QImage s = surface("surface_input");
    // The bank keys' panel at (4, 480), INPUT lit at (13, 527).
    EXPECT_TRUE(drawnAt(s, ":/Editor/Faderbank/faderbank_bg", QPoint(4, 480), QPoint(2, 2)));
    EXPECT_TRUE(drawnAt(s, ":/Editor/Faderbank/faderbank_bt_on_green", QPoint(13, 527), QPoint(6, 18)));
    EXPECT_TRUE(drawnAt(s, ":/Editor/Faderbank/faderbank_bt_off", QPoint(13, 567), QPoint(6, 18)));
    // The master strip's CLEAR key at (2, 220) of the view at (1013, 480).
    EXPECT_TRUE(drawnAt(s, ":/Editor/ChStrip/Cue/chstrip_bt_clearcue", QPoint(1015, 700), QPoint(25, 13)));
    // The channel strips from (119, 480): black between the first two blocks
    // of eight strips and below the last name plate, the first CUE key at
    // (10, 220) of the view.
    EXPECT_EQ(s.pixel(119 + 429, 480 + 100), qRgb(0, 0, 0));
    EXPECT_TRUE(drawnAt(s, ":/Editor/ChStrip/Cue/chstrip_bt_cue_off", QPoint(129, 700), QPoint(4, 4)));
    EXPECT_EQ(editor.ask("widget View_EditorFaderBank Button_Output"), "OK 9 87 96 36 shown=1 enabled=1 text=OUTPUT");

    ASSERT_EQ(editor.ask(std::string("set ") + kBank + " 3"), "OK");
    // The key follows at the root's next dispatch.
    ASSERT_TRUE(waitUntil([&] { return drawnAt(surface("surface_output"), ":/Editor/Faderbank/faderbank_bt_on_orange",
                                               QPoint(13, 567), QPoint(6, 18)); },
                          10000));
    s = surface("surface_output");
    EXPECT_TRUE(drawnAt(s, ":/Editor/Faderbank/faderbank_bt_off", QPoint(13, 527), QPoint(6, 18)));
}

TEST_F(SurfaceOnline, ATappedKeySelectsItsBank) {
    ASSERT_EQ(editor.ask(std::string("set ") + kBank + " 0"), "OK");
    EXPECT_EQ(editor.ask("tap View_EditorFaderBank Button_Custom"), "OK");
    EXPECT_EQ(becomes(kBank, "OK 4"), "OK 4");
    EXPECT_EQ(editor.ask("tap View_EditorFaderBank 50 65"), "OK");
    EXPECT_EQ(becomes(kBank, "OK 0"), "OK 0");
    EXPECT_EQ(editor.ask("tap View_EditorFaderBank Button_None").compare(0, 4, "ERR "), 0);
    EXPECT_EQ(editor.ask("tap View_Nothing 1 1").compare(0, 4, "ERR "), 0);
    EXPECT_EQ(editor.ask("tap View_EditorFaderBank 500 1").compare(0, 4, "ERR "), 0);
}

TEST_F(SurfaceOnline, TheKeyPanelsStandWhereTheLayoutPutsThem) {
    const QImage s = surface("surface_keys");
    struct Panel {
        const char* image;
        QPoint at;
        QPoint inside;  // clear of keys, icons and captions
    };
    // Sends on fader at the surface's right edge, where the surface's resize
    // layout keeps it (W - 154).
    for (const Panel& p :
         {Panel{":/Editor/SendsOnFader/sendsonfader_bg", {1280 - 154, 4}, {2, 2}},
          Panel{":/Editor/HomeLib/home_bg", {4, 4}, {10, 20}},
          Panel{":/Editor/HomeLib/library_bt_bg", {4, 82}, {10, 20}},
          Panel{":/Editor/ChNames/chnames_bt_bg", {4, 160}, {10, 20}}, Panel{":/Editor/Mute/mute_bg", {926, 4}, {2, 2}},
          Panel{":/Editor/Fx/fx_bg", {4, 664}, {2, 2}}})
        EXPECT_TRUE(drawnAt(s, p.image, p.at, p.inside));
    // The menu's ground above its first key.
    EXPECT_EQ(QColor(s.pixel(926 + 2, 126 + 1)), QColor("#242424"));
    EXPECT_EQ(QColor(s.pixel(926 + 188, 126 + 342)), QColor("#242424"));
    EXPECT_TRUE(drawnAt(s, ":/Editor/Mute/mute_bt_off", QPoint(930, 45), QPoint(3, 3)));
    EXPECT_TRUE(drawnAt(s, ":/Editor/Fx/fx_bt_off", QPoint(13, 693), QPoint(3, 3)));
}

TEST_F(SurfaceOnline, ATappedMuteKeyMutesItsGroup) {
    ASSERT_EQ(editor.ask("set /Setup/MuteMaster:0/On:0 0"), "OK");
    EXPECT_EQ(editor.ask("tap View_EditorMute 35 59"), "OK");
    EXPECT_EQ(becomes("/Setup/MuteMaster:0/On:0", "OK 1"), "OK 1");
    ASSERT_TRUE(waitUntil([&] { return drawnAt(surface("surface_mute_on"), ":/Editor/Mute/mute_bt_on", QPoint(930, 45),
                                               QPoint(3, 3)); },
                          10000));
}

}  // namespace
