/*
 * Finds rows of the model tree by name and passes a chosen one on to the monitoring list.
 * searchButtonPressed turns each hit into a line of text holding its path, and itemDoubleClicked
 * takes that line apart again; the text is the only link between the two, so tag and separator
 * must match in both. The two lists are plain pointers that start as null, and each method does
 * without its list while it is null.
 */
#include "MMSExplorer/SearchParameterWindow.h"

#include <stdio.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "MMSExplorer/ExplorerForms_p.h"
#include "MMSExplorer/ModelParameterList.h"
#include "MMSExplorer/MonitoringParameterList.h"

namespace UI {

namespace {

const char kSearchContext[] = "SearchParameterWindowDesign";
// The trailing space belongs to the tag: splitting "[PRM] /Test/Real" at the slashes leaves "[PRM]
// " as the first part, which is compared whole.
const char kParameter[] = "[PRM] ";


QFont pointFont(int points) {
    QFont f;
    f.setPointSize(points);
    return f;
}

}  // namespace

// The dialog is the parent of these widgets and deletes them, so deleting this struct frees only
// the pointers. It stands outside the unnamed namespace because the header declares it in UI.
struct SearchParameterWindowDesign {
    QPushButton* SearchButton = nullptr;
    QLabel* label = nullptr;
    QLineEdit* TextBar = nullptr;
    QListWidget* ResultView = nullptr;
    QCheckBox* CaseSensitivity = nullptr;

    void setupUi(QDialog* dialog) {
        if (dialog->objectName().isEmpty()) dialog->setObjectName(QStringLiteral("SearchParameterWindowDesign"));
        dialog->resize(708, 326);
        dialog->setFocusPolicy(Qt::NoFocus);
        SearchButton = new QPushButton(dialog);
        SearchButton->setObjectName(QStringLiteral("SearchButton"));
        SearchButton->setGeometry(QRect(530, 20, 81, 31));
        label = new QLabel(dialog);
        label->setObjectName(QStringLiteral("label"));
        label->setGeometry(QRect(70, 20, 71, 31));
        label->setFont(pointFont(12));
        label->setMargin(-1);
        label->setIndent(5);
        label->setOpenExternalLinks(false);
        TextBar = new QLineEdit(dialog);
        TextBar->setObjectName(QStringLiteral("TextBar"));
        TextBar->setGeometry(QRect(180, 20, 341, 31));
        TextBar->setFont(pointFont(11));
        ResultView = new QListWidget(dialog);
        ResultView->setObjectName(QStringLiteral("ResultView"));
        ResultView->setGeometry(QRect(20, 90, 671, 221));
        CaseSensitivity = new QCheckBox(dialog);
        CaseSensitivity->setObjectName(QStringLiteral("CaseSensitivity"));
        CaseSensitivity->setGeometry(QRect(180, 60, 111, 16));

        dialog->setWindowTitle(formText(kSearchContext, "SearchParameterWindow"));
        SearchButton->setText(formText(kSearchContext, "Search"));
        label->setText(formText(kSearchContext, "Keyword"));
        CaseSensitivity->setText(formText(kSearchContext, "大小文字の区別"));
        fitText(label);
        fitText(CaseSensitivity);
        QMetaObject::connectSlotsByName(dialog);
    }
};

SearchParameterWindow::SearchParameterWindow() : QDialog(nullptr), m_Form(new SearchParameterWindowDesign) {
    m_Form->setupUi(this);
    // These slot names do not follow the on_object_signal pattern that connectSlotsByName looks
    // for, so they are connected here.
    connect(m_Form->SearchButton, &QPushButton::pressed, this, &SearchParameterWindow::searchButtonPressed);
    connect(m_Form->ResultView, &QListWidget::itemDoubleClicked, this, &SearchParameterWindow::itemDoubleClicked);
}

SearchParameterWindow::~SearchParameterWindow() { delete m_Form; }

void SearchParameterWindow::searchButtonPressed() {
    const QString keyword = m_Form->TextBar->text();
    // Cleared before the null check, so old hits vanish even when there is no tree to search.
    m_Form->ResultView->clear();
    if (mp_modelList == nullptr) return;
    Qt::MatchFlags flags = Qt::MatchContains | Qt::MatchRecursive;
    if (m_Form->CaseSensitivity->checkState() != Qt::Unchecked) flags |= Qt::MatchCaseSensitive;
    for (QTreeWidgetItem* row : mp_modelList->findItems(keyword, flags, 0)) {
        QStringList names;
        // Climbs from the hit to its top-level row, putting each name in front: a row Real below
        // Test gives Test, Real.
        for (QTreeWidgetItem* up = row; up != nullptr; up = up->parent()) names.prepend(up->text(0));
        const QString kind = row->childCount() == 0 ? QLatin1String(kParameter) : QStringLiteral("[COL] ");
        m_Form->ResultView->addItem(kind + QLatin1Char('/') + names.join(QLatin1Char('/')));
    }
}

void SearchParameterWindow::itemDoubleClicked(QListWidgetItem* p_targetItem) {
    if (p_targetItem == nullptr) return;
    QStringList parts = p_targetItem->text().split(QLatin1Char('/'));
    if (parts.first() != QLatin1String(kParameter)) return;
    parts.removeFirst();
    for (const QString& part : parts) printf("%s\n", part.toUtf8().constData());
    fflush(stdout);
    if (parts.isEmpty()) return;
    // For "[PRM] /Test/A/Level" the model is Test, the address A/Level and the count 2, as the
    // model name is already taken out by then.
    const QString modelName = parts.takeFirst();
    if (mp_monitoringList != nullptr)
        (void)mp_monitoringList->addMonitoringParameter(modelName, parts.join(QLatin1Char('/')),
                                                        (unsigned int)parts.size());
}

}  // namespace UI
