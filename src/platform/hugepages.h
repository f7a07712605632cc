#pragma once

// A document's text, its undo copies and the results of a replacement are buffers of the
// document's size, fresh from the system each time. Where the system hands out huge pages
// only on request, each 4 KiB page of them costs a page fault: on a 100 MiB document that is
// most of an "Alles ersetzen". glibc reads its malloc settings once, when the process starts,
// so the program starts itself once more with huge pages requested for large blocks.
//
// Call first thing in main. Returns only in the process that goes on: either the restarted
// one (the variable it set is taken back, so programs it starts do not inherit it) or this
// one when a restart is not needed or not possible. The user's own GLIBC_TUNABLES are kept;
// one that already names the setting is left alone (glibc.malloc.hugetlb=0 turns this off).
void restartWithHugePages(char **argv);
