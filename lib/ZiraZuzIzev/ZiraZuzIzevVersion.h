// The recorder's version, shown in its window title and its About box.
#ifndef ZIRAZUZIZEV_ZIRAZUZIZEVVERSION_H
#define ZIRAZUZIZEV_ZIRAZUZIZEVVERSION_H

namespace UI {
constexpr char kZiraZuzIzevVersion[] = "0.8.1";
}

#endif
