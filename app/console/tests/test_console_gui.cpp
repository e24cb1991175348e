// The console's screen in this process: every page it registers opening by
// name in its layer, with its object name and rectangle; the one window and
// its size per run mode; the run modes' screens; the update service's
// reports reaching the firmware-update page.
#include <QApplication>
#include <QElapsedTimer>

#include <map>

#include "OrvaneCore/OrvaneChInfoMetaType.h"
#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"
#include "OrvaneGUI/Diag/View_Diag.h"
#include "OrvaneGUI/Main/View_AbstractSelCh.h"
#include "OrvaneGUI/Diag/View_DiagLcd.h"
#include "OrvaneGUI/Diag/View_Maintenance.h"
#include "OrvaneGUI/Setting/View_UpdateFirmwares.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "console_gui_fixture.h"

using consoletest::ConsoleGUITest;
using ORVANE::OrvaneChInfo;
using ORVANE::OrvaneUpdateAccessor;

namespace {

// The layers as the console's screen has them, in the normal run modes.
const std::map<QString, QRect> kLayerRects = {
    {"LayerMain", QRect(0, 46, 800, 434)},       {"LayerNavigation", QRect(0, 46, 104, 434)},
    {"LayerToolBar", QRect(0, 0, 800, 46)},      {"LayerChView", QRect(0, 46, 800, 434)},
    {"LayerService", QRect(0, 46, 800, 434)},    {"LayerIncoming", QRect(0, 46, 800, 434)},
    {"LayerLibrary", QRect(0, 46, 800, 434)},    {"LayerLibrarySub", QRect(0, 46, 800, 434)},
    {"LayerHelp", QRect(0, 0, 800, 480)},        {"LayerSysMessage", QRect(0, 427, 800, 53)},
    {"LayerContextMenu", QRect(0, 0, 800, 480)}, {"LayerConfirmation", QRect(0, 0, 800, 480)},
    {"LayerLogin", QRect(0, 0, 800, 480)},       {"LayerDiag", QRect(0, 0, 800, 480)},
    {"LayerDiagUpper", QRect(0, 0, 800, 480)},
};

QVariant chData(int category, int id) { return OrvaneChInfo(category, id, false).toData(); }

// What a page needs to be told to open, as its opener tells it.
UIWidgets::ViewOptions optionsOf(const QString& name) {
    const std::map<QString, UIWidgets::ViewOptions> table = {
        {"View_SelChView", {{"_Reason", QStringLiteral("Bookmark")}}},
        {"View_SelChFx", {{"_FxKind", 0}}},
        {"View_FxSelectType",
         {{"_FxKind", 1}, {"_FxId", 1u}, {"_ChInfo", QVariant::fromValue(OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, 0, false))}}},
        {"View_ServiceLibrary", {{"_ChInfoData", chData(OrvaneChInfo::CH_CAT_INPUT, 0)}}},
        {"View_KeyboardLibrary", {{"_Mode", QStringLiteral("store")}}},
        {"View_KeyboardRecorder", {{"_EditMode", QStringLiteral("rename")}, {"_FileName", QStringLiteral("a.wav")}}},
        {"View_KeyboardSaveLoad", {{"_Mode", QStringLiteral("mkdir")}}},
        {"View_KeyboardNetwork", {{"_ViewName", QStringLiteral("View_SettingNetwork")}}},
        {"View_ContextMenu", {{"_CurrentView", QStringLiteral("View_SelChView")}}},
        {"View_ConfirmCustomFaderBank", {{"_ConfirmMode", 1u}, {"_FaderTop", 0u}, {"_FaderEnd", 7u}, {"_BankNo", 1u}}},
        {"View_ConfirmGEQLinkOn", {{"_ChInfoData", chData(OrvaneChInfo::CH_CAT_AUX, 4)}}},
        {"View_ConfirmReturnDefaultChSetting",
         {{"_ViewName", QStringLiteral("View_Overview")}, {"_ChInfoData", chData(3, 0)}, {"_CopyType", 9u}}},
        {"View_ConfirmSaveLoad", {{"_Mode", QStringLiteral("dontmakedir")}}},
        {"View_ConfirmLibrary", {{"_Mode", QStringLiteral("dontStoreAs")}}},
        {"View_ConfirmScene", {{"_Mode", QStringLiteral("recall")}, {"_Number", QStringLiteral("A01")}}},
        {"View_ConfirmChangePatchSelect",
         {{"_ConfirmMode", QStringLiteral("ChangeOutputPatch")},
          {"_MMSAddress", QStringLiteral("/Processing/Omni:0/OutputPort:1/Patch:0/Source:0")},
          {"_SetValue", 0x1400001u},
          {"_Message", QStringLiteral("T")}}},
        {"View_ConfirmSwitchToGuest",
         {{"_MMSAddress", QStringLiteral("/ConsoleStatus/Login:0/CurrentUser:0/Index:0")}, {"_Value", 2u}}},
        {"View_ConfirmNetwork", {{"_ConfirmMode", QStringLiteral("ChangeDHCP")}, {"_NetwokId", 1u}}},
        {"View_ConfirmRecorder", {{"_Mode", QStringLiteral("confirmDeleteFile")}, {"_FileName", QStringLiteral("a.wav")}}},
        {"View_ConfirmInitializeMemory", {{"_InitMemoryType", QStringLiteral("CurrentMemory")}}},
        {"View_ConfirmLoadImage", {{"_FilePath", QStringLiteral("/none.png")}, {"_RefreshView", QStringLiteral("View_Lock")}}},
    };
    auto it = table.find(name);
    return it == table.end() ? UIWidgets::ViewOptions() : it->second;
}

