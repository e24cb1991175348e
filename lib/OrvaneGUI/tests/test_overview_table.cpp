#include "overview_fixture.h"
namespace overviewtest {}
