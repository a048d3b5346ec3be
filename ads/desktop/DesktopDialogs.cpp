// The desktop's leave question and shared-picture notice: each an overlay canvas of its own,
// built from the interface sheet's pieces, with the words the program's host gives.
#include "ads/desktop/DesktopDialogs.h"

#include <string>

#include "platform/backend/Application.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ShapeLayout.h"

namespace {

constexpr const char* kQuestionName = "DesktopLeaveQuestion";
constexpr const char* kNoticeName = "DesktopSharedNotice";
constexpr float kNoticeSeconds = 3.0f;
const eng::Color kInk{0.36f, 0.25f, 0.55f, 1};

std::function<DesktopDialogs::Words()>& WordsSource() {
  static std::function<DesktopDialogs::Words()> source;
  return source;
}
std::function<void()>& ClickSource() {
  static std::function<void()> source;
  return source;
}
DesktopDialogs::Words CurrentWords() { return WordsSource() ? WordsSource()() : DesktopDialogs::Words{}; }
void Click() {
  if (ClickSource()) ClickSource()();
}

eng::SpritePtr Piece(const std::string& name) {
  for (const eng::SpritePtr& s : eng::Resources::LoadAll<eng::Sprite>("Texture/Interface"))
    if (s && s->name == name) return s;
  return nullptr;
}

// A child laid out on the reference 1080 x 1920: anchored at (ax, ay) of its parent, centred
// there plus (x, y), of the given size; a size of 0 stretches it over the parent.
eng::GameObject* Node(const char* name, eng::GameObject* parent, eng::Vector2 anchor, eng::Vector2 at,
                      eng::Vector2 size) {
  eng::GameObject* go = eng::GameObject::Create(name, parent);
  go->layer = 5;
  auto* rect = go->AddComponent<eng::RectTransform>();
  if (size.x == 0 && size.y == 0) {
    rect->Stretch();
    return go;
  }
  rect->SetAnchors(anchor, anchor);
  rect->pivot = {0.5f, 0.5f};
  rect->sizeDelta = size;
  rect->SetAnchoredPosition(at);
  return go;
}

eng::Image* Picture(eng::GameObject* go, const char* sprite, eng::Color tint, bool sliced = false) {
  auto* image = go->AddComponent<eng::Image>();
  image->sprite = sprite ? Piece(sprite) : nullptr;
  image->color = tint;
  if (sliced) image->type = eng::ImageType::Sliced;
  return image;
}

eng::Text* Caption(eng::GameObject* parent, const std::string& text, const eng::FontPtr& font, int size,
                   eng::Color colour) {
  eng::GameObject* go = Node("Text", parent, {}, {}, {});
  auto* t = go->AddComponent<eng::Text>();
  t->text = text;
  t->fontSize = size;
  t->minFontSize = size / 2;
  t->bestFit = true;
  t->color = colour;
  t->raycastTarget = false;
  if (font) t->font = font;  // the language's own, where its script needs one
  return t;
}

// An overlay canvas over everything, kept across scene loads (the question may outlive none, the
// notice is wanted on whatever screen the user goes to). It scales as the scene's interface does
// (both scenes scale alike), so a place given in its units keeps clear of the scene's widgets on
// every window shape.
eng::GameObject* Overlay(const char* name, int order) {
  eng::GameObject* go = eng::GameObject::Create(name);
  go->layer = 5;
  go->AddComponent<eng::RectTransform>();
  auto* canvas = go->AddComponent<eng::Canvas>();
  canvas->sortingOrder = order;
  canvas->referenceResolution = {1080, 1920};
  canvas->matchWidthOrHeight = 0.5f;
  eng::GameObject* sceneRoot = eng::GameObject::Find("Canvas");
  if (const eng::Canvas* scene = sceneRoot ? sceneRoot->GetComponent<eng::Canvas>() : nullptr) {
    canvas->referenceResolution = scene->referenceResolution;
    canvas->matchWidthOrHeight = scene->matchWidthOrHeight;
    canvas->minimumSize = scene->minimumSize;
    canvas->landscape = scene->landscape;
  }
  return go;
}

eng::Button* Pill(eng::GameObject* card, const char* name, float x, const char* sprite, const std::string& caption,
                  const eng::FontPtr& font) {
  eng::GameObject* go = Node(name, card, {0.5f, 0}, {x, 130}, {340, 140});
  Picture(go, sprite, eng::Color::white());
  eng::Text* text = Caption(go, caption, font, 46, eng::Color::white());
  text->rectTransform()->SetOffsetMin({24, 8});
  text->rectTransform()->SetOffsetMax({-24, -8});
  return go->AddComponent<eng::Button>();
}

// The notice's own timer: it goes after a few seconds.
class SharedNotice : public eng::ComponentBase<SharedNotice> {
 public:
  void Start() override { StartCoroutine(Close()); }

