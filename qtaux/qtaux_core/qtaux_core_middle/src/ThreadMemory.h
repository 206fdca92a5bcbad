#pragma once

// What a thread holds on to of the memory it has freed, given back once a crowd of work that it
// served has gone. The first two work on the calling thread; none changes what any code sees.
namespace thread_memory {

// Qt never shrinks a thread's list of posted events: a turn in which a crowd of objects posted
// their events (deleteLater, queued signals) leaves it at their number. Gives its spare capacity
// back.
void releaseSparePostedEventCapacity();

// glibc keeps up to 7 freed blocks of each size up to 1032 bytes per thread (its tcache),
// outside the arenas, where malloc_trim does not reach: a thread that freed a crowd's objects
// keeps blocks of them scattered over the whole heap, and each one holds its page. Hands them
// to the arenas and leaves the cache empty. Nothing elsewhere.
void releaseCachedFreedBlocks();

// The free pages of every arena go back to the system (glibc's malloc_trim). Nothing elsewhere.
void returnFreePagesToSystem();

}  // namespace thread_memory
