/*
 * Feeds an XML document to expat in small chunks, while a ParseHandler receives the elements and
 * text through callbacks and builds the root. Both Parse overloads check their arguments, set up
 * handler and parser, call startDocument, loop over feed and end in finish. They differ only in
 * where the chunks come from: a file or a buffer in memory. The first error stops the loop, and
 * finish turns it and the handler's end result into one status.
 */
#include "MMS/XmlParser.h"

#include <expat.h>
#include <string.h>

#include "MMS/IField.h"
#include "MMS/MMSFile.h"
#include "MMS/MMSSystem.h"
#include "MMS/ParseHandler.h"
#include "klib/klib_cfg.h"
#include "klib/klib_printf.h"

namespace MMS {

namespace {

constexpr unsigned int kChunk = 256;

// The parser with the handler's callbacks installed; freed with the object.
class Expat {
public:
    // The handler is kept as a bare pointer, so it must outlive this object. Both Parse functions
    // declare it first, which destroys it last.
    explicit Expat(Parser::ParseHandler* handler) : m_Parser(XML_ParserCreate(nullptr)) {
        if (!m_Parser) return;
        XML_SetUserData(m_Parser, handler);
        XML_SetElementHandler(m_Parser, &Parser::ParseHandler::startElementCallback,
                              &Parser::ParseHandler::endElementCallback);
        XML_SetCharacterDataHandler(m_Parser, &Parser::ParseHandler::charactersCallback);
    }
    ~Expat() {
        if (m_Parser) XML_ParserFree(m_Parser);
    }
    // A copy would free the same parser twice.
    Expat(const Expat&) = delete;
    Expat& operator=(const Expat&) = delete;

    XML_Parser get() const { return m_Parser; }

private:
    XML_Parser m_Parser;
};

// One chunk; 0x80010010 when expat or the handler refused the document.
kerr_t feed(const Expat& parser, const Parser::ParseHandler& handler, const char* bytes, unsigned int length,
            bool final) {
    if (XML_Parse(parser.get(), bytes, (int)length, final ? 1 : 0) != XML_STATUS_OK) return MMSP_E_SYNTAX;
    // The callbacks return nothing to expat, so a refusal by the handler shows only in its error
    // state, which has to be checked after each chunk.
    if (handler.getError() < 0) return MMSP_E_SYNTAX;
    return 0;
}

// Ends the document even after an error. An earlier error wins over the result of endDocument, so
// the caller learns the first cause. The parser must still be alive here, since the log asks it
// for the line and the reason.
kerr_t finish(const Expat& parser, Parser::ParseHandler& handler, kerr_t error, const char* source) {
    kerr_t end = handler.endDocument();
    kerr_t rc = error < 0 ? error : end;
    if (error < 0) {
        if (handler.getError() < 0)
            K_LOG("[E] XmlParser::Parse - %s: element <function> refused (0x%08X)\n", source,
                  (unsigned int)handler.getError());
        else
            K_LOG("[E] XmlParser::Parse - %s: not readable, line %u: %s\n", source,
                  (unsigned int)XML_GetCurrentLineNumber(parser.get()),
                  XML_ErrorString(XML_GetErrorCode(parser.get())));
    }
    if (handler.skippedElements() || handler.droppedValues())
        K_LOG("[W] XmlParser::Parse - %s: %u element(s) skipped, %u value(s) dropped\n", source,
              handler.skippedElements(), handler.droppedValues());
    return rc;
}

}  // namespace

kerr_t XmlParser::Parse(IField* field, const char* fieldName, unsigned int fieldNameSize, const char* rootName,
                        unsigned int rootNameSize, const char* directory, unsigned int directorySize,
                        const char* fileName, unsigned int fileNameSize, BUILD_OPTION option) {
    // The field name is not checked here, because it may be missing.
    if (!field || !rootName || !rootNameSize || !directory || !directorySize || !fileName || !fileNameSize)
        return MMSP_E_ARGUMENT;
    Parser::ParseHandler handler(field, fieldName, fieldNameSize, rootName, rootNameSize, option);
    Expat parser(&handler);
    if (!parser.get()) return MMSP_E_MEMORY;

    const unsigned int directoryLength = mmsStrnlen(directory, directorySize);
    const unsigned int fileLength = mmsStrnlen(fileName, fileNameSize);
    // The 2 extra bytes are for the slash and the closing NUL: a directory of 3 characters and a
    // file name of 5 take 10 bytes.
    char* path = static_cast<char*>(mmsMalloc(directoryLength + fileLength + 2));
    if (!path) return MMSP_E_MEMORY;
    memcpy(path, directory, directoryLength);
    path[directoryLength] = '/';
    memcpy(path + directoryLength + 1, fileName, fileLength);
    path[directoryLength + 1 + fileLength] = '\0';

    T_MMS_FILE* file = nullptr;
    if (mmsFileOpen(&file, path, 0x01) < 0) {
        K_LOG("[E] XmlParser::Parse - cannot open '%s'\n", path);
        mmsFree(path);
        return MMSP_E_OPEN;
    }
    handler.startDocument();
    kerr_t error = 0;
    for (;;) {
        char chunk[kChunk];
        unsigned int got = 0;
        if (mmsFileRead(chunk, &got, kChunk, file) < 0) {
            error = MMSP_E_SYNTAX;
            break;
        }
        // A short read is the end of the file; at a length that is a
        // multiple of the chunk it is an empty one.
        const bool final = got < kChunk;
        error = feed(parser, handler, chunk, got, final);
        if (error < 0 || final) break;
    }
    // finish logs the path, so the path is freed only afterwards.
    kerr_t rc = finish(parser, handler, error, path);
    mmsFileClose(file);
    mmsFree(path);
    return rc;
}

kerr_t XmlParser::Parse(IField* field, const char* fieldName, unsigned int fieldNameSize, const char* rootName,
                        unsigned int rootNameSize, const char* buffer, unsigned int size, BUILD_OPTION option) {
    if (!field || !rootName || !rootNameSize || !buffer || !size) return MMSP_E_ARGUMENT;
    Parser::ParseHandler handler(field, fieldName, fieldNameSize, rootName, rootNameSize, option);
    Expat parser(&handler);
    if (!parser.get()) return MMSP_E_MEMORY;
    handler.startDocument();
    kerr_t error = 0;
    for (unsigned int position = 0;;) {
        // A buffer of 300 bytes without a NUL goes in as 256 and then 44 bytes, the second one
        // final. One of exactly 256 bytes is a single final chunk, so size - position cannot fall
        // below 0.
        unsigned int length = size - position < kChunk ? size - position : kChunk;
        const char* nul = static_cast<const char*>(memchr(buffer + position, '\0', length));
        // A NUL at the very start of a chunk gives a length of 0, and the empty final chunk then
        // tells expat that the document is over.
        if (nul) length = (unsigned int)(nul - (buffer + position));
        const bool final = nul || position + length == size;
        error = feed(parser, handler, buffer + position, length, final);
        position += length;
        if (error < 0 || final) break;
    }
    char source[48];
    klib_snprintf(source, sizeof source, nullptr, "descriptor of root '%s'", handler.rootName());
    return finish(parser, handler, error, source);
}

}  // namespace MMS
