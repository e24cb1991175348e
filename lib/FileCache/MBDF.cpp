#include "FileCache/MBDF.h"

#include <string.h>

#include <mutex>

#include "FileCache/BinaryAccessor.h"
#include "FileCache/MBDFFileBlock.h"
#include "FileCache/MBDFFirmwareBlock.h"
#include "FileCache/ReplacingFileWriter.h"
#include "FileCache/fcache_status.h"

namespace FILECACHE {

namespace {

typedef std::map<std::string, IMBDFBlockFactory*> FactoryMap;

// Process-wide and never emptied. Registration runs when the container and
// file classes are first constructed, which may happen on several threads at
// once, so the map has its own lock.
FactoryMap& factoryMap() {
    static FactoryMap map;
    return map;
}
std::mutex& factoryLock() {
    static std::mutex lock;
    return lock;
}

const char* const kAborted = "Aborted.";

// The tag as the reader sees it: the whole tag field up to its first zero.
std::string wholeTag(const MBDFAbstractBlock::FixedHeader& header) {
    const char* p = reinterpret_cast<const char*>(header.bytes);
    return std::string(p, strnlen(p, MBDFAbstractBlock::TAG_FIELD_SIZE));
}

kerr_t seekTo(const FileAccessor& accessor, unsigned long long position) {
    if (position > 0x7FFFFFFFull) return FCACHE_E_ACCESS;
    return KLIB_FAILED(accessor.seek(FileAccessor::ORIGIN_BEGIN, (int)position)) ? FCACHE_E_ACCESS
                                                                                 : FCACHE_OK;
}

}  // namespace

// ---- construction and content ----

MBDF::MBDF() {
    (void)MBDFTopBlock::useThisBlock();
    (void)MBDFEndBlock::useThisBlock();
}

MBDF::~MBDF() { destroyBlocks(); }

void MBDF::destroyBlocks() {
    for (MBDFAbstractBlock* b : m_blocks) delete b;
    m_blocks.clear();
}

kerr_t MBDF::initialize(const char* fileType, const char* productName, unsigned productVersion,
                        const unsigned char* uuid, unsigned uuidSize) {
    (void)clear();
    const kerr_t top = m_top.initialize(fileType, productName, productVersion, uuid, uuidSize);
    const kerr_t end = m_end.initialize();
    return (KLIB_FAILED(top) || KLIB_FAILED(end)) ? FCACHE_E_GENERAL : FCACHE_OK;
}

kerr_t MBDF::clear() {
    (void)m_top.clear();
    (void)m_end.clear();
    destroyBlocks();
    return FCACHE_OK;
}

kerr_t MBDF::removeBlock(iterator it) {
    if (it == m_blocks.end()) return FCACHE_E_GENERAL;
    m_blocks.erase(it);
    return FCACHE_OK;
}

MBDF::iterator MBDF::blockIt(unsigned n) {
    if (n >= m_blocks.size()) return m_blocks.end();
    iterator it = m_blocks.begin();
    for (unsigned i = 0; i < n; ++i) ++it;
    return it;
}

MBDF::const_iterator MBDF::blockIt(unsigned n) const {
    if (n >= m_blocks.size()) return m_blocks.end();
    const_iterator it = m_blocks.begin();
    for (unsigned i = 0; i < n; ++i) ++it;
    return it;
}

MBDFAbstractBlock* MBDF::block(const_iterator it) const {
    if (it == m_blocks.end() || *it == nullptr) return &MBDFNullBlock::getInstance();
    return *it;
}

MBDFFileBlock* MBDF::fileBlockPtr(const_iterator it) const {
    return typedBlockPtr<MBDFFileBlock>(it);
}

MBDFFirmwareBlock* MBDF::firmwareBlockPtr(const_iterator it) const {
    return typedBlockPtr<MBDFFirmwareBlock>(it);
}

bool MBDF::isSameProductName(const char* name) const {
    return name != nullptr && productName() == name;
}

bool MBDF::isSameFileType(const char* type) const {
    return type != nullptr && fileType() == type;
}

bool MBDF::isSameUUID(const unsigned char* id, unsigned size) const {
    if (!m_top.isValid() || id == nullptr || size != uuidSize()) return false;
    return memcmp(m_top.uuid(), id, size) == 0;
}

bool MBDF::isValid() const {
    if (!m_top.isValid() || !m_end.isValid()) return false;
    for (const_iterator it = m_blocks.begin(); it != m_blocks.end(); ++it)
        if (!block(it)->isValid()) return false;
    return true;
}

bool MBDF::isDataCached() const {
    for (const_iterator it = m_blocks.begin(); it != m_blocks.end(); ++it) {
        const MBDFAbstractBlock* b = block(it);
        if (b->dataSize(false) != 0 && b->data() == nullptr) return false;
    }
    return true;
}

unsigned MBDF::size() const {
    if (!isValid()) return 0;
    unsigned total = m_top.size() + m_end.size();
    for (const_iterator it = m_blocks.begin(); it != m_blocks.end(); ++it) total += block(it)->size();
    return total;
}

unsigned MBDF::offset(const_iterator it) const {
    unsigned at = m_top.size();
    for (const_iterator i = m_blocks.begin(); i != m_blocks.end() && i != it; ++i)
        at += block(i)->size();
    return at;
}

// ---- reading ----

kerr_t MBDF::readAll(const char* path, bool cacheData, volatile bool* stop,
                     IMBDFObserver* observer) {
    const kerr_t rc = readFile(path, cacheData, stop, observer, false);
    if (KLIB_FAILED(rc) && observer) observer->onMBDFErrorOccurred(IMBDFObserver::PROGRESS_READ,
                                                                    path, (unsigned)rc);
    return rc;
}

kerr_t MBDF::refresh() {
    const std::string path = m_path;
    return readFile(path.c_str(), false, nullptr, nullptr, false);
}

kerr_t MBDF::readFile(const char* path, bool cacheData, volatile bool* stop,
                      IMBDFObserver* observer, bool checkFirst) {
    const kerr_t rc = readBlocks(path, cacheData, stop, observer, checkFirst);
    if (rc == FCACHE_E_DATA) K_LOG("[E] MBDF::readAll - [%s] is no container file this program reads, refused\n", path);
    return rc;
}

kerr_t MBDF::readBlocks(const char* path, bool cacheData, volatile bool* stop,
                        IMBDFObserver* observer, bool checkFirst) {
    if (path == nullptr) return FCACHE_E_GENERAL;
    m_path = path;
    DummyMBDFObserver dummy;
    IMBDFObserver& obs = observer ? *observer : dummy;
    const IMBDFObserver::ProgressType kind = IMBDFObserver::PROGRESS_READ;

    FileAccessor accessor;
    if (KLIB_FAILED(accessor.open(path, FileAccessor::OPEN_READ))) return FCACHE_E_ACCESS;
    // Positions are 32-bit: a larger file would be read as its first part.
    unsigned fileSize = 0;
    const kerr_t sized = FileAccessor::size32(path, fileSize, "MBDF::readAll");
    if (KLIB_FAILED(sized)) return sized;
    (void)clear();

    if (checkFirst && !_checkValidity(accessor, fileSize)) return FCACHE_E_DATA;
    if (KLIB_FAILED(accessor.seek(FileAccessor::ORIGIN_BEGIN, 0))) return FCACHE_E_ACCESS;
    if (checkStopFlag(stop)) {
        obs.onMBDFProgressChanged(kind, accessor.tell(), fileSize, path, kAborted, true);
        return FCACHE_OK;
    }

    obs.onMBDFProgressChanged(kind, 0, fileSize, path, "Reading top block...", false);
    kerr_t rc = m_top.readFromFile(accessor, true);
    if (KLIB_FAILED(rc)) return rc;
    if (!m_top.isValid()) return FCACHE_E_DATA;

    for (;;) {
        const unsigned start = accessor.tell();
        if (start >= fileSize) break;
        if (checkStopFlag(stop)) {
            obs.onMBDFProgressChanged(kind, start, fileSize, path, kAborted, true);
            return FCACHE_OK;
        }
        obs.onMBDFProgressChanged(kind, start, fileSize, path, "Reading data blocks...", false);

        MBDFAbstractBlock scratch;
        rc = scratch.readFromFile(accessor, false);
        if (KLIB_FAILED(rc)) return rc;
        if (!scratch.isValid()) return FCACHE_E_DATA;
        if (KLIB_FAILED(seekTo(accessor, start))) return FCACHE_E_ACCESS;

        const std::string tag = wholeTag(scratch.fixedHeader());
        if (tag == MBDFEndBlock::TAG) break;

        MBDFAbstractBlock* b = nullptr;
        if (IMBDFBlockFactory* factory = findFactory(tag)) b = factory->create();
        else b = new (std::nothrow) MBDFAbstractBlock();
        if (b == nullptr) {
            K_DBGBRK();
            return FCACHE_E_MEMORY;
        }
        rc = b->readFromFile(accessor, cacheData);
        if (KLIB_SUCCEEDED(rc) && !b->isValid()) rc = FCACHE_E_DATA;
        if (KLIB_FAILED(rc)) {
            delete b;
            return rc;
        }
        m_blocks.push_back(b);
    }

    if (checkStopFlag(stop)) {
        obs.onMBDFProgressChanged(kind, accessor.tell(), fileSize, path, kAborted, true);
        return FCACHE_OK;
    }
    obs.onMBDFProgressChanged(kind, accessor.tell(), fileSize, path, "Reading end block...", false);
    rc = m_end.readFromFile(accessor, true);
    if (KLIB_FAILED(rc)) return rc;
    if (!m_end.isValid()) return FCACHE_E_DATA;
    obs.onMBDFProgressChanged(kind, fileSize, fileSize, path, "Finished.", true);
    return FCACHE_OK;
}

// ---- writing ----

kerr_t MBDF::writeAll(const char* path, volatile bool* stop, IMBDFObserver* observer) {
    const kerr_t rc = writeFile(path, stop, observer);
    if (KLIB_FAILED(rc) && observer) observer->onMBDFErrorOccurred(IMBDFObserver::PROGRESS_WRITE,
                                                                    path, (unsigned)rc);
    return rc;
}

kerr_t MBDF::writeFile(const char* path, volatile bool* stop, IMBDFObserver* observer) {
    if (path == nullptr || !isValid()) return FCACHE_E_GENERAL;
    DummyMBDFObserver dummy;
    IMBDFObserver& obs = observer ? *observer : dummy;
    const IMBDFObserver::ProgressType kind = IMBDFObserver::PROGRESS_WRITE;

    // The previous file is replaced only by a complete new one.
    ReplacingFileWriter writer;
    writer.setOwnerOnly(m_OwnerOnly);
    kerr_t rc = writer.begin(path);
    if (KLIB_FAILED(rc)) return rc;
    FileAccessor& accessor = writer.file();
    // Every way out but the finished one removes the new file.
    auto drop = [&](kerr_t code) {
        writer.discard();
        return code;
    };
    auto aborted = [&](unsigned index, unsigned total) {
        obs.onMBDFProgressChanged(kind, index, total, path, kAborted, true);
        return drop(FCACHE_OK);
    };

    if (KLIB_FAILED(accessor.seek(FileAccessor::ORIGIN_BEGIN, 0))) return drop(FCACHE_E_ACCESS);
    const unsigned n = blockNum();
    const unsigned total = n + 2;
    if (checkStopFlag(stop)) return aborted(0, total);

    obs.onMBDFProgressChanged(kind, 0, total, path, "Writing top block...", false);
    rc = m_top.MBDFAbstractBlock::writeToFile(accessor);
    if (KLIB_FAILED(rc)) return drop(rc);

    unsigned i = 1;
    for (const_iterator it = m_blocks.begin(); it != m_blocks.end(); ++it, ++i) {
        if (checkStopFlag(stop)) return aborted(i, total);
        obs.onMBDFProgressChanged(kind, i, total, path, "Writing data blocks...", false);
        rc = block(it)->writeToFile(accessor);
        if (KLIB_FAILED(rc)) return drop(rc);
    }

    // Positions are signed 32-bit: a container that reached 2 GiB could not be
    // read back, so it does not replace the previous file.
    unsigned long long written = (unsigned long long)m_top.size() + m_end.size();
    for (const_iterator it = m_blocks.begin(); it != m_blocks.end(); ++it) {
        const MBDFAbstractBlock* b = block(it);
        written += MBDFAbstractBlock::FIXED_HEADER_SIZE +
                   BinaryAccessor::getAlignedSize64(b->optionSize(false)) +
                   BinaryAccessor::getAlignedSize64(b->dataSize(false));
    }
    if (written > 0x7FFFFFFFull) {
        K_LOG("[E] MBDF::writeAll - the container would reach %s bytes [%s]\n", KLIB::LogNumber(written).c_str(), path);
        return drop(FCACHE_E_ACCESS);
    }

    if (checkStopFlag(stop)) return aborted(n + 1, total);
    obs.onMBDFProgressChanged(kind, n + 1, total, path, "Writing end block...", false);
    rc = m_end.writeToFile(accessor);
    if (KLIB_FAILED(rc)) return drop(rc);

    rc = writer.commit();
    if (KLIB_FAILED(rc)) return rc;
    // Only now does the file at path hold these blocks; until then the
    // container's data not in memory still lives in the file it came from.
    m_path = path;
    obs.onMBDFProgressChanged(kind, n + 2, total, path, "Finshed.", true);
    return FCACHE_OK;
}

// ---- block data on demand ----

kerr_t MBDF::cacheBlock(iterator it, FileAccessor* accessor) {
    if (m_path.empty()) return FCACHE_E_ACCESS;
    MBDFAbstractBlock* b = block(it);
    if (b->isNull()) return FCACHE_E_DATA;
    if (b->dataSize(false) == 0) return b->uncache();

    FileAccessor own;
    const FileAccessor* use = accessor;
    if (use == nullptr) {
        if (KLIB_FAILED(own.open(m_path.c_str(), FileAccessor::OPEN_READ))) return FCACHE_E_ACCESS;
        use = &own;
    }
    if (KLIB_FAILED(seekTo(*use, offset(it)))) return FCACHE_E_ACCESS;
    const kerr_t rc = b->readFromFile(*use, true);
    if (KLIB_FAILED(rc)) return rc;
    return b->isValid() ? FCACHE_OK : FCACHE_E_DATA;
}

kerr_t MBDF::uncacheBlock(iterator it) {
    MBDFAbstractBlock* b = block(it);
    if (b->isNull()) return FCACHE_E_GENERAL;
    return b->uncache();
}

kerr_t MBDF::blockAccessor(FileAccessor* accessor, const_iterator it) const {
    if (accessor == nullptr) return FCACHE_E_ARGUMENT;
    if (m_path.empty()) return FCACHE_E_ACCESS;
    if (block(it)->isNull()) return FCACHE_E_DATA;
    if (accessor->isOpened()) (void)accessor->close();
    if (KLIB_FAILED(accessor->open(m_path.c_str(), FileAccessor::OPEN_READ))) return FCACHE_E_ACCESS;
    if (KLIB_FAILED(seekTo(*accessor, offset(it)))) return FCACHE_E_ACCESS;
    return FCACHE_OK;
}

// ---- factories and the structure check ----

kerr_t MBDF::addFactory(const char* tag, IMBDFBlockFactory& factory) {
    if (tag == nullptr) return FCACHE_E_GENERAL;
    std::lock_guard<std::mutex> hold(factoryLock());
    factoryMap().emplace(std::string(tag), &factory);    // the first registration stays
    return FCACHE_OK;
}

IMBDFBlockFactory* MBDF::findFactory(const std::string& tag) {
    std::lock_guard<std::mutex> hold(factoryLock());
    FactoryMap::const_iterator it = factoryMap().find(tag);
    return it == factoryMap().end() ? nullptr : it->second;
}

bool MBDF::checkBlockValidity(std::string& tag, MBDFAbstractBlock::FixedHeader& header) {
    std::lock_guard<std::mutex> hold(factoryLock());
    for (const FactoryMap::value_type& entry : factoryMap()) {
        const std::string& t = entry.first;
        if (t.size() <= MBDFAbstractBlock::TAG_FIELD_SIZE &&
            memcmp(header.bytes, t.data(), t.size()) == 0) {
            tag = t;
            return true;
        }
    }
    return false;
}

bool MBDF::_checkValidity(FileAccessor& accessor, unsigned fileSize) {
    const unsigned remembered = accessor.tell();
    if (KLIB_FAILED(accessor.seek(FileAccessor::ORIGIN_BEGIN, 0))) return false;
    bool ok = true, endSeen = false;
    for (;;) {
        const unsigned start = accessor.tell();
        if (start >= fileSize) break;
        MBDFAbstractBlock::FixedHeader header;
        unsigned got = 0;
        if (KLIB_FAILED(accessor.read(header.bytes, MBDFAbstractBlock::FIXED_HEADER_SIZE, &got)) ||
            got < MBDFAbstractBlock::FIXED_HEADER_SIZE) {
            ok = false;
            break;
        }
        std::string tag;
        if (!checkBlockValidity(tag, header) || (start == 0 && tag != MBDFTopBlock::TAG)) {
            ok = false;
            break;
        }
        if (start != 0 && tag == MBDFEndBlock::TAG) endSeen = true;
        const unsigned optSize = BinaryAccessor::getUInt(
            header.bytes + MBDFAbstractBlock::OPTION_SIZE_OFFSET, 4, true);
        const unsigned datSize = BinaryAccessor::getUInt(
            header.bytes + MBDFAbstractBlock::DATA_SIZE_OFFSET, 4, true);
        const unsigned long long skip =
            BinaryAccessor::getAlignedSize64(optSize) + BinaryAccessor::getAlignedSize64(datSize);
        if (KLIB_FAILED(fcache_skipForward(accessor, skip))) {
            ok = false;
            break;
        }
    }
    if (KLIB_FAILED(seekTo(accessor, remembered))) ok = false;
    return ok && endSeen;
}

bool MBDF::checkValidity(const char* path) {
    if (path == nullptr) return false;
    FileAccessor accessor;
    if (KLIB_FAILED(accessor.open(path, FileAccessor::OPEN_READ))) return false;
    unsigned fileSize = 0;
    if (KLIB_FAILED(FileAccessor::size32(path, fileSize, "MBDF::checkValidity"))) return false;
    const bool ok = _checkValidity(accessor, fileSize);
    (void)accessor.close();
    return ok;
}

std::string MBDF::makeFullPath(const char* dir, const char* name) {
    if (name == nullptr) return std::string();
    if (dir != nullptr && dir[0] != '\0') return std::string(dir) + "/" + name;
    return name;
}

}  // namespace FILECACHE
