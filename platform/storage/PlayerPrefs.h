// The key-value preference store, kept in "preferences.xml" under the data folder.
// Every change is handed at once to the file writer (written whole, in order with every other
// file), so a killed process never loses a handed-out design number once a file uses it; a
// corrupt file is logged and read as empty.
#pragma once
#include <string>

namespace eng {

struct PlayerPrefs {
  static bool HasKey(const std::string& key);
  static int GetInt(const std::string& key, int fallback = 0);
  static float GetFloat(const std::string& key, float fallback = 0.0f);
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();
  // Forgets what is in memory; the next access reads the file again (a restart, for tests).
  static void Reload();
  static std::string FilePath();
};

}  // namespace eng
