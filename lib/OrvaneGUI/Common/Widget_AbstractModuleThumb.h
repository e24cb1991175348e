// A module thumbnail of a channel bar: a button that shows one processing
// block of a channel, can be selected and focused, opens its module page and
// lets its owner paint the background behind it. The module-specific
// thumbnails derive from it; until they exist the bar places these plain
// ones with the block's tag and height.
#ifndef ORVANEGUI_COMMON_WIDGET_ABSTRACTMODULETHUMB_H
#define ORVANEGUI_COMMON_WIDGET_ABSTRACTMODULETHUMB_H

#include <stdint.h>

#include "OrvaneCore/OrvaneChInfo.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

class Widget_ChNamePlate;

class Widget_AbstractModuleThumb : public UIWidgets::PAButton {
    Q_OBJECT
public:
    static constexpr int kWidth = 97;
    // The height of a plain thumbnail standing in for a module type.
    static int standInHeight(unsigned moduleType);

    Widget_AbstractModuleThumb(QWidget* parent, unsigned int type);

    virtual kerr_t setChInfo(const OrvaneChInfo& channel);
    const OrvaneChInfo& chInfo() const { return m_Channel; }
    virtual kerr_t refreshCache();
    virtual kerr_t refreshConditions();
    virtual kerr_t setSelected(bool on);
    bool isSelected() const { return m_Selected; }
    virtual bool canFocus() const { return m_CanFocus; }
    void setCanFocus(bool on) { m_CanFocus = on; }
    virtual kerr_t setFocus();
    virtual bool hasFocus() const { return m_Focused; }
    virtual kerr_t clearFocusWithChildren();
    virtual kerr_t updateMeter();
    virtual kerr_t openView();
    kerr_t setRoundedCorner(unsigned int corners);  // 1 left, 2 right, 3 both
    unsigned roundedCorner() const { return m_RoundedCorner; }
    kerr_t setEnableBlink(bool on);
    bool blinkEnabled() const { return m_Blink; }
    unsigned int thumbnailType() const { return m_ThumbType; }
    int openCount() const { return m_Opens; }

signals:
    void refreshFocus(uint8_t factor);
    void paintBackground(ORVANE::Widget_AbstractModuleThumb& thumb, QPainter& painter);

protected:
    void paintEvent(QPaintEvent* e) override;

    OrvaneChInfo m_Channel;
    unsigned int m_ThumbType;
    bool m_Selected = false;
    bool m_Focused = false;
    bool m_CanFocus = true;
    bool m_Blink = false;
    unsigned m_RoundedCorner = 0;
    int m_Opens = 0;
};

class Widget_ModuleThumbFader : public Widget_AbstractModuleThumb {
    Q_OBJECT
public:
    static constexpr int thumbnailHeight = 403;
    explicit Widget_ModuleThumbFader(QWidget* parent);
};

// The bar's name-plate thumbnail: a type-2 name plate of the channel.
class Widget_ModuleThumbChNamePlate : public Widget_AbstractModuleThumb {
    Q_OBJECT
public:
    explicit Widget_ModuleThumbChNamePlate(QWidget* parent);
    kerr_t setChInfo(const OrvaneChInfo& channel) override;
    kerr_t refreshCache() override;
    kerr_t refreshConditions() override;
    Widget_ChNamePlate* namePlate() const { return m_Plate; }

private:
    Widget_ChNamePlate* m_Plate = nullptr;
};

}  // namespace ORVANE

#endif
