/*
 * Lets the user pick one of two console types and hands the choice to the product info. The
 * constructor builds one radio button per row of the table, with the product type as its id in the
 * button group, and checks the stored type. From then on the group holds the state: selectedType()
 * and selectType() work on it, and the start button passes on its checked id before accepting.
 */
#include "OrvaneEditorSelectMixerTypeDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QPainter>

#include <new>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneEditorSetting.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "Widget_EditorBase.h"
#include "Widget_EditorPushButton.h"
#include "Widget_EditorRadioButton.h"

namespace ORVANE {

namespace {
struct Row {
    int id;
    const char* model;
    const char* textOn;
    const char* textOff;
    QRect rect;
};
// The dialog's own rows: id is the product type.
const Row kRows[] = {
    {PRODUCT_RV8S, "RV8S", ":/Editor/SelectMixer/select_mixer_RV8S_on", ":/Editor/SelectMixer/select_mixer_RV8S_off",
     QRect(75, 60, 200, 29)},
    {PRODUCT_RV8, "RV8", ":/Editor/SelectMixer/select_mixer_RV8_on", ":/Editor/SelectMixer/select_mixer_RV8_off",
     QRect(75, 100, 200, 29)},
};
const char kSelectMixerBackground[] = ":/Editor/SelectMixer/select_mixer_bg";
}  // namespace

OrvaneEditorSelectMixerTypeDlg::OrvaneEditorSelectMixerTypeDlg(QWidget* parent) : QDialog(parent) {
    setModal(true);
    setWindowTitle(QApplication::applicationName());
    setSizeGripEnabled(false);
    // Takes the question-mark button out of the title bar and keeps the other flags.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(350, 219);

    Widget_EditorBase* title = new Widget_EditorBase(this);
    title->setObjectName(QStringLiteral("title"));
    (void)title->setBGImage(":/Editor/SelectMixer/select_mixer_title");
    title->setGeometry(23, 18, 304, 25);

    m_ButtonGroup = new (std::nothrow) QButtonGroup(this);
    const int stored = OrvaneEditorSetting::getInstance()->m_MixerType;
    // A type with no row, such as PRODUCT_NONE, falls back to RV8S, so one row starts out checked.
    const int preselected = stored == PRODUCT_RV8S || stored == PRODUCT_RV8 ? stored : PRODUCT_RV8S;
    for (const Row& row : kRows) {
        Widget_EditorRadioButton* button = new Widget_EditorRadioButton(this);
        button->setObjectName(QString::fromLatin1(row.model));
        // The model's name for assistive tools; the image carries it on screen.
        button->setAccessibleName(QString::fromLatin1(row.model));
        (void)button->setButtonImage(":/Editor/Common/bt_radio_on", ":/Editor/Common/bt_radio_off");
        (void)button->setTextImage(row.textOn, row.textOff);
        button->setGeometry(row.rect);
        button->setChecked(row.id == preselected);
        // The product type doubles as the group id, so checkedId() can be cast straight back to a
        // ProductType.
        if (m_ButtonGroup) m_ButtonGroup->addButton(button, row.id);
    }
    Widget_EditorPushButton* start = new Widget_EditorPushButton(this);
    start->setObjectName("start");
    start->setAccessibleName(tr("Start"));
    start->setOpaquePaint(false);
    (void)start->setButtonImage(":/Editor/SelectMixer/select_mixer_btn_start",
                                ":/Editor/SelectMixer/select_mixer_btn_start_handled");
    start->setGeometry(127, 168, 96, 36);
    connect(start, &QPushButton::clicked, this, &OrvaneEditorSelectMixerTypeDlg::startButtonClicked);
}

OrvaneEditorSelectMixerTypeDlg::~OrvaneEditorSelectMixerTypeDlg() = default;

int OrvaneEditorSelectMixerTypeDlg::selectedType() const {
    // With a group but no checked button, checkedId() gives -1 rather than 0.
    return m_ButtonGroup ? m_ButtonGroup->checkedId() : 0;
}

bool OrvaneEditorSelectMixerTypeDlg::selectType(int id) {
    // button() gives null for an id that no row uses, and the current choice then stays as it is.
    QAbstractButton* button = m_ButtonGroup ? m_ButtonGroup->button(id) : nullptr;
    if (button == nullptr) return false;
    button->setChecked(true);
    return true;
}

void OrvaneEditorSelectMixerTypeDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QString::fromLatin1(kSelectMixerBackground));
}

void OrvaneEditorSelectMixerTypeDlg::startButtonClicked() {
    // Without a group there is no choice to hand over, so the dialog stays open.
    if (m_ButtonGroup == nullptr) return;
    (void)OrvaneProductInfo::getInstance()->setProductType(static_cast<ProductType>(m_ButtonGroup->checkedId()),
                                                           false);
    // Accepting comes last, so that code reacting to it runs after the product type was passed on.
    accept();
}

}  // namespace ORVANE
