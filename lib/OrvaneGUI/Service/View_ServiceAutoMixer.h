// The automixer page: one strip for each input channel with an automixer
// (inputs 1 to 8), and a bypass key for each of the two automixer groups.
// It lives in the library layer: opening it lights no toolbar tab, and
// closing it closes the weight keyboard above it. Touching a focused weight
// opens the weight keyboard; the default focus is the weight of the selected
// channel. GUI thread only.
#ifndef ORVANEGUI_SERVICE_VIEW_SERVICEAUTOMIXER_H
#define ORVANEGUI_SERVICE_VIEW_SERVICEAUTOMIXER_H

#include <QList>

#include "OrvaneGUI/Service/View_AbstractService.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_AutoMixerChBase;
class Widget_FocusableLabel;

class View_ServiceAutoMixer : public View_AbstractService {
    Q_OBJECT
public:
    static constexpr int kStripLeft = 94;
    static constexpr int kStripTop = 76;
    static constexpr int kStripGap = 3;

    View_ServiceAutoMixer(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_ServiceAutoMixer() override;

    kerr_t eventRefresh() override;
    kerr_t getBookmarkTitle(QString& title) const override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;

    const QList<Widget_FocusableLabel*>& weightLabelList() const { return m_weightLabelList; }
    QList<Widget_AutoMixerChBase*> strips() const;
    // Where a bypass key's image stands inside a key of that size.
    static QRect bypassImageRect(const QSize& key);

public slots:
    void openKeyboard(ORVANE::Widget_FocusableLabel* pLabel);
    void paintGroupButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Widget_FocusableLabel*> m_weightLabelList;
};

}  // namespace ORVANE

#endif
