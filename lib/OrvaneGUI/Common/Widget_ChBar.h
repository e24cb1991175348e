// One channel as a scrolling column of module thumbnails closed at the
// bottom by its name plate. Pressing a thumbnail selects and focuses it and
// makes its module the console's current one; by the bar's use it also opens
// the module's page, selects the channel or tells the overview. The
// thumbnails' selected and focused state follows the current-module status.
#ifndef ORVANEGUI_COMMON_WIDGET_CHBAR_H
#define ORVANEGUI_COMMON_WIDGET_CHBAR_H

#include <stdint.h>
#include "OrvaneGUI/ModuleType.h"

#include <QList>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Common/MeterWalk.h"
#include "UI/GUISystem/gui_PAWidget.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"

namespace UIWidgets {
class PABase;
class PAButton;
class GUISystem;
}  // namespace UIWidgets

namespace ORVANE {

class BarPicture;
class Widget_AbstractModuleThumb;
class Widget_ChNamePlate;

class Widget_ChBar : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    // 0 plain, 1 module-page navigation, 2 overview column, 3 selected-channel navigation.
    enum ChBarType : int32_t { BAR_PLAIN = 0, BAR_NAVIGATION = 1, BAR_OVERVIEW = 2, BAR_SELCH = 3 };
    static constexpr int kWidth = 97;
    static constexpr int kHeight = 418;
    static constexpr int kNoModule = 2147483647;
    static constexpr uint8_t kWriteOption = 38;

    Widget_ChBar(QWidget* parent, const OrvaneChInfo& channel, ChBarType type);

    kerr_t createThumbnails(UIWidgets::PABase* base);
    // Points the bar at another channel that shows the same thumbnails: they
    // are kept and rebound to it, and read its values again. KERR_FAIL, with
    // nothing changed, when the channel needs other thumbnails.
    kerr_t setChannel(const OrvaneChInfo& channel);
    Widget_AbstractModuleThumb* createThumbnail(QWidget* parent, unsigned int moduleType);
    // The module list of a category for the product type and bar type (empty: none).
    static QList<unsigned> moduleList(int productType, int category, ChBarType type);

    int offsetValue() const;
    int calcSelChViewOffsetValue(const OrvaneChInfo& channel) const;
    int calcSelctedModuleOffsetValue() const;
    int contentHeight() const;
    int getOverviewModuleHeight() const;
    kerr_t adjustBarHeight(UIWidgets::PABase* base);
    kerr_t adjustThumbnailFaderPosToBottom();

    int currentModuleTypeModule() const;
    int currentModuleTypeFader() const;
    int currentModuleType() const;
    kerr_t setCurrentModuleTypeModule(ModuleType type);
    kerr_t setCurrentModuleTypeFader(ModuleType type);
    kerr_t setCurrentModuleType(ModuleType type);

    kerr_t setSelected(bool on);
    bool isSelected() const { return m_Selected; }
    // Selects the thumbnail of the current module (none when off); refresh
    // also has every thumbnail read its conditions and redraw its cache.
    kerr_t changeThumbsSelected(bool on, bool refresh = true);
    kerr_t updateThumbsStatusWithoutFader();
    kerr_t setSelectedThumb(ModuleType type, unsigned char factor, bool show);
    kerr_t updateFocus(int stripNo);
    kerr_t updateFocusForSelChView();
    kerr_t clearThumbnailFrame();
    kerr_t refreshThumbnailCache();
    // The same for a hidden bar about to be shown: what the thumbnails read
    // again when shown is left to them.
    kerr_t refreshThumbnailCacheBeforeShow();
    // The same, redrawing only the pictures whose drawn state changed while
    // the bar was hidden.
    kerr_t refreshChangedThumbnailsBeforeShow();
    kerr_t setEnableFrameBlink(bool on);
    kerr_t updateMeter();
    kerr_t updateNamePlate();
    void setClickable(bool on);
    kerr_t setLeftMargin(unsigned margin);
    kerr_t setRightMargin(unsigned margin);
    kerr_t setRoundedSide(unsigned side);
    kerr_t setRoundedSideToThumbnail(Widget_AbstractModuleThumb* thumb, unsigned side);
    static bool isVisibleCh(const OrvaneChInfo& channel);
    static bool isValidChInfo(const OrvaneChInfo& channel);
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int, const ModelFramework::IModelData&) override { return 0; }

    unsigned homeKeyMode() const;
    kerr_t openHomeView();
    kerr_t noticeChangedFocus(ModuleType type);
    kerr_t noticeChangedSelectedStrip();
    bool isSelectedChannelViewCurrentFocusedView() const;

    const OrvaneChInfo& channel() const { return m_Channel; }
    ChBarType barType() const { return m_Type; }
    const QList<Widget_AbstractModuleThumb*>& thumbnails() const { return m_Thumbs; }
    Widget_ChNamePlate* namePlate() const { return m_NamePlate; }
    UIWidgets::PAScrollArea& scrollArea() { return m_ScrollArea; }
    UIWidgets::PABase* contentBase() const { return m_Base; }
    unsigned leftMargin() const { return m_LeftMargin; }
    unsigned rightMargin() const { return m_RightMargin; }
    unsigned roundedSide() const { return m_RoundedSide; }
    // An overview bar's kept pictures (null for the other bar types).
    const BarPicture* picture() const { return m_Picture; }

    uint8_t stripFactor = 0;
    int32_t faderMode = 0;

