#pragma once
// When another program destroys our X window (a window manager's forced close, `xdotool windowclose`),
// every later call on it fails, and Xlib's default reaction to such an error is to print it and exit
// with status 1. The guard takes X errors instead: a window that no longer exists ends the game as
// closing it would; any other error is logged and the game goes on.
namespace plat {

// Before SDL opens the video system, which keeps the handler it finds and puts it back when it closes.
// Does nothing in builds without X.
void InstallX11Guard();
bool X11WindowGone();

// The frame present's own connection (a Display*, null for none): its errors other than a window gone
// are kept for it to take, not logged, since it judges them itself (it falls back to SDL's surface).
void WatchX11PresentDisplay(void* display);
// The first such error's code since the last call; 0 when there was none.
int TakeX11PresentError();

}  // namespace plat
