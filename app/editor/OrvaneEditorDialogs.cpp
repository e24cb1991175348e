#include "OrvaneEditorDialogs.h"

#include <expat.h>
#include <string.h>
#include <zlib.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>

#include "OrvaneClientGUI.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

namespace {

const char kProduct[] = "Velmor RV8 Editor";
const char kNotice[] = "Copyright (C) Velmor Corporation. All rights reserved.";
constexpr int kMaxLine = 256;
constexpr int kRuleWidth = 80;

OrvaneClientGUI* guiRoot() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return nullptr;
    for (QObject* o : app->findChildren<QObject*>(QStringLiteral("GUISystem"), Qt::FindDirectChildrenOnly))
        if (OrvaneClientGUI* gui = qobject_cast<OrvaneClientGUI*>(o)) return gui;
    return nullptr;
}

void appendParagraph(QTextEdit& view, const QString& text) {
    QTextCursor cursor(view.document());
    cursor.movePosition(QTextCursor::End);
    if (!view.document()->isEmpty()) cursor.insertBlock();
    // One paragraph even for a rest of text that still holds line feeds.
    QString line = text;
    line.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    cursor.insertText(line);
}

}  // namespace

OrvaneEditorModalDlg::OrvaneEditorModalDlg(QWidget* parent) : QDialog(parent) {
    setModal(true);
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::MSWindowsFixedSizeDialogHint);
    setSizeGripEnabled(false);
    if (OrvaneClientGUI* gui = guiRoot()) (void)gui->setOrvaneEnable(false, false);
}

OrvaneEditorModalDlg::~OrvaneEditorModalDlg() = default;

OrvaneEditorAboutDlg::OrvaneEditorAboutDlg(QWidget* parent) : OrvaneEditorModalDlg(parent) {
    setWindowTitle(tr("About"));
    setFixedSize(kWidth, kHeight);
}

OrvaneEditorAboutDlg::~OrvaneEditorAboutDlg() = default;

QString OrvaneEditorAboutDlg::titleText() {
    std::string version;
    (void)OrvaneProductInfo::getInstance()->versionString(VERSION_EDITOR, version);
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(kProduct), QString::fromStdString(version));
}

QString OrvaneEditorAboutDlg::noticeText() { return QString::fromLatin1(kNotice); }

void OrvaneEditorAboutDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QStringLiteral(":/Editor/About/about"));
    const unsigned int alignment = Qt::AlignRight | Qt::AlignBottom;
    (void)UIWidgets::DrawHelper::drawText(p, QRect(0, 0, 632, 179), titleText(), 0, QColor("#00f6ff"), alignment,
                                          -1, nullptr, false);
    (void)UIWidgets::DrawHelper::drawText(p, QRect(0, 181, 632, 60), noticeText(), 0, QColor("#e3e8ee"), alignment,
                                          -1, nullptr, false);
}

OrvaneEditorLegalDlg::OrvaneEditorLegalDlg(QWidget* parent) : OrvaneEditorModalDlg(parent) {
    setObjectName(QStringLiteral("OrvaneEditorLegalDlg"));
    setWindowTitle(tr("Legal"));
    setMinimumSize(550, 600);
    setSizeGripEnabled(true);
    QGridLayout* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    QPushButton* ok = new QPushButton(tr("OK"), this);
    ok->resize(82, 40);
    grid->addWidget(ok, 1, 3);
    connect(ok, &QPushButton::clicked, this, &OrvaneEditorLegalDlg::onOK);
    grid->setRowStretch(1, 0);
    grid->setColumnStretch(1, 0);
    m_Text = new QTextEdit(this);
    m_Text->setContextMenuPolicy(Qt::NoContextMenu);
    m_Text->setReadOnly(true);
    QFont font = m_Text->font();
    font.setPointSize(10);
    m_Text->setFont(font);
    grid->addWidget(m_Text, 0, 0, 1, 7);
    grid->setRowStretch(0, 0);
    grid->setColumnStretch(0, 0);
    for (const QString& notice : notices()) {
        const QByteArray text = notice.toUtf8();
        if (setLicense(*m_Text, text.constData()) != 0) break;
    }
}

OrvaneEditorLegalDlg::~OrvaneEditorLegalDlg() = default;

kerr_t OrvaneEditorLegalDlg::setLicense(QTextEdit& view, const char* text) {
    if (text == nullptr) return KERR_FAIL;
    const QString rule(kRuleWidth, QLatin1Char('-'));
    const char* p = text;
    for (;;) {
        const size_t rest = strlen(p);
        const void* lf = memchr(p, '\n', rest < (size_t)kMaxLine ? rest : (size_t)kMaxLine);
        const size_t length = lf != nullptr ? (size_t)(static_cast<const char*>(lf) - p) : rest;
        const QString line = QString::fromUtf8(p, (int)length);
        if (line.startsWith(QLatin1String("##--")))
            appendParagraph(view, rule);
        else if (line.startsWith(QLatin1String("##* ")))
            appendParagraph(view, line.mid(4));
        else
            appendParagraph(view, QStringLiteral("   ") + line);
        if (lf == nullptr) return 0;
        p += length + 1;
    }
}

