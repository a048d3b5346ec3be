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
  }
}

void PrefetchSceneAssetsAfterFrame(int buildIndex) {
  // Present systems of order 0 swap the picture in; this one runs after them, once.
  constexpr int kAfterSwap = 1000;
  auto id = std::make_shared<int>(-1);
  *id = eng::World::Get().AddSystem(eng::FramePhase::Present, kAfterSwap, [id, buildIndex] {
    eng::World::Get().RemoveSystem(*id);
    PrefetchSceneAssets(buildIndex);
  });
}
