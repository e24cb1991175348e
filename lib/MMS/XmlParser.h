// Builds one root of a parameter field from a descriptor: an XML document
//
//   <function name="Top" collections="n" parameters="n" stringsize="n" version="01.00.00">
//     <collections>
//       <collection name="Ch" arraysize="16">
//         <parameter name="Gain" type="int16_t" arraysize="1">
//           <minimum>-100</minimum><maximum>100</maximum><default>0</default>
//           <step>1</step><nominal>0</nominal><unit>dB</unit><scaling>10</scaling><kind>3</kind>
//         </parameter>
//       </collection>
//     </collections>
//   </function>
//
// read with expat in chunks of 256 bytes. Collections nest at most 4 deep
// below the top collection. A malformed or unplaceable collection or
// parameter is skipped with everything inside it, and a value of the wrong
// kind for its parameter is dropped; only a refused function element, a
// syntax error or a file that cannot be read end the parse.
//
// Results: 0; 0x80010000 a required argument is missing; 0x80010010 syntax
// error, read error or refused function element; 0x80010011 a final build
// step failed; 0x80010012 bad name, type or range; 0x80010020 the file cannot
// be opened; 0x80010080 out of memory.
#ifndef MMS_XMLPARSER_H
#define MMS_XMLPARSER_H

#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace MMS {

class IField;

enum : kerr_t {
    MMSP_E_ARGUMENT = (kerr_t)0x80010000,
    MMSP_E_SYNTAX = (kerr_t)0x80010010,
    MMSP_E_BUILD = (kerr_t)0x80010011,
    MMSP_E_NAME = (kerr_t)0x80010012,
    MMSP_E_OPEN = (kerr_t)0x80010020,
    MMSP_E_MEMORY = (kerr_t)0x80010080,
};

// What the parse does around the document.
enum BUILD_OPTION {
    BUILD_OPTION_NONE = 0,    // the caller starts, links and finishes the build
    BUILD_OPTION_START = 1,   // start of build at the function element
    BUILD_OPTION_LINK = 2,    // and a link build with defaults at the end
    BUILD_OPTION_FINISH = 3,  // and a finish build with defaults at the end
};

class XmlParser {
public:
    virtual ~XmlParser() {}

    // Reads directory + "/" + fileName into the root rootName of the field.
    // Every text ends at its first NUL within its size; the field name (the
    // root's descriptor name) may be empty.
    static kerr_t Parse(IField* field, const char* fieldName, unsigned int fieldNameSize, const char* rootName,
                        unsigned int rootNameSize, const char* directory, unsigned int directorySize,
                        const char* fileName, unsigned int fileNameSize, BUILD_OPTION option);
    // The same from a document in memory, which ends at its first NUL or
    // after size bytes.
    static kerr_t Parse(IField* field, const char* fieldName, unsigned int fieldNameSize, const char* rootName,
                        unsigned int rootNameSize, const char* buffer, unsigned int size, BUILD_OPTION option);
};

// The descriptors' number rule: a decimal integer with an optional sign, a
// decimal real with a point and/or an exponent, an octal integer with a
// leading 0, a hexadecimal integer with a leading 0x or 0X, the suffixes u,
// U, l, L (f, F on decimals), and nothing else, no blanks. kind receives the
// KVariant kind: 1 unsigned integer (also octal and hexadecimal), 0 signed
// integer (decimal with "-"), 3 real. 0x80010000 without kind or text;
// 0x80010012 for text that is not such a number.
kerr_t cnvStrToNum(const char* text, unsigned int length, KVariant* value, unsigned int* kind);

// 0x80010000 for a null text or a length of 0; 0x80010012 for an empty text
// or one that holds a space, a tab or "/" within length characters; else 0.
kerr_t isIllegalName(const char* text, unsigned int length);

}  // namespace MMS

#endif
