// ScrollItemLoad: one entry of the saved-design gallery. Shows the design's thumbnail (loaded
// from its PNG only while the entry is near the visible window, at most two loads at once across
// the app), opens the design in the decorating scene, and deletes it after the yes/no question.
//
// Item layout: "Images" holding "Image" (the thumbnail), "Loading" (the indicator, with the
// animation state "Loading0-360") and "NoThumbnail" (shown when the thumbnail cannot be loaded);
// "Load" (button, caption "Text"); "Delete" (button).
#pragma once
#include <any>
#include <string>

#include "catalogue/SaveItem.h"
#include "lists/ScrollItem.h"
#include "platform/graphics/Sprite.h"
#include "platform/text/Font.h"

class ScrollLoad;

namespace eng {
class Image;
class Text;
}  // namespace eng

class ScrollItemLoad : public eng::ComponentBase<ScrollItemLoad, ScrollItem<SaveItem>> {
 public:
  static constexpr const char* kKind = "ScrollItemLoad";
  static constexpr const char* kLoadingAnimation = "Loading0-360";

  ScrollItemLoad();

  void Start() override;
  void OnDestroy() override;

  // Logs "SetDataLoadSave", stores the entry (a SaveItemPtr in the any) and sets up at once.
  void SetData(const std::any& record) override;
  // The same without the log lines: a recycled item taking an entry the list has announced
  // already (once per entry and opening, as if every entry had its own item).
  void TakeEntry(const SaveItemPtr& save);
  // Opens the design in the decorating scene.
  void OnClick() override;
  // The Load caption in the current language, with the language's font for its own font.
  void OnLanguageChange() override;
  void RefreshOrientationThumb() override {}

  // The Delete button's added action: this entry is the one the confirmation deletes.
  void OnDelete();
  // The confirmation's yes: removes the design's four files and its index entry, then the entry.
  void DeleteItemData();
  // Starts loading the thumbnail unless it is shown or already loading.
  void RefreshItem();
  // Black, no picture; a running load ends (giving back its slot).
  void ClearItemTexture();
  // The entry shows nothing and holds no record (a spare of the list's pool).
  void Release();
  // The thumbnail of this record is known not to load: the no-thumbnail picture, and no fetch.
  void MarkThumbFailed();
  // Removes the entry from the list and destroys it.
  void clearItem();
  void StartLoadingAnimation();
  void StopLoadingAnimation();
  // Loads one thumbnail over several frames. Only "file://" addresses are fetched; a bare path is
  // taken as one.
  eng::Routine DownloadImage(std::string urlThumb);

  // The thumbnail file of the entry's design; "" when the entry has none or its number is invalid.
  std::string ThumbPath() const;
  bool showsThumbnail() const { return tex != nullptr && tex->IsAlive(); }
  bool isLoading() const { return static_cast<bool>(download); }

 private:
  void SetUp();
  eng::Image* ThumbImage() const;
  eng::Text* LoadCaption() const;
  void DestroyTexture();
  void EndDownload();
  void ShowNoThumbnail(bool show);
  ScrollLoad* List() const;

  eng::Ref<eng::GameObject> loading;
  eng::Ref<eng::GameObject> noThumbnail;
  std::string failedThumb;  // the thumbnail whose load failed for the current record
  bool isDirty = false;
  eng::TexturePtr tex;
  eng::SpritePtr thumbSprite;
  eng::FontPtr captionFontStart;  // the caption's font before any language change
  bool setUp = false;
  eng::Coroutine download;
};
