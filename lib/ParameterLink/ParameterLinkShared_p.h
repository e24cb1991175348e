// Definitions that several sources of the module share: one definition
// here, so that the sources can also be compiled together.
#ifndef PARAMETERLINK_PARAMETERLINKSHARED_P_H
#define PARAMETERLINK_PARAMETERLINKSHARED_P_H


namespace ParameterProc {

inline bool empty(const char* text) { return text == nullptr || text[0] == '\0'; }

}  // namespace ParameterProc

#endif
