/*
 * Runs the popup that connects the editor to a console, either picked from a refreshed list of
 * announced consoles or given as an IP address. The widgets come from static tables and are found
 * again by name, while the direction of the synchronisation lives in a model value that the radio
 * buttons and this code share. Connect turns the input into a message for the "Sync" thread and
 * locks the inputs. The outcome comes back through eventNotification(), which closes the popup or
 * explains the refusal. A remembered refusal makes a later Connect ask first if it would overwrite
 * newer edits.
 */
#include "View_EditorPopupConnect.h"
#include "EditorShared_p.h"

#include <string.h>

#include <QMessageBox>
#include <QPushButton>
#include <QApplication>
#include <QPointer>
#include <QPainter>
#include <QResizeEvent>
#include <QTimerEvent>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneClientGUI.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneSecrets.h"
#include "OrvaneCore/OrvaneSyncRefusal.h"
#include "OrvaneCore/OrvaneSyncRecord.h"
#include "OrvaneEditorSetting.h"
#include "OrvaneGUI/Common/Widget_Label.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_LineEditIPAddress.h"
#include "OrvaneGUI/Keyboard/Widget_OrvaneLineEdit.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "TMS/AbstractMessage.h"
#include "TMS/AbstractThread.h"
#include "TMS/ThreadRepository.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "Widget_EditorPopupConnectCell.h"
#include "Widget_EditorProgressIndicator.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// Passed to klib_cfg_dbgbrk() together with the line number, so that a report can be traced to the
// check that raised it.
const char kConnectPopupSource[] = "view_EditorPopupConnect";
// Both radio buttons are bound to this address, and the view reads and writes the same one through
// SLOT_DIRECTION. The value 0 lets the console overwrite the PC, 1 lets the PC overwrite the
// console.
const char kDirectionAddress[] = "/StaticSetup/Editor:0/Synchronize:0/Direction:0";
const char kAdapterAddress[] = "/StaticSetup/Editor:0/Synchronize:0/EthernetAdapter:0";
// Bound to the Unicast toggle through the widget table alone; no method of the view reads or sets
// it.
const char kUnicastAddress[] = "/StaticSetup/Editor:0/LevelMeter:0/Unicast:0/On:0";
const char kConsoleService[] = "_kpax-rv";
constexpr unsigned int kStaticSetupField = 4;
constexpr unsigned int kAlignLeftMiddle = Qt::AlignLeft | Qt::AlignVCenter;
typedef OrvaneWidgetFactory F;

// This and the next three macros expand to braced initialisers, so they can stand only where a
// table entry is being defined. They are undefined again after the last label.
#define POPUP_KEY(title, font)                                                                           \
    {                                                                                                    \
        UIWidgets::PAButton::Push, false, title, kAlignCentre, 1,                                        \
            {{KVariant(0), font, "#dadada", nullptr, nullptr, 3, ":/Editor/Mute/mute_bt_off",             \
              ":/Editor/Mute/mute_bt_off_handled"}},                                                     \
            0                                                                                            \
    }
// The entry for -1 carries the off image and the entry for the key's own direction carries the on
// image. With 0 for one key and 1 for the other, a single shared value can show one key on and its
// partner off.
#define POPUP_RADIO(value, on, off)                                                                           \
    {                                                                                                         \
        UIWidgets::PAButton::Select, true, "", kAlignCentre, 2,                                               \
            {{KVariant(-1), 0, "white", nullptr, nullptr, 2, off, off}, {KVariant(value), 0, "white", nullptr, \
                                                                         nullptr, 2, on, on}},                \
            0                                                                                                 \
    }
// The second argument goes where the radio keys have true and the push keys false. It is true for
// Unicast, which has a model address in the widget table, and false for Direct IP, which has none
// and is handled by releasedDirectIPButton().
#define POPUP_TOGGLE(title, model)                                                                             \
    {                                                                                                          \
        UIWidgets::PAButton::ToggleOnRelease, model, title, kAlignCentre, 2,                                   \
            {{KVariant(0), 6, "#dadada", nullptr, nullptr, 3, ":/Common/Button/bt_off",                         \
              ":/Common/Button/bt_off_handled"},                                                               \
             {KVariant(1), 6, "#181818", nullptr, nullptr, 3, ":/Common/Button/bt_on",                          \
              ":/Common/Button/bt_on_handled"}},                                                               \
            0                                                                                                  \
    }
#define POPUP_LABEL(title, font, align) \
    { false, font, "#bebebe", align, title, {KVariant(0), 1, "transparent"} }

const UIWidgets::PAButtonData kConnectButton = POPUP_KEY("Connect", 7);
const UIWidgets::PAButtonData kCancelButton = POPUP_KEY("Cancel", 6);
const UIWidgets::PAButtonData kConsoleToPCRadio =
    POPUP_RADIO(0, ":/Editor/SelectMixer/selectkr_radio_right_on", ":/Editor/SelectMixer/selectkr_radio_right_off");
const UIWidgets::PAButtonData kPCToConsoleRadio =
    POPUP_RADIO(1, ":/Editor/SelectMixer/selectkr_radio_left_on", ":/Editor/SelectMixer/selectkr_radio_left_off");
const UIWidgets::PAButtonData kDirectIPToggle = POPUP_TOGGLE("Direct IP", false);
const UIWidgets::PAButtonData kUnicastToggle = POPUP_TOGGLE("Unicast\nLevel Meter", true);
const UIWidgets::PALabelData kDataSyncLabel = POPUP_LABEL("Data Sync", 8, kAlignCentre);
const UIWidgets::PALabelData kInterfaceTitleLabel = POPUP_LABEL("Network Interface", 8, kAlignCentre);
const UIWidgets::PALabelData kPasswordTitleLabel = POPUP_LABEL("Administrator Password", 6, kAlignCentre);
const UIWidgets::PALabelData kPCLabel = POPUP_LABEL("PC", 6, kAlignCentre);
const UIWidgets::PALabelData kOptionLabel = POPUP_LABEL("Option", 4, kAlignCentre);
// The title starts empty because updateOverwrittenLabel() writes it from the current direction.
const UIWidgets::PALabelData kOverwrittenLabel = {false, 6, "#dadada", kAlignCentre, "", {KVariant(0), 1, "transparent"}};
// Filled by updateIFNameLabel(); it stays blank in Direct IP mode.
const UIWidgets::PALabelData kInterfaceNameLabel = {false, 8, "white", kAlignLeftMiddle, "",
                                                    {KVariant(0), 1, "transparent"}};

#undef POPUP_KEY
#undef POPUP_RADIO
#undef POPUP_TOGGLE
#undef POPUP_LABEL

// No image is given here, since paintBase() draws the background of the box as a stretched
// nine-part picture.
const UIWidgets::PABaseData kPopupBox = {{KVariant(0), 0, nullptr}};
const UIWidgets::PABaseData kConnectFrame = {{KVariant(0), 2, ":/Editor/SelectMixer/select_mixer_btn_start_bg"}};
const UIWidgets::PABaseData kListArea = {{KVariant(0), 1, "lightgray"}};
const UIWidgets::PABaseData kPopupTitle = {{KVariant(0), 2, ":/Editor/SelectMixer/selectkr_title"}};
// No image is given here either: the picture depends on the product type, so paintMixerIcon()
// chooses it while painting.
const UIWidgets::PABaseData kMixerIcon = {{KVariant(0), 0, nullptr}};
const UIWidgets::PABaseData kPCIcon = {{KVariant(0), 2, ":/Editor/SelectMixer/icon_PC"}};
const F::ScrollBarData kConsoleBar = {nullptr,
                                      Qt::Vertical,
                                      {KVariant(0), 1, "transparent"},
                                      {KVariant(0), 1, "#2a2a2a"},
                                      -1,
                                      0,
                                      false,
                                      1.0f,
                                      {KVariant(0), 0, nullptr, nullptr, nullptr, 1, "#808080", "#a0a0a0"},
                                      0};

