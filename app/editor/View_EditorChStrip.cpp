#include "View_EditorChStrip.h"
#include "EditorShared_p.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "widget_EditorChStrip.h"

namespace ORVANE {

namespace {

constexpr unsigned int kGroupUnitStrips = 8;

}  // namespace

// ---- the shared base ---------------------------------------------------------------------

View_EditorAbstractChStrip::View_EditorAbstractChStrip(UIWidgets::ViewInfo& info, QWidget* parent)
    : UIWidgets::View(info, parent), m_Unit(nullptr, false) {
    (void)m_Unit.setParent(this);
    setGeometry(getGUISystem().viewLayer(info.layerName()).rect());
    (void)collection();
    (void)FaderBank::DCAChList::getInstance()->registerFaderBankChangedCallBack(this);
}

View_EditorAbstractChStrip::~View_EditorAbstractChStrip() {
    (void)FaderBank::DCAChList::getInstance()->unregisterFaderBankChangedCallBack(this);
}

OrvaneChStripCollection* View_EditorAbstractChStrip::collection() {
    if (m_Collection == nullptr)
        if (OrvaneGUISystem* root = dynamic_cast<OrvaneGUISystem*>(&getGUISystem()))
            m_Collection = root->getChStripCollection();
    return m_Collection;
}

kerr_t View_EditorAbstractChStrip::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = UIWidgets::View::eventOpen(rect, options);
    if (KLIB_FAILED(r)) return r;
    setGeometry(rect);
    OrvaneChStripCollection* strips = collection();
    if (strips == nullptr) return KERR_FAIL;
    (void)changeFaderBank(strips->getFaderBankMode());
    return 0;
}

kerr_t View_EditorAbstractChStrip::eventRefresh() {
    const kerr_t r = UIWidgets::View::eventRefresh();
    if (KLIB_FAILED(r)) return r;
    // Pooled strips are hidden: they read their state when shown.
    for (Widget_EditorChStrip* strip : findChildren<Widget_EditorChStrip*>())
        if (!strip->isHidden()) (void)strip->refreshEvent();
    return 0;
}

void View_EditorAbstractChStrip::faderBankChanged(FaderBank::KindOfFaderBank kind) { (void)changeFaderBank(kind); }

kerr_t View_EditorAbstractChStrip::changeFaderBank(FaderBank::KindOfFaderBank kind) {
    m_Kind = kind;
    return setChStrips();
}

void View_EditorAbstractChStrip::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), Qt::black);
}

// ---- the channel-strip view ----------------------------------------------------------------

View_EditorChStrip::View_EditorChStrip(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_EditorAbstractChStrip(info, parent), m_GroupUnit(nullptr, false) {
    setObjectName(QStringLiteral("View_EditorChStrip"));
    (void)m_Unit.showSideShade(true);
    (void)m_GroupUnit.setParent(this);
    m_GroupUnit.hide();
}

View_EditorChStrip::~View_EditorChStrip() = default;

kerr_t View_EditorChStrip::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_EditorAbstractChStrip::eventOpen(rect, options);
    return KLIB_FAILED(r) ? r : 0;
}

kerr_t View_EditorChStrip::setChStrips() {
    OrvaneChStripCollection* strips = collection();
    if (strips == nullptr) return KERR_FAIL;
    const FaderBank::KindOfFaderBank kind = currentKind();
    const unsigned int n = strips->getChStripNum(kind);
    const int w = width(), h = height();
    const bool group = kind == FaderBank::FADERBANK_GROUP;
    unsigned int mainStrips = n >= kMasterSectionStrips ? n - kMasterSectionStrips : 0;
    int mainWidth = w;
    if (group) {
        if (n < kMasterSectionStrips + kGroupUnitStrips) return KERR_FAIL;
        m_GroupUnit.setGeometry(w - kGroupUnitWidth, 0, kGroupUnitWidth, h);
        QVector<Widget_EditorChStripUnit::StripChInfo> last;
        for (unsigned int s = n - 2 * kMasterSectionStrips; s < n - kMasterSectionStrips; ++s)
            last.push_back({strips->getChInfo(kind, s), (uint8_t)OrvaneChStripCollection::getChStripFactor((int)s)});
        (void)m_GroupUnit.setChStripInfo(last);
        mainWidth = w - kGroupUnitWidth;
        mainStrips = n - 2 * kMasterSectionStrips;
    }
    m_Unit.setGeometry(0, 0, mainWidth, h);
    QVector<Widget_EditorChStripUnit::StripChInfo> list;
    for (unsigned int s = 0; s < mainStrips; ++s)
        list.push_back({strips->getChInfo(kind, s), (uint8_t)OrvaneChStripCollection::getChStripFactor((int)s)});
    (void)m_Unit.setChStripInfo(list);
    m_GroupUnit.setVisible(group);
    return 0;
}

void View_EditorChStrip::resizeEvent(QResizeEvent* e) {
    if (e == nullptr) return;
    const QSize size = e->size();
    if (currentKind() != FaderBank::FADERBANK_GROUP) {
        m_Unit.resize(size);
        return;
    }
    m_Unit.resize(size.width() - kGroupUnitWidth, size.height());
    m_GroupUnit.setGeometry(size.width() - kGroupUnitWidth, 0, kGroupUnitWidth, size.height());
}

}  // namespace ORVANE
