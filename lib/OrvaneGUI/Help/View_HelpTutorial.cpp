#include "OrvaneGUI/Help/View_HelpTutorial.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <stdlib.h>

#include <new>

#include <QPainter>
#include <QTimer>

#include "ModelFramework/TempModelData.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

using UIWidgets::PaintStateInfo;
using UIWidgets::RES_IGNORED;
using UIWidgets::RES_NONE;

namespace {

const char kTutorialLanguage[] = "/StaticSetup/Preference:0/Help:0/Language:0";
const char kTutorialBackground[] = ":/Help/hlp_bg";
const int kDotPitch = 25;
const int kDotY = 430;

}  // namespace

View_HelpTutorial::View_HelpTutorial(UIWidgets::ViewInfo& info, QWidget* parent) : OrvaneView(info, parent) {
    setObjectName(QStringLiteral("View_HelpTutorial"));
    const UIWidgets::ViewLayer& layer = getGUISystem().viewLayer(info.layerName());
    if (!layer.isNull()) setFixedSize(layer.rect().size());
    m_CloseButton = new (std::nothrow) UIWidgets::PAButton(this, UIWidgets::PAButton::Push, QString(), 300);
    if (m_CloseButton) {
        m_CloseButton->setGeometry(width() - 61, 0, 61, 63);
        (void)m_CloseButton->addState(KVariant(0), 12, nullptr, nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                      ":/Help/hlp_bt_close", ":/Help/hlp_bt_close_handled");
        (void)m_CloseButton->setUseModel(false);
        m_CloseButton->setClickable(true);
        connect(m_CloseButton, &UIWidgets::PAButton::released, this, &View_HelpTutorial::close);
    }
    m_ScrollArea = new (std::nothrow) UIWidgets::PAScrollArea(this);
    if (m_ScrollArea) {
        m_ScrollArea->setGeometry(25, 12, kPageWidth, kPageHeight);
        (void)m_ScrollArea->setScrollType(Qt::Horizontal);
        (void)m_ScrollArea->setGridSize(kPageWidth);
        (void)m_ScrollArea->setOpaquePaint(false);
        // The window itself draws nothing: the strip or the page shows.
        m_ScrollArea->setDebuggable(false);
        connect(m_ScrollArea, &UIWidgets::PAScrollArea::offsetChanged, this, &View_HelpTutorial::offsetChanged);
        m_ContentPanel = new (std::nothrow) UIWidgets::PABase(m_ScrollArea);
        if (m_ContentPanel) {
            m_ContentPanel->setGeometry(0, 0, kPageWidth, kPageHeight);
            // Only the pages are drawn on the strip; without them the page's
            // own text shows through.
            (void)m_ContentPanel->addState(KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "transparent");
            (void)m_ContentPanel->setOpaquePaint(false);
            connect(m_ContentPanel, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_HelpTutorial::paintContent);
            (void)m_ScrollArea->setContentWidget(m_ContentPanel);
        }
    }
    // The close key overlaps the page window: it lies above it also when no
    // help is found and no reload raises it.
    if (m_CloseButton) m_CloseButton->raise();
}

View_HelpTutorial::~View_HelpTutorial() { deleteDots(); }

kerr_t View_HelpTutorial::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("HELP");
    return 0;
}

kerr_t View_HelpTutorial::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    (void)OrvaneView::eventOpen(rect, options);
    m_AtStartup = options.value(QStringLiteral("_Mode")).toString() == QLatin1String("AtStartup");
    if (m_CloseButton) m_CloseButton->setClickable(true);
    return reloadContents();
}

