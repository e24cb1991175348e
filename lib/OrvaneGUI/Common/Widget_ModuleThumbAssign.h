// The bus-assignment thumbnails of a channel, both following their own
// channel. Assign shows stereo (and on the older family mono, DCA groups),
// the mute groups and, optionally, recall safe and mute safe. Output shows
// the output port a bus is patched to (struck out when this product lacks
// a Dante port), its stereo and mono keys and optionally its recall safe.
#ifndef ORVANEGUI_COMMON_WIDGET_MODULETHUMBASSIGN_H
#define ORVANEGUI_COMMON_WIDGET_MODULETHUMBASSIGN_H

#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_ModuleThumbAssign : public Widget_AbstractModuleThumb {
    Q_OBJECT
public:
    enum Slot : unsigned {
        SLOT_DCA_FIRST = 1,
        SLOT_MUTE_FIRST = 9,
        SLOT_MUTE_SAFE = 15,
        SLOT_RECALL_SAFE = 16,
        SLOT_RECALL_TARGET = 17,
        SLOT_STEREO = 18,
        SLOT_MONO = 19,
    };
    Widget_ModuleThumbAssign(QWidget* parent, bool withSafes);

    kerr_t setChInfo(const OrvaneChInfo& channel) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t paintBody(QPainter& painter) override;
    bool drawnState(DrawnState& state) const override;
    bool withSafes() const { return m_WithSafes; }

    kerr_t drawSub(QPainter& painter);
    kerr_t drawStereo(QPainter& painter);
    kerr_t drawDcaAssign(QPainter& painter);
    kerr_t drawMuteGroup(QPainter& painter);
    kerr_t drawRecallSafe(QPainter& painter);
    kerr_t drawMuteSafe(QPainter& painter);

private:
    bool m_WithSafes;
};

class Widget_ModuleThumbOutput : public Widget_AbstractModuleThumb {
    Q_OBJECT
public:
    Widget_ModuleThumbOutput(QWidget* parent, bool withRecallSafe);

    kerr_t setChInfo(const OrvaneChInfo& channel) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t paintBody(QPainter& painter) override;
    // The first output port's text; the error of the port query.
    kerr_t drawOmniOut(QPainter& painter);
    // What drawOmniOut draws: the text, its colour and strike-out.
    kerr_t portText(QString& text, QColor& colour, bool& struck) const;

    UIWidgets::PAButton* stereoButton() const { return m_Stereo; }
    UIWidgets::PAButton* subButton() const { return m_Sub; }
    UIWidgets::PAButton* recallSafeButton() const { return m_RecallSafe; }

public slots:
    void paintRecallMuteSafeButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

private:
    bool m_WithRecallSafe;
    UIWidgets::PAButton* m_Stereo = nullptr;
    UIWidgets::PAButton* m_Sub = nullptr;
    UIWidgets::PAButton* m_RecallSafe = nullptr;
};

}  // namespace ORVANE

#endif
