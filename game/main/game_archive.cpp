#include "media/garc.h"

// Opened once at start-up; -1 while "data.lib" is not open.
int GameArchiveSlot = -1;
