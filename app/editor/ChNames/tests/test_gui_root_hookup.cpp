// The editor's GUI root hands the changed parameters of its dispatch to the
// channel-names facade.
#include "ChNames/ZozoParameterFacade.h"
#include "tests/editor_gui_fixture.h"

namespace {

using editortest::EditorGUITest;

TEST_F(EditorGUITest, TheRootFeedsTheChannelNamesFacade) {
    EXPECT_EQ(gui->parameterFacade(), ZOZO::ParameterFacade::getInstance()->editorFacade());
}

}  // namespace
