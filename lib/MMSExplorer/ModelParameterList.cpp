#include "MMSExplorer/ModelParameterList.h"

#include <stdio.h>

#include <new>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QSignalBlocker>

#include "MMSExplorer/ExplorerDialogs.h"
#include "MMSExplorer/IExplorerModelData.h"
#include "klib/klib_cfg.h"

namespace UI {

const QStringList ModelParameterList::HEADER_TITLES = {QStringLiteral(QT_TRANSLATE_NOOP("UI::ModelParameterList", "Parameter")),
                                                       QStringLiteral(QT_TRANSLATE_NOOP("UI::ModelParameterList", "Filename"))};
const char* const ModelParameterList::MODELPARAM_FILE_EXTENSION = ".kmp";

namespace {

const char kNewEntry[] = QT_TRANSLATE_NOOP("UI::ModelParameterList", "new...");
const char kSeparator[] = " - ";
constexpr int kFirstFile = 3;  // entries below: none, "new...", the separator
constexpr int kNew = 1;

}  // namespace

// The model rows' icon is made once: reading an image's type is much of a
// row's cost.
ModelParameterList::ModelParameterList(QWidget* parent)
    : QTreeWidget(parent), m_ModelIcon(QStringLiteral(":/MMSExplorer/realIcon")) {
    QStringList titles;
    for (const QString& title : HEADER_TITLES) titles << tr(title.toLatin1().constData());
    setHeaderLabels(titles);
    setMaximumWidth(350);
    setColumnWidth(0, 200);
}

kerr_t ModelParameterList::setModel(IExplorerModelDataCollection& collection) {
    QTreeWidgetItem* row = new (std::nothrow) QTreeWidgetItem();
    if (row == nullptr) return KERR_FAIL;
    row->setText(0, QString::fromStdString(collection.name()));
    row->setCheckState(0, Qt::Checked);
    row->setIcon(0, m_ModelIcon);
    // The node rows are made before the model row joins the tree: the view
    // then takes them in once, not row by row.
    (void)makeModelList(*row, std::string(), collection);
    addTopLevelItem(row);
    QComboBox* selector = new (std::nothrow) QComboBox();
    if (selector == nullptr) {
        delete row;
        return KERR_FAIL;
    }
    setItemWidget(row, 1, selector);
    selector->addItem(QString());
    selector->addItem(tr(kNewEntry));
    connect(selector, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this, selector](int index) { fileAssignChanged(selector->itemText(index)); });
    m_Collections.insert(row, &collection);
    (void)updateFiles(*row);
    return 0;
}

kerr_t ModelParameterList::makeModelList(QTreeWidgetItem& parent, const std::string& path,
                                         IExplorerModelDataCollection& collection) {
    unsigned int error = 0;
    const unsigned int children = collection.sizeOfChildNodes(path, &error);
    if (KLIB_FAILED(error)) return KERR_FAIL;
    for (unsigned int i = 0; i < children; ++i) {
        std::string name;
        if (KLIB_FAILED(collection.childNodeName(path, i, &name))) continue;
        QTreeWidgetItem* row = new (std::nothrow) QTreeWidgetItem(&parent);
        if (row == nullptr) continue;
        row->setText(0, QString::fromStdString(name));
        (void)makeModelList(*row, path + name + "/", collection);
    }
    return 0;
}

kerr_t ModelParameterList::updateFiles(QTreeWidgetItem& modelRow) {
    const QString model = modelRow.text(0);
    // "<model> - *.kmp", case ignored, the model name taken literally.
    const QString prefix = model + QLatin1String(kSeparator);
    const QLatin1String extension(MODELPARAM_FILE_EXTENSION);
    QStringList files;
    for (const QString& file : QDir::current().entryList(QDir::Files, QDir::Name))
        if (file.size() >= prefix.size() + extension.size() && file.startsWith(prefix, Qt::CaseInsensitive) &&
            file.endsWith(extension, Qt::CaseInsensitive))
            files << file;
    QComboBox* selector = fileSelector(modelRow);
    if (selector == nullptr) return KERR_FAIL;
    // Refilling a selector assigns nothing.
    const QSignalBlocker quiet(selector);
    for (int i = selector->count() - 1; i >= 2; --i) selector->removeItem(i);
    selector->insertSeparator(2);
    for (QString file : files) {
        file.replace(model + QLatin1String(kSeparator), QString());
        file.replace(QLatin1String(MODELPARAM_FILE_EXTENSION), QString());
        selector->addItem(file);
    }
    return 0;
}

QComboBox* ModelParameterList::fileSelector(QTreeWidgetItem& modelRow) const {
    return qobject_cast<QComboBox*>(itemWidget(&modelRow, 1));
}

IExplorerModelDataCollection* ModelParameterList::collectionOf(QTreeWidgetItem& modelRow) const {
    return m_Collections.value(&modelRow, nullptr);
}

