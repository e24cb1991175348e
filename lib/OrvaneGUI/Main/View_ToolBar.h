// The strip across the top of the console screen (800 x 46 in
// "LayerToolBar"): the scene field, one small meter per channel, the USB
// access, oscillator, DAW-remote and cue indicators, the CPU load and the
// recorder state, and the service tabs. A tab press writes the services-tab
// parameter with factor 0; the toolbar then opens that tab's page in
// "LayerService" or closes the layer. The pages write their own tab with
// factor 34, which only repaints the lit tab. Every tab change asks the
// toolbar's veto first (console lock, user 1, a pending start-up login).
// The toolbar paints all its buttons itself. GUI thread only (the recorder
// may call from its own thread: that only emits updated()).
#ifndef ORVANEGUI_MAIN_VIEW_TOOLBAR_H
#define ORVANEGUI_MAIN_VIEW_TOOLBAR_H

#include <stdint.h>

#include <memory>

#include <QByteArray>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QTimeLine>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneGUI/Common/MeterWalk.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/OrvaneSceneFacade.h"
#include "RecPlay/App/OrvaneRecPlayFacade.h"
#include "UI/GUISystem/gui_View.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class View_ToolBar : public UIWidgets::View, public RecPlay::IRecPlayCallback, public OrvaneSceneFacade::ICallback {
    Q_OBJECT
