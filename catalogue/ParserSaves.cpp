// The saved-design index and the design file: reading and writing "Save/XML/SavedItems.xml",
// handing out design numbers, and the small "egg" document that records a design's face.
#include <algorithm>
#include <climits>
#include <optional>
#include <cstdint>
#include <sstream>

#include "catalogue/Parser.h"
#include "catalogue/DesignCanvas.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/xml/FlatList.h"
#include "platform/xml/Xml.h"

namespace {
constexpr const char* kSaveIndexKey = "SaveIndex";

DesignCanvas* Egg() {
  DesignCanvas* canvas = DesignCanvas::Installed();
  return canvas && canvas->HasEgg() ? canvas : nullptr;
}

bool IsPlainName(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// Safe on the file writer's thread: it touches only the files and the log.
bool WriteText(const std::string& path, const std::string& text) {
  eng::Log::Info("Save : " + path);
  const size_t slash = path.find_last_of('/');
  if (slash != std::string::npos) eng::Files::CreateDirectories(path.substr(0, slash));
  if (!eng::Files::WriteText(path, text)) {
    eng::Log::Error("Nije uspelo upisivanje fajla: " + path);
    return false;
  }
  return true;
}

}  // namespace

namespace {

// The first entries of an index have their dates read at once (a date that does not read is
// reported while reading); the dates of a long index's later entries are read when first needed.
constexpr int kEagerDates = 2000;
constexpr size_t kDateChunk = 4u << 20;

// Turns the attributes of the index's entries into entries, from either reader. Messages wait in
// `messages` so that a quick read given up half way leaves no trace.
class IndexEntries {
 public:
  std::vector<SaveItemPtr> items;
  bool complete = true;

  void Add(const std::string_view* number, const std::string_view* date) {
    ++position;
    std::optional<int> n = number ? SavePaths::ReadIndexNumber(*number) : std::nullopt;
    if (!n) {
      // Skipped rather than ending the read: the next write of the index would otherwise drop
      // every later, good entry.
      Note(eng::LogLevel::Error, "ReadXMLsavedDesign: entry " + std::to_string(position) + " has no usable indexName (\"" +
                                     std::string(number ? *number : std::string_view{}) + "\"); skipped");
      complete = false;
      return;
    }
    if (!date) {
      Note(eng::LogLevel::Warning, "ReadXMLsavedDesign: entry " + std::to_string(*n) + " has no date");
      items.push_back(std::make_shared<SaveItem>(*n, SaveItem::kNoDate));
    } else if (*date == "-") {
      items.push_back(std::make_shared<SaveItem>(*n, SaveItem::kNoDate));
    } else if (position <= kEagerDates) {
      if (std::optional<eng::DateTime> d = eng::RegionalDates::Parse(*date)) {
        items.push_back(std::make_shared<SaveItem>(*n, *d));
      } else {
        Note(eng::LogLevel::Warning, "ReadXMLsavedDesign: the date \"" + std::string(*date) + "\" of entry " +
                                         std::to_string(*n) + " does not read under " + eng::RegionalDates::Locale() +
                                         "; kept as written");
        items.push_back(SaveItem::WithUnreadDate(*n, std::string(*date)));
      }
    } else {
      if (!chunk || chunk->size() + date->size() > kDateChunk) {
        Seal();
        chunk = std::make_shared<std::string>();
        chunk->reserve(kDateChunk);
      }
      const auto offset = static_cast<uint32_t>(chunk->size());
      chunk->append(*date);
      items.push_back(std::make_shared<SaveItem>(*n, chunk, offset, static_cast<uint32_t>(date->size())));
    }
  }
  // Gives back what the last chunk of date texts did not use.
  void Seal() {
    if (chunk) chunk->shrink_to_fit();
  }
  void Flush() const {
    for (const auto& [level, text] : messages) eng::Log::Write(level, text);
  }

 private:
  void Note(eng::LogLevel level, std::string text) { messages.emplace_back(level, std::move(text)); }

