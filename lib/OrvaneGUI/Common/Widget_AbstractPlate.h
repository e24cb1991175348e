// What the patch and port plates share: a button sized by its plate type,
// painted from a cached face that only model changes, presses and setters
// mark for redrawing, with press and disable veils, rounded-corner frame
// quarters, a jump mark and, on small plates, a four-step signal indicator
// that repaints its own 8 x 8 square without touching the cache. Slots 2 to
// 4 carry name, colour and icon texts. GUI thread only.
#ifndef ORVANEGUI_COMMON_WIDGET_ABSTRACTPLATE_H
#define ORVANEGUI_COMMON_WIDGET_ABSTRACTPLATE_H

#include <list>

#include <QByteArray>
#include <QColor>
#include <QPixmap>
#include <QRect>

#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "klib/KVariant.h"

namespace ORVANE {

class Widget_AbstractPlate : public UIWidgets::PAButton {
    Q_OBJECT
public:
    enum Type : int { TYPE_0 = 0, TYPE_1 = 1, TYPE_2 = 2, TYPE_3 = 3 };
    enum BackgroundType : int { BACKGROUND_MAIN = 0, BACKGROUND_POPUP = 1 };
    enum Corner : unsigned { CORNER_TOP_LEFT = 1, CORNER_TOP_RIGHT = 2, CORNER_BOTTOM_LEFT = 4, CORNER_BOTTOM_RIGHT = 8 };
    enum Slot : unsigned { SLOT_CATEGORY = 1, SLOT_NAME = 2, SLOT_COLOR = 3, SLOT_ICON = 4 };
    enum Indicator : int { INDICATOR_OFF = 0, INDICATOR_GREEN = 1, INDICATOR_YELLOW = 2, INDICATOR_RED = 3 };

    // One row per plate type (types 2 and 3 share the last). The category
    // rectangle is as wide as the plate, the name rectangle the plate less
    // the inset each side; both are 4 pixels taller than their line.
    struct Profile {
        int width, height;
        int barX, barY;
        int categoryX, categoryY, categoryLine;
        unsigned categoryFont;
        int nameInset, nameTop, nameLine;
        unsigned nameFont;
    };
    static const Profile profiles[3];
    static const QRect kIndicatorRect;
    static const QPoint kJumpMarkPoint;

    ~Widget_AbstractPlate() override;

    // Type 1 is a push button, 0, 2 and 3 toggles, anything else a push button.
    static ButtonType getButtonType(int type);
    // Plates keep the button type their plate type gave them: 0x80000000.
    kerr_t setButtonType(ButtonType type) override;

    Type plateType() const { return (Type)m_Type; }
    BackgroundType backgroundType() const { return m_Background; }
    unsigned roundedCorner() const { return m_RoundedCorner; }
    bool jumpMark() const { return m_JumpMark; }
    const QByteArray& imagePath() const { return m_ImagePath; }
    unsigned fontId() const { return m_FontId; }
    const Profile& profile() const;
    QRect nameRect() const;

    kerr_t setSize();
    kerr_t refreshCache();
    kerr_t setRoundedCorner(unsigned mask);
    kerr_t setJumpMark(bool on);

    virtual KVariant getColor() const;
    virtual KVariant getIcon() const;
    virtual KVariant getName() const = 0;
    virtual kerr_t attachModel() = 0;
    virtual QColor getTextColor() const = 0;
    virtual bool getStrikeOut() const = 0;

    // 0, or 0x80000000 when the accessor cannot be allocated.
    virtual kerr_t updateMeterAccessor() = 0;
    kerr_t updateSignalIndicator();
    bool hasSignalIndicator() const { return m_Accessor != nullptr; }
    const Widget_Meter::OrvaneMeterAccessor* meterAccessor() const { return m_Accessor; }
    int getSignalIndicatorValue() const;
    bool isWithinSignalIndicatorArea(const QRegion& region) const;
    // The first call adds the four indicator images (loaded at once) and
    // answers the OR of the results; later calls do nothing and answer 0.
    static kerr_t registerSignalIndicatorImage();
    // A stable copy of an image path, kept for the plate's lifetime.
    const char* getImageName(const QString& path);

    // The name as drawn: elided with ".." to the name rectangle, centred
    // when it fits and left-aligned when cut.
    QString drawnName(unsigned* alignment) const;
    virtual QString nameText() const = 0;

    // The face into any painter (the cache, a test device).
    virtual void paintContents(QPainter& painter) = 0;
    unsigned contentPaints() const { return m_ContentPaints; }
    bool cacheDirty() const { return m_CacheDirty; }

    // The meter kind, point and index that feed an indicator for a source;
    // false for a category without meters.
    static bool meterSourceOf(const PatchValue& source, unsigned& kind, unsigned& point, unsigned& index);

protected:
    Widget_AbstractPlate(QWidget* parent, Type type, unsigned roundedCorner, BackgroundType background,
                         bool jumpMark, const char* imagePath, int fontId);

    // The paint states of the plate's button type, after the source is set.
    void addPlateStates();
    // Replaces the accessor; null deletes it. 0x80000000 when none can be made.
    kerr_t replaceAccessor(bool wanted, unsigned kind, unsigned point, unsigned index);
    void markAndRepaint();
    void sourceChanged();
    QString suffix() const;
    static QString variantText(const KVariant& value);
    bool isExpansion() const { return m_Type == TYPE_2 || m_Type == TYPE_3; }

    void drawBackground(QPainter& painter);
    void drawVeil(QPainter& painter);
    void drawName(QPainter& painter);
    void drawJumpMark(QPainter& painter);
    void drawFrame(QPainter& painter);
    void drawIndicator(QPainter& painter);
    // Below the state image, a type-3 patch plate adds its port mark.
    virtual void drawBackgroundMark(QPainter&) {}
    void countContentPaint() { ++m_ContentPaints; }

    kerr_t pressedEvent(unsigned source) override;
    kerr_t releasedEvent(unsigned source) override;
    kerr_t cancelledEvent() override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    void paintEvent(QPaintEvent* e) override;
    // The disabled veil lives in the cache.
    void changeEvent(QEvent* e) override;

private:
    std::list<QByteArray> m_ImageNames;
    int m_Type;
    BackgroundType m_Background;
    unsigned m_RoundedCorner;
    bool m_JumpMark;
    QByteArray m_ImagePath;
    unsigned m_FontId;
    QPixmap* m_Cache = nullptr;
    bool m_CacheDirty = true;
    int m_LastState = -1;
    Widget_Meter::OrvaneMeterAccessor* m_Accessor = nullptr;
    unsigned m_ContentPaints = 0;
};

}  // namespace ORVANE

#endif
