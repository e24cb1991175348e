// The editor surface's channel name plate: a key drawn from images in five
// layers (background of its paint state, colour bar, icon, channel id and,
// on the wide plate, the name). The strip's plate (50 x 45) selects its
// channel when released and paints through a cache that is recomposed only
// when something it shows changed; the sends-on-fader plate (144 x 30) is a
// toggle. The user of the plate binds slot 0 and adds the paint states; the
// plate binds the channel's colour, icon and name in slots 1 to 3.
//
// GUI thread only.
#ifndef APP_EDITOR_WIDGET_EDITORCHNAMEPLATE_H
#define APP_EDITOR_WIDGET_EDITORCHNAMEPLATE_H

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "OrvaneCore/OrvaneChInfo.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"
#include "UI/GUIWidget/gui_PAButton.h"

class QPixmap;

namespace ORVANE {

class Widget_EditorChNamePlate : public UIWidgets::PAButton {
    Q_OBJECT
public:
    enum Type : int { TYPE_CH_STRIP = 0, TYPE_SENDS_ON_FADER = 1, TYPE_EMPTY = 2 };
    enum Slot : unsigned int { SLOT_COLOR = 1, SLOT_ICON = 2, SLOT_NAME = 3 };

    struct Profile {
        QSize size;
        QPoint iconPos;
        QPoint colorBarPos;
        QRect idRect;
        unsigned int idFont;
        QRect nameRect;  // x -1: not drawn
        unsigned int nameFont;
        const char* iconPathPrefix;
        const char* colorPathPrefix;
    };
    static const Profile m_profiles[3];

    Widget_EditorChNamePlate(QWidget* parent, const OrvaneChInfo& channel, Type type, int scrollWaitTime);
    ~Widget_EditorChNamePlate() override;

    static ButtonType getButtonType(Type type);
    // The plate's size; nothing for an empty plate or an unknown type.
    static QSize plateSize(Type type);

    const OrvaneChInfo& chInfo() const { return m_ChInfo; }
    Type plateType() const { return m_Type; }
    // Binds the new channel and repaints. 0.
    kerr_t setChInfo(const OrvaneChInfo& channel);
    // Binds slots 1 to 3 for the channel. 0.
    kerr_t attachModel();
    // Recomposes the plate at the next paint. 0.
    kerr_t refreshCache();
    // The refusal of every change after construction. 0x80000000.
    kerr_t setButtonType(ButtonType type) override;

    // The values of slots 2, 1 and 3; an empty text when unbound.
    KVariant getIcon() const;
    KVariant getColor() const;
    KVariant getChName() const;
    QColor getTextColor() const;
    unsigned int getTextAlignment() const;
    // The channel id as drawn ("1" for AUX 1 on a wide plate).
    QString chIdText() const;
    // The image path of the icon for the current state; empty for none.
    QString iconPath() const;
    // The image path of the colour bar; empty for category 0.
    QString colorBarPath() const;
    bool isDirty() const { return m_Dirty; }

    // The five layers into any painter. 0.
    kerr_t paintContents(QPainter& p);
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    kerr_t pressedEvent(unsigned source) override;
    kerr_t releasedEvent(unsigned source) override;
    kerr_t cancelledEvent() override;

private:
    void drawBackgroud(QPainter& p);
    void drawColorBar(QPainter& p);
    void drawIcon(QPainter& p);
    void drawChId(QPainter& p);
    void drawChName(QPainter& p);
    void markDirty();

    UIWidgets::ParameterAccessor m_Accessor;
    OrvaneChInfo m_ChInfo;
    Type m_Type;
    QPixmap* m_Cache = nullptr;
    bool m_Dirty = true;
};

}  // namespace ORVANE

#endif
