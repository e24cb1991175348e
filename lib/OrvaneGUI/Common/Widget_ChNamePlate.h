// A channel's name plate: a button showing the channel's colour bar, icon,
// name-ID and name from its label parameters, sized by its plate type. Type
// 2 carries a pan (or balance) slider and a focus/jump mark. The face is
// painted into a cached image that parameter changes mark for redrawing.
#ifndef ORVANEGUI_COMMON_WIDGET_CHNAMEPLATE_H
#define ORVANEGUI_COMMON_WIDGET_CHNAMEPLATE_H

#include <list>

#include <QByteArray>
#include <QPixmap>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Common/CachedPicture.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "klib/KVariant.h"

namespace ORVANE {

class Widget_Slider;

class Widget_ChNamePlate : public UIWidgets::PAButton {
    Q_OBJECT
public:
    enum Type : int { TYPE_0 = 0, TYPE_1 = 1, TYPE_2 = 2, TYPE_3 = 3, TYPE_4 = 4 };
    // 0 main, 1 popup.
    enum BackgroundType : int { BACKGROUND_MAIN = 0, BACKGROUND_POPUP = 1 };
    enum Corner : unsigned { CORNER_TOP_LEFT = 1, CORNER_TOP_RIGHT = 2, CORNER_BOTTOM_LEFT = 4, CORNER_BOTTOM_RIGHT = 8 };
    enum Slot : unsigned { SLOT_CATEGORY = 1, SLOT_NAME = 2, SLOT_COLOR = 3, SLOT_ICON = 4, SLOT_RELATION = 5 };
    enum Profile : int {
        PROFILE_WIDTH,
        PROFILE_HEIGHT,
        PROFILE_COLOR_BAR_X,
        PROFILE_COLOR_BAR_Y,
        PROFILE_TEXT_MARGIN,
        PROFILE_CATEGORY_TOP,
        PROFILE_ICON_X,
        PROFILE_ICON_Y,
        PROFILE_NAME_TOP,
        PROFILE_CATEGORY_FONT,
        PROFILE_CATEGORY_HEIGHT,
        PROFILE_NAME_FONT,
        PROFILE_NAME_HEIGHT,
        PROFILE_NUM,
    };
    static const int profiles[5][PROFILE_NUM];

    static const char* const pMonitorName;
    static const char* const pMonitorColor;
    static const char* const pMonitorIcon;
    static const char* const pMasterName;
    static const char* const pMasterColor;
    static const char* const pMasterIcon;

    Widget_ChNamePlate(QWidget* parent, const OrvaneChInfo& channel, Type type, unsigned roundedCorner,
                       BackgroundType background, bool jumpMark, const char* imagePath, int scrollWaitTime);
    ~Widget_ChNamePlate() override;

    // The plate's size for a type (types outside 0 to 4 take type 0's).
    static QSize plateSize(Type type);
    static ButtonType getButtonType(Type type);
    // Plates keep their button type: 0x80000000.
    kerr_t setButtonType(ButtonType type) override;

    const OrvaneChInfo& channel() const { return m_Channel; }
    Type plateType() const { return m_Type; }
    unsigned roundedCorner() const { return m_RoundedCorner; }
    BackgroundType backgroundType() const { return m_Background; }
    bool jumpMark() const { return m_JumpMark; }
    const QByteArray& imagePath() const { return m_ImagePath; }
    Widget_Slider* panWidget() const { return m_Pan; }
    bool lrBundleMode() const { return m_LRBundle; }

    kerr_t setSize();
    kerr_t setChInfo(const OrvaneChInfo& channel);
    virtual kerr_t attachModel();
    virtual KVariant getName() const;
    virtual KVariant getColor() const;
    virtual KVariant getIcon() const;
    QColor getTextColor() const;
    bool isStereoCh() const;
    kerr_t setPanEnabled(bool on);
    kerr_t setPanBalanceVisible();
    virtual kerr_t visiblePanWidget(const ModelFramework::IModelData& data);
    kerr_t setPanWidget();
    kerr_t refreshConditions();
    kerr_t refreshCache();
    // What the face is drawn from now: equal keys draw equal faces. The
    // local key is the part that follows no parameter.
    QString drawnKey() const;
    QString localKey() const;
    // Marks the cache only when the face would differ from the one it keeps;
    // 1 when marked.
    int refreshCacheIfDrawnChanged();
    // The same for a plate shown again on the channel it had before it was
    // hidden: when no report came meanwhile only the local key is compared.
    int refreshCacheAfterHiding();
    bool hasFocus() const;
    kerr_t setFocus();
    kerr_t setRoundedCorner(unsigned corners);
    // The same for a plate moved between the ends of a page: the picture drawn
    // with the corners it gives up is kept and comes back with them, unless
    // anything else marked the cache in between.
    kerr_t changeCachedCorners(unsigned corners);
    kerr_t setJumpMark(bool on);
    kerr_t setLRBundleMode(bool on);
    // A pointer to the plate's own copy of name, valid for its lifetime.
    const char* getImageName(const QString& name);

    // What the face shows now (also what paintContents draws).
    QString colorBarImage() const;  // empty: no colour bar
    QString categoryText() const;
    QString nameText() const;
    // The name as drawn: elided with ".." to the row, and its alignment.
    QString drawnName(unsigned* alignment) const;
    QRect nameRect() const;

    // The face into any painter (the cache, a test device).
    void paintContents(QPainter& painter);
    unsigned contentPaints() const { return m_ContentPaints; }
    bool cacheRedrawMark() const { return m_CacheDirty; }

public slots:
    void panFocusEvent(UIWidgets::PAWidget* widget, QFocusEvent& event, bool& returnConsumed);

protected:
    virtual kerr_t createPanWidget();
    kerr_t pressedEvent(unsigned source) override;
    kerr_t releasedEvent(unsigned source) override;
    kerr_t cancelledEvent() override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

    void drawBackgroud(QPainter& painter);
    void drawColorBar(QPainter& painter);
    void drawIcon(QPainter& painter);
    void drawCategory(QPainter& painter);
    void drawName(QPainter& painter);
    void drawJumpMark(QPainter& painter);
    void drawFrame(QPainter& painter);
    void drawPixmap(QPainter& painter, const QRect& rect, const QPixmap& pixmap);
    void drawPan(QPainter&) {}

private:
    const int* profile() const;
    QString suffix() const;
    QString slotText(unsigned slot) const;
    bool panShown() const;
    void markAndRepaint();
    bool relationBound() const;
    void applyRelationVisibility();

    std::list<QByteArray> m_ImageNames;
    OrvaneChInfo m_Channel;
    Type m_Type;
    Widget_Slider* m_Pan = nullptr;
    bool m_PanVisible = false;
    unsigned m_RoundedCorner;
    BackgroundType m_Background;
    bool m_JumpMark;
    QByteArray m_ImagePath;  // owned copy: the record's text may be temporary
    QPixmap* m_Cache = nullptr;
    bool m_CacheDirty = true;
    CornerPictures m_OtherCorners;
    int m_LastState = -1;
    bool m_LRBundle = false;
    QString m_DrawnKey;  // of the face in the cache; empty when unknown
    QString m_DrawnLocalKey;
    unsigned m_ContentPaints = 0;
};

}  // namespace ORVANE

#endif
