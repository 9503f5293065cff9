// What the browser's C library declares but does not have. A page has no signals to take on a stack of
// their own: asking for one is refused, as on a system without it.
#include <cerrno>
#include <csignal>

extern "C" int sigaltstack(const stack_t* stack, stack_t* old) {
    (void)stack;
    (void)old;
    errno = ENOSYS;
    return -1;
}