// The channel a selected-channel page needs selected to show itself (the
// first input has no graphic EQ, no output and no sends from buses).
OrvaneChInfo selectedFor(const QString& name) {
    for (const char* busPage : {"View_SelChGEQ", "View_SelChSendFrom", "View_SelChOutput"})
        if (name == QLatin1String(busPage)) return OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, 0, false);
    if (name == QLatin1String("View_SelChMember")) return OrvaneChInfo(OrvaneChInfo::CH_CAT_DCA, 0, false);
    return OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false);
}

// What a page needs the console to be for it to stay: the domain-manager
// page leaves unless the Dante module says it can join a domain, the
// password entry when the account has no password.
std::vector<std::pair<QString, KVariant>> settingsFor(const QString& name) {
    if (name == QLatin1String("View_SettingDanteDomainManager"))
        return {{QStringLiteral("/Status/Dante:0/DDM:0/DomainInfo:0/Kind:0"), KVariant(1u)}};
    if (name == QLatin1String("View_KeyboardAuthorization"))
        return {{QStringLiteral("/Security/UserAccount:0/RV8:0/Account:0/Password:0"), KVariant("secret", 6)}};
    return {};
}

// The page a name brings up: itself, but the membership page gives way to
// the empty page, as no channel of this platform belongs to a DCA.
QString shownFor(const QString& name) {
    return name == QLatin1String("View_SelChMember") ? QStringLiteral("View_SelChEmpty") : name;
}

// The object name a page carries: its registry name, but for the dialogs,
// which all carry their base's.
QString objectNameOf(const QString& name, QWidget* view) {
    if (qobject_cast<ORVANE::View_AbstractConfirmation*>(view) != nullptr) return QStringLiteral("View_AbstractConfirmation");
    return name;
}

