// Journey scripts given on the command line. Outcome: a script with a bad line is refused with
// an error naming that line; a script read gives commands in line order, each with sane counts,
// and the commands' own text reads again to the same commands.
#include "fuzz/support/FuzzSupport.h"
#include "platform/script/Journey.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Data();
  const std::string text = fuzz::Text(data, size);
  std::string error;
  auto commands = eng::ParseJourney(text, error);
  if (!commands) {
    fuzz::Check(error.find("line") != std::string::npos, "a refused script names its bad line");
    return 0;
  }
  int lines = 1;
  for (char c : text) lines += c == '\n';
  int last = 0;
  std::string again;
  for (const eng::JourneyCommand& c : *commands) {
    fuzz::Check(c.line > last && c.line <= lines, "commands come in line order from lines of the script");
    fuzz::Check(c.count >= 0 && c.seconds >= 0, "no negative count or wait");
    last = c.line;
    again += c.source + "\n";
  }
  std::string error2;
  auto reread = eng::ParseJourney(again, error2);
  fuzz::Check(reread && reread->size() == commands->size(), "the commands' own text reads again");
  for (size_t i = 0; i < commands->size(); ++i)
    fuzz::Check((*reread)[i].kind == (*commands)[i].kind && (*reread)[i].count == (*commands)[i].count &&
                    (*reread)[i].path == (*commands)[i].path && (*reread)[i].file == (*commands)[i].file,
                "to the same commands");
  return 0;
}
