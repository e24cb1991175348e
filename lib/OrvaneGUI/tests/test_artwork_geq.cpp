// The graphic-EQ editor drawn with the program's own images: every image it
// names is found (no missing-image line), its keys and faders show the
// look, and its picture is kept (geq_editor_<type>.png in the output
// folder) for a look.
#include "RigLog.h"
#include "UI/GUISystem/gui_EmbeddedImages.h"
#include "geq_editor_fixture.h"

namespace {

class GEQArtworkTest : public GEQEditorTest {
protected:
    // The program's own images (a program that links them has them
    // registered from its start, so this one draws no placeholders).
    bool registerImages() override {
        UIWidgets::registerEmbeddedImages();
        return true;
    }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Apps, GEQArtworkTest, ::testing::Values(APPLICATION_EDITOR, APPLICATION_FIRMWARE),
                         [](const ::testing::TestParamInfo<ApplicationType>& i) {
                             return std::string(i.param == APPLICATION_EDITOR ? "EDITOR" : "FIRMWARE");
                         });

TEST_P(GEQArtworkTest, DrawsWithEveryImageFound) {
    rig::LogCapture log;
    build();
    setGain(2, 600);
    notify();
    editor->repaint();
    const QImage picture =
        rig::grabWidget(*editor, rig::outputDir(), firmware() ? "geq_editor_firmware" : "geq_editor_editor");
    ASSERT_EQ(picture.size(), QSize(700, 440));
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("[W]"), std::string::npos) << line;
    // The overview strip is the dark graph panel, not the missing-image grey.
    const QImage strip = grabGraph("geq_overview_artwork");
    const QColor ground = strip.pixelColor(strip.width() / 2, strip.height() - 4);
    EXPECT_LT(ground.value(), 120) << ground.name().toStdString();
    // The GEQ key is a rounded key: its corner pixel shows what is behind it.
    UIWidgets::PAButton* on = key("GEQOn");
    ASSERT_NE(on, nullptr);
    const QImage k = rig::grabWidget(*on, rig::outputDir(), "geq_key_artwork");
    EXPECT_NE(k.pixel(0, 0), k.pixel(k.width() / 2, k.height() / 2));
}
