#include "FileCache/MBDFFirmwareBlock.h"

#include <string.h>

#include "FileCache/BinaryAccessor.h"
#include "FileCache/MBDF.h"
#include "FileCache/fcache_status.h"
#include "klib/klib_string.h"

namespace FILECACHE {

const char* const MBDFFirmwareBlock::TAG = "#FIRMWARE";

kerr_t MBDFFirmwareBlock::initialize(const char* subTag, bool isDirectory, const char* baseFolder,
                                     const char* relativeName, bool readNow,
                                     CompressionLevel level, unsigned char mask,
                                     const void* options) {
    if (isDirectory)
        return MBDFFileBlock::initialize(subTag, true, baseFolder, relativeName, readNow, level,
                                         mask, options);
    (void)clear();
    if (level < 0 || level > LEVEL_MAX || relativeName == nullptr || options == nullptr)
        return FCACHE_E_ARGUMENT;
    const FirmwareBlockOptions& texts = *static_cast<const FirmwareBlockOptions*>(options);
    const std::string path = makeFullPath(baseFolder, relativeName);
    bool readOnly, hidden, executable, dir;
    if (KLIB_FAILED(FileAccessor::getAttribute(path.c_str(), readOnly, hidden, executable, dir)) ||
        dir)
        return FCACHE_E_ACCESS;

    bool ok = setBlockTag(TAG) == FCACHE_OK;
    ok = setBlockSubTag(subTag) == FCACHE_OK && ok;
    uint32_t n = 0;
    (void)klib_strnlen_s(relativeName, MAX_NAME_LENGTH, &n);    // longer names are cut
    const unsigned terminator = mask != 0 ? 1 : 0;
    const unsigned t = (unsigned)texts.target.size() + terminator;
    const unsigned v = (unsigned)texts.version.size() + terminator;
    const unsigned total = n + t + v + 11;
    unsigned char* opt = makeAlignedBuffer(total);
    if (opt == nullptr) {
        (void)clear();
        return FCACHE_E_MEMORY;
    }
    const unsigned word = attributeWord(readOnly, hidden, executable, level > 0, false);
    BinaryAccessor::setUInt(opt, 2, n, true);
    opt[3] = mask;
    BinaryAccessor::setUInt(opt + 4, 4, word, true);
    unsigned at = OPTION_HEAD_SIZE;
    memcpy(opt + at, relativeName, n);
    at += n + 1;
    memcpy(opt + at, texts.target.c_str(), t);    // with the terminator when t counts it
    at += t + 1;
    memcpy(opt + at, texts.version.c_str(), v);
    (void)BinaryAccessor::scrambleData(opt + OPTION_HEAD_SIZE, n, mask);
    (void)BinaryAccessor::scrambleData(opt + OPTION_HEAD_SIZE + n + 1, t, mask);
    (void)BinaryAccessor::scrambleData(at + opt, v, mask);
    ok = ok && setOption(opt, total) == FCACHE_OK;
    releaseAlignedBuffer(opt);
    if (!ok) {
        (void)clear();
        return FCACHE_E_ARGUMENT;
    }

    kerr_t rc = FCACHE_OK;
    if (readNow) {
        rc = importFile(baseFolder, relativeName, level, mask);
    } else {
        setDataSizeField(FileAccessor::size(path.c_str()));
        m_sourceOnDisk = true;
    }
    m_baseFolder = baseFolder ? baseFolder : "";
    m_level = level;
    return rc;
}

bool MBDFFirmwareBlock::isValid() const {
    if (MBDFFileBlock::isValid()) return true;
    return blockTag() == TAG && optionSize(false) != 0 && m_option != nullptr && !isDir();
}

std::string MBDFFirmwareBlock::textAt(unsigned from, unsigned* end) const {
    const unsigned size = optionSize(false);
    const unsigned char mask = scrambleMask();
    unsigned i = from;
    while (i < size && m_option[i] != mask) ++i;
    if (end) *end = i;
    std::string text(reinterpret_cast<const char*>(m_option) + from, i - from);
    if (!text.empty()) (void)BinaryAccessor::unscrambleData(&text[0], (unsigned)text.size(), mask);
    return text;
}

std::string MBDFFirmwareBlock::target() const {
    if (!isValid() || blockTag() != TAG) return std::string();
    const unsigned long long from = 9ull + nameLength();
    if (from >= optionSize(false)) return std::string();
    return textAt((unsigned)from, nullptr);
}

std::string MBDFFirmwareBlock::version() const {
    if (!isValid() || blockTag() != TAG) return std::string();
    const unsigned long long from = 9ull + nameLength();
    const unsigned size = optionSize(false);
    if (from >= size) return std::string();
    unsigned end = 0;
    (void)textAt((unsigned)from, &end);
    unsigned at = end + 1;
    if (at < size && m_option[at] == 0) ++at;
    if (at >= size) return std::string();
    return textAt(at, nullptr);
}

kerr_t MBDFFirmwareBlock::useThisBlock() { return MBDF::addFactoryOf<MBDFFirmwareBlock>(); }

}  // namespace FILECACHE
