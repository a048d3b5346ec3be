// Builds each scene headless and checks the contract between the code and its scenes: the
// objects the code finds by name or path, the controller's wired fields, the buttons' ad tags,
// and that every wired listener and animation event reaches an operation of that name.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/Aplikacija.h"
#include "core/EscapeButton.h"
#include "core/GlobalVariables.h"
#include "core/MenuManager.h"
#include "paint/Farbanje.h"
#include "platform/anim/Animator.h"
#include "platform/graphics/PicturePrefetch.h"
#include "platform/resources/Resources.h"
#include "platform/scene3d/Collider.h"
#include "platform/scene3d/MeshRenderer.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "scenes/Scenes.h"
#include "tests/support/EngineFixture.h"

namespace {

// A path from a root object; inactive objects below the root count.
eng::GameObject* At(const std::string& path) {
  const size_t slash = path.find('/');
  eng::GameObject* root = eng::GameObject::Find(path.substr(0, slash));
  if (!root || slash == std::string::npos) return root;
  return root->FindChild(path.substr(slash + 1));
}

std::vector<std::string> Missing(const std::vector<std::string>& paths) {
  std::vector<std::string> out;
  for (const auto& p : paths)
    if (!At(p)) out.push_back(p);
  return out;
}

bool Reaches(eng::GameObject* target, const std::string& method) {
  if (method == "SetActive") return true;
  for (auto& c : target->components())
    if (c->IsAlive() && c->HasMethod(method)) return true;
  return false;
}

template <class Event>
void CollectUnreached(const Event& ev, eng::GameObject* owner, std::set<std::string>& out) {
  for (int i = 0; i < ev.GetPersistentEventCount(); ++i) {
    const eng::PersistentCall& c = ev.GetPersistentCall(i);
    eng::GameObject* target = c.target ? c.target->gameObject() : c.targetObject.get();
    if (!target) out.insert(owner->Path() + " -> (no target)." + c.method);
    else if (!Reaches(target, c.method)) out.insert(target->name + "." + c.method);
  }
}

// Every wired click, value change and animation event whose receiver has no such operation,
// as "Object.Method".
std::set<std::string> UnreachedWiring() {
  std::set<std::string> out;
  for (auto* b : eng::GameObject::FindObjectsOfType<eng::Button>(true)) CollectUnreached(b->onClick, b->gameObject(), out);
  for (auto* s : eng::GameObject::FindObjectsOfType<eng::Slider>(true))
    CollectUnreached(s->onValueChanged, s->gameObject(), out);
  for (auto* a : eng::GameObject::FindObjectsOfType<eng::Animator>(true)) {
    if (!a->controller) continue;
    for (const auto& state : a->controller->states)
      if (state.clip)
        for (const auto& e : state.clip->events)
          if (!Reaches(a->gameObject(), e.functionName)) out.insert(a->gameObject()->name + "." + e.functionName);
  }
  return out;
}


class SceneContract : public eggtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterScenes();
  }
  void Load(int index) {
    GlobalVariables::isFirstSceneLoaded = true;
    eng::World::Get().LoadSceneNow(index);
  }
};

TEST_F(SceneContract, MainMenuHasEveryObjectTheCodeFinds) {
  Load(0);
  std::vector<std::string> paths = {
      "Camera", "Canvas", "Aplikacija", "LanguageManager", "EventSystem", "DravikCMS",
      "SoundManager/Money", "SoundManager/Click_Interface", "SoundManager/Click_Next",
      "Canvas/MainMenu/ButtonPlay", "Canvas/MainMenu/ButtonLoad/Text", "Canvas/MainMenu/ButtonOptions",
      "Canvas/MainMenu/ButtonPrivacy", "Canvas/Options/Card/SoundButton", "Canvas/Options/Card/ButtonRate/Text",
      "Canvas/Load/ScrollHolder/Mask/Scroll/ButtonEmpty/Images/Image",
      "Canvas/Load/ScrollHolder/Mask/Scroll/ButtonEmpty/Images/Loading",
      "Canvas/Load/ScrollHolder/Mask/Scroll/ButtonEmpty/Load/Text",
      "Canvas/Load/ScrollHolder/Mask/Scroll/ButtonEmpty/Delete", "Canvas/Load/ButtonExit/Text",
      "Canvas/PopUpYesNo/Card/BtnYes/Text", "Canvas/PopUpYesNo/Card/BtnNo/Text", "Canvas/PrivacyPolicy/Content",
  };
  EXPECT_EQ(Missing(paths), std::vector<std::string>{});

  // One badge per language file, named by its code; the controller knows the holder.
  Aplikacija* app = Aplikacija::Instance();
  ASSERT_NE(app, nullptr);
  ASSERT_TRUE(app->btnLanguageHolder);
  EXPECT_EQ(app->btnLanguageHolder->childCount(), 15);
  for (eng::GameObject* badge : app->btnLanguageHolder->children()) {
    EXPECT_TRUE(eng::Resources::LoadText("XML/Language/Language" + badge->name)) << badge->name;
    EXPECT_NE(badge->GetComponent<eng::Button>(), nullptr) << badge->name;
  }
  EXPECT_TRUE(app->soundButton && app->curentlanguageImage && app->sprtSoundOn && app->sprtSoundOff);
  EXPECT_NE(app->sprtSoundOn, app->sprtSoundOff);

  auto* esc = At("Aplikacija")->GetComponent<EscapeButton>();
  ASSERT_NE(esc, nullptr);
  EXPECT_TRUE(esc->btnLoadExit && esc->btnOptionsExit && esc->btnPopUpDeleteNo && esc->load);
  EXPECT_EQ(At("Canvas/Load/ButtonExit")->tag, "Back");
  EXPECT_EQ(At("Canvas/MainMenu/ButtonPlay")->tag, "Next");
}

