// The base of every module thumbnail: a push button that shows one
// processing block of a channel inside a channel bar, a channel view or the
// selected-channel screen. It keeps the channel and the container type,
// draws the focus and selected frames (blinking while selected, with
// optionally rounded corners) or leaves them to the channel view, caches the
// painted body, repaints only the meter when only the meter changed, and
// opens the module's page when its container decides a press means open.
// The module-specific thumbnails derive from it; the channel bar places a
// plain one where a module has no thumbnail of its own.
#ifndef ORVANEGUI_COMMON_WIDGET_ABSTRACTMODULETHUMB_H
#define ORVANEGUI_COMMON_WIDGET_ABSTRACTMODULETHUMB_H

#include <stdint.h>

#include <QMap>
#include <QRegion>
#include <QString>
#include <QTimeLine>
#include <QVariant>
#include <vector>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Common/CachedPicture.h"
#include "UI/GUIWidget/gui_PAButton.h"

class QPixmap;

namespace UIWidgets {
class GUISystem;
}

namespace ORVANE {

class Widget_AbstractModuleThumb : public UIWidgets::PAButton {
    Q_OBJECT
public:
    enum THUMBNAIL_TYPE : uint32_t {
        THUMBNAIL_TYPE_CH_BAR = 0,   // draws its own frame, may cache
        THUMBNAIL_TYPE_CH_VIEW = 1,  // the view draws the frame; no cache
        THUMBNAIL_TYPE_SEL_CH = 2,
    };
    static constexpr int kWidth = 97;

    Widget_AbstractModuleThumb(QWidget* parent, unsigned int moduleIndex);
    ~Widget_AbstractModuleThumb() override;

    virtual kerr_t setChInfo(const OrvaneChInfo& channel);
    const OrvaneChInfo& chInfo() const { return m_Channel; }
    // 0x80000000 without a cache.
    virtual kerr_t refreshCache();
    virtual kerr_t refreshConditions();

    // What a picture was drawn from: slot values, parameter kinds and
    // expressions, geometry, and what a class adds of its own state. Equal
    // states draw equal pictures over an unchanged background.
    struct DrawnState {
        std::vector<KVariant> values;
        std::vector<quintptr> words;
        QString text;
        bool operator==(const DrawnState& o) const;
    };
    // False for a thumbnail whose picture follows more than it can state
    // (those redraw on every refresh).
    virtual bool drawnState(DrawnState& state) const;
    // For an owner whose background did not change: redraws (or repaints,
    // without a cache) only when the state differs from the one last drawn.
    // 1 when it asked for a redraw, 0 when the picture stands.
    virtual int refreshPictureIfDrawnChanged();
    // For a thumbnail shown again with the bindings it had before it was
    // hidden: the picture stands when no report came meanwhile and it did
    // not move, else as refreshPictureIfDrawnChanged.
    virtual int refreshPictureAfterHiding();
    // The cache redrawn, or without one the widget repainted.
    void refreshPicture();
    // Set by an owner that, after setChInfo, rebinds the thumbnail's tree
    // and redraws the pictures that changed (all of them when it changes
    // their background): setChInfo then neither rebinds what the owner will
    // nor repaints.
    void setOwnerRebinds(bool on) { m_OwnerRebinds = on; }
    bool ownerRebinds() const { return m_OwnerRebinds; }
    // Repaints when the focus or selected frame on screen is not the one the
    // thumbnail now has.
    void refreshFrame();
    // Whether a paint now would draw what the last paint drew, as far as
    // the thumbnail knows without reading its values, its frame aside: no
    // redraw of its cache pending, no blink running.
    virtual bool standsAsPainted() const;
    // The frame the thumbnail has now: 0 none, 1 selected, 2 focus.
    int frameNow() const;
    // Whether its show event reads its conditions again (a bar taken out of
    // hiding need not do it before).
    virtual bool refreshesConditionsOnShow() const { return false; }
    virtual kerr_t setSelected(bool on);
    bool isSelected() const { return m_Selected; }
    virtual kerr_t setThumbnailType(THUMBNAIL_TYPE type);
    THUMBNAIL_TYPE thumbnailType() const { return m_ThumbType; }
    // Whether the thumbnail takes the focus frame before it opens its page.
    virtual bool canFocus() const { return m_CanFocus; }
    using QWidget::setFocus;
    virtual kerr_t setFocus();
    virtual bool hasFocus() const { return QWidget::hasFocus(); }
    virtual kerr_t clearFocusWithChildren();
    virtual kerr_t setViewOptions(const QMap<QString, QVariant>& options);
    const QMap<QString, QVariant>& viewOptions() const { return m_ViewOptions; }
    // Whether a repaint region is exactly the meter's, so only it is drawn.
    virtual bool isExactMatchMeter(const QRegion& region);
    virtual kerr_t updateMeter();
    // Posts the module page's opening with the overview's bar scroll as
    // "_ScrollVertical"; 0x80000000 without a view name or GUI root.
    virtual kerr_t openView();
    // Posts the opening of a module page (the thumbnails' and the panels'):
    // 0x80000000 for an empty name or without an object "GUISystem" below
    // the application.
    static kerr_t sendModuleOpenView(const QString& viewName, const QMap<QString, QVariant>& options);
    // The object "GUISystem" below the application; null when none.
    static UIWidgets::GUISystem* guiSystem();
    virtual kerr_t paintMeter(QPainter& painter);
    virtual kerr_t paintBody(QPainter& painter);
    // 0x80000000 when the corner image is missing (nothing drawn). The frame
    // is composed once for each size, kind and set of corners, and kept.
    virtual kerr_t paintThumbnailFrame(QPainter& painter);
    // The kept frames let go: each is composed again on its next paint.
    static void dropKeptFrames();

    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;

