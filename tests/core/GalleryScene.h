// The gallery as the main menu builds it: a vertical scroll view with its scrollbar, the content
// with ScrollLoad and the entry template (thumbnail with its loading ring and no-thumbnail picture, Load with its caption,
// Delete), and saved designs written into the data folder. Shared by the tests and the benchmark.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "catalogue/Parser.h"
#include "catalogue/SaveItem.h"
#include "core/ScrollItemLoad.h"
#include "core/ScrollLoad.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/Texture2D.h"
#include "platform/storage/Files.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"

namespace eggtest {

struct GalleryScene {
  static constexpr float kItemHeight = 100;
  static constexpr float kViewHeight = 500;  // five entries visible: the scrollbar's size is 5 / count

  eng::GameObject* canvas = nullptr;
  eng::ScrollRect* view = nullptr;
  eng::Scrollbar* bar = nullptr;
  eng::GameObject* content = nullptr;
  ScrollLoad* list = nullptr;

  static eng::GameObject* Ui(const std::string& name, eng::GameObject* parent) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    go->AddComponent<eng::RectTransform>();
    return go;
  }

  static GalleryScene Build() {
    eng::World::Get().BeginBuild();
    GalleryScene s;
    s.canvas = Ui("Canvas", nullptr);
    s.canvas->AddComponent<eng::Canvas>();
    eng::GameObject* viewObject = Ui("ScrollHolder", s.canvas);
    viewObject->GetComponent<eng::RectTransform>()->SetSize({600, kViewHeight});
    s.view = viewObject->AddComponent<eng::ScrollRect>();
    s.view->horizontal = false;
    s.view->vertical = true;
    s.view->movementType = eng::MovementType::Clamped;
    s.view->viewport = viewObject->GetComponent<eng::RectTransform>();
    s.content = Ui("Scroll", viewObject);
    auto* contentRect = s.content->GetComponent<eng::RectTransform>();
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->pivot = {0.5f, 1};
    contentRect->SetOffsetMin({0, 0});
    contentRect->SetOffsetMax({0, 0});
    s.view->content = contentRect;
    s.bar = Ui("Scrollbar Vertical", s.canvas)->AddComponent<eng::Scrollbar>();
    s.bar->direction = eng::ScrollbarDirection::BottomToTop;
    s.view->verticalScrollbar = s.bar;

    eng::GameObject* t = Ui("ButtonEmpty", s.content);
    auto* tRect = t->GetComponent<eng::RectTransform>();
    tRect->SetAnchors({0, 1}, {1, 1});
    tRect->pivot = {0.5f, 1};
    tRect->SetOffsetMin({0, -kItemHeight});
    tRect->SetOffsetMax({0, 0});
    t->AddComponent<eng::Image>();
    eng::GameObject* images = Ui("Images", t);
    Ui("Image", images)->AddComponent<eng::Image>()->color = eng::Color::black();
    eng::GameObject* loading = Ui("Loading", images);
    loading->AddComponent<eng::Image>();
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->AddState("Idle");
    controller->AddState(ScrollItemLoad::kLoadingAnimation, std::make_shared<eng::AnimationClip>(ScrollItemLoad::kLoadingAnimation, 1.0f, true));
    controller->defaultState = "Idle";
    loading->AddComponent<eng::Animator>()->controller = controller;
    loading->SetActive(false);
    eng::GameObject* none = Ui("NoThumbnail", images);
    none->AddComponent<eng::Image>();
    none->SetActive(false);
    eng::GameObject* load = Ui("Load", t);
    load->AddComponent<eng::Image>();
    load->AddComponent<eng::Button>();
    Ui("Text", load)->AddComponent<eng::Text>()->text = "Load";
    eng::GameObject* del = Ui("Delete", t);
    del->AddComponent<eng::Image>();
    del->AddComponent<eng::Button>();

    s.list = s.content->AddComponent<ScrollLoad>();
    eng::World::Get().EndBuild();
    return s;
  }

  // Every entry in list order: its built item, or null for an entry far from the window.
  std::vector<ScrollItemLoad*> Items() const {
    std::vector<ScrollItemLoad*> out;
    for (int k = 0; k < list->EntryCount(); ++k) out.push_back(list->ItemAt(k));
    return out;
  }
  // The shown items in child order (the template and the pool's hidden spares left out).
  std::vector<ScrollItemLoad*> Built() const {
    std::vector<ScrollItemLoad*> out;
    for (eng::GameObject* c : content->children())
      if (auto* item = c->GetComponent<ScrollItemLoad>(); item && c->activeSelf()) out.push_back(item);
    return out;
  }
  // '1' for an entry showing its thumbnail, 'L' loading, '0' black (or not built).
  std::string Thumbs() const {
    std::string s;
    for (ScrollItemLoad* item : Items()) s += item && item->showsThumbnail() ? '1' : item && item->isLoading() ? 'L' : '0';
    return s;
  }
};

// The colour design n's thumbnail is painted in.
inline eng::Color32 ThumbColour(int n) {
  return {static_cast<uint8_t>(40 + n % 200), static_cast<uint8_t>(n / 200 % 256), 200, 255};
}

// Writes the four files of design n (a w x h thumbnail in its colour) and returns its entry.
inline SaveItemPtr WriteDesign(int n, int w = 8, int h = 6) {
  const std::string dir = eng::DataFolder::Get();
  eng::Files::CreateDirectories(dir + "/Save/XML");
  eng::Texture2D thumb(w, h, eng::TextureFormat::RGB24);
  thumb.SetPixels32(std::vector<eng::Color32>(static_cast<size_t>(w) * h, ThumbColour(n)));
  std::vector<uint8_t> png = thumb.EncodeToPNG();
  eng::Files::WriteBytes(SavePaths::ThumbFile(n), png.data(), png.size());
  eng::Files::WriteText(SavePaths::DesignFile(n), "<egg><Emoticon id=\"Emoticon_1000\" materialTextura=\"Emoticons\"/></egg>");
  eng::Files::WriteText(SavePaths::MainTexFile(n), "main texture stand-in");
  eng::Files::WriteText(SavePaths::MaskFile(n), "glitter mask stand-in");
  return std::make_shared<SaveItem>(n, eng::DateTime{2026, 4, 5, 10, 30, 0});
}

// count designs numbered first.. written and put in the index, newest (highest number) first.
inline void WriteGallery(int count, int first = 2) {
  Parser::listSaveItem.clear();
  for (int i = 0; i < count; ++i) Parser::listSaveItem.insert(Parser::listSaveItem.begin(), WriteDesign(first + i));
  Parser::SaveXMLsavedDesign();
}

}  // namespace eggtest
