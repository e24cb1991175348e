#include "ZiraZuzIzev/AboutDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "ZiraZuzIzev/ZiraZuzIzevVersion.h"

namespace UI {

namespace {
const char kAboutContext[] = "AboutDialog";
const char kAboutNotice[] = "Parameter event recorder and player of the RV8 Editor";
}  // namespace

class AboutDialogDesign {
public:
    void setupUi(QDialog* dialog) {
        dialog->setObjectName(QStringLiteral("AboutDialog"));
        dialog->resize(426, 120);
        dialog->setMinimumSize(QSize(320, 120));
        dialog->setModal(true);
        verticalLayout_2 = new QVBoxLayout(dialog);
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
        labelVersion = new QLabel(dialog);
        labelVersion->setObjectName(QStringLiteral("labelVersion"));
        labelVersion->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        QFont font;
        font.setPointSize(10);
        labelVersion->setFont(font);
        labelVersion->setAlignment(Qt::AlignCenter);
        verticalLayout_2->addWidget(labelVersion);
        buttonBox = new QDialogButtonBox(dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        buttonBox->setStandardButtons(QDialogButtonBox::Ok);
        buttonBox->setCenterButtons(true);
        verticalLayout_2->addWidget(buttonBox);
        dialog->setWindowTitle(QCoreApplication::translate(kAboutContext, "About"));
    }

    QVBoxLayout* verticalLayout_2 = nullptr;
    QLabel* labelVersion = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent), m_Design(new AboutDialogDesign) {
    m_Design->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(m_Design->buttonBox, &QDialogButtonBox::clicked, this, &AboutDialog::onClickEvent);
    m_Design->labelVersion->setText(QStringLiteral("ZiraZuzIzev Version %1\n%2")
                                        .arg(QLatin1String(kZiraZuzIzevVersion),
                                             QCoreApplication::translate(kAboutContext, kAboutNotice)));
}

AboutDialog::~AboutDialog() = default;

void AboutDialog::onClickEvent(QAbstractButton*) { (void)close(); }

}  // namespace UI
