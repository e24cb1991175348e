// The element handler behind MMS::XmlParser: a state machine over the
// descriptor's elements that calls the build operations of the field.
//
// States: 0 before the function element, 1 inside it, 2 inside collections
// (collections and parameters), 3 inside a parameter, 4 inside one of its
// attribute elements, 5 ignoring an element and everything inside it.
#ifndef MMS_PARSEHANDLER_H
#define MMS_PARSEHANDLER_H

#include "MMS/MMSStatus.h"
#include "MMS/XmlParser.h"
#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace MMS {

class IField;

namespace Parser {

// Attribute elements of a parameter; the number is also the bit that marks
// the attribute as taken.
enum CATEGORY_PRM_ATTRIB {
    PRM_ATTRIB_MINIMUM = 0,
    PRM_ATTRIB_MAXIMUM = 1,
    PRM_ATTRIB_DEFAULT = 2,
    PRM_ATTRIB_STEP = 3,
    PRM_ATTRIB_NOMINAL = 4,
    PRM_ATTRIB_UNIT = 5,
    PRM_ATTRIB_SCALING = 6,
    PRM_ATTRIB_KIND = 7,
};

struct T_PRM_INFO {
    CATEGORY_PRM_ATTRIB category;  // of the attribute element being read
    unsigned int accepted;         // one bit per category taken
    char buffer[256];              // its character data, cut at 255
    unsigned int length;
    char name[24];
    unsigned int type;
    unsigned int arraySize;
    KVariant minimum, maximum, def, step, nominal;
    char unit[24];
    unsigned int scaling;
    unsigned int kind;
};

class ParseHandler {
public:
    enum : unsigned char {
        STATE_DOCUMENT = 0,
        STATE_FUNCTION = 1,
        STATE_COLLECTIONS = 2,
        STATE_PARAMETER = 3,
        STATE_ATTRIBUTE = 4,
        STATE_IGNORING = 5,
    };

    ParseHandler(IField* field, const char* fieldName, unsigned int fieldNameSize, const char* rootName,
                 unsigned int rootNameSize, BUILD_OPTION option);
    virtual ~ParseHandler() {}
    ParseHandler(const ParseHandler&) = delete;
    ParseHandler& operator=(const ParseHandler&) = delete;

    void startDocument();
    // attributes: name/value pairs, ended by a null name (expat's form).
    void startElement(const char* name, const char** attributes);
    void endElement(const char* name);
    void characters(const char* text, int length);
    // The final build step of options 2 and 3.
    kerr_t endDocument();

    kerr_t getError() const { return m_Error; }
    void setImportantError(kerr_t status) { m_Error = status; }
    void enterIgnoringState();
    void exitIgnoringState();
    // The category of an attribute element name; 0x80000000 for any other.
    kerr_t getTargetFromElmName(CATEGORY_PRM_ATTRIB* category, const char* name) const;
    void initPrmInfo(T_PRM_INFO* info);

    // What the document held that the tree did not take.
    unsigned int skippedElements() const { return m_Skipped; }
    unsigned int droppedValues() const { return m_Dropped; }
    const char* rootName() const { return m_RootName; }

    // expat's callbacks; user data is the handler.
    static void startElementCallback(void* handler, const char* name, const char** attributes);
    static void endElementCallback(void* handler, const char* name);
    static void charactersCallback(void* handler, const char* text, int length);

private:
    void startFunction(const char** attributes);
    void startCollection(const char** attributes);
    void startParameter(const char** attributes);
    void endAttribute();
    void endParameter();
    // Skips the element: the state is saved and restored at its end.
    void ignore();

    IField* m_Field;
    char m_FieldName[24];
    char m_RootName[24];
    unsigned int m_IndexVector[MMS_MAX_LEVELS];
    unsigned int m_Depth;
    unsigned char m_State;
    unsigned char m_SavedState;
    T_PRM_INFO m_Prm;
    unsigned int m_IgnoreDepth;
    kerr_t m_Error;
    BUILD_OPTION m_Option;
    unsigned int m_Skipped;
    unsigned int m_Dropped;
};

// A field failure as the parser's status: invalid argument 0x80010000, out of
// memory 0x80010080, anything else 0x80010011.
kerr_t mapFieldError(kerr_t status);

}  // namespace Parser
}  // namespace MMS

#endif