// The four numbers after the zero are x, y, width and height inside the popup box. The names tie
// the rows to the code: buildWidgets() searches for many of them and releaseButton() compares
// "Connect" and "Cancel", so a name has to change in both places. The empty entry ends the table.
const F::WidgetData kPopupBoxWidgets[] = {
    {F::WT_BASE, "BaseConnectButton", 0, 245, 490, 99, 36, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kConnectFrame, nullptr},
    {F::WT_BUTTON, "Connect", 0, 247, 490, 95, 36, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
     &kConnectButton, nullptr},
    {F::WT_BUTTON, "Cancel", 0, 100, 490, 92, 36, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
     &kCancelButton, nullptr},
    {F::WT_BUTTON, "Button_Console_PC", 0, 243, 374, 101, 35, kDirectionAddress, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kConsoleToPCRadio, nullptr},
    {F::WT_BUTTON, "Button_PC_Console", 0, 243, 427, 101, 35, kDirectionAddress, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kPCToConsoleRadio, nullptr},
    {F::WT_BASE, "ConsoleListAreaBase", 0, 80, 126, 420, 140, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kListArea, nullptr},
    {F::WT_SCROLL_BAR, "ConsoleScrollBar", 0, 502, 126, 22, 140, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kConsoleBar, nullptr},
    {F::WT_BASE, "BaseTitle", 0, 50, 30, 487, 25, nullptr, nullptr, nullptr, false, false, true, nullptr, nullptr,
     &kPopupTitle, nullptr},
    {F::WT_LABEL, "LabelDataSyc", 0, 243, 347, 101, 21, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kDataSyncLabel, nullptr},
    {F::WT_LABEL, "LabelNetworkIFTitle", 0, 75, 85, 147, 26, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kInterfaceTitleLabel, nullptr},
    {F::WT_BASE, "MixerIcon", 0, 113, 383, 120, 74, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kMixerIcon, nullptr},
    {F::WT_BASE, "PCIcon", 0, 353, 383, 120, 50, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kPCIcon, nullptr},
    // A second label of the same name: the password's caption.
    {F::WT_LABEL, "LabelDataSyc", 0, 132, 287, 185, 20, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kPasswordTitleLabel, nullptr},
    {F::WT_LABEL, "LabelPC", 0, 353, 435, 120, 21, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kPCLabel, nullptr},
    {F::WT_CONSOLE_LABEL, "LabelNetworkIFName", 0, 230, 83, 150, 30, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kInterfaceNameLabel, nullptr},
    {F::WT_BUTTON, "Direct IP", 0, 400, 81, 94, 34, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
     &kDirectIPToggle, nullptr},
    {F::WT_LABEL, "LabelOption", 0, 400, 465, 94, 20, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kOptionLabel, nullptr},
    // Under the direction keys: the side the chosen direction overwrites.
    {F::WT_LABEL, "LabelOverwritten", 0, 170, 464, 246, 22, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kOverwrittenLabel, nullptr},
    {F::WT_BUTTON, "Unicast", 0, 400, 485, 94, 44, kUnicastAddress, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kUnicastToggle, nullptr},
    {},
};
// The outer table holds just the box. Its last field points to the table above, which makes those
// widgets children of the box, so they move with it when placeBox() centres it.
const F::WidgetData kPopupConnectWidgets[] = {
    {F::WT_BASE, "PopupBase", 0, 0, 0, View_EditorPopupConnect::kBoxWidth, View_EditorPopupConnect::kBoxHeight,
     nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr, &kPopupBox, kPopupBoxWidgets},
    {},
};

// Used wherever a text has to name the console side. The product name is asked for at each call,
// so the texts follow it if it changes.
QString consoleName() { return QString::fromStdString(OrvaneProductInfo::getInstance()->productName()); }

// The images of the console types, by product type.
const char* mixerIconOf(ProductType type) {
    // Types 5 and 6 share one picture, and a type without a case, such as 0, gets the "none"
    // picture instead of an empty path.
    switch (static_cast<int>(type)) {
    case 1: return ":/Editor/SelectMixer/icon_ZO5";
    case 2: return ":/Editor/SelectMixer/icon_RO3";
    case 3: return ":/Editor/SelectMixer/icon_ZA1";
    case 4: return ":/Editor/SelectMixer/icon_KRRack";
    case 5:
    case 6: return ":/Editor/SelectMixer/icon_RV8";
    default: return ":/Editor/SelectMixer/icon_None";
    }
}

// The address of "LastDeviceMAC" with every index selected.
bool lastDeviceAddress(MMSFUNC::FieldCollectionForKR& fields, MMSFUNC::MMSAddress& address, kerr_t& status) {
    // The address is set up with a pointer to the field collection, so both callers declare the
    // two objects side by side and keep them alive until the values have been read or written.
    status = address.setAddress(&fields, kStaticSetupField, "StaticSetup", "Editor/Synchronize/LastDeviceMAC");
    if (!address.isResolved()) {
        // The failure bit is added by hand because setAddress() may have returned 0 for an address
        // that still does not resolve; the callers return this status as their own result.
        status |= kFail;
        return false;
    }
    address.setAnyChAll();
    return true;
}

}  // namespace

