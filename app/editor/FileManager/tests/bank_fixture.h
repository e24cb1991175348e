// The console's scene and library banks over a temporary data root, with
// every family field from the installed descriptors, for the file manager's
// computer and console models: helpers store library items and scenes
// through the item services and copy their files into computer folders.
#ifndef APP_EDITOR_FILEMANAGER_TESTS_BANK_FIXTURE_H
#define APP_EDITOR_FILEMANAGER_TESTS_BANK_FIXTURE_H

#include <string.h>

#include <QDir>
#include <QFile>

#include "FileManager/OrvaneEditorAbstractFileModel.h"
#include "MMSFunc/mmsf_LibraryList.h"
#include "MMSFunc/mmsf_SceneList.h"
#include "MMSFunc/tests/console_rig.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneGUI/Common/LibraryItemCacheList.h"
#include "OrvaneGUI/Common/SceneItemCacheList.h"
#include "RigApp.h"
#include "filemanager_fixture.h"

namespace fmtest {

using ORVANE::LibraryItemCache;
using ORVANE::LibraryItemCacheList;
using ORVANE::SceneItemCacheList;

// One per program: the family collection's table is process-wide.
inline consolerig::Console<consolerig::MixerIdentity>& console() {
    static consolerig::Console<consolerig::MixerIdentity> made;
    return made;
}

class BankTest : public TempFolder {
protected:
    void SetUp() override {
        (void)rig::app();
        (void)console();
        TempFolder::SetUp();
        makeDir("Data");
        makeDir("Desk");
        dataRoot = path("Data");
        // The editor stores scenes in the caller's thread.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
        ORVANE::OrvaneEditorAbstractFileModel::setMixerDataRoot(dataRoot);
        ASSERT_EQ(ORVANE::initializeSceneLists(dataRoot.toUtf8().constData(), nullptr), 0);
        ASSERT_EQ(ORVANE::initializeLibraryLists(dataRoot.toUtf8().constData(), nullptr), 0);
    }
    void TearDown() override {
        (void)ORVANE::finalizeLibraryLists();
        (void)ORVANE::finalizeSceneLists();
        ORVANE::OrvaneEditorAbstractFileModel::setMixerDataRoot(QString());
    }

    static MMSFUNC::ILibraryList* libraries(LibraryItemCacheList::Bank bank) {
        return LibraryItemCacheList::libraryList(bank);
    }
    static MMSFUNC::ISceneList* scenes(SceneItemCacheList::Bank bank) { return SceneItemCacheList::sceneList(bank); }

    // The handle of the bank's item of that title; unset when none.
    static MMSFUNC::ListItemHandle libraryItem(LibraryItemCacheList::Bank bank, const char* title) {
        MMSFUNC::ILibraryList* list = libraries(bank);
        for (unsigned int i = 0; list != nullptr && i < list->size(); ++i) {
            const MMSFUNC::ListItemHandle h = list->item(i);
            KVariant t;
            if (h.isValid() && list->getInfoPrm(h, "Info/Title", nullptr, 0, t, 0) >= 0 && t.toString() != nullptr &&
                strcmp(t.toString(), title) == 0)
                return h;
        }
        return MMSFUNC::ListItemHandle();
    }
    // Stores an input channel's library item; its file's path.
    static QString storeLibrary(LibraryItemCacheList::Bank bank, const char* title, const char* category = "Vocal") {
        EXPECT_EQ(LibraryItemCacheList::storeAs(bank, LibraryItemCache::CHTYPE_CH, 0, title, "about it", category), 0);
        const MMSFUNC::ListItemHandle h = libraryItem(bank, title);
        EXPECT_TRUE(h.isValid()) << title;
        MMSFUNC::ILibraryList* list = libraries(bank);
        return QDir(QString::fromStdString(list->currentDir())).filePath(QString::fromStdString(list->fileName(h)));
    }
    static void setLibraryInfo(LibraryItemCacheList::Bank bank, const char* title, const char* address,
                               const KVariant& value) {
        MMSFUNC::ILibraryList* list = libraries(bank);
        const MMSFUNC::ListItemHandle h = libraryItem(bank, title);
        ASSERT_TRUE(h.isValid()) << title;
        ASSERT_GE(list->beginEditPrm(h), 0);
        ASSERT_GE(list->setInfoPrm(h, address, nullptr, 0, value, 0), 0);
        ASSERT_GE(list->endEditPrm(h), 0);
    }
    // Stores a scene of the mix under the number; its file's path.
    static QString storeScene(SceneItemCacheList::Bank bank, const char* number, const char* title) {
        EXPECT_EQ(SceneItemCacheList::store(bank, number, title, "about it"), 0) << number;
        MMSFUNC::ISceneList* list = scenes(bank);
        const MMSFUNC::ListItemHandle h = list->find(number);
        EXPECT_TRUE(h.isValid()) << number;
        return QDir(QString::fromStdString(list->currentDir())).filePath(QString::fromStdString(list->fileName(h)));
    }
    static void protectScene(SceneItemCacheList::Bank bank, const char* number) {
        MMSFUNC::ISceneList* list = scenes(bank);
        const MMSFUNC::ListItemHandle h = list->find(number);
        ASSERT_TRUE(h.isValid()) << number;
        ASSERT_GE(list->beginEditPrm(h), 0);
        ASSERT_GE(list->setInfoPrm(h, "Info/Protect", nullptr, 0, KVariant(1u), 0), 0);
        ASSERT_GE(list->endEditPrm(h), 0);
    }
    // Copies a file into the desk folder under the name; the copy's path.
    QString toDesk(const QString& file, const QString& name) const {
        const QString target = path("Desk/" + name);
        EXPECT_TRUE(QFile::copy(file, target)) << name.toStdString();
        return target;
    }

    QString dataRoot;
};

}  // namespace fmtest

#endif
