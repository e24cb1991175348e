// The grids of plates under the patch pages: one plate per source (input
// side) or per output port (output side) of the page's plate groups, laid
// out eight to a row on a content widget inside a vertical scroll area with
// its scroll bar. A plate is a toggle bound to its parameter; the grid hands
// a plate's confirmation and model changes to the page (its delegate),
// resolves "#SEL_SELECT" in the plates' addresses to the channel the page
// shows and keeps the lit plate in view. GUI thread only.
#ifndef ORVANEGUI_SETTING_WIDGET_SETTINGPATCHSCROLLAREA_H
#define ORVANEGUI_SETTING_WIDGET_SETTINGPATCHSCROLLAREA_H

#include <stdint.h>

#include <QList>
#include <QString>

#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_PAWidget.h"

class QEvent;
class QShowEvent;

namespace UIWidgets {
class PABase;
class PAButton;
class PAScrollArea;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_AbstractPlate;
class Widget_ScrollBar;

// One run of plates: a patch grid makes PatchValue(format, category, slot,
// sub, firstChannel + i), a port grid OrvanePortInfo(category, 0,
// firstChannel + i), for i below count.
struct _PlateGroupInfo {
    uint32_t format;
    uint32_t category;
    uint32_t slot;
    uint32_t sub;
    uint32_t firstChannel;
    uint32_t count;
    bool enabled;
};

struct _PlateWidgetInfo {
    // Not 0: every plate binds parameterName; 0: each its own patch point.
    uint32_t isCommonParameter;
    const char* parameterName;
    uint32_t height;
    uint32_t startTag;
    // Patch grid: the category of the no-assignment plate; port grid: the
    // port category that leaves a gap.
    uint32_t category;
    const _PlateGroupInfo* groups;
    uint32_t groupCount;
    OrvaneWidgetFactory::PatchPlateData plateStyle;
};

class Widget_SettingPatchScrollAreaCore : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    static constexpr int kGridWidth = 672;
    static constexpr int kColumns = 8;
    static constexpr int kCellWidth = 81;
    static constexpr int kCellHeight = 56;
    static constexpr int kContentWidth = 645;
    static constexpr int kScrollBarX = 649;
    static constexpr int kScrollBarWidth = 23;
    static constexpr unsigned kPlateScrollWait = 300;
    static const char kSelSelect[];

    explicit Widget_SettingPatchScrollAreaCore(UIWidgets::PAWidget* parent);
    ~Widget_SettingPatchScrollAreaCore() override;

    // The input side: the channel's address text replaces "#SEL_SELECT".
    kerr_t refresh(const char* address);
    // The output side: the plates light for the packed patch value.
    kerr_t refresh(unsigned int value);
    // Re-resolves the addresses below the grid, then refreshSelection; 0.
    kerr_t refreshEvent();
    // Scrolls the lit plate into view and, while the page has the focus,
    // focuses the scroll area; 0.
    kerr_t refreshSelection();
    // The input side's channel address for "#SEL_SELECT" without resolving
    // the plates' addresses: for a page that re-resolves its whole tree
    // next. 0.
    kerr_t setReplaceText(const char* address);
    // Scrolls a plate into view when it lies above the offset or more than
    // three plate heights below it; 0, also when nothing can scroll.
    kerr_t setSelectedWidgetOffset(const UIWidgets::PAWidget* widget);
    // 0 when the page has the focus and the scroll area took it; 0x80000000
    // otherwise (nothing changes).
    kerr_t setDefaultFocus();
    bool isMyParentCurrentFocusedView() const;

