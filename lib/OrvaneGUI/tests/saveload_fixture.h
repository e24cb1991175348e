// The storage file list, the save/load dialogs and the storage entry page
// over a running device control whose storage is a scratch folder, with the
// scene page's fixture: the question, the progress dialog, the format's
// completion and the entry page registered as the storage page opens them.
#ifndef ORVANEGUI_TESTS_SAVELOAD_FIXTURE_H
#define ORVANEGUI_TESTS_SAVELOAD_FIXTURE_H

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include <QDir>
#include <QTemporaryDir>

#include "MMSFunc/mmsf_FileList.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/FileItemCacheList.h"
#include "OrvaneGUI/Confirm/View_ConfirmProgressBarSaveLoad.h"
#include "OrvaneGUI/Confirm/View_ConfirmSaveLoad.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "scene_page_fixture.h"

namespace saveloadtest {

using ORVANE::FileItemCache;
using ORVANE::FileItemCacheList;
using ORVANE::View_ConfirmProgressBarSaveLoad;
using ORVANE::View_ConfirmSaveLoad;
using UIWidgets::ViewOptions;

const char kProgressView[] = "View_ConfirmProgressBarSaveLoad";
const char kQuestionView[] = "View_ConfirmSaveLoad";

// The level icon a dialog shows.
inline QString familyIcon(ORVANE::View_AbstractConfirmation& d) {
    UIWidgets::PALabel* l = d.base()->findChild<UIWidgets::PALabel*>(QStringLiteral("TitleLabel"));
    return l ? l->title() : QString();
}

class SaveLoadTest : public scenepage::ScenePageTest {
protected:
    void SetUp() override {
        scenepage::ScenePageTest::SetUp();
        if (HasFatalFailure()) return;
        for (const char* view : {kQuestionView, kProgressView, "View_ConfirmFormatComplete"}) {
            holders.emplace_back(ORVANE::createConfirmationHolder(nullptr, "LayerConfirmation", view, false));
            ASSERT_NE(holders.back(), nullptr) << view;
            ASSERT_EQ(root->addViewHolder(*holders.back()), 0) << view;
        }
        holders.emplace_back(ORVANE::createKeyboardHolder(nullptr, "LayerIncoming", "View_KeyboardSaveLoad", true));
        ASSERT_NE(holders.back(), nullptr);
        ASSERT_EQ(root->addViewHolder(*holders.back()), 0);
        m_Storage = ORVANE::OrvaneProductInfo::getInstance()->storagePath();
        ASSERT_FALSE(m_Storage.empty());
        ASSERT_NE(FileItemCacheList::fileList(), nullptr);
        ORVANE::OrvaneFileListFacade::m_AbortToSaveLoad = false;
    }
    void TearDown() override {
        if (!m_PreviousDir.isEmpty()) (void)QDir::setCurrent(m_PreviousDir);
        scenepage::ScenePageTest::TearDown();
    }
    // The format runs "./format.bat" from the working directory, which every
    // test program of this folder shares: the script goes into a folder of
    // this case's own, so another case's script or clean-up cannot meet it.
    void useOwnWorkingDirectory() {
        ASSERT_TRUE(m_WorkDir.isValid());
        m_PreviousDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_WorkDir.path()));
    }

    void put(const std::string& name, const std::string& bytes = "x") {
        std::ofstream(m_Storage + "/" + name) << bytes;
    }
    static void rescan() { ASSERT_GE(FileItemCacheList::fileList()->refresh(), 0); }
    static QString text(const KVariant& v) { return QString::fromUtf8(v.toString() ? v.toString() : ""); }

    template <class V>
    V* shown(const char* name) {
        V* d = nullptr;
        EXPECT_TRUE(rig::pumpUntil(
            [&] {
                UIWidgets::ViewHolder* h = root->viewOnLayer(QStringLiteral("LayerConfirmation"));
                d = h != nullptr ? qobject_cast<V*>(h->instance()) : nullptr;
                return d != nullptr && h->viewInfo().viewName() == QLatin1String(name) && d->isVisible() &&
                       d->animation().state() == QAbstractAnimation::Stopped;
            },
            5000))
            << name;
        return d;
    }
    template <class V>
    V* open(const char* name, const ViewOptions& options) {
        if (root->openView(QString::fromLatin1(name), options) < 0) return nullptr;
        return shown<V>(name);
    }
    bool confirmationClosed(int limitMs = 5000) {
        return rig::pumpUntil([&] { return root->viewOnLayer(QStringLiteral("LayerConfirmation")) == nullptr; },
                              limitMs);
    }
    static QString message(ORVANE::View_AbstractConfirmation& d) { return d.messageLabel()->title(); }
    static ViewOptions progress(unsigned int current, unsigned int max, bool stopped) {
        ViewOptions o;
        o[QStringLiteral("_NotificationType")] = QStringLiteral("_ProgressSaveLoad");
        o[QStringLiteral("_Type")] = 1u;
        o[QStringLiteral("_FileName")] = QStringLiteral("p.rv8f");
        o[QStringLiteral("_IsStopped")] = stopped;
        o[QStringLiteral("_Result")] = 0u;
        o[QStringLiteral("_Current")] = current;
        o[QStringLiteral("_Max")] = max;
        return o;
    }

    std::string m_Storage;
    QTemporaryDir m_WorkDir;
    QString m_PreviousDir;
};

}  // namespace saveloadtest

#endif