QString ModelParameterList::fileName(QTreeWidgetItem& modelRow, const QString& entry) const {
    return modelRow.text(0) + QLatin1String(kSeparator) + entry + QLatin1String(MODELPARAM_FILE_EXTENSION);
}

QStringList ModelParameterList::everyTicked(QString (ModelParameterList::*one)(QTreeWidgetItem&)) {
    QStringList done;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = topLevelItem(i);
        if (row->checkState(0) == Qt::Checked) done << (this->*one)(*row);
    }
    return done;
}

QStringList ModelParameterList::store() { return everyTicked(&ModelParameterList::store); }

QStringList ModelParameterList::recall() { return everyTicked(&ModelParameterList::recall); }

QString ModelParameterList::store(QTreeWidgetItem& modelRow) { return modelFile(modelRow, true); }

QString ModelParameterList::recall(QTreeWidgetItem& modelRow) { return modelFile(modelRow, false); }

QString ModelParameterList::modelFile(QTreeWidgetItem& modelRow, bool write) {
    IExplorerModelDataCollection* collection = collectionOf(modelRow);
    QComboBox* selector = fileSelector(modelRow);
    if (collection == nullptr || selector == nullptr) return QString();
    if (write) {
        printf("%s\n", selector->currentText().toUtf8().constData());
        fflush(stdout);
    }
    if (selector->currentIndex() < 2) return QString();
    const QString name = fileName(modelRow, selector->currentText());
    const std::string path = (QDir::currentPath() + QLatin1Char('/') + name).toUtf8().toStdString();
    if (KLIB_FAILED(write ? collection->save(path) : collection->load(path))) {
        K_LOG("[E] ModelParameterList - cannot %s %s\n", write ? "write" : "read", path.c_str());
        return QString();
    }
    return name;
}

QString ModelParameterList::assignedFilePath(QTreeWidgetItem& row) {
    QComboBox* selector = fileSelector(row);
    if (row.text(1).isEmpty() || selector == nullptr || selector->currentIndex() < 2) return QString();
    return QDir::currentPath() + QLatin1Char('/') + fileName(row, row.text(1));
}

void ModelParameterList::removeModel(const IExplorerModelDataCollection& collection) {
    for (auto it = m_Collections.begin(); it != m_Collections.end();) {
        if (it.value() == &collection) {
            delete it.key();
            it = m_Collections.erase(it);
        } else {
            ++it;
        }
    }
}

bool ModelParameterList::askNewFileName(QTreeWidgetItem& modelRow, QString* name) {
    const QString title = tr("New file name");
    const QString folder = QDir::currentPath() + QLatin1Char('/');
    bool ok = false;
    *name = explorerDialogs().getText(this, title, folder + modelRow.text(0) + QLatin1String(kSeparator), QString(), &ok);
    if (!ok) return false;
    // The name stays one file name in the current directory.
    if (name->contains(QLatin1Char('/')) || name->contains(QLatin1String(".."))) {
        K_LOG("[W] ModelParameterList - model file name [%s] refused\n", name->toUtf8().constData());
        explorerDialogs().warning(this, title, tr("A model file name may hold neither \"/\" nor \"..\": %1").arg(*name));
        return false;
    }
    const QString file = fileName(modelRow, *name);
    if (QFileInfo::exists(folder + file) &&
        !explorerDialogs().question(this, title, tr("%1 exists already. Write over it?").arg(file)))
        return false;
    return true;
}

void ModelParameterList::fileAssignChanged(const QString& text) {
    QTreeWidgetItem* row = currentItem();
    if (row == nullptr) return;
    row->setText(1, text);
    QComboBox* selector = fileSelector(*row);
    if (selector == nullptr || selector->currentIndex() != kNew) return;
    QString name;
    if (!askNewFileName(*row, &name)) return;
    // A name the selector holds already is chosen again, not listed twice.
    int entry = -1;
    for (int i = kFirstFile; i < selector->count(); ++i)
        if (selector->itemText(i) == name) entry = i;
    if (entry < 0) {
        selector->addItem(name);
        entry = selector->count() - 1;
    }
    selector->setCurrentIndex(entry);
    if (store(*row).isEmpty())
        explorerDialogs().warning(this, tr("New file name"),
                                  tr("The model file could not be written:\n%1").arg(fileName(*row, name)));
}

void ModelParameterList::paintEvent(QPaintEvent* event) {
    QTreeWidget::paintEvent(event);
    QTreeWidgetItem* current = currentItem();
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = topLevelItem(i);
        QComboBox* selector = fileSelector(*row);
        if (selector == nullptr) continue;
        const bool shown = row == current;
        if (selector->isVisibleTo(this) != shown) selector->setVisible(shown);
        if (selector->isEnabled() != shown) selector->setEnabled(shown);
    }
}

}  // namespace UI
