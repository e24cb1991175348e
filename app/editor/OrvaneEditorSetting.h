// The editor's own preferences between runs, kept in "RV8Editor.ini" in the
// data folder. The windows read and write the fields directly while the
// program runs; store() writes them all back. Console settings are not kept
// here: they live in the parameter store and travel with projects.
#ifndef APP_EDITOR_ORVANEEDITORSETTING_H
#define APP_EDITOR_ORVANEEDITORSETTING_H

#include <QByteArray>
#include <QPoint>
#include <QSettings>
#include <QSize>
#include <QString>

#include "klib/klib_status.h"

namespace ORVANE {

class OrvaneEditorSetting : public QSettings {
public:
    // The process's instance on "RV8Editor.ini" in the data root folder.
    static OrvaneEditorSetting* getInstance();

    // A separate instance on the given file (tests, tools); the folders of
    // the path defaults are the storage and documents folders given.
    OrvaneEditorSetting(const QString& file, const QString& storageFolder, const QString& documentsFolder);
    ~OrvaneEditorSetting() override;

    kerr_t load();
    kerr_t store();
    kerr_t setOpenProjectPathName(const QString& path);
    kerr_t setOpenLogPathName(const QString& path);

    // Where a file dialog opens for a stored folder: the folder while it
    // exists, else the user's documents folder, else the home folder. An
    // empty folder would open the dialog at the program's current folder
    // ("/" when a desktop started it).
    static QString dialogFolder(const QString& stored);

    // The console link's silence limit, "[Network] LinkSilenceLimitMs": a
    // console that sends nothing this long loses its link (tests shorten
    // it). The link's 10000 ms when absent or not a time the link takes
    // (OrvaneProductInfo::linkLimitMs); read by load, readable from any
    // thread, never written back.
    static unsigned int linkSilenceLimitMs();
    static constexpr unsigned int kDefaultLinkSilenceLimitMs = 10000;

    // 0 none, 5 "RV8S", 6 "RV8".
    static QString typeText(int type);
    static int typeFromText(const QString& text);

    bool m_Maximized = false;
    unsigned int m_Scale = 0;
    QSize m_Size{0, 0};
    QPoint m_Pos{0, 0};
    QString m_OpenProjectPathName;
    QString m_OpenLogPathName;
    int m_MixerType = 0;
    QString m_ManagerLibraryPathName;
    QString m_ManagerScenePathName;
    QByteArray m_ChNamesGeometry;
    int m_ChNamesScreenCount = 0;
    int m_ChNamesScreenNum = 0;
    QString m_LastDirectIPAddress;
    // Set by the connect popup for this run only; never written.
    bool m_DirectIPMode = false;

private:
    QString folderValue(const char* key, const QString& fallback);

    QString m_StorageFolder;
    QString m_DocumentsFolder;
};

}  // namespace ORVANE

#endif