    // Forwards every plate's confirmation and model changes to the page's
    // slots confirmStateChangeEvent and delegateModelValueChanged; 0.
    kerr_t setDelegate(UIWidgets::PAWidget* page);
    // Every plate's signal indicator; 0.
    kerr_t updateSignalIndicator();

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    const QList<Widget_AbstractPlate*>& plates() const { return m_Plates; }
    const QString& replaceText() const { return m_ReplaceText; }
    unsigned int plateState() const { return m_PlateState; }
    UIWidgets::PAScrollArea* scrollArea() const { return m_ScrollArea; }
    Widget_ScrollBar* scrollBar() const { return m_ScrollBar; }
    UIWidgets::PABase* contentWidget() const { return m_Content; }

protected:
    // Builds the plates of the info into the content widget; cells counts
    // plates and gaps.
    virtual kerr_t constructPlateWidget(OrvaneWidgetFactory& factory, const _PlateWidgetInfo& info,
                                        unsigned int& cells) = 0;
    virtual kerr_t updatePlateState(unsigned int value) = 0;
    virtual kerr_t updatePlateAddress(const char* address) = 0;
    virtual Widget_AbstractPlate* selectedWidget() const = 0;

    // 0, or 0x80000000 when the scroll area, bar or content is missing.
    kerr_t constructPatchWidget(OrvaneWidgetFactory& factory, const _PlateWidgetInfo* info);
    kerr_t constructPatchWidgetCore(OrvaneWidgetFactory& factory, const _PlateWidgetInfo& info, unsigned int& cells);
    // Builds one plate row into the content; null when none is made.
    Widget_AbstractPlate* createPlate(OrvaneWidgetFactory& factory, const OrvaneWidgetFactory::WidgetData* row);
    // Tags, binds, places and marks a new plate; its state 1 takes onValue.
    void addPlate(Widget_AbstractPlate* plate, unsigned int& cells, unsigned int tag, const QString& parameter,
                  unsigned int onValue, bool enabled);
    // The corner marks of the last plates after all groups.
    void finishCorners(unsigned int cells);
    void forgetRowStart() { m_RowStart = nullptr; }
    // The delegate slots of the concrete grids share this.
    static void refreshChangedPlate(UIWidgets::PAWidget* widget, unsigned int modelNo, bool meter, bool& isConsumed);
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

    QString m_ReplaceText;
    QList<Widget_AbstractPlate*> m_Plates;
    unsigned int m_PlateState = 0;

private:
    Widget_ScrollBar* m_ScrollBar = nullptr;
    UIWidgets::PAScrollArea* m_ScrollArea = nullptr;
    UIWidgets::PABase* m_Content = nullptr;
    // The first plate of the last row and the last plate, while building.
    Widget_AbstractPlate* m_RowStart = nullptr;
    Widget_AbstractPlate* m_LastPlate = nullptr;
};

class Widget_SettingPatchScrollAreaPatchPlate : public Widget_SettingPatchScrollAreaCore {
    Q_OBJECT
public:
    // The two name texts are accepted for the pages' sake and unused.
    Widget_SettingPatchScrollAreaPatchPlate(UIWidgets::PAWidget* parent, const _PlateWidgetInfo* info,
                                            const char* name1 = nullptr, const char* name2 = nullptr);

public slots:
    void delegateModelValueChanged(UIWidgets::PAWidget* widget, unsigned int modelNo,
                                   const ModelFramework::IModelData& data, bool& isConsumed);

protected:
    kerr_t constructPlateWidget(OrvaneWidgetFactory& factory, const _PlateWidgetInfo& info,
                                unsigned int& cells) override;
    kerr_t updatePlateState(unsigned int value) override;
    kerr_t updatePlateAddress(const char* address) override;
    Widget_AbstractPlate* selectedWidget() const override;
};

class Widget_SettingPatchScrollAreaPortPlate : public Widget_SettingPatchScrollAreaCore {
    Q_OBJECT
public:
    Widget_SettingPatchScrollAreaPortPlate(UIWidgets::PAWidget* parent, const _PlateWidgetInfo* info,
                                           const char* name1 = nullptr, const char* name2 = nullptr);

public slots:
    void delegateModelValueChanged(UIWidgets::PAWidget* widget, unsigned int modelNo,
                                   const ModelFramework::IModelData& data, bool& isConsumed);

protected:
    kerr_t constructPlateWidget(OrvaneWidgetFactory& factory, const _PlateWidgetInfo& info,
                                unsigned int& cells) override;
    kerr_t updatePlateState(unsigned int value) override;
    kerr_t updatePlateAddress(const char* address) override;
    Widget_AbstractPlate* selectedWidget() const override;
};

}  // namespace ORVANE

#endif