// Where a page lands: centred in its layer (a page of the layer's size
// exactly on it), but a selected channel's page beside the navigation strip,
// the power-saving black from the screen's corner and the system-message
// bar out of sight below the screen while there is no message.
QRect expectedRect(const QRect& layer, QWidget* view) {
    if (qobject_cast<ORVANE::View_AbstractSelCh*>(view) != nullptr) return QRect(104, 46, 696, 434);
    // The power-saving black covers more than the screen from its corner.
    if (view->objectName() == QLatin1String("View_PowerSaving")) return QRect(QPoint(0, 0), view->size());
    if (view->objectName() == QLatin1String("View_SystemMessage"))
        return QRect((layer.width() - view->width()) / 2, 479, view->width(), view->height());
    const QSize size = view->size();
    return QRect(layer.x() + (layer.width() - size.width()) / 2, layer.y() + (layer.height() - size.height()) / 2,
                 size.width(), size.height());
}

std::string text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

}  // namespace

// The registry's pages of a layer, one case per layer.
class ConsolePagesTest : public ConsoleGUITest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ConsolePagesTest, EachOpensByNameInItsLayer) {
    const QString layer = QLatin1String(GetParam());
    ASSERT_EQ(kLayerRects.count(layer), 1u);
    int pages = 0;
    for (const QString& name : gui->registeredViewNames()) {
        UIWidgets::ViewHolder* holder = gui->viewHolder(name);
        ASSERT_NE(holder, nullptr) << qPrintable(name);
        if (holder->viewInfo().layerName() != layer) continue;
        // Its transport and title list come from the recorder host, which
        // the online tests run.
        if (name == QLatin1String("View_ServiceRecorder")) continue;
        SCOPED_TRACE(name.toStdString());
        ++pages;
        ASSERT_GE(gui->setModelValue(QStringLiteral("/ConsoleSetup/Common:0/SelectedCH:0"),
                                     KVariant(selectedFor(name).toData())),
                  0);
        for (const auto& setting : settingsFor(name))
            ASSERT_GE(gui->setModelValue(setting.first, setting.second), 0) << qPrintable(setting.first);
        rig::pumpPosted();
        // The context menu belongs to a page shown and settled (every opening
        // closes a menu).
        if (name == QLatin1String("View_ContextMenu")) {
            ASSERT_EQ(gui->openView(QStringLiteral("View_SelChView"), optionsOf("View_SelChView")), 0);
            rig::pumpPosted();
        }
        EXPECT_EQ(gui->openView(name, optionsOf(name)), 0);
        // Sliding pages come to rest first.
        (void)rig::pumpUntil(
            [&] {
                QWidget* v = gui->getCurrentView(layer);
                return v != nullptr && v->geometry() == expectedRect(kLayerRects.at(layer), v);
            },
            3000);
        QWidget* view = gui->getCurrentView(layer);
        const QString shown = shownFor(name);
        EXPECT_EQ(gui->viewLayer(layer).viewName().toStdString(), shown.toStdString());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->objectName().toStdString(), objectNameOf(shown, view).toStdString());
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(text(view->geometry()), text(expectedRect(kLayerRects.at(layer), view)));
        // Every page down again, the top ones first.
        const QList<UIWidgets::ViewLayer*> layers = gui->mainCourse().layers();
        for (auto l = layers.rbegin(); l != layers.rend(); ++l)
            if (!(*l)->viewName().isEmpty())
                EXPECT_EQ(gui->closeView((*l)->name(), QString()), 0) << qPrintable((*l)->viewName());
        rig::pumpPosted();
    }
    EXPECT_GT(pages, 0);
}

INSTANTIATE_TEST_SUITE_P(Layers, ConsolePagesTest,
                         ::testing::Values("LayerMain", "LayerNavigation", "LayerToolBar", "LayerChView", "LayerService",
                                           "LayerIncoming", "LayerLibrary", "LayerLibrarySub", "LayerHelp",
                                           "LayerSysMessage", "LayerContextMenu", "LayerConfirmation", "LayerLogin",
                                           "LayerDiag", "LayerDiagUpper"));