kerr_t View_HelpTutorial::reloadContents() {
    m_CurrentDot = -1;
    m_Pages.clear();
    m_Contents.clear();
    // A reopening makes a new row.
    deleteDots();
    QStringList languages;
    (void)OrvaneGUIHelper::getLanguages(languages);
    QString language;
    ModelFramework::TempModelData stored;
    (void)modelData(stored, QLatin1String(kTutorialLanguage));
    if (stored.isValid()) {
        const KVariant v = stored.value();
        if (v.toString() != nullptr) language = QString::fromUtf8(v.toString());
    }
    if (!languages.contains(language)) language = QStringLiteral("English");
    if (!languages.contains(language)) {
        (void)WMSG::requestWarningMessage("WMID_HELP_FILENOTFOUND");
        update();
        return RES_IGNORED;
    }
    (void)OrvaneGUIHelper::getHelpContents(m_Contents, language);
    if (m_Contents.isEmpty()) {
        (void)WMSG::requestWarningMessage("WMID_HELP_FILENOTFOUND");
        if (m_ContentPanel) m_ContentPanel->setGeometry(0, 0, kPageWidth, kPageHeight);
        update();
        return RES_IGNORED;
    }
    m_Pages.reserve((size_t)m_Contents.size());
    for (const QString& path : m_Contents) {
        m_Pages.emplace_back();
        (void)m_Pages.back().load(path);
    }
    const int n = m_Contents.size();
    const int x0 = (width() + 12 - kDotPitch * n) / 2;
    for (int i = 0; i < n; ++i) {
        UIWidgets::PAButton* dot =
            new (std::nothrow) UIWidgets::PAButton(this, UIWidgets::PAButton::ToggleOnRelease, QString(), 0);
        if (dot == nullptr) continue;
        dot->setTag((unsigned int)i);
        (void)dot->setUseModel(false);
        dot->setClickable(false);
        (void)dot->setOpaquePaint(false);
        dot->setGeometry(x0 + kDotPitch * i, kDotY, 13, 15);
        (void)dot->addState(KVariant(-1), 12, nullptr, nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
                            ":/Help/hlp_dot_off", ":/Help/hlp_dot_off");
        (void)dot->addState(KVariant(i), 12, nullptr, nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
                            ":/Help/hlp_dot_on", ":/Help/hlp_dot_on");
        dot->show();
        m_Dots.push_back(dot);
    }
    if (m_ScrollArea) {
        if (m_ContentPanel) m_ContentPanel->setGeometry(0, 0, kPageWidth * n, kPageHeight);
        m_ScrollArea->setOffsetValue(0);
        (void)setCurrentDot(0);
    }
    if (m_CloseButton) m_CloseButton->raise();
    update();
    return RES_NONE;
}

kerr_t View_HelpTutorial::setCurrentDot(int index) {
    if (index == m_CurrentDot) return 0;
    for (UIWidgets::PAButton* dot : m_Dots) (void)dot->changeState((int)dot->tag() == index ? 1 : 0, true);
    m_CurrentDot = index;
    return 0;
}

int View_HelpTutorial::pageAtOffset(int offset) {
    const unsigned int magnitude = (unsigned int)abs(offset);
    return (int)((magnitude + kPageWidth / 2) / (unsigned int)kPageWidth);
}

void View_HelpTutorial::offsetChanged() {
    if (m_ScrollArea) (void)setCurrentDot(pageAtOffset(m_ScrollArea->offsetValue()));
}

void View_HelpTutorial::paintContent(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter p(widget);
    const std::vector<QPixmap> pages = m_Pages;
    for (size_t i = 0; i < pages.size(); ++i)
        if (!pages[i].isNull()) UIWidgets::DrawHelper::drawPixmap(p, (int)(kPageWidth * i), 0, pages[i]);
}

void View_HelpTutorial::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QLatin1String(kTutorialBackground));
    if (m_Contents.isEmpty())
        (void)UIWidgets::DrawHelper::drawText(p, rect(), QStringLiteral("No Help Data."), 12, QColor("#bebebe"),
                                              kCentred);
}

void View_HelpTutorial::close(UIWidgets::PAButton* button) {
    if (m_CloseButton == nullptr || button != m_CloseButton) return;
    // A second press within the guard time is the same press.
    if (!m_CloseButton->clickable()) return;
    m_CloseButton->setClickable(false);
    QTimer::singleShot(kCloseGuardMs, this, &View_HelpTutorial::enableCloseButton);
    if (m_AtStartup)
        (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfrimStartupHelp"), UIWidgets::ViewOptions(),
                                               true);
    else
        (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerHelp"), QString(), true);
}

void View_HelpTutorial::enableCloseButton() {
    if (m_CloseButton) m_CloseButton->setClickable(true);
}

void View_HelpTutorial::deleteDots() {
    for (UIWidgets::PAButton* dot : m_Dots) delete dot;
    m_Dots.clear();
}

kerr_t View_HelpTutorial::eventClose() {
    deleteDots();
    return OrvaneView::eventClose();
}

}  // namespace ORVANE
