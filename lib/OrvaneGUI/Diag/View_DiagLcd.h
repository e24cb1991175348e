// The page of the self-diagnosis command "LCD" (id 32): eight full-screen
// test patterns stepped by touching the left or right half or by the knob,
// then the operator's verdict through a judgment popup, replied to the
// framework before the page closes. In "LayerDiagUpper". GUI thread only.
#ifndef ORVANEGUI_DIAG_VIEW_DIAGLCD_H
#define ORVANEGUI_DIAG_VIEW_DIAGLCD_H

#include <stdint.h>

#include <QPixmap>

#include "UI/GUISystem/gui_View.h"
#include "UI/GUISystem/gui_ViewCourse.h"

namespace ORVANE {

class Widget_DiagPopupJudgment;

class View_DiagLcd : public UIWidgets::View {
    Q_OBJECT
public:
    enum : int { PATTERN_NUM = 8 };

    View_DiagLcd(UIWidgets::ViewInfo& info, QWidget* parent);

    // Steps the pattern by step (wrapping) and shows it; 0.
    kerr_t loadImage(int step);
    int patternIndex() const { return m_Pattern; }
    const QPixmap& patternPixmap() const { return m_Pixmap; }
    Widget_DiagPopupJudgment* judgmentPopup() const { return m_Popup; }

    class ViewHolder_DiagLcd : public UIWidgets::ViewHolder {
    public:
        ViewHolder_DiagLcd(QObject* parent, const char* layerName, const char* viewName, bool keep)
            : UIWidgets::ViewHolder(parent, layerName, viewName, keep) {}
        UIWidgets::View* createInstance(QWidget* parent) override;
    };

public slots:
    void slotPopupJudgmentResult(uint32_t result, uint32_t commandId);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;
    bool panelButtonRelease(UIWidgets::HUIButtonEvent* e) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventClose() override;

private:
    int m_Pattern = 0;
    QPixmap m_Pixmap;
    Widget_DiagPopupJudgment* m_Popup = nullptr;
};

}  // namespace ORVANE

#endif
