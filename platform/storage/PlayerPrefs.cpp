// Preferences as a small XML file: <prefs><int key="..">1</int><string key="..">x</string></prefs>.
#include "platform/storage/PlayerPrefs.h"

#include <charconv>
#include <map>
#include <optional>
#include <sstream>
#include <variant>

#include <pugixml.hpp>

#include "platform/log/Log.h"
#include "platform/storage/FileWriter.h"
#include "platform/storage/Files.h"
#include "platform/xml/XmlLoad.h"

namespace eng {
namespace {
using Value = std::variant<int, float, std::string>;
struct Store {
  bool loaded = false;
  // True while the file holds, or the file writer is about to write, exactly `values`: a change
  // to the value already there then needs no write (each write is flushed to lasting storage,
  // which can take tens of milliseconds). A write that failed counts as none.
  bool written = false;
  std::optional<FileWriter::Ticket> lastWrite;
  std::string path;
  std::map<std::string, Value> values;
};
Store& S() {
  static Store s;
  return s;
}

void Load() {
  Store& s = S();
  std::string path = PlayerPrefs::FilePath();
  if (s.loaded && s.path == path) return;
  // A write still on its way would be read as the old file.
  FileWriter::WaitIdle();
  s.loaded = true;
  s.path = path;
  s.values.clear();
  s.written = false;
  s.lastWrite.reset();
  auto text = Files::ReadText(path);
  if (!text) return;
  pugi::xml_document doc;
  std::string error;
  if (!xml::Load(doc, *text, error) || !doc.child("prefs")) {
    Log::Error("The preference file " + path + " is damaged (" + (error.empty() ? "no prefs root" : error) +
               "); starting with empty preferences");
    return;
  }
  for (pugi::xml_node n : doc.child("prefs").children()) {
    std::string key = n.attribute("key").as_string();
    std::string kind = n.name();
    std::string v = n.text().as_string();
    if (kind == "int") {
      int x = 0;
      auto r = std::from_chars(v.data(), v.data() + v.size(), x);
      if (r.ec == std::errc()) s.values[key] = x;
    } else if (kind == "float") {
      std::istringstream ss(v);
      ss.imbue(std::locale::classic());
      float f = 0;
      if (ss >> f) s.values[key] = f;
    } else if (kind == "string") {
      s.values[key] = v;
    }
  }
  s.written = true;
}

void Write() {
  Store& s = S();
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("prefs");
  for (auto& [k, v] : s.values) {
    pugi::xml_node n;
    if (auto* i = std::get_if<int>(&v)) {
      n = root.append_child("int");
      n.text().set(*i);
    } else if (auto* f = std::get_if<float>(&v)) {
      n = root.append_child("float");
      std::ostringstream ss;
      ss.imbue(std::locale::classic());
      ss.precision(9);
      ss << *f;
      n.text().set(ss.str().c_str());
    } else {
      n = root.append_child("string");
      n.text().set(std::get<std::string>(v).c_str());
    }
    n.prepend_attribute("key").set_value(k.c_str());
  }
  std::ostringstream out;
  doc.save(out, "  ");
  // Written by the file writer, in order with every other file: a design number stored here is
  // on disk before any file of that design, which is handed over later.
  s.lastWrite = FileWriter::Submit([path = s.path, folder = DataFolder::Get(), text = out.str()] {
    Files::CreateDirectories(folder);
    if (Files::WriteText(path, text)) return true;
    Log::Error("Preferences could not be saved");
    return false;
  });
  s.written = true;
}

bool Current() {
  const Store& s = S();
  return s.written && !(s.lastWrite && s.lastWrite->done() && !s.lastWrite->ok());
}

// Stores the value; the file is written unless it already holds that very value.
void Put(const std::string& key, Value value) {
  Load();
  Store& s = S();
  auto it = s.values.find(key);
  if (Current() && it != s.values.end() && it->second == value) return;
  s.values[key] = std::move(value);
  Write();
}

template <class T> const T* Find(const std::string& key) {
  Load();
  auto it = S().values.find(key);
  return it == S().values.end() ? nullptr : std::get_if<T>(&it->second);
}
}  // namespace

std::string PlayerPrefs::FilePath() { return DataFolder::Get() + "/preferences.xml"; }

bool PlayerPrefs::HasKey(const std::string& key) {
  Load();
  return S().values.count(key) > 0;
}
int PlayerPrefs::GetInt(const std::string& key, int fallback) {
  auto* v = Find<int>(key);
  return v ? *v : fallback;
}
float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
  auto* v = Find<float>(key);
  return v ? *v : fallback;
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
  auto* v = Find<std::string>(key);
  return v ? *v : fallback;
}
void PlayerPrefs::SetInt(const std::string& key, int value) { Put(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Put(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Put(key, value); }
void PlayerPrefs::DeleteKey(const std::string& key) {
  Load();
  if (S().values.erase(key)) Write();
}
void PlayerPrefs::DeleteAll() {
  Load();
  S().values.clear();
  Write();
}
void PlayerPrefs::Save() {
  Load();
  if (!Current()) Write();
}
void PlayerPrefs::Reload() {
  FileWriter::WaitIdle();
  S().loaded = false;
}

}  // namespace eng
