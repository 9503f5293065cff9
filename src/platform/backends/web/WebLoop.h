#pragma once
// The browser's main loop: the page calls one frame at a time (requestAnimationFrame) instead of the
// window's loop waiting for events. Never returns; the runtime and everything on the caller's stack stay
// alive for the page's lifetime.
namespace plat {

class Runtime;

[[noreturn]] void RunWebLoop(Runtime& rt);

}  // namespace plat