// Binds the model values before building the widgets, and restores the last IP address only when
// the build succeeded, as the address field is among the last widgets made.
View_EditorPopupConnect::View_EditorPopupConnect(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_EditorAbstractPopup(info, parent),
      m_PasswordValidator(QRegExp(QStringLiteral("[a-zA-Z0-9]{8}"), Qt::CaseSensitive)) {
    setObjectName(QStringLiteral("View_EditorPopupConnect"));
    setGeometry(0, 0, m_ViewSize.width(), m_ViewSize.height());
    // The view holds the focus while a connection is awaited.
    setFocusPolicy(Qt::TabFocus);
    // The slot numbers come back as the index in modelValueChanged(): the direction drives the
    // overwrite text, the adapter drives the interface name.
    setParameterName(QString::fromLatin1(kDirectionAddress), SLOT_DIRECTION, true);
    setParameterName(QString::fromLatin1(kAdapterAddress), SLOT_ADAPTER, true);
    if (buildWidgets()) (void)restoreDirectIPAddress();
}

View_EditorPopupConnect::~View_EditorPopupConnect() {
    stopTimer(m_RefreshTimer);
    stopTimer(m_WaitTimer);
}

// Creates the table widgets, looks up the ones the code works with, adds the fields the factory
// does not make and connects the signals. It returns false at the first required widget that is
// missing. Whatever would have been set after that point is not, which is why the other methods
// test their pointers before use.
bool View_EditorPopupConnect::buildWidgets() {
    OrvaneWidgetFactory factory;
    // A failed creation is reported but does not end the method; the searches below decide whether
    // enough widgets exist to go on.
    if (KLIB_FAILED(factory.create(this, kPopupConnectWidgets))) (void)klib_cfg_dbgbrk(kConnectPopupSource, __LINE__);
    // Needed in this order; the first one missing stops the construction.
    m_PopupBase = findChild<UIWidgets::PABase*>(QStringLiteral("PopupBase"));
    // The comma expression reports the place first and then yields false as the return value. The
    // same form is used for the other required widgets.
    if (m_PopupBase == nullptr) return klib_cfg_dbgbrk(kConnectPopupSource, __LINE__), false;
    connect(m_PopupBase, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_EditorPopupConnect::paintBase);
    m_Cancel = findChild<UIWidgets::PAButton*>(QStringLiteral("Cancel"));
    if (m_Cancel == nullptr) return klib_cfg_dbgbrk(kConnectPopupSource, __LINE__), false;
    connect(m_Cancel, &UIWidgets::PAButton::released, this, &View_EditorPopupConnect::releaseButton);
    m_Connect = findChild<UIWidgets::PAButton*>(QStringLiteral("Connect"));
    if (m_Connect == nullptr) return klib_cfg_dbgbrk(kConnectPopupSource, __LINE__), false;
    connect(m_Connect, &UIWidgets::PAButton::released, this, &View_EditorPopupConnect::releaseButton);
    m_ListArea = findChild<UIWidgets::PABase*>(QStringLiteral("ConsoleListAreaBase"));
    if (m_ListArea == nullptr) return klib_cfg_dbgbrk(kConnectPopupSource, __LINE__), false;
    m_MixerIcon = findChild<UIWidgets::PABase*>(QStringLiteral("MixerIcon"));
    if (m_MixerIcon == nullptr) return klib_cfg_dbgbrk(kConnectPopupSource, __LINE__), false;
    connect(m_MixerIcon, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_EditorPopupConnect::paintMixerIcon);
    m_ConsoleToPC = findChild<UIWidgets::PAButton*>(QStringLiteral("Button_Console_PC"));
    if (m_ConsoleToPC == nullptr) return klib_cfg_dbgbrk(kConnectPopupSource, __LINE__), false;
    m_PCToConsole = findChild<UIWidgets::PAButton*>(QStringLiteral("Button_PC_Console"));
    if (m_PCToConsole == nullptr) return klib_cfg_dbgbrk(kConnectPopupSource, __LINE__), false;
    m_DirectIPButton = findChild<UIWidgets::PAButton*>(QStringLiteral("Direct IP"));
    if (m_DirectIPButton == nullptr) return klib_cfg_dbgbrk(kConnectPopupSource, __LINE__), false;
    connect(m_DirectIPButton, &UIWidgets::PAButton::released, this, &View_EditorPopupConnect::releasedDirectIPButton);
    // The scroll bar and these two labels are optional: their absence is not reported, and the
    // code that uses them skips them when null.
    m_ScrollBar = findChild<Widget_ScrollBar*>(QStringLiteral("ConsoleScrollBar"));
    m_InterfaceName = findChild<UIWidgets::PALabel*>(QStringLiteral("LabelNetworkIFName"));
    m_Overwritten = findChild<UIWidgets::PALabel*>(QStringLiteral("LabelOverwritten"));

    // Position and size are in the coordinates of the popup box, which is also the parent and so
    // deletes the fields. The same holds for the address field.
    m_Password = new (std::nothrow) Widget_LineEdit(m_PopupBase, QRect(320, 273, 180, 48), 13, true);
    m_Address = new (std::nothrow) Widget_LineEditIPAddress(m_PopupBase, QRect(250, 170, 250, 48), 13, true);
    m_Progress = new (std::nothrow) Widget_EditorProgressIndicator(m_PopupBase);
    // The table is a child of the list area, so hiding that area in Direct IP mode hides the table
    // too. The view passes itself as the source of the rows, which the table asks for through
    // createCell(), modifyCell() and getCellSize().
    m_Table = new (std::nothrow) UIWidgets::PATable(m_ListArea, Qt::Vertical, 0, *this);
    if (m_Password == nullptr || m_Address == nullptr || m_Progress == nullptr || m_Table == nullptr)
        return klib_cfg_dbgbrk(kConnectPopupSource, __LINE__), false;
    m_Password->setObjectName(QStringLiteral("Password"));
    m_Password->popupMenuAvailable = false;
    (void)m_Password->setMaxLength(8);
    m_Password->setEchoMode(QLineEdit::Password);
    // The pattern admits letters and digits, eight of them for a complete entry. A shorter text is
    // not held back later: connectRequest() digests whatever the field contains.
    m_Password->setValidator(&m_PasswordValidator);
    m_Address->setObjectName(QStringLiteral("IPAddress"));
    // Starts hidden; updateSelectModelMode() shows either this field or the list once the popup
    // has opened.
    m_Address->hide();
    connect(m_Address, &Widget_LineEditIPAddress::textChanged, this, &View_EditorPopupConnect::textIPAddressChanged);
    m_Progress->move(480, 426);
    m_Table->setObjectName(QStringLiteral("ConsoleTable"));
    m_Table->setFocusPolicy(Qt::StrongFocus);
    (void)m_Table->setGridSize(kRowHeight);
    // A new selection goes through this signal to updateConnectButtonStatus(), so the code that
    // selects a row need not update the key itself.
    connect(m_Table, &UIWidgets::PATable::changeSelected, this, &View_EditorPopupConnect::changeSelectedEvent);
    connect(m_Table, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_EditorPopupConnect::paintBaseList);
    if (m_ScrollBar != nullptr) (void)m_ScrollBar->setBuddy(m_Table);
    placeBox();
    return true;
}

// Makes the view cover the whole editor area and centres the box in it. With an area of 1920 by
// 1080 the box starts at 960 - 293 = 667 and 540 - 275 = 265.
void View_EditorPopupConnect::placeBox() {
    setGeometry(0, 0, m_ViewSize.width(), m_ViewSize.height());
    if (m_PopupBase != nullptr)
        m_PopupBase->setGeometry(m_ViewSize.width() / 2 - 293, m_ViewSize.height() / 2 - 275, kBoxWidth, kBoxHeight);
}

// Brings the popup up to date before the base class opens it: size, labels and the state of the
// toggle. The steps that need an open popup, such as setting the focus and starting the list
// timer, wait for eventOpened().
kerr_t View_EditorPopupConnect::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    if (OrvaneClientGUI* root = guiRoot()) {
        QSize size(-1, -1);
        (void)root->getEditorSize(size);
        m_ViewSize = size;
        // Taken before the popup moves the focus to its own fields, so that eventClose() can hand
        // it back to the widget that had it.
        m_ReturnFocus = root->getFocusedWidget();
    }
    placeBox();
    (void)updateIFNameLabel();
    (void)updateOverwrittenLabel();
    // The toggle has no model address, so its picture has to be set from m_DirectIP by hand.
    if (m_DirectIPButton != nullptr) (void)m_DirectIPButton->changeState(m_DirectIP ? 1 : 0, true);
    return View_EditorAbstractPopup::eventOpen(rect, options);
}

