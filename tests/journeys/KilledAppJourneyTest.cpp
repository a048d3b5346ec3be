// The real program, killed with SIGKILL at random moments while it opens, saves and deletes
// designs, and started again on the same data folder, hundreds of times. After every kill the
// data folder must hold what a user could rely on: an index that reads, every design that was
// listed before the kill still listed (unless its deletion had begun) and whole, no design number
// handed out twice, and no half-written file left for the next start to read.
//
// EGG_KILL_SEED=N replays the kill moments of an earlier run (the seed is printed).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "platform/graphics/Png.h"
#include "platform/storage/Files.h"
#include "tests/journeys/JourneyHarness.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 200;
// The loop stops here even short of its kills, so a slow or loaded machine does not hang CI. How
// many kills fit is a matter of the machine's speed, not of the program's soundness, so the test
// asks only for enough of them to mean something.
constexpr auto kBudget = std::chrono::minutes(9);
constexpr int kEnoughKills = 60;
const std::string kTemp(eng::Files::kTempSuffix);

std::string DeleteNewest(int count) {
  std::string s;
  for (int k = 0; k < count; ++k)
    s += "tap Canvas/Load/ScrollHolder/Mask/Scroll/ButtonEmpty(Clone)/Delete\n"
         "wait 0.8\n"
         "tap Canvas/PopUpYesNo/Card/BtnYes\n"
         "wait 1\n";
  return s;
}

// One run of the loop: delete the newest entries of the gallery (so it does not grow without
// end), open the newest design, paint on it, save it twice as new designs, and delete the two
// newest entries again.
std::string Script(int deletesFirst) {
  std::string s =
      "wait 0.5\n"
      "tap Canvas/MainMenu/ButtonLoad\n"
      "wait 1\n" +
      DeleteNewest(deletesFirst) +
      "tap Canvas/Load/ScrollHolder/Mask/Scroll/ButtonEmpty(Clone)/Load\n"
      "wait 2.5\n" +
      journey::kToSaveShare + journey::kSaveAndClose + journey::kSaveAndClose;
  s += "tap Canvas/SaveShareMenu/TopBar/ButtonHome\n"
       "wait 2.5\n"
       "tap Canvas/MainMenu/ButtonLoad\n"
       "wait 1\n";
  return s + DeleteNewest(2) + "quit\n";
}

// The number in text that follows prefix, when digits follow it (and then suffix, if given).
std::optional<int> NumberAfter(const std::string& text, const std::string& prefix, const std::string& suffix = "") {
  if (!text.starts_with(prefix)) return std::nullopt;
  size_t end = prefix.size();
  while (end < text.size() && end - prefix.size() < 9 && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
  if (end == prefix.size() || text.compare(end, suffix.size(), suffix) != 0) return std::nullopt;
  return std::stoi(text.substr(prefix.size(), end - prefix.size()));
}

// The design numbers any file in the data folder is named after (temporary ones too).
std::set<int> NumbersOnDisk(const std::string& data) {
  std::set<int> out;
  for (const std::string& dir : {data, data + "/Save/XML"})
    for (const std::string& name : eng::Files::List(dir))
      for (const char* prefix : {"MainTex", "Maskazasljokice", "thumbScreenShoot", "EggSave"})
        if (auto n = NumberAfter(name, prefix, ".")) out.insert(*n);
  return out;
}

std::vector<std::string> Temporaries(const std::string& data) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(data))
    if (e.path().string().ends_with(kTemp)) out.push_back(e.path().string());
  return out;
}

// The numbers whose deletion the log says had begun.
std::set<int> DeletesBegun(const std::string& log) {
  std::set<int> out;
  std::istringstream in(log);
  for (std::string l; std::getline(in, l);)
    if (auto n = NumberAfter(l, "[info] Deleting design ")) out.insert(*n);
  return out;
}

// Error lines of a log, but for the one the ad manager logs for every gallery tap, and the
// gallery's for a thumbnail that is not there (a save killed after its design was indexed and
// before its thumbnail was written: the entry stays black, the design opens). Only whole lines:
// the last one of a killed program may be cut.
std::vector<std::string> Errors(const std::string& log) {
  const std::string missing = "[error] --------------------------- Cannot open file: ";
  std::vector<std::string> out;
  std::istringstream in(log.substr(0, log.rfind('\n') + 1));
  for (std::string l; std::getline(in, l);) {
    if (!l.starts_with("[error]") || l.find("dont have implementaion for action: Click") != std::string::npos) continue;
    if (l.starts_with(missing) && l.find("/thumbScreenShoot") != std::string::npos && !eng::Files::Exists(l.substr(missing.size())))
      continue;
    out.push_back(l);
  }
  return out;
}

