#include "FileManager/OrvaneEditorPathHistory.h"

namespace ORVANE {

kerr_t OrvaneEditorPathHistory::addPath(const QString& path) {
    if (currentIndex != -1 && pathList.at(currentIndex) == path) return 0;
    while (pathList.size() > currentIndex + 1) pathList.removeLast();
    pathList.append(path);
    currentIndex = pathList.size() - 1;
    return 0;
}

QString OrvaneEditorPathHistory::currentItem() const {
    return currentIndex >= 0 && currentIndex < pathList.size() ? pathList.at(currentIndex) : QString("");
}

QString OrvaneEditorPathHistory::backItem() const {
    return currentIndex >= 1 ? pathList.at(currentIndex - 1) : QString();
}

kerr_t OrvaneEditorPathHistory::goBack() {
    if (currentIndex >= 1) --currentIndex;
    return 0;
}

kerr_t OrvaneEditorPathHistory::goForward() {
    if (currentIndex >= 0 && currentIndex + 1 < pathList.size()) ++currentIndex;
    return 0;
}

bool OrvaneEditorPathHistory::isEnableBack() const { return currentIndex >= 1; }

bool OrvaneEditorPathHistory::isEnableForward() const {
    return !pathList.isEmpty() && currentIndex + 1 < pathList.size();
}

kerr_t OrvaneEditorPathHistory::clear() {
    pathList.clear();
    currentIndex = -1;
    return 0;
}

}  // namespace ORVANE
