// Each commit asks the page to copy the data folder to IndexedDB; the page reports back when a
// copy has finished, with the number of the last commit it covered and whether it was stored.
#include "platform/web/WebStorage.h"

#include <emscripten.h>

#include "platform/log/Log.h"
#include "platform/storage/Durability.h"

// page/storage.js: starts (or queues) a copy covering commits up to `commit`.
EM_JS(void, egg_storage_flush, (double commit), { eggStorage.flush(commit); });

extern "C" EMSCRIPTEN_KEEPALIVE void egg_storage_settled(double upTo, int ok) {
  if (!ok) eng::Log::Error("The browser's store could not be written (is it full?); recent changes are not kept");
  eng::Durability::Settle(static_cast<uint64_t>(upTo), ok != 0);
}

namespace eng::web {

void InstallStorageFlusher() {
  Durability::SetFlusher([](uint64_t commit) { egg_storage_flush(static_cast<double>(commit)); });
}

}  // namespace eng::web
