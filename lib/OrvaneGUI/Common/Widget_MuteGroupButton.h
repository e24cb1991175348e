// The key that stands for one mute group: the group's category text
// ("MUTE1" to "MUTE6", "Mute Safe") over the name of its mute master, in the
// toggle or the plate size, with chosen corners rounded so that a block of
// keys reads as one plate. The key keeps its on/off state itself; it reads
// only the master's name. Its picture is rendered once into a cache and
// copied from there until a change makes it stale. GUI thread only.
#ifndef ORVANEGUI_COMMON_WIDGET_MUTEGROUPBUTTON_H
#define ORVANEGUI_COMMON_WIDGET_MUTEGROUPBUTTON_H

#include <QByteArray>
#include <QList>
#include <QPixmap>

#include "UI/GUIWidget/gui_PAButton.h"

class QPainter;

namespace ORVANE {

class Widget_MuteGroupButton : public UIWidgets::PAButton {
    Q_OBJECT
public:
    enum Type : int { TYPE_TOGGLE = 0, TYPE_PLATE = 1 };
    enum BackgroundType : int { BACKGROUND_MAIN = 0, BACKGROUND_POPUP = 1 };
    enum Corner : unsigned {
        CORNER_TOP_LEFT = 1,
        CORNER_TOP_RIGHT = 2,
        CORNER_BOTTOM_LEFT = 4,
        CORNER_BOTTOM_RIGHT = 8,
    };
    enum Profile : int {
        PROFILE_WIDTH,
        PROFILE_HEIGHT,
        PROFILE_MARGIN,
        PROFILE_CATEGORY_TOP,
        PROFILE_CATEGORY_HEIGHT,
        PROFILE_CATEGORY_FONT,
        PROFILE_NAME_TOP,
        PROFILE_NAME_HEIGHT,
        PROFILE_NAME_FONT,
        PROFILE_NUM,
    };
    static const int profiles[2][PROFILE_NUM];
    // Slot 1: the mute master's name; "#SEL_GRP" is the group id.
    static const char kNameParameter[];
    static constexpr unsigned kMuteSafe = 6;

    // A kind other than TYPE_PLATE makes a toggle.
    Widget_MuteGroupButton(UIWidgets::PAWidget* parent, unsigned int groupId, Type type, unsigned int roundedCorner,
                           BackgroundType background, const char* imagePath, int fontId);
    ~Widget_MuteGroupButton() override;

    unsigned int groupId() const { return m_GroupId; }
    Type buttonKind() const { return m_Type; }
    unsigned int roundedCorner() const { return m_RoundedCorner; }
    // Shows another group: the name address is resolved again.
    kerr_t setGroupID(unsigned int groupId);
    kerr_t setRoundedCorner(unsigned int corners);
    // Renders again at the next paint; refresh() only repaints the cache.
    kerr_t refreshCache();
    kerr_t refresh();
    bool isCacheStale() const { return m_Stale; }
    kerr_t setSize();
    // The master's name for groups 0 to 5, else empty.
    QString getName() const;
    // "MUTE1" .. "MUTE6", "Mute Safe"; empty above.
    QString categoryText() const;
    QColor getTextColor() const;
    // The name as drawn: centred when it fits its row, else cut with ".."
    // and left-aligned.
    QString shownName(unsigned* alignment = nullptr) const;
    // The name kept for the key's life: the paint states point at it.
    const char* getImageName(const QString& name);
    // The drawing steps, in the order paintContents runs them.
    void drawBackgroud(QPainter& painter);
    void drawCategory(QPainter& painter);
    void drawName(QPainter& painter);
    void drawFrame(QPainter& painter);
    void drawPixmap(QPainter& painter);
    void paintContents(QPainter& painter);

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    kerr_t pressedEvent(unsigned source) override;
    kerr_t releasedEvent(unsigned source) override;
    kerr_t cancelledEvent() override;

private:
    const int* profile() const { return profiles[m_Type == TYPE_PLATE ? 1 : 0]; }

    unsigned int m_GroupId;
    Type m_Type;
    unsigned int m_RoundedCorner;
    BackgroundType m_Background;
    QByteArray m_ImagePath;
    QPixmap m_Cache;
    bool m_Stale = true;
    QList<QByteArray> m_ImageNames;
};

}  // namespace ORVANE

#endif
