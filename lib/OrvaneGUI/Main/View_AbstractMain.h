// The bases of the views of the console's main area. A main view follows
// the console's selected channel (its m_chInfo is always a copy of it), can
// be opened on a channel with a change factor, hides its pull-down menus
// when the channel changes and tidies the neighbouring layers when a
// bookmark key opens it. A navigation view (the strip left of the
// selected-channel pages) also expands "#SEL_CH" for its widgets and, unlike
// the other console views, leaves a shown context menu open when it closes.
// GUI thread only.
#ifndef ORVANEGUI_MAIN_VIEW_ABSTRACTMAIN_H
#define ORVANEGUI_MAIN_VIEW_ABSTRACTMAIN_H

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/OrvaneView.h"

namespace ORVANE {

class View_AbstractMain : public OrvaneView {
    Q_OBJECT
public:
    static const char kSelectedChAddress[];
    static const char kServicesTabAddress[];

    View_AbstractMain(UIWidgets::ViewInfo& info, QWidget* parent);

    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventOpened() override;
    kerr_t eventClose() override;
    kerr_t eventClosed() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;

    // Takes the channel from slot 0; nothing changes without its model. 0.
    kerr_t updateSelChInfo();
    const OrvaneChInfo& chInfo() const { return m_chInfo; }

    // The packed identity's channel (the constructor's rule leaves an
    // invalid word unset).
    static OrvaneChInfo chInfoFromData(unsigned int packed) { return OrvaneChInfo(packed); }
    static OrvaneChInfo invalidChInfo() { return OrvaneChInfo(-1, -1, false); }

protected:
    // Slot 0's part of modelValueChanged without the repaint of the whole
    // view: the channel taken, pull-downs of the previous one closed.
    void followSelectedChannel();
    // "#SEL_CH" replaced by the channel's address text (kind 0); true.
    bool expandSelCh(QString& address) const;
    // The "_CommandType" of a "_MenuCommand" notification; empty for others.
    static QString menuCommandOf(const UIWidgets::ViewOptions& options);
    // After the context menu's state changed: in the editor the editor's
    // menu hears of the active view when it is this one (0 when an active
    // view was found, else 0x80000000); on the console the shown menu is
    // refreshed unless skipRefresh.
    kerr_t announceMenuChange(bool skipRefresh);

    OrvaneChInfo m_chInfo;
};

class View_AbstractNavigation : public View_AbstractMain {
    Q_OBJECT
public:
    View_AbstractNavigation(UIWidgets::ViewInfo& info, QWidget* parent);

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    // RES_NONE; a context menu shown beside the strip stays open.
    kerr_t eventClose() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
};

}  // namespace ORVANE

#endif