QStringList OrvaneEditorLegalDlg::notices() {
    QStringList out;
    out << QStringLiteral(
        "##* Open source software\n"
        "This program uses the open source software listed below under their own licences.\n"
        "##--");
    out << QStringLiteral(
               "##* Software under the GNU Lesser General Public License version 3\n"
               "##* Qt %1\n"
               "The Qt Toolkit is Copyright (C) The Qt Company Ltd. and other contributors.\n"
               "It is used under the terms of the GNU Lesser General Public License version 3,\n"
               "as published by the Free Software Foundation. The licence texts come with the\n"
               "Qt libraries the program runs on (Qt %2 at run time).\n"
               "##--")
               .arg(QString::fromLatin1(QT_VERSION_STR), QString::fromLatin1(qVersion()));
    out << QStringLiteral(
        "##* Software under other licences\n"
        "##--");
    out << QStringLiteral(
               "##* Expat %1.%2.%3\n"
               "Copyright (c) 1998-2000 Thai Open Source Software Center Ltd and Clark Cooper\n"
               "Copyright (c) 2001-2022 Expat maintainers\n"
               "\n"
               "Permission is hereby granted, free of charge, to any person obtaining\n"
               "a copy of this software and associated documentation files (the\n"
               "\"Software\"), to deal in the Software without restriction, including\n"
               "without limitation the rights to use, copy, modify, merge, publish,\n"
               "distribute, sublicense, and/or sell copies of the Software, and to\n"
               "permit persons to whom the Software is furnished to do so, subject to\n"
               "the following conditions:\n"
               "\n"
               "The above copyright notice and this permission notice shall be included\n"
               "in all copies or substantial portions of the Software.\n"
               "\n"
               "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND,\n"
               "EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF\n"
               "MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.\n"
               "IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY\n"
               "CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT,\n"
               "TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE\n"
               "SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.\n"
               "##--")
               .arg(XML_MAJOR_VERSION)
               .arg(XML_MINOR_VERSION)
               .arg(XML_MICRO_VERSION);
    out << QStringLiteral(
               "##* zlib %1\n"
               "Copyright (C) 1995-2022 Jean-loup Gailly and Mark Adler\n"
               "\n"
               "This software is provided 'as-is', without any express or implied\n"
               "warranty. In no event will the authors be held liable for any damages\n"
               "arising from the use of this software.\n"
               "\n"
               "Permission is granted to anyone to use this software for any purpose,\n"
               "including commercial applications, and to alter it and redistribute it\n"
               "freely, subject to the following restrictions:\n"
               "\n"
               "1. The origin of this software must not be misrepresented; you must not\n"
               "   claim that you wrote the original software. If you use this software\n"
               "   in a product, an acknowledgment in the product documentation would be\n"
               "   appreciated but is not required.\n"
               "2. Altered source versions must be plainly marked as such, and must not be\n"
               "   misrepresented as being the original software.\n"
               "3. This notice may not be removed or altered from any source distribution.\n"
               "##--")
               .arg(QString::fromLatin1(ZLIB_VERSION));
    out << QStringLiteral(
        "##* oscpack\n"
        "Copyright (c) 2004-2013 Ross Bencina <rossb@audiomulch.com>\n"
        "\n"
        "Permission is hereby granted, free of charge, to any person obtaining\n"
        "a copy of this software and associated documentation files\n"
        "(the \"Software\"), to deal in the Software without restriction,\n"
        "including without limitation the rights to use, copy, modify, merge,\n"
        "publish, distribute, sublicense, and/or sell copies of the Software,\n"
        "and to permit persons to whom the Software is furnished to do so,\n"
        "subject to the following conditions:\n"
        "\n"
        "The above copyright notice and this permission notice shall be\n"
        "included in all copies or substantial portions of the Software.\n"
        "\n"
        "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND,\n"
        "EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF\n"
        "MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.\n"
        "IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR\n"
        "ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF\n"
        "CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION\n"
        "WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.\n"
        "\n"
        "The text above constitutes the entire oscpack license; however,\n"
        "the oscpack developer(s) also make the following non-binding requests:\n"
        "\n"
        "Any person wishing to distribute modifications to the Software is\n"
        "requested to send the modifications to the original developer so that\n"
        "they can be incorporated into the canonical version. It is also\n"
        "requested that these non-binding requests be included whenever the\n"
        "above license is reproduced.\n"
        "##--");
    return out;
}

void OrvaneEditorLegalDlg::onOK() { accept(); }

void OrvaneEditorLegalDlg::showEvent(QShowEvent* e) {
    OrvaneEditorModalDlg::showEvent(e);
    m_Text->moveCursor(QTextCursor::Start);
    m_Text->verticalScrollBar()->setValue(0);
}

}  // namespace ORVANE
