// Damaged and hostile data folders: each case builds a data folder as a user's would be after
// some harm (lost or damaged preferences, a damaged index, special files and links where designs
// belong, leftovers of killed runs, files another program wrote), starts the real program on it,
// opens the newest design, saves it as a new one and deletes that again, and then checks what
// the gallery lists, which files changed and that nothing outside the data folder did.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include "platform/graphics/Png.h"
#include "platform/storage/Files.h"
#include "tests/journeys/JourneyHarness.h"

namespace {

namespace fs = std::filesystem;
using journey::Backend;

// Where a case does its harm: the data folder, and a folder beside it that links point into.
struct Folder {
  std::string data, outside;
  std::string D(const std::string& name) const { return data + "/" + name; }
  std::string O(const std::string& name) const { return outside + "/" + name; }
};

void Write(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string Png(int w, int h, eng::Color32 c) {
  const std::vector<eng::Color32> pixels(static_cast<size_t>(w) * h, c);
  const std::vector<uint8_t> png = eng::Png::Encode(pixels.data(), w, h, true);
  return std::string(png.begin(), png.end());
}

// A well-formed document whose root holds elements nested this deep.
std::string Deep(const std::string& root, int levels) {
  std::string s = "<" + root + ">";
  for (int i = 0; i < levels; ++i) s += "<a>";
  for (int i = 0; i < levels; ++i) s += "</a>";
  return s + "</" + root + ">";
}

const char* const kPrefs = R"(<prefs><int key="SaveIndex">4</int><int key="isFirstStart">1</int></prefs>)";
std::string Index(const std::vector<std::string>& numbers) {
  std::string s = "<saves>";
  for (const auto& n : numbers) s += "<saveItem indexName=\"" + n + "\" date=\"-\"/>";
  return s + "</saves>";
}

// The files of design n, relative to the data folder.
std::vector<std::string> DesignFiles(int n) {
  const std::string k = std::to_string(n);
  return {"MainTex" + k + ".png", "Maskazasljokice" + k + ".png", "thumbScreenShoot" + k + ".png",
          "Save/XML/EggSave" + k + ".xml"};
}

void CopyDesign(const Folder& f, int from, int to) {
  const auto a = DesignFiles(from), b = DesignFiles(to);
  for (size_t i = 0; i < a.size(); ++i) fs::copy_file(f.D(a[i]), f.D(b[i]), fs::copy_options::overwrite_existing);
}

// A tree as it lies: files by content, links by target, never following a link or opening a
// special file.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::file_status st = it->symlink_status();
    const std::string rel = fs::relative(it->path(), dir).string();
    if (fs::is_symlink(st)) out[rel] = "link to " + fs::read_symlink(it->path()).string();
    else if (fs::is_directory(st)) out[rel] = "folder";
    else if (fs::is_regular_file(st)) out[rel] = eng::Files::ReadText(it->path().string()).value_or("unreadable");
    else out[rel] = "special";
  }
  return out;
}

const std::vector<int> kAll = {3, 2, 1, 0};  // the seed's gallery

