// The About page of the SETUP screens: the versions of the program and of
// the Dante module on a VERSION tab, the notices of the linked open-source
// software on a LICENCE tab. Its hidden gestures switch the system's debug
// mode ("DebugState" of "GUIBridge"), which shows the versions of the other
// parts, the capture test (every screen of a fixed list opened in turn and
// stored as a picture on the USB memory) and, in mode 2, the fan settings.
// GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGABOUT_H
#define ORVANEGUI_SETTING_VIEW_SETTINGABOUT_H

#include <stdint.h>

#include <QMap>
#include <QString>
#include <QVariant>

#include "OrvaneGUI/Setting/View_AbstractSetting.h"

class QMouseEvent;
class QPaintEvent;
class QPainter;
class QTimer;

namespace UIWidgets {
class PAButton;
class PALabel;
class PAScrollArea;
class PAWidget;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_FocusableLabel;
class Widget_ScrollBar;

class View_SettingAbout : public View_AbstractSetting {
    Q_OBJECT
public:
    enum VIEW_ABOUT_KIND : int { VIEW_ABOUT_VERSION = 0, VIEW_ABOUT_LICENSE = 1 };
    // Presses of a hidden counter that switch the debug mode.
    static constexpr unsigned int kGesturePresses = 10;
    // How long both bottom corners are held to switch it.
    static constexpr uint32_t kCornerHoldMs = 2000;
    static constexpr int kCaptureIntervalMs = 1000;
    static const char kPageAddress[];

    View_SettingAbout(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingAbout() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t getBookmarkTitle(QString& out) const override;
    kerr_t getBookmarkOptions(QMap<QString, QVariant>& out) const override;
    kerr_t setDefaultFocus() override;

    // "_TabPage" (0 without it or when it is no number) into the page
    // parameter.
    kerr_t setOpenOption(const UIWidgets::ViewOptions& options);
    kerr_t showView(VIEW_ABOUT_KIND kind);
    kerr_t showVersionView();
    kerr_t showLicenseView();
    kerr_t showFanSetting();
    // The three parts of the Dante module's version, three blanks apart.
    QString getDanteVersion() const;
    // 0 without "GUIBridge".
    unsigned int getDebugMode() const;
    // 0x80000000 without "GUIBridge".
    kerr_t setDebugMode(unsigned int mode);
    unsigned int debugMode() const { return m_DebugMode; }
    // Opens the first screen of the capture list and starts the timer.
    kerr_t startAllScreenCapture();
    bool isCaptureRunning() const;
    unsigned int captureIndex() const { return m_CaptureIndex; }
    UIWidgets::PAWidget* currentView() const { return m_CurrentView; }

    // A temperature in tenths of a degree with one decimal; the fan mode's
    // name.
    static QString temperatureText(int tenths);
    static QString fanModeText(int mode);

    // Draws one text from topLeft down, rows of width pixels, the content
    // being offset pixels above the visible band (offset 0 or negative) of
    // visibleHeight; out's bottom becomes the last row's. 1 when the next
    // row would fall below the band, 0x80000000 for a null text, else the
    // last line-feed search's status (0 found, 0x80000007 the text ended).
    static kerr_t drawLicense(QPainter& painter, int offset, int visibleHeight, const char* text,
                              const QPoint& topLeft, int width, QRect& out);
    // Every text, each beginning on the previous one's last row; the bottom
    // line of the last text drawn.
    static int drawLicenseTexts(QPainter& painter, int offset, int visibleHeight, int width);

public slots:
    void releaseButton(UIWidgets::PAButton* pButton);
    void versionNumberMouseEvent(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);
    void recPlayVerMouseEvent(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);
    void versionModeBtnMouseEvent(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);
    void paintCurrentTemp(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintFanMode(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintLicenseContent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    // One step of the capture run.
    kerr_t activeWindowCapture();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    kerr_t showPage(int page);
    QString versionText(unsigned int tag) const;
    void stopHoldTimer();
    kerr_t openNextCapture();

    UIWidgets::PAWidget* m_VersionView = nullptr;
    UIWidgets::PAWidget* m_LicenseView = nullptr;
    UIWidgets::PAWidget* m_CurrentView = nullptr;
    UIWidgets::PAScrollArea* m_LicenseScrollArea = nullptr;
    Widget_ScrollBar* m_LicenseScrollBar = nullptr;
    UIWidgets::PAWidget* m_LicenseContent = nullptr;
    UIWidgets::PALabel* m_CurrentTemp = nullptr;
    UIWidgets::PALabel* m_FanMode = nullptr;
    Widget_FocusableLabel* m_OnTemp = nullptr;
    Widget_FocusableLabel* m_OffTemp = nullptr;
    unsigned int m_DebugMode = 0;
    unsigned int m_HeldButtons = 0;  // bit 0 left corner, bit 1 right
    int m_HoldTimer = 0;
    uint32_t m_HoldStartMs = 0;
    unsigned int m_VersionPresses = 0;
    unsigned int m_RecPlayPresses = 0;
    unsigned int m_CaptureIndex = 0;
    QTimer* m_CaptureTimer = nullptr;
};

}  // namespace ORVANE

#endif
