#include "FileCache/MBDFTopBlock.h"

#include <string.h>

#include "FileCache/BinaryAccessor.h"
#include "FileCache/MBDF.h"
#include "FileCache/fcache_status.h"

namespace FILECACHE {

const char* const MBDFTopBlock::TAG = "#VELMOR MBDF";
const char* const MBDFEndBlock::TAG = "#END";

kerr_t MBDFTopBlock::initialize(const char* fileType, const char* productName,
                                unsigned productVersion, const unsigned char* uuid,
                                unsigned uuidSize) {
    (void)clear();
    bool ok = setBlockTag(TAG) == FCACHE_OK;
    ok = setBlockSubTag(fileType) == FCACHE_OK && ok;

    unsigned char opt[OPTION_LENGTH] = {};
    ok = BinaryAccessor::setString(opt + PRODUCT_NAME_OFFSET, PRODUCT_NAME_LENGTH, productName) ==
             FCACHE_OK && ok;
    ok = BinaryAccessor::setUInt(opt + PRODUCT_VERSION_OFFSET, 4, productVersion, true) ==
             FCACHE_OK && ok;
    if (uuid == nullptr || uuidSize == 0 || uuidSize > UUID_LENGTH) ok = false;
    else memcpy(opt + UUID_OFFSET, uuid, uuidSize);

    ok = setOption(opt, OPTION_LENGTH) == FCACHE_OK && ok;
    return ok ? FCACHE_OK : FCACHE_E_ARGUMENT;
}

bool MBDFTopBlock::isValid() const {
    return blockTag() == TAG && optionSize(false) >= OPTION_LENGTH && m_option != nullptr;
}

std::string MBDFTopBlock::productName() const {
    if (!isValid()) return std::string();
    const char* p = reinterpret_cast<const char*>(m_option) + PRODUCT_NAME_OFFSET;
    return std::string(p, strnlen(p, PRODUCT_NAME_LENGTH));
}

unsigned MBDFTopBlock::productVersion() const {
    if (!isValid()) return 0;
    return BinaryAccessor::getUInt(m_option + PRODUCT_VERSION_OFFSET, 4, true);
}

const unsigned char* MBDFTopBlock::uuid() const {
    return isValid() ? m_option + UUID_OFFSET : nullptr;
}

kerr_t MBDFTopBlock::useThisBlock() { return MBDF::addFactoryOf<MBDFTopBlock>(); }

kerr_t MBDFEndBlock::initialize() {
    (void)clear();
    return setBlockTag(TAG);
}

bool MBDFEndBlock::isValid() const {
    return blockTag() == TAG && optionSize(false) == 0 && dataSize(false) == 0;
}

kerr_t MBDFEndBlock::useThisBlock() { return MBDF::addFactoryOf<MBDFEndBlock>(); }

MBDFNullBlock& MBDFNullBlock::getInstance() {
    static MBDFNullBlock instance;
    return instance;
}

}  // namespace FILECACHE
