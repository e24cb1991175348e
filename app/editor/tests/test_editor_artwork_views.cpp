// Every view the editor registers, opened over the real thread tree and
// parameter store with the program's own images, as a user meets it: no key,
// tab or title plate is blank (each has a text of its own or draws an image
// with something on it beyond its border and fill), and no word shows twice
// (a widget that draws a title does not stand on an image that carries
// words). One table row per view; a view that cannot open here says why.
// Pictures of every view go to the test's output folder.
#include <gtest/gtest.h>

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QPainter>
#include <QTimeLine>

#include <map>
#include <memory>
#include <set>

#include "OrvaneClientGUI.h"
#include "OrvaneEditorSelectMixerTypeDlg.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneChInfoMetaType.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/tests/core_test_util.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "TMS/SystemThread.h"
#include "TMS/tests/tms_test_util.h"
#include "UI/GUISystem/art/gui_ImageTable.h"
#include "UI/GUISystem/gui_EmbeddedImages.h"
#include "UI/GUISystem/gui_View.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "editor_gui_fixture.h"
#include "installed_resources_fixture.h"

namespace ORVANE {
TMS::SystemThread* createClientSystemThread();
}

namespace {

const UIWidgets::ImageTable& table() { return rig::imageTable(); }

// The editor over the real store, built once for all the views: building it
// costs more than opening every view.
struct Editor {
    Editor() {
        (void)rig::app();
        UIWidgets::registerEmbeddedImages();
        tms.reset(new TMS::TMSystem());
        editortest::prepareInstalledResources(dir, ORVANE::PRODUCT_RV8S);
        // The console's fonts, as the program installs them.
        (void)fsw_copyDir(RV8_RESOURCES_DIR "/Font", (dir / "Resources/Font").c_str());
        OSSUPPORT::SetNetworkInterfaceQuery(&interfaces);
        gui.reset(new ORVANE::OrvaneClientGUI());
        system.reset(ORVANE::createClientSystemThread());
        ready = system->initialize("System", 0, 0, 20000, 20000, 100, 100,
                                   TMS::AbstractMessage::getNullDataMap()) == 0 &&
                gui->initialize(*system, &system->getLogger()) == 0 &&
                rig::pumpUntil([this] { return gui->productState() == 1; }, 60000);
        rig::pumpPosted();
        // The first input channel selected, as after a first start.
        if (ready)
            ready = !KLIB_FAILED(gui->setModelValue(
                "/ConsoleSetup/Common:0/SelectedCH:0",
                KVariant(ORVANE::OrvaneChInfo(ORVANE::OrvaneChInfo::CH_CAT_INPUT, 0, false).toData())));
        (void)gui->onChangeMMSParam();
        rig::pumpPosted();
    }
    ~Editor() {
        editortest::stopEditorTree(gui, system);
        tms.reset();
    }
    std::unique_ptr<TMS::TMSystem> tms;
    coretest::ScratchDir dir;
    editortest::TestInterfaces interfaces;
    std::unique_ptr<ORVANE::OrvaneClientGUI> gui;
    std::unique_ptr<TMS::SystemThread> system;
    bool ready = false;
};

std::unique_ptr<Editor>& editor() {
    static std::unique_ptr<Editor> e;
    return e;
}

// Takes the editor down before the program's statics go.
class EditorEnvironment : public ::testing::Environment {
public:
    void TearDown() override { editor().reset(); }
};
::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new EditorEnvironment);

// A widget that stands for a key, a tab or a title plate: a button of any
// kind, or a label or base on a key, tab or plate image.
const UIWidgets::ImageRow* rowOf(const char* path) {
    return path != nullptr ? table().find(QString::fromUtf8(path)) : nullptr;
}
bool keyLike(const UIWidgets::ImageRow* row) {
    return row != nullptr && (row->kind == QLatin1String("key") || row->kind == QLatin1String("tab") ||
                              row->kind == QLatin1String("plate"));
}

// Keys that show nothing by design while their state is off, each with why.
struct Empty {
    const char* className;
    const char* objectName;  // null: any
    const char* why;
};
const Empty kEmptyByDesign[] = {
    {"UIWidgets::PAButton", "Lock", "the lock mark of a list row shows for a protected entry only"},
    {"UIWidgets::PABase", "BaseFadeOn", "the fade badge of a scene row shows for a scene with a fade only"},
    {"UIWidgets::PAButton", "attribute_button_sel_icon", "the icon tab shows the channel's icon; channel 1 has none"},
    {"ORVANE::Widget_ChLinkParamButton", nullptr, "an empty slot of the link grid (no parameter at that place)"},
    {"ORVANE::Widget_ChLinkSendButton", nullptr, "an empty slot of the link grid (no parameter at that place)"},
};

