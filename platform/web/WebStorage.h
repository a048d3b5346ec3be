// The page's lasting store: the data folder lives in memory and is copied to the browser's
// IndexedDB after every committed file. The store is mounted and read in before main runs
// (page/storage.js); this installs the flusher that starts each copy.
#pragma once

namespace eng::web {

// The data folder inside the page's file system.
inline constexpr const char* kDataFolder = "/data";

void InstallStorageFlusher();

}  // namespace eng::web
