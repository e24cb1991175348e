/*
 * Writes made through this facade become calls on the field in m_Field, with the facade's own m_Id
 * added as the subscriber, so callers do not pass an id themselves. Each method first returns
 * kNoField when there is no field. Single-value writes take a detour: setPrm converts its path to
 * a fast address and then joins setPrmFast in linkedSetPrmFast, where a link framework may answer
 * before the field does. Arrays, imports, dumps and defaults go directly to the field. Whatever
 * status the chosen call gives is returned unchanged.
 */
#include "MMS/IField.h"
#include "ParameterProc/ILinkFramework.h"
#include "devctrl/ReadonlyFacade.h"

namespace DeviceControl {

kerr_t ReadwriteFacade::setPrmFast(const KVariant& value, const char* root, const unsigned int* fast,
                                   const unsigned int* channel, unsigned int levels, unsigned char writerMark,
                                   unsigned char includeSelf, unsigned short limitOptions, unsigned char notifyOptions,
                                   const MMS::ISetChecker* checker) {
    // This test has to come before the link call: without a field the result is kNoField, even if
    // a framework is present that could have answered.
    if (m_Field == nullptr) return kNoField;
    // m_Framework is not tested here because linkedSetPrmFast also serves facades built without
    // one. A write that the framework answers with NOT_LINKED ends up in the field.
    return linkedSetPrmFast(value, root, fast, channel, levels, writerMark, includeSelf, limitOptions, notifyOptions,
                            checker);
}

kerr_t ReadwriteFacade::setPrm(const KVariant& value, const char* root, const char* path, unsigned int pathSize,
                               const unsigned int* channel, unsigned int channelCount, unsigned char writerMark,
                               unsigned char includeSelf, unsigned short limitOptions, unsigned char notifyOptions,
                               const MMS::ISetChecker* checker) {
    if (m_Field == nullptr) return kNoField;
    // toFast fills fast and sets levels to the number of entries in use: "InputChannel/Level" with
    // pathSize 18 gives levels 2. The array must stay large enough for the deepest address toFast
    // can write.
    unsigned int fast[5] = {}, levels = 0;
    // The path is converted only for the sake of the framework, since the field accepts it as
    // text. A path that does not convert goes to the field as well, which then supplies the error
    // status, and the framework is not asked.
    if (m_Framework == nullptr || !toFast(fast, &levels, root, path, pathSize))
        return m_Field->setPrm(value, root, path, pathSize, channel, channelCount, writerMark, includeSelf,
                               limitOptions, notifyOptions, m_Id, checker);
    // The depth found by toFast replaces channelCount on this route; channelCount is used only in
    // the direct call above. For "InputChannel/Level" both are 2.
    return linkedSetPrmFast(value, root, fast, channel, levels, writerMark, includeSelf, limitOptions, notifyOptions,
                            checker);
}

// Imports do not consult the link framework, unlike setPrmFast. The data is const in this variant,
// so the caller's buffer keeps its contents.
kerr_t ReadwriteFacade::importDataUsingMuchMemoryFast(const void* data, unsigned int size, const void* filter,
                                                      unsigned int filterSize, const char* root,
                                                      const unsigned int* fast, const unsigned int* channel,
                                                      unsigned int levels, unsigned char writerMark,
                                                      unsigned char includeSelf, unsigned char notifyOptions,
                                                      const MMS::ISetChecker* checker) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->importDataUsingMuchMemoryFast(data, size, filter, filterSize, root, fast, channel, levels,
                                                  writerMark, includeSelf, notifyOptions, m_Id, checker);
}

// There is no toFast step as in setPrm: with no framework to ask, the field can resolve the path
// itself, and a bad path is reported by its status.
kerr_t ReadwriteFacade::importDataUsingMuchMemory(const void* data, unsigned int size, const void* filter,
                                                  unsigned int filterSize, const char* root, const char* path,
                                                  unsigned int pathSize, const unsigned int* channel,
                                                  unsigned int channelCount, unsigned char writerMark,
                                                  unsigned char includeSelf, unsigned char notifyOptions,
                                                  const MMS::ISetChecker* checker) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->importDataUsingMuchMemory(data, size, filter, filterSize, root, path, pathSize, channel,
                                              channelCount, writerMark, includeSelf, notifyOptions, m_Id, checker);
}

