// How the process's threads share its heap.
#pragma once

/// Makes every thread that has not allocated yet allocate from the main thread's heap. The game's threads take turns
/// under the game lock, so they seldom allocate at the same moment; a loader with a heap of its own would keep what
/// it freed (files read whole, pictures on their way to the device) from every other thread for the rest of the run.
/// Large blocks are mapped on their own and given back when freed, at fixed sizes that do not grow as the run goes on.
void ShareOneHeap();

/// Gives the system back the pages of freed blocks that lie between blocks still in use, which the heap keeps
/// otherwise: the start frees much that it allocated before the display's drivers made theirs.
void ReturnFreedPages();
