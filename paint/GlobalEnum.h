// Shared enumerations of the painting engine and the lookup of an enumeration value by its name.
#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>

struct GlobalEnum {
  // Painting modes of the stamp blend (values fixed).
  enum class FarbanjeMode { BrushColor = 0, PatternOnStencil = 1, PatternOnTex = 2, StickerOnStencil = 3, StickerOnTex = 4 };
  static constexpr std::array<std::string_view, 5> kFarbanjeModeNames = {
      "BrushColor", "PatternOnStencil", "PatternOnTex", "StickerOnStencil", "StickerOnTex"};

  // Position of type among the names (declaration order); with no match logs
  // "GetEnumType : _" + type + "_" and returns the number of names.
  static int GetEnumType(std::string_view type, std::span<const std::string_view> enumNames);
  template <class E> static int GetEnumType(std::string_view type);
};

using FarbanjeMode = GlobalEnum::FarbanjeMode;

template <> inline int GlobalEnum::GetEnumType<GlobalEnum::FarbanjeMode>(std::string_view type) {
  return GetEnumType(type, kFarbanjeModeNames);
}
