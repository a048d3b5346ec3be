// The app's palette and the sizes every screen shares: soft pastels, a warm cream ground, one
// ink colour for text, and touch targets no smaller than 130 canvas units (about 1 cm on a phone).
#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace look {

inline constexpr eng::Color kCream{1.0f, 0.965f, 0.925f, 1};
inline constexpr eng::Color kCard{1.0f, 1.0f, 1.0f, 0.92f};
inline constexpr eng::Color kInk{0.36f, 0.25f, 0.55f, 1};       // deep lilac text
inline constexpr eng::Color kPink{0.91f, 0.42f, 0.60f, 1};
inline constexpr eng::Color kPinkSoft{0.96f, 0.66f, 0.78f, 1};
inline constexpr eng::Color kMint{0.55f, 0.84f, 0.74f, 1};
inline constexpr eng::Color kSky{0.60f, 0.80f, 0.95f, 1};
inline constexpr eng::Color kTrack{0.93f, 0.87f, 0.90f, 1};
inline constexpr eng::Color kMuted{0.75f, 0.70f, 0.78f, 1};
inline constexpr eng::Color kScrim{0.25f, 0.18f, 0.35f, 0.45f};  // behind pop-ups
inline constexpr eng::Color kSky3d{0.99f, 0.93f, 0.90f, 1};     // the 3-D cameras' clear colour

// The least room (canvas units) each shape's layout is drawn for: a portrait screen as wide as a
// phone and as tall as a 3:4 tablet, a landscape screen 1080 high and a good way wider than 4:3
// (the decorating screens put the egg beside a full tool card: the pattern screen's tool row,
// undo and redo shown, needs the card about 1020 units wide).
inline constexpr eng::Vector2 kPortraitRoom{1080, 1660};
inline constexpr eng::Vector2 kLandscapeRoom{1760, 1080};
// Below 480 pixels on either side no layout is reshaped for the screen: the app is drawn in the
// centred part of it whose shape the layouts were drawn for (portrait from 9:16 to the portrait
// room, landscape from the landscape room to 2560 x 1080), with bars beside or above.
inline constexpr eng::Vector2 kLetterboxBelow{480, 480};
inline constexpr eng::Vector2 kPortraitRatios{1080.0f / 1920, kPortraitRoom.x / kPortraitRoom.y};
inline constexpr eng::Vector2 kLandscapeRatios{kLandscapeRoom.x / kLandscapeRoom.y, 2560.0f / 1080};

inline constexpr float kRound = 150;      // a round tool button
inline constexpr float kRoundSmall = 130; // the smallest touch target
inline constexpr float kTopBar = 190;     // the strip with Back / Home / Next
inline constexpr float kTools = 800;      // the bottom tool panel of the decorating screens
inline constexpr float kListHeight = 210; // a catalogue list row
// Landscape decorating screens: the tool card starts this far across (a fraction of the width),
// the egg stands in the strip to its left, and the egg camera's lens puts it there.
inline constexpr float kToolsLeft = 0.40f;

}  // namespace look
