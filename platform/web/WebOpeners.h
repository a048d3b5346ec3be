// The browser's openers: addresses go to a new tab (window.open), a shared picture to the
// system's share sheet (Web Share with the file where the browser offers it), else a download.
#pragma once

namespace eng::web {

// Installs both openers in place of the desktop's (which start programs the page cannot).
void InstallBrowserOpeners();

}  // namespace eng::web
