// Puts the desktop's stand-ins in place of the phone's native plug-in and video-ad network, and
// lets the desktop's opener handle addresses and shared pictures when there is a window.
#pragma once

void InstallDesktopServices(bool withWindow);
