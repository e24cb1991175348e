#include "OrvaneClientWindow.h"

#include <QApplication>
#include <QFileInfo>

#include "OrvaneCore/OrvaneProductInfo.h"

namespace ORVANE {

OrvaneClientWindow::OrvaneClientWindow(QWidget* parent) : QMainWindow(parent), m_ConsoleHost(new QWidget(this)) {
    m_ConsoleHost->setObjectName("ConsoleHost");
    m_ConsoleHost->setFixedSize(kConsoleWidth, kConsoleHeight);
    setCentralWidget(m_ConsoleHost);
}

OrvaneClientWindow::~OrvaneClientWindow() = default;

void OrvaneClientWindow::updateWindowTitle() {
    const QFileInfo project(m_CurrentProjectFile);
    const QString name = !m_CurrentProjectFile.isEmpty() && project.isFile() ? project.completeBaseName()
                                                                             : QStringLiteral("Untitled");
    const std::string product = OrvaneProductInfo::getInstance()->productName(PRODUCT_TYPE_CURRENT);
    setWindowTitle(QStringLiteral("%1 - %2 - %3")
                       .arg(name, QString::fromStdString(product), QApplication::applicationName()));
}

}  // namespace ORVANE
