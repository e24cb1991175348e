// The base of the sliding-in entry screens (soft keyboards, the effect-type
// selector, setting sheets): a black title bar with a title and up to three
// header buttons (Cancel, OK, Close) over the service background; the view
// slides up from the bottom edge into its layer in 200 ms when it opens and
// back down when it closes, reversing from where it is when the other
// request comes mid-way. OK and Cancel close the view's layer unless a
// screen overrides onDone and onCancel. GUI thread only.
#ifndef ORVANEGUI_VIEW_ABSTRACTINCOMING_H
#define ORVANEGUI_VIEW_ABSTRACTINCOMING_H

#include <QPropertyAnimation>

#include "OrvaneGUI/OrvaneView.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class View_AbstractIncoming : public OrvaneView {
    Q_OBJECT
public:
    enum HeaderButtonType : int {
        HEADER_BUTTON_CANCEL_OK = 0,  // Cancel and OK
        HEADER_BUTTON_CANCEL = 1,     // Cancel only
        HEADER_BUTTON_CLOSE = 2,      // Close only
    };
    static const QPoint kDownPosition;
    static const QPoint kUpPosition;
    static constexpr int kSlideMs = 200;
    static constexpr int kButtonBlockMs = 1000;

    View_AbstractIncoming(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_AbstractIncoming() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventOpened() override { return UIWidgets::RES_NONE; }
    kerr_t eventClose() override;
    kerr_t eventClosed() override { return UIWidgets::RES_NONE; }
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    // Entry screens are never bookmarked.
    bool isBookmarkable() const override { return false; }

    // An empty title hides the title label (a later title does not show it
    // again).
    kerr_t setTitle(const QString& title);
    kerr_t setHeaderButtonType(HeaderButtonType type);
    HeaderButtonType headerButtonType() const { return m_HeaderButtonType; }
    kerr_t updateHeaderButton();
    // Disabling re-enables them after kButtonBlockMs.
    void setEnabledButtons(bool enabled);

    UIWidgets::PAButton* okButton() const { return m_OKButton; }
    UIWidgets::PAButton* cancelButton() const { return m_CancelButton; }
    UIWidgets::PAButton* closeButton() const { return m_CloseButton; }
    const QPropertyAnimation& slideAnimation() const { return m_Slide; }
    QPropertyAnimation& slideAnimation() { return m_Slide; }

    // What OK and Cancel (or Close) do: post the closing of the view's layer.
    virtual kerr_t onCancel();
    virtual kerr_t onDone();

public slots:
    void cancel(UIWidgets::PAButton* pButton);
    void done(UIWidgets::PAButton* pButton);
    void timeoutButtonDisable();

protected:
    void paintEvent(QPaintEvent* e) override;
    // Puts a settled view back at the bottom edge, so that the next opening
    // slides in from there (a kept view opens again and again).
    void resetSlide();

private:
    void runSlide();
    void setButtonsClickable(bool clickable);

    HeaderButtonType m_HeaderButtonType = HEADER_BUTTON_CANCEL_OK;
    QPropertyAnimation m_Slide;
    UIWidgets::PAButton* m_OKButton = nullptr;
    UIWidgets::PAButton* m_CancelButton = nullptr;
    UIWidgets::PAButton* m_CloseButton = nullptr;
};

}  // namespace ORVANE

#endif
