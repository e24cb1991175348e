#include "FileCache/MBDFFirmwareBlock.h"

#include "FileCache/BinaryAccessor.h"
#include "FileCache/MBDF.h"
#include "FileCache/fcache_status.h"

namespace FILECACHE {

const char* const MBDFFirmwareBlock::TAG = "#FIRMWARE";

kerr_t MBDFFirmwareBlock::initialize(const char* subTag, bool isDirectory, const char* baseFolder,
                                     const char* relativeName, bool readNow,
                                     CompressionLevel level, unsigned char mask,
                                     const void* options) {
    if (isDirectory)
        return MBDFFileBlock::initialize(subTag, true, baseFolder, relativeName, readNow, level,
                                         mask, options);
    if (options == nullptr) {
        (void)clear();
        return FCACHE_E_ARGUMENT;
    }
    const FirmwareBlockOptions& texts = *static_cast<const FirmwareBlockOptions*>(options);
    // Each text is scrambled, with its terminator when the mask is not 0; the
    // zeros around the texts are stored as they are.
    auto scrambled = [mask](std::string text) {
        if (mask != 0) text.push_back('\0');
        if (!text.empty())
            (void)BinaryAccessor::scrambleData(&text[0], (unsigned)text.size(), mask);
        return text;
    };
    std::string extra(1, '\0');
    extra += scrambled(texts.target);
    extra.push_back('\0');
    extra += scrambled(texts.version);
    extra.push_back('\0');
    return initializeEntry(TAG, subTag, false, baseFolder, relativeName, readNow, level, mask,
                           extra);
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