public:
    // One "/proc/stat" sample and the load computed from the last two.
    struct CpuLoadSampler {
        QList<QByteArray> previousFields;
        int32_t load = -1;  // percent; -1 until a load was computed
    };

    static const char kServicesTabAddress[];
    static const char kCpuLoadAddress[];
    static constexpr unsigned char kPageTabFactor = 34;
    static constexpr int kMeterTimerMs = 60;
    static constexpr int kCpuTimerMs = 1000;
    static constexpr int kSceneBlinkMs = 2000;
    static constexpr unsigned kImageRows = 21;

    View_ToolBar(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_ToolBar() override;

    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    kerr_t notifyRecPlayHost(RecPlay::RECPLAY_CALLBACK_TYPE type) override;
    void notifySceneRefresh() override;

    // Row index of the image table at its place, with suffix behind the
    // path; 0x80000000 for an index above 20.
    kerr_t drawImage(QPainter& painter, unsigned int index, const char* suffix = nullptr) const;
    kerr_t deleteTimer(int& timerId);

    // Service tabs.
    kerr_t updateLayerService();
    kerr_t paintServiceOnState(QPainter& painter) const;
    kerr_t paintRecorder(QPainter& painter) const;
    kerr_t paintLoginUser(QPainter& painter);
    bool isActiveUserAccountView() const;
    // The page a services-tab value opens; empty for none.
    static QString servicePageName(unsigned int tab);

    // Scene field.
    kerr_t updateLastScene();
    kerr_t setSelectedScene(const KVariant& number);
    const QString& sceneText() const { return m_sceneText; }
    const QTimeLine& sceneBlink() const { return m_sceneBlink; }
    void paintSceneField(QPainter& painter, const QRect& rect);

    // Meters.
    kerr_t setMeterPos();
    kerr_t setMeterCategory();
    void paintMeterField(QPainter& painter, const QRect& rect);
    kerr_t drawMeterMono(QPainter& painter, unsigned int value, int x);
    kerr_t drawMeterStereo(QPainter& painter, unsigned int value, int x);
    const QList<int>& inputX() const { return m_inputX; }
    const QList<int>& stInX() const { return m_stInX; }
    const QList<int>& fxReturnX() const { return m_fxReturnX; }
    const QList<int>& fxBusX() const { return m_fxBusX; }
    const QList<int>& auxX() const { return m_auxX; }
    const QList<int>& stereoX() const { return m_stereoX; }
    const QList<int>& matrixX() const { return m_matrixX; }
    unsigned int inputCategory() const { return m_inputCategory; }
    unsigned int stInCategory() const { return m_stInCategory; }
    unsigned int fxReturnCategory() const { return m_fxReturnCategory; }
    unsigned int fxBusCategory() const { return m_fxBusCategory; }
    unsigned int auxCategory() const { return m_auxCategory; }
    unsigned int auxExtCategory() const { return m_auxExtCategory; }
    unsigned int stereoCategory() const { return m_stereoCategory; }
    unsigned int matrixCategory() const { return m_matrixCategory; }

    // CPU load and clock.
    static QList<QByteArray> readCpuStatFields();
    static QList<QByteArray> splitCpuStatLine(const QByteArray& line);
    static void updateCpuLoad(CpuLoadSampler& sampler);
    static void updateCpuLoad(CpuLoadSampler& sampler, const QList<QByteArray>& fields);
    // Where the sampler reads (tests); the previous path.
    static QString setCpuStatPath(const QString& path);
    // One CPU tick: sample, publish, repaint.
    kerr_t tickCpuLoad();
    void paintCpuField(QPainter& painter, const QRect& rect);
    kerr_t paintClock(QPainter& painter, QColor& color);
    // The clock's text for a time and format (non-zero: 12-hour clock).
    static QString clockText(unsigned int hour, unsigned int minute, unsigned int second, unsigned int format);
    const CpuLoadSampler* cpuSampler() const { return m_cpuSampler.get(); }

    int meterTimerId() const { return m_meterTimerId; }
    int cpuTimerId() const { return m_cpuTimerId; }

signals:
    void updated();

public slots:
    void paintIgnore(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintScene(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintMeter(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintAccess(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintOscillator(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintDAWRemote(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintCue(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintCpuMeter(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void stateChanged(UIWidgets::PAButton* pButton);
    void confirmStateChangeEvent(UIWidgets::PAButton* pButton, bool& returnConsumed);

protected:
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Family;
    void paintIndicator(UIWidgets::PAWidget* widget, bool shown, const char* image);
    bool refusesTabChange() const;
    kerr_t drawMeter(QPainter& painter, unsigned int value, int x, bool stereo);
    // Calls visit(value, x, stereo) for each channel meter the meter field shows.
    template <typename Visit>
    void forEachShownMeter(Visit visit) const;
    // What the meter field draws from, packed: compared tick to tick.
    QByteArray meterFieldReading() const;

    OrvaneRecPlayFacade m_recPlayFacade;
    RecPlay::ExclusiveRecPlayHost* m_recPlayHost = nullptr;  // the host registered with
    int m_meterTimerId = 0;
    QString m_sceneText;
    QTimeLine m_sceneBlink;
    UIWidgets::PAButton* m_meterButton = nullptr;
    QByteArray m_meterFieldReading;  // the reading at the last tick that repainted
    MeterWalk m_meterWalk;
    UIWidgets::PAButton* m_accessButton = nullptr;
    UIWidgets::PAButton* m_oscillatorButton = nullptr;
    UIWidgets::PAButton* m_dawRemoteButton = nullptr;
    UIWidgets::PAButton* m_cueButton = nullptr;
    UIWidgets::PAButton* m_cpuMeterButton = nullptr;
    QPixmap m_meterMono, m_meterStereo, m_meterOverMono, m_meterOverStereo;
    QPixmap m_meterMonoOff, m_meterStereoOff, m_meterOverMonoOff, m_meterOverStereoOff;
    Widget_Meter::TableInfo m_monoTable = {};
    Widget_Meter::TableInfo m_stereoTable = {};
    QList<int> m_inputX, m_stInX, m_fxReturnX;
    unsigned int m_inputCategory, m_stInCategory, m_fxReturnCategory;
    QList<int> m_fxBusX, m_auxX, m_auxExtX, m_stereoX, m_subX, m_matrixX;
    unsigned int m_fxBusCategory, m_auxCategory, m_auxExtCategory, m_stereoCategory, m_subCategory, m_matrixCategory;
    MMSFUNC::FieldCollectionForKR m_fieldCollection;
    MMSFUNC::MMSAddress m_userIndexAddress;
    MMSFUNC::MMSAddress m_userNameAddress;
    MMSFUNC::MMSAddress m_timeFormatAddress;
    std::unique_ptr<CpuLoadSampler> m_cpuSampler;
    int m_cpuTimerId = 0;
    bool m_sceneRegistered = false;
};

}  // namespace ORVANE

#endif
