#pragma once

// Work whose amount outside parties choose (bulk password hashes, TLS handshakes) runs on
// threads that yield to the main thread, which serves every logged-in user: where CPUs are
// short such work slows down instead of them; on idle CPUs it runs at full speed all the same.
namespace thread_priority {

// The nice value of such threads.
constexpr int kBackgroundNiceValue = 10;

// Gives the calling thread the background nice value, once per thread; nothing where a nice
// value is not a thread's own (outside Linux).
void lowerCallingThreadsPriority();

}  // namespace thread_priority