bool emptyByDesign(const QWidget& w) {
    for (const Empty& e : kEmptyByDesign)
        if (qstrcmp(w.metaObject()->className(), e.className) == 0 &&
            (e.objectName == nullptr || w.objectName() == QLatin1String(e.objectName))) {
            // The grid's empty slots are the disabled one-state keys only.
            if (e.objectName == nullptr) {
                const auto* b = qobject_cast<const UIWidgets::PAButton*>(&w);
                if (b == nullptr || b->isEnabled() || b->stateCount() > 1) return false;
            }
            return true;
        }
    return false;
}

// A touch zone that draws nothing of its own and no title: every state has
// no background and no icon.
bool invisibleZone(const UIWidgets::PAButton& b) {
    if (!b.title().isEmpty()) return false;
    for (unsigned i = 0; i < b.stateCount(); ++i) {
        const UIWidgets::PaintStateInfo* s = b.paintState((int)i);
        if (s->imageType != UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE || s->icon != nullptr) return false;
    }
    return true;
}

struct Candidate {
    QWidget* widget;
    QString title;                             // the text the widget draws itself
    std::vector<const UIWidgets::ImageRow*> images;  // the images it may stand on
    // The backgrounds it draws as whole images (image type 2), which must
    // fit it or carry the slices that stretch them.
    std::vector<const UIWidgets::ImageRow*> wholes;
};

void addWhole(Candidate& c, UIWidgets::PaintStateInfo::ImageType type, const char* path) {
    if (type != UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP) return;
    if (const UIWidgets::ImageRow* r = rowOf(path)) c.wholes.push_back(r);
}

std::vector<Candidate> candidatesOf(QWidget& view) {
    std::vector<Candidate> out;
    for (QWidget* w : view.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&view) || w->width() < 6 || w->height() < 6) continue;
        Candidate c{w, QString(), {}, {}};
        if (auto* b = qobject_cast<UIWidgets::PAButton*>(w)) {
            c.title = b->title().startsWith(QLatin1String(":/")) ? QString() : b->title();
            for (unsigned i = 0; i < b->stateCount(); ++i) {
                const UIWidgets::PaintStateInfo* s = b->paintState((int)i);
                for (const char* path : {s->background, s->handledBackground, s->icon, s->handledIcon})
                    if (const UIWidgets::ImageRow* r = rowOf(path)) c.images.push_back(r);
                addWhole(c, s->imageType, s->background);
                addWhole(c, s->imageType, s->handledBackground);
            }
            if (const UIWidgets::ImageRow* r = table().find(b->title())) c.images.push_back(r);
            // A lamp that takes no touch and stands on no image of its own
            // (the toolbar's indicators) may show nothing while it is off.
            if (!b->clickable() && c.images.empty()) continue;
            if (invisibleZone(*b)) continue;
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            c.title = b->text();
        } else if (auto* l = qobject_cast<UIWidgets::PALabel*>(w)) {
            const UIWidgets::ImageRow* r = rowOf(l->backgroundState().background);
            if (!keyLike(r)) continue;
            c.title = l->shownText().startsWith(QLatin1String(":/")) ? QString() : l->shownText();
            c.images.push_back(r);
            addWhole(c, l->backgroundState().imageType, l->backgroundState().background);
        } else if (auto* base = qobject_cast<UIWidgets::PABase*>(w)) {
            const UIWidgets::ImageRow* r = rowOf(base->stateInfo().background);
            if (!keyLike(r)) continue;
            c.images.push_back(r);
            addWhole(c, base->stateInfo().imageType, base->stateInfo().background);
        } else {
            continue;
        }
        out.push_back(c);
    }
    return out;
}

