#pragma once
// The page keeps the data folder in IndexedDB: what a flush makes durable on the desktop is
// saved there after the frame (web/page.js).

namespace bk {

void NoteDataFlushed();

}  // namespace bk