// Every registered page lies in one of the console's layers.
TEST_F(ConsoleGUITest, EveryPageIsInALayerOfTheScreen) {
    const QStringList names = gui->registeredViewNames();
    EXPECT_GT(names.size(), 130);
    for (const QString& name : names) {
        UIWidgets::ViewHolder* holder = gui->viewHolder(name);
        ASSERT_NE(holder, nullptr) << qPrintable(name);
        EXPECT_EQ(kLayerRects.count(holder->viewInfo().layerName()), 1u) << qPrintable(name);
        EXPECT_EQ(holder->parent(), gui.get()) << qPrintable(name);
    }
}

// One top-level window, shown, whose screen is the console course's widget.
TEST_F(ConsoleGUITest, TheScreenIsOneWindowOfTheConsoleCourse) {
    ASSERT_NE(gui->window(), nullptr);
    EXPECT_TRUE(gui->window()->isVisible());
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) ++windows;
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(gui->viewCourse(0u).name(), QStringLiteral("MainCourse"));
    EXPECT_EQ(gui->viewCourse(0u).widget(), &gui->window()->centralPAWidget());
    EXPECT_TRUE(gui->viewCourse(1u).isNull());
    EXPECT_EQ(gui->screenSize(), QSize(800, 480));
}

TEST_F(ConsoleGUITest, EachRunModeOpensItsScreenAtTheSizeItIsLaidOutFor) {
    struct Case {
        unsigned int mode;
        const char* view;
        const char* layer;
        QSize screen;
    } cases[] = {
        {0, "View_Overview", "LayerMain", QSize(800, 480)},
        {1, "View_Maintenance", "LayerDiag", QSize(800, 480)},
        {2, "View_Diag", "LayerDiag", QSize(1024, 600)},
        {3, "View_UpdateFirmwares", "LayerLogin", QSize(800, 480)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        ASSERT_NO_FATAL_FAILURE(enterRunMode(c.mode));
        QWidget* v = gui->getCurrentView(QLatin1String(c.layer));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->objectName(), QLatin1String(c.view));
        EXPECT_EQ(gui->screenSize(), c.screen);
        EXPECT_EQ(v->geometry(), c.mode == 0 ? QRect(0, 46, 800, 434) : QRect(QPoint(0, 0), c.screen));
        EXPECT_EQ(gui->window()->centralPAWidget().grab().size(), c.screen);
        if (c.mode == 0) {
            EXPECT_EQ(gui->shownViewNames(), (QStringList{"View_Overview", "View_ToolBar"}));
            continue;
        }
        // Back to normal operation: the service screen goes with its mode.
        ASSERT_NO_FATAL_FAILURE(enterRunMode(0));
        EXPECT_TRUE(gui->viewLayer(QLatin1String(c.layer)).viewName() != QLatin1String(c.view));
        EXPECT_EQ(gui->screenSize(), QSize(800, 480));
        (void)gui->closeView(QStringLiteral("LayerLogin"), QString());
    }
}

TEST_F(ConsoleGUITest, MaintenanceClosingReturnsToNormalOperation) {
    ASSERT_NO_FATAL_FAILURE(enterRunMode(1));
    ASSERT_NE(shown<ORVANE::View_Maintenance>("LayerDiag"), nullptr);
    ASSERT_EQ(gui->closeView(QStringLiteral("LayerDiag"), QString()), 0);
    EXPECT_TRUE(tmstest::waitFor([&] { return treeRunMode() == 0; }, 10000)) << "the closing writes run mode 0";
    EXPECT_TRUE(rig::pumpUntil([&] { return gui->runMode() == 0 && gui->getCurrentView("LayerMain") != nullptr; },
                               10000));
    EXPECT_EQ(gui->viewLayer(QStringLiteral("LayerMain")).viewName(), QStringLiteral("View_Overview"));
}