// Something on the picture beyond a border and a fill: pixels well apart
// from the inside's commonest colour (further than a lit key's glow, near
// enough for the words of a dimmed key).
bool hasContent(const QImage& picture, const QRect& where) {
    const int inset = qBound(2, qMin(where.width(), where.height()) / 8, 4);
    const QRect inside = where.adjusted(inset, inset, -inset, -inset).intersected(picture.rect());
    if (inside.isEmpty()) return false;
    std::map<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) ++counts[picture.pixel(x, y) & 0xF0F0F0F0u];
    QRgb fill = 0;
    int most = -1;
    for (const auto& c : counts)
        if (c.second > most) {
            most = c.second;
            fill = c.first;
        }
    int apart = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            const int d = qMax(qMax(qAbs(qRed(p) - qRed(fill)), qAbs(qGreen(p) - qGreen(fill))),
                               qAbs(qBlue(p) - qBlue(fill)));
            if (d > 40) ++apart;
        }
    return apart >= qMax(3, inside.width() * inside.height() / 200);
}

QString describe(const Candidate& c) {
    QString images;
    for (const UIWidgets::ImageRow* r : c.images) images += QLatin1Char(' ') + r->path;
    return QStringLiteral("%1 \"%2\" (%3 at %4,%5 %6x%7) on%8")
        .arg(QString::fromLatin1(c.widget->metaObject()->className()), c.widget->objectName())
        .arg(c.title)
        .arg(c.widget->x())
        .arg(c.widget->y())
        .arg(c.widget->width())
        .arg(c.widget->height())
        .arg(images.isEmpty() ? QStringLiteral(" no table image") : images);
}

typedef ORVANE::OrvaneChInfo Ch;

struct ViewCase {
    const char* name;
    const char* notHere;  // why the view cannot open in this rig; null: it opens
    // What the view is opened with, made when the product is known (a
    // channel's packed form depends on it).
    UIWidgets::ViewOptions (*options)();
    int category = Ch::CH_CAT_INPUT;  // the channel selected first
    int id = 0;
    // A parameter the view needs set first (an address and a text), or null.
    const char* address = nullptr;
    const char* value = nullptr;
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

// Until the view's slides and fades are over.
void settle(QWidget& view) {
    (void)rig::pumpUntil(
        [&view] {
            for (const QTimeLine* t : view.findChildren<QTimeLine*>())
                if (t->state() == QTimeLine::Running && t->loopCount() != 0) return false;
            for (const QAbstractAnimation* a : view.findChildren<QAbstractAnimation*>())
                if (a->state() == QAbstractAnimation::Running && a->loopCount() != -1) return false;
            return true;
        },
        5000);
    rig::pumpPosted();
}

class ViewArtworkTest : public ::testing::TestWithParam<ViewCase> {
protected:
    void SetUp() override {
        if (!editor()) editor().reset(new Editor());
        ASSERT_TRUE(editor()->ready) << "the editor's store did not come up";
        ASSERT_FALSE(table().rows().isEmpty()) << "the image table";
    }
};

}  // namespace

// Opens the case's view as a user finds it, settled; null (with the
// failure said) when it does not show.
void openCase(const ViewCase& c, UIWidgets::ViewHolder*& holder, UIWidgets::View*& view) {
    view = nullptr;
    ORVANE::OrvaneClientGUI& gui = *editor()->gui;
    holder = gui.viewHolder(QString::fromLatin1(c.name));
    ASSERT_NE(holder, nullptr) << c.name << " is not registered";
    ASSERT_FALSE(KLIB_FAILED(gui.setModelValue("/ConsoleSetup/Common:0/SelectedCH:0",
                                               KVariant(Ch(c.category, c.id, false).toData()))));
    if (c.address != nullptr) ASSERT_FALSE(KLIB_FAILED(gui.setModelValue(c.address, KVariant(c.value, (unsigned)strlen(c.value) + 1))));
    (void)gui.onChangeMMSParam();
    rig::pumpPosted();
    ASSERT_GE(gui.openView(QString::fromLatin1(c.name), c.options ? c.options() : UIWidgets::ViewOptions()), 0)
        << c.name;
    rig::pumpPosted();
    UIWidgets::View* opened = holder->instance();
    ASSERT_NE(opened, nullptr);
    settle(*opened);
    ASSERT_TRUE(gui.getCurrentView(holder->viewInfo().layerName()) == opened) << c.name << " is not shown; shown: " << gui.shownViewNames().join(QLatin1Char(' ')).toStdString();
    view = opened;
}