signals:
    void offsetChanged();
    void animationFinished(ORVANE::Widget_ChBar& bar);

public slots:
    void setOffsetValue(int32_t value, bool isAnimated);
    void setOffsetValue(int32_t value) { setOffsetValue(value, false); }
    void paintThumbBackground(ORVANE::Widget_AbstractModuleThumb& thumb, QPainter& painter);
    void scrollAnimationFinished();
    void offsetChangedLocal();
    void refreshFocus(uint8_t factor);
    void paintBase(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void pressedThumb(UIWidgets::PAButton* button);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // The module type's thumbnail class; a plain one for the types without.
    Widget_AbstractModuleThumb* newThumbnail(QWidget* parent, unsigned int moduleType) const;
    // The module types of the thumbnails a channel's bar of this type shows, in order.
    QList<unsigned> thumbnailTypes(const OrvaneChInfo& channel) const;
    QList<Widget_AbstractModuleThumb*> allThumbs() const;
    static int clampModule(uint32_t value);
    UIWidgets::GUISystem* guiRoot() const;
    kerr_t writeSelectedChannel();
    void pressedThumbOverviewModule(Widget_AbstractModuleThumb& thumb);
    void pressedThumbOverviewFader(Widget_AbstractModuleThumb& thumb);
    void pressedThumbNavigation(Widget_AbstractModuleThumb& thumb);
    void pressedThumbSelChView(Widget_AbstractModuleThumb& thumb);
    void paintBackground(QPainter& painter, int y);
    // The rows the column's background and frame run down: the pictures'
    // own, or a scrolling strip's taller content.
    int columnHeight() const;
    kerr_t drawFrameSelectedBottom(QPainter& painter, int height);
    kerr_t drawFrame(QPainter& painter, int top, unsigned flags, int height);
    void rehide();
    // What a status update redraws of the thumbnails' pictures: all of them,
    // those whose drawn state changed (the bar's background is the same),
    // or none (only selection and focus moved).
    enum class PictureRefresh { All, Changed, None };
    kerr_t updateThumbsStatus(PictureRefresh pictures);

    OrvaneChInfo m_Channel;
    bool m_Selected = false;
    UIWidgets::PAScrollArea m_ScrollArea;
    ChBarType m_Type;
    int m_ContentHeight = kHeight;
    unsigned m_LeftMargin = 0;
    unsigned m_RightMargin = 0;
    unsigned m_RoundedSide = 0;
    QList<Widget_AbstractModuleThumb*> m_Thumbs;
    Widget_ChNamePlate* m_NamePlate = nullptr;
    UIWidgets::PABase* m_Base = nullptr;
    UIWidgets::PABase* m_Shade = nullptr;
    Widget_AbstractModuleThumb* m_PlateThumb = nullptr;
    BarPicture* m_Picture = nullptr;
    MeterWalk m_MeterWalk;
};

}  // namespace ORVANE

Q_DECLARE_METATYPE(ORVANE::ModuleType)

#endif
