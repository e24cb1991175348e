/*
 * Builds the console window once and then drives what it shows. The constructor runs
 * buildGUIContents(), which makes the window first because the course lies on its central widget,
 * then adds the layers and the view holders. After that transitionViews() opens the screens of a
 * run mode, with fitScreen() setting their size beforehand. Update messages pass through the base
 * class and then become notices for the update page.
 */
#include "OrvaneConsoleGUI.h"

#include <string.h>

#include <new>

#include "OrvaneConsoleServices.h"
#include "OrvaneCore/OrvaneUpdateAccessor.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Service/RecorderItemCacheList.h"
#include "OrvaneHUI/OrvaneHUIChStripCollectionFactory.h"
#include "OrvaneUDKey/OrvaneUDKeyManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const char kConsoleGUISource[] = "app/console/OrvaneConsoleGUI";
const char kUpdatePage[] = "View_UpdateFirmwares";
const char kUpdateLayer[] = "LayerLogin";

// The page's notice types.
enum : unsigned int { kNoticeProgress = 0, kNoticeStatus = 1, kNoticeError = 3 };

// A null command text counts as no match, so strcmp() is not called with it.
bool commandIs(const TMS::AbstractMessage& message, const char* name) {
    const char* command = message.data("CommandName").toString();
    return command != nullptr && strcmp(command, name) == 0;
}

}  // namespace

// The result is dropped: if no window could be made, m_Window stays null, which screenSize() and
// fitScreen() check for.
OrvaneConsoleGUI::OrvaneConsoleGUI() { (void)buildGUIContents(); }

OrvaneConsoleGUI::~OrvaneConsoleGUI() {
    // Views hang in the window: they go with it, before the holders.
    m_Window.reset();
    // The flag is set only when initialize() returned 0, so finalize() is paired with a list that
    // was really made.
    if (m_RecorderList) (void)RecorderItemCacheList::finalize();
}

kerr_t OrvaneConsoleGUI::onChangeMMSStatus(MMSSTAT state) {
    // The base class goes first, and its result is returned whatever becomes of the recorder list.
    // If initialize() fails the flag stays false, so a later READY tries again.
    const kerr_t r = OrvaneGUISystem::onChangeMMSStatus(state);
    // Once: it binds the "Status" field the store has just built.
    if (state == MMSSTAT_READY && !m_RecorderList && OrvaneConsoleSwitches::read().recorder)
        m_RecorderList = RecorderItemCacheList::initialize() == 0;
    return r;
}

kerr_t OrvaneConsoleGUI::buildGUIContents() {
    // A repeated call stops here, so the course, layers and holders are not added a second time.
    if (m_Window) return 0;
    const OrvaneScreenSize size = consoleScreenSize(0);
    m_Window.reset(new (std::nothrow) UIWidgets::Window(size.width, size.height, *this));
    if (!m_Window) {
        (void)klib_cfg_dbgbrk(kConsoleGUISource, __LINE__);
        return KERR_FAIL;
    }
    m_Window->setWindowTitle(QStringLiteral("RV8 Console"));
    (void)m_Course.initialize(QStringLiteral("MainCourse"), &m_Window->centralPAWidget());
    (void)addCourse(m_Course);
    addLayers();
    registerViews();
    m_Window->show();
    return 0;
}

kerr_t OrvaneConsoleGUI::transitionViews(GUIMode mode) {
    // Counts from the normal mode: GUI_MODE_NORMAL gives 0, the same index buildGUIContents() uses
    // for the first window size. The subtraction is unsigned and would wrap for a mode below
    // normal; the default case does not use the result.
    const unsigned int runMode = static_cast<unsigned int>(mode) - GUI_MODE_NORMAL;
    switch (mode) {
    case GUI_MODE_NORMAL:
        // Back from a service screen: it leaves with its mode.
        for (const char* layer : {"LayerDiagUpper", "LayerDiag"})
            (void)sendCloseViewEvent(QString::fromLatin1(layer), QString(), false);
        fitScreen(runMode);
        (void)openRunModeScreens(mode);
        (void)executeStartupLogin();
        break;
    case GUI_MODE_MAINTENANCE:
    case GUI_MODE_DIAG:
        fitScreen(runMode);
        (void)openRunModeScreens(mode);
        break;
    case GUI_MODE_UPDATE:
        // The size is set before the page is opened, so the page comes up on a screen already laid
        // out for this mode.
        fitScreen(runMode);
        (void)sendOpenViewEvent(QString::fromLatin1(kUpdatePage), UIWidgets::ViewOptions(), false);
        break;
    default:
        break;
    }
    return 0;
}

