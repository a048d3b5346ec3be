// A gallery entry: its set-up, the thumbnail load with the app-wide limit of two, opening the
// design, and deleting its files and index entry.
#include "core/ScrollItemLoad.h"

#include "catalogue/Parser.h"
#include "catalogue/SaveManager.h"
#include "core/Aplikacija.h"
#include "core/GlobalVariables.h"
#include "core/ScrollLoad.h"
#include "localisation/LanguageManager.h"
#include "platform/anim/Animator.h"
#include "platform/graphics/TextureFetch.h"
#include "platform/storage/FileWriter.h"
#include "platform/storage/Files.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace {

constexpr int kDecoratingScene = 1;

// One of the app's thumbnail load slots, held for as long as this lives. However a load ends -
// finished, failed, stopped, or its entry destroyed with it - the slot is given back once.
class ThumbSlot {
 public:
  ThumbSlot() { ++GlobalVariables::semafor; }
  ~ThumbSlot() { --GlobalVariables::semafor; }
  ThumbSlot(const ThumbSlot&) = delete;
  ThumbSlot& operator=(const ThumbSlot&) = delete;
};

std::string DesignNumber(const SaveItemPtr& save) { return save ? std::to_string(save->indexName) : "none"; }

}  // namespace

ScrollItemLoad::ScrollItemLoad() {
  RegisterReferences(&ScrollItemLoad::loading, &ScrollItemLoad::noThumbnail);
  Expose("OnDelete", &ScrollItemLoad::OnDelete);
  Expose("DeleteItemData", &ScrollItemLoad::DeleteItemData);
  Expose("RefreshItem", &ScrollItemLoad::RefreshItem);
  Expose("ClearItemTexture", &ScrollItemLoad::ClearItemTexture);
}

void ScrollItemLoad::Start() { SetUp(); }

void ScrollItemLoad::SetUp() {
  if (setUp) return;
  setUp = true;
  loading = gameObject()->FindChild("Images/Loading");
  noThumbnail = gameObject()->FindChild("Images/NoThumbnail");
  eng::GameObject* load = gameObject()->FindChild("Load");
  ButtonSetup(load ? load->GetComponent<eng::Button>() : nullptr);
  button = load ? load->GetComponent<eng::Button>() : nullptr;
  if (eng::Text* caption = LoadCaption()) captionFontStart = caption->font;
  eng::GameObject* del = gameObject()->FindChild("Delete");
  if (auto* delButton = del ? del->GetComponent<eng::Button>() : nullptr) {
    // Added beside the actions the screen configured (they open the yes/no question).
    eng::Ref<ScrollItemLoad> self(this);
    delButton->onClick.AddListener([self] {
      if (self) self->OnDelete();
    });
  } else {
    eng::Log::Error("Stavka galerije nema dugme Delete: " + gameObject()->name);
  }
}

void ScrollItemLoad::SetData(const std::any& record) {
  eng::Log::Info("SetDataLoadSave");
  const auto* save = std::any_cast<SaveItemPtr>(&record);
  if (!save) {
    eng::Log::Error("SetData: pogresna vrsta podatka za " + gameObject()->name);
    return;
  }
  TakeEntry(*save);
  eng::Log::Info("SaveItem " + DesignNumber(data));
}

void ScrollItemLoad::TakeEntry(const SaveItemPtr& save) {
  data = save;
  failedThumb.clear();  // a new record may have its thumbnail (or it may be there by now)
  ShowNoThumbnail(false);
  SetUp();
}

eng::Image* ScrollItemLoad::ThumbImage() const {
  eng::GameObject* image = gameObject()->FindChild("Images/Image");
  return image ? image->GetComponent<eng::Image>() : nullptr;
}

eng::Text* ScrollItemLoad::LoadCaption() const {
  eng::GameObject* text = gameObject()->FindChild("Load/Text");
  return text ? text->GetComponent<eng::Text>() : nullptr;
}

void ScrollItemLoad::OnClick() {
  eng::Log::Info("Klikno na Load " + DesignNumber(data));
  if (!data) return;
  SaveManager::LoadDesign(data);
  if (Aplikacija* app = Aplikacija::Instance()) app->OpenScena(kDecoratingScene);
  else eng::SceneManager::LoadScene(kDecoratingScene);
}

void ScrollItemLoad::OnLanguageChange() {
  eng::Text* caption = LoadCaption();
  if (!caption) return;
  caption->text = LanguageManager::loadItem;
  // The caption's own font, not the one the last language gave it: back from a language with
  // a special font, the caption gets its own font again.
  if (LanguageManager* manager = LanguageManager::Instance()) caption->font = manager->GetFont(captionFontStart);
}

void ScrollItemLoad::OnDelete() {
  eng::Log::Info("Button OnDelete!");
  GlobalVariables::scrollLoadForDelete = this;
}

std::string ScrollItemLoad::ThumbPath() const {
  if (!data || !SavePaths::IsValidDesignNumber(data->indexName)) return {};
  return SavePaths::ThumbFile(data->indexName);
}

void ScrollItemLoad::RefreshItem() {
  if (showsThumbnail() || isLoading() || !data) return;
  const std::string path = ThumbPath();
  // A thumbnail that could not be loaded is not asked for again until the entry gets its record
  // anew: the list asks on every scroll, and a missing file stays missing.
  if (!path.empty() && path == failedThumb) return;
  if (path.empty()) {
    eng::Log::Error("Neispravan broj dizajna za sliku: " + DesignNumber(data));
    return;
  }
  download = StartCoroutine(DownloadImage(path));
}

void ScrollItemLoad::EndDownload() {
  if (download) StopCoroutine(download);
  download = {};
}

