// Starting the real program for a journey: its own environment, argument vector, and log file.
#include "tests/journeys/JourneyHarness.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <pugixml.hpp>
#include <sstream>

#include "platform/storage/Files.h"
#include "tests/support/PixelDifference.h"

// Starts the program as a child process with an environment of its own, then turns what it leaves
// behind into values a test can check. NewSession makes the folders, Start writes the script there
// and spawns the program, and Finish or Ended reaps it; both build their result in Collect, and
// Replay is Start followed by Finish. A started program can be reaped just once. The picture
// functions read screenshots from the session's out folder, so they belong after the step that
// wrote them.
extern char** environ;

namespace journey {

// Every line, the last included, ends in a newline, so these pieces can be joined with other
// script text as they are.
const char* const kToSaveShare =
    "tap Canvas/KuvanjeMenu/TopBar/ButtonNext\n"
    "wait 1.5\n"
    "drag 0.11 0.5 0.89 0.5 8 on EggHolder/Jaje/Egg\n"
    "wait 0.3\n"
    "tap Canvas/PatternMenu/TopBar/ButtonNext\n"
    "wait 1.5\n"
    "tap Canvas/StickerMenu/TopBar/ButtonNext\n"
    "wait 1.5\n"
    "tap Canvas/EmoticonMenu/TopBar/ButtonNext\n"
    "wait 2\n";

// Closing the alert leaves the save screen in place, so this piece can be repeated to save again.
const char* const kSaveAndClose =
    "tap Canvas/SaveShareMenu/Tools/ButtonSave\n"
    "wait 2.5\n"
    "tap Canvas/PopUpInfo/ButtonClose\n"
    "wait 1\n";

// The name becomes part of the log's file name, so runs of one script in several backends keep
// separate logs within a session.
const char* Name(Backend b) {
  return b == Backend::Headless ? "headless" : b == Backend::Window ? "window" : "window_1280x720";
}

bool InWindow(Backend b) { return b != Backend::Headless; }

std::vector<Backend> Backends() {
  if (EGG_APP_HAS_WINDOW) return {Backend::Headless, Backend::Window, Backend::WindowWide};
  return {Backend::Headless};
}

Session NewSession(const std::string& name) {
  std::string tmpl = (std::filesystem::temp_directory_path() / ("egg-journey-" + name + "-XXXXXX")).string();
  // mkdtemp overwrites the X's in the buffer it is given, so the string must be writable; sessions
  // of the same name still get different folders.
  char* made = mkdtemp(tmpl.data());
  Session s;
  const std::string root = made ? made : "";
  s.home = root + "/home";
  s.data = root + "/data";
  s.out = root + "/out";
  for (const auto& d : {s.home, s.data, s.out}) std::filesystem::create_directories(d);
  return s;
}

void Remove(const Session& s) {
  std::error_code ec;
  // The parent of home is the root that also holds data and out. The error code overload reports a
  // failure there instead of throwing.
  std::filesystem::remove_all(std::filesystem::path(s.home).parent_path(), ec);
}

bool Run::LogHasInOrder(const std::vector<std::string>& texts, std::string* firstMissing) const {
  size_t at = 0;
  for (const auto& t : texts) {
    size_t found = log.find(t, at);
    if (found == std::string::npos) {
      if (firstMissing) *firstMissing = t;
      return false;
    }
    // The next search starts after this match, so matches cannot overlap: "ab" then "bc" is not
    // found in "abc", and a text listed twice must occur twice.
    at = found + t.size();
  }
  return true;
}

int Run::LogCount(const std::string& text) const {
  std::istringstream in(log);
  int n = 0;
  for (std::string line; std::getline(in, line);)
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

Run Replay(const std::string& script, const Session& s, Backend backend) {
  auto text = eng::Files::ReadText(std::string(EGG_JOURNEY_DIR) + "/" + script + ".journey");
  if (!text) return {};
  std::string body = *text;
  // Each pass searches from the beginning again, which ends only because the out path does not
  // contain the marker itself.
  for (size_t p; (p = body.find("@OUT@")) != std::string::npos;) body.replace(p, 5, s.out);
  return Finish(Start(body, script, s, backend));
}

Started Start(const std::string& scriptText, const std::string& name, const Session& s, Backend backend) {
  Started started;
  const std::string scriptFile = s.out + "/" + name + ".journey";
  started.logFile = s.out + "/" + name + "-" + Name(backend) + ".log";
  // Names are reused within a session; without this, a program that died before logging would
  // appear to have left the previous run's log.
  std::filesystem::remove(started.logFile);
  if (!eng::Files::WriteText(scriptFile, scriptText)) return started;

  std::vector<std::string> args = {EGG_APP_PATH, "--data-dir", s.data, "--script", scriptFile, "--log", started.logFile};
  if (backend == Backend::Headless) args.push_back("--headless");
  if (backend == Backend::WindowWide) args.insert(args.end(), {"--size", "1280x720"});
  // The inherited variables that are set again below are dropped first, so that none appears twice
  // with two values.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (v.rfind("HOME=", 0) == 0 || v.rfind("SDL_VIDEODRIVER=", 0) == 0 || v.rfind("SDL_AUDIODRIVER=", 0) == 0 ||
        v.rfind("XDG_", 0) == 0)
      continue;
    // Under the sanitizers the program is checked for leaks as the tests are, but in its window:
    // the GL driver keeps what it allocates until it is unloaded.
    if (v.rfind("ASAN_OPTIONS=", 0) == 0) v += backend == Backend::Headless ? ":detect_leaks=1" : ":detect_leaks=0";
    env.push_back(v);
  }
  env.push_back("HOME=" + s.home);
  env.push_back("XDG_DATA_HOME=" + s.home + "/.local/share");
  env.push_back("XDG_CONFIG_HOME=" + s.home + "/.config");
  // The window backends draw without a display, so they also run on a machine that has none.
  env.push_back("SDL_VIDEODRIVER=offscreen");
  env.push_back("SDL_AUDIODRIVER=dummy");
  // These arrays point into the strings of args and env, which must not change or go away before
  // the spawn. Both need the closing null.
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The program's log goes to the log file already; its error output is kept beside it for what
  // is not a log line (a sanitizer's report), and the test's own output stays readable.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, (started.logFile + ".stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc == 0) started.pid = pid;
  return started;
}

