// The system-message bar at the bottom of the console screen: it slides up
// and fades in when the GUI root reports a pending system message, shows
// the text of the most important pending warning with its level's icon,
// slides down and fades out when none is left, and cancels the shown warning
// when touched (in the editor, information notices let the click through to
// what lies under the bar). Reversals in mid-flight go on from where the bar
// is.
#ifndef ORVANEGUI_VIEW_SYSTEMMESSAGE_H
#define ORVANEGUI_VIEW_SYSTEMMESSAGE_H

#include <QPropertyAnimation>

#include "UI/GUISystem/gui_View.h"

namespace ORVANE {

class View_SystemMessage : public UIWidgets::View {
    Q_OBJECT
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity NOTIFY opacityChanged)
public:
    static constexpr int kWidth = 764;
    static constexpr int kHeight = 53;
    static constexpr int kAnimationMs = 200;
    static constexpr unsigned int kTextSize = 128;

    View_SystemMessage(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SystemMessage() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventClose() override;

    double opacity() const { return m_Opacity; }
    void setOpacity(double value);
    kerr_t startIncoming();
    kerr_t startOutgoing();

    const QPropertyAnimation& positionAnimation() const { return m_PositionAnimation; }
    QPropertyAnimation& positionAnimation() { return m_PositionAnimation; }
    const char* messageText() const { return m_MessageText; }
    unsigned int messageLevel() const { return m_MessageLevel; }

    // Information notices take no click: it reaches the key under the bar
    // (the editor's, whose notices come with what the user just did and
    // must not stand in the way of the next click). Warnings still do.
    void setNoticesPassClicks(bool pass) { m_NoticesPassClicks = pass; }
    bool noticesPassClicks() const { return m_NoticesPassClicks; }

    // text cut to fit size bytes with its terminator, never inside a UTF-8
    // sequence; the bytes written without the terminator.
    static unsigned int copyUtf8Prefix(char* out, unsigned int size, const char* text);

signals:
    void opacityChanged();

public slots:
    void notifiedMessage();
    void closeMessage();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void startBoth();
    void setDirections(QAbstractAnimation::Direction direction);
    void turnAround();

    QPropertyAnimation m_PositionAnimation;
    QPropertyAnimation m_OpacityAnimation;
    double m_Opacity = 0.0;
    char m_MessageText[kTextSize];
    unsigned int m_MessageLevel = 0;
    int m_X = 0;
    int m_Bottom = 0;
    bool m_NoticesPassClicks = false;
};

}  // namespace ORVANE

#endif
