// A fresh language table, resources read from a temporary folder, and language files written there.
#pragma once
#include <string>
#include <vector>

#include "localisation/LanguageBase.h"
#include "localisation/LanguageManager.h"
#include "platform/resources/Resources.h"
#include "tests/support/EngineFixture.h"

namespace eggtest {

// Counts the language changes it is told about, and records what the table said at that moment.
class CountingBinder : public eng::ComponentBase<CountingBinder, LanguageBase> {
 public:
  void OnLanguageChange() override {
    ++changes;
    seenLoad = LanguageManager::load;
  }
  int changes = 0;
  std::string seenLoad;

 protected:
  void SetList() override { Inicijalizacija(); }
};

// The text a NumberedTexts file holds at a position.
inline std::string Text(const std::string& code, int position) { return code + "-" + std::to_string(position); }

class LanguageTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes resources/XML/Language/Language<code>.xml with one child per text.
  void WriteLanguageFile(const std::string& code, const std::vector<std::string>& children);
  void WriteRaw(const std::string& code, const std::string& xml);
  // "<code>-<position>" for each of n children.
  static std::vector<std::string> NumberedTexts(const std::string& code, int n);

  // A manager with one registered binder, not yet started.
  LanguageManager* MakeManager();

  std::string resourceDir;
  std::vector<std::string> savedRoots;
  CountingBinder* binder = nullptr;
};

}  // namespace eggtest
