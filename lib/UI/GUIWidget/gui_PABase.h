// The simplest parameter-attached widget: one image or colour fill. Views
// use it for backgrounds, frames, lines and icons.
#ifndef UI_GUIWIDGET_GUI_PABASE_H
#define UI_GUIWIDGET_GUI_PABASE_H

#include "UI/GUISystem/gui_PAWidget.h"
#include "UI/GUISystem/gui_PaintStateCopy.h"
#include "klib/KVariant.h"

namespace UIWidgets {

class PABase : public PAWidget {
    Q_OBJECT
public:
    explicit PABase(QWidget* parent = nullptr);
    // Replaces the one state's value, image type and path (copied); 0.
    kerr_t addState(const KVariant& value, PaintStateInfo::ImageType imageType, const char* imagePath);
    const KVariant& stateValue() const { return m_Value; }
    const PaintStateInfo& stateInfo() const { return m_State.info(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    KVariant m_Value;
    PaintStateCopy m_State;
};

}  // namespace UIWidgets

#endif