TEST_P(ViewArtworkTest, NoKeyIsBlankAndNoWordShowsTwice) {
    const ViewCase& c = GetParam();
    if (c.notHere != nullptr) GTEST_SKIP() << c.notHere;
    ORVANE::OrvaneClientGUI& gui = *editor()->gui;
    UIWidgets::ViewHolder* holder = nullptr;
    UIWidgets::View* view = nullptr;
    openCase(c, holder, view);
    if (view == nullptr) return;
    const QImage picture = rig::grabWidget(*view, rig::outputDir(), QString::fromLatin1(c.name))
                               .convertToFormat(QImage::Format_ARGB32);
    for (const Candidate& k : candidatesOf(*view)) {
        const QRect where(k.widget->mapTo(view, QPoint(0, 0)), k.widget->size());
        // Only what shows whole: a key scrolled out of its list or cut by
        // the view's edge is judged where it is scrolled in.
        QRect shown = where.intersected(view->rect());
        for (QWidget* a = k.widget->parentWidget(); a != nullptr && a != view; a = a->parentWidget())
            shown = shown.intersected(QRect(a->mapTo(view, QPoint(0, 0)), a->size()));
        if (shown != where) continue;
        for (const UIWidgets::ImageRow* r : k.wholes)
            if (r->size != k.widget->size() && keyLike(r))
                EXPECT_NE(r->slicing, UIWidgets::ImageRow::SLICE_NONE)
                    << describe(k).toStdString() << ": " << r->path.toStdString() << " is " << r->size.width() << "x"
                    << r->size.height() << " with no slices to stretch it";
        if (!k.title.trimmed().isEmpty()) {
            for (const UIWidgets::ImageRow* r : k.images)
                EXPECT_TRUE(r->text.isEmpty()) << describe(k).toStdString() << ": the title and the image's \""
                                               << r->text.toStdString() << "\" both show";
            continue;
        }
        if (emptyByDesign(*k.widget)) continue;
        EXPECT_TRUE(hasContent(picture, where)) << "blank: " << describe(k).toStdString();
    }
    (void)gui.closeView(holder->viewInfo().layerName(), QString::fromLatin1(c.name));
    rig::pumpPosted();
}

// What a slider draws, from pictures of it with its parts taken away one by
// one: the pixels that differ are the part's.
struct SliderParts {
    QRect knob, fill, track;
};

