// Process-level requests the app can make of the engine.
#pragma once
#include <functional>
#include <string>

namespace eng {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };

struct Application {
  // The platform the app runs on: the desktop here.
  static RuntimePlatform platform();

  // Ends the frame loop after the current frame.
  static void Quit();
  static bool IsQuitRequested();
  static void ClearQuit();

  // Opens an address in the system's browser or mail program. Only http, https and mailto
  // addresses are passed on (anything else is logged and refused); returns whether it was.
  static bool OpenURL(const std::string& url);
  // Who opens accepted addresses. None is installed by default (the headless backend opens
  // nothing); the window backend installs SystemUrlOpener, tests a recorder.
  using UrlOpener = std::function<bool(const std::string& url)>;
  static void SetUrlOpener(UrlOpener opener);
  // Every address the app offers to take the user to (a store page, a web page, an e-mail) goes
  // through OpenOutside: the outward gate that is installed (the app's grown-up gate) decides and
  // calls proceed to open it with OpenURL; with no gate installed it opens at once.
  using OutwardGate = std::function<void(const std::string& url, std::function<void()> proceed)>;
  static void SetOutwardGate(OutwardGate gate);
  static bool HasOutwardGate();
  static void OpenOutside(const std::string& url);
  // Starts the desktop's opener with the address as one argument (no shell) and returns without
  // waiting for it (it may show the address in the foreground for as long as the user likes);
  // true when it started.
  static bool SystemUrlOpener(const std::string& url);
  // Reaps the openers that have ended, without waiting for any (the frame loop calls it every
  // frame, so none is left a zombie); the number still running.
  static int ReapChildren();

  // Opens a local file (a shared picture) with the desktop's default program. Only absolute
  // paths of existing regular files are passed on. Like addresses, files go to the opener that is
  // installed (SystemUrlOpener in the window backend); with none, nothing is opened.
  static bool OpenFile(const std::string& path);
  static void SetFileOpener(UrlOpener opener);
};

}  // namespace eng
