// The shader names a Material can ask for; the window backend shades each as described, and
// anything else as "Standard". A material with a "_Maskazasljokice" or "_EmoTex" slot is shaded
// as the egg whatever its name.
#pragma once

namespace eng::shader {

inline constexpr const char* kStandard = "Standard";        // _MainTex x _Color, soft light, opaque
inline constexpr const char* kUnlit = "Unlit";              // _MainTex x _Color, no light (backgrounds)
inline constexpr const char* kTransparent = "Transparent";  // unlit, alpha-blended (the stencil surface)
inline constexpr const char* kStencil = "Stencil";          // the same as Transparent
inline constexpr const char* kBackdrop = "Backdrop";        // the same as Unlit
inline constexpr const char* kWater = "Water";              // _Color with a sheen, alpha-blended
inline constexpr const char* kEgg = "Egg";                  // shell + _MainTex + glitter mask + face

}  // namespace eng::shader