// The files the program starts and finishes writing in the data folder: each write creates a
// temporary file, then renames it over the target.
class WriteWatch {
 public:
  explicit WriteWatch(const std::string& data) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    for (const std::string& dir : {data, data + "/Save/XML"}) inotify_add_watch(fd_, dir.c_str(), IN_CREATE | IN_MOVED_TO);
  }
  ~WriteWatch() { ::close(fd_); }
  WriteWatch(const WriteWatch&) = delete;
  WriteWatch& operator=(const WriteWatch&) = delete;

  // Writes begun or finished since the last call.
  int Events() {
    alignas(inotify_event) char buf[4096];
    int n = 0;
    for (ssize_t len; (len = ::read(fd_, buf, sizeof buf)) > 0;)
      for (char* at = buf; at < buf + len;) {
        const auto* e = reinterpret_cast<const inotify_event*>(at);
        const std::string name = e->len ? e->name : "";
        n += (e->mask & IN_CREATE) ? name.ends_with(kTemp) : !name.ends_with(kTemp);
        at += sizeof(inotify_event) + e->len;
      }
    return n;
  }

 private:
  int fd_;
};

// What a design needs to open: its design file (the bundled ones have none) and both textures,
// as whole pictures of one size. Empty when it has them all, else what is wrong. Pictures are
// decoded once for each size and time they have.
class DesignCheck {
 public:
  explicit DesignCheck(std::string data) : data_(std::move(data)) {}

  std::string Problem(int n) {
    const std::string id = std::to_string(n);
    if (n >= 2) {
      auto xml = eng::Files::ReadText(data_ + "/Save/XML/EggSave" + id + ".xml");
      pugi::xml_document doc;
      if (!xml || !doc.load_string(xml->c_str()) || !doc.child("egg")) return "design file of " + id;
    }
    int side = -1;
    for (const std::string tex : {"/MainTex", "/Maskazasljokice"}) {
      const int s = PictureSide(data_ + tex + id + ".png");
      if (s <= 0) return tex.substr(1) + id + ".png is not a whole picture";
      if (side >= 0 && s != side) return "the textures of " + id + " differ in size";
      side = s;
    }
    return "";
  }

 private:
  int PictureSide(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    const std::string key = path + "|" + std::to_string(st.st_size) + "|" + std::to_string(st.st_mtim.tv_sec) + "." +
                            std::to_string(st.st_mtim.tv_nsec);
    if (auto it = seen_.find(key); it != seen_.end()) return it->second;
    auto bytes = eng::Files::ReadBytes(path);
    auto img = bytes ? eng::Png::Decode(*bytes) : std::nullopt;
    const int side = img && img->width == img->height ? img->width : -1;
    return seen_[key] = side;
  }

  std::string data_;
  std::map<std::string, int> seen_;
};

int StoredCounter(const std::string& data) {
  auto text = eng::Files::ReadText(data + "/preferences.xml");
  pugi::xml_document doc;
  if (!text || !doc.load_string(text->c_str())) return -1;
  for (pugi::xml_node n : doc.first_child().children())
    if (std::string(n.attribute("key").as_string()) == "SaveIndex") return n.text().as_int(-1);
  return -1;
}

class KilledAppJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* seedText = std::getenv("EGG_KILL_SEED");
    seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : std::random_device{}();
    std::printf("kill seed %u (EGG_KILL_SEED=%u replays it)\n", seed, seed);
  }
  void TearDown() override {
    if (!HasFailure()) journey::Remove(session);
  }

  // Checks the data folder against what was listed before (the listing just before a kill, or
  // at the start of a run that ended by itself), the deletions that had begun, and the numbers
  // handed out so far; then takes the folder's state as the new "before".
  void CheckFolder(const journey::Listing& before, const std::set<int>& deleting, const std::string& when) {
    const journey::Listing now = journey::ReadIndex(session.data);
    ASSERT_TRUE(now.reads) << when << ": the index does not read";
    std::set<int> listed;
    for (int n : now.numbers) {
      EXPECT_TRUE(listed.insert(n).second) << when << ": " << n << " is listed twice";
      const std::string problem = designs.Problem(n);
      EXPECT_EQ(problem, "") << when << ": listed design " << n << " would not open";
      // A number listed for the first time is a new one (the bundled designs' are theirs).
      if (n >= 2 && !lastListed.count(n)) {
        EXPECT_GT(n, highestUsed) << when << ": design number " << n << " handed out again";
      }
    }
    for (int n : before.numbers)
      if (!deleting.count(n)) {
        EXPECT_TRUE(listed.count(n)) << when << ": design " << n << " was saved and is gone";
      }
    for (int n : NumbersOnDisk(session.data)) highestUsed = std::max(highestUsed, n);
    for (int n : now.numbers) highestUsed = std::max(highestUsed, n);
    EXPECT_GT(StoredCounter(session.data), highestUsed) << when << ": the next number is one already used";
    lastListed = listed;
  }

  journey::Session session = journey::NewSession("killed");
  unsigned seed = 0;
  DesignCheck designs{session.data};
  std::set<int> lastListed;
  int highestUsed = 1;
};

