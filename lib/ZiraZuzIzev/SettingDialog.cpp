#include "ZiraZuzIzev/SettingDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "ZiraZuzIzev/RecorderDialogs.h"

namespace UI {

namespace {

const char kSettingContext[] = "SettingDialogDesign";

QFont settingFont(int points, bool bold) {
    QFont font;
    font.setPointSize(points);
    // Set either way: the path field would take the group box's bold.
    font.setBold(bold);
    if (bold) font.setWeight(75);
    font.setKerning(false);
    return font;
}

}  // namespace

class SettingDialogDesign {
public:
    void setupUi(QDialog* dialog) {
        dialog->setObjectName(QStringLiteral("SettingDialogDesign"));
        dialog->setModal(true);
        dialog->setWindowModality(Qt::WindowModal);
        dialog->resize(460, 200);
        dialog->setMinimumSize(QSize(460, 200));
        dialog->setContextMenuPolicy(Qt::NoContextMenu);
        dialog->setSizeGripEnabled(false);
        verticalLayout = new QVBoxLayout(dialog);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        groupBoxOutputFolder = new QGroupBox(dialog);
        groupBoxOutputFolder->setObjectName(QStringLiteral("groupBoxOutputFolder"));
        groupBoxOutputFolder->setFont(settingFont(10, true));
        gridLayout = new QGridLayout(groupBoxOutputFolder);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setVerticalSpacing(0);
        textOutputFolder = new QLineEdit(groupBoxOutputFolder);
        textOutputFolder->setObjectName(QStringLiteral("textOutputFolder"));
        textOutputFolder->setReadOnly(true);
        textOutputFolder->setFont(settingFont(10, false));
        gridLayout->addWidget(textOutputFolder, 0, 0, 1, 2);
        gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
        pushButtonBrowse = new QPushButton(groupBoxOutputFolder);
        pushButtonBrowse->setObjectName(QStringLiteral("pushButtonBrowse"));
        gridLayout->addWidget(pushButtonBrowse, 1, 1);
        verticalLayout->addWidget(groupBoxOutputFolder);
        buttonBox = new QDialogButtonBox(dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        buttonBox->setOrientation(Qt::Horizontal);
        buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        buttonBox->setCenterButtons(true);
        buttonBox->setFont(settingFont(10, false));
        verticalLayout->addWidget(buttonBox);
        QWidget::setTabOrder(textOutputFolder, pushButtonBrowse);

        dialog->setWindowTitle(QCoreApplication::translate(kSettingContext, "Setting"));
        groupBoxOutputFolder->setTitle(QCoreApplication::translate(kSettingContext, "Output Folder"));
        pushButtonBrowse->setText(QCoreApplication::translate(kSettingContext, "Browse..."));
        QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    }

    QVBoxLayout* verticalLayout = nullptr;
    QGroupBox* groupBoxOutputFolder = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLineEdit* textOutputFolder = nullptr;
    QPushButton* pushButtonBrowse = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

SettingDialog::SettingDialog(QWidget* parent) : QDialog(parent), m_Design(new SettingDialogDesign) {
    m_Design->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(m_Design->pushButtonBrowse, &QPushButton::clicked, this, &SettingDialog::clickedButtonBrowse);
}

SettingDialog::~SettingDialog() = default;

void SettingDialog::setOutputDirectory(const QDir& folder) {
    m_OutputFolder = folder.path();
    m_Design->textOutputFolder->setText(m_OutputFolder);
}

void SettingDialog::clickedButtonBrowse() {
    // An empty path stands for the current folder.
    const QDir start(m_OutputFolder);
    const QString chosen = recorderDialogs().getExistingDirectory(this, tr("Select Output Folder"), start.path());
    if (chosen.isEmpty() || !QDir(chosen).exists()) return;
    m_Design->textOutputFolder->setText(chosen);
    m_OutputFolder = chosen;
}

}  // namespace UI
