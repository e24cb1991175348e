// A library or scene item read from a file of the computer, for the file
// manager's file models: bound to the file's folder, which it keeps beside
// it, and the file imported by the item kind's own call.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORITEMFILE_P_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORITEMFILE_P_H

#include <memory>
#include <new>

#include <QByteArray>
#include <QFileInfo>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace ORVANE {

// Null when the item could not be made, bound or read.
template <class Item>
struct OpenedItemFile {
    QByteArray folder;
    std::unique_ptr<Item> item;
    explicit operator bool() const { return item != nullptr; }
    Item* operator->() const { return item.get(); }
};

// import(item, fileName) reads the file into the bound item.
template <class Item, class Import>
OpenedItemFile<Item> openItemFile(const QFileInfo& info, Import import) {
    static MMSFUNC::FieldCollectionForKR fields;
    OpenedItemFile<Item> opened;
    opened.folder = info.absolutePath().toUtf8();
    opened.item.reset(new (std::nothrow) Item);
    if (!opened.item) return opened;
    if (KLIB_FAILED(opened.item->initialize(fields, opened.folder.constData()))) {
        opened.item.reset();
        return opened;
    }
    if (KLIB_FAILED(import(*opened.item, info.fileName().toUtf8().constData()))) opened.item.reset();
    return opened;
}

// Writes one information parameter and rewrites the file; a refused write
// (a protected or a damaged file) leaves the file as it was: rewriting it
// unchanged would still touch it.
template <class Item>
bool writeItemFileInfo(OpenedItemFile<Item>& opened, const char* address, const KVariant& value) {
    if (!opened) return false;
    if (KLIB_FAILED(opened->setInfoPrm(address, nullptr, 0, value, 0))) return false;
    return KLIB_SUCCEEDED(opened->flushToFile(0));
}

}  // namespace ORVANE

#endif