 private:
  eng::Routine Close() {
    co_await eng::WaitForSeconds{kNoticeSeconds};
    eng::GameObject::Destroy(gameObject());
  }
};

}  // namespace

namespace DesktopDialogs {

void SetHost(std::function<Words()> words, std::function<void()> click) {
  WordsSource() = std::move(words);
  ClickSource() = std::move(click);
}

bool LeaveQuestionOpen() { return eng::GameObject::Find(kQuestionName) != nullptr; }

void ToggleLeaveQuestion() {
  if (eng::GameObject* open = eng::GameObject::Find(kQuestionName)) {
    eng::Log::Info("native: the leave question closes");
    eng::GameObject::Destroy(open);
    return;
  }
  const Words words = CurrentWords();
  eng::Log::Info("native: asks " + words.leaveApp);
  eng::GameObject* root = Overlay(kQuestionName, 900);
  // The dimmed screen takes every tap that misses the card: the menu below waits for the answer.
  Picture(Node("Scrim", root, {}, {}, {}), "White", eng::Color(0.25f, 0.18f, 0.35f, 0.45f))->raycastTarget = true;
  eng::GameObject* card = Node("Card", root, {0.5f, 0.5f}, {0, 0}, {860, 560});
  Picture(card, "Panel", eng::Color::white(), true);
  eng::GameObject* question = Node("Question", card, {0.5f, 1}, {0, -170}, {760, 220});
  Caption(question, words.leaveApp, words.font, 56, kInk);
  eng::Button* no = Pill(card, "ButtonNo", 200, "Button_Pill_Mint", words.no, words.font);
  eng::Button* yes = Pill(card, "ButtonYes", -200, "Button_Pill_Pink", words.yes, words.font);
  eng::Ref<eng::GameObject> self = root;
  no->onClick.AddListener([self] {
    Click();
    eng::Log::Info("native: the leave question is answered no");
    if (self) eng::GameObject::Destroy(self.get());
  });
  yes->onClick.AddListener([] {
    Click();
    eng::Log::Info("native: the leave question is answered yes; the app closes");
    eng::Application::Quit();
  });
}

void ShowSharedNotice() {
  if (eng::GameObject* old = eng::GameObject::Find(kNoticeName)) eng::GameObject::Destroy(old);
  const Words words = CurrentWords();
  eng::Log::Info("native: notice " + words.sharedToPictures);
  eng::GameObject* root = Overlay(kNoticeName, 800);
  eng::GameObject::DontDestroyOnLoad(root);
  // A dark toast at the top, between the top bar's corner buttons, over the step header only: the
  // share card leaves that strip free in both shapes, and once it closes the save-and-share tools
  // along the bottom stay in reach. In landscape the strip is wider.
  eng::GameObject* card = Node("Card", root, {0.5f, 1}, {0, -102}, {680, 160});
  auto* shapes = card->AddComponent<eng::ShapeLayout>();
  shapes->portrait = {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -102}, {680, 160}};
  shapes->landscape = {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -102}, {1100, 160}};
  shapes->Apply(eng::CurrentScreenShape());
  Picture(card, "Panel", eng::Color(0.30f, 0.22f, 0.45f, 0.95f), true)->raycastTarget = false;
  eng::Text* text = Caption(card, words.sharedToPictures, words.font, 46, eng::Color::white());
  // The words keep below the test ad badge along the window's top edge (64 units high).
  text->rectTransform()->SetOffsetMin({36, 14});
  text->rectTransform()->SetOffsetMax({-36, -50});
  root->AddComponent<SharedNotice>();
}

}  // namespace DesktopDialogs
