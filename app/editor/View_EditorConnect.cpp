#include "View_EditorConnect.h"
#include "EditorShared_p.h"

#include <algorithm>

#include <QPainter>
#include <QTimerEvent>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneClientGUI.h"
#include "OrvaneCore/SyncStatusInfo.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_HUIEventSender.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const char kConnectPanelSource[] = "app/editor/View_EditorConnect";
constexpr unsigned int kConnectFont = 7;
constexpr unsigned int kConsoleStatusField = 17;
const char kNoMixerName[] = "----";
// What a label drawn in place of its title showed last (the test hook's
// "widget" answers it).
const char kPaintedText[] = "paintedText";
typedef OrvaneWidgetFactory F;

const UIWidgets::PAButtonData kConnectKey = {
    UIWidgets::PAButton::Push,
    false,
    "ONLINE",
    kAlignCentre,
    1,
    {{KVariant(0), kConnectFont, "#dfdfdf", nullptr, nullptr, 2, ":/Editor/Connect/connect_bt_offline",
      ":/Editor/Connect/connect_bt_offline_handled"}},
    0};
const UIWidgets::PALabelData kDeviceNameLabel = {false, kConnectFont, "white", kAlignCentre, "---",
                                                 {KVariant(0), 1, "transparent"}};
const UIWidgets::PALabelData kStatusLabel = {false, kConnectFont, "white", Qt::AlignLeft | Qt::AlignVCenter, "",
                                             {KVariant(0), 1, "transparent"}};

const F::WidgetData kConnectWidgets[] = {
    {F::WT_LABEL, "LabelDeviceName", 0, 9, 100, 96, 71, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kDeviceNameLabel, nullptr},
    {F::WT_BUTTON, "ButtonConnect", 0, 9, 46, 96, 48, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
     &kConnectKey, nullptr},
    {F::WT_LABEL, "LabelStatusName", 0, 40, 176, 46, 20, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kStatusLabel, nullptr},
    {F::WT_LABEL, "LabelSynchronizing", 0, 40, 198, 46, 20, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kStatusLabel, nullptr},
    {},
};

UIWidgets::PaintStateInfo connectLook(bool online) {
    UIWidgets::PaintStateInfo look;
    look.fontId = kConnectFont;
    look.textColor = QColor(online ? "#306A0D" : "#dfdfdf");
    look.imageType = UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP;
    look.background = online ? ":/Editor/Connect/connect_bt_online" : ":/Editor/Connect/connect_bt_offline";
    look.handledBackground =
        online ? ":/Editor/Connect/connect_bt_online_handled" : ":/Editor/Connect/connect_bt_offline_handled";
    return look;
}

const char* const kSceneCounters[] = {
    "CommSession/DirSyncFrom/SceneList/InitSyncNum", "CommSession/DirSyncFrom/SceneList/RequestedNum",
    "CommSession/DirSyncTo/SceneList/InitSyncNum", "CommSession/DirSyncTo/SceneList/RequestedNum"};
const char* const kLibraryCounters[] = {
    "CommSession/DirSyncFrom/LibraryList/InitSyncNum", "CommSession/DirSyncFrom/LibraryList/RequestedNum",
    "CommSession/DirSyncTo/LibraryList/InitSyncNum", "CommSession/DirSyncTo/LibraryList/RequestedNum"};

// The four counters of a group over every index of the third level of the
// first one; the other levels stay at 0, so only the first session counts.
unsigned int sumCounterGroup(const char* const (&paths)[4]) {
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress counters[4];
    for (int i = 0; i < 4; ++i)
        (void)counters[i].setAddress(&fields, kConsoleStatusField, "ConsoleStatus", paths[i]);
    if (!counters[0].isResolved() || counters[0].levelNum() < 3) return 0;
    const unsigned int count = counters[0].getChMax(2) - counters[0].getChMin(2) + 1;
    unsigned int sum = 0;
    for (unsigned int i = 0; i < count; ++i)
        for (MMSFUNC::MMSAddress& a : counters) {
            if (!a.isResolved() || KLIB_FAILED(a.setCh(2, counters[0].getChMin(2) + i))) continue;
            sum += a.getValue().toUInt32();
        }
    return sum;
}

}  // namespace

