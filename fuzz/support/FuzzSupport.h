// What every fuzz target shares: a private data folder and resource root made once per process,
// and a check that stops the run with the input's story when a documented outcome is broken.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/log/Log.h"

namespace fuzz {

// Made on first use under the system's temporary folder; the data folder is set to Data() and
// the resources are looked up in Resources() only.
const std::string& Data();
const std::string& Resources();
// Writes a file under Resources() (folders made as needed).
void PutResource(const std::string& relativePath, const std::string& text);

std::string Text(const uint8_t* data, size_t size);

// Ends the run (abort, which libFuzzer reports with the input) when ok is false.
void Check(bool ok, const char* what);

bool LoggedError(const eng::LogCapture& log);

}  // namespace fuzz

// Quiet logging: the fuzzer's own output stays readable. Call once at the top of each run.
#define FUZZ_QUIET() eng::Log::SetStderrEnabled(false)
