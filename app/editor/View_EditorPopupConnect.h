// The connect popup: the user names the console to go online with (a row of
// the consoles discovery found, or a typed address in direct-IP mode),
// chooses the direction of the first synchronisation, types the console's
// administrator password and connects. "Connect" goes to "Sync" without
// waiting; the GUI root forwards the link state and the refusal reasons,
// success closes the popup, a failure shows a warning box and leaves it
// open. The holder keeps the instance, so the mode and the typed address
// live as long as the program.
//
// GUI thread only.
#ifndef APP_EDITOR_VIEW_EDITORPOPUPCONNECT_H
#define APP_EDITOR_VIEW_EDITORPOPUPCONNECT_H

#include <stdint.h>

#include <string>
#include <vector>

#include <QPointer>
#include <QRegExpValidator>
#include <QSize>

#include "EditorConsoleList.h"
#include "EditorRefusedChanges.h"
#include "UI/GUIWidget/gui_PATable.h"
#include "View_EditorAbstractPopup.h"

namespace UIWidgets {
class PABase;
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_EditorProgressIndicator;
class Widget_LineEdit;
class Widget_LineEditIPAddress;
class Widget_ScrollBar;

class View_EditorPopupConnect : public View_EditorAbstractPopup, public UIWidgets::PATable::ICallBack {
    Q_OBJECT
public:
    static constexpr int kBoxWidth = 586;
    static constexpr int kBoxHeight = 550;
    static constexpr int kRowHeight = 39;
    static constexpr int kRefreshMs = 500;
    static constexpr int kWaitMs = 1000;
    enum : unsigned int { SLOT_DIRECTION = 0, SLOT_ADAPTER = 1 };
    enum RefusalCode {
        REFUSED_NO_SESSION = 0,
        REFUSED_PASSWORD = 1,
        REFUSED_FAILED = 2,
        REFUSED_UNKNOWN = 3,
        // Not synchronised unasked: the side Data Sync would overwrite holds
        // edits the other lacks (or the console's history is not this
        // editor's).
        REFUSED_NEWER_ON_CONSOLE = 4,
        REFUSED_NEWER_ON_PC = 5,
        REFUSED_NEWER_ON_BOTH = 6,
        REFUSED_SYNCED_ELSEWHERE = 7,
        // The console turned the preparation down: its memories changed
        // after this editor had judged them.
        REFUSED_CONSOLE_CHANGED = 8,
        // Turned down for the end of the console's last link, counted after
        // this editor had judged the memories (no edit came).
        REFUSED_LINK_END_LATE = 9,
    };

