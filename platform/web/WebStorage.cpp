// Each commit asks the page to copy the data folder to IndexedDB; the page reports back when a
// copy has finished, with the number of the last commit it covered and why it was not stored.
#include "platform/web/WebStorage.h"

#include <emscripten.h>

#include <string>

#include "platform/log/Log.h"
#include "platform/storage/Durability.h"

// page/storage.js: starts (or queues) a copy covering commits up to `commit`.
EM_JS(void, egg_storage_flush, (double commit), { eggStorage.flush(commit); });

namespace {
// page/storage.js numbers the causes (eggStorage.causes); 0 is a copy that was stored.
const char* Failure(int cause) {
  switch (cause) {
    case 1: return "The browser's store is full";
    case 2: return "The browser's store could not be read at the start, so it is not written (what it holds stays for a later start)";
    case 3: return "The browser's store did not answer";
    case 4: return "Another tab of the app has the browser's store now";
    default: return "The browser's store could not be written (the browser's console says why)";
  }
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void egg_storage_settled(double upTo, int cause) {
  if (cause != 0) eng::Log::Error(std::string(Failure(cause)) + "; recent changes are not kept");
  eng::Durability::Settle(static_cast<uint64_t>(upTo), cause == 0);
}

namespace eng::web {

void InstallStorageFlusher() {
  Durability::SetFlusher([](uint64_t commit) { egg_storage_flush(static_cast<double>(commit)); });
}

}  // namespace eng::web
