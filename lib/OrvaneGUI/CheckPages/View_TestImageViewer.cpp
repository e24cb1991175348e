/*
 * Shows the pictures of one folder, one at a time. The constructor lists the files once, and
 * loadImage is the one place that changes m_Index afterwards and loads m_Image from a file. A
 * touch steps the index and asks for a repaint, and paintEvent just draws the pixmap already held.
 */
#include "OrvaneGUI/CheckPages/View_TestImageViewer.h"

#include <QDebug>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>

#include "OrvaneGUI/CheckPages/CheckPagesShared_p.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

View_TestImageViewer::View_TestImageViewer(UIWidgets::ViewInfo& info, QWidget* parent) : View(info, parent) {
    setObjectName(QStringLiteral("View_TestImageViewer"));
    setFixedSize(checkPageSize(*this));
    // The current directory is read here only, so files added later are not seen by this page.
    const QString folder = QDir::currentPath() + QStringLiteral("/Images/");
    const QDir dir(folder);
    if (dir.isReadable()) {
        const QFileInfoList entries =
            dir.entryInfoList({QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
        for (const QFileInfo& entry : entries) {
            m_Files << entry.absoluteFilePath();
            qDebug() << "image file found : " << entry.fileName();
        }
    }
    if (m_Files.isEmpty()) {
        // Drawn once into m_Image. loadImage returns early without files, so this notice stays for
        // the life of the page.
        m_Image = QPixmap(kCheckPageWidth, kCheckPageHeight);
        m_Image.fill(Qt::white);
        QPainter p(&m_Image);
        p.drawText(m_Image.rect(), Qt::AlignHCenter | Qt::AlignVCenter,
                   QStringLiteral("no image data in \n") + dir.absolutePath() + QStringLiteral("/"));
    }
    m_Index = 0;
    // A child widget on top of the page, so presses in this corner go to the key.
    m_Close = new UIWidgets::PAButton(this, UIWidgets::PAButton::ToggleOnRelease, QString(), 0);
    m_Close->setGeometry(720, 0, 80, 80);
    (void)m_Close->setOpaquePaint(false);
    connect(m_Close, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_TestImageViewer::paintButton);
    connect(m_Close, &UIWidgets::PAButton::pressed, this, &View_TestImageViewer::pressButton);
}

kerr_t View_TestImageViewer::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    // Opened again, the page shows the picture it showed last.
    (void)loadImage(0);
    return View::eventOpen(rect, options);
}

kerr_t View_TestImageViewer::loadImage(int step) {
    const int count = m_Files.size();
    if (count == 0) return (kerr_t)0x80000000;
    // The first remainder keeps the sum small and adding count makes it positive, as % keeps the
    // sign in C++. With 5 files at index 0, step -1 gives (-1 + 5 + 0) % 5 = 4, the last file. The
    // long long keeps the sum from overflowing.
    if (step != 0) m_Index = (int)(((long long)step % count + count + m_Index) % count);
    const QString& path = m_Files.at(m_Index);
    // A file that does not decode shows as the black page.
    (void)m_Image.load(path);
    qDebug() << "load" << path;
    return 0;
}

void View_TestImageViewer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The picture is drawn unscaled from the top-left corner, so the black ground shows wherever a
    // smaller one does not reach.
    p.fillRect(rect(), Qt::black);
    p.drawPixmap(0, 0, m_Image);
}

void View_TestImageViewer::mousePressEvent(QMouseEvent* e) {
    if (e == nullptr) return;
    (void)loadImage(qRound(e->localPos().x()) >= width() / 2 ? 1 : -1);
    update();
}

void View_TestImageViewer::paintButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    // Over a picture the key stays invisible.
    if (!m_Files.isEmpty()) return;
    QPainter p(widget);
    p.drawText(widget->rect(), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Close"));
}

void View_TestImageViewer::pressButton(UIWidgets::PAButton*) { closeCheckPage(*this); }

}  // namespace ORVANE
