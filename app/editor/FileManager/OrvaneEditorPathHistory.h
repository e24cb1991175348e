// The back/forward history of the computer folders one page has shown.
// Entries are kept exactly as passed and compared as exact texts.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORPATHHISTORY_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORPATHHISTORY_H

#include <stdint.h>

#include <QString>
#include <QStringList>

#include "klib/klib_status.h"

namespace ORVANE {

class OrvaneEditorPathHistory {
public:
    // The current folder again changes nothing; otherwise the forward part
    // is dropped and path becomes current.
    kerr_t addPath(const QString& path);
    // The empty text when the history is empty.
    QString currentItem() const;
    // A null text when there is no entry before the current one.
    QString backItem() const;
    kerr_t goBack();
    kerr_t goForward();
    bool isEnableBack() const;
    bool isEnableForward() const;
    kerr_t clear();

    QStringList pathList;
    // -1 exactly when pathList is empty.
    int32_t currentIndex = -1;
};

}  // namespace ORVANE

#endif
