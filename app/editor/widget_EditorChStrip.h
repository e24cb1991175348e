// One channel strip of the editor surface, 50 pixels wide (292 high at its
// design size): the channel's ON key, the level value box, the fader with
// its meters, the CUE key and the name plate, which selects the channel; a
// transparent overlay on top draws the selected strip's frame and a pulsing
// highlight on the value box or fader while it has the focus.
//
// The strip is its children's address context: "#FADER" becomes the fader
// level ("/Mixing/#CH_ELM/#ELM2", the monitor "/Setup/Monitor:0/Level:0"),
// "#CH_ELM" the channel's element, "#ELM2" "Fader:0" or, with sends on
// fader, the send to the target bus, and "#SEND_CH_ELM" the target bus. An
// empty strip ("----", "????", "****") expands nothing and binds nothing.
// The strip unit pools, places and gives the strips their selection factor.
//
// A strip keeps a picture of itself, taken from the paint device at the end
// of every paint that drew it whole. While nothing in the strip changed
// since (an event to it or a part of it, a parameter change, a refresh), the
// first paint after a move draws that picture in one step instead of
// painting every part; the meters are drawn live over it.
//
// GUI thread only.
#ifndef APP_EDITOR_WIDGET_EDITORCHSTRIP_H
#define APP_EDITOR_WIDGET_EDITORCHSTRIP_H

#include <stdint.h>

#include <QImage>
#include <QRegion>
#include <QString>

#include "OrvaneCore/OrvaneChInfo.h"
#include "UI/GUISystem/gui_PAWidget.h"

class QTimeLine;

namespace UIWidgets {
class PABase;
class PAButton;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_FaderOnButton;
class Widget_EditorLabelTextBox;
class Widget_EditorChStripSlider;

class Widget_EditorChStrip : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 50;
    static constexpr int kDesignHeight = 292;
    enum Slot : unsigned int { SLOT_TARGET_BUS = 0, SLOT_SELECTED_CH = 1, SLOT_BUS_TYPE = 2 };

    Widget_EditorChStrip(QWidget* parent, unsigned int packedChInfo, bool anyCategory);
    ~Widget_EditorChStrip() override;

    const OrvaneChInfo& chInfo() const { return m_ChInfo; }
    // Replaces the channel and refreshes. 0.
    kerr_t setChInfo(const OrvaneChInfo& channel);
    // Addresses again (a real channel only), the ON key, the fader control,
    // and the CUE key and name plate enabled only for a real channel that
    // is not the monitor. 0.
    kerr_t refreshEvent();
    // Value box and fader enabled unless the send to a fixed bus is shown. 0.
    kerr_t updateFaderControl();
    kerr_t updateMeter();
    kerr_t updateSelChFocus();
    // The selection factor the name plate selects with.
    void setFactor(uint8_t factor) { m_Factor = factor; }
    uint8_t factor() const { return m_Factor; }
    bool isSelectedCh() const;
    static bool isVisibleCh(const OrvaneChInfo& channel) { return channel.getCategory() > OrvaneChInfo::CH_CAT_ROLLOUT; }
    unsigned int getSendsOnFaderTarget() const;
    static QString getSendsOnFaderTargetAddress(unsigned int target);
    static QString getSendsOnFaderChAddressElm2(const OrvaneChInfo& channel, unsigned int target);

    Widget_FaderOnButton* onButton() const { return m_On; }
    Widget_EditorLabelTextBox* valueBox() const { return m_Value; }
    Widget_EditorChStripSlider* fader() const { return m_Fader; }
    UIWidgets::PAButton* cueButton() const { return m_Cue; }
    // The plate of a channel strip, null for an empty strip (its placeholder
    // is found by object name).
    UIWidgets::PAButton* namePlate() const { return m_NamePlate; }
    UIWidgets::PABase* focusOverlay() const { return m_Focus; }
    QTimeLine* focusPulse() const { return m_Pulse; }

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

    // The picture a moved strip draws itself from: taken, current (nothing
    // changed since it was taken) and how often it was drawn (for tests).
    bool hasPicture() const { return !m_Picture.isNull(); }
    bool pictureCurrent() const { return hasPicture() && m_PictureSerial == m_LookSerial; }
    unsigned int picturePaints() const { return m_PicturePaints; }
    // Marks the strip's look changed: its picture is taken again at its next
    // whole paint.
    void lookChanged() { ++m_LookSerial; }

public slots:
    void releaseEditorChNamePlate(UIWidgets::PAButton* button);
    void childWidgetFocusEvent(UIWidgets::PAWidget* widget, QFocusEvent& event, bool& consumed);
    void paintButtonChCueEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void paintChNamePlateBlankEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void paintFocusEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // A strip brought out of the pool shows its channel's current state.
    void showEvent(QShowEvent* e) override;

private:
    void watchPart(QObject* part);
    void modelValueSeen(UIWidgets::PAWidget* widget, unsigned int slot, const ModelFramework::IModelData& data,
                        bool& consumed);
    bool drawsPicture() const;
    QRegion meterRegion() const;
    void paintFocusMarks(QPainter& p, QWidget* overlay);
    void takePicture(QPainter& p, QWidget* overlay);

    OrvaneChInfo m_ChInfo;
    // The channel's element ("InputChannel:3"), what "#CH_ELM" becomes.
    QString m_ChElement;
    Widget_FaderOnButton* m_On = nullptr;
    Widget_EditorLabelTextBox* m_Value = nullptr;
    Widget_EditorChStripSlider* m_Fader = nullptr;
    UIWidgets::PAButton* m_Cue = nullptr;
    UIWidgets::PAButton* m_NamePlate = nullptr;
    UIWidgets::PABase* m_Focus = nullptr;
    bool m_AnyCategory;
    uint8_t m_Factor = 0;
    QTimeLine* m_Pulse = nullptr;
    QImage m_Picture;
    uint64_t m_LookSerial = 1;
    uint64_t m_PictureSerial = 0;
    // Set by a move, cleared by the paint that drew the picture.
    bool m_PictureArmed = false;
    unsigned int m_PicturePaints = 0;
    // Whether the last paint of the overlay drew the strip as selected.
    bool m_DrawnSelected = false;
};

}  // namespace ORVANE

#endif
