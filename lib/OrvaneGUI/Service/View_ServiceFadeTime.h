// The scene fade-time page: a grid of channel plates, one per channel or
// stereo pair of the console's fixed channel set, each switching whether
// that channel takes part in the scene fade, plus "All ON" and "All OFF" in
// its context menu. The plates edit the fade-time working parameters; the
// scene list model copies them into and out of scenes. When a scene is
// about to be stored the plates show the live names and links; when a
// stored scene is edited they show the names, colours, icons and pairs that
// scene stored, read from a copy of its data owned by the page while it is
// open. GUI thread only.
#ifndef ORVANEGUI_SERVICE_VIEW_SERVICEFADETIME_H
#define ORVANEGUI_SERVICE_VIEW_SERVICEFADETIME_H

#include <QVector>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/mmsf_ListItemHandle.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneGUI/Common/SceneItemCacheList.h"
#include "OrvaneGUI/OrvaneView.h"

namespace MMSFUNC {
class FieldCache;
}

namespace UIWidgets {
class PABase;
class PAButton;
class PAScrollArea;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_ChNamePlate;
class Widget_ScrollBar;

class View_ServiceFadeTime : public OrvaneView {
    Q_OBJECT
public:
    struct ChannelCell {
        int32_t category;
        int32_t id;
    };
    static constexpr int kRows = 5;
    static constexpr int kColumns = 8;
    // A cell without a plate.
    static constexpr int32_t kEmptyCategory = 17;
    static const ChannelCell channelButtonTable[kRows][kColumns];
    static const OrvaneContextMenuItemData menuTable[];
    enum TagEnum : unsigned int { TAG_SCROLL_BAR = 1, TAG_CONTENT = 2 };
    enum MenuIndexEnum : unsigned int { MENU_ALL_ON = 0, MENU_ALL_OFF = 1 };
    // The working switch of a channel; %0 is its node and index.
    static const char kFadingOnAddress[];

    View_ServiceFadeTime(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_ServiceFadeTime() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    bool eventFilter(QObject* object, QEvent* event) override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t setDefaultFocus() override;
    bool hasContextMenu() const override { return true; }

    kerr_t ConstructWidget();
    kerr_t createBGBase(const QRect& rect, const char* image);
    Widget_ChNamePlate* makeChannleButtonPlate(int slot, int category, int id);
    static QRect getChannelButtonGeometry(int slot);
    OrvaneChInfo getPairChannel(const OrvaneChInfo& channel) const;
    kerr_t getStereoLinkPairFromScene(const OrvaneChInfo& channel, OrvaneChInfo& pair) const;
    kerr_t loadFieldCache();
    // The top of the channel's plate in the content; 0 without one.
    int getChannelButtonOffsetY(const OrvaneChInfo& channel) const;
    kerr_t updateMenuStatus();
    static int getProductType();

    bool storeMode() const { return m_StoreMode; }
    SceneItemCacheList::Bank bank() const { return m_Bank; }
    const MMSFUNC::FieldCache* fieldCache() const { return m_FieldCache; }
    const QVector<Widget_ChNamePlate*>& namePlates() const { return m_NamePlates; }
    UIWidgets::PAScrollArea* scrollArea() const { return m_ScrollArea; }
    UIWidgets::PABase* contentBase() const { return m_Content; }
    Widget_ScrollBar* scrollBar() const { return m_ScrollBar; }

public slots:
    void releaseLeftButton(UIWidgets::PAButton* button);
    void releaseChNamePlate(UIWidgets::PAButton* button);
    void menuAllOn();
    void menuAllOff();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void switchAll(int state);
    // The plates let go of the cache before it goes.
    void bindFieldCache(const MMSFUNC::FieldCache* cache);
    void deleteFieldCache();

    bool m_StoreMode = true;
    MMSFUNC::FieldCollectionForKR m_Fields;
    OrvaneMMSLinkControl m_LinkControl;
    MMSFUNC::FieldCache* m_FieldCache = nullptr;
    MMSFUNC::ListItemHandle m_Handle;
    SceneItemCacheList::Bank m_Bank = SceneItemCacheList::BANK_A;
    UIWidgets::PAScrollArea* m_ScrollArea = nullptr;
    Widget_ScrollBar* m_ScrollBar = nullptr;
    UIWidgets::PABase* m_Content = nullptr;
    UIWidgets::PAButton* m_CloseButton = nullptr;
    QVector<Widget_ChNamePlate*> m_NamePlates;
};

}  // namespace ORVANE

#endif
