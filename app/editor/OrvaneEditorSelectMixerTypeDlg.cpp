#include "OrvaneEditorSelectMixerTypeDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>

#include <new>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneEditorSetting.h"

namespace ORVANE {

namespace {
struct Row {
    int id;
    const char* model;
    QRect rect;
};
// The dialog's own rows: id is the product type.
const Row kRows[] = {{PRODUCT_RV8S, "RV8S", QRect(75, 70, 200, 30)}, {PRODUCT_RV8, "RV8", QRect(75, 110, 200, 30)}};
}  // namespace

OrvaneEditorSelectMixerTypeDlg::OrvaneEditorSelectMixerTypeDlg(QWidget* parent) : QDialog(parent) {
    setModal(true);
    setWindowTitle(QApplication::applicationName());
    setSizeGripEnabled(false);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(350, 219);

    m_ButtonGroup = new (std::nothrow) QButtonGroup(this);
    const int stored = OrvaneEditorSetting::getInstance()->m_MixerType;
    const int preselected = stored == PRODUCT_RV8S || stored == PRODUCT_RV8 ? stored : PRODUCT_RV8S;
    for (const Row& row : kRows) {
        QRadioButton* button = new QRadioButton(QString::fromLatin1(row.model), this);
        button->setGeometry(row.rect);
        button->setChecked(row.id == preselected);
        if (m_ButtonGroup) m_ButtonGroup->addButton(button, row.id);
    }
    QPushButton* start = new QPushButton(tr("Start"), this);
    start->setObjectName("start");
    start->setGeometry(125, 160, 100, 36);
    connect(start, &QPushButton::clicked, this, &OrvaneEditorSelectMixerTypeDlg::startButtonClicked);
}

OrvaneEditorSelectMixerTypeDlg::~OrvaneEditorSelectMixerTypeDlg() = default;

int OrvaneEditorSelectMixerTypeDlg::selectedType() const {
    return m_ButtonGroup ? m_ButtonGroup->checkedId() : 0;
}

bool OrvaneEditorSelectMixerTypeDlg::selectType(int id) {
    QAbstractButton* button = m_ButtonGroup ? m_ButtonGroup->button(id) : nullptr;
    if (button == nullptr) return false;
    button->setChecked(true);
    return true;
}

void OrvaneEditorSelectMixerTypeDlg::startButtonClicked() {
    if (m_ButtonGroup == nullptr) return;
    (void)OrvaneProductInfo::getInstance()->setProductType(static_cast<ProductType>(m_ButtonGroup->checkedId()),
                                                           false);
    accept();
}

}  // namespace ORVANE