  int position = 0;
  std::shared_ptr<std::string> chunk;
  std::vector<std::pair<eng::LogLevel, std::string>> messages;
};

// The index's entries read as a whole document: any layout, references, comments, other elements.
IndexEntries ReadIndexDocument(const std::string& result) {
  IndexEntries entries;
  eng::xml::Document doc;
  const bool parsed = doc.Parse(result);
  if (!parsed || !doc.Root()) {
    eng::Log::Error(std::string("ReadXMLsavedDesign: the index is not an XML document: ") +
                    (parsed ? "no root element" : doc.Error()));
    entries.complete = false;
    return entries;
  }
  for (const eng::xml::Element& node : doc.Root().Children("saveItem")) {
    const std::string number = node.Attribute("indexName"), date = node.Attribute("date");
    const std::string_view numberView = number, dateView = date;
    entries.Add(node.HasAttribute("indexName") ? &numberView : nullptr, node.HasAttribute("date") ? &dateView : nullptr);
  }
  entries.Seal();
  return entries;
}

}  // namespace

namespace {
bool TakeEntries(IndexEntries& entries) {
  entries.Flush();
  Parser::listSaveItem = std::move(entries.items);
  eng::Log::Info("ReadXMLsavedDesign = " + std::to_string(Parser::listSaveItem.size()));
  return entries.complete;
}

eng::xml::FlatListReader EntryReader(IndexEntries& entries) {
  return eng::xml::FlatListReader("saveItem", [&entries](const eng::xml::FlatAttributes& a) {
    entries.Add(a.Find("indexName"), a.Find("date"));
  });
}
}  // namespace

bool Parser::ReadXMLsavedDesign(const std::string& result) {
  listSaveItem = {};
  // The index as this app writes it reads in one pass with no tree; any other shape of it (or a
  // document that is not whole, which then gives its error) is read as a whole document.
  std::optional<IndexEntries> entries(std::in_place);
  eng::xml::FlatListReader reader = EntryReader(*entries);
  if (reader.Feed(result) && reader.Finish()) {
    entries->Seal();
  } else {
    entries.reset();
    entries.emplace(ReadIndexDocument(result));
  }
  return TakeEntries(*entries);
}

std::optional<bool> Parser::ReadXMLsavedDesignFile(const std::string& path, size_t maxSize, std::string& head,
                                                   size_t headSize, size_t& bytes) {
  listSaveItem = {};
  head.clear();
  bytes = 0;
  std::optional<IndexEntries> entries(std::in_place);
  eng::xml::FlatListReader reader = EntryReader(*entries);
  bool plain = true;
  const bool read = eng::Files::ReadPieces(path, maxSize, [&](std::string_view piece) {
    if (head.size() < headSize) head.append(piece.substr(0, headSize - head.size()));
    bytes += piece.size();
    if (plain) plain = reader.Feed(piece);
  });
  if (!read) return std::nullopt;
  if (plain && reader.Finish()) {
    entries->Seal();
    return TakeEntries(*entries);
  }
  // Not the app's own shape: read whole, as any document.
  entries.reset();
  std::optional<std::string> text = eng::Files::ReadText(path, maxSize);
  if (!text) return std::nullopt;
  head = text->substr(0, headSize);
  bytes = text->size();
  return ReadXMLsavedDesign(*text);
}

std::string Parser::IndexText() {
  // Written as text rather than through a document tree: a long index costs its text, not a tree
  // many times its size. The same layout the document writer gives.
  std::string text = "<?xml version=\"1.0\"?>\n<saves>\n";
  text.reserve(text.size() + listSaveItem.size() * 64);
  for (const SaveItemPtr& item : listSaveItem) {
    if (!item) continue;
    text += "  <saveItem indexName=\"";
    text += std::to_string(item->indexName);
    text += "\" date=\"";
    eng::xml::AppendEscaped(text, item->IndexText());
    text += "\" />\n";
  }
  text += "</saves>\n";
  return text;
}

bool Parser::SaveXMLsavedDesign() { return WriteText(SavePaths::IndexFile(), IndexText()); }

eng::FileWriter::Ticket Parser::SaveXMLsavedDesignLater(std::function<void()> written) {
  return eng::FileWriter::Submit([path = SavePaths::IndexFile(), text = IndexText(), written = std::move(written)] {
    if (!WriteText(path, text)) return false;
    if (written) eng::World::Get().Post(written);
    return true;
  });
}

bool Parser::SetSaveIndex() {
  // A sorted list rather than a set: an index may hold a million entries.
  std::vector<long long> used;
  used.reserve(listSaveItem.size());
  for (const SaveItemPtr& item : listSaveItem)
    if (item) used.push_back(item->indexName);
  for (const auto& entry : DesignFilesOnDisk()) used.push_back(entry.first);
  std::sort(used.begin(), used.end());
  const long long highest = used.empty() ? -1 : used.back();
  // The stored counter alone is not trusted: lost or edited preferences must not make a save
  // overwrite a design that is there, and one that cannot be a number must not end saving.
  long long n = eng::PlayerPrefs::GetInt(kSaveIndexKey, 0);
  if (!SavePaths::IsValidDesignNumber(n)) {
    eng::Log::Warning("SetSaveIndex: the stored " + std::string(kSaveIndexKey) + " " + std::to_string(n) +
                      " is not a design number; going on after the highest number in use");
    n = 0;
  }
  n = std::max<long long>({n, highest + 1, SavePaths::kFirstUserDesign});
  if (!SavePaths::IsValidDesignNumber(n)) {
    // Every number after the highest one is gone: the lowest that nothing uses.
    n = -1;
    for (long long k = SavePaths::kFirstUserDesign; k <= SavePaths::kMaxDesignNumber; ++k)
      if (!std::binary_search(used.begin(), used.end(), k)) {
        n = k;
        break;
      }
  }
  if (n < 0) {
    eng::Log::Error("SetSaveIndex: no design number is left");
    return false;
  }
  saveIndex = static_cast<int>(n);
  eng::PlayerPrefs::SetInt(kSaveIndexKey, static_cast<int>(std::min<long long>(n + 1, INT32_MAX)));
  return true;
}

bool Parser::AddSaveItemXML() {
  listSaveItem.insert(listSaveItem.begin(), std::make_shared<SaveItem>(saveIndex, eng::DateTime::Now()));
  return SaveXMLsavedDesign();
}

eng::FileWriter::Ticket Parser::AddSaveItemXMLLater(int n) {
  listSaveItem.insert(listSaveItem.begin(), std::make_shared<SaveItem>(n, eng::DateTime::Now()));
  return SaveXMLsavedDesignLater();
}

bool Parser::IsListed(const SaveItemPtr& item) {
  return item && std::find(listSaveItem.begin(), listSaveItem.end(), item) != listSaveItem.end();
}

bool Parser::DeleteSaveItemXML(const SaveItemPtr& tempSave) {
  auto it = std::find(listSaveItem.begin(), listSaveItem.end(), tempSave);
  if (!tempSave || it == listSaveItem.end()) {
    eng::Log::Info("Ovaj save item ne postoji u listSave");
    return false;
  }
  // The marker tells a later start that this design's files are to go even if the run ends
  // before they do (and that they are not a save cut short).
  const std::string marker = SavePaths::DeletingMarkerFile(tempSave->indexName);
  if (!marker.empty() && !eng::Files::WriteText(marker, "")) {
    eng::Log::Error("DeleteSaveItemXML: cannot begin deleting design " + std::to_string(tempSave->indexName) +
                    "; it is kept");
    return false;
  }
  const auto at = it - listSaveItem.begin();
  listSaveItem.erase(it);
  eng::Log::Info("Brisem iz listSave. Ostalo je jos: " + std::to_string(listSaveItem.size()));
  if (SaveXMLsavedDesign()) return true;
  // The file still lists the entry (a full disk, say): so does the list, and the design stays.
  if (!marker.empty()) eng::Files::Delete(marker);
  listSaveItem.insert(listSaveItem.begin() + at, tempSave);
  eng::Log::Error("DeleteSaveItemXML: the index could not be written; design " + std::to_string(tempSave->indexName) +
                  " is kept");
  return false;
}

void Parser::DeleteDesignFiles(const std::vector<std::string>& files) {
  for (const std::string& path : files) {
    if (eng::Files::NameExists(path) && !eng::Files::IsDirectory(path)) {
      if (eng::Files::Delete(path)) eng::Log::Info("Delete file at : " + path);
      else eng::Log::Error("Brisanje nije uspelo: " + path);
    } else {
      eng::Log::Info("Nepostoji file at : " + path);
    }
  }
}

bool Parser::DeleteSaveItemXMLLater(const SaveItemPtr& tempSave, std::vector<std::string> files,
                                    std::function<void()> kept) {
  auto it = std::find(listSaveItem.begin(), listSaveItem.end(), tempSave);
  if (!tempSave || it == listSaveItem.end()) {
    eng::Log::Info("Ovaj save item ne postoji u listSave");
    return false;
  }
  const auto at = it - listSaveItem.begin();
  listSaveItem.erase(it);
  eng::Log::Info("Brisem iz listSave. Ostalo je jos: " + std::to_string(listSaveItem.size()));
  const int n = tempSave->indexName;
  // Back in the list (and so in every later index) when the index still lists it.
  auto keep = [tempSave, at, kept = std::move(kept)] {
    if (!IsListed(tempSave))
      listSaveItem.insert(listSaveItem.begin() + std::min<std::ptrdiff_t>(at, static_cast<std::ptrdiff_t>(listSaveItem.size())),
                          tempSave);
    if (kept) kept();
  };
  eng::FileWriter::Submit([n, marker = SavePaths::DeletingMarkerFile(n), index = SavePaths::IndexFile(),
                           text = IndexText(), files = std::move(files), keep = std::move(keep)] {
    // The marker tells a later start that this design's files are to go even if the run ends
    // before they do (and that they are not a save cut short).
    if (!marker.empty() && !eng::Files::WriteText(marker, "")) {
      eng::Log::Error("DeleteSaveItemXML: cannot begin deleting design " + std::to_string(n) + "; it is kept");
      eng::World::Get().Post(keep);
      return false;
    }
    if (!WriteText(index, text)) {
      // The file still lists the entry (a full disk, say): so does the list again, and the design stays.
      if (!marker.empty()) eng::Files::Delete(marker);
      eng::Log::Error("DeleteSaveItemXML: the index could not be written; design " + std::to_string(n) + " is kept");
      eng::World::Get().Post(keep);
      return false;
    }
    DeleteDesignFiles(files);
    if (!marker.empty()) eng::Files::Delete(marker);
    return true;
  });
  return true;
}

std::map<int, Parser::DesignFiles> Parser::DesignFilesOnDisk() {
  std::map<int, DesignFiles> found;
  struct Kind {
    std::string_view prefix, suffix;
  };
  struct Folder {
    const char* path;
    std::vector<Kind> kinds;
  };
  // Each folder is listed once, whatever the number of kinds in it: the pictures' folder holds
  // thousands of files in a big gallery.
  const Folder folders[] = {
      {"", {{"MainTex", ".png"}, {"Maskazasljokice", ".png"}, {"thumbScreenShoot", ".png"}}},
      {"/Save/XML", {{"EggSave", ".xml"}, {"EggSave", ".deleting~"}}},
  };
  const std::string root = eng::DataFolder::Get();
  for (const Folder& place : folders) {
    const std::string folder = root + place.path;
    for (const std::string& name : eng::Files::List(folder)) {
      for (const Kind& kind : place.kinds) {
        if (name.size() <= kind.prefix.size() + kind.suffix.size() || !name.starts_with(kind.prefix) ||
            !name.ends_with(kind.suffix))
          continue;
        const std::string digits =
            name.substr(kind.prefix.size(), name.size() - kind.prefix.size() - kind.suffix.size());
        // Only the names the app itself gives ("MainTex007.png" is not design 7's).
        const std::optional<int> n = SavePaths::ParseDesignNumber(digits);
        if (!n || std::to_string(*n) != digits) continue;
        DesignFiles& files = found[*n];
        if (kind.suffix == ".deleting~") {
          files.deleting = true;
          continue;
        }
        files.paths.push_back(folder + "/" + name);
        if (kind.prefix == "thumbScreenShoot") files.thumbnail = true;
      }
    }
  }
  return found;
}

int Parser::SettleLeftovers() {
  std::vector<int> listed;
  listed.reserve(listSaveItem.size());
  for (const SaveItemPtr& item : listSaveItem)
    if (item) listed.push_back(item->indexName);
  std::sort(listed.begin(), listed.end());
  int settled = 0;
  std::vector<int> restored;
  for (const auto& [n, files] : DesignFilesOnDisk()) {
    const std::string marker = SavePaths::DeletingMarkerFile(n);
    if (std::binary_search(listed.begin(), listed.end(), n)) {
      // A deletion that never reached the index: the design stays as it is.
      if (files.deleting && eng::Files::Delete(marker))
        eng::Log::Info("SettleLeftovers: design " + std::to_string(n) + " was not deleted; it stays");
      continue;
    }
    ++settled;
    if (!files.deleting && files.thumbnail) {
      // Its thumbnail is written only after its index entry: a design once saved whole, whose
      // entry was lost (an index written by an older version, or not written for want of room).
      restored.push_back(n);
      continue;
    }
    // A deletion already in the index but not yet done, or a save cut short before its entry (the
    // user was never told it was saved): its files go.
    for (const std::string& path : files.paths) eng::Files::Delete(path);
    if (files.deleting) eng::Files::Delete(marker);
    eng::Log::Info(std::string("SettleLeftovers: removed the files of design ") + std::to_string(n) +
                   (files.deleting ? ", whose deletion was cut short" : ", whose save was cut short"));
  }
  if (restored.empty()) return settled;
  for (int n : restored) {
    auto item = std::make_shared<SaveItem>(n, SaveItem::kNoDate);
    // Newest (highest number) first, as the gallery lists.
    auto at = std::find_if(listSaveItem.begin(), listSaveItem.end(),
                           [n](const SaveItemPtr& e) { return e && e->indexName < n; });
    listSaveItem.insert(at, std::move(item));
    eng::Log::Warning("SettleLeftovers: design " + std::to_string(n) + " was in no index entry; listed again");
  }
  SaveXMLsavedDesign();
  return settled;
}

std::vector<SaveItemPtr> Parser::FindSavedDesignFiles() {
  std::vector<int> numbers;
  for (const std::string& name : eng::Files::List(eng::DataFolder::Get() + "/Save/XML")) {
    constexpr std::string_view prefix = "EggSave", suffix = ".xml";
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) continue;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // A save cut short before its textures were complete never reached the index either.
    if (std::optional<int> n = SavePaths::ParseDesignNumber(digits))
      if (eng::Files::Exists(SavePaths::MainTexFile(*n)) && eng::Files::Exists(SavePaths::MaskFile(*n))) numbers.push_back(*n);
  }
  // The bundled designs have no design file here; their pictures in the data folder tell.
  for (int n : {0, 1})
    if (eng::Files::Exists(SavePaths::MainTexFile(n))) numbers.push_back(n);
  std::sort(numbers.rbegin(), numbers.rend());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  std::vector<SaveItemPtr> found;
  for (int n : numbers) found.push_back(std::make_shared<SaveItem>(n, SaveItem::kNoDate));
  return found;
}

