// A flush on the web means: once the frame is over, the data folder goes to IndexedDB
// (web/page.js takes it whole in one task and writes the changes in one transaction).
// The web build only (the desktop build compiles this file to nothing).
#ifdef __EMSCRIPTEN__

#include "engine/data_folder_sync.h"

extern "C" void bk_data_flushed();  // web/bajkolin.lib.js

namespace bk {

void NoteDataFlushed() { bk_data_flushed(); }

}  // namespace bk

#endif  // __EMSCRIPTEN__