TEST_F(ConsoleGUITest, TheDiagnosisScreenAsksTheDiagnosisThread) {
    ASSERT_NO_FATAL_FAILURE(enterRunMode(2));
    ASSERT_NE(shown<ORVANE::View_Diag>("LayerDiag"), nullptr);
    const size_t before = diag->messages().size();
    ASSERT_EQ(gui->closeView(QStringLiteral("LayerDiag"), QString()), 0);
    ASSERT_TRUE(tmstest::waitFor([&] { return diag->messages().size() > before; }, 10000));
    const TMS::AbstractMessage m = diag->messages().at(before);
    EXPECT_EQ(m.messageId(), (unsigned int)DiagFramework::DIAG_MSG_REQUEST);
    EXPECT_STREQ(m.data("CommandName").toString(), "DIAG_END");
}

namespace {

// The update service's statuses from "Invalid" to "Ready".
void makeReady(OrvaneUpdateAccessor& a) {
    for (ORVANE::UpdateStatus s : {ORVANE::UPDATE_STATUS_WAIT_READY, ORVANE::UPDATE_STATUS_READY})
        ASSERT_EQ(a.setStatus(s), 0) << s;
}

}  // namespace

// What an updater reports in firmware-update mode reaches the page as its
// notices; the editor registers no such page (see the editor's registry).
TEST_F(ConsoleGUITest, UpdateReportsMoveTheFirmwareRows) {
    ASSERT_NO_FATAL_FAILURE(enterRunMode(3));
    auto* page = shown<ORVANE::View_UpdateFirmwares>("LayerLogin");
    ASSERT_NE(page, nullptr);
    OrvaneUpdateAccessor* fpga = OrvaneUpdateAccessor::get(ORVANE::UPDATE_FPGA);
    OrvaneUpdateAccessor* dante = OrvaneUpdateAccessor::get(ORVANE::UPDATE_DANTE);
    ASSERT_TRUE(fpga != nullptr && dante != nullptr);
    const auto& row = page->row(ORVANE::View_UpdateFirmwares::KIND_FPGA);
    // As the updaters do it: from a thread of the tree in update mode.
    worker->runInThread([&] {
        makeReady(*fpga);
        EXPECT_EQ(fpga->setStatus(ORVANE::UPDATE_STATUS_UPDATING), 0);
        EXPECT_EQ(fpga->setProgress(50, 100), 0);
    });
    ASSERT_TRUE(rig::pumpUntil([&] { return row.condition == 3 && row.done == 50; }, 10000));
    ASSERT_NE(row.progress, nullptr);
    EXPECT_EQ(row.progress->position(), row.progress->resolution() / 2) << "half the bar";
    EXPECT_TRUE(page->waitingText(ORVANE::View_UpdateFirmwares::KIND_FPGA).startsWith(QStringLiteral("Updating")));
    EXPECT_TRUE(page->waitingText(ORVANE::View_UpdateFirmwares::KIND_FPGA).endsWith(QStringLiteral(" 50%")))
        << page->waitingText(ORVANE::View_UpdateFirmwares::KIND_FPGA).toStdString();
    worker->runInThread([&] { EXPECT_EQ(fpga->setStatus(ORVANE::UPDATE_STATUS_END_SUCCESS), 0); });
    ASSERT_TRUE(rig::pumpUntil([&] { return row.condition == 4; }, 10000));
    ASSERT_NE(row.status, nullptr);
    EXPECT_EQ(row.status->title(), QStringLiteral("Done"));
    EXPECT_TRUE(row.status->isVisible());

    // The Dante module refuses for an unlinked primary port: the error
    // notice gives the reason.
    const auto& danteRow = page->row(ORVANE::View_UpdateFirmwares::KIND_DANTE);
    worker->runInThread([&] { makeReady(*dante); });
    ASSERT_TRUE(rig::pumpUntil([&] { return danteRow.condition == 2; }, 10000));
    worker->runInThread([&] { EXPECT_EQ(dante->setError(KVariant(128u)), 0); });
    ASSERT_TRUE(rig::pumpUntil([&] { return danteRow.condition == 7; }, 10000));
    ASSERT_NE(danteRow.status, nullptr);
    EXPECT_EQ(danteRow.status->title(), QStringLiteral("Primary Unlinked!"));
}
