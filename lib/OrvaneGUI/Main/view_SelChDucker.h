// The ducker page of a stereo input channel: on key, threshold and range
// with their dB texts, the key-in source name, the ducking curve and plain
// meters. It always works on the stereo input channel with id 2
// ("#SEL_STINCH"), whatever is selected, and hides everything when that
// channel has no ducker. Opened by name only. GUI thread only.
#ifndef ORVANEGUI_MAIN_VIEW_SELCHDUCKER_H
#define ORVANEGUI_MAIN_VIEW_SELCHDUCKER_H

#include "OrvaneGUI/Main/View_AbstractSelCh.h"
#include "OrvaneGUI/Setting/UtilKeyIn.h"

class QPaintEvent;

namespace UIWidgets {
class PAButton;
class PAWidget;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_GateCurve;

class View_SelChDucker : public View_AbstractSelCh {
    Q_OBJECT
public:
    enum Tag : unsigned {
        TAG_THRESHOLD_TEXT = 2,
        TAG_RANGE_TEXT = 3,
        TAG_GR_METER = 6,
        TAG_ON = 9,
        TAG_KEY_IN_SOURCE = 10,
        TAG_CURVE = 13,
    };
    static constexpr unsigned kModuleDucker = 14;
    static constexpr int kStInId = 2;

    View_SelChDucker(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SelChDucker() override;

    kerr_t ConstructWidget();
    // The dB text of a threshold (tag 2) or range (tag 3) value; a range
    // below -6999 is "-oodB".
    static QString levelText(unsigned tag, int value);
    // What the threshold or range label shows: empty without its model.
    QString labelText(const UIWidgets::PAWidget& label) const;
    QString keyInSourceText() const;
    const OrvaneChInfo& pageChannel() const { return m_PageCh; }

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t getBookmarkTitle(QString& title) const override;
    unsigned int getModuleType() const override { return m_moduleType; }

    UIWidgets::PAWidget* byTag(unsigned tag) const;
    Widget_GateCurve* curve() const { return m_Curve; }

public slots:
    void paintLabel(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    unsigned pressButton(UIWidgets::PAButton* pButton);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Widget_GateCurve* m_Curve = nullptr;
    UIWidgets::PAButton* m_KeyInSource = nullptr;
    OrvaneChInfo m_PageCh;
    UtilKeyIn m_KeyIn;
};

}  // namespace ORVANE

#endif