QRect differing(const QImage& a, const QImage& b) {
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

// A look's texts kept apart from the slider, which frees its own copies
// when a look is replaced.
struct KeptText {
    explicit KeptText(const char* t) : null(t == nullptr), text(t) {}
    const char* get() const { return null ? nullptr : text.constData(); }
    bool null;
    QByteArray text;
};

SliderParts partsOf(UIWidgets::PASlider2& s) {
    using Info = UIWidgets::PaintStateInfo;
    const Info knob = s.knobState();
    const KeptText icon(knob.icon), handledIcon(knob.handledIcon), face(knob.background),
        handledFace(knob.handledBackground), bar(s.barState().background), background(s.backgroundState().background);
    const Info::ImageType knobType = knob.imageType, barType = s.barState().imageType,
                          backgroundType = s.backgroundState().imageType;
    const KeptText colour(knob.textColor.isValid() ? knob.textColor.name(QColor::HexArgb).toLatin1().constData()
                                                   : nullptr);
    auto grab = [&s] { return rig::grabWidget(s, QString(), QString()); };
    const QImage all = grab();
    s.setStateKnob(knob.fontId, "white", nullptr, nullptr, Info::IMAGE_TYPE_NONE, nullptr, nullptr);
    const QImage noKnob = grab();
    s.setStateBar(Info::IMAGE_TYPE_NONE, nullptr);
    const QImage noFill = grab();
    s.setStateBackground(Info::IMAGE_TYPE_NONE, nullptr);
    const QImage nothing = grab();
    s.setStateKnob(knob.fontId, colour.get(), icon.get(), handledIcon.get(), knobType, face.get(), handledFace.get());
    s.setStateBar(barType, bar.get());
    s.setStateBackground(backgroundType, background.get());
    return {differing(all, noKnob), differing(noKnob, noFill), differing(noFill, nothing)};
}

// Every slider of the view, at its minimum, middle and maximum: its knob's
// picture on the track's centre line at the value's place, within a pixel,
// and its fill ending under the knob's centre. Pans draw a mark, not a
// knob, and scroll bars a knob picture of their own (their own tests place
// it): both are left out.
TEST_P(ViewArtworkTest, EverySliderStandsOnItsTrackAtEveryValue) {
    const ViewCase& c = GetParam();
    if (c.notHere != nullptr) GTEST_SKIP() << c.notHere;
    ORVANE::OrvaneClientGUI& gui = *editor()->gui;
    UIWidgets::ViewHolder* holder = nullptr;
    UIWidgets::View* view = nullptr;
    openCase(c, holder, view);
    if (view == nullptr) return;
    for (UIWidgets::PASlider2* s : view->findChildren<UIWidgets::PASlider2*>()) {
        if (!s->isVisibleTo(view) || !s->knobEnable() || qobject_cast<ORVANE::Widget_ScrollBar*>(s) != nullptr)
            continue;
        const auto* console = qobject_cast<ORVANE::Widget_Slider*>(s);
        if (console != nullptr && (console->focusType() == ORVANE::Widget_Slider::focus_pan ||
                                   console->focusType() == ORVANE::Widget_Slider::focus_nameplate_pan))
            continue;
        s->clearFocus();  // no pulsing frame between the pictures
        const bool vertical = s->orientation() == Qt::Vertical;
        const QSize k = s->knobSize();
        const unsigned before = s->position();
        const unsigned travel = s->resolution();
        for (unsigned at : {0u, travel / 2, travel}) {
            s->setPosition(at);
            rig::pumpPosted();
            const std::string what = std::string(c.name) + " " + s->metaObject()->className() + " \"" +
                                     s->objectName().toStdString() + "\" at " + std::to_string(at) + " of " +
                                     std::to_string(travel);
            const SliderParts parts = partsOf(*s);
            if (parts.knob.isEmpty()) {
                ADD_FAILURE() << what << ": no knob drawn";
                continue;
            }
            const int p = (int)s->position();
            const QPointF knob = QRectF(parts.knob).center() - QPointF(0.5, 0.5);
            const double along = vertical ? knob.y() : knob.x();
            const double place = vertical ? s->height() - p - k.height() / 2.0 - 0.5 : p + k.width() / 2.0 - 0.5;
            EXPECT_NEAR(along, place, 1.0) << what << ": the knob away from its value's place";
            const QRect track = !parts.track.isEmpty() ? parts.track : parts.fill;
            if (!track.isEmpty()) {
                const QPointF line = QRectF(track).center() - QPointF(0.5, 0.5);
                EXPECT_NEAR(vertical ? knob.x() : knob.y(), vertical ? line.x() : line.y(), 1.0)
                    << what << ": the knob beside its track";
            }
            if (!parts.fill.isEmpty()) {
                const int lo = vertical ? parts.fill.top() : parts.fill.left();
                const int hi = vertical ? parts.fill.bottom() : parts.fill.right();
                const double end = qAbs(lo - along) < qAbs(hi - along) ? lo : hi;
                EXPECT_NEAR(end, along, 1.0) << what << ": the fill runs " << lo << ".." << hi;
            }
        }
        s->setPosition(before);
    }
    (void)gui.closeView(holder->viewInfo().layerName(), QString::fromLatin1(c.name));
    rig::pumpPosted();
}

// Every name of the editor's registry, in its order.
const ViewCase kViews[] = {
    {"View_ToolBar", nullptr, nullptr},
    {"View_Overview", nullptr, nullptr},
    {"View_SelChView", nullptr, [] { return UIWidgets::ViewOptions{{"_Reason", QStringLiteral("Bookmark")}}; }},
    {"View_SelChInput", nullptr, nullptr},
    {"View_SelChEQ", nullptr, nullptr},
    {"View_SelChGate", nullptr, nullptr},
    {"View_SelChComp", nullptr, nullptr},
    {"View_SelChAssign", nullptr, nullptr},
    {"View_SelChDucker", nullptr, nullptr},
    {"View_SelChGEQ", nullptr, nullptr, Ch::CH_CAT_AUX, 0},
    {"View_SelChLeveler", nullptr, nullptr},
    {"View_SelChSendFrom", nullptr, nullptr, Ch::CH_CAT_AUX, 0},
    {"View_SelChToAUX", nullptr, nullptr},
    {"View_SelChOutput", nullptr, nullptr, Ch::CH_CAT_AUX, 0},
    {"View_SelChMember", "this console type has no DCA: the page gives way to View_SelChEmpty", nullptr},
    {"View_SelChFx", nullptr, [] { return UIWidgets::ViewOptions{{"_FxKind", 1}}; }},
    {"View_SelChEmpty", nullptr, nullptr},
    {"View_SelChDelay", nullptr, nullptr},
    {"View_SelChInsert", nullptr, nullptr},
    {"View_ChView", nullptr, nullptr},
    {"View_SelChNavigation", nullptr, nullptr},
    {"View_ServiceMeter", nullptr, nullptr},
    {"View_ServiceScene", nullptr, nullptr},
    {"View_ServiceMonitor", nullptr, nullptr},
    {"View_ServiceFx", nullptr, nullptr},
    {"View_SettingMenu", nullptr, nullptr},
    {"View_SettingUserDefined", nullptr, nullptr},
    {"View_SettingBus", nullptr, nullptr},
    {"View_SettingFaderBank", nullptr, nullptr},
    {"View_SettingOmniOut", nullptr, nullptr},
    {"View_SettingPatch", nullptr, nullptr},
    {"View_SettingDCA", nullptr, nullptr},
    {"View_SettingRecallSafe", nullptr, nullptr},
    {"View_SettingMuteGroupAssign", nullptr, nullptr},
    {"View_SettingAbout", nullptr, nullptr},
    {"View_SettingLog", nullptr, nullptr},
    {"View_SettingPatchInput", nullptr, nullptr},
    {"View_SettingPatchOutput", nullptr, nullptr},
    {"View_SettingPatchInsertOut", nullptr, nullptr},
    {"View_SettingPatchInsertIn", nullptr, nullptr},
    {"View_SettingChLink", nullptr, nullptr},
    {"View_SettingChLinkSet", nullptr, nullptr},
    {"View_SettingWordClock", nullptr, nullptr},
    {"View_SettingUserDefinedKey", nullptr, nullptr},
    {"View_SettingUserDefinedKnob", nullptr, nullptr},
    {"View_SettingUserDefinedFootSwitch", nullptr, nullptr},
    {"View_SettingDateTime", nullptr, nullptr},
    {"View_FxSelectType", nullptr, [] { return UIWidgets::ViewOptions{{"_FxKind", 0}, {"_FxId", 0u}, {"_ChInfo", QVariant::fromValue(Ch(Ch::CH_CAT_FX_BUS, 0, false))}}; }},
    {"View_KeyboardScene", nullptr, nullptr},
    {"View_KeyboardInputGain", nullptr, nullptr},
    {"View_KeyboardOutGain", nullptr, nullptr},
    {"View_KeyboardDelayTime", nullptr, nullptr},
    {"View_KeyboardChAttribute", nullptr, nullptr},
    {"View_KeyboardUnitname", nullptr, nullptr},
    {"View_KeyboardAuthorization", nullptr, [] { return UIWidgets::ViewOptions{{"_UserAccountIndex", 0u}, {"_Mode", 2u}}; },
     Ch::CH_CAT_INPUT, 0, "/Security/UserAccount:0/RV8:0/Account:0/Password:0", "0123456789abcdef"},
    {"View_KeyboardPFLTrim", nullptr, nullptr},
    {"View_KeyboardRTAOffset", nullptr, nullptr},
    {"View_KeyboardMuteGroupName", nullptr, nullptr},
    {"View_ServiceFadeTime", nullptr, nullptr},
    {"View_ServiceLibrary", nullptr, nullptr},
    {"View_ServiceAutoMixerDrav", nullptr, nullptr},
    {"View_KeyboardLibrary", nullptr, [] { return UIWidgets::ViewOptions{{"_ChType", 0}, {"_Mode", QStringLiteral("storeAs")}}; }},
    {"View_KeyboardAutoMixerWeight", nullptr, nullptr},
    {"View_SystemMessage", nullptr, nullptr},
    {"View_ConfirmWarning", nullptr, [] { return UIWidgets::ViewOptions{{"_Message", QStringLiteral("Low Battery!")}, {"_Level", 2}}; }},
    {"View_ConfirmPhantomMaster", nullptr, nullptr},
    {"View_ConfirmCustomFaderBank", nullptr, [] { return UIWidgets::ViewOptions{{"_ConfirmMode", 0u}}; }},
    {"View_ConfirmCompOneKnob", nullptr, nullptr},
    {"View_ConfirmGEQLinkOn", nullptr, [] { return UIWidgets::ViewOptions{{"_ChInfoData", Ch(Ch::CH_CAT_AUX, 4, false).toData()}}; }},
    {"View_ConfirmEQOneKnob", nullptr, nullptr},
    {"View_ConfrimStartupHelp", nullptr, nullptr},
    {"View_ConfirmReturnDefaultChSetting", nullptr, [] { return UIWidgets::ViewOptions{{"_ViewName", QStringLiteral("View_Overview")}, {"_ChInfoData", Ch(Ch::CH_CAT_INPUT, 0, false).toData()}, {"_CopyType", 5u}}; }},
    {"View_ConfirmWordClock", nullptr, nullptr},
    {"View_ConfirmInsertActive", nullptr, nullptr},
    {"View_ConfirmSaveLoad", nullptr, [] { return UIWidgets::ViewOptions{{"_Mode", QStringLiteral("dontsave")}}; }},
    {"View_ConfirmLibrary", nullptr, [] { return UIWidgets::ViewOptions{{"_Mode", QStringLiteral("recall")}, {"_Destination", QStringLiteral("EQ")}}; }},
    {"View_ConfirmScene", nullptr, [] { return UIWidgets::ViewOptions{{"_Mode", QStringLiteral("recall")}, {"_Bank", 0}, {"_Number", QStringLiteral("A01")}}; }},
    {"View_ConfirmChangePatchSelect", nullptr, [] { return UIWidgets::ViewOptions{{"_ConfirmMode", QStringLiteral("ChangeOutputPatch")}, {"_MMSAddress", QStringLiteral("/Processing/Omni:0/OutputPort:1/Patch:0/Source:0")}, {"_SetValue", 7u}}; }},
    {"View_ConfirmInput", nullptr, nullptr},
    {"View_ConfirmInputDrav", nullptr, nullptr},
    {"View_ConfirmProgressBarSaveLoad", nullptr, nullptr},
    {"View_ConfirmInitializeMemory", "no course of the editor has its layer: registered, never opened", nullptr},
    {"View_ConfirmResetAllPortTrim", "no course of the editor has its layer: registered, never opened", nullptr},
    {"View_ConfirmFaderCalibration", "no course of the editor has its layer: registered, never opened", nullptr},
    {"View_OpeningSplash", nullptr, nullptr},
    {"View_EditorConnect", nullptr, nullptr},
    {"View_EditorLibraryHome", nullptr, nullptr},
    {"View_EditorChNames", nullptr, nullptr},
    {"View_EditorFaderBank", nullptr, nullptr},
    {"View_EditorFxEdit", nullptr, nullptr},
    {"View_EditorMute", nullptr, nullptr},
    {"View_EditorMenu", nullptr, nullptr},
    {"View_EditorChStrip", nullptr, nullptr},
    {"View_EditorMasterStrip", nullptr, nullptr},
    {"View_EditorSendsOnFader", nullptr, nullptr},
    {"View_EditorPopupConnect", nullptr, nullptr},
    {"View_EditorPopupDisconnect", nullptr, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Registry, ViewArtworkTest, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<ViewCase>& i) { return std::string(i.param.name); });

TEST(ViewArtworkRegistry, TheTableHoldsEveryRegisteredView) {
    if (!editor()) editor().reset(new Editor());
    ASSERT_TRUE(editor()->ready);
    QStringList listed;
    for (const ViewCase& c : kViews) listed << QString::fromLatin1(c.name);
    EXPECT_EQ(listed, editor()->gui->registeredViewNames());
}

// The first window a user meets: its title, the two console types and the
// start key each show their words, the chosen type lit, the other not.
TEST(ConsoleTypeDialog, ShowsItsTitleBothTypesAndStart) {
    (void)rig::app();
    UIWidgets::registerEmbeddedImages();
    ORVANE::OrvaneEditorSelectMixerTypeDlg dialog;
    ASSERT_TRUE(dialog.selectType(ORVANE::PRODUCT_RV8S));
    const QImage picture = rig::grabWidget(dialog, rig::outputDir(), QStringLiteral("console_type_dialog"))
                               .convertToFormat(QImage::Format_ARGB32);
    for (const char* name : {"title", "RV8S", "RV8", "start"}) {
        QWidget* w = dialog.findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(hasContent(picture, w->geometry())) << "blank: " << name;
    }
    // The two rows' text images differ only in what they say and how lit
    // they are: the chosen one is brighter.
    auto brightness = [&](const char* name) {
        const QRect r = dialog.findChild<QWidget*>(QLatin1String(name))->geometry();
        double sum = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) sum += qGray(picture.pixel(x, y));
        return sum / (r.width() * r.height());
    };
    EXPECT_GT(brightness("RV8S"), brightness("RV8") + 2);
}
