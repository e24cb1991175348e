#include "OrvaneGUI/Help/View_HelpLanguage.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <new>

#include <QPainter>

#include "ModelFramework/TempModelData.h"
#include "OrvaneGUI/Common/Widget_Picker.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

using UIWidgets::PaintStateInfo;

namespace {

const char kChosenLanguage[] = "/StaticSetup/Preference:0/Help:0/Language:0";
const char kPickerFrame[] = ":/Common/Picker/picker_bg";
const int kPickerTop = 140;
const int kPickerWidth = 150;

const UIWidgets::PAButtonData kShowHelpButton = {
    UIWidgets::PAButton::Push,
    false,
    "Next",
    kCentred,
    1,
    {{KVariant(0), 13, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_off",
      ":/Common/Button/bt_off_handled"}},
    0};

const UIWidgets::PALabelData kMessage = {false,
                                         12,
                                         "#bebebe",
                                         kCentred,
                                         "Choose Help Language.",
                                         {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "transparent"}};

const OrvaneWidgetFactory::WidgetData kHelpLanguageWidgets[] = {
    {OrvaneWidgetFactory::WT_BUTTON, "ShowHelp", 0, 330, 400, 140, 42, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kShowHelpButton, nullptr},
    {OrvaneWidgetFactory::WT_LABEL, "Message", 0, 250, 60, 300, 24, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kMessage, nullptr},
    {},
};

}  // namespace

View_HelpLanguage::View_HelpLanguage(UIWidgets::ViewInfo& info, QWidget* parent) : OrvaneView(info, parent) {
    setObjectName(QStringLiteral("View_HelpLanguage"));
    const UIWidgets::ViewLayer& layer = getGUISystem().viewLayer(info.layerName());
    if (!layer.isNull()) setFixedSize(layer.rect().size());
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kHelpLanguageWidgets);
    m_MessageLabel = findChild<UIWidgets::PALabel*>(QStringLiteral("Message"));
    if (UIWidgets::PAButton* next = findChild<UIWidgets::PAButton*>(QStringLiteral("ShowHelp")))
        connect(next, &UIWidgets::PAButton::released, this, &View_HelpLanguage::showHelp);
    m_Picker = new (std::nothrow) Widget_Picker(this);
    if (m_Picker)
        (void)m_Picker->initialize(QRect((width() - kPickerWidth) / 2, kPickerTop, kPickerWidth, 200),
                                   QSize(kPickerWidth, 40), QStringList(QStringLiteral("NO DATA")), 0);
}

kerr_t View_HelpLanguage::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    m_Languages.clear();
    (void)OrvaneGUIHelper::getLanguages(m_Languages);
    bool offered = false;
    if (m_Picker) {
        if (m_Languages.isEmpty()) {
            m_Picker->hide();
        } else {
            QString language;
            ModelFramework::TempModelData stored;
            (void)modelData(stored, QLatin1String(kChosenLanguage));
            if (stored.isValid()) {
                const KVariant v = stored.value();
                if (v.toString() != nullptr) language = QString::fromUtf8(v.toString());
            }
            if (language.isEmpty()) language = QStringLiteral("English");
            m_RequestedIndex = m_Languages.indexOf(language);
            (void)m_Picker->replaceTitles(m_Languages, m_RequestedIndex);
            m_Picker->show();
            offered = true;
        }
    }
    if (m_MessageLabel)
        (void)m_MessageLabel->setTitle(offered ? QStringLiteral("Choose Help Language.")
                                               : QStringLiteral("No Help Language Data."));
    return UIWidgets::View::eventOpen(rect, options);
}

void View_HelpLanguage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QStringLiteral(":/Help/hlp_bg"));
    const QSize frame = UIWidgets::DrawHelper::imageSize(QLatin1String(kPickerFrame));
    UIWidgets::DrawHelper::drawImage(p, QPoint((width() - frame.width()) / 2, kPickerTop),
                                     QLatin1String(kPickerFrame));
}

void View_HelpLanguage::showHelp(UIWidgets::PAButton*) {
    const int row = m_Picker ? m_Picker->getSelected() : -1;
    const QString language = row >= 0 && row < m_Languages.size() ? m_Languages.at(row) : QString();
    ModelFramework::TempModelData stored;
    (void)modelData(stored, QLatin1String(kChosenLanguage));
    if (stored.isValid()) {
        const QByteArray text = language.toUtf8();
        (void)stored.setValue(KVariant(text.constData(), (unsigned int)text.size()), 0);
    }
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_Mode"), QStringLiteral("AtStartup"));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_HelpTutorial"), options, true);
}

}  // namespace ORVANE
