// The grids of plates under the patch pages: one plate per source (input
// side) or per output port (output side) of the page's plate groups, laid
// out eight to a row. A plate is a toggle bound to its parameter; the grid
// hands a plate's confirmation and model changes to the page (its delegate)
// and resolves "#SEL_SELECT" in the plates' addresses to the channel the page
// shows. GUI thread only.
#ifndef ORVANEGUI_SETTING_WIDGET_SETTINGPATCHSCROLLAREA_H
#define ORVANEGUI_SETTING_WIDGET_SETTINGPATCHSCROLLAREA_H

#include <stdint.h>

#include <QList>
#include <QString>

#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_PAWidget.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_AbstractPlate;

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
    static const char kSelSelect[];

    explicit Widget_SettingPatchScrollAreaCore(UIWidgets::PAWidget* parent);
    ~Widget_SettingPatchScrollAreaCore() override;

    // The input side: the channel's address text replaces "#SEL_SELECT".
    kerr_t refresh(const char* address);
    // The output side: the plates light for the packed patch value.
    kerr_t refresh(unsigned int value);
    // Re-resolves every plate's addresses and repaints them; 0.
    kerr_t refreshEvent();
    // Focuses the lit plate, else the first, while the page has the focus;
    // 0x80000000 when it has not or the grid is empty.
    kerr_t setDefaultFocus();
    bool isMyParentCurrentFocusedView() const;

    // Forwards every plate's confirmation and model changes to the page's
    // slots confirmStateChangeEvent and delegateModelValueChanged; 0.
    kerr_t setDelegate(UIWidgets::PAWidget* page);
    // Every plate's signal indicator; 0.
    kerr_t updateSignalIndicator();

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;

    const QList<Widget_AbstractPlate*>& plates() const { return m_Plates; }
    const QString& replaceText() const { return m_ReplaceText; }

protected:
    // Builds the plates of the info; cells counts plates and gaps.
    virtual kerr_t constructPlateWidget(const _PlateWidgetInfo& info, unsigned int& cells) = 0;
    virtual kerr_t updatePlateState(unsigned int value) = 0;
    virtual kerr_t updatePlateAddress(const char* address) = 0;
    virtual Widget_AbstractPlate* selectedWidget() const = 0;

    kerr_t constructPatchWidget(const _PlateWidgetInfo* info);
    // Places, tags and binds a new plate; its state 1 takes onValue.
    kerr_t addPlate(Widget_AbstractPlate* plate, unsigned int& cells, unsigned int tag, const QString& parameter,
                    unsigned int onValue, bool enabled);
    void paintEvent(QPaintEvent* event) override;

    QString m_ReplaceText;
    QList<Widget_AbstractPlate*> m_Plates;
    unsigned int m_PlateState = 0;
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
    kerr_t constructPlateWidget(const _PlateWidgetInfo& info, unsigned int& cells) override;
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
    kerr_t constructPlateWidget(const _PlateWidgetInfo& info, unsigned int& cells) override;
    kerr_t updatePlateState(unsigned int value) override;
    kerr_t updatePlateAddress(const char* address) override;
    Widget_AbstractPlate* selectedWidget() const override;
};

}  // namespace ORVANE

#endif
