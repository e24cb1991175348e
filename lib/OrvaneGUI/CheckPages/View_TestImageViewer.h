// The picture test page of the console: the PNG and JPEG files of the
// folder "Images" below the current directory, full-screen and one at a
// time; a touch on the right half shows the next, on the left half the
// previous one, and the invisible key in the top-right corner closes
// "LayerHelp". Without pictures the page names the folder it searched.
// GUI thread only.
#ifndef ORVANEGUI_CHECKPAGES_VIEW_TESTIMAGEVIEWER_H
#define ORVANEGUI_CHECKPAGES_VIEW_TESTIMAGEVIEWER_H

#include <QPixmap>
#include <QStringList>

#include "UI/GUISystem/gui_View.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class View_TestImageViewer : public UIWidgets::View {
    Q_OBJECT
public:
    View_TestImageViewer(UIWidgets::ViewInfo& info, QWidget* parent);

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    // Steps the index by step (0 keeps it, both ends wrap) and loads that
    // file again; a file that does not decode leaves no picture. 0, or
    // 0x80000000 without pictures (nothing changes).
    kerr_t loadImage(int step);

    // The absolute paths found at construction, by name.
    const QStringList& imageFiles() const { return m_Files; }
    int currentIndex() const { return m_Index; }
    const QPixmap& currentImage() const { return m_Image; }
    UIWidgets::PAButton* closeButton() const { return m_Close; }

public slots:
    void paintButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void pressButton(UIWidgets::PAButton* pButton);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QStringList m_Files;
    QPixmap m_Image;
    int m_Index = 0;
    UIWidgets::PAButton* m_Close = nullptr;
};

}  // namespace ORVANE

#endif