struct Case {
  const char* name;
  std::function<void(const Folder&)> harm;
  // What the index lists after the run, newest first (nothing: it cannot be read).
  std::optional<std::vector<int>> listed;
  int saved = 4;                   // the number the run's save takes
  bool savedGone = true;           // its deletion in the run succeeds
  std::vector<std::string> gone;   // data-folder files the start settles away
  std::vector<std::string> logged; // in the log, in this order
  bool inWindow = true;            // run in the window backend too
  bool saveFails = false;          // the save reports failure: Home then asks before leaving
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"PreferencesMissing", [](const Folder& f) { fs::remove(f.D("preferences.xml")); }, kAll, 4, true, {},
       {"the preferences are lost, but the data folder holds designs; not a first start"}},
      {"PreferencesTruncated", [](const Folder& f) { Write(f.D("preferences.xml"), std::string(kPrefs).substr(0, 30)); },
       kAll, 4, true, {}, {"is damaged"}},
      {"PreferencesGarbage", [](const Folder& f) { Write(f.D("preferences.xml"), std::string("\x89PNG\0\xff<<", 8)); },
       kAll, 4, true, {}, {"is damaged"}, false},
      {"PreferencesOfWrongTypes",
       [](const Folder& f) {
         Write(f.D("preferences.xml"), R"(<prefs><string key="SaveIndex">four</string><float key="isFirstStart">x</float>)"
                                       R"(<int key="SoundOn">loud</int></prefs>)");
       },
       kAll, 4, true, {}, {"not a first start"}, false},
      {"PreferencesAFolder",
       [](const Folder& f) {
         fs::remove(f.D("preferences.xml"));
         fs::create_directory(f.D("preferences.xml"));
       },
       kAll, 4, true, {}, {"not a regular file", "not a first start"}},
      {"PreferencesNestedDeep", [](const Folder& f) { Write(f.D("preferences.xml"), Deep("prefs", 100000)); }, kAll, 4,
       true, {}, {"nested deeper than"}, false},
      {"CounterAtItsLargest",
       [](const Folder& f) {
         Write(f.D("preferences.xml"), R"(<prefs><int key="SaveIndex">2147483647</int><int key="isFirstStart">1</int></prefs>)");
       },
       kAll, 4, true, {}, {"is not a design number"}},
      {"CounterBehindTheDesigns",
       [](const Folder& f) { Write(f.D("preferences.xml"), R"(<prefs><int key="SaveIndex">2</int><int key="isFirstStart">1</int></prefs>)"); },
       kAll, 4, true, {}, {}, false},
      {"IndexMissing", [](const Folder& f) { fs::remove(f.D("Save/XML/SavedItems.xml")); }, kAll, 4, true, {},
       {"cannot read", "the gallery adds 4 designs found by their files"}},
      {"IndexTruncated",
       [](const Folder& f) { Write(f.D("Save/XML/SavedItems.xml"), R"(<saves><saveItem indexName="3" date="-"/><saveItem indexNa)"); },
       kAll, 4, true, {}, {"the gallery adds 4 designs"}},
      {"IndexNestedDeep", [](const Folder& f) { Write(f.D("Save/XML/SavedItems.xml"), Deep("saves", 100000)); }, kAll, 4,
       true, {}, {"nested deeper than", "the gallery adds 4 designs"}},
      {"IndexReplacedByTheStartIndex",
       [](const Folder& f) { Write(f.D("Save/XML/SavedItems.xml"), Index({"1", "0"})); }, kAll, 4, true, {},
       {"design 2 was in no index entry; listed again", "design 3 was in no index entry; listed again"}},
      {"IndexNumbersWithSpacesAndPlus",
       [](const Folder& f) { Write(f.D("Save/XML/SavedItems.xml"), Index({" 3 ", "+2", "\n1", "0"})); }, kAll, 4, true, {},
       {}, false},
      {"IndexAFolder",
       [](const Folder& f) {
         fs::remove(f.D("Save/XML/SavedItems.xml"));
         fs::create_directories(f.D("Save/XML/SavedItems.xml/inside"));
       },
       std::nullopt, 4, false, {}, {"not a regular file", "the index could not be written; design 4 is kept"}, false, true},
      {"IndexALinkOutside",
       [](const Folder& f) {
         fs::rename(f.D("Save/XML/SavedItems.xml"), f.O("index.xml"));
         fs::create_symlink(f.O("index.xml"), f.D("Save/XML/SavedItems.xml"));
       },
       kAll, 4, true, {}, {}, false},
      {"TextureAFolder", [](const Folder& f) {
         fs::remove(f.D("MainTex3.png"));
         fs::create_directory(f.D("MainTex3.png"));
       }, kAll, 4, true, {}, {"LoadDesign : 3", "not a regular file"}},
      {"TextureAndThumbnailFifos",
       [](const Folder& f) {
         for (const char* name : {"MainTex3.png", "thumbScreenShoot3.png"}) {
           fs::remove(f.D(name));
           ASSERT_EQ(::mkfifo(f.D(name).c_str(), 0644), 0);
         }
       },
       kAll, 4, true, {}, {"LoadDesign : 3", "not a regular file"}},
      {"TextureAndThumbnailLinkedToDevices",
       [](const Folder& f) {
         fs::remove(f.D("MainTex3.png"));
         fs::remove(f.D("thumbScreenShoot3.png"));
         fs::create_symlink("/dev/zero", f.D("MainTex3.png"));
         fs::create_symlink("/dev/urandom", f.D("thumbScreenShoot3.png"));
       },
       kAll, 4, true, {}, {"LoadDesign : 3", "not a regular file"}},
      {"DesignFileAFolder", [](const Folder& f) {
         fs::remove(f.D("Save/XML/EggSave3.xml"));
         fs::create_directory(f.D("Save/XML/EggSave3.xml"));
       }, kAll, 4, true, {}, {"LoadDesign : 3", "not a regular file"}, false},
      {"TexturesOfAnotherSize",
       [](const Folder& f) {
         Write(f.D("MainTex3.png"), Png(300, 200, {200, 40, 40, 255}));
         Write(f.D("Maskazasljokice3.png"), Png(2048, 2048, {0, 0, 0, 0}));
       },
       kAll, 4, true, {}, {"MainTex3.png is 300 x 200; scaled to 1024 x 1024", "is 2048 x 2048; scaled to 1024 x 1024"}},
      {"LinksNamedLikeTemporaryFiles",
       [](const Folder& f) {
         Write(f.O("victim"), "not the app's");
         for (int n = 4; n <= 6; ++n)
           for (const std::string& file : DesignFiles(n)) fs::create_symlink(f.O("planted-" + fs::path(file).filename().string()), f.D(file + ".tmp~"));
         fs::create_symlink(f.O("victim"), f.D("Save/XML/SavedItems.xml.tmp~"));
         fs::create_symlink(f.O("victim"), f.D("preferences.xml.tmp~"));
         fs::create_directory_symlink(f.outside, f.D("Save/Textures.tmp~"));
       },
       kAll, 4, true, {}, {"Removed a half-written file left by an earlier run"}},
      {"FoldersThatAreLinks",
       [](const Folder& f) {
         fs::remove_all(f.D("Save/Textures"));
         fs::create_directory_symlink(f.outside, f.D("Save/Textures"));
         fs::create_symlink(f.O("nowhere"), f.D("Save/Other"));
       },
       kAll, 4, true, {}, {}, false},
      {"LeftoversOfKilledRuns",
       [](const Folder& f) {
         CopyDesign(f, 3, 7);  // a save cut short before its entry: no thumbnail yet
         fs::remove(f.D("thumbScreenShoot7.png"));
         CopyDesign(f, 3, 9);  // a whole design whose entry was lost
         Write(f.D("Save/XML/EggSave2.deleting~"), "");  // a deletion that reached the index
         Write(f.D("Save/XML/EggSave3.deleting~"), "");  // one that did not
         Write(f.D("Save/XML/SavedItems.xml"), Index({"3", "1", "0"}));
       },
       std::vector<int>{9, 3, 1, 0}, 10, true,
       {"MainTex2.png", "Maskazasljokice2.png", "thumbScreenShoot2.png", "Save/XML/EggSave2.xml", "MainTex7.png",
        "Maskazasljokice7.png", "Save/XML/EggSave7.xml", "Save/XML/EggSave2.deleting~", "Save/XML/EggSave3.deleting~"},
       {"removed the files of design 2, whose deletion was cut short", "design 3 was not deleted; it stays",
        "removed the files of design 7, whose save was cut short", "design 9 was in no index entry; listed again"}},
  };
  return cases;
}