// The direction is offered first, then the list or address mode is set up. Leaving the wait state
// comes last, so that the inputs are enabled and the Connect key is worked out from a list that is
// already filled.
kerr_t View_EditorPopupConnect::eventOpened() {
    const kerr_t r = View_EditorAbstractPopup::eventOpened();
    if (KLIB_FAILED(r)) return r;
    if (m_Password != nullptr && m_Password->lineEdit() != nullptr) (void)m_Password->lineEdit()->setFocus();
    (void)offerDirectionKeepingNewer();
    (void)updateSelectModelMode();
    (void)setConnectWaitStatus(false);
    return 0;
}

// Recomputes what is derived from the model and the input, namely the overwrite text and the
// Connect key. It changes no input, so it may run at any time.
kerr_t View_EditorPopupConnect::eventRefresh() {
    const kerr_t r = View_EditorAbstractPopup::eventRefresh();
    if (KLIB_FAILED(r)) return r;
    (void)updateOverwrittenLabel();
    return updateConnectButtonStatus();
}

// Returns the popup to its resting state, unless the base class reports a failure, in which case
// the timers and the wait state are left as they are.
kerr_t View_EditorPopupConnect::eventClose() {
    const kerr_t r = View_EditorAbstractPopup::eventClose();
    if (KLIB_FAILED(r)) return r;
    stopTimer(m_RefreshTimer);
    (void)setConnectWaitStatus(false);
    // With -1, overwritesRefused() answers false, so a popup opened again does not ask about a
    // refusal from the previous visit.
    m_LastRefusal = -1;
    m_RefusalTold = false;
    m_FocusMemo.clear();
    // Comes after setConnectWaitStatus(false), which may itself restore the focus to a field of
    // the popup; the widget outside has to be the last to receive it. The pointer is tested
    // because that widget may have been deleted meanwhile.
    if (!m_ReturnFocus.isNull()) m_ReturnFocus->setFocus(Qt::OtherFocusReason);
    return r;
}

// Receives the progress and the result of a connection. The two keys are handled independently,
// since one set of options may carry either or both. A state of 0 ends the wait, one above
// kBusyMax closes the popup as connected, and the states between leave it waiting.
kerr_t View_EditorPopupConnect::eventNotification(const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_EditorAbstractPopup::eventNotification(options);
    if (options.contains(QStringLiteral("_EditorState"))) {
        const unsigned int state = options.value(QStringLiteral("_EditorState")).toUInt();
        if (state == 0) {
            (void)setConnectWaitStatus(false);
            // The flag is used up here so that one refusal gives one box. After "WrongPassword"
            // the flag is set, the following state 0 clears it and stays silent, and a later state
            // 0 without a reason shows "Connection Failed!".
            const bool told = m_RefusalTold;
            m_RefusalTold = false;
            if (!told) (void)showWarningConnectionRefused(REFUSED_FAILED);
        } else if (state > OrvaneClientGUI::kBusyMax) {
            // The address is stored after a successful connection, so a mistyped one does not
            // replace the last that worked.
            if (m_DirectIP) (void)saveDirectIPAddress();
            closePopup();
        }
    }
    if (options.contains(QStringLiteral("_DisconnectedReason"))) {
        const QString reason = options.value(QStringLiteral("_DisconnectedReason")).toString();
        // Translates the reason into the codes of showWarningConnectionRefused(). A word that is
        // not listed becomes REFUSED_UNKNOWN, which opens no box and leaves m_RefusalTold alone,
        // so the state 0 that follows can still report a failed connection.
        const int code = reason == QLatin1String("OtherEditorConnected") ? REFUSED_NO_SESSION
                         : reason == QLatin1String("WrongPassword")      ? REFUSED_PASSWORD
                         : reason == QLatin1String("NewerOnConsole")     ? REFUSED_NEWER_ON_CONSOLE
                         : reason == QLatin1String("NewerOnPC")          ? REFUSED_NEWER_ON_PC
                         : reason == QLatin1String("NewerOnBoth")        ? REFUSED_NEWER_ON_BOTH
                         : reason == QLatin1String("SyncedElsewhere")    ? REFUSED_SYNCED_ELSEWHERE
                         : reason == QLatin1String(kRefusedConsoleChanged) ? REFUSED_CONSOLE_CHANGED
                         : reason == QLatin1String(kRefusedLinkEndLate)    ? REFUSED_LINK_END_LATE
                                                                         : REFUSED_UNKNOWN;
        // The range test relies on the four codes about differing edits being numbered next to
        // each other in the enum. A code inserted between them would enter this branch as well.
        if (code >= REFUSED_NEWER_ON_CONSOLE && code <= REFUSED_SYNCED_ELSEWHERE) {
            // Data Sync now keeps the newer edits where one side holds them;
            // a "Connect" that would overwrite them all the same asks first.
            m_RefusedPC = EditorRefusedChanges::parse(options.value(QStringLiteral("_RefusedPC")).toString());
            m_RefusedConsole =
                EditorRefusedChanges::parse(options.value(QStringLiteral("_RefusedConsole")).toString());
            // Data Sync is turned towards the side without the newer edits: 0 when the console has
            // them, 1 when the PC has them. For the other two codes the direction stays as it is,
            // because neither choice keeps everything.
            if (code == REFUSED_NEWER_ON_CONSOLE) (void)setModelValue(KVariant(0u), SLOT_DIRECTION);
            if (code == REFUSED_NEWER_ON_PC) (void)setModelValue(KVariant(1u), SLOT_DIRECTION);
            // Stays in force until another refusal of this kind replaces it or the popup closes. A
            // wrong password in between does not erase it, so the question to overwrite is still
            // asked.
            m_LastRefusal = code;
            (void)updateOverwrittenLabel();
        }
        // Set before the box: the drop may arrive while the box is open.
        if (code != REFUSED_UNKNOWN) m_RefusalTold = true;
        // A refused password goes: the right one is typed into an empty field.
        if (code == REFUSED_PASSWORD && m_Password != nullptr) (void)m_Password->setText(QString());
        (void)showWarningConnectionRefused(code);
    }
    return r;
}

// Sees a change of direction whether it came from a radio button or from setModelValue() in this
// class, so neither has to refresh the view separately. The result is that of the base class.
kerr_t View_EditorPopupConnect::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t r = View_EditorAbstractPopup::modelValueChanged(index, data);
    if (index == SLOT_ADAPTER) (void)updateIFNameLabel();
    if (index == SLOT_DIRECTION) (void)refreshView();
    return r;
}

// ------------------------------------------------------------------ list

UIWidgets::PATableCell* View_EditorPopupConnect::createCell(UIWidgets::PATable*, unsigned int index,
                                                            UIWidgets::PAWidget* parent) {
    Widget_EditorPopupConnectCell* cell =
        new (std::nothrow) Widget_EditorPopupConnectCell(QSize(416, kRowHeight), parent);
    if (cell == nullptr) return nullptr;
    // The tag ties the row to its entry in m_List; modifyCell() has to renew it whenever the row
    // is used for another entry.
    cell->setTag(index);
    // An index beyond the list still yields a row, but one without host data.
    if (index < m_List.size()) (void)cell->setHostInfo(m_List[index]);
    connect(cell, &Widget_EditorPopupConnectCell::pressed, this, &View_EditorPopupConnect::cellPressed);
    return cell;
}

