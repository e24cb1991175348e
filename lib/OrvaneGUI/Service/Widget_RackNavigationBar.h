// The effect rack overview's navigation bar: a vertical, scrolling column of
// thumbnails, one per rack unit (two effect units, six insert-effect units,
// nine graphic-EQ units). Releasing a thumbnail selects it alone and tells
// selectedThumb. GUI thread only.
#ifndef ORVANEGUI_SERVICE_WIDGET_RACKNAVIGATIONBAR_H
#define ORVANEGUI_SERVICE_WIDGET_RACKNAVIGATIONBAR_H

#include "OrvaneGUI/ModuleType.h"
#include "UI/GUISystem/gui_PAWidget.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_AbstractModuleThumb;

class Widget_RackNavigationBar : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    struct RackUnit {
        ModuleType type;
        const char* name;
        unsigned index;
    };
    static const RackUnit kRackUnits[17];
    static constexpr unsigned kGridSize = 55;

    explicit Widget_RackNavigationBar(QWidget* parent);

    static Widget_AbstractModuleThumb* createThumbnail(QWidget* parent, ModuleType type, const char* name,
                                                       unsigned index);
    void setClickable(bool on);
    int offsetValue() const { return m_thumbnailScrollArea.offsetValue(); }
    UIWidgets::PAScrollArea& scrollArea() { return m_thumbnailScrollArea; }
    UIWidgets::PAWidget* content() const { return m_content; }

signals:
    void selectedThumb(Widget_AbstractModuleThumb* pThumb);

public slots:
    void setOffsetValue(int32_t value) { m_thumbnailScrollArea.setOffsetValue(value); }
    void paintBase(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void pressedThumb(UIWidgets::PAButton* pButton);

private:
    UIWidgets::PAScrollArea m_thumbnailScrollArea;
    UIWidgets::PAWidget* m_content = nullptr;
};

}  // namespace ORVANE

#endif