View_EditorConnect::View_EditorConnect(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_EditorSurfacePanel(info, parent, "View_EditorConnect", QPoint(4, 238)) {
    OrvaneWidgetFactory factory;
    if (KLIB_FAILED(factory.create(this, kConnectWidgets))) (void)klib_cfg_dbgbrk(kConnectPanelSource, __LINE__);
    // Wired in this order; the first one missing leaves the rest unwired.
    m_ButtonConnect = findChild<UIWidgets::PAButton*>(QStringLiteral("ButtonConnect"));
    if (m_ButtonConnect == nullptr) return;
    connect(m_ButtonConnect, &UIWidgets::PAButton::released, this, &View_EditorConnect::releaseButtonConnect);
    connect(m_ButtonConnect, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_EditorConnect::paintConnectButton);
    m_LabelDeviceName = findChild<UIWidgets::PALabel*>(QStringLiteral("LabelDeviceName"));
    if (m_LabelDeviceName == nullptr) return;
    connect(m_LabelDeviceName, &UIWidgets::PAWidget::delegatePaintEvent, this,
            &View_EditorConnect::paintDeviceNameLabel);
    m_LabelStatusName = findChild<UIWidgets::PALabel*>(QStringLiteral("LabelStatusName"));
    if (m_LabelStatusName == nullptr) return;
    connect(m_LabelStatusName, &UIWidgets::PAWidget::delegatePaintEvent, this,
            &View_EditorConnect::paintLabelStatusNameEvent);
    m_LabelSynchronizing = findChild<UIWidgets::PALabel*>(QStringLiteral("LabelSynchronizing"));
    if (m_LabelSynchronizing == nullptr) return;
    connect(m_LabelSynchronizing, &UIWidgets::PAWidget::delegatePaintEvent, this,
            &View_EditorConnect::paintLabelSynchronizingEvent);
}

View_EditorConnect::~View_EditorConnect() { (void)stopTimer(m_LabelTimer); }

kerr_t View_EditorConnect::eventNotification(const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_EditorSurfacePanel::eventNotification(options);
    if (options.contains(QStringLiteral("_Disconnect")) || options.contains(QStringLiteral("_DisconnectedReason")))
        m_UserDrop = true;
    if (!options.contains(QStringLiteral("_EditorState"))) return r;
    const unsigned int state = options.value(QStringLiteral("_EditorState")).toUInt();
    if (state == m_LinkState) return r;
    m_LinkState = state;
    if (state == kOnline) {
        m_DotPhase = 0;
        (void)startTimer(m_LabelTimer, kLabelMs);
    } else {
        (void)stopTimer(m_LabelTimer);
    }
    if (state == 0) {
        if (!m_UserDrop)
            (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_EditorPopupConnect"), UIWidgets::ViewOptions(),
                                                   true);
        m_UserDrop = false;
    }
    update();
    return r;
}

void View_EditorConnect::releaseButtonConnect(UIWidgets::PAButton* button) {
    if (button == nullptr) return;
    if (m_LinkState == 0) {
        (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_EditorPopupConnect"), UIWidgets::ViewOptions(),
                                               true);
        return;
    }
    UIWidgets::ViewOptions options;
    options[QStringLiteral("_MixerName")] = getConnectMixerName();
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_EditorPopupDisconnect"), options, true);
}

QString View_EditorConnect::getConnectMixerName() const {
    OrvaneClientGUI* root = qobject_cast<OrvaneClientGUI*>(UIWidgets::findGUISystemObject());
    if (root != nullptr && m_LinkState > OrvaneClientGUI::kBusyMax) return root->connectedMixerName();
    return QString::fromLatin1(kNoMixerName);
}

void View_EditorConnect::sumDirSyncCounts(unsigned int& scenes, unsigned int& libraries) const {
    scenes = sumCounterGroup(kSceneCounters);
    libraries = sumCounterGroup(kLibraryCounters);
}

bool View_EditorConnect::syncing() const {
    if (m_LinkState != kOnline) return false;
    // Until both sides agree, also while no count has come yet or the last
    // file is on its way.
    if (isLinkSyncPending()) return true;
    unsigned int scenes = 0, libraries = 0;
    sumDirSyncCounts(scenes, libraries);
    return scenes != 0 || libraries != 0;
}

QString View_EditorConnect::statusText() const {
    // A file that failed to cross and has not since: the sides differ, and
    // online alone would say they do not.
    if (m_LinkState == kOnline && linkFilesApart() != 0) return QStringLiteral("Differs");
    return syncing() ? QStringLiteral("Sync") + QString(static_cast<int>(m_DotPhase), QLatin1Char('.')) : QString();
}

QString View_EditorConnect::countText() const {
    if (m_LinkState != kOnline) return QString();
    unsigned int scenes = 0, libraries = 0;
    sumDirSyncCounts(scenes, libraries);
    const unsigned int count = std::max(scenes + libraries, (unsigned int)linkFilesApart());
    return count != 0 ? QString::number(count) : QString();
}

kerr_t View_EditorConnect::startTimer(int& id, unsigned int ms) {
    (void)stopTimer(id);
    id = QObject::startTimer(static_cast<int>(ms), Qt::CoarseTimer);
    return id != 0 ? 0 : kFail;
}

kerr_t View_EditorConnect::stopTimer(int& id) {
    if (id != 0) killTimer(id);
    id = 0;
    return 0;
}

void View_EditorConnect::paintConnectButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    UIWidgets::PAButton* button = qobject_cast<UIWidgets::PAButton*>(widget);
    QPainter p(widget);
    const UIWidgets::PaintStateInfo look = connectLook(m_LinkState > OrvaneClientGUI::kBusyMax);
    (void)UIWidgets::DrawHelper::drawButton(p, widget->rect(), Qt::AlignCenter,
                                            m_LinkState > OrvaneClientGUI::kBusyMax ? QStringLiteral("ONLINE")
                                                                                    : QStringLiteral("OFFLINE"),
                                            look, button != nullptr && button->isHandled());
}