void OrvaneConsoleGUI::fitScreen(unsigned int runMode) {
    const OrvaneScreenSize size = consoleScreenSize(runMode);
    for (unsigned int i = 0; i < kConsoleLayerCount; ++i) {
        const OrvaneLayerRect& r = consoleLayers()[i];
        // Only service screen layers are initialised again. They keep their own x and y but take
        // the run mode's width and height; the other layers keep the rectangle addLayers() gave
        // them.
        if (isServiceScreenLayer(r.name))
            (void)m_Layers[i].initialize(QString::fromLatin1(r.name), QString(), r.x, r.y, size.width, size.height);
    }
    // This check comes after the loop, so the layers follow the mode even when the central widget
    // already has the right size.
    if (!m_Window || m_Window->centralPAWidget().size() == QSize(size.width, size.height)) return;
    m_Window->centralPAWidget().setFixedSize(size.width, size.height);
    // The central widget has a fixed size, so the window must be fitted around it again after each
    // change.
    m_Window->adjustSize();
}

QSize OrvaneConsoleGUI::screenSize() const {
    return m_Window ? m_Window->centralPAWidget().size() : QSize();
}

QWidget* OrvaneConsoleGUI::getCurrentView(const QString& layerName) const {
    UIWidgets::ViewHolder* holder = viewOnLayer(layerName);
    return holder != nullptr ? static_cast<QWidget*>(holder->instance()) : nullptr;
}

QStringList OrvaneConsoleGUI::shownViewNames() const {
    QStringList names;
    // A layer with an empty view name shows nothing and is left out; the rest keep the order of
    // the course.
    for (const UIWidgets::ViewLayer* l : m_Course.layers())
        if (!l->viewName().isEmpty()) names << l->viewName();
    return names;
}

OrvaneChStripCollection* OrvaneConsoleGUI::createChStripCollection() {
    OrvaneHUIChStripCollectionFactory factory;
    return factory.create();
}

IOrvaneUDKeyManager* OrvaneConsoleGUI::createUDKeyManager(ModelFramework::IModelDataCollection& models) {
    return new (std::nothrow) OrvaneUDKeyManager(models);
}

void OrvaneConsoleGUI::onReceiveMessage(TMS::AbstractMessage message) {
    OrvaneGUISystem::onReceiveMessage(message);
    if (message.messageId() == UPDATE_MSG_TO_GUI) noticeFirmwareUpdate(message);
}

void OrvaneConsoleGUI::noticeFirmwareUpdate(const TMS::AbstractMessage& message) {
    const OrvaneUpdateAccessor* target = OrvaneUpdateAccessor::get(message);
    // The target type is read below, so a message without a valid accessor is dropped first.
    if (target == nullptr || !target->isValid()) return;
    const unsigned int kind = static_cast<unsigned int>(target->getTargetType());
    UIWidgets::ViewOptions options;
    if (commandIs(message, "Progress")) {
        options[QStringLiteral("_NoticeType")] = kNoticeProgress;
    } else if (commandIs(message, "Status")) {
        options[QStringLiteral("_NoticeType")] = kNoticeStatus;
    } else if (commandIs(message, "Error") && target->getTargetType() == UPDATE_DANTE) {
        // The page reads the reason from the accessor; the text is for its log.
        options[QStringLiteral("_NoticeType")] = kNoticeError;
        const char* reason = message.data("Reason").toString();
        if (reason != nullptr) options[QStringLiteral("_Reason")] = QString::fromUtf8(reason);
    } else {
        // Reached by an unknown command and also by an "Error" whose target is not UPDATE_DANTE;
        // neither sends a notice.
        return;
    }
    options[QStringLiteral("_TargetKind")] = kind;
    // Dropped while the page is not shown.
    (void)sendNotificationEvent(options, QString::fromLatin1(kUpdateLayer), QString::fromLatin1(kUpdatePage), true);
}

}  // namespace ORVANE