UIWidgets::PATableCell* View_EditorPopupConnect::modifyCell(UIWidgets::PATable*, unsigned int index,
                                                            UIWidgets::PATableCell* cell) {
    // Past the end of the list there is nothing to show, and null tells the table so. This can
    // happen after a failed update, which leaves m_List empty while the table still has its old
    // row count.
    if (index >= m_List.size()) return nullptr;
    if (Widget_EditorPopupConnectCell* row = qobject_cast<Widget_EditorPopupConnectCell*>(cell)) {
        row->setTag(index);
        (void)row->setHostInfo(m_List[index]);
    }
    return cell;
}

// Nothing has to be undone for a row: createCell() gives it a parent widget and the view keeps no
// pointer to it.
kerr_t View_EditorPopupConnect::disposeCell(UIWidgets::PATable*, unsigned int, UIWidgets::PATableCell*) { return 0; }

// Must agree with the grid size set in buildWidgets() and with the scroll offset worked out in
// updateMixerList(), which both use kRowHeight.
int View_EditorPopupConnect::getCellSize(const UIWidgets::PATable*, unsigned int) const { return kRowHeight; }

// Rebuilds the list from the announced consoles while keeping the user's choice. It copies the
// records, notes which console was selected, reloads the table and then finds that console again
// by its MAC address, because its row number may have changed.
kerr_t View_EditorPopupConnect::updateMixerList() {
    m_List.clear();
    std::vector<OrvaneKSDPListener::ServiceRecord> records;
    OrvaneKSDPListener& listener = OrvaneKSDPListener::getInstance();
    // The records are copied out while the listener is locked, and the lock is released before the
    // list is built, so the listener is held up briefly. The lock is also released when
    // getServices() fails; if it could not be taken, it is not released.
    kerr_t found = listener.enterCriticalSection();
    if (found == 0) {
        found = listener.getServices(records, kConsoleService);
        (void)listener.leaveCriticalSection();
    }
    if (found != 0) {
        (void)klib_cfg_dbgbrk(kConnectPopupSource, __LINE__);
        return kFail;
    }
    (void)buildConsoleList(records, OrvaneProductInfo::getInstance()->productName(), m_List);
    if (m_Table == nullptr) {
        (void)klib_cfg_dbgbrk(kConnectPopupSource, __LINE__);
        return kFail;
    }
    // Offset and selection are read before reload(), after which they need no longer describe what
    // the user saw.
    int offset = m_Table->offsetValue();
    const unsigned int selected = m_Table->selected();
    uint8_t target[6] = {};
    // 0xFFFFFFFF means that no row is selected. Then the console connected last is looked for,
    // provided that at least six values could be read, one for each byte of the address.
    if (selected == 0xFFFFFFFFu) {
        std::vector<KVariant> last;
        if (getSyncLastDevMACAddress(last) == 0 && last.size() >= sizeof target)
            for (size_t i = 0; i < sizeof target; ++i) target[i] = static_cast<uint8_t>(last[i].toUInt32());
    } else if (Widget_EditorPopupConnectCell* row =
                   qobject_cast<Widget_EditorPopupConnectCell*>(m_Table->tableCell(selected))) {
        // The address is taken from the row, not from m_List: the list has been rebuilt already,
        // and the old row number may now point to another console.
        memcpy(target, row->getHostInfo().macAddress, sizeof target);
    }
    (void)m_Table->reload(static_cast<unsigned int>(m_List.size()));
    // A separate pass, because the loop that chooses a row stops at the first match and would
    // leave the rows after it untouched.
    int choice = -1;
    for (size_t i = 0; i < m_List.size(); ++i) {
        // The table enables the rows it makes: a row of another model stays
        // disabled all the same.
        if (UIWidgets::PATableCell* cell = m_Table->tableCell(static_cast<unsigned int>(i)))
            cell->setEnabled(m_List[i].sameModel);
    }
    // The first console of the same model is the fallback, and a matching address replaces it.
    // Suppose row 0 is another model, rows 1 and 2 are the same model and the target is row 2: the
    // choice goes from -1 to 1, then to 2, and the offset becomes 2 * kRowHeight. Without a match
    // row 1 is chosen and the old offset stays.
    for (size_t i = 0; i < m_List.size(); ++i) {
        if (!m_List[i].sameModel) continue;
        if (choice < 0) choice = static_cast<int>(i);
        if (memcmp(m_List[i].macAddress, target, sizeof target) == 0) {
            choice = static_cast<int>(i);
            offset = static_cast<int>(i) * kRowHeight;
            break;
        }
    }
    // A list without a console of the same model ends with no selection, which keeps the Connect
    // key off.
    if (choice < 0)
        (void)m_Table->clearSelected();
    else
        (void)m_Table->setSelected(static_cast<unsigned int>(choice), false);
    (void)m_Table->setOffsetValue(offset);
    return 0;
}

void View_EditorPopupConnect::cellPressed(uint32_t index) {
    // The index comes from a row on screen and may be older than the list, so it is checked
    // against the present size. Rows of another model cannot be chosen.
    if (m_Table == nullptr || index >= m_List.size() || !m_List[index].sameModel) return;
    (void)m_Table->clearSelected();
    (void)m_Table->setSelected(index, false);
}

void View_EditorPopupConnect::changeSelectedEvent() { (void)updateConnectButtonStatus(); }

// Reads the bytes of the MAC address, one value each. Status codes are joined with a bitwise or,
// so the result is 0 only if both the lookup and the reading returned 0; updateMixerList() uses
// the values only then.
kerr_t View_EditorPopupConnect::getSyncLastDevMACAddress(std::vector<KVariant>& values) const {
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress address;
    kerr_t status = 0;
    if (!lastDeviceAddress(fields, address, status)) return status;
    return status | address.getValues(MMSFUNC::MMSAddress::OPE_VALUE, values);
}

// The counterpart of getSyncLastDevMACAddress(): each byte is stored as an unsigned value of its
// own, in the same order. A null pointer is refused before the address is looked up.
kerr_t View_EditorPopupConnect::setSyncLastDevMACAddress(const unsigned char* bytes, unsigned int length) {
    if (bytes == nullptr) return kFail;
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress address;
    kerr_t status = 0;
    if (!lastDeviceAddress(fields, address, status)) return status;
    std::vector<KVariant> values;
    for (unsigned int i = 0; i < length; ++i) values.push_back(KVariant(static_cast<unsigned int>(bytes[i])));
    return status | address.setValues(values, 0, 1, 0, 0, 0);
}

// ------------------------------------------------------------ the modes

kerr_t View_EditorPopupConnect::updateSelectModelMode() {
    // List with scroll bar and address field exclude each other; m_DirectIP alone decides which is
    // visible. The method is run on opening and after each press of the toggle.
    if (m_ListArea != nullptr) m_ListArea->setVisible(!m_DirectIP);
    if (m_ScrollBar != nullptr) m_ScrollBar->setVisible(!m_DirectIP);
    if (m_Address != nullptr) m_Address->setVisible(m_DirectIP);
    if (m_DirectIP) {
        // The list is hidden in this mode, so it need not be refreshed.
        stopTimer(m_RefreshTimer);
        if (m_Address != nullptr && !m_Address->octets().empty()) (void)m_Address->octets().front()->setFocus();
    } else {
        if (m_Table != nullptr) m_Table->setFocus(Qt::OtherFocusReason);
        (void)updateMixerList();
        // Stopping first matters when the mode is set again while the timer runs: the old id would
        // be overwritten and that timer could no longer be stopped. The list has just been filled,
        // so the user does not wait for the first tick.
        stopTimer(m_RefreshTimer);
        m_RefreshTimer = startTimer(kRefreshMs, Qt::CoarseTimer);
    }
    (void)updateIFNameLabel();
    return updateConnectButtonStatus();
}