void View_EditorConnect::paintDeviceNameLabel(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter p(widget);
    (void)UIWidgets::DrawHelper::drawText(p, widget->rect(), getConnectMixerName(), kConnectFont, QColor("#FFFFFF"),
                                          Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere);
}

void View_EditorConnect::paintLabelStatusNameEvent(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    const QString text = statusText();
    if (!text.isEmpty()) m_DotPhase = (m_DotPhase + 1) % 4;
    widget->setProperty(kPaintedText, text);
    QPainter p(widget);
    (void)UIWidgets::DrawHelper::drawText(p, widget->rect(), text, kConnectFont, QColor("#B4B4B4"),
                                          Qt::AlignLeft | Qt::AlignVCenter);
}

void View_EditorConnect::paintLabelSynchronizingEvent(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    const QString text = countText();
    widget->setProperty(kPaintedText, text);
    QPainter p(widget);
    (void)UIWidgets::DrawHelper::drawText(p, widget->rect(), text, kConnectFont, QColor("#B4B4B4"),
                                          Qt::AlignRight | Qt::AlignVCenter);
}

void View_EditorConnect::timerEvent(QTimerEvent* e) {
    if (e->timerId() != m_LabelTimer || m_LabelTimer == 0) {
        View_EditorSurfacePanel::timerEvent(e);
        return;
    }
    if (m_LabelStatusName != nullptr) m_LabelStatusName->update();
    if (m_LabelSynchronizing != nullptr) m_LabelSynchronizing->update();
}

void View_EditorConnect::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::drawBackground(p, rect(), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                          ":/Editor/Connect/connect_drav_bg");
}

void View_EditorConnect::resizeEvent(QResizeEvent*) {}

}  // namespace ORVANE
