// The picture a module panel showed last, for a panel that comes and goes
// with the kind of the selected channel (the gate of an input, the graphic
// EQ of a bus). Shown again with everything it draws as it stood, the panel
// draws that picture in one step instead of painting its parts.
//
// The picture follows the screen: an overlay on top of the panel, the last
// of its parts to paint, copies every painted region into it. Qt may paint a
// dirty opaque part alone, without the overlay: the picture is then dropped,
// to be taken again at the next whole paint. The first
// paint after the panel is shown draws from it only when, since the last
// paint, no part had an event that may change its look, the channel is the
// same, and every part stands as it stood when that paint began: shown or
// hidden, geometry, enabled, focus, title, and each slot's binding, kind,
// expression and value. Hidden parts hear no reports, so a value changed
// while the panel was away is found there. A value written before that
// paint and reported after it is not: the panel must say that what its
// parts cached on reports matches what their slots hold now. A part bound to a node draws
// what the state cannot hold: such a panel always paints, unless its owner
// says that its nodes only tell it of changes that its parts' own slots
// hold.
//
// Owned by the panel (a child object). GUI thread only.
#ifndef ORVANEGUI_COMMON_SELCHMODULE_PANELPICTURE_H
#define ORVANEGUI_COMMON_SELCHMODULE_PANELPICTURE_H

#include <stdint.h>

#include <QImage>
#include <QObject>
#include <QRegion>
#include <QSet>
#include <QVector>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"

namespace ORVANE {

class Widget_SelChModuleAbstract;

class PanelPicture : public QObject {
    Q_OBJECT
public:
    PanelPicture(Widget_SelChModuleAbstract& panel, bool nodesHeldByParts);
    ~PanelPicture() override;

    bool hasPicture() const { return !m_Picture.isNull(); }
    // Whether the panel, pointed at `channel`, draws what its picture holds:
    // it then needs no rebinding either, as nothing it shows has changed.
    bool standsAsDrawn(const OrvaneChInfo& channel) const;
    // standsAsDrawn() for a panel being shown again: when it stands as
    // drawn, its next paint draws the picture alone. Until then the overlay
    // covers the panel as an opaque widget, so that neither the panel, its
    // parts nor what lies beneath paint there; an event that may change a
    // part's look ends that.
    bool drawsPictureWhenShown(const OrvaneChInfo& channel);
    // How often the panel was drawn from its picture (for tests).
    unsigned int picturePaints() const { return m_PicturePaints; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    typedef Widget_AbstractModuleThumb::DrawnState State;

    void watch(QObject* part);
    void lookChanged() {
        ++m_LookSerial;
        endPromise();
    }
    // False when a part is bound to a node.
    bool drawnState(State& state) const;
    const QVector<QWidget*>& parts() const;
    void beginPaint();
    void paintOverlay(QWidget& overlay, const QRegion& region);
    // The overlay stops covering the panel: the parts paint themselves.
    void endPromise();
    // The reports the parts heard, summed: with no look event either, the
    // parts stand as they stood since this sum was taken.
    uint64_t reportsHeard() const;

    Widget_SelChModuleAbstract& m_Panel;
    const bool m_NodesHeldByParts;
    QWidget* m_Overlay = nullptr;
    mutable QVector<QWidget*> m_Parts;  // the panel and its parts but the overlay
    mutable bool m_PartsKnown = false;
    QImage m_Picture;
    QSet<QObject*> m_Swallowed;  // parts whose paint the picture took this time
    QRegion m_PaintedParts;  // painted by the parts since the overlay last painted
    uint64_t m_LookSerial = 1;
    uint64_t m_PictureSerial = 0;
    State m_State;  // as the last paint began
    bool m_StateKnown = false;
    OrvaneChInfo m_Channel{-1, -1, false};
    bool m_Armed = false;        // shown again, nothing painted since
    bool m_Painting = false;     // a paint began and the overlay is still to paint
    bool m_FromPicture = false;  // this paint draws the picture
    bool m_Stale = false;        // a part painted alone before the picture
    bool m_Promised = false;     // the overlay covers the panel for its next paint
    uint64_t m_PromisedReports = 0;
    unsigned int m_PicturePaints = 0;
};

}  // namespace ORVANE

#endif
