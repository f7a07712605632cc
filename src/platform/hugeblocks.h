#pragma once

// A document's text, its undo copies and the results of a replacement are blocks of the document's
// size, fresh from the system each time. Where the system hands out huge pages only on request,
// each 4 KiB page of them costs a page fault: on a 100 MiB document that is most of an "Alles
// ersetzen". So each executable puts a thin malloc of its own in front of the C library's
// (hugeblocks.cpp is linked into the executable, never into a library): blocks of 2 MiB and more
// are marked for huge pages before they are used, and so is the heap of small blocks once it has
// grown past 32 MiB. A start with small files stays on normal pages and costs no memory for this.

// On unless turned off; a comparison program that stands for plain Qt turns it off first thing.
void setHugeBlocks(bool on);