kerr_t View_EditorPopupConnect::updateIFNameLabel() {
    if (m_InterfaceName == nullptr) return 0;
    // With a typed address no interface is shown, so the name becomes an empty text.
    const QString name = m_DirectIP ? QString() : getNetworkInterfaceName();
    // The refresh timer calls this at each tick; returning on an unchanged name saves a repaint.
    if (name == m_InterfaceName->title()) return 0;
    m_InterfaceName->setTitle(name);
    m_InterfaceName->update();
    return 0;
}

QString View_EditorPopupConnect::getNetworkInterfaceName() const {
    OrvaneClientGUI* root = guiRoot();
    const QString name = root != nullptr ? root->toHumanReadableInterfaceName(root->currentNetworkInterface()) : QString();
    // The dashes stand for both cases without a name: no GUI root to ask, or an interface for
    // which the root returns an empty text.
    return name.isEmpty() ? QStringLiteral("----") : name;
}

// The one place that works out whether Connect can be pressed. It starts from the present state
// each time, so callers may run it after any change without saying what changed. Direct IP needs a
// valid address, the list needs a selected row.
kerr_t View_EditorPopupConnect::updateConnectButtonStatus() {
    if (m_Connect == nullptr) return 0;
    bool ready = false;
    if (m_DirectIP)
        ready = m_Address != nullptr && m_Address->isValid();
    else
        ready = m_Table != nullptr && m_Table->selected() != 0xFFFFFFFFu;
    // While a connection is awaited, or the question to overwrite is open,
    // the key stays off.
    m_Connect->setEnabled(ready && !m_Waiting && !m_Asking);
    return 0;
}

// Without model data the answer is 0, the same as the direction in which the console overwrites
// the PC.
int View_EditorPopupConnect::getSyncDirection() const {
    return modelData(SLOT_DIRECTION) != nullptr ? modelValueInt(SLOT_DIRECTION) : 0;
}

void View_EditorPopupConnect::releasedDirectIPButton(UIWidgets::PAButton* button) {
    if (button == nullptr) return;
    // The toggle switches on release, so its state here is already the new mode. The mode is
    // stored in the settings at once, unlike the address, which is stored after a connection.
    m_DirectIP = button->isOnState();
    (void)updateSelectModelMode();
    OrvaneEditorSetting::getInstance()->m_DirectIPMode = m_DirectIP;
}

// The text is ignored, because updateConnectButtonStatus() asks the address field whether its
// content is valid.
void View_EditorPopupConnect::textIPAddressChanged(QString) { (void)updateConnectButtonStatus(); }

// ------------------------------------------------------- connect, cancel

void View_EditorPopupConnect::releaseButton(UIWidgets::PAButton* button) {
    if (button == nullptr) return;
    // Both keys share this slot and are told apart by object name, so the names have to match
    // those in kPopupBoxWidgets.
    if (button->objectName() == QLatin1String("Connect"))
        connectRequest();
    else if (button->objectName() == QLatin1String("Cancel"))
        cancelRequest();
}

// Collects direction, password digest and target, then either sends the request or asks first.
// Each missing piece ends the method before the wait state is entered, so the popup stays usable.
void View_EditorPopupConnect::connectRequest() {
    const char* direction = nullptr;
    // The words are seen from the console as server: 0 becomes "ServerToClient" and overwrites the
    // PC, 1 becomes "ClientToServer" and overwrites the console. Another value sends nothing.
    switch (getSyncDirection()) {
    case 0: direction = "ServerToClient"; break;
    case 1: direction = "ClientToServer"; break;
    default: return;
    }
    if (m_Password == nullptr) return;
    // The stored form only: the typed text is never kept, logged or shown.
    const QByteArray typed = m_Password->text().toUtf8();
    const std::string password = passwordDigestText(typed.constData(), static_cast<size_t>(typed.size()));
    QString target, name;
    if (!m_DirectIP) {
        if (m_Table == nullptr) return;
        const Widget_EditorPopupConnectCell* row =
            qobject_cast<Widget_EditorPopupConnectCell*>(m_Table->tableCell(m_Table->selected()));
        // The selection may be empty or the row gone; the cast then gives null and there is no
        // target to connect to.
        if (row == nullptr) return;
        const HOST_INFO& info = row->getHostInfo();
        // A console that announces a session status of 1 is refused here without a request, with
        // the same text that the reason "OtherEditorConnected" produces.
        if (info.sessionStatus == 1) {
            (void)showWarningConnectionRefused(REFUSED_NO_SESSION);
            return;
        }
        // The address is copied from the row here, and the MAC address is stored just below as the
        // last device. That happens before the answer is known, so the next opening prefers this
        // console even if it refuses.
        target = QString::fromStdString(info.ipAddress);
        name = QString::fromStdString(info.unitName);
        (void)setSyncLastDevMACAddress(info.macAddress, sizeof info.macAddress);
    } else {
        if (m_Address == nullptr) return;
        target = name = m_Address->text();
    }
    // A console that announces no unit name goes by its address, not by the
    // name of the console connected before.
    if (name.isEmpty()) name = target;
    if (OrvaneClientGUI* root = guiRoot()) root->setConnectedMixerName(name);
    const QByteArray targetBytes = target.toUtf8();
    // The direction is compared with the last refusal, not with the selected console: the question
    // depends on what the refusal said would be lost.
    if (overwritesRefused(getSyncDirection())) {
        askOverwrite(getSyncDirection(), targetBytes, direction, password);
        return;
    }
    sendConnect(targetBytes, direction, password, false);
}

// Tells whether the direction would discard edits that the last refusal reported. After
// REFUSED_NEWER_ON_CONSOLE the direction was set to 0, so pressing Connect again goes straight
// through; if the user switches to 1 first, the answer is true and the question appears.
bool View_EditorPopupConnect::overwritesRefused(int direction) const {
    switch (m_LastRefusal) {
    case REFUSED_NEWER_ON_CONSOLE: return direction == 1;
    case REFUSED_NEWER_ON_PC: return direction == 0;
    // Both hold newer edits, or the console's are of another history: either
    // way something is lost.
    case REFUSED_NEWER_ON_BOTH:
    case REFUSED_SYNCED_ELSEWHERE: return true;
    default: return false;
    }
}

