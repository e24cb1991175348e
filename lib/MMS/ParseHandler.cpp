/*
 * Builds a root in an IField from the start, end and text events of a descriptor document. A state
 * machine follows the nesting from function to collections, parameter and attribute, and the
 * current state decides what an event may do. Collections are added on their start tag, because
 * their index is part of the path of what they contain; a parameter is gathered in m_Prm and added
 * on its end tag, once its attributes are known. A function that fails is recorded as an error,
 * while anything refused below it is counted and parsing goes on. endDocument comes last and links
 * or finishes the build if the option asks for it.
 */
#include "MMS/ParseHandler.h"

#include <string.h>

#include "MMS/IField.h"
#include "MMS/MMSSystem.h"
#include "MMS/Parameter.h"
#include "klib/klib_string.h"

namespace MMS {

// ---------------------------------------------------------- text helpers

kerr_t cnvStrToNum(const char* text, unsigned int length, KVariant* value, unsigned int* kind) {
    // The kind is a required output and the value an optional one; both are written on success
    // only, so a caller's initial values survive a failure. The length may count the terminator,
    // since the text is measured again below.
    if (!kind || !text || length == 0) return MMSP_E_ARGUMENT;
    // The base library also reads forms the descriptors do not have ("x1F",
    // "0x" alone): the number must start with a digit or a point after its
    // sign, and a hexadecimal prefix needs digits behind it.
    const unsigned int n = mmsStrnlen(text, length);
    // p steps over one sign at most. "-.5" stops at the point and goes on to the library, while
    // "+" alone leaves p equal to n and is refused.
    unsigned int p = 0;
    if (p < n && (text[p] == '+' || text[p] == '-')) ++p;
    if (p >= n || !(klib_isdigit((unsigned char)text[p]) || text[p] == '.')) return MMSP_E_NAME;
    if (text[p] == '0' && p + 1 < n && (text[p + 1] == 'x' || text[p + 1] == 'X') && p + 2 >= n) return MMSP_E_NAME;
    KVariant parsed;
    CATEGORY_KLIB_TYPE category = CATEGORY_KLIB_UINT;
    kerr_t rc = klib_str2KVariant(&parsed, &category, text, n);
    if (rc == KERR_MALFORMED) return MMSP_E_NAME;
    if (rc == KERR_INVALID_ARG) return MMSP_E_ARGUMENT;
    if (rc < 0) return MMS_E_GENERAL;
    // The kind uses the numbering of the type classes: 1 unsigned, 0 signed, 3 for what the
    // library puts in neither integer category.
    switch (category) {
        case CATEGORY_KLIB_UINT:
            *kind = 1;
            break;
        case CATEGORY_KLIB_SINT:
            *kind = 0;
            break;
        default:
            *kind = 3;
            break;
    }
    if (value) *value = parsed;
    return 0;
}

// Scans up to the length or the terminator, whichever comes first, so a caller can check part of a
// longer text. Null or zero length is an argument error, an empty text a name error.
kerr_t isIllegalName(const char* text, unsigned int length) {
    if (!text || length == 0) return MMSP_E_ARGUMENT;
    if (text[0] == '\0') return MMSP_E_NAME;
    for (unsigned int i = 0; i < length && text[i]; ++i) {
        if (text[i] == ' ' || text[i] == '\t' || text[i] == '/') return MMSP_E_NAME;
    }
    return 0;
}

namespace Parser {

// Only the low byte of the field's status is looked at: 0x80000002 gives 0x02 and becomes
// MMSP_E_ARGUMENT, 0x80000003 becomes MMSP_E_MEMORY, and other codes are reported as a build
// error.
kerr_t mapFieldError(kerr_t status) {
    switch (status & 0xFF) {
        case 0x02:
            return MMSP_E_ARGUMENT;
        case 0x03:
            return MMSP_E_MEMORY;
        default:
            return MMSP_E_BUILD;
    }
}

namespace {

// The array holds name and value pointers in turn and ends with a null name, hence the step of
// two. An absent attribute gives null, which the take and fallback helpers below accept.
const char* attribute(const char** attributes, const char* name) {
    if (!attributes) return nullptr;
    for (; attributes[0]; attributes += 2) {
        if (strcmp(attributes[0], name) == 0) return attributes[1];
    }
    return nullptr;
}

inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The name rule: blanks around the name are dropped; what remains has 1 to
// 23 characters without blanks or "/". 0 with the name in out (24 bytes).
kerr_t takeName(char* out, const char* text) {
    if (!text) return MMSP_E_ARGUMENT;
    while (isBlank(*text)) ++text;
    size_t length = strlen(text);
    while (length && isBlank(text[length - 1])) --length;
    // A name that is too long is refused, not cut: two long names with the same first 23
    // characters would otherwise become one.
    if (length == 0 || length >= MMS_NAME_SIZE) return MMSP_E_NAME;
    // The text still has its trailing blanks, so the trimmed length must bound the check. " Motor
    // 1 " is refused for the blank inside, " Motor " is accepted as "Motor".
    kerr_t rc = isIllegalName(text, (unsigned int)length);
    if (rc < 0) return rc;
    // Clearing the buffer first supplies the terminator that the memcpy leaves out.
    memset(out, 0, MMS_NAME_SIZE);
    memcpy(out, text, length);
    return 0;
}

// A numeric attribute that must be an unsigned integer; fallback otherwise.
unsigned int unsignedAttribute(const char* text, unsigned int fallback) {
    if (!text) return fallback;
    KVariant v;
    unsigned int kind = 0;
    // The added 1 keeps the length above zero for an empty text, which then fails as a malformed
    // number. A signed or real number also gives the fallback; nothing is converted or clamped.
    if (cnvStrToNum(text, (unsigned int)strlen(text) + 1, &v, &kind) < 0 || kind != 1) return fallback;
    bool ok = false;
    unsigned int n = v.toUInt32(&ok);
    return ok ? n : fallback;
}

// An array has at least one element: a missing, malformed or zero size becomes 1.
unsigned int arraySizeAttribute(const char* text) {
    unsigned int n = unsignedAttribute(text, 1);
    return n ? n : 1;
}

// "NN.NN.NN" or "NN.NN.NN L" after leading blanks; false for anything else.
bool takeVersion(char* out, const char* text) {
    if (!text) return false;
    while (isBlank(*text)) ++text;
    size_t length = strlen(text);
    // Trailing blanks are not dropped, so they make the length wrong. Lengths 8 and 10 are the two
    // accepted forms, and out needs 11 bytes for the longer one, such as "01.02.03 A".
    if (length != 8 && length != 10) return false;
    for (int i = 0; i < 8; ++i) {
        bool ok = (i == 2 || i == 5) ? text[i] == '.' : klib_isdigit((unsigned char)text[i]) != 0;
        if (!ok) return false;
    }
    if (length == 10) {
        char c = text[9];
        if (text[8] != ' ' || !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    }
    memcpy(out, text, length);
    out[length] = '\0';
    return true;
}

struct TypeName {
    const char* name;
    unsigned int code;
};
// Names are compared exactly, including case. "double" shares the four-byte float code, so such a
// parameter is stored in single precision. No entry has code 0, which startParameter uses for an
// unknown type.
const TypeName kTypes[] = {
    {"uint8_t", MMS_TYPE_UINT8}, {"uint16_t", MMS_TYPE_UINT16}, {"uint32_t", MMS_TYPE_UINT32},
    {"int8_t", MMS_TYPE_INT8},   {"int16_t", MMS_TYPE_INT16},   {"int32_t", MMS_TYPE_INT32},
    {"string", MMS_TYPE_STRING}, {"float", MMS_TYPE_FLOAT},     {"double", MMS_TYPE_FLOAT},
    {"bit", MMS_TYPE_BIT},
};

// The position of a name is cast to CATEGORY_PRM_ATTRIB and also picks the bit in
// T_PRM_INFO::accepted, so the order here must stay that of the enumeration.
const char* const kAttributeNames[] = {"minimum", "maximum", "default", "step", "nominal", "unit", "scaling", "kind"};

}  // namespace

// --------------------------------------------------------------- handler

ParseHandler::ParseHandler(IField* field, const char* fieldName, unsigned int fieldNameSize, const char* rootName,
                           unsigned int rootNameSize, BUILD_OPTION option)
    : m_Field(field),
      m_FieldName(),
      m_RootName(),
      m_IndexVector(),
      m_Depth(0),
      m_State(STATE_DOCUMENT),
      m_SavedState(STATE_DOCUMENT),
      m_IgnoreDepth(0),
      m_Error(0),
      m_Option(option),
      m_Skipped(0),
      m_Dropped(0) {
    // Names given by the caller are cut to 23 characters, unlike names in the descriptor, which
    // takeName refuses. The terminator comes from the zeroed members.
    if (fieldName) memcpy(m_FieldName, fieldName, mmsStrnlen(fieldName, fieldNameSize < 23 ? fieldNameSize : 23));
    if (rootName) memcpy(m_RootName, rootName, mmsStrnlen(rootName, rootNameSize < 23 ? rootNameSize : 23));
    initPrmInfo(&m_Prm);
}

// Gives the values a parameter has when its descriptor leaves them out: one element, scaling 1,
// kind 0, no limits. It runs before and after each parameter, so that no attribute carries over to
// the next.
void ParseHandler::initPrmInfo(T_PRM_INFO* info) {
    if (!info) return;
    info->category = PRM_ATTRIB_MINIMUM;
    info->accepted = 0;
    memset(info->buffer, 0, sizeof info->buffer);
    info->length = 0;
    memset(info->name, 0, sizeof info->name);
    info->type = 0;
    info->arraySize = 1;
    info->minimum.invalid();
    info->maximum.invalid();
    info->def.invalid();
    info->step.invalid();
    info->nominal.invalid();
    memset(info->unit, 0, sizeof info->unit);
    info->scaling = 1;
    info->kind = 0;
}

void ParseHandler::startDocument() { m_Error = 0; }

// One saved state is enough, because a start tag met while ignoring only raises the depth and
// never enters here again. The depth starts at 1 for the refused element itself, whose end tag
// brings it to 0.
void ParseHandler::enterIgnoringState() {
    m_SavedState = m_State;
    m_State = STATE_IGNORING;
    m_IgnoreDepth = 1;
}

void ParseHandler::exitIgnoringState() {
    m_State = m_SavedState;
    m_IgnoreDepth = 0;
}

// Counts a refused element once, however much it contains. It must be called from the element's
// start tag, as the matching end tag is what restores the state.
void ParseHandler::ignore() {
    ++m_Skipped;
    enterIgnoringState();
}

kerr_t ParseHandler::getTargetFromElmName(CATEGORY_PRM_ATTRIB* category, const char* name) const {
    if (!category || !name) return MMS_E_GENERAL;
    for (unsigned int i = 0; i < sizeof kAttributeNames / sizeof kAttributeNames[0]; ++i) {
        if (strcmp(name, kAttributeNames[i]) == 0) {
            *category = static_cast<CATEGORY_PRM_ATTRIB>(i);
            return 0;
        }
    }
    return MMS_E_GENERAL;
}

void ParseHandler::startFunction(const char** attributes) {
    char top[MMS_NAME_SIZE];
    kerr_t rc = takeName(top, attribute(attributes, "name"));
    if (rc < 0) {
        setImportantError(rc);
        ignore();
        return;
    }
    const unsigned int collections = unsignedAttribute(attribute(attributes, "collections"), 0);
    const unsigned int parameters = unsignedAttribute(attribute(attributes, "parameters"), 0);
    // "datasize" is not read: the value area is measured at link time.
    const unsigned int stringSize = unsignedAttribute(attribute(attributes, "stringsize"), 0);
    // A version that does not fit the pattern is treated as absent and does not stop the function
    // from being built.
    char version[16];
    const bool hasVersion = takeVersion(version, attribute(attributes, "version"));

    // The order matters: the build is started before the root is created, and the root must exist
    // before its description is set. The first failure skips the remaining calls.
    rc = 0;
    if (m_Option != BUILD_OPTION_NONE) rc = m_Field->startBuild();
    if (rc >= 0) rc = m_Field->createRoot(m_RootName, top, collections, parameters, stringSize);
    if (rc >= 0) rc = m_Field->setDescName(m_RootName, m_FieldName);
    if (rc < 0) {
        setImportantError(mapFieldError(rc));
        ignore();
        return;
    }
    if (hasVersion) (void)m_Field->setDescVersion(m_RootName, version);
    m_State = STATE_FUNCTION;
}

void ParseHandler::startCollection(const char** attributes) {
    char name[MMS_NAME_SIZE];
    // The limit keeps the last level free for a parameter's own index. A refused collection leaves
    // m_Depth alone, and its end tag is used up by the ignoring state, so the path stays in step.
    if (takeName(name, attribute(attributes, "name")) < 0 || m_Depth >= MMS_MAX_LEVELS - 1) {
        ignore();
        return;
    }
    const unsigned int arraySize = arraySizeAttribute(attribute(attributes, "arraysize"));
    // The first m_Depth entries of m_IndexVector are the path of the parent, and the new index
    // lands in the entry just behind them. Raising m_Depth afterwards makes it part of the path
    // for the children.
    if (m_Field->addCollectionFast(&m_IndexVector[m_Depth], m_RootName, m_IndexVector, m_Depth, name, arraySize) < 0) {
        ignore();
        return;
    }
    ++m_Depth;
}

void ParseHandler::startParameter(const char** attributes) {
    initPrmInfo(&m_Prm);
    const char* type = attribute(attributes, "type");
    unsigned int code = 0;
    if (type) {
        for (const TypeName& t : kTypes) {
            if (strcmp(type, t.name) == 0) {
                code = t.code;
                break;
            }
        }
    }
    if (takeName(m_Prm.name, attribute(attributes, "name")) < 0 || code == 0) {
        ignore();
        return;
    }
    m_Prm.type = code;
    m_Prm.arraySize = arraySizeAttribute(attribute(attributes, "arraysize"));
    m_State = STATE_PARAMETER;
}

void ParseHandler::startElement(const char* name, const char** attributes) {
    if (!name) return;
    switch (m_State) {
        case STATE_DOCUMENT:
            if (strcmp(name, "function") == 0)
                startFunction(attributes);
            else
                ignore();
            break;
        case STATE_FUNCTION:
            if (strcmp(name, "collections") == 0) {
                m_State = STATE_COLLECTIONS;
                m_Depth = 0;
            } else {
                ignore();
            }
            break;
        case STATE_COLLECTIONS:
            if (strcmp(name, "collection") == 0)
                startCollection(attributes);
            else if (strcmp(name, "parameter") == 0)
                startParameter(attributes);
            else
                ignore();
            break;
        case STATE_PARAMETER:
            if (getTargetFromElmName(&m_Prm.category, name) >= 0) {
                m_Prm.length = 0;
                m_Prm.buffer[0] = '\0';
                m_State = STATE_ATTRIBUTE;
            } else {
                ignore();
            }
            break;
        // An attribute holds text only. A nested element is skipped with its text, but what was
        // collected stays: "1", a nested "2", then "3" gives "13".
        case STATE_ATTRIBUTE:
            ignore();
            break;
        default:
            // While ignoring, nested start tags are counted so that the end tags inside do not end
            // the skipping early.
            ++m_IgnoreDepth;
            break;
    }
}

void ParseHandler::characters(const char* text, int length) {
    if (m_State != STATE_ATTRIBUTE || !text || length <= 0) return;
    // Text may arrive in several pieces, so each is appended. One byte is held back for the
    // terminator, and what exceeds the buffer is dropped.
    const unsigned int room = sizeof m_Prm.buffer - 1 - m_Prm.length;
    const unsigned int n = (unsigned int)length < room ? (unsigned int)length : room;
    memcpy(m_Prm.buffer + m_Prm.length, text, n);
    m_Prm.length += n;
    m_Prm.buffer[m_Prm.length] = '\0';
}

void ParseHandler::endAttribute() {
    const unsigned int bit = 1u << m_Prm.category;
    bool taken = false;
    // The first accepted value wins and a repeat counts as dropped. A refused value leaves its bit
    // clear, so a later element of the same name can still supply it. For the default, category 2,
    // the bit is 4.
    if (!(m_Prm.accepted & bit)) {
        const unsigned int typeClass = m_Prm.type >> 8;  // 0 signed, 1 unsigned and bit, 2 string, 3 real
        KVariant number;
        unsigned int kind = 0xFF;
        const bool isNumber = cnvStrToNum(m_Prm.buffer, m_Prm.length + 1, &number, &kind) >= 0;
        const bool isUnsigned = isNumber && kind == 1;
        const bool isInteger = isNumber && (kind == 0 || kind == 1);
        switch (m_Prm.category) {
            case PRM_ATTRIB_UNIT:
                memset(m_Prm.unit, 0, sizeof m_Prm.unit);
                memcpy(m_Prm.unit, m_Prm.buffer, m_Prm.length < 23 ? m_Prm.length : 23);
                taken = true;
                break;
            case PRM_ATTRIB_SCALING:
            case PRM_ATTRIB_KIND:
                if (isUnsigned) {
                    bool ok = false;
                    (m_Prm.category == PRM_ATTRIB_SCALING ? m_Prm.scaling : m_Prm.kind) = number.toUInt32(&ok);
                    taken = true;
                }
                break;
            default: {
                // Minimum to nominal, in category order.
                KVariant* const values[] = {&m_Prm.minimum, &m_Prm.maximum, &m_Prm.def, &m_Prm.step, &m_Prm.nominal};
                KVariant* target = values[m_Prm.category];
                if (typeClass == 2) {
                    // A string's maximum is a number, the length of its field, while default and
                    // nominal are text. Minimum and step have no meaning here and are dropped.
                    if (m_Prm.category == PRM_ATTRIB_MAXIMUM) {
                        taken = isUnsigned;
                        if (taken) *target = number;
                    } else if (m_Prm.category == PRM_ATTRIB_DEFAULT || m_Prm.category == PRM_ATTRIB_NOMINAL) {
                        taken = target->setString(m_Prm.buffer, m_Prm.length) >= 0;
                    }
                } else if (typeClass == 0) {
                    // A step is a distance, so it must be unsigned even when the parameter is
                    // signed; the other values may have either sign.
                    taken = m_Prm.category == PRM_ATTRIB_STEP ? isUnsigned : isInteger;
                    if (taken) *target = number;
                } else if (typeClass == 1) {
                    taken = isUnsigned;
                    if (taken) *target = number;
                }
                break;
            }
        }
    }
    if (taken)
        m_Prm.accepted |= bit;
    else
        ++m_Dropped;
    m_Prm.length = 0;
    m_Prm.buffer[0] = '\0';
}

void ParseHandler::endParameter() {
    // Passes null for an attribute that was not accepted, so that the field can tell "not given"
    // from a given zero.
    auto given = [this](CATEGORY_PRM_ATTRIB c, const KVariant& v) -> const KVariant* {
        return (m_Prm.accepted & (1u << c)) ? &v : nullptr;
    };
    // endAttribute keeps at most 23 characters of a unit: it is always terminated.
    const unsigned int unitLength = mmsStrnlen(m_Prm.unit, sizeof m_Prm.unit);
    unsigned int index = 0;
    // The unit's size includes its terminator: "mm" is passed with 3. An empty unit is passed as
    // null with size 0.
    kerr_t rc = m_Field->addPrmFast(&index, m_RootName, m_IndexVector, m_Depth, m_Prm.name, m_Prm.arraySize,
                                    m_Prm.type, given(PRM_ATTRIB_MINIMUM, m_Prm.minimum),
                                    given(PRM_ATTRIB_MAXIMUM, m_Prm.maximum), given(PRM_ATTRIB_DEFAULT, m_Prm.def),
                                    given(PRM_ATTRIB_STEP, m_Prm.step), given(PRM_ATTRIB_NOMINAL, m_Prm.nominal),
                                    unitLength ? m_Prm.unit : nullptr, unitLength ? unitLength + 1 : 0, m_Prm.scaling,
                                    m_Prm.kind);
    // A parameter the field refuses is counted as skipped, and the rest of the descriptor is still
    // built.
    if (rc < 0) ++m_Skipped;
    initPrmInfo(&m_Prm);
}

void ParseHandler::endElement(const char* name) {
    switch (m_State) {
        case STATE_IGNORING:
            if (--m_IgnoreDepth == 0) exitIgnoringState();
            break;
        // The tag's name needs no check: nested elements are handled by the ignoring state, so in
        // properly nested input this end tag belongs to the attribute. The same holds for a
        // parameter below.
        case STATE_ATTRIBUTE:
            endAttribute();
            m_State = STATE_PARAMETER;
            break;
        case STATE_PARAMETER:
            endParameter();
            m_State = STATE_COLLECTIONS;
            break;
        case STATE_COLLECTIONS:
            if (!name) break;
            // The depth tells the two tags apart: "collection" closes a level while one is open,
            // "collections" counts only at depth 0. The function's own end tag then arrives in
            // STATE_DOCUMENT and changes nothing.
            if (m_Depth > 0 && strcmp(name, "collection") == 0)
                --m_Depth;
            else if (m_Depth == 0 && strcmp(name, "collections") == 0)
                m_State = STATE_DOCUMENT;
            break;
        default:
            break;
    }
}

// The result covers this closing step alone; errors from the function element were recorded
// through setImportantError.
kerr_t ParseHandler::endDocument() {
    if (m_Option != BUILD_OPTION_LINK && m_Option != BUILD_OPTION_FINISH) return 0;
    unsigned char status = 0;
    if (m_Field->getStatus(&status) < 0 || status > 2) return MMSP_E_BUILD;
    // Linking or finishing is attempted in status 1 only; statuses 0 and 2 count as success with
    // nothing done. MMS_E_NOT_SET from the call is accepted as well.
    if (status != 1) return 0;
    kerr_t rc = m_Option == BUILD_OPTION_LINK ? m_Field->linkBuild(1) : m_Field->finishBuild(1);
    if (rc >= 0 || rc == MMS_E_NOT_SET) return 0;
    return mapFieldError(rc);
}

// The three callbacks adapt a C-style parser interface. The user pointer must have been made from
// a ParseHandler pointer, because the cast back from void* checks nothing.
void ParseHandler::startElementCallback(void* handler, const char* name, const char** attributes) {
    static_cast<ParseHandler*>(handler)->startElement(name, attributes);
}

void ParseHandler::endElementCallback(void* handler, const char* name) {
    static_cast<ParseHandler*>(handler)->endElement(name);
}

void ParseHandler::charactersCallback(void* handler, const char* text, int length) {
    static_cast<ParseHandler*>(handler)->characters(text, length);
}

}  // namespace Parser
}  // namespace MMS
