/*
 * Keeps one file or folder as a container block: an option holding name, scramble mask and
 * attribute word, and a payload that is scrambled first and then, at levels above 0, deflated.
 * Data enters through initializeEntry, which loads it at once with importFile or leaves it on disk
 * for writeToFile to pack later. It leaves through exportFile from memory, streamExportFile from a
 * container, or the open, read and close calls sharing a StreamHandle. Reading reverses the
 * packing: inflate, then unscramble. The streamed calls read at the container's current position,
 * so nothing else may move it between open and close.
 */
#include "FileCache/MBDFFileBlock.h"

#include <stdlib.h>
#include <string.h>

#include <new>
#include <vector>

#include <zlib.h>

#include "FileCache/BinaryAccessor.h"
#include "FileCache/MBDF.h"
#include "FileCache/ReplacingFileWriter.h"
#include "FileCache/fcache_heap.h"
#include "FileCache/fcache_status.h"
#include "fsw/fsw.h"
#include "klib/klib_cfg.h"
#include "klib/klib_string.h"

namespace FILECACHE {

// Lives from streamOpenFile to streamCloseFile. It is allocated as raw zeroed memory and no
// constructor runs, so its members must stay plain types. Between reads zs may still point at
// unread input inside buffer, which therefore has to live as long as the handle.
struct StreamHandle {
    MBDFFileBlock* block;
    unsigned char* buffer;    // STREAM_CHUNK bytes of stored input
    z_stream zs;
    bool inflating;           // zs was started
    bool ended;               // the compressed stream is complete
    unsigned storedSize;
    unsigned consumed;        // stored bytes read from the container so far
    unsigned long long produced;    // bytes handed to the reader so far
};

const char* const MBDFFileBlock::TAG = "#FILE";

namespace {

// The packing and unpacking functions put one or two areas of this size on the stack, so a larger
// chunk costs stack space in each of them.
const unsigned kChunk = MBDFFileBlock::STREAM_CHUNK;

// zlib's levels stop at 9; the format's strongest level 10 is zlib's 9.
int zlibLevel(MBDFFileBlock::CompressionLevel level) { return level > 9 ? 9 : level; }

// A short write counts as a failure even when the call itself succeeded. Zero bytes succeed
// without touching the file, which lets callers pass on an empty last chunk.
bool writeAll(const FileAccessor& out, const void* bytes, unsigned n) {
    if (n == 0) return true;
    unsigned put = 0;
    return KLIB_SUCCEEDED(out.write(bytes, n, &put)) && put == n;
}

// n may be at most 4, the size of the zero array; it is meant for the padding after a payload.
bool writeZeros(const FileAccessor& out, unsigned n) {
    static const unsigned char zeros[4] = {0, 0, 0, 0};
    return writeAll(out, zeros, n);
}

// The collected output of a compressor, grown by doubling.
class ByteSink {
public:
    ~ByteSink() { free(m_bytes); }
    bool append(const unsigned char* p, size_t n) {
        if (m_size + n > m_capacity) {
            // Capacity starts at 4096 and doubles until the new bytes fit: a first append of 10000
            // bytes goes 4096, 8192, 16384.
            size_t cap = m_capacity ? m_capacity : 4096;
            while (cap < m_size + n) cap *= 2;
            // The result goes to a separate pointer because a failed realloc leaves the old block
            // allocated; m_bytes keeps it and the destructor frees it.
            unsigned char* grown = static_cast<unsigned char*>(realloc(m_bytes, cap));
            if (grown == nullptr) return false;
            m_bytes = grown;
            m_capacity = cap;
        }
        memcpy(m_bytes + m_size, p, n);
        m_size += n;
        return true;
    }
    const unsigned char* bytes() const { return m_bytes; }
    size_t size() const { return m_size; }

private:
    unsigned char* m_bytes = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

// Deflates a source read in chunks, handing every filled output area (and
// the last partial one) to emit. read(buffer, n, &got, &last) gives the next
// chunk, already scrambled.
template <typename Read, typename Emit>
kerr_t deflateChunks(int level, Read read, Emit emit) {
    z_stream zs;
    // zlib reads the allocator fields during init; zeroed, they select its default allocator. The
    // zero avail_in also makes the loop fetch a first chunk.
    memset(&zs, 0, sizeof zs);
    if (deflateInit(&zs, zlibLevel(level)) != Z_OK) return FCACHE_E_DATA;
    unsigned char in[kChunk], out[kChunk];
    bool last = false;
    kerr_t rc = FCACHE_OK;
    zs.next_out = out;
    zs.avail_out = kChunk;
    for (;;) {
        if (zs.avail_in == 0 && !last) {
            unsigned got = 0;
            rc = read(in, kChunk, &got, &last);
            if (KLIB_FAILED(rc)) break;
            zs.next_in = in;
            zs.avail_in = got;
        }
        // Z_FINISH is passed from the last chunk on and repeated until Z_STREAM_END, since the
        // tail may need several output areas. A last chunk of zero bytes is fine: it just finishes
        // the stream.
        const int ret = deflate(&zs, last ? Z_FINISH : Z_NO_FLUSH);
        // Z_BUF_ERROR says no progress was possible in this call, not that the stream is broken,
        // so the loop goes on with fresh input or output space.
        if (ret != Z_OK && ret != Z_STREAM_END && ret != Z_BUF_ERROR) {
            rc = FCACHE_E_DATA;
            break;
        }
        // Output is held back until the area is full or the stream ends, so emit gets full chunks
        // except for the final one.
        if (zs.avail_out == 0 || ret == Z_STREAM_END) {
            rc = emit(out, kChunk - zs.avail_out);
            if (KLIB_FAILED(rc)) break;
            zs.next_out = out;
            zs.avail_out = kChunk;
        }
        if (ret == Z_STREAM_END) break;
    }
    deflateEnd(&zs);
    return rc;
}

// Inflates a stored stream handed over in pieces, giving every filled output
// area (and the last part) unscrambled to emit. next(&bytes, &n, &last) gives
// the next piece and sets last with the final one. A damaged stream, or one
// that the pieces end inside, is FCACHE_E_DATA.
template <typename Next, typename Emit>
kerr_t inflateChunks(unsigned char mask, Next next, Emit emit) {
    z_stream zs;
    memset(&zs, 0, sizeof zs);
    if (inflateInit(&zs) != Z_OK) return FCACHE_E_DATA;
    unsigned char out[kChunk];
    bool last = false;
    kerr_t rc = FCACHE_OK;
    zs.next_out = out;
    zs.avail_out = kChunk;
    for (;;) {
        if (zs.avail_in == 0 && !last) {
            const unsigned char* bytes = nullptr;
            unsigned n = 0;
            rc = next(&bytes, &n, &last);
            if (KLIB_FAILED(rc)) break;
            zs.next_in = const_cast<unsigned char*>(bytes);    // zlib only reads it
            zs.avail_in = n;
        }
        const int ret = inflate(&zs, Z_SYNC_FLUSH);
        // Unlike in deflateChunks, Z_BUF_ERROR is fatal here. The loop supplies input and output
        // space before each call, so no progress means the pieces have run out inside the stream.
        if (ret != Z_OK && ret != Z_STREAM_END) {
            rc = FCACHE_E_DATA;
            break;
        }
        const bool full = zs.avail_out == 0;
        if (full || ret == Z_STREAM_END) {
            const unsigned produced = kChunk - zs.avail_out;
            // Unscrambling has to follow inflation because the data was scrambled before it was
            // deflated. The guard skips a stream whose end falls exactly on an area boundary,
            // where the last part has zero bytes.
            if (produced) (void)BinaryAccessor::unscrambleData(out, produced, mask);
            rc = emit(out, produced);
            if (KLIB_FAILED(rc)) break;
            zs.next_out = out;
            zs.avail_out = kChunk;
        }
        // Input left over after the end of the stream is ignored; a caller reading from a
        // container has to skip it.
        if (ret == Z_STREAM_END) break;
        // With a full area zlib may still hold output although all input is used, so another round
        // is needed. With room left and no more input, the stream was cut off.
        if (!full && zs.avail_in == 0 && last) {
            rc = FCACHE_E_DATA;
            break;
        }
    }
    inflateEnd(&zs);
    return rc;
}

// Reads a source file chunk by chunk, scrambling each chunk; last is set
// once the end of the file was met.
struct SourceReader {
    const FileAccessor& file;
    unsigned char mask;
    kerr_t operator()(unsigned char* buffer, unsigned n, unsigned* got, bool* last) const {
        *got = 0;
        // A file whose length is an exact multiple of n may take one more read that gets 0 bytes;
        // that read then sets last.
        const kerr_t rc = file.read(buffer, n, got);
        if (KLIB_FAILED(rc)) return FCACHE_E_ACCESS;
        *last = rc == FSW_R_EOF || *got < n;
        // Scrambling is done per chunk here, over the whole buffer in importFile, and undone in
        // whatever lengths a reader asks for. It must therefore not depend on where a chunk
        // begins.
        if (*got) (void)BinaryAccessor::scrambleData(buffer, *got, mask);
        return FCACHE_OK;
    }
};

}  // namespace

// Looks for a component between slashes that is exactly "..". In "a/../b" the second component
// spans 2 to 4 and matches, while "a..b" and "..." do not.
bool fcache_hasParentComponent(const std::string& name) {
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type slash = name.find('/', start);
        const std::string::size_type end = slash == std::string::npos ? name.size() : slash;
        if (end - start == 2 && name.compare(start, 2, "..") == 0) return true;
        if (slash == std::string::npos) return false;
        start = slash + 1;
    }
}

// ---- construction ----

MBDFFileBlock::MBDFFileBlock(const MBDFFileBlock& other) : MBDFAbstractBlock(other) {
    copyFileState(other);
}

MBDFFileBlock& MBDFFileBlock::operator=(const MBDFFileBlock& other) {
    if (this != &other) {
        MBDFAbstractBlock::operator=(other);
        copyFileState(other);
    }
    return *this;
}

MBDFFileBlock::~MBDFFileBlock() = default;

// Carries over the members this class adds; both copy operations call it after the base class has
// copied its part. A new member has to be added here and to the resets in clear and initialize.
void MBDFFileBlock::copyFileState(const MBDFFileBlock& other) {
    m_baseFolder = other.m_baseFolder;
    m_level = other.m_level;
    m_sourceOnDisk = other.m_sourceOnDisk;
}

// The file state is reset rather than taken from other, so the new block has no source on disk and
// writeToFile passes it to the base writer.
kerr_t MBDFFileBlock::initialize(const MBDFAbstractBlock& other, bool deep) {
    m_baseFolder.clear();
    m_level = LEVEL_DEFAULT;
    m_sourceOnDisk = false;
    return MBDFAbstractBlock::initialize(other, deep);
}

// Refuses any call. The payload has to match the mask and compressed bit in the option, and
// importFile is the way to load it.
kerr_t MBDFFileBlock::setData(const void*, unsigned) {
    K_DBGBRK();
    return FCACHE_E_GENERAL;
}

kerr_t MBDFFileBlock::clear() {
    m_baseFolder.clear();
    m_level = LEVEL_DEFAULT;
    m_sourceOnDisk = false;
    return MBDFAbstractBlock::clear();
}

bool MBDFFileBlock::isValid() const {
    return blockTag() == TAG && optionSize(false) != 0 && m_option != nullptr;
}

std::string MBDFFileBlock::makeFullPath(const char* folder, const char* name) {
    return MBDF::makeFullPath(folder, name);
}

kerr_t MBDFFileBlock::useThisBlock() { return MBDF::addFactoryOf<MBDFFileBlock>(); }

// ---- option fields ----

unsigned MBDFFileBlock::nameLength() const {
    // Option layout: bytes 0 and 1 hold the name length, byte 3 the mask, bytes 4 to 7 the
    // attribute word; the scrambled name starts at OPTION_HEAD_SIZE, followed by any extra bytes.
    // Each getter checks the size first and gives 0 when its field is not there.
    return optionSize(false) >= 2 ? BinaryAccessor::getUInt(m_option, 2, true) : 0;
}

unsigned char MBDFFileBlock::scrambleMask() const {
    return (m_option && optionSize(false) >= 4) ? m_option[3] : 0;
}

unsigned MBDFFileBlock::attribute() const {
    return (m_option && optionSize(false) >= OPTION_HEAD_SIZE)
               ? BinaryAccessor::getUInt(m_option + 4, 4, true)
               : 0;
}

std::string MBDFFileBlock::fileName() const {
    if (!isValid() || optionSize(false) < OPTION_HEAD_SIZE) return std::string();
    unsigned n = nameLength();
    // The stored length is not believed beyond the option's end: a field of 500 with 12 bytes
    // after the head gives a 12-byte name. Extra bytes after the name are left out as long as the
    // field is correct.
    if (n > optionSize(false) - OPTION_HEAD_SIZE) n = optionSize(false) - OPTION_HEAD_SIZE;
    std::string name(reinterpret_cast<const char*>(m_option) + OPTION_HEAD_SIZE, n);
    if (n) (void)BinaryAccessor::unscrambleData(&name[0], n, scrambleMask());
    return name;
}

// Changes the block's option, not a file on disk. It needs a valid block with a full option head.
kerr_t MBDFFileBlock::setAttribute(bool readOnly, bool hidden, bool executable) {
    if (!isValid() || optionSize(false) < OPTION_HEAD_SIZE) {
        K_DBGBRK();
        return FCACHE_E_BLOCK;
    }
    // Just these three bits are cleared. The compressed and directory bits describe how the
    // payload is stored, and losing them would make the readers misread it.
    unsigned word = attribute() & ~(unsigned)(ATTR_READONLY | ATTR_HIDDEN | ATTR_EXECUTABLE);
    if (readOnly) word |= ATTR_READONLY;
    if (hidden) word |= ATTR_HIDDEN;
    if (executable) word |= ATTR_EXECUTABLE;
    return BinaryAccessor::setUInt(m_option + 4, 4, word, true);
}

// ---- making a block from disk ----

unsigned MBDFFileBlock::attributeWord(bool readOnly, bool hidden, bool executable, bool compressed,
                                      bool directory) {
    unsigned word = 0;
    if (readOnly) word |= ATTR_READONLY;
    if (hidden) word |= ATTR_HIDDEN;
    if (executable) word |= ATTR_EXECUTABLE;
    if (compressed) word |= ATTR_COMPRESSED;
    if (directory) word |= ATTR_DIRECTORY;
    return word;
}

kerr_t MBDFFileBlock::initialize(const char* subTag, bool isDirectory, const char* baseFolder,
                                 const char* relativeName, bool readNow, CompressionLevel level,
                                 unsigned char mask, const void* options) {
    (void)options;
    // Plain file blocks use the class tag and add no bytes after the name.
    return initializeEntry(TAG, subTag, isDirectory, baseFolder, relativeName, readNow, level, mask,
                           std::string());
}

// Builds the block from a path on disk: attributes, then tags and option, then the payload or a
// note to read it later. The old content is cleared first, so even a refused argument leaves the
// block empty.
kerr_t MBDFFileBlock::initializeEntry(const char* tag, const char* subTag, bool isDirectory,
                                      const char* baseFolder, const char* relativeName,
                                      bool readNow, CompressionLevel level, unsigned char mask,
                                      const std::string& extra) {
    (void)clear();
    if (relativeName == nullptr || level < 0 || level > LEVEL_MAX) return FCACHE_E_ARGUMENT;
    const std::string path = makeFullPath(baseFolder, relativeName);
    bool readOnly, hidden, executable, dir;
    // The entry on disk must be of the kind the caller named; a folder passed as a file fails just
    // like a missing path.
    if (KLIB_FAILED(FileAccessor::getAttribute(path.c_str(), readOnly, hidden, executable, dir)) ||
        dir != isDirectory)
        return FCACHE_E_ACCESS;

    bool ok = setBlockTag(tag) == FCACHE_OK;
    // The call stands before "&& ok" so that it runs even if the tag failed. Failures are gathered
    // and reported after the option buffer has been released.
    ok = setBlockSubTag(subTag) == FCACHE_OK && ok;
    uint32_t n = 0;
    (void)klib_strnlen_s(relativeName, MAX_NAME_LENGTH, &n);    // longer names are cut
    // For the name "a/b.txt" and no extra bytes this is OPTION_HEAD_SIZE + 7; no terminating zero
    // is stored.
    const unsigned total = OPTION_HEAD_SIZE + n + (unsigned)extra.size();
    unsigned char* opt = makeAlignedBuffer(total);
    if (opt == nullptr) {
        (void)clear();
        return FCACHE_E_MEMORY;
    }
    // Folders are marked executable and uncompressed whatever the disk and the level say. A file
    // gets the compressed bit from its level alone, so an empty file packed above level 0 carries
    // it too.
    const unsigned word = isDirectory ? attributeWord(readOnly, hidden, true, false, true)
                                      : attributeWord(readOnly, hidden, executable, level > 0, false);
    BinaryAccessor::setUInt(opt, 2, n, true);
    opt[3] = mask;
    BinaryAccessor::setUInt(opt + 4, 4, word, true);
    memcpy(opt + OPTION_HEAD_SIZE, relativeName, n);
    if (n) (void)BinaryAccessor::scrambleData(opt + OPTION_HEAD_SIZE, n, mask);
    // The extra bytes are stored as given; the mask covers the name alone.
    if (!extra.empty()) memcpy(opt + OPTION_HEAD_SIZE + n, extra.data(), extra.size());
    ok = ok && setOption(opt, total) == FCACHE_OK;
    releaseAlignedBuffer(opt);
    if (!ok) {
        (void)clear();
        return FCACHE_E_ARGUMENT;
    }

    kerr_t rc = FCACHE_OK;
    if (!isDirectory) {
        if (readNow) {
            rc = importFile(baseFolder, relativeName, level, mask);
        } else {
            // The header records the size until the write counts what it stores.
            unsigned size = 0;
            rc = FileAccessor::size32(path.c_str(), size, "MBDFFileBlock::initialize");
            if (KLIB_FAILED(rc)) {
                (void)clear();
                return rc;
            }
            setDataSizeField(size);
            // From now on writeToFile depends on the source file still being there.
            m_sourceOnDisk = true;
        }
    }
    // Set after the clear at the top, which would wipe them. writeToFile needs both to find the
    // source again and to pack it.
    m_baseFolder = baseFolder ? baseFolder : "";
    m_level = level;
    return rc;
}

// Loads the payload into memory, replacing what the block held. The level and mask are not written
// to the option here, so they must agree with its compressed bit and mask byte, which the
// exporters go by.
kerr_t MBDFFileBlock::importFile(const char* baseFolder, const char* relativeName,
                                 CompressionLevel level, unsigned char mask) {
    if (!isValid()) {
        K_DBGBRK();
        return FCACHE_E_BLOCK;
    }
    if (relativeName == nullptr || level < 0 || level > LEVEL_MAX) return FCACHE_E_ARGUMENT;
    if (isDir()) return FCACHE_OK;
    const std::string path = makeFullPath(baseFolder, relativeName);
    FileAccessor file;
    // The file is opened before the old data is dropped, so a source that cannot be opened leaves
    // the block as it was.
    if (KLIB_FAILED(file.open(path.c_str(), FileAccessor::OPEN_READ))) return FCACHE_E_ACCESS;
    (void)uncache();
    // The old payload is gone by now, so the header must say 0; a failure further down leaves an
    // entry without data.
    setDataSizeField(0);
    m_sourceOnDisk = false;
    unsigned size = 0;
    const kerr_t sized = FileAccessor::size32(path.c_str(), size, "MBDFFileBlock::importFile");
    if (KLIB_FAILED(sized)) return sized;
    // An empty file stores nothing, even at a level above 0, where zlib would otherwise produce a
    // short stream.
    if (size == 0) return FCACHE_OK;

    if (level == 0) {
        unsigned char* buffer = makeAlignedBuffer(size);
        if (buffer == nullptr) return FCACHE_E_MEMORY;
        unsigned got = 0;
        // A file that shrank after it was measured is an error, since the rest of the buffer would
        // hold no file data.
        if (KLIB_FAILED(file.read(buffer, size, &got)) || got < size) {
            releaseAlignedBuffer(buffer);
            return FCACHE_E_ACCESS;
        }
        (void)BinaryAccessor::scrambleData(buffer, size, mask);
        // The block takes the buffer over, so it is not released here.
        adoptData(buffer, size);
        return FCACHE_OK;
    }

    ByteSink sink;
    const kerr_t rc = deflateChunks(level, SourceReader{file, mask},
                                    [&sink](const unsigned char* p, unsigned n) {
                                        return sink.append(p, n) ? FCACHE_OK : FCACHE_E_MEMORY;
                                    });
    if (KLIB_FAILED(rc)) return rc;
    // The header's size field takes an unsigned value, so a longer result must be refused before
    // the cast cuts it.
    if (sink.size() > 0xFFFFFFFFu) return FCACHE_E_DATA;
    return setDataPayload(sink.bytes(), (unsigned)sink.size());
}

// ---- writing into a container ----

kerr_t MBDFFileBlock::writeToFile(const FileAccessor& accessor) {
    if (!isValid()) {
        K_DBGBRK();
        return FCACHE_E_BLOCK;
    }
    // Data that is neither in memory nor in a source file (a block listed
    // from a container) cannot be written: the base writer refuses it.
    if (isDir() || isDataCached() || !m_sourceOnDisk) return MBDFAbstractBlock::writeToFile(accessor);
    if (!accessor.isOpened() || m_level < 0 || m_level > LEVEL_MAX) return FCACHE_E_ACCESS;

    // The stored size is known only after packing. The header therefore goes out with a
    // provisional size, followed by option, payload and padding, and is then written again over
    // the first one. The accessor must be able to seek.
    const unsigned start = accessor.tell();
    if (!writeAll(accessor, m_header.bytes, FIXED_HEADER_SIZE) ||
        !writeAll(accessor, m_option, optionSize(true)))
        return FCACHE_E_ACCESS;

    const std::string source = makeFullPath(m_baseFolder.c_str(), fileName().c_str());
    FileAccessor file;
    if (KLIB_FAILED(file.open(source.c_str(), FileAccessor::OPEN_READ))) {
        K_LOG("[E] MBDFFileBlock::writeToFile - cannot open [%s]\n", source.c_str());
        return FCACHE_E_ACCESS;
    }
    unsigned sourceSize = 0;
    if (KLIB_FAILED(FileAccessor::size32(source.c_str(), sourceSize, "MBDFFileBlock::writeToFile")))
        return FCACHE_E_ACCESS;
    unsigned long long count = 0;
    kerr_t rc = FCACHE_OK;
    // An empty source writes no payload, the same rule importFile follows.
    if (sourceSize != 0) {
        const unsigned char mask = scrambleMask();
        auto emit = [&](const unsigned char* p, unsigned n) {
            count += n;
            return writeAll(accessor, p, n) ? FCACHE_OK : FCACHE_E_ACCESS;
        };
        if (m_level > 0) {
            rc = deflateChunks(m_level, SourceReader{file, mask}, emit);
        } else {
            unsigned char chunk[kChunk];
            const SourceReader read{file, mask};
            bool last = false;
            // The last chunk may be empty; emit then adds 0 to the count and writeAll accepts it.
            while (!last && KLIB_SUCCEEDED(rc)) {
                unsigned got = 0;
                rc = read(chunk, kChunk, &got, &last);
                if (KLIB_SUCCEEDED(rc)) rc = emit(chunk, got);
            }
        }
    }
    if (KLIB_FAILED(rc) || count > 0xFFFFFFFFull) return FCACHE_E_ACCESS;
    const unsigned stored = (unsigned)count;
    if (!writeZeros(accessor, BinaryAccessor::getPaddingSize(stored))) return FCACHE_E_ACCESS;

    // This has to come before size(), which must reflect what was really stored and not the size
    // noted earlier.
    setDataSizeField(stored);
    const unsigned long long end = (unsigned long long)start + size();
    // seek takes an int, so the block must end at or below 0x7FFFFFFF. The sum is made in 64 bits:
    // a start of 0x7FFFFF00 and a size of 0x200 give 0x80000100, which is refused instead of
    // turning negative. The last seek puts the accessor behind the block, ready for the next one.
    if (end > 0x7FFFFFFFull ||
        KLIB_FAILED(accessor.seek(FileAccessor::ORIGIN_BEGIN, (int)start)) ||
        !writeAll(accessor, m_header.bytes, FIXED_HEADER_SIZE) ||
        KLIB_FAILED(accessor.seek(FileAccessor::ORIGIN_BEGIN, (int)end)))
        return FCACHE_E_ACCESS;
    return FCACHE_OK;
}

// ---- writing the entry below a folder ----

kerr_t MBDFFileBlock::outputPath(const char* folder, std::string& path) const {
    // Turns the stored name into a path below folder for both exporters, refusing names that could
    // lead elsewhere before anything is created.
    const std::string name = fileName();
    // A zero byte would end the name early: the entry would land under
    // another name than the one it carries.
    if (fcache_hasParentComponent(name) || name.find('\0') != std::string::npos) {
        K_LOG("[E] MBDFFileBlock::exportFile - refused name [%s]\n", name.c_str());
        return FCACHE_E_DATA;
    }
    // A null or empty folder means the current directory.
    const char* base = (folder && folder[0]) ? folder : ".";
    (void)FileAccessor::makeDir(base);
    // The stored name comes from outside: the guard keeps every name (an
    // absolute one, or one through a symbolic link) inside the folder.
    std::vector<char> joined(strlen(base) + name.size() + 2);
    // The buffer has room for a separator and the final zero: "out" and "a/b" need 3 + 3 + 2 = 8
    // bytes for "out/a/b".
    if (KLIB_FAILED(fsw_joinPath(joined.data(), (uint32_t)joined.size(), base, name.c_str())))
        return FCACHE_E_DATA;
    path = joined.data();
    return FCACHE_OK;
}

void MBDFFileBlock::applyAttributes(const std::string& path) const {
    (void)FileAccessor::setAttribute(path.c_str(), isReadOnly(), isHidden(), isExecutable());
}

namespace {

// The bytes one export may still write: its own bound, and what is left of
// the budget of the extraction it belongs to.
unsigned long long entryLimit(const unsigned long long* budget) {
    // With 500 bytes of budget left and a higher entry bound, the limit is 500. Without a budget
    // the entry bound alone holds.
    return (budget && *budget < MBDFFileBlock::MAX_ENTRY_OUTPUT) ? *budget
                                                                  : MBDFFileBlock::MAX_ENTRY_OUTPUT;
}

// The output of one file entry: written beside the target and put in place
// only by commit, so whatever ends without one leaves the target as it was.
class EntryOutput {
public:
    EntryOutput(const std::string& path, unsigned long long limit) : m_path(path), m_limit(limit) {}
    bool begin() { return KLIB_SUCCEEDED(m_writer.begin(m_path.c_str())); }
    // writeFailure is the code a failed write gives; bytes past the limit
    // are bad data.
    kerr_t put(const unsigned char* p, unsigned n, kerr_t writeFailure) {
        // m_written stays at or below m_limit, so the subtraction cannot wrap. With a limit of 100
        // and 90 written, a chunk of 20 is refused whole, because just 10 bytes remain.
        if (n > m_limit - m_written) {
            K_LOG("[E] MBDFFileBlock::exportFile - [%s] gives more than %s bytes, refused\n",
                  m_path.c_str(), KLIB::LogNumber(m_limit).c_str());
            return FCACHE_E_DATA;
        }
        if (!writeAll(m_writer.file(), p, n)) return writeFailure;
        m_written += n;
        return FCACHE_OK;
    }
    // The archive still holds the entry, so it is not forced to storage.
    bool commit() { return KLIB_SUCCEEDED(m_writer.commit(false)); }
    unsigned long long written() const { return m_written; }

private:
    ReplacingFileWriter m_writer;
    std::string m_path;
    unsigned long long m_limit;
    unsigned long long m_written = 0;
};

void logKept(const std::string& path, kerr_t rc) {
    K_LOG("[E] MBDFFileBlock::exportFile - cannot write [%s] (0x%08x), the previous file is kept\n",
          path.c_str(), (unsigned)rc);
}

}  // namespace

// Writes the entry from memory. If budget is given, it is lowered by the bytes written, and only
// when the export succeeds; folders cost nothing.
kerr_t MBDFFileBlock::exportFile(const char* folder, unsigned long long* budget) {
    if (!isValid()) {
        K_DBGBRK();
        return FCACHE_E_BLOCK;
    }
    // The header announces data that was not loaded, as with a block listed from a container;
    // streamExportFile serves that case.
    if (!isDir() && dataSize(false) != 0 && m_data == nullptr) {
        K_DBGBRK();
        return FCACHE_E_NOT_CACHED;
    }
    std::string path;
    kerr_t rc = outputPath(folder, path);
    if (KLIB_FAILED(rc)) return rc;

    if (isDir()) {
        if (KLIB_FAILED(FileAccessor::makeDir(path.c_str()))) return FCACHE_E_ACCESS;
        applyAttributes(path);
        return FCACHE_OK;
    }
    EntryOutput out(path, entryLimit(budget));
    if (!out.begin()) return FCACHE_E_ACCESS;
    const unsigned stored = dataSize(false);
    const unsigned char mask = scrambleMask();
    if (stored != 0 && isCompressed()) {
        // The whole stream is in memory: one piece.
        auto whole = [&](const unsigned char** bytes, unsigned* n, bool* last) -> kerr_t {
            *bytes = m_data;
            *n = stored;
            *last = true;
            return FCACHE_OK;
        };
        rc = inflateChunks(mask, whole, [&out](const unsigned char* p, unsigned n) {
            return out.put(p, n, FCACHE_E_DATA);
        });
    } else if (stored != 0) {
        unsigned char area[kChunk];
        for (unsigned at = 0; at < stored && KLIB_SUCCEEDED(rc); at += kChunk) {
            const unsigned n = stored - at < kChunk ? stored - at : kChunk;
            // unscrambleData works in place, so each chunk is copied first. m_data has to stay
            // scrambled for the block to be exported or written again.
            memcpy(area, m_data + at, n);
            (void)BinaryAccessor::unscrambleData(area, n, mask);
            rc = out.put(area, n, FCACHE_E_DATA);
        }
    }
    // An error on the way skips the commit, and the target keeps its previous content.
    if (KLIB_SUCCEEDED(rc) && !out.commit()) rc = FCACHE_E_DATA;
    if (KLIB_FAILED(rc)) {
        logKept(path, rc);
        return rc;
    }
    // Cannot go below zero: entryLimit capped the output at the budget that was left.
    if (budget) *budget -= out.written();
    // An empty file gets no attributes.
    if (stored != 0) applyAttributes(path);
    return FCACHE_OK;
}

// Reads the block at the container's position and exports it chunk by chunk, without holding the
// payload in memory. On success the container stands behind the block's padding, at whatever
// follows.
kerr_t MBDFFileBlock::streamExportFile(const char* folder, const FileAccessor& container,
                                       unsigned long long* budget) {
    // Asked before the read, because readFromFile refills this block from the container.
    const bool cached = isValid() && isDataCached();
    kerr_t rc = readFromFile(container, cached);
    if (KLIB_FAILED(rc)) return rc;
    // With the data in memory, or none to fetch, exportFile does the rest; the container is
    // already past the block.
    if (cached || isDir() || dataSize(false) == 0) return exportFile(folder, budget);

    const unsigned stored = dataSize(false);
    const unsigned padded = dataSize(true);
    // readFromFile left the container behind the padded payload, so this steps back to the first
    // stored byte.
    if (KLIB_FAILED(container.seek(FileAccessor::ORIGIN_CURRENT, -(int)padded))) return FCACHE_E_ACCESS;
    std::string path;
    rc = outputPath(folder, path);
    if (KLIB_FAILED(rc)) return rc;
    EntryOutput out(path, entryLimit(budget));
    if (!out.begin()) return FCACHE_E_ACCESS;

    const unsigned char mask = scrambleMask();
    unsigned char in[kChunk];
    unsigned consumed = 0;
    if (isCompressed()) {
        auto piece = [&](const unsigned char** bytes, unsigned* n, bool* last) -> kerr_t {
            const unsigned want = stored - consumed < kChunk ? stored - consumed : kChunk;
            if (KLIB_FAILED(container.read(in, want, n))) return FCACHE_E_ACCESS;
            consumed += want;    // a short read leaves the stream short: damaged
            *bytes = in;
            *last = consumed >= stored;
            return FCACHE_OK;
        };
        rc = inflateChunks(mask, piece, [&out](const unsigned char* p, unsigned n) {
            return out.put(p, n, FCACHE_E_ACCESS);
        });
        // Counts from consumed, not stored, as the compressed stream may end before its last piece
        // is read. With 10 bytes stored, 12 padded and all 10 read, 2 are skipped.
        if (KLIB_SUCCEEDED(rc))
            rc = fcache_skipForward(container, (unsigned long long)(padded - consumed));
    } else {
        // Here a short read is no error: consumed grows by what arrived and the loop asks for the
        // rest. A read of 0 bytes would repeat forever, so it ends the export.
        while (consumed < stored && KLIB_SUCCEEDED(rc)) {
            const unsigned want = stored - consumed < kChunk ? stored - consumed : kChunk;
            unsigned got = 0;
            if (KLIB_FAILED(container.read(in, want, &got))) {
                rc = FCACHE_E_ACCESS;
            } else if (got == 0) {    // the container ends before its stored data does
                rc = FCACHE_E_DATA;
            } else {
                consumed += got;
                (void)BinaryAccessor::unscrambleData(in, got, mask);
                rc = out.put(in, got, FCACHE_E_ACCESS);
            }
        }
        if (KLIB_SUCCEEDED(rc)) rc = fcache_skipForward(container, padded - stored);
    }
    if (KLIB_SUCCEEDED(rc) && !out.commit()) rc = FCACHE_E_ACCESS;
    if (KLIB_FAILED(rc)) {
        logKept(path, rc);
        return rc;
    }
    if (budget) *budget -= out.written();
    // Has to follow the commit, since until then the path does not name the new file.
    applyAttributes(path);
    return FCACHE_OK;
}

// ---- streamed reads ----

kerr_t MBDFFileBlock::streamOpenFile(StreamHandle** handle, const FileAccessor& container) {
    // *handle must be null on entry, so that an open stream is not overwritten and lost. It is set
    // on success alone.
    if (handle == nullptr || *handle != nullptr) return FCACHE_E_ARGUMENT;
    if (!isValid()) {
        K_DBGBRK();
        return FCACHE_E_BLOCK;
    }
    if (isDir()) return FCACHE_E_ACCESS;
    kerr_t rc = readFromFile(container, isDataCached());
    if (KLIB_FAILED(rc)) return rc;
    // Checked again because the block now describes the entry just read from the container, which
    // may be a folder.
    if (isDir()) return FCACHE_E_ACCESS;

    StreamHandle* h =
        static_cast<StreamHandle*>(fcache_allocate(sizeof(StreamHandle), "StreamHandle"));
    unsigned char* buffer = static_cast<unsigned char*>(fcache_allocate(kChunk, "StreamHandle"));
    if (h == nullptr || buffer == nullptr) {
        fcache_free(h);
        fcache_free(buffer);
        return FCACHE_E_MEMORY;
    }
    // Clears the flags and counters and gives zlib the zeroed allocator fields it expects before
    // inflateInit.
    memset(h, 0, sizeof *h);
    h->block = this;
    h->buffer = buffer;
    h->storedSize = dataSize(false);
    h->consumed = 0;
    const unsigned padded = dataSize(true);
    // Goes back to the first stored byte, where streamReadFile expects the container to be. An
    // entry without payload needs no move.
    if (padded && KLIB_FAILED(rc = container.seek(FileAccessor::ORIGIN_CURRENT, -(int)padded))) {
        fcache_free(buffer);
        fcache_free(h);
        return rc;
    }
    if (isCompressed()) {
        if (inflateInit(&h->zs) != Z_OK) {
            (void)fcache_skipForward(container, padded);
            fcache_free(buffer);
            fcache_free(h);
            return FCACHE_E_DATA;
        }
        // Tells streamCloseFile that zlib state has to be released.
        h->inflating = true;
    }
    *handle = h;
    return FCACHE_OK;
}

// Gives up to length unscrambled bytes, continuing where the last call stopped. The end of the
// file shows as success with *got at 0, and a failure after the first checks leaves *got at 0 as
// well.
kerr_t MBDFFileBlock::streamReadFile(void* buffer, unsigned* got, unsigned length,
                                     const FileAccessor& container, StreamHandle* handle) {
    if (buffer == nullptr || got == nullptr || handle == nullptr || handle->block != this)
        return FCACHE_E_ARGUMENT;
    if (!isValid()) {
        K_DBGBRK();
        return FCACHE_E_BLOCK;
    }
    if (isDir()) return FCACHE_E_ACCESS;
    *got = 0;
    const unsigned char mask = scrambleMask();
    unsigned char* out = static_cast<unsigned char*>(buffer);

    if (!isCompressed()) {
        const unsigned remaining = handle->storedSize - handle->consumed;
        if (remaining == 0 || length == 0) return FCACHE_OK;
        const unsigned want = length < remaining ? length : remaining;
        unsigned n = 0;
        const kerr_t rc = container.read(out, want, &n);
        if (KLIB_FAILED(rc)) return FCACHE_E_ACCESS;
        if (n) (void)BinaryAccessor::unscrambleData(out, n, mask);
        // Counts what really arrived, so a later call asks for the missing bytes again; the
        // compressed branch counts what it asked for.
        handle->consumed += n;
        *got = n;
        // Passes on the container's own success code, which may differ from FCACHE_OK, so callers
        // should test with KLIB_SUCCEEDED.
        return rc;
    }

    if (handle->ended || length == 0) return FCACHE_OK;
    // An empty file packed at a level above 0 keeps the compressed bit but
    // stores no stream at all.
    if (handle->storedSize == 0) {
        handle->ended = true;
        return FCACHE_OK;
    }
    z_stream& zs = handle->zs;
    // The output fields are set anew for each call, while the input fields carry over: input that
    // did not fit into the last caller's buffer is used before more is read.
    zs.next_out = out;
    zs.avail_out = length;
    kerr_t rc = FCACHE_OK;
    while (zs.avail_out != 0) {
        if (zs.avail_in == 0 && handle->consumed < handle->storedSize) {
            const unsigned left = handle->storedSize - handle->consumed;
            const unsigned want = left < kChunk ? left : kChunk;
            unsigned n = 0;
            if (KLIB_FAILED(container.read(handle->buffer, want, &n))) {
                rc = FCACHE_E_ACCESS;
                break;
            }
            handle->consumed += want;    // a short read leaves the stream short: damaged
            zs.next_in = handle->buffer;
            zs.avail_in = n;
        }
        const unsigned before = zs.avail_out;
        const int ret = inflate(&zs, Z_SYNC_FLUSH);
        if (ret == Z_STREAM_END) {
            handle->ended = true;
            break;
        }
        // Running out of input is no error while zlib still delivers output it held back. Only
        // when all stored bytes are used and the call produced nothing is the stream known to be
        // cut off.
        if ((ret != Z_OK && ret != Z_BUF_ERROR) ||
            (zs.avail_in == 0 && handle->consumed >= handle->storedSize && zs.avail_out == before)) {
            rc = FCACHE_E_DATA;
            break;
        }
    }
    const unsigned produced = length - zs.avail_out;
    // Bytes inflated before the error are not reported, and they are still scrambled in the
    // caller's buffer.
    if (KLIB_FAILED(rc)) return rc;
    // The bound covers the whole stream, not one call: produced adds up in the handle and stays at
    // or below the bound, so the subtraction cannot wrap.
    if (produced > MAX_ENTRY_OUTPUT - handle->produced) {
        K_LOG("[E] MBDFFileBlock::streamReadFile - [%s] gives more than %s bytes, refused\n",
              fileName().c_str(), KLIB::LogNumber(MAX_ENTRY_OUTPUT).c_str());
        return FCACHE_E_DATA;
    }
    handle->produced += produced;
    if (produced) (void)BinaryAccessor::unscrambleData(out, produced, mask);
    *got = produced;
    return FCACHE_OK;
}

// Moves the container behind the block and frees the handle, even when the block has become
// invalid or an error is returned. Only a null handle or one of another block is turned away
// without being freed.
kerr_t MBDFFileBlock::streamCloseFile(StreamHandle* handle, const FileAccessor& container) {
    if (handle == nullptr || handle->block != this) return FCACHE_E_ARGUMENT;
    kerr_t rc = FCACHE_OK;
    if (!isValid()) {
        K_DBGBRK();
        rc = FCACHE_E_BLOCK;
    } else if (isDir()) {
        rc = FCACHE_E_ACCESS;
    } else {
        const unsigned padded = dataSize(true);
        // The caller may stop reading early: with 12 padded bytes and 4 consumed, 8 are skipped.
        // After a full read just the padding is left.
        if (handle->consumed < padded)
            (void)fcache_skipForward(container, (unsigned long long)(padded - handle->consumed));
        if (handle->inflating && inflateEnd(&handle->zs) != Z_OK) rc = FCACHE_E_DATA;
        handle->inflating = false;
    }
    // Reached with the flag still set when the block was invalid or a folder; the normal branch
    // has cleared it, so zlib state is not ended twice.
    if (handle->inflating) inflateEnd(&handle->zs);
    fcache_free(handle->buffer);
    fcache_free(handle);
    return rc;
}

// ---- folders of a relative path ----

kerr_t MBDFFileBlock::createSubDirectories(const std::string& relativePath) {
    // Makes the folders leading to the last slash, relative to the current directory; what follows
    // that slash counts as a file name. For "/a/b/c.txt" first is 1 and last is 4, so "a/b" is
    // checked and then "a" and "a/b" are made. "c.txt" and "/c.txt" need no folder.
    const std::string::size_type first = relativePath.find_first_not_of('/');
    const std::string::size_type last = relativePath.rfind('/');
    if (first == std::string::npos || last == std::string::npos || last < first) return FCACHE_OK;
    // The folders are checked before any is made, so a refused path makes nothing.
    if (fcache_hasParentComponent(relativePath.substr(first, last - first))) return FCACHE_E_DATA;
    // Goes from the outermost folder inwards, as a parent must exist before its child. The results
    // of makeDir are ignored, so success does not prove that the folders exist.
    for (std::string::size_type slash = relativePath.find('/', first); slash != std::string::npos;
         slash = relativePath.find('/', slash + 1)) {
        const std::string folder = relativePath.substr(first, slash - first);
        (void)FileAccessor::makeDir(folder.c_str());
    }
    return FCACHE_OK;
}

}  // namespace FILECACHE