TEST_F(SceneContract, DecoratingSceneHasEveryObjectTheCodeFinds) {
  Load(1);
  std::vector<std::string> paths = {
      "Camera", "Main Camera", "Canvas", "Farbanje", "Serpa/Casa/VodaButj", "EggHolder/Jaje/Egg",
      "EggHolder/Stencil/Egg", "Background", "DravikCMS", "SoundManager/Money",
      "Canvas/KuvanjeMenu/ScrolHolderAllColor/Mask/Scroll",
      "Canvas/PatternMenu/Tools/ToolRow/PatternScale/Text", "Canvas/PatternMenu/Tools/ToolRow/PatternRotation",
      "Canvas/PatternMenu/Tools/ToolRow/PatternRotationX", "Canvas/StickerMenu/Tools/ToolRow/StickerScale/Text",
      "Canvas/PopUpInfo", "Canvas/SharePicture/Card/ImageShare",
  };
  for (const char* item : {"ThumbColor", "Glitter", "ThumbPattern", "ThumbPattern126", "NoneTex", "Text"})
    paths.push_back(std::string("Canvas/KuvanjeMenu/ScrolHolderAllColor/Mask/Scroll/ButtonEmpty/") + item);
  for (int i = 0; i < 8; ++i) {
    paths.push_back("Canvas/PatternMenu/Horizontal/" + std::to_string(i));
    paths.push_back("Canvas/StickerMenu/Tools/SliderNumEmoticon/Fill Area/Panel/Image_" + std::to_string(i + 1));
  }
  EXPECT_EQ(Missing(paths), std::vector<std::string>{});

  // Each background button is named like a picture under Texture/Backgrounds/.
  eng::GameObject* backgrounds = At("Canvas/SaveShareMenu/Tools/Backgrounds");
  ASSERT_NE(backgrounds, nullptr);
  EXPECT_GE(backgrounds->childCount(), 5);
  for (eng::GameObject* b : backgrounds->children())
    EXPECT_TRUE(eng::Resources::Load<eng::Texture2D>("Texture/Backgrounds/" + b->name)) << b->name;

  // The egg: rays hit it on layer 8 only, and its material has the three slots.
  eng::GameObject* egg = At("EggHolder/Jaje/Egg");
  EXPECT_EQ(egg->layer, 8);
  EXPECT_NE(egg->GetComponent<eng::MeshCollider>(), nullptr);
  auto* mat = egg->GetComponent<eng::MeshRenderer>()->sharedMaterial.get();
  for (const char* slot : {"_MainTex", "_Maskazasljokice", "_EmoTex"}) EXPECT_TRUE(mat->HasTexture(slot)) << slot;

  Aplikacija* app = Aplikacija::Instance();
  ASSERT_NE(app, nullptr);
  EXPECT_TRUE(app->farbanje && app->menuManager && app->eggMain && app->serpa && app->scrollColorAllHolder);
  EXPECT_TRUE(app->btnNextFromKuvanje && app->btnHomeFromKuvanje && app->kuvanjeDecor);
  EXPECT_TRUE(app->patternImage && app->patternImageThumb && app->stickerImage);
  EXPECT_TRUE(app->colorSelectImage && app->colorAllStencilImage && app->btnUndoPattern && app->btnUndoSticker);
  EXPECT_TRUE(app->slideNumEmoticon && app->slidePatternV && app->slidePatternH && app->slideStickerV && app->slideStickerH);
  EXPECT_TRUE(app->animSharePicture);
  EXPECT_EQ(app->listScrollToRefresh.size(), 2u);
  EXPECT_TRUE(app->colorSelectImage->gameObject()->FindChild("Glitter"));
  EXPECT_TRUE(app->colorAllStencilImage->gameObject()->FindChild("Glitter"));
  EXPECT_TRUE(app->farbanje->kamera && app->farbanje->teksturaFarbeStart && app->farbanje->teksturaSljokiceStart);
  EXPECT_TRUE(app->farbanje->testSprite);

  auto* esc = At("Aplikacija")->GetComponent<EscapeButton>();
  ASSERT_NE(esc, nullptr);
  EXPECT_TRUE(esc->btnBackToMainMenu && esc->btnBackToKuvanje && esc->btnBackToPattern && esc->btnBackToSticker &&
              esc->btnBackToEmoticon && esc->btnSharePictureExit);

  // Buttons tagged with the ad action of what they do.
  struct Tagged {
    const char* path;
    const char* tag;
  };
  for (const Tagged& t : {Tagged{"Canvas/KuvanjeMenu/TopBar/ButtonNext", "Next"},
                          Tagged{"Canvas/PatternMenu/TopBar/ButtonNext", "Next"},
                          Tagged{"Canvas/PatternMenu/TopBar/ButtonBackToKuvanje", "Back"},
                          Tagged{"Canvas/StickerMenu/TopBar/ButtonBackToPattern", "Back"},
                          // A save's ad comes as its alert closes, a share's once the picture is shared.
                          Tagged{"Canvas/SaveShareMenu/Tools/ButtonSave", "Untagged"},
                          Tagged{"Canvas/SharePicture/Card/ButtonShareTo", "Untagged"},
                          Tagged{"Canvas/SaveShareMenu/Tools/ButtonShare", "Untagged"}}) {
    eng::GameObject* go = At(t.path);
    ASSERT_NE(go, nullptr) << t.path;
    EXPECT_EQ(go->tag, t.tag) << t.path;
  }
}

