// Scene registration: the start scene and the decorating scene, each built by its own file.
#include "scenes/Scenes.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "catalogue/SaveManager.h"
#include "localisation/LanguageFont.h"
#include "platform/graphics/PicturePrefetch.h"
#include "platform/graphics/PixelPool.h"
#include "platform/text/Font.h"
#include "scenes/DecorScreens.h"
#include "scenes/MenuScreens.h"

void RegisterScenes() {
  auto& w = eng::World::Get();
  w.RegisterScene(kMainMenuScene, 0, BuildMainMenuScene);
  w.RegisterScene(kDecorScene, 1, BuildDecorScene);
}

namespace {
// Present systems of order 0 swap the picture in; these run after them.
constexpr int kAfterSwap = 1000;

// Without helper threads (the page) the pictures asked for ahead decode when the scene takes
// them, all inside its first frame; here one decodes after each frame until none is left.
void DecodeOnePictureAfterEachFrame() {
  auto id = std::make_shared<int>(-1);
  *id = eng::World::Get().AddSystem(eng::FramePhase::Present, kAfterSwap, [id] {
    if (!eng::PicturePrefetch::DecodeOneAhead()) eng::World::Get().RemoveSystem(*id);
  });
}
}  // namespace

void PrefetchSceneAssets(int buildIndex) {
  // The large pictures each scene's builder loads (sheets, backgrounds, the egg's start pictures).
  if (buildIndex == 0) {
    eng::PicturePrefetch::Start({"Texture/Interface", "Texture/Languages", "Texture/Backgrounds/Pastel"});
    eng::Font::Prefetch({eng::Font::kDefaultFamily, kFallBackFontFamily, kKoreanFontFamily});
  } else if (buildIndex == 1) {
    eng::PicturePrefetch::Start({"Texture/Egg/MainTexStart", "Texture/Egg/GlitterMaskStart", "Texture/Egg/StencilBase",
                                 "Texture/Patterns", "Texture/Stickers", "Texture/Emoticons",
                                 "Texture/BackgroundButtons"});
    // The painting engine's two live textures and two buffers, the size of the egg's pictures.
    constexpr size_t kSide = SaveManager::kTextureSide;
    eng::PixelPool::PrepareAside(kSide * kSide, 4);
    DecodeOnePictureAfterEachFrame();
  }
}

void PrefetchSceneAssetsAfterFrame(int buildIndex) {
  auto id = std::make_shared<int>(-1);
  *id = eng::World::Get().AddSystem(eng::FramePhase::Present, kAfterSwap, [id, buildIndex] {
    eng::World::Get().RemoveSystem(*id);
    PrefetchSceneAssets(buildIndex);
  });
}
