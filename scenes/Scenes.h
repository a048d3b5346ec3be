// The app's scenes: "MainMenu" (build index 0) and the decorating scene (build index 1).
#pragma once

inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kDecorScene = "Decorating";

// Registers both scenes with the world.
void RegisterScenes();
// Starts decoding, on helper threads, the pictures the scene of this build index loads when it
// is built: the start scene's before the window opens (which takes about as long), the
// decorating scene's while the main menu is shown. The start scene's fonts are looked up too.
void PrefetchSceneAssets(int buildIndex);
// The same, once the frame being built has been presented: helpers decoding meanwhile would take
// the cores the software renderer draws that frame with (the main menu's first picture).
void PrefetchSceneAssetsAfterFrame(int buildIndex);
