// The focus and selection frames of the pages that mark a widget with a
// frame picture, walked over the running editor: each page opened as a user
// meets it, its frame found in its picture by the frame's placeholder colour
// and measured against the rectangle of the widget it marks.
#include <gtest/gtest.h>

#include <QTimeLine>

#include <functional>
#include <string>

#include "OrvaneCore/OrvaneChInfoMetaType.h"
#include "OrvaneGUI/Common/EffectType.h"
#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"
#include "OrvaneGUI/Common/Widget_Picker.h"
#include "OrvaneGUI/Keyboard/View_KeyboardChAttribute.h"
#include "OrvaneGUI/Main/View_ChView.h"
#include "OrvaneGUI/Main/View_FxSelectType.h"
#include "OrvaneGUI/Setting/View_SettingUserDefinedControls.h"
#include "RigDraw.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "editor_surface_fixture.h"

namespace {

using ORVANE::OrvaneChInfo;
using editortest::SurfaceTest;

// The selected channel's address in the model, written once before the pages are walked.
const char kSelected[] = "/ConsoleSetup/Common:0/SelectedCH:0";

// The bounding box of the pixels of exactly that colour; null when none.
QRect boxOf(const QImage& picture, const QColor& colour) {
    // QRect's union with a null rectangle gives the other one, so the first match starts the box
    // and each later one stretches it: matches at (3,5) and (10,9) give 3,5 8x5. Pixels between
    // them need not match, and a stray pixel of the same colour elsewhere widens the box.
    QRect box;
    const QRgb want = colour.rgb();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) | 0xFF000000u) == want && qAlpha(picture.pixel(x, y)) == 255)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Gives a form such as "97,47 46x36" for the failure message; a null box reads "0,0 0x0", which
// means that the colour was not found.
std::string text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// One page: how it opens, what it is made to mark, the frame picture, the
// widget the frame must stand on and how far out of it the frame lies.
struct FrameCase {
    const char* label;
    const char* view;
    // A function, so the options are built when the case's page is opened and not with the table.
    std::function<UIWidgets::ViewOptions()> options;
    const char* image;
    // Brings the page to its marked state (pulses at full strength); the
    // marked widget, or null with the failure said.
    std::function<QWidget*(UIWidgets::View&)> mark;
    // Pixels added on all four sides of the widget's rectangle; 0 means that the frame covers the
    // widget exactly.
    int out;
};

class FocusFramesTest : public SurfaceTest {
protected:
    // Null when the GUI refuses the view or when it is not visible after ten seconds.
    UIWidgets::View* open(const char* name, const UIWidgets::ViewOptions& options) {
        if (gui->openView(QString::fromLatin1(name), options) < 0) return nullptr;
        UIWidgets::View* view = nullptr;
        (void)rig::pumpUntil(
            [&] {
                // Looked up anew on each poll, since the holder or its instance may not be there
                // yet.
                UIWidgets::ViewHolder* h = gui->viewHolder(QString::fromLatin1(name));
                view = h != nullptr ? h->instance() : nullptr;
                return view != nullptr && view->isVisible();
            },
            10000);
        rig::pumpPosted();
        // Checked again because the wait's own result is dropped and the posted events have run
        // since.
        return view != nullptr && view->isVisible() ? view : nullptr;
    }
    // The assertion leaves this helper only: after a failed write the calling test goes on, with
    // the failure recorded.
    void write(const char* address, const KVariant& value) {
        ASSERT_FALSE(KLIB_FAILED(gui->setModelValue(address, value)));
        (void)gui->onChangeMMSParam();
        rig::pumpPosted();
    }
};

// Freezes a pulse at its start. boxOf takes opaque pixels of the exact colour, so a frame caught
// half faded would not be found. The cast is needed because the pages hand out their time lines as
// const.
void full(const QTimeLine& line) {
    QTimeLine& l = const_cast<QTimeLine&>(line);
    // Stopped before the rewind, or the next tick of a running line would move it on from 0.
    l.stop();
    l.setCurrentTime(0);
}

