// Catalogue texts as resources: each test writes its own "XML/Shop" into a fresh resource root.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/Parser.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Files.h"
#include "tests/support/EngineFixture.h"

namespace eggtest {

// Points the engine's resource lookup at a fresh temporary folder for the length of one test.
// Setup keeps the roots in force and clears the catalogue the parser holds, and teardown puts both
// back, so no test sees another's entries. A test passes its text to ReadShop, which writes the
// file and then has the parser read it through the resource roots.
class CatalogueTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    savedRoots = eng::Resources::Roots();
    resourceDir = MakeTempDir("eggshop-");
    eng::Resources::SetRoots({resourceDir});
    Parser::ClearCatalogue();
  }
  void TearDown() override {
    Parser::ClearCatalogue();
    eng::Resources::SetRoots(savedRoots);
    // With an error code passed in, remove_all does not throw, so a folder that cannot be deleted
    // still lets the base teardown run.
    std::error_code ec;
    std::filesystem::remove_all(resourceDir, ec);
    EngineTest::TearDown();
  }
  void WriteShop(const std::string& xml) {
    eng::Files::CreateDirectories(resourceDir + "/XML");
    // ASSERT_TRUE returns from the function on failure, which is why this helper has to return
    // void.
    ASSERT_TRUE(eng::Files::WriteText(resourceDir + "/XML/Shop.xml", xml));
  }
  void ReadShop(const std::string& xml) {
    WriteShop(xml);
    Parser::ReadXMLShopItems();
  }

  std::string resourceDir;
  std::vector<std::string> savedRoots;
};

// A small but complete catalogue.
inline const char* kGoodShop = R"(<?xml version="1.0" encoding="utf-8"?>
<shop>
  <category name="BrushColor">
    <COLOR id="1" type="normal" red="255" green="127.5" blue="0" alpha="255"/>
    <COLOR id="2" type="glitter" red="10" green="20" blue="30" alpha="255"/>
    <COLOR id="3" type="Glitter" red=" 2.55e2 " green="+0" blue="0.0" alpha="51"/>
    <note>ignored</note>
  </category>
  <comment>ignored</comment>
  <category name="Pattern">
    <Pattern id="Pattern_13" materialTextura="Patterns1"/>
    <Pattern id="Pattern_0" materialTextura="Patterns1"/>
  </category>
  <category name="Sticker">
    <Sticker id="Sticker_9" materialTextura="Stickers"/>
  </category>
  <category name="Emoticon">
    <Emoticon id="Emoticon_1000" materialTextura="EmptyTex"/>
    <Emoticon id="Emoticon_9" materialTextura="Faces"/>
  </category>
</shop>)";

}  // namespace eggtest
