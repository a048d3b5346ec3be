// The desktop native side's own small windows over the app, in the chosen language: the question
// it asks when the app's "Exit" action comes (the main menu's back key), and the notice that a
// shared picture was put into the Pictures folder. They draw over every scene's interface.
#pragma once
#include <functional>
#include <string>

#include "platform/text/Font.h"

namespace DesktopDialogs {

// What the windows say, in the chosen language, and the font its script needs (none: the
// default one).
struct Words {
  std::string leaveApp = "Leave the app?";
  std::string yes = "Yes";
  std::string no = "No";
  std::string sharedToPictures = "The picture is in your Pictures folder.";
  eng::FontPtr font;
};
// The program installs where the words and the interface click come from (the language table
// and the sound live above this folder). Without it the windows speak English, silently.
void SetHost(std::function<Words()> words, std::function<void()> click);

// Opens "Leave the app?" with No and Yes; Yes quits. Asked again while open (the back key a
// second time), it closes, as No does.
void ToggleLeaveQuestion();
bool LeaveQuestionOpen();
// A short notice at the top of the window that closes itself after a few seconds; it takes no
// taps.
void ShowSharedNotice();

}  // namespace DesktopDialogs