void ScrollItemLoad::DestroyTexture() {
  thumbSprite.reset();
  if (tex) tex->Destroy();
  tex.reset();
}

void ScrollItemLoad::ClearItemTexture() {
  EndDownload();
  StopLoadingAnimation();
  if (eng::Image* image = ThumbImage()) {
    image->sprite = nullptr;
    image->color = eng::Color::black();
  }
  DestroyTexture();
}

void ScrollItemLoad::StartLoadingAnimation() {
  if (!loading) return;
  loading->SetActive(true);
  if (auto* anim = loading->GetComponent<eng::Animator>()) anim->Play(kLoadingAnimation);
}

void ScrollItemLoad::Release() {
  ClearItemTexture();
  data.reset();
  failedThumb.clear();
  ShowNoThumbnail(false);
}

void ScrollItemLoad::MarkThumbFailed() {
  failedThumb = ThumbPath();
  ShowNoThumbnail(true);
}

ScrollLoad* ScrollItemLoad::List() const {
  eng::GameObject* parent = gameObject()->parent();
  return parent ? parent->GetComponent<ScrollLoad>() : nullptr;
}

void ScrollItemLoad::ShowNoThumbnail(bool show) {
  if (noThumbnail) noThumbnail->SetActive(show);
}

void ScrollItemLoad::StopLoadingAnimation() {
  // Hiding the indicator puts its animator back to its resting state.
  if (loading) loading->SetActive(false);
}

eng::Routine ScrollItemLoad::DownloadImage(std::string urlThumb) {
  struct Done {
    eng::Ref<ScrollItemLoad> self;
    ~Done() {
      if (self) self->download = {};
    }
  } done{this};
  StartLoadingAnimation();
  co_await eng::WaitForEndOfFrame{};

  while (GlobalVariables::semafor > GlobalVariables::semaforLimit) {
    if (urlThumb != ThumbPath()) {  // the entry now shows another design, or none
      StopLoadingAnimation();
      co_return;
    }
    co_await eng::WaitForEndOfFrame{};
  }
  ThumbSlot slot;
  isDirty = false;

  const std::string address = urlThumb.find("://") != std::string::npos ? urlThumb : "file://" + urlThumb;
  eng::TextureFetchPtr fetch = eng::TextureFetch::Start(address);
  // (A loop rather than WaitUntil: g++ 12 mishandles a capturing lambda in a co_await operand.)
  while (!fetch->isDone) co_await eng::NextFrame{};
  if (!fetch->error.empty()) {
    eng::Log::Error("--------------------------- " + fetch->error);
    failedThumb = urlThumb;
    if (ScrollLoad* list = List()) list->NoteThumbFailed(data);
    StopLoadingAnimation();
    ShowNoThumbnail(true);
    co_return;
  }
  DestroyTexture();
  tex = fetch->texture;
  fetch.reset();
  co_await eng::WaitForEndOfFrame{};

  if (isDirty) {
    eng::Log::Info("Thumb is dirty!!!");
  } else if (tex) {
    // The thumbnail's centred square, pivot at the lower-left corner.
    const int w = tex->width(), h = tex->height();
    thumbSprite = eng::Sprite::Create(tex, {static_cast<float>((w - h) / 2), 0, static_cast<float>(h), static_cast<float>(h)},
                                      {0, 0}, tex->name);
    if (eng::Image* image = ThumbImage()) {
      image->sprite = thumbSprite;
      image->color = eng::Color::white();
    }
    co_await eng::WaitForEndOfFrame{};
  }
  StopLoadingAnimation();
}

void ScrollItemLoad::DeleteItemData() {
  if (!data) {
    eng::Log::Error("DeleteItemData: stavka nema dizajn");
    return;
  }
  const int n = data->indexName;
  // The index goes first: a run killed half way leaves files nobody lists (the deletion's marker
  // makes the next start remove them), never a listed design without its files. When the index cannot be
  // written the design stays whole and is listed again.
  eng::Log::Info("Deleting design " + std::to_string(n));
  // Built from the checked number only: an entry's number can never name a file elsewhere.
  std::vector<std::string> files;
  for (const std::string& path : {SavePaths::ThumbFile(n), SavePaths::DesignFile(n), SavePaths::MainTexFile(n), SavePaths::MaskFile(n)})
    if (!path.empty()) files.push_back(path);
  ScrollLoad* list = List();
  // The file writer writes and removes while the frames go on; the entry leaves the gallery now.
  // Should the index keep it (a full disk), it comes back into the list and the gallery a frame
  // later, whole.
  eng::Ref<ScrollLoad> gallery(list);
  const bool listed = Parser::DeleteSaveItemXMLLater(data, files, [gallery] {
    if (gallery && gallery->gameObject()->activeInHierarchy()) gallery->OpenScroll();
  });
  // An entry the index no longer lists (logged): its files go all the same.
  if (!listed) {
    eng::FileWriter::Submit([files = std::move(files)] {
      Parser::DeleteDesignFiles(files);
      return true;
    });
  }
  if (list) list->Invoke("OnScrolling", 0.5f);
  clearItem();
  if (list) list->StackItems();
}

void ScrollItemLoad::clearItem() {
  if (ScrollLoad* list = List()) list->RemoveEntry(this);
  isDirty = true;
  data.reset();
  EndDownload();
  // Out of the list at once and not drawn for the rest of the frame (destruction comes at its end).
  gameObject()->SetActive(false);
  gameObject()->SetParent(nullptr);
  DestroyTexture();
  eng::GameObject::Destroy(gameObject());
}

void ScrollItemLoad::OnDestroy() { DestroyTexture(); }
