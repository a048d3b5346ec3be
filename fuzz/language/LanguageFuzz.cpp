// A language file "XML/Language/Language<code>". Outcome: text that is not XML changes no text
// and reports failure; otherwise the root's children are taken by position, a file with fewer
// than 54 logs "Error XML parssing...." and keeps the texts it did not reach; the optional texts
// after them (not saved, leave the app, shared to Pictures, leave a changed egg, the grown-up
// gate's title) are built in when a file lacks them.
#include "fuzz/support/FuzzSupport.h"
#include "localisation/LanguageFile.h"
#include "localisation/LanguageManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Data();
  const std::string text = fuzz::Text(data, size);
  fuzz::PutResource("XML/Language/Language_fz.xml", text);
  LanguageManager::ResetToDefaults();
  LanguageManager::chosenLanguage = "_fz";
  const std::string load = LanguageManager::load, saved = LanguageManager::designSaved;
  const std::string notSaved = LanguageManager::designNotSaved, leave = LanguageManager::leaveApp;
  const std::string shared = LanguageManager::sharedToPictures;
  const std::string leaveUnsaved = LanguageManager::leaveWithoutSaving, gate = LanguageManager::grownUpGate;
  const std::string question = LanguageManager::listPopUpText[2].pitanje;

  const LanguageFileContent content = ParseLanguageFile(text);
  eng::LogCapture log;
  const bool read = LanguageManager::RefreshTexts();
  if (!content.wellFormed) {
    fuzz::Check(!read && fuzz::LoggedError(log), "a file that is not XML is refused with an error");
    fuzz::Check(LanguageManager::load == load && LanguageManager::designSaved == saved &&
                    LanguageManager::listPopUpText[2].pitanje == question,
                "a file that is not XML changes no text");
    return 0;
  }
  fuzz::Check(read, "a well-formed file reads");
  const size_t n = content.children.size();
  fuzz::Check(log.Contains(eng::LogLevel::Error, "Error XML parssing....") == (n < kLanguageFileChildren),
              "a short file, and only a short file, logs the parsing error");
  fuzz::Check(LanguageManager::load == (n > 1 ? content.children[1] : load), "position 1 is the load text");
  fuzz::Check(LanguageManager::listPopUpText[2].pitanje == (n > 33 ? content.children[33] : question),
              "position 33 is the delete question");
  fuzz::Check(LanguageManager::designSaved == (n > 53 ? content.children[53] : saved),
              "position 53 is the saved alert's text");
  fuzz::Check(LanguageManager::designNotSaved == (n > 54 ? content.children[54] : notSaved),
              "position 54, when there, is the not-saved alert's text");
  fuzz::Check(LanguageManager::leaveApp == (n > 55 ? content.children[55] : leave),
              "position 55, when there, is the question before leaving");
  fuzz::Check(LanguageManager::sharedToPictures == (n > 56 ? content.children[56] : shared),
              "position 56, when there, is the shared-picture notice");
  fuzz::Check(LanguageManager::leaveWithoutSaving == (n > 57 ? content.children[57] : leaveUnsaved),
              "position 57, when there, is the question before leaving a changed egg");
  fuzz::Check(LanguageManager::grownUpGate == (n > 58 ? content.children[58] : gate),
              "position 58, when there, is the grown-up gate's title");
  return 0;
}