constexpr const char* kScript =
    "wait 1\n"
    "tap Canvas/MainMenu/ButtonLoad\n"
    "wait 1.5\n"
    "tap Canvas/Load/ScrollHolder/Mask/Scroll/ButtonEmpty(Clone)/Load\n"
    "wait 2.5\n";
constexpr const char* kDeleteNewest =
    "tap Canvas/SaveShareMenu/TopBar/ButtonHome\n"
    "wait 2.5\n"
    "tap Canvas/MainMenu/ButtonLoad\n"
    "wait 1.5\n"
    "tap Canvas/Load/ScrollHolder/Mask/Scroll/ButtonEmpty(Clone)/Delete\n"
    "wait 0.8\n"
    "tap Canvas/PopUpYesNo/Card/BtnYes\n"
    "wait 1\n"
    "quit\n";

// Waits for the program, but not for ever: a program that hangs is killed and reported.
journey::Run FinishWithin(const journey::Started& p, std::chrono::seconds limit, bool& hung) {
  journey::Run run;
  const auto until = std::chrono::steady_clock::now() + limit;
  hung = false;
  while (!journey::Ended(p, run)) {
    if (std::chrono::steady_clock::now() > until) {
      hung = true;
      ::kill(p.pid, SIGKILL);
      return journey::Finish(p);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return run;
}

// The folder every case starts from: a real first start, then designs 2 and 3 as the app saves
// them (each its own colour), listed newest first, the counter at 4.
void Seed(const journey::Session& s) {
  journey::Run first = journey::Finish(journey::Start("wait 1\nquit\n", "seed", s, Backend::Headless));
  ASSERT_EQ(first.exitCode, 0) << first.log;
  const Folder f{s.data, ""};
  const eng::Color32 colours[] = {{30, 160, 60, 255}, {40, 60, 200, 255}};
  for (int n : {2, 3}) {
    const auto files = DesignFiles(n);
    Write(f.D(files[0]), Png(1024, 1024, colours[n - 2]));
    Write(f.D(files[1]), Png(1024, 1024, {0, 0, 0, 0}));
    Write(f.D(files[2]), Png(270, 270, colours[n - 2]));
    Write(f.D(files[3]), "<egg><Emoticon id=\"Emoticon_1000\" materialTextura=\"EmptyTex\"/></egg>");
  }
  Write(f.D("Save/XML/SavedItems.xml"), Index({"3", "2", "1", "0"}));
  Write(f.D("preferences.xml"), kPrefs);
}

struct Param {
  Backend backend;
  size_t index;
};

class HostileFolderJourney : public ::testing::TestWithParam<Param> {};

TEST_P(HostileFolderJourney, StartSaveAndDeleteLoseNothingAndStayInside) {
  const Case& c = Cases()[GetParam().index];
  const Backend backend = GetParam().backend;
  journey::Session s = journey::NewSession(std::string("hostile-") + c.name);
  ASSERT_NO_FATAL_FAILURE(Seed(s));
  const Folder f{s.data, fs::path(s.data).parent_path().string() + "/outside"};
  fs::create_directories(f.outside);
  ASSERT_NO_FATAL_FAILURE(c.harm(f));
  const std::string root = fs::path(s.data).parent_path().string();
  auto outsideNow = [&] {
    auto all = Snapshot(root);
    std::erase_if(all, [](const auto& e) { return e.first.starts_with("data") || e.first.starts_with("out"); });
    return all;
  };
  const auto outsideBefore = outsideNow();
  const auto before = Snapshot(s.data);

  std::string deleteNewest = kDeleteNewest;
  if (c.saveFails) deleteNewest.insert(deleteNewest.find('\n') + 1, "wait 0.5\ntap Canvas/PopUpLeave/Card/BtnYes\n");
  const std::string script = std::string(kScript) + journey::kToSaveShare + journey::kSaveAndClose + deleteNewest;
  bool hung = false;
  const journey::Run run = FinishWithin(journey::Start(script, "run", s, backend), std::chrono::seconds(240), hung);
  ASSERT_FALSE(hung) << "the program hung; log so far:\n" << run.log;
  EXPECT_EQ(run.exitCode, 0) << run.log;
  std::string missing;
  EXPECT_TRUE(run.LogHasInOrder(c.logged, &missing)) << "missing: " << missing << "\n" << run.log;
  EXPECT_EQ(run.LogCount("Deleting design "), 1) << run.log;
  EXPECT_EQ(run.LogCount("Deleting design " + std::to_string(c.saved)), 1) << "the new design took a fresh number";

  const journey::Listing index = journey::ReadIndex(s.data);
  if (c.listed) {
    EXPECT_TRUE(index.reads);
    EXPECT_EQ(index.numbers, *c.listed) << "the gallery lists what it listed before";
  } else {
    EXPECT_FALSE(index.reads);
  }
  const auto after = Snapshot(s.data);
  // Every file of a listed design is as it was; the design saved in the run is gone again (or
  // kept whole when its deletion could not be written).
  for (int n : c.listed.value_or(kAll))
    for (const std::string& file : DesignFiles(n)) {
      if (before.count(file)) {
        EXPECT_EQ(after.count(file) ? after.at(file) : "gone", before.at(file)) << file;
      }
    }
  for (const std::string& file : DesignFiles(c.saved))
    EXPECT_EQ(after.count(file) == 0, c.savedGone) << file;
  for (const std::string& file : c.gone) EXPECT_EQ(after.count(file), 0u) << file;
  for (const auto& [file, what] : after) {
    EXPECT_FALSE(file.ends_with(eng::Files::kTempSuffix)) << file << " (" << what.substr(0, 40) << ")";
    EXPECT_FALSE(file.ends_with(".deleting~")) << file;
  }
  EXPECT_EQ(outsideNow(), outsideBefore) << "something outside the data folder changed";
  if (!HasFailure()) journey::Remove(s);
}

std::vector<Param> Params() {
  std::vector<Param> out;
  for (Backend b : journey::Backends())
    for (size_t i = 0; i < Cases().size(); ++i)
      if (b == Backend::Headless || Cases()[i].inWindow) out.push_back({b, i});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Folders, HostileFolderJourney, ::testing::ValuesIn(Params()), [](const auto& testInfo) {
  return std::string(Cases()[testInfo.param.index].name) + "_" + journey::Name(testInfo.param.backend);
});

}  // namespace