void View_EditorPopupConnect::askOverwrite(int direction, const QByteArray& target, const char* syncDirection,
                                           const std::string& password) {
    // Everything in the text is about the side that loses: direction 1 names the console and lists
    // its changes, direction 0 does the same for the PC.
    const bool console = direction == 1;
    const QString side = console ? consoleName() : QStringLiteral("PC");
    const EditorRefusedChanges& lost = console ? m_RefusedConsole : m_RefusedPC;
    QString text = tr("Data Sync overwrites the %1.").arg(side) + QStringLiteral("<br>");
    // For a console synchronised elsewhere the text speaks of its whole content instead of listing
    // changes. If the PC is to be overwritten, its changes are listed even after this refusal.
    if (console && m_LastRefusal == REFUSED_SYNCED_ELSEWHERE)
        text += tr("It has been synchronised with another editor since; what it holds now is lost.");
    else
        text += tr("Lost on the %1: %2.").arg(side, lost.describe());
    text += QStringLiteral("<br>") + tr("Overwrite?");
    // The box is shown with show(), so this method returns while it is still open. It has no
    // parent and therefore deletes itself on closing.
    QMessageBox* box = new QMessageBox(QMessageBox::Question, QApplication::applicationName(), text,
                                       QMessageBox::Ok | QMessageBox::Cancel);
    box->button(QMessageBox::Ok)->setText(tr("Overwrite"));
    // Cancel is the default, so that pressing Enter by habit does not overwrite anything.
    box->setDefaultButton(QMessageBox::Cancel);
    box->setAttribute(Qt::WA_DeleteOnClose, true);
    box->setWindowModality(Qt::ApplicationModal);
    // Set before the box appears and cleared when it finishes; meanwhile it keeps the Connect key
    // off, even when the list timer updates the key.
    m_Asking = true;
    (void)updateConnectButtonStatus();
    const QPointer<View_EditorPopupConnect> self(this);
    // The lambda runs after this method has returned, so target and digest are captured as copies.
    // The direction can stay a plain pointer, because connectRequest() passes a string literal,
    // which lasts as long as the program.
    const std::string digest = password;
    const char* const sync = syncDirection;
    QObject::connect(box, &QMessageBox::finished, this, [self, box, target, sync, digest](int) {
        if (self.isNull()) return;
        // Closing the box in some way other than the Overwrite button counts as a refusal to
        // overwrite.
        const bool overwrite = box->clickedButton() == box->button(QMessageBox::Ok);
        self->m_Asking = false;
        (void)self->updateConnectButtonStatus();
        // Sends the values captured when the question was asked, so a list refreshed in the
        // meantime cannot change the target the user agreed to.
        if (overwrite) self->sendConnect(target, sync, digest, true);
    });
    box->show();
}

// Enters the wait state and hands the request to the "Sync" thread. When the message is taken, the
// method just returns and the popup keeps waiting for eventNotification(); when it is not, the
// wait is undone here.
void View_EditorPopupConnect::sendConnect(const QByteArray& target, const char* direction, const std::string& password,
                                          bool overwrite) {
    (void)setConnectWaitStatus(true);
    TMS::AbstractThread* sync = TMS::getThreadByName("Sync");
    const char* syncName = sync != nullptr ? sync->getName() : nullptr;
    // A missing thread, or one that reports another name, counts as a failure and takes the same
    // path as a message that could not be sent.
    kerr_t r = syncName != nullptr && strcmp(syncName, "Sync") == 0 ? 0 : kFail;
    if (r == 0) {
        TMS::AbstractMessage m;
        // The results are joined with a bitwise or, so a single failed step leaves r different
        // from 0 and an incomplete message is not sent.
        r = m.initialize(TMS::MSG_TYPE_USER, 0);
        r |= m.addData("CommandName", "Connect");
        r |= m.addData("TargetIP", target.constData());
        r |= m.addData("Direction", direction);
        r |= m.addData("Password", password.c_str());
        // Added only after the user has confirmed the question. An ordinary request leaves the
        // field out, so a confirmed overwrite can be told from a first attempt.
        if (overwrite) r |= m.addData("Overwrite", "Yes");
        if (r == 0) r = m.send(*sync);
    }
    if (r != 0) {
        // Nothing will answer a request that never went out.
        K_LOG("[W] View_EditorPopupConnect - \"Connect\" not taken by Sync (0x%08x)\n", (unsigned)r);
        (void)setConnectWaitStatus(false);
        (void)showWarningConnectionRefused(REFUSED_FAILED);
    }
}

void View_EditorPopupConnect::cancelRequest() {
    // A request under way is called off first. The user's disconnect is posted only if the command
    // was taken, and the popup closes in either case.
    if (m_Waiting && sendSyncCommand("Disconnect")) postUserDisconnect();
    closePopup();
}

// Locks or unlocks the inputs around a connection. The Cancel key is not among the widgets
// switched, so a wait can be broken off. Calling it with false while nothing is awaited is
// harmless, which eventOpened() and eventClose() rely on.
kerr_t View_EditorPopupConnect::setConnectWaitStatus(bool wait) {
    m_Waiting = wait;
    if (wait) {
        // A new request starts without a refusal told; otherwise a flag left from before would
        // silence the report of its failure.
        m_RefusalTold = false;
        stopTimer(m_WaitTimer);
        // The progress indicator is not started here but in timerEvent() when this time has
        // passed, so a quick answer shows none.
        m_WaitTimer = startTimer(kWaitMs, Qt::CoarseTimer);
        // The focus has to be noted before the loop below, because Qt takes it away from a widget
        // that is disabled. The view itself holds it during the wait.
        m_FocusMemo = focusWidget();
        setFocus(Qt::OtherFocusReason);
    } else {
        stopTimer(m_WaitTimer);
        if (m_Progress != nullptr) (void)m_Progress->stop();
    }
    // On unlocking, this enables the Connect key too, whether or not there is a target;
    // updateConnectButtonStatus() corrects that right after.
    for (QWidget* w : std::initializer_list<QWidget*>{m_Connect, m_ConsoleToPC, m_PCToConsole, m_Password, m_Table,
                                                      m_DirectIPButton, m_Address})
        if (w != nullptr) w->setEnabled(!wait);
    if (!wait) {
        (void)updateConnectButtonStatus();
        // Done after the widgets are enabled again, as a disabled one cannot take the focus. If no
        // wait came before, the pointer is empty and the focus stays where it is.
        if (!m_FocusMemo.isNull()) m_FocusMemo->setFocus(Qt::OtherFocusReason);
        m_FocusMemo.clear();
    }
    return 0;
}

// Turns a refusal code into a text for the user. Codes without a case, REFUSED_UNKNOWN among them,
// return without a box.
kerr_t View_EditorPopupConnect::showWarningConnectionRefused(int code) {
    QString text;
    switch (code) {
    case REFUSED_NO_SESSION:
        text = tr("Connection Refused.") + QStringLiteral("<br>") +
               tr("The selected mixer has already reached the maximum number of connected devices.");
        break;
    case REFUSED_PASSWORD: text = tr("Wrong Password!"); break;
    case REFUSED_FAILED: text = tr("Connection Failed!"); break;
    case REFUSED_NEWER_ON_CONSOLE:
        // Both arguments go into one call of arg(), which replaces them in a single pass, so a
        // percent sign in the product name cannot be taken for the second placeholder.
        text = tr("The %1 has changes the PC does not have: %2.").arg(consoleName(), m_RefusedConsole.describe()) +
               QStringLiteral("<br>") + tr("Data Sync is set to keep them. Connect again to go online.");
        break;
    case REFUSED_NEWER_ON_PC:
        text = tr("The PC has changes the %1 does not have: %2.").arg(consoleName(), m_RefusedPC.describe()) +
               QStringLiteral("<br>") + tr("Data Sync is set to keep them. Connect again to go online.");
        break;
    // Here the direction was not changed, so the text lists both sides and leaves the choice to
    // the user. Whichever is chosen, overwritesRefused() makes the next Connect ask.
    case REFUSED_NEWER_ON_BOTH:
        text = tr("The PC and the %1 both have changes the other does not have.").arg(consoleName()) +
               QStringLiteral("<br>") + tr("The PC: %1.").arg(m_RefusedPC.describe()) + QStringLiteral("<br>") +
               tr("The %1: %2.").arg(consoleName(), m_RefusedConsole.describe()) + QStringLiteral("<br>") +
               tr("Set Data Sync and connect again to choose which to overwrite.");
        break;
    case REFUSED_SYNCED_ELSEWHERE:
        text = tr("The %1 has been synchronised with another editor since.").arg(consoleName()) +
               QStringLiteral("<br>") + tr("Set Data Sync and connect again to choose which to overwrite.");
        break;
    // This code and the next lie outside the range remembered in m_LastRefusal, so they add no
    // question to the next Connect and tell the user simply to try again.
    case REFUSED_CONSOLE_CHANGED:
        text = tr("The %1's memories changed while the PC was connecting.").arg(consoleName()) +
               QStringLiteral("<br>") + tr("Nothing was overwritten. Connect again to see what changed.");
        break;
    case REFUSED_LINK_END_LATE:
        text = tr("The %1 counted the end of its last link while the PC was connecting.").arg(consoleName()) +
               QStringLiteral("<br>") + tr("Nothing was overwritten. Connect again to see what changed.");
        break;
    default: return 0;
    }
    showWarningBox(text);
    return 0;
}

