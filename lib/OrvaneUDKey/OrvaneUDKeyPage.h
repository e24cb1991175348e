// The keys that act on the screen rather than on the mix: a bookmarked page,
// the context menu, closing the top popup, the insert-active question and
// the tutorial. Page requests are posted to the GUI root, looked up anew by
// every operation. GUI thread only.
#ifndef ORVANEUDKEY_ORVANEUDKEYPAGE_H
#define ORVANEUDKEY_ORVANEUDKEYPAGE_H

#include <QMap>
#include <QString>
#include <QVariant>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneUDKey/OrvaneUDKey.h"

namespace ORVANE {

// A hold stores the page shown (its bookmark text in Option; sub id 1 also
// the selected channel of a channel page in Parameter2); a short press
// opens it again. Lit while Option holds a readable bookmark.
class OrvaneUDKeyBookmark : public OrvaneUDKey {
public:
    OrvaneUDKeyBookmark(const UIWidgets::PanelId& id, unsigned int subId)
        : OrvaneUDKey(id, subId), m_WithChannel(subId != 0) {}

    kerr_t initialize() override;
    void dataChanged(const ModelFramework::IModelData& data, unsigned int reason) override;
    kerr_t press() override;
    kerr_t hold() override;
    kerr_t release() override;
    kerr_t updateLED() override;

    // A selected-channel module page or one of the views that show one
    // channel.
    static bool isChannelPage(const QString& viewName, const QMap<QString, QVariant>& options);
    // Keeps the options a bookmarkable page makes: a bookmark comes from
    // stored settings and projects, and may name anything.
    static void keepBookmarkOptions(QMap<QString, QVariant>& options);

    bool held() const { return m_Held; }

private:
    bool m_Held = false;
    bool m_WithChannel;
    OrvaneChInfo m_Channel;
    MMSFUNC::MMSAddress m_SelectedChannelAddress;
    MMSFUNC::MMSAddress m_ModuleAddress;
};

// Opens the context menu over the active view, or closes it; lit while it
// is shown (at the next update: the requests are posted).
class OrvaneUDKeyMenu : public OrvaneUDKey {
public:
    OrvaneUDKeyMenu(const UIWidgets::PanelId& id, unsigned int subId) : OrvaneUDKey(id, subId) {}
    kerr_t initialize() override { return 0; }
    kerr_t press() override;
    // 0x80000000 (nothing written) without the GUI root or its menu layer.
    kerr_t updateLED() override;
};

// Closes the top-most popup; pattern 4 while held.
class OrvaneUDKeyClosePopup : public OrvaneUDKey {
public:
    OrvaneUDKeyClosePopup(const UIWidgets::PanelId& id, unsigned int subId) : OrvaneUDKey(id, subId) {}
    kerr_t initialize() override { return setLED(LED_OFF); }
    kerr_t press() override;
    kerr_t release() override { return setLED(LED_OFF); }
    kerr_t updateLED() override { return setLED(LED_OFF); }
};

// The first release asks whether to switch the insert-active state, the
// next (while the question is on top) confirms it; lit while it is on.
class OrvaneUDKeyInsert : public OrvaneUDKey {
public:
    OrvaneUDKeyInsert(const UIWidgets::PanelId& id, unsigned int subId) : OrvaneUDKey(id, subId) {}
    kerr_t initialize() override;
    // The LED follows the switch whoever changes it.
    void dataChanged(const ModelFramework::IModelData& data, unsigned int reason) override;
    kerr_t release() override;
    kerr_t updateLED() override;
};

// Opens the tutorial at the release (no assignment names it).
class OrvaneUDKeyHelp : public OrvaneUDKey {
public:
    OrvaneUDKeyHelp(const UIWidgets::PanelId& id, unsigned int subId) : OrvaneUDKey(id, subId) {}
    kerr_t initialize() override { return setLED(LED_OFF); }
    kerr_t release() override;
};

}  // namespace ORVANE

#endif
