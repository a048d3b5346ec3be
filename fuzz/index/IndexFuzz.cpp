// The saved-design index as read from the data folder, where it may have been edited by hand.
// Outcome: every entry read has a number that names files inside the data folder; a read that
// skipped or failed logged an error (and only then reports failure); what is read is written
// back whole and reads again to the same entries.
#include <vector>

#include "catalogue/Parser.h"
#include "fuzz/support/FuzzSupport.h"
#include "platform/storage/Files.h"

namespace {
struct Entry {
  int number;
  std::string date;
  bool operator==(const Entry&) const = default;
};
std::vector<Entry> Entries() {
  std::vector<Entry> out;
  for (const SaveItemPtr& item : Parser::listSaveItem)
    out.push_back({item->indexName, item->unreadDate().empty() && item->HasDate() ? std::string("d") : std::string(item->unreadDate())});
  return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Data();
  const std::string text = fuzz::Text(data, size);
  eng::LogCapture log;
  const bool complete = Parser::ReadXMLsavedDesign(text);
  fuzz::Check(complete != fuzz::LoggedError(log), "a read reports failure exactly when it logged an error");
  for (const SaveItemPtr& item : Parser::listSaveItem) {
    fuzz::Check(item != nullptr, "no empty entry");
    fuzz::Check(SavePaths::IsValidDesignNumber(item->indexName), "every number read is a valid design number");
    const std::string path = SavePaths::DesignFile(item->indexName);
    fuzz::Check(path.rfind(fuzz::Data() + "/Save/XML/EggSave", 0) == 0 && path.find("..") == std::string::npos,
                "a design file lies in the data folder");
  }
  const std::vector<Entry> read = Entries();
  fuzz::Check(Parser::SaveXMLsavedDesign(), "the index writes");
  const auto written = eng::Files::ReadText(SavePaths::IndexFile());
  fuzz::Check(written.has_value(), "the written index reads");
  eng::LogCapture again;
  fuzz::Check(Parser::ReadXMLsavedDesign(*written), "the written index reads without errors");
  fuzz::Check(Entries() == read, "the written index gives back the same entries");
  return 0;
}
