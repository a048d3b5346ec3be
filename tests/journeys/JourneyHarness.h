// Runs the eggstudio program on a journey script in a fresh (or a given) home and data folder,
// in either backend, and reads back what it left: its exit code, its log and its screenshots.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Png.h"
#include "platform/math/Vector.h"

namespace journey {

// The window backend runs in its default portrait window (540 x 960) and in a landscape one
// (1280 x 720).
enum class Backend { Headless, Window, WindowWide };
const char* Name(Backend b);
bool InWindow(Backend b);
// The backends these journeys run in (the window ones only when the program has them).
std::vector<Backend> Backends();

struct Session {
  std::string home;  // HOME of the program: nothing may be written into the real user's folders
  std::string data;  // --data-dir
  std::string out;   // screenshots and the log ("@OUT@" in a script)
};
// A new session under the system's temporary folder; Remove deletes it (a failed test keeps its
// session for a look at the log and the screenshots).
Session NewSession(const std::string& name);
void Remove(const Session& s);

struct Run {
  int exitCode = -1;
  std::string log;
  // Whether the log holds these texts in this order (each a substring of a later line).
  bool LogHasInOrder(const std::vector<std::string>& texts, std::string* firstMissing = nullptr) const;
  int LogCount(const std::string& text) const;  // lines containing text
};
// Replays tests/journeys/<script>.journey in the session; "@OUT@" in it is the session's out folder.
Run Replay(const std::string& script, const Session& s, Backend backend);

// A program started on a journey and not waited for yet.
struct Started {
  int pid = -1;  // -1: it could not be started
  std::string logFile;
};
// Starts the program on this script text (written into the out folder as <name>.journey).
Started Start(const std::string& scriptText, const std::string& name, const Session& s, Backend backend);
// Waits for it to end; a program killed by a signal has exit code -1.
Run Finish(const Started& p);
// Whether it has ended, without waiting; then run holds what it left.
bool Ended(const Started& p, Run& run);

// The design numbers the data folder's index lists, newest first; reads is false when the index
// is missing or not the index's XML.
struct Listing {
  bool reads = false;
  std::vector<int> numbers;
};
Listing ReadIndex(const std::string& data);

// Script lines for a common walk: from the dye bath (the first decorating screen) through the
// pattern screen, with one stroke, the sticker and face screens to the save-and-share screen.
extern const char* const kToSaveShare;
// Script lines that save on the save-and-share screen and close the "saved" alert.
extern const char* const kSaveAndClose;

// A screenshot of the session, or nothing. Pixel (x, y) in reference units from the top left.
std::optional<eng::DecodedImage> Shot(const Session& s, const std::string& file);
// Pixel (x, y) of a picture, in units of `reference` from the top left: 1080 x 1920 for the
// portrait window, kWide for the landscape one.
inline constexpr eng::Vector2 kTall{1080, 1920}, kWide{1920, 1080};
// The reference of a backend's screenshots: kWide for the landscape window, else kTall.
eng::Vector2 ReferenceOf(Backend b);
// Sampled pixels of the egg, where it stands on the painting screens of the backend's window,
// that differ between two screenshots of the session (-1 when either is missing): painting
// shows on the screen.
int EggPixelsDiffering(const Session& s, const char* a, const char* b, Backend backend);
eng::Color32 PixelAt(const eng::DecodedImage& img, float refX, float refY, eng::Vector2 reference = kTall);
// Pixels that differ between two pictures of the same size (-1 when they cannot be compared; the
// tolerance as in eggtest::DifferingPixels), and of those the ones that became the given colour.
int Differing(const std::optional<eng::DecodedImage>& a, const std::optional<eng::DecodedImage>& b,
              int rgbTolerance = -1);
int ChangedTo(const std::optional<eng::DecodedImage>& a, const std::optional<eng::DecodedImage>& b,
              eng::Color32 colour);
// Sampled pixels (every `step` reference units) that differ inside a box (reference units from
// the top left) of two screenshots of the session; -1 when either is missing.
int DifferingIn(const Session& s, const char* a, const char* b, float x0, float y0, float x1, float y1, float step,
                eng::Vector2 reference = kTall);

}  // namespace journey