    View_EditorPopupConnect(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_EditorPopupConnect() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventOpened() override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    // "_EditorState" (unsigned) and "_DisconnectedReason" (text).
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;

    // The table's rows.
    UIWidgets::PATableCell* createCell(UIWidgets::PATable* table, unsigned int index,
                                       UIWidgets::PAWidget* parent) override;
    UIWidgets::PATableCell* modifyCell(UIWidgets::PATable* table, unsigned int index,
                                       UIWidgets::PATableCell* cell) override;
    kerr_t disposeCell(UIWidgets::PATable* table, unsigned int index, UIWidgets::PATableCell* cell) override;
    int getCellSize(const UIWidgets::PATable* table, unsigned int index) const override;

    // Rebuilds list and table from discovery; 0, or 0x80000000.
    kerr_t updateMixerList();
    kerr_t updateSelectModelMode();
    kerr_t updateIFNameLabel();
    kerr_t updateConnectButtonStatus();
    // The line under the direction keys: which side Data Sync overwrites.
    kerr_t updateOverwrittenLabel();
    // After a link drop the direction that keeps the newer edits this
    // editor knows of.
    kerr_t offerDirectionKeepingNewer();
    // The last refusal for newer edits while the popup is open (-1 none):
    // a "Connect" that would overwrite what it named asks first.
    int lastRefusal() const { return m_LastRefusal; }
    bool isAsking() const { return m_Asking; }
    kerr_t setConnectWaitStatus(bool wait);
    kerr_t showWarningConnectionRefused(int code);
    kerr_t saveDirectIPAddress();
    kerr_t restoreDirectIPAddress();
    QString getNetworkInterfaceName() const;
    int getSyncDirection() const;
    // The last connected console, "LastDeviceMAC"; the OR of the steps'
    // statuses.
    kerr_t getSyncLastDevMACAddress(std::vector<KVariant>& values) const;
    kerr_t setSyncLastDevMACAddress(const unsigned char* bytes, unsigned int length);

    bool isDirectIPMode() const { return m_DirectIP; }
    bool isWaiting() const { return m_Waiting; }
    bool isRefreshRunning() const { return m_RefreshTimer != 0; }
    const std::vector<HOST_INFO>& consoles() const { return m_List; }
    UIWidgets::PATable* consoleTable() const { return m_Table; }
    Widget_LineEdit* passwordField() const { return m_Password; }
    Widget_LineEditIPAddress* addressField() const { return m_Address; }
    Widget_EditorProgressIndicator* progressIndicator() const { return m_Progress; }
    UIWidgets::PABase* box() const { return m_PopupBase; }

public slots:
    void releaseButton(UIWidgets::PAButton* button);
    void paintBase(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintBaseList(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void cellPressed(uint32_t index);
    void changeSelectedEvent();
    void paintMixerIcon(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void releasedDirectIPButton(UIWidgets::PAButton* button);
    void textIPAddressChanged(QString text);

protected:
    void timerEvent(QTimerEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool buildWidgets();
    void placeBox();
    void connectRequest();
    // Sends "Connect"; overwrite: newer edits of the overwritten side go.
    void sendConnect(const QByteArray& target, const char* direction, const std::string& password, bool overwrite);
    // The direction (0 overwrites the PC, 1 the console) would overwrite
    // what the last refusal named.
    bool overwritesRefused(int direction) const;
    void askOverwrite(int direction, const QByteArray& target, const char* syncDirection, const std::string& password);
    void cancelRequest();
    void stopTimer(int& id);

    QSize m_ViewSize{1280, 782};
    bool m_DirectIP = false;
    bool m_Waiting = false;
    // The last refusal for newer edits, and what each side held.
    int m_LastRefusal = -1;
    EditorRefusedChanges m_RefusedPC, m_RefusedConsole;
    // The question whether to overwrite them is open.
    bool m_Asking = false;
    // The console's refusal of the attempt under way has had its box (a
    // wrong password, newer edits...): the drop that follows it is the same
    // event, not a failed connection.
    bool m_RefusalTold = false;
    int m_RefreshTimer = 0;
    int m_WaitTimer = 0;
    QPointer<QWidget> m_FocusMemo;
    QPointer<QWidget> m_ReturnFocus;
    std::vector<HOST_INFO> m_List;
    QRegExpValidator m_PasswordValidator;
    UIWidgets::PATable* m_Table = nullptr;
    Widget_LineEdit* m_Password = nullptr;
    Widget_LineEditIPAddress* m_Address = nullptr;
    Widget_EditorProgressIndicator* m_Progress = nullptr;
    UIWidgets::PABase* m_PopupBase = nullptr;
    UIWidgets::PAButton* m_Cancel = nullptr;
    UIWidgets::PAButton* m_Connect = nullptr;
    UIWidgets::PABase* m_ListArea = nullptr;
    UIWidgets::PABase* m_MixerIcon = nullptr;
    UIWidgets::PAButton* m_ConsoleToPC = nullptr;
    UIWidgets::PAButton* m_PCToConsole = nullptr;
    UIWidgets::PAButton* m_DirectIPButton = nullptr;
    Widget_ScrollBar* m_ScrollBar = nullptr;
    UIWidgets::PALabel* m_InterfaceName = nullptr;
    UIWidgets::PALabel* m_Overwritten = nullptr;
};

}  // namespace ORVANE

#endif