TEST_F(SceneContract, EveryWiredListenerReachesAnOperation) {
  for (int scene : {0, 1}) {
    Load(scene);
    EXPECT_EQ(UnreachedWiring(), std::set<std::string>{}) << "scene " << scene;
    eng::World::Get().Reset();
  }
}

// The dye list is where the start-up opens the dye colours; the screens start as the code
// expects: only the dyeing screen (or the main menu) is shown, the pop-ups are hidden.
TEST_F(SceneContract, OnlyTheStartingPanelIsShownAfterTheFirstFrames) {
  struct Case {
    int scene;
    const char* shown;
    std::vector<const char*> hidden;
  };
  for (const Case& c : {Case{0, "Canvas/MainMenu", {"Canvas/Load", "Canvas/Options", "Canvas/PopUpYesNo"}},
                        Case{1, "Canvas/KuvanjeMenu",
                             {"Canvas/PatternMenu", "Canvas/StickerMenu", "Canvas/EmoticonMenu", "Canvas/SaveShareMenu",
                              "Canvas/PopUpInfo", "Canvas/SharePicture"}}}) {
    Load(c.scene);
    Frames(30);
    eng::GameObject* shown = At(c.shown);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->activeInHierarchy()) << c.shown;
    for (const char* h : c.hidden) {
      eng::GameObject* go = At(h);
      ASSERT_NE(go, nullptr) << h;
      EXPECT_FALSE(go->activeSelf()) << h;
    }
    eng::World::Get().Reset();
  }
}

// The decorating scene's pictures decode on helpers only once the menu's first frame has been
// presented (they would take the cores that frame is drawn with), and that scene takes them.
TEST_F(SceneContract, MainMenuDecodesTheDecoratingPicturesAfterItsFirstFrame) {
  eng::Resources::UnloadUnusedAssets();  // pictures an earlier test left loaded are not decoded again
  const size_t before = eng::PicturePrefetch::Pending();
  Load(0);
  EXPECT_EQ(eng::PicturePrefetch::Pending(), before) << "nothing of the next scene decodes while the menu is built";
  Frames(1);
  const size_t ahead = eng::PicturePrefetch::Pending();
  EXPECT_GT(ahead, before);
  Frames(1);
  EXPECT_EQ(eng::PicturePrefetch::Pending(), ahead) << "asked for once";
  eng::World::Get().Reset();
  Load(1);
  EXPECT_LT(eng::PicturePrefetch::Pending(), ahead) << "the decorating scene takes the pictures decoded for it";
}

}  // namespace
