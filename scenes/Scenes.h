// The app's scenes: "MainMenu" (build index 0) and the decorating scene (build index 1).
#pragma once

inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kDecorScene = "Decorating";

// Registers both scenes with the world.
void RegisterScenes();
