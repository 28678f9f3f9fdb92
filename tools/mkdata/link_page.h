#pragma once
// The small local page that the title and ending screens open.
#include "tools/mkdata/byte_writer.h"

namespace mkdata {

Bytes LinkPage();

}  // namespace mkdata