namespace {
Run Collect(const Started& p, int status) {
  Run r;
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  if (auto log = eng::Files::ReadText(p.logFile)) r.log = *log;
  // Anything else the program printed (a sanitizer's report) ends the log, to be seen on failure.
  std::istringstream err(eng::Files::ReadText(p.logFile + ".stderr").value_or(""));
  // Lines starting with "[" are taken for log lines and skipped; "==7==ERROR" would be added as
  // "stderr: ==7==ERROR".
  for (std::string line; std::getline(err, line);)
    if (!line.starts_with("[")) r.log += "stderr: " + line + "\n";
  return r;
}
}  // namespace

Run Finish(const Started& p) {
  int status = 0;
  // The pid check matters: waitpid(-1) would wait for any child of the test, not for this one.
  if (p.pid <= 0 || waitpid(p.pid, &status, 0) != p.pid) return {};
  return Collect(p, status);
}

bool Ended(const Started& p, Run& run) {
  int status = 0;
  // A program that never started counts as ended, so polling loops stop; run is left untouched.
  if (p.pid <= 0) return true;
  // Zero means it is still running. After a true result do not ask again: the child is already
  // reaped, waitpid fails, and the answer would be false.
  if (waitpid(p.pid, &status, WNOHANG) != p.pid) return false;
  run = Collect(p, status);
  return true;
}

Listing ReadIndex(const std::string& data) {
  Listing l;
  auto text = eng::Files::ReadText(data + "/Save/XML/SavedItems.xml");
  pugi::xml_document doc;
  if (!text || !doc.load_string(text->c_str())) return l;
  pugi::xml_node root = doc.child("saves");
  l.reads = bool(root);
  // Numbers keep the file's order, and an entry without the attribute is listed as -1, not
  // dropped.
  for (pugi::xml_node e : root.children("saveItem")) l.numbers.push_back(e.attribute("indexName").as_int(-1));
  return l;
}

std::optional<eng::DecodedImage> Shot(const Session& s, const std::string& file) {
  auto bytes = eng::Files::ReadBytes(s.out + "/" + file);
  if (!bytes) return std::nullopt;
  return eng::Png::Decode(*bytes);
}

eng::Color32 PixelAt(const eng::DecodedImage& img, float refX, float refY, eng::Vector2 reference) {
  // In a 540 x 960 picture with the tall reference, (540, 480) gives x 270 and 240 rows from the
  // top, so y is 960 - 1 - 240 = 719.
  const int x = static_cast<int>(refX / reference.x * img.width);
  const int yFromTop = static_cast<int>(refY / reference.y * img.height);
  const int y = img.height - 1 - yFromTop;  // rows from the bottom
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return {};
  return img.pixels[static_cast<size_t>(y) * img.width + x];
}

int Differing(const std::optional<eng::DecodedImage>& a, const std::optional<eng::DecodedImage>& b, int rgbTolerance) {
  // -1 keeps a missing picture distinct from 0, which means no difference.
  if (!a || !b || a->width != b->width || a->height != b->height) return -1;
  return eggtest::DifferingPixels(a->pixels, b->pixels, rgbTolerance);
}

int DifferingIn(const Session& s, const char* a, const char* b, float x0, float y0, float x1, float y1, float step,
                eng::Vector2 reference) {
  // Each picture is scaled by its own size, so the two need not match in size. The right and
  // bottom edges are excluded, and step must be positive.
  auto ia = Shot(s, a), ib = Shot(s, b);
  if (!ia || !ib) return -1;
  int n = 0;
  for (float y = y0; y < y1; y += step)
    for (float x = x0; x < x1; x += step) n += !(PixelAt(*ia, x, y, reference) == PixelAt(*ib, x, y, reference));
  return n;
}

eng::Vector2 ReferenceOf(Backend b) { return b == Backend::WindowWide ? kWide : kTall; }

int EggPixelsDiffering(const Session& s, const char* a, const char* b, Backend backend) {
  // Inside the egg's outline on the pattern and sticker screens: in the middle of a portrait
  // window, at the left of a landscape one (reference units).
  if (backend == Backend::WindowWide) return DifferingIn(s, a, b, 240, 400, 580, 860, 4, kWide);
  // That is 110 x 155 = 17050 samples; the result counts samples, not screen pixels.
  return DifferingIn(s, a, b, 320, 320, 760, 940, 4, kTall);
}

int ChangedTo(const std::optional<eng::DecodedImage>& a, const std::optional<eng::DecodedImage>& b,
              eng::Color32 colour) {
  if (!a || !b || a->width != b->width || a->height != b->height) return -1;
  int n = 0;
  // A pixel that already had the colour in the first picture is not counted.
  for (size_t i = 0; i < a->pixels.size(); ++i) n += !(a->pixels[i] == b->pixels[i]) && b->pixels[i] == colour;
  return n;
}

}  // namespace journey