std::string Parser::DesignText(const EmoticonItem& emoticon) {
  eng::xml::Document doc;
  GetEmoticonXElement(doc.Append("egg"), emoticon);
  return doc.ToText();
}

std::optional<std::string> Parser::DesignFileText() {
  DesignCanvas* egg = Egg();
  if (!egg) {
    eng::Log::Error("SaveXMLDesign: nema jajeta");
    return std::nullopt;
  }
  return DesignText(egg->Face());
}

bool Parser::WriteDesignFile(int n, const std::string& text) {
  const std::string path = SavePaths::DesignFile(n);
  return !path.empty() && WriteText(path, text);
}

std::optional<EmoticonItem> Parser::ParseDesignEmoticon(const std::string& result) {
  eng::xml::Document doc;
  if (!doc.Parse(result)) {
    eng::Log::Error("ReadXMLDesign: the design file is not an XML document: " + doc.Error());
    return std::nullopt;
  }
  const eng::xml::Element node = doc.Root().Child("Emoticon");
  if (!node || !node.HasAttribute("id")) {
    eng::Log::Error("ReadXMLDesign: the design file has no Emoticon with an id");
    return std::nullopt;
  }
  EmoticonItem emoticon;
  emoticon.IdEmoticon(node.Attribute("id"));
  const std::string sheet = node.Attribute("materialTextura");
  if (IsPlainName(sheet)) {
    emoticon.materialTextura = sheet;
  } else {
    eng::Log::Error("ReadXMLDesign: the face sheet \"" + sheet + "\" is not a sheet name; no face");
    emoticon = EmoticonItem();
  }
  return emoticon;
}

bool Parser::ReadXMLDesign(const std::string& result) {
  std::optional<EmoticonItem> emoticon = ParseDesignEmoticon(result);
  if (!emoticon) return false;
  DesignCanvas* egg = Egg();
  if (!egg) {
    eng::Log::Error("ReadXMLDesign: nema jajeta");
    return false;
  }
  egg->SetFace(*emoticon);
  return true;
}
