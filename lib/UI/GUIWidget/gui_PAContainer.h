// A panel with a background picture and an optional frame whose top edge is
// broken by a centred, possibly multi-line title, like a group box.
#ifndef UI_GUIWIDGET_GUI_PACONTAINER_H
#define UI_GUIWIDGET_GUI_PACONTAINER_H

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QStringList>

#include "UI/GUISystem/gui_PAWidget.h"

namespace UIWidgets {

class PAContainer : public PAWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList Title READ title WRITE setTitle)
    Q_PROPERTY(QColor TitleColor READ titleColor WRITE setTitleColor)
    Q_PROPERTY(QPixmap Background READ background WRITE setBackground)
    Q_PROPERTY(QSize BGSize READ bgSize WRITE setBGSize)
    Q_PROPERTY(BGType BGType READ bgType WRITE setBGType)
    Q_PROPERTY(bool OutLine READ hasOutLine WRITE setOutLine)
    Q_PROPERTY(uint LineWidth READ lineWidth WRITE setLineWidth)

public:
    enum BGType { None = 0, Elastic = 1, Repeat = 2 };
    Q_ENUM(BGType)

    explicit PAContainer(QWidget* parent = nullptr);

    void setTitle(const QStringList& title);
    const QStringList& title() const { return m_Title; }
    void setTitleColor(const QColor& colour) { m_TitleColor = colour; }
    const QColor& titleColor() const { return m_TitleColor; }
    // Also takes the picture's size as bgSize.
    void setBackground(const QPixmap& picture);
    const QPixmap& background() const { return m_Background; }
    void setBGSize(const QSize& size) { m_BGSize = size; }
    const QSize& bgSize() const { return m_BGSize; }
    void setBGType(BGType type);
    BGType bgType() const { return m_BGType; }
    void setOutLine(bool on);
    bool hasOutLine() const { return m_OutLine; }
    void setLineWidth(unsigned width);
    unsigned lineWidth() const { return m_LineWidth; }
    // The area of the title as last painted; null without a title.
    const QRect& titleRect() const { return m_TitleRect; }

    bool multiParameter() const override { return true; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void drawTitle(QPainter& p);
    void drawFrame(QPainter& p);

    QPixmap m_Background;
    QSize m_BGSize{0, 0};
    BGType m_BGType = None;
    QStringList m_Title;
    QRect m_TitleRect;
    bool m_OutLine = false;
    unsigned m_LineWidth = 3;
    QColor m_TitleColor;
};

}  // namespace UIWidgets

#endif
