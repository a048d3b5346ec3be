// The application controller: one per scene, the first app code to run in it. It holds the
// scene's controls that other parts reach through Aplikacija::Instance(), and the commands the
// screens' buttons call. Commands are implemented beside the subsystem they drive
// (Aplikacija*.cpp files); this header is their one declaration.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/graphics/Sprite.h"
#include "platform/math/Color.h"

namespace eng {
class Image;
class Slider;
class Animator;
}  // namespace eng
class MenuManager;
class Farbanje;
class Egg;
class SliderNumber;
class PopUpInfo;
class GrownUpGate;
class Scroll;

class Aplikacija : public eng::ComponentBase<Aplikacija> {
 public:
  Aplikacija();

  // The controller of the current scene; looked up again when the cached one was destroyed.
  static Aplikacija* Instance();

  // ---- fields (wired by the scene unless noted) ----
  eng::Ref<MenuManager> menuManager;         // found on "Canvas" when created
  eng::Ref<eng::Image> soundButton;
  eng::Ref<eng::Image> curentlanguageImage;
  eng::SpritePtr sprtSoundOn, sprtSoundOff;
  std::string rateUrlGooglePlay;
  eng::Ref<eng::GameObject> btnLanguageHolder;
  eng::Ref<eng::GameObject> serpa;
  eng::Ref<eng::GameObject> scrollColorAllHolder;
  eng::Ref<eng::GameObject> btnNextFromKuvanje, btnHomeFromKuvanje, kuvanjeDecor;
  eng::Color32 lastColorAll{};
  eng::Ref<Farbanje> farbanje;               // found on "Farbanje" when created (decorating scene)
  eng::Ref<Egg> eggMain;
  eng::Ref<eng::Image> patternImage;
  eng::Ref<eng::Image> patternImageThumb;
  eng::Ref<eng::Image> stickerImage;
  eng::Ref<eng::Image> colorSelectImage;
  eng::Ref<eng::Image> colorAllStencilImage;
  eng::Ref<eng::GameObject> btnUndoPattern, btnUndoSticker;
  eng::Ref<eng::GameObject> btnRedoPattern, btnRedoSticker;
  eng::Ref<SliderNumber> slideNumEmoticon;
  eng::Ref<eng::Slider> slidePatternV, slidePatternH, slideStickerV, slideStickerH;
  eng::Ref<eng::Animator> animSharePicture;
  eng::Ref<PopUpInfo> popUpInfo;
  eng::Ref<eng::GameObject> popUpLeave;      // "Leave without saving?" (decorating scene)
  eng::Ref<GrownUpGate> grownUpGate;         // asked before anything leaves the app
  std::vector<eng::Ref<Scroll>> listScrollToRefresh;

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void OnLevelWasLoaded(int buildIndex) override;

  // ---- scene flow and global commands ----
  void OpenScena(int ind);
  // Home: to the main menu, asking first when the egg has changed since it was opened or saved.
  void GoHome();
  // No to that question: the question closes and the back key does again what it did before.
  void StayInScene();
  bool HasUnsavedChanges() const;
  // The egg as it is now counts as saved (a save has succeeded).
  void MarkDesignSaved();
  void EnableBtnUndo(bool enabled);
  void EnableBtnRedo(bool enabled);
  void RateApp();
  void Unload();

  // ---- stencil controls and background ----
  void ChangeSizePattern(eng::GameObject* b);
  void ChangeRotationPattern(eng::GameObject* b);
  void ChangeRotationPatternX(eng::GameObject* b);
  void UpdateSlider(eng::GameObject* slide);
  void ChangeBackGround(eng::GameObject* b);
  // A brush-size button: "BrushSmall", "BrushMedium" or "BrushLarge" under the same parent. The
  // painting engine takes the size, and the chosen button shows lit, its siblings dimmed.
  void SetBrushSize(eng::GameObject* button);

  // ---- scene start-up, sound and language ----
  void SetStartSound();
  void SetSound();
  void SetSoundOn();
  void SetSoundOff();
  void SetStartLanguage();
  void SetLanguage(eng::GameObject* button);
  void SetStartSaveLoad();
  void AfterStart();

  // ---- dye bath ----
  void SetColorAll(eng::Color32 col);
  void PotopljenoJaje();
  void SerpaFinishAnima();
  void DifferentColorOnBrush(const eng::Color& colAll);
  // Plays the bowl's face change (a face list item was tapped).
  void ChangeEmoticon();

  // ---- pop-ups and sharing ----
  void ShowPopUpSaved();
  void ShowPopUpNotSaved();  // a save failed: the user hears of it, not only the log
  void ShowSharePicture();

 private:
  // Registers the start, sound, language and pop-up commands for calls by name.
  void ExposeStartCommands();
  static inline eng::Ref<Aplikacija> instance;
  uint64_t savedPaintState_ = 0;  // the paint history's state when opened or last saved
  bool faceChangedSinceSave_ = false;
  std::string escapeBeforeLeave_;
};
