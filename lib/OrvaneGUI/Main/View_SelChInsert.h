// The insert page of the selected channel: the insert's on key, where in the
// channel the insert sits, the port the insert send goes to and the port the
// return comes from, each with its meter; a linked stereo pair shows both
// channels side by side. The send and return keys open the insert patch
// pages; the on key blinks while insert-active blinking runs. GUI thread only.
#ifndef ORVANEGUI_MAIN_VIEW_SELCHINSERT_H
#define ORVANEGUI_MAIN_VIEW_SELCHINSERT_H

#include <QPointer>
#include <QStringList>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneGUI/Main/View_AbstractSelCh.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"

namespace UIWidgets {
// Only pointers and references to PAButton appear in this header, so a forward declaration is
// enough; code that dereferences a key has to include the full button header itself.
class PAButton;
}

namespace ORVANE {

class Widget_Meter;
class Widget_PopupMenu;

class View_SelChInsert : public View_AbstractSelCh {
    Q_OBJECT
public:
    // Slots are numbered from 1 and spelled out one by one, so a new entry can't renumber the
    // others.
    enum Slot : unsigned {
        SLOT_INSERT_IN_1 = 1,
        SLOT_INSERT_IN_2 = 2,
        SLOT_RELATION = 3,
        SLOT_INSERT_POINT = 4,
        SLOT_OMNI_OUT = 5,
        SLOT_USB_OUT = 6,
        SLOT_DANTE_OUT = 7,
    };
    // The mono set has the tags 102 to 108 and the stereo set 109 to 119; in the stereo set the
    // right channel's tag is its left partner's plus one, for example TAG_OUT_L 113 and TAG_OUT_R
    // 114. The numbers have gaps, so don't loop over a range expecting a widget behind each value.
    enum Tag : unsigned {
        TAG_INSERT_ON = 101,
        TAG_BASE_MONO = 102,
        TAG_METER_OUT = 104,
        TAG_OUT = 105,
        TAG_METER_IN = 107,
        TAG_IN = 108,
        TAG_BASE_STEREO = 109,
        TAG_METER_OUT_L = 111,
        TAG_METER_OUT_R = 112,
        TAG_OUT_L = 113,
        TAG_OUT_R = 114,
        TAG_METER_IN_L = 116,
        TAG_METER_IN_R = 117,
        TAG_IN_L = 118,
        TAG_IN_R = 119,
        TAG_POINT_BASE = 120,
        TAG_POINT_KEY = 122,
    };
    // The first three values each have an OrvaneChInfo member below; SIDE_NONE has none, so rule
    // it out before treating a side as a channel.
    enum Side : unsigned { SIDE_MONO = 0, SIDE_LEFT = 1, SIDE_RIGHT = 2, SIDE_NONE = 3 };
    static constexpr unsigned kModuleInsert = 22;
    static constexpr unsigned kInsertBit = 20;
    static constexpr unsigned kInsertPointKind = 34;

    View_SelChInsert(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SelChInsert() override;

    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t eventRefresh() override;
    unsigned int getModuleType() const override { return m_moduleType; }

    // Both out pointers default to null, so a caller that needs just the returned state passes
    // nothing.
    unsigned linkState(OrvaneChInfo* mine = nullptr, OrvaneChInfo* other = nullptr) const;
    kerr_t setLinkChInfo();
    kerr_t updateChParamAddress();
    kerr_t changeViewBase();
    kerr_t setContentsBySource();
    kerr_t updateInsertImage();
    kerr_t updateInsertOutButton(unsigned tag);
    kerr_t updateInsertInButton(unsigned tag);
    kerr_t setInsOutMeterAccessor(Widget_Meter* meter, const OrvaneChInfo& channel);
    kerr_t setInsInMeterAccessor(Widget_Meter* meter, unsigned slot);
    kerr_t updateInsertPointButton();
    QStringList getInsertPointTable() const;
    int getInsertPointIndex(const QString& text) const;
    QString getInsertPointString(int index) const;
    static unsigned cnvTagIdToBaseCh(unsigned tag);

    UIWidgets::PAWidget* byTag(unsigned tag) const;
    // Null once the popup has been destroyed, because m_Popup is a QPointer that clears itself;
    // check the result on each use rather than keeping it.
    Widget_PopupMenu* insertPointPopup() const { return m_Popup.data(); }
    const OrvaneChInfo& sideChInfo(unsigned side) const;

public slots:
    void showInsertPointPopup(UIWidgets::PAButton* key);
    void onPopupSelectChanged(int32_t index);
    void onReleasedInsertOut(UIWidgets::PAButton* key);
    void onReleasedInsertIn(UIWidgets::PAButton* key);
    void onInsOnDelegatePaintEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void openPatchPage(UIWidgets::PAButton* key, const char* view);
    QString insertPointText() const;
    const Expression::IExpression* insertPointExpression() const;
    static kerr_t setKeyLook(UIWidgets::PAButton& key, unsigned look, bool strikeOut);

    UIWidgets::PAWidget* m_BaseMono = nullptr;
    UIWidgets::PAWidget* m_BaseStereo = nullptr;
    QPointer<Widget_PopupMenu> m_Popup;
    // Members are destroyed in reverse order, so m_LinkControl and m_Accessor go before this
    // collection; keep it declared ahead of anything that refers to it.
    MMSFUNC::FieldCollectionForKR m_FieldCollection;
    OrvaneMMSLinkControl m_LinkControl;
    OrvaneChInfo m_MonoCh;
    OrvaneChInfo m_LeftCh;
    OrvaneChInfo m_RightCh;
    UIWidgets::ParameterAccessor m_Accessor;
};

}  // namespace ORVANE

#endif