TEST_F(KilledAppJourney, NoSavedDesignIsLostWhenTheAppIsKilledAtRandomMoments) {
  using journey::Backend;
  std::mt19937 rng(seed);

  // A whole run first: the script works, and it tells how long a run lasts.
  const auto t0 = Clock::now();
  journey::Run whole = journey::Finish(journey::Start(Script(0), "whole", session, Backend::Headless));
  const double runSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
  ASSERT_EQ(whole.exitCode, 0) << whole.log;
  ASSERT_EQ(Errors(whole.log), std::vector<std::string>{});
  ASSERT_EQ(whole.LogCount("Deleting design "), 2);
  CheckFolder({}, {}, "the first run");

  // Half the kills come at a moment anywhere in a run, half just as the program begins or
  // finishes writing one of its files (the k-th of the run): between the steps of a save or a
  // deletion, or with a file half written.
  std::uniform_real_distribution<double> moment(0.0, runSeconds);
  std::uniform_int_distribution<int> nthWrite(1, 16);
  std::bernoulli_distribution atAWrite(0.5);
  int kills = 0, killsAtWrites = 0, midWrite = 0, ended = 0, runs = 0;
  std::vector<std::string> leftByLastKill;
  const auto loopStart = Clock::now();
  while (kills < kKills && Clock::now() - loopStart < kBudget && !HasFailure()) {
    const int userDesigns = static_cast<int>(std::count_if(lastListed.begin(), lastListed.end(), [](int n) { return n >= 2; }));
    const journey::Listing atStart = journey::ReadIndex(session.data);
    const std::string when = "run " + std::to_string(++runs);
    const bool byWrite = atAWrite(rng);
    const int killAtWrite = nthWrite(rng);
    const auto killAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(moment(rng)));
    WriteWatch writes(session.data);
    journey::Started p = journey::Start(Script(userDesigns > 6 ? 2 : 0), "run", session, Backend::Headless);
    ASSERT_GT(p.pid, 0);

    journey::Run run;
    bool byItself = false;
    for (int seen = 0; !(byItself = journey::Ended(p, run));) {
      seen += writes.Events();
      if (byWrite ? seen >= killAtWrite : Clock::now() >= killAt) break;
      std::this_thread::sleep_for(std::chrono::microseconds(byWrite ? 50 : 500));
    }
    journey::Listing before = atStart;
    if (!byItself) {
      before = journey::ReadIndex(session.data);  // the last listing the app wrote before it dies
      ::kill(p.pid, SIGKILL);
      run = journey::Finish(p);
      ++kills;
      killsAtWrites += byWrite;
    } else {
      ++ended;
      EXPECT_EQ(run.exitCode, 0) << when << "\n" << run.log;
    }
    const std::vector<std::string> left = Temporaries(session.data);
    midWrite += !left.empty();

    EXPECT_EQ(Errors(run.log), std::vector<std::string>{}) << when;
    // This start removed what the last kill left half-written, before anything read it.
    if (run.log.find("eggstudio starting") != std::string::npos) {
      for (const std::string& t : leftByLastKill)
        EXPECT_NE(run.log.find("Removed a half-written file left by an earlier run: " + t), std::string::npos) << when << ": " << t;
    }
    leftByLastKill = left;
    CheckFolder(before, DeletesBegun(run.log), when);
  }
  EXPECT_GE(kills, kEnoughKills) << "only " << kills << " kills in the time allowed";
  if (kills < kKills) std::printf("the time allowed ran out after %d of %d kills\n", kills, kKills);

  // A last start on what all that left: it opens the newest design and finds nothing half-written.
  journey::Run last = journey::Finish(journey::Start(Script(0), "last", session, Backend::Headless));
  EXPECT_EQ(last.exitCode, 0) << last.log;
  EXPECT_EQ(Errors(last.log), std::vector<std::string>{});
  EXPECT_EQ(Temporaries(session.data), std::vector<std::string>{});
  CheckFolder(journey::ReadIndex(session.data), {}, "the last run");
  std::printf("%d runs: %d killed (%d as a file was written or finished, %d leaving a file half written), %d ended by "
              "themselves; %zu designs listed\n",
              runs, kills, killsAtWrites, midWrite, ended, lastListed.size());
  RecordProperty("kills", kills);
  RecordProperty("killsMidWrite", midWrite);
}

}  // namespace
