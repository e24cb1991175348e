// The console's GUI root: the console GUI root with the console's own screen.
// It owns the one top-level window, whose central widget carries the course
// "MainCourse" (course 0) with the console's fifteen layers, registers a
// holder for every page the console offers, moves between the screens of
// the run modes ("RunMode": the home screens, maintenance, self-diagnosis,
// firmware update), keeps the screen at the size the run mode's screens are
// laid out for, and turns the update service's progress and status reports
// into the firmware-update page's notices.
//
// Everything runs on the GUI thread.
#ifndef APP_CONSOLE_ORVANECONSOLEGUI_H
#define APP_CONSOLE_ORVANECONSOLEGUI_H

#include <memory>

#include <QSize>
#include <QString>
#include <QStringList>

#include "OrvaneGUI/OrvaneConsoleLayers.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "UI/GUISystem/gui_View.h"
#include "UI/GUISystem/gui_ViewCourse.h"

namespace ORVANE {

class OrvaneConsoleGUI : public OrvaneGUISystem {
    Q_OBJECT
public:
    // Builds the window, the course and the view registry; nothing opens
    // before "ProductState" is 1.
    OrvaneConsoleGUI();
    ~OrvaneConsoleGUI() override;

    kerr_t buildGUIContents() override;
    kerr_t transitionViews(GUIMode mode) override;

    UIWidgets::Window* window() const { return m_Window.get(); }
    UIWidgets::ViewCourse& mainCourse() { return m_Course; }
    // The size of the screen now.
    QSize screenSize() const;
    // The view instance a layer shows, or null.
    QWidget* getCurrentView(const QString& layerName) const;
    // Every registered view name, and those shown now (bottom to top).
    QStringList registeredViewNames() const { return m_RegisteredNames; }
    QStringList shownViewNames() const;

    // With the store ready and the recorder running, the recorder page's
    // list becomes the console's own, with its status publisher.
    kerr_t onChangeMMSStatus(MMSSTAT state) override;
    OrvaneChStripCollection* createChStripCollection() override;
    // The panel keys reach the user-defined key executors.
    IOrvaneUDKeyManager* createUDKeyManager(ModelFramework::IModelDataCollection& models) override;

public slots:
    void onReceiveMessage(TMS::AbstractMessage message) override;

private:
    void addLayers();
    void registerViews();
    // The screen and the service layers at the run mode's size.
    void fitScreen(unsigned int runMode);
    // A "Progress", "Status" or "Error" report of the update service, as a
    // notice to the firmware-update page.
    void noticeFirmwareUpdate(const TMS::AbstractMessage& message);

    std::unique_ptr<UIWidgets::Window> m_Window;
    UIWidgets::ViewCourse m_Course;
    UIWidgets::ViewLayer m_Layers[kConsoleLayerCount];
    QStringList m_RegisteredNames;
    bool m_RecorderList = false;
};

}  // namespace ORVANE

#endif
