// The language test fixture.
#include "tests/localisation/LanguageFixture.h"

#include <filesystem>

#include "platform/storage/Files.h"

namespace eggtest {

void LanguageTest::SetUp() {
  EngineTest::SetUp();
  LanguageManager::ResetToDefaults();
  // Saved before the roots are replaced, so that TearDown can put them back.
  savedRoots = eng::Resources::Roots();
  resourceDir = dataDir + "/res";
  std::filesystem::create_directories(resourceDir + "/XML/Language");
  eng::Resources::SetRoots({resourceDir});
}

void LanguageTest::TearDown() {
  eng::Resources::SetRoots(savedRoots);
  // The table is static and outlives each test, so texts left in it would leak into the next one.
  LanguageManager::ResetToDefaults();
  EngineTest::TearDown();
}

void LanguageTest::WriteRaw(const std::string& code, const std::string& xml) {
  // A failed assertion leaves only this helper; the calling test carries on.
  ASSERT_TRUE(eng::Files::WriteText(resourceDir + "/XML/Language/Language" + code + ".xml", xml));
}

// Texts are inserted without XML escaping, so one containing "&" or "<" would make the file
// malformed. The element names t0, t1 and so on only mirror the positions.
void LanguageTest::WriteLanguageFile(const std::string& code, const std::vector<std::string>& children) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Language>\n";
  for (size_t i = 0; i < children.size(); ++i)
    xml += "  <t" + std::to_string(i) + ">" + children[i] + "</t" + std::to_string(i) + ">\n";
  xml += "</Language>\n";
  WriteRaw(code, xml);
}

std::vector<std::string> LanguageTest::NumberedTexts(const std::string& code, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(code + "-" + std::to_string(i));
  return out;
}

// Each call replaces binder with the newest one. The manager does its own start-up at the next
// frame step, but a test may apply a language before that.
LanguageManager* LanguageTest::MakeManager() {
  auto* screen = eng::GameObject::Create("Screen");
  binder = screen->AddComponent<CountingBinder>();
  auto* manager = eng::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
  manager->arrAllMeniWithLanguage = {screen};
  return manager;
}

}  // namespace eggtest
