// Delivers a message from the native side to the bridge object "DravikCMS": on the frame thread,
// at the start of the next frame, in the order sent.
#pragma once
#include <string>

void SendToBridge(const std::string& method, const std::string& argument);