// Each case goes the same way: open the page, bring it to its marked state, grab it, compare the
// frame's box with the widget's rectangle, close it. A page that does not open or marks nothing
// ends the whole test; a misplaced frame is recorded and the next case still runs.
TEST_F(FocusFramesTest, EveryFrameStandsOnTheWidgetItMarks) {
    const FrameCase cases[] = {
        {"the channel view's focused thumbnail", "View_ChView", [] { return UIWidgets::ViewOptions(); },
         ":/ChView/ChView_focus_pink",
         [](UIWidgets::View& v) -> QWidget* {
             auto* page = qobject_cast<ORVANE::View_ChView*>(&v);
             if (page == nullptr || page->mainThumbnails().isEmpty()) return nullptr;
             ORVANE::Widget_AbstractModuleThumb* thumb = page->mainThumbnails().front();
             thumb->setFocus(Qt::OtherFocusReason);
             full(thumb->blinkTimeLine());
             // Without the focus there is no frame to measure, so the case reports "nothing
             // marked" rather than a wrong position.
             return thumb->hasFocus() ? thumb : nullptr;
         },
         0},
        {"the chosen colour", "View_KeyboardChAttribute", [] { return UIWidgets::ViewOptions(); },
         ":/ChView/ChView_focus_white",
         [this](UIWidgets::View& v) -> QWidget* {
             auto* page = qobject_cast<ORVANE::View_KeyboardChAttribute*>(&v);
             if (page == nullptr) return nullptr;
             // The colour is stored in the model first and the tab opened afterwards; the button
             // is not clicked, it has to come on from the stored value.
             write("/Mixing/InputChannel:0/Label:0/Color:0", KVariant("Blue", 4));
             UIWidgets::PAButton* tab = page->buttonByTag(ORVANE::View_KeyboardChAttribute::TAG_COLOR_TAB);
             if (tab == nullptr) return nullptr;
             (void)tab->press();
             (void)tab->release();
             rig::pumpPosted();
             UIWidgets::PAButton* blue = page->buttonByTag(301);
             // The on state is asked for so that a colour that did not reach the page is told
             // apart from a frame in the wrong place.
             return blue != nullptr && blue->isOnState() ? blue : nullptr;
         },
         4},
        {"the chosen icon", "View_KeyboardChAttribute", [] { return UIWidgets::ViewOptions(); },
         ":/ChView/ChView_focus_white",
         [](UIWidgets::View& v) -> QWidget* {
             auto* page = qobject_cast<ORVANE::View_KeyboardChAttribute*>(&v);
             if (page == nullptr) return nullptr;
             UIWidgets::PAButton* tab = page->buttonByTag(ORVANE::View_KeyboardChAttribute::TAG_ICON_TAB);
             if (tab == nullptr) return nullptr;
             (void)tab->press();
             (void)tab->release();
             rig::pumpPosted();
             // Unlike the colour, the icon is chosen by a click on its own button, after the click
             // on the tab has been worked off.
             UIWidgets::PAButton* first = page->buttonByTag(ORVANE::View_KeyboardChAttribute::TAG_ICON_FIRST);
             if (first == nullptr) return nullptr;
             (void)first->press();
             (void)first->release();
             rig::pumpPosted();
             return first->isOnState() ? first : nullptr;
         },
         0},
        {"the slot's effect type", "View_FxSelectType",
         [] {
             UIWidgets::ViewOptions o;
             o.insert(QStringLiteral("_FxKind"), 0);
             o.insert(QStringLiteral("_FxId"), 0);
             o.insert(QStringLiteral("_ChInfo"),
                      QVariant::fromValue(OrvaneChInfo(OrvaneChInfo::CH_CAT_FX_BUS, 0, false)));
             return o;
         },
         ":/FX/FX_bar_selected",
         [](UIWidgets::View& v) -> QWidget* {
             auto* page = qobject_cast<ORVANE::View_FxSelectType*>(&v);
             if (page == nullptr) return nullptr;
             // The tag is tested first, so isMarked is asked only about buttons from kTagBase
             // upwards; the first marked one is taken.
             for (UIWidgets::PAButton* b : page->findChildren<UIWidgets::PAButton*>())
                 if (b->tag() >= ORVANE::View_FxSelectType::kTagBase && page->isMarked(*b)) return b;
             return nullptr;
         },
         0},
        {"the user key's focused picker", "View_SettingUserDefinedKey",
         [] { return UIWidgets::ViewOptions{{"_Index", 1}}; }, ":/ChView/ChView_focus_pink",
         [](UIWidgets::View& v) -> QWidget* {
             auto* page = qobject_cast<ORVANE::View_SettingUserDefinedKey*>(&v);
             if (page == nullptr) return nullptr;
             (void)rig::pumpUntil([&] { return page->currentPicker() != nullptr && page->currentPicker()->hasFocus(); },
                                  5000);
             full(page->focusTimeLine());
             // The wait above may have run out, so the focus is checked once more before the
             // picker is handed back.
             return page->currentPicker() != nullptr && page->currentPicker()->hasFocus() ? page->currentPicker()
                                                                                          : nullptr;
         },
         3},
    };
    write(kSelected, KVariant(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false).toData()));
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.label);
        UIWidgets::View* view = open(c.view, c.options());
        ASSERT_NE(view, nullptr) << c.view << " does not show";
        QWidget* marked = c.mark(*view);
        ASSERT_NE(marked, nullptr) << "nothing marked";
        rig::pumpPosted();
        const QImage picture = rig::grabWidget(*view, rig::outputDir(), QStringLiteral("frame_") + c.view);
        // The pictures are placeholders of one colour for each path, so the path alone tells which
        // colour to look for.
        const QRect box = boxOf(picture, rig::placeholderColour(QString::fromLatin1(c.image)));
        // In the view's coordinates, as the grabbed picture is. A 40x30 widget at 100,50 with its
        // frame 3 out is expected at 97,47 46x36.
        const QRect want =
            QRect(marked->mapTo(view, QPoint(0, 0)), marked->size()).adjusted(-c.out, -c.out, c.out, c.out);
        EXPECT_EQ(box, want) << "the frame at " << text(box) << ", its widget at " << text(want);
        (void)gui->closeView(view->viewInfo().layerName(), QString());
        // The colour and icon cases open the same view one after the other, so what the close has
        // posted is run before the next open.
        rig::pumpPosted();
    }
}

}  // namespace