kerr_t View_EditorPopupConnect::updateOverwrittenLabel() {
    if (m_Overwritten == nullptr) return 0;
    QString text;
    // The label names the side that loses its data: the PC for 0, the console for 1. Another value
    // clears it, so no old sentence stays on screen.
    switch (getSyncDirection()) {
    case 0: text = tr("Data Sync overwrites the %1.").arg(QStringLiteral("PC")); break;
    case 1: text = tr("Data Sync overwrites the %1.").arg(consoleName()); break;
    default: break;
    }
    m_Overwritten->setTitle(text);
    m_Overwritten->update();
    return 0;
}

// Run when the popup has opened, to preset Data Sync from what the editor's own record says before
// a console has been asked.
kerr_t View_EditorPopupConnect::offerDirectionKeepingNewer() {
    MMSFUNC::FieldCollectionForKR fields;
    const SyncRecordView own = ownSyncRecord(fields);
    // Without a mark there is no earlier synchronisation to compare with, so the direction stays
    // as the user left it.
    if (own.mark.empty()) return 0;
    // What this editor knows alone: its own edits are newer than the
    // synchronisation, or it stopped before it had saved the last ones.
    int offer = -1;
    // The order matters when several bits are set: SYNC_CHANGED_APART together with
    // SYNC_CHANGED_UNSAVED gives 1, so the PC's own edits win. SYNC_CHANGED_UNSAVED alone gives 0
    // and takes the data from the console. With none of the three bits the offer stays -1 and
    // nothing is set.
    if ((own.changes & (SYNC_CHANGED_APART | SYNC_CHANGED_UNDELIVERED)) != 0)
        offer = 1;
    else if ((own.changes & SYNC_CHANGED_UNSAVED) != 0)
        offer = 0;
    // The model is written only when the value differs, so an unchanged direction causes no change
    // notice.
    if (offer >= 0 && offer != getSyncDirection()) (void)setModelValue(KVariant((unsigned int)offer), SLOT_DIRECTION);
    return updateOverwrittenLabel();
}

kerr_t View_EditorPopupConnect::saveDirectIPAddress() {
    if (m_Address != nullptr) OrvaneEditorSetting::getInstance()->m_LastDirectIPAddress = m_Address->text();
    return 0;
}

kerr_t View_EditorPopupConnect::restoreDirectIPAddress() {
    if (m_Address == nullptr) return 0;
    const QString last = OrvaneEditorSetting::getInstance()->m_LastDirectIPAddress;
    (void)m_Address->setText(last.isEmpty() ? QStringLiteral("0.0.0.0") : last);
    (void)m_Address->setSelection(0, 0);
    return 0;
}

// ------------------------------------------------------ Qt's own events

void View_EditorPopupConnect::stopTimer(int& id) {
    // An id of 0 stands for a timer that is not running, so this can be called in every state and
    // twice in a row.
    if (id != 0) killTimer(id);
    id = 0;
}

void View_EditorPopupConnect::timerEvent(QTimerEvent* e) {
    // The test against 0 keeps a stopped timer, whose stored id is 0, from matching an event.
    if (e->timerId() != 0 && e->timerId() == m_RefreshTimer) {
        // During a wait the list is left alone, so the selected row does not change under a
        // request that is already out.
        if (!m_Waiting) (void)updateMixerList();
        // The interface may have gone down or come back since the popup opened.
        (void)updateIFNameLabel();
        return;
    }
    if (e->timerId() != 0 && e->timerId() == m_WaitTimer) {
        // Qt timers repeat, so this one is stopped at its first tick. The answer has then taken
        // longer than kWaitMs and the indicator starts.
        stopTimer(m_WaitTimer);
        if (m_Progress != nullptr) (void)m_Progress->start();
        return;
    }
    View_EditorAbstractPopup::timerEvent(e);
}

void View_EditorPopupConnect::resizeEvent(QResizeEvent* e) {
    // The new size is stored before placeBox() centres the box with it. Setting the same size on
    // the view again brings no further resize event, so this does not loop.
    m_ViewSize = e->size();
    placeBox();
}

// Moves the focus between the address and the password for both Tab and Shift+Tab, as the
// direction is ignored. In list mode the address is hidden, so the focus stays in the password
// field, yet true is returned and Qt looks no further.
bool View_EditorPopupConnect::focusNextPrevChild(bool) {
    if (m_Address == nullptr || m_Password == nullptr) return false;
    if (m_Address->hasFocusChildren()) {
        if (m_Password->lineEdit() != nullptr) (void)m_Password->lineEdit()->setFocus();
        return true;
    }
    if (m_Password->hasFocusChildren()) {
        if (m_Address->isVisible() && !m_Address->octets().empty()) (void)m_Address->octets().front()->setFocus();
        return true;
    }
    // The focus is on neither field, for example on the view during a wait, and is not moved.
    return false;
}

// ------------------------------------------------------------- painting

void View_EditorPopupConnect::paintBase(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter p(widget);
    (void)UIWidgets::DrawHelper::drawImage9Parts(p, widget->rect(), QStringLiteral(":/Editor/SelectMixer/selectkr_bg"),
                                                 30, 30, 50, 50);
    // The caption belongs to the address field and appears only with it. Its area runs from x =
    // 160 to 250, where the field begins.
    if (m_DirectIP)
        (void)UIWidgets::DrawHelper::drawText(p, QRect(160, 182, 90, 24), tr("IP Address"), 8, QColor("#bebebe"),
                                              Qt::AlignCenter);
}

void View_EditorPopupConnect::paintBaseList(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter p(widget);
    // Drawn on the table itself, so the picture lies behind the rows, which are separate widgets.
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QStringLiteral(":/Editor/SelectMixer/selectkr_list_bg"));
}

void View_EditorPopupConnect::paintMixerIcon(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    QPainter p(widget);
    // The picture takes the upper part of the widget and the product name the rest: with a height
    // of 74 the text gets the 24 pixels below y = 50.
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QString::fromLatin1(mixerIconOf(info->productType())));
    (void)UIWidgets::DrawHelper::drawText(p, QRect(0, 50, widget->width(), widget->height() - 50),
                                          QString::fromStdString(info->productName()), 6, QColor("#bebebe"),
                                          Qt::AlignCenter);
}

}  // namespace ORVANE
