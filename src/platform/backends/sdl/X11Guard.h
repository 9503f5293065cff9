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

}  // namespace plat
