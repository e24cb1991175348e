// The Dante patch grid (550 x 303): one one-line cell per Dante port, the
// 16 input ports in the left column and the 16 output ports in the right
// one, each naming the device channel patched to the port with a status
// icon. Mode 0 shows the patch in force (field "Status"); modes 1 to 4 the
// candidate patch the Dante control works out (field "Volatile") while the
// automatic setup (1 searching, 2 applying) or a library recall (3
// comparing, 4 applying) runs. The grid only shows; it takes no touch. GUI
// thread only.
#ifndef ORVANEGUI_SETTING_WIDGET_DANTEPATCH_H
#define ORVANEGUI_SETTING_WIDGET_DANTEPATCH_H

#include <QColor>
#include <QString>

#include "UI/GUISystem/gui_PAWidget.h"
#include "klib/klib_types.h"

class QTimerEvent;

namespace UIWidgets {
class PABase;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_DantePatchItem : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    enum Slot : unsigned int {
        SLOT_STATUS = 0,            // patch in force: 0 none, 1 connected, 2 device offline, 3 error
        SLOT_CANDIDATE_STATUS = 1,  // 0 undetermined, 1 no candidate, 2 found, 3 applying, 4 offline, 5 error
        SLOT_DEVICE_LABEL = 2,
        SLOT_MODEL_NAME = 3,
        SLOT_UNIT_ID = 4,
        SLOT_CHANNEL_ID = 5,
        SLOT_COUNT = 6,
    };
    enum Direction : unsigned int { DIRECTION_INPUT = 0, DIRECTION_OUTPUT = 1 };
    static constexpr unsigned int kModeCount = 5;
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 16;
    static constexpr unsigned int kFrameCount = 12;
    static constexpr int kFrameMs = 66;
    static constexpr unsigned int kNone = 0xFFFF;  // unit or channel id without a device

    struct PATCH_LABEL_INFO {
        QString text;
        QColor color;
        double opacity = 1.0;
    };

    Widget_DantePatchItem(QWidget* parent, unsigned int viewMode, unsigned int direction, unsigned int port);
    ~Widget_DantePatchItem() override;

    // 0x80000000 for a mode above 4; otherwise re-binds slots 2 to 5.
    kerr_t setViewMode(unsigned int mode);
    unsigned int viewMode() const { return m_ViewMode; }
    // Modes 1 to 4: the candidate values back to their defaults.
    kerr_t clear();

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;

    QString getLabelName() const;
    QString getCandidateStateLabelName() const;
    kerr_t getStatusLabelInfo(PATCH_LABEL_INFO& info) const;
    kerr_t getCandidateStatusLabelInfo(PATCH_LABEL_INFO& info) const;
    kerr_t getCandidateStatusPatchExecLabelInfo(PATCH_LABEL_INFO& info) const;
    // What the text child shows in the current mode.
    PATCH_LABEL_INFO labelInfo() const;
    // The icon drawn now; empty for none.
    QString iconImage() const;
    // The expected channel of a port in the fixed setup scheme; empty
    // outside the 32 ports.
    static QString placeholderName(unsigned int direction, unsigned int port);

    unsigned int port() const { return m_Port; }
    unsigned int direction() const { return m_Direction; }
    int animationTimerId() const { return m_TimerId; }
    unsigned int animationFrame() const { return m_Frame; }
    UIWidgets::PABase* iconChild() const { return m_Icon; }
    UIWidgets::PALabel* textChild() const { return m_Text; }

public slots:
    void paintIcon(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintLabel(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void timerEvent(QTimerEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    unsigned int m_Port;
    unsigned int m_Direction;
    unsigned int m_ViewMode;
    int m_TimerId = 0;
    unsigned int m_Frame = 0;
    UIWidgets::PABase* m_Icon = nullptr;
    UIWidgets::PALabel* m_Text = nullptr;
};

class Widget_DantePatch : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    static constexpr unsigned int kPortCount = 16;
    static constexpr unsigned int kCellCount = 32;
    static constexpr int kWidth = 550;
    static constexpr int kHeight = 303;

    Widget_DantePatch(QWidget* parent, unsigned int viewMode);

    // 0x80000000 for a mode above 4, nothing changed.
    kerr_t setViewMode(unsigned int mode);
    unsigned int viewMode() const { return m_ViewMode; }
    kerr_t clear();
    // Index 0 to 15 the input ports, 16 to 31 the output ports; null when absent.
    Widget_DantePatchItem* cell(unsigned int index) const { return index < kCellCount ? m_Cells[index] : nullptr; }

private:
    Widget_DantePatchItem* m_Cells[kCellCount] = {};
    unsigned int m_ViewMode;
};

}  // namespace ORVANE

#endif