    bool isChViewMode() const { return m_ThumbType == THUMBNAIL_TYPE_CH_VIEW; }
    kerr_t setEnableBlink(bool on);
    bool blinkEnabled() const { return m_BlinkEnabled; }
    kerr_t blinkFrame(bool on);
    // Where the blinking frame lies, which alone a step of the blink
    // repaints (empty: the whole thumbnail).
    void setBlinkArea(const QRegion& area) { m_BlinkArea = area; }
    QTimeLine& blinkTimeLine() { return m_BlinkTimeLine; }
    // Bits: 1 top-left, 2 top-right, 4 bottom-left, 8 bottom-right.
    kerr_t setRoundedCorner(unsigned int corners);
    unsigned roundedCorner() const { return m_RoundedCorner; }
    // The corners are drawn into the cache. A bar moved between the ends of
    // a page trades them back and forth: the picture drawn with the corners
    // it gives up is kept, and taken back when they return while nothing
    // else changed (any refreshCache drops it); else the cache is redrawn.
    kerr_t changeCachedCorners(unsigned int corners);
    // A cache of the widget's present size; 0x80000000 when it cannot be
    // allocated.
    kerr_t setEnableCache(bool on);
    bool hasCache() const { return m_Cache != nullptr; }
    // 1.0 down to 0.3 and back while the blink runs; 0.95 and above read 1.0.
    double frameOpacity() const;
    kerr_t paintChViewThumbnailFrame(QPainter& painter);
    unsigned int moduleIndex() const { return m_ModuleIndex; }
    const QString& viewName() const { return m_ViewName; }
    // Plain thumbnails take the focus frame when told.
    void setCanFocus(bool on) { m_CanFocus = on; }
    // How often openView was asked.
    int openCount() const { return m_Opens; }

signals:
    void refreshFocus(uint8_t factor);
    void paintBackground(ORVANE::Widget_AbstractModuleThumb& thumb, QPainter& painter);
    void paintFocusFrameEvent(ORVANE::Widget_AbstractModuleThumb& thumb, QPainter& painter);
    void paintSelectFrameEvent(ORVANE::Widget_AbstractModuleThumb& thumb, QPainter& painter);

public slots:
    void updateBlink();

protected:
    void paintEvent(QPaintEvent* e) override;
    // A focus change repaints only a frame it changes (the focus frame over
    // a selected one, or none): with the blink held nothing else would.
    void focusInEvent(QFocusEvent*) override { refreshFrame(); }
    void focusOutEvent(QFocusEvent*) override { refreshFrame(); }

    OrvaneChInfo m_Channel;
    QPixmap* m_Cache = nullptr;
    THUMBNAIL_TYPE m_ThumbType = THUMBNAIL_TYPE_CH_BAR;
    unsigned int m_ModuleIndex;
    bool m_CacheDirty = true;
    bool m_Selected = false;
    QTimeLine m_BlinkTimeLine;
    // The slots, geometry and corners of a drawn state; false when a slot is
    // bound to a node, whose values it cannot hold.
    bool slotsDrawnState(DrawnState& state) const;
    // The state emptied down to the geometry and corners.
    void geometryDrawnState(DrawnState& state) const;
    // Appends what the child widgets draw over the body: whether each shows,
    // its enabling and slots, a label's text and look, a button's state and
    // title. Only a thumbnail without a cache can state them: a child's own
    // repaint paints the body under it too, a paint of part of the widget,
    // which drops the state. With a cache, with a shown child that paints
    // opaque (its repaint passes the thumbnail by) or with a slot bound to a
    // node, false.
    bool childrenDrawnState(DrawnState& state) const;
    // The state of the picture paintBody has just drawn: a class that read
    // its values there may state them without reading them again.
    virtual bool paintedState(DrawnState& state) const { return drawnState(state); }
    QString m_ViewName;
    QMap<QString, QVariant> m_ViewOptions;
    unsigned m_RoundedCorner = 0;
    bool m_BlinkEnabled = true;
    QRegion m_BlinkArea;
    // The frame opacity the blink last asked a repaint for.
    double m_BlinkOpacityAsked = -1.0;

private:
    CornerPictures m_OtherCorners;
    bool m_CanFocus = false;
    int m_Opens = 0;
    DrawnState m_DrawnState;
    bool m_HasDrawnState = false;
    bool m_OwnerRebinds = false;
    int m_FramePainted = -1;  // frame on screen: 0 none, 1 selected, 2 focus, -1 unknown
};

}  // namespace ORVANE

#endif