// data is not const here, in contrast to the UsingMuchMemory variant, so the field may write into
// the buffer. Pass a private copy if the bytes are needed afterwards.
kerr_t ReadwriteFacade::importDataFast(void* data, unsigned int size, const void* filter, unsigned int filterSize,
                                       const char* root, const unsigned int* fast, const unsigned int* channel,
                                       unsigned int levels, unsigned char writerMark, unsigned char includeSelf,
                                       unsigned char notifyOptions, const MMS::ISetChecker* checker) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->importDataFast(data, size, filter, filterSize, root, fast, channel, levels, writerMark, includeSelf,
                                   notifyOptions, m_Id, checker);
}

// The buffer is writable by the field here too; only the addressing differs from importDataFast.
kerr_t ReadwriteFacade::importData(void* data, unsigned int size, const void* filter, unsigned int filterSize,
                                   const char* root, const char* path, unsigned int pathSize,
                                   const unsigned int* channel, unsigned int channelCount, unsigned char writerMark,
                                   unsigned char includeSelf, unsigned char notifyOptions,
                                   const MMS::ISetChecker* checker) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->importData(data, size, filter, filterSize, root, path, pathSize, channel, channelCount, writerMark,
                               includeSelf, notifyOptions, m_Id, checker);
}

// A dump carries no root or address argument, so the filter is the only thing a caller can pass
// here to narrow what is written.
kerr_t ReadwriteFacade::setDumpUsingMuchMemoryFast(const void* dump, unsigned int size, const void* filterDump,
                                                   unsigned int filterSize, unsigned char writerMark,
                                                   unsigned char includeSelf, unsigned char notifyOptions,
                                                   const MMS::ISetChecker* checker) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->setDumpUsingMuchMemoryFast(dump, size, filterDump, filterSize, writerMark, includeSelf,
                                               notifyOptions, m_Id, checker);
}

// As with importDataFast, the caller must hand over a dump that may be modified.
kerr_t ReadwriteFacade::setDumpFast(void* dump, unsigned int size, const void* filterDump, unsigned int filterSize,
                                    unsigned char writerMark, unsigned char includeSelf, unsigned char notifyOptions,
                                    const MMS::ISetChecker* checker) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->setDumpFast(dump, size, filterDump, filterSize, writerMark, includeSelf, notifyOptions, m_Id,
                                checker);
}

kerr_t ReadwriteFacade::setPrmArrayFast(const KVariantArray& values, const char* root, const unsigned int* fast,
                                        const unsigned int* start, const unsigned int* end, unsigned int levels,
                                        unsigned char writerMark, unsigned char repeat, unsigned char includeSelf,
                                        unsigned short limitOptions, unsigned char notifyOptions,
                                        const MMS::ISetChecker* checker) {
    if (m_Field == nullptr) return kNoField;
    // The final 0 is an argument of the field's call that this facade does not offer to its
    // callers. The framework is not asked for array writes, so the same parameter can take a
    // different route here than through setPrmFast.
    return m_Field->setPrmArrayFast(values, root, fast, start, end, levels, writerMark, repeat, includeSelf,
                                    limitOptions, notifyOptions, m_Id, checker, 0);
}

kerr_t ReadwriteFacade::setPrmArray(const KVariantArray& values, const char* root, const char* path,
                                    unsigned int pathSize, const unsigned int* start, const unsigned int* end,
                                    unsigned int channelCount, unsigned char writerMark, unsigned char repeat,
                                    unsigned char includeSelf, unsigned short limitOptions, unsigned char notifyOptions,
                                    const MMS::ISetChecker* checker) {
    if (m_Field == nullptr) return kNoField;
    // start and end go to the field with the path unconverted, and the same fixed 0 closes the
    // call as in setPrmArrayFast.
    return m_Field->setPrmArray(values, root, path, pathSize, start, end, channelCount, writerMark, repeat, includeSelf,
                                limitOptions, notifyOptions, m_Id, checker, 0);
}

kerr_t ReadwriteFacade::setDefaultPrms(const char* root, unsigned char writerMark, unsigned char includeSelf) {
    if (m_Field == nullptr) return kNoField;
    // m_Id comes last here because this call has neither a checker nor limit or notify options.
    return m_Field->setDefaultPrms(root, writerMark, includeSelf, m_Id);
}

}  // namespace DeviceControl
