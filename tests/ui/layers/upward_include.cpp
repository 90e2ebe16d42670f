// Compiled against orvel_ui_base alone by a test that expects the include to
// be missing: the base library's include path holds none of the folders
// above it.
#include "panels/panel.h"
