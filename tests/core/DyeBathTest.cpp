// A whole dye through the frame loop: tap a dye colour, the water takes it, at the dip the egg
// is filled (colour and glitter), at the end the colour list re-opens and the navigation shows.
#include <gtest/gtest.h>

#include "core/AnimationEvent.h"
#include "core/Aplikacija.h"
#include "core/CatalogueItems.h"
#include "core/ScrollManager.h"
#include "lists/Scroll.h"
#include "platform/anim/ControllerShapes.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "tests/core/MenuScene.h"
#include "tests/paint/PaintRig.h"
#include "tests/catalogue/CatalogueFixture.h"

namespace eggtest {
namespace {

// Seconds into the dip clip: its event fires at 0.6 and the clip ends at 1.2. The tests' run times
// are built from these two, so a change here moves every "before" and "after" check with it.
constexpr float kDipAt = 0.6f, kDipLength = 1.2f;

// Brush colours: a red, a green, a glitter blue and a half-transparent blue; the dyes are the same list.
const char* kDyeShop = R"(<shop><category name="BrushColor">
  <COLOR id="1" type="normal" red="200" green="0" blue="0" alpha="255"/>
  <COLOR id="2" type="normal" red="0" green="200" blue="0" alpha="255"/>
  <COLOR id="3" type="glitter" red="0" green="0" blue="200" alpha="255"/>
  <COLOR id="4" type="normal" red="0" green="0" blue="200" alpha="128"/>
</category></shop>)";

// Fixture that wires a small scene by hand around the paint rig: bowl, colour list, brush
// indicators and navigation. The pointers it keeps are borrowed; it deletes none of the objects it
// creates.
class DyeBathTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    // The shop has to be written before ReadXMLShopItems below, because the list opened after it
    // shows these four colours.
    WriteShop(kDyeShop);
    rig.Build(32);
    app = rig.app;
    app->farbanje = rig.farbanje;
    app->eggMain = rig.egg;

    eng::World::Get().BeginBuild();
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    app->menuManager = canvas->AddComponent<MenuManager>();

    // The bowl: dip clip with its two events, the water mesh under "Casa/VodaButj".
    serpa = eng::GameObject::Create("Serpa");
    eng::GameObject* casa = eng::GameObject::Create("Casa", serpa);
    water = eng::GameObject::Create("VodaButj", casa)->AddComponent<eng::MeshRenderer>();
    water->sharedMaterial = std::make_shared<eng::Material>();
    auto dip = std::make_shared<eng::AnimationClip>("Dip", kDipLength);
    eng::BowlAnimation bowl;
    bowl.dip = dip;
    bowl.dipEventTime = kDipAt;
    bowl.dipEvent = "JajePotopljeno";
    bowl.endEvent = "SerpaFinished";
    serpa->AddComponent<eng::Animator>()->controller = eng::MakeBowlController(bowl);
    serpa->AddComponent<AnimationEvent>();
    app->serpa = serpa;

    // The colour list panel with its list at "Mask/Scroll".
    eng::GameObject* holder = MakePanel("ScrollColorAll", canvas, "");
    panel = holder->GetComponent<eng::Animator>();
    eng::GameObject* mask = eng::GameObject::Create("Mask", holder);
    mask->AddComponent<eng::RectTransform>()->SetSize({300, 100});
    auto* view = mask->AddComponent<eng::ScrollRect>();
    eng::GameObject* content = eng::GameObject::Create("Scroll", mask);
    view->content = content->AddComponent<eng::RectTransform>();
    content->AddComponent<eng::HorizontalLayoutGroup>();
    // The entry template stays among the list's children, so Item() has to skip it by this exact
    // name.
    eng::GameObject* tmpl = eng::GameObject::Create("ButtonEmpty", content);
    tmpl->AddComponent<eng::RectTransform>()->SetSize({100, 100});
    tmpl->AddComponent<eng::Image>();
    tmpl->AddComponent<eng::Button>();
    for (const char* child : {"ThumbColor", "Glitter", "ThumbPattern"}) eng::GameObject::Create(child, tmpl)->AddComponent<eng::Image>();
    eng::GameObject::Create("Text", tmpl)->AddComponent<eng::Text>();
    scroll = content->AddComponent<Scroll>();
    list = content->AddComponent<ScrollManager>();
    app->scrollColorAllHolder = holder;

    // The brush colour indicators.
    for (auto* field : {&app->colorSelectImage, &app->colorAllStencilImage}) {
      eng::GameObject* ind = eng::GameObject::Create("Indicator", canvas);
      *field = ind->AddComponent<eng::Image>();
      eng::GameObject::Create("Glitter", ind)->AddComponent<eng::Image>();
    }
    // These start hidden, so NavShown() can turn true only through something that happens during
    // the run.
    for (auto* field : {&app->btnNextFromKuvanje, &app->btnHomeFromKuvanje, &app->kuvanjeDecor}) {
      *field = eng::GameObject::Create("Nav", canvas);
      (*field)->SetActive(false);
    }
    eng::World::Get().EndBuild();

    ScrolItemBrushColor::SetBrushColor(Parser::ReadXMLShopItems());  // as the scene's start-up does, a second in
    list->OpenScroll("ColorAll");
    // The list starts open, so that the first test can see the end of the bowl animation close it
    // and open it again.
    panel->SetBool("IsOpen", true);
    Frames(2);
    app->CancelInvoke("AfterStart");  // done above, in place of the controller's own delayed step
  }
  void TearDown() override {
    // Both flags are static and outlive the fixture; left set, a glitter dye would carry over into
    // the next test.
    Farbanje::isGlitter = Farbanje::lastIsGlitter = false;
    CatalogueTest::TearDown();
  }

  // Returns the i-th entry, counted from 0 without the template, or null past the end. The name is
  // tested first, so n grows only on real entries: Item(2) passes over two of them and returns the
  // third, the glitter blue. Look entries up afresh after a refill, which destroys the old ones.
  eng::GameObject* Item(int i) {
    int n = 0;
    for (eng::GameObject* c : scroll->gameObject()->children())
      if (c->name != "ButtonEmpty" && n++ == i) return c;
    return nullptr;
  }
  // Calls the button's click handlers directly, with no pointer event. The index must exist: 0 to
  // 3 with this shop.
  void Tap(int i) { Item(i)->GetComponent<eng::Button>()->onClick.Invoke(); }
  bool EggIs(eng::Color32 colour, eng::Color32 glitter) {
    auto& tex = *rig.farbanje->teksturaFarbe;
    auto& mask = *rig.farbanje->teksturaSljokice;
    for (int y = 0; y < rig.size; ++y)
      for (int x = 0; x < rig.size; ++x)
        if (!(tex.GetPixel32(x, y) == colour) || !(mask.GetPixel32(x, y) == glitter)) return false;
    // Matching pixels are not enough: the egg must also be showing these same two texture objects,
    // not others.
    return rig.egg->GetTexMain() == rig.farbanje->teksturaFarbe && rig.egg->GetTexMaskaSljokice() == rig.farbanje->teksturaSljokice;
  }
  // True only when all three are active, so false means that at least one is still hidden.
  bool NavShown() const {
    return app->btnNextFromKuvanje->activeSelf() && app->btnHomeFromKuvanje->activeSelf() && app->kuvanjeDecor->activeSelf();
  }

  painttest::PaintRig rig;
  Aplikacija* app = nullptr;
  eng::GameObject* serpa = nullptr;
  eng::MeshRenderer* water = nullptr;
  eng::Animator* panel = nullptr;
  Scroll* scroll = nullptr;
  ScrollManager* list = nullptr;
};

TEST_F(DyeBathTest, ADyeRunsFromTapToTheEndOfTheBowlAnimation) {
  const eng::Color32 before = rig.farbanje->teksturaFarbe->GetPixel32(3, 3);
  const eng::Color32 blue{0, 0, 200, 255}, white{255, 255, 255, 255};
  ASSERT_TRUE(Item(2));
  RunFor(0.5f);  // the panel is open
  eng::LogCapture log;
  Tap(2);
  EXPECT_EQ(water->material().GetColor("_Color"), eng::Color(blue)) << "the water shows the dye at once";
  EXPECT_EQ(app->lastColorAll, blue);
  EXPECT_TRUE(Farbanje::isGlitter);
  EXPECT_EQ(log.Count("Button pressed!"), 1);

  // 0.5 s after the tap, 0.1 s short of the dip.
  RunFor(kDipAt - 0.1f);
  EXPECT_EQ(rig.farbanje->teksturaFarbe->GetPixel32(3, 3), before) << "not yet dipped";
  EXPECT_FALSE(NavShown());

  // 0.7 s after the tap: past the dip at 0.6, well before the end at 1.2.
  RunFor(0.2f);
  EXPECT_TRUE(EggIs(blue, white)) << "the dip fills the whole egg, glitter included";
  EXPECT_EQ(rig.farbanje->bojaCetkice, blue);
  EXPECT_TRUE(rig.UndoShown());
  EXPECT_FALSE(NavShown());

  // 1.3 s after the tap, 0.1 s past the end. The closed list can be seen only in the gap before
  // the refresh delay runs out, so a longer run here could miss it.
  RunFor(kDipLength - kDipAt);
  EXPECT_TRUE(NavShown());
  EXPECT_FALSE(panel->GetBool("IsOpen")) << "the open list closes ...";
  // A Ref reads as null once its object is destroyed, which is how the refill shows. It must be
  // taken before the refresh.
  eng::Ref<eng::GameObject> oldItem = Item(0);
  RunFor(GlobalVariables::timeForScrollRefresh + 0.1f);
  EXPECT_TRUE(panel->GetBool("IsOpen")) << "... and opens again";
  EXPECT_FALSE(oldItem) << "the list was refilled";
  ASSERT_TRUE(Item(3));
  EXPECT_FALSE(Item(4));
  EXPECT_TRUE(Item(0)->GetComponent<ScrolItemColorAll>()) << "with the dye colours";

  // A single undo takes back the whole dip.
  rig.farbanje->Undo();
  EXPECT_EQ(rig.farbanje->teksturaFarbe->GetPixel32(3, 3), before);
}

TEST_F(DyeBathTest, ASecondColourBeforeTheDipIsTheOneTheEggTakes) {
  RunFor(0.5f);
  Tap(2);
  RunFor(0.2f);
  Tap(3);
  RunFor(kDipLength + 0.1f);
  // The second dye is plain, so the mask must be empty: neither the first dye's colour nor its
  // glitter may reach the egg.
  EXPECT_TRUE(EggIs({0, 0, 200, 128}, {0, 0, 0, 0}));
}

TEST_F(DyeBathTest, TheBrushMovesOffAColourEqualToTheDye) {
  struct Case {
    const char* what;
    int brush;  // brush colour chosen first (index into the list)
    int dye;
    const char* brushAfter;
  };
  // Brush and dye are list indices from 0, while brushAfter is a shop id from 1. In the second
  // case both are index 0, so the first entry equals the dye too and the brush goes on to id 2. In
  // the last, alpha 255 against 128 makes the colours different, and the brush stays at id 3.
  const std::vector<Case> cases = {
      {"dye equals the brush: the first brush colour", 2, 2, "1"},
      {"dye equals the brush and the first entry: the second", 0, 0, "2"},
      {"dye differs from the brush", 1, 2, "2"},
      {"dye differs in alpha alone", 2, 3, "3"},
  };
  RunFor(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::shared_ptr<ColorID> brush = Parser::GetColorAtIndex("BrushColor", c.brush);
    ScrolItemBrushColor::SetBrushColor(brush);
    Tap(c.dye);
    // Stays empty, and fails the case, if the indicator shows none of the four colours. They all
    // differ, so at most one can match.
    std::string id;
    for (int i = 0; i < 4; ++i)
      if (Parser::GetColorAtIndex("BrushColor", i)->color == app->colorSelectImage->color)
        id = Parser::GetColorAtIndex("BrushColor", i)->idColor;
    EXPECT_EQ(id, c.brushAfter);
    EXPECT_EQ(rig.farbanje->lastBojaCetkice, eng::Color32(app->colorSelectImage->color));
    // Lets this bowl animation end before the next case taps, as all cases share one scene.
    RunFor(kDipLength + 0.1f);
  }
}

TEST_F(DyeBathTest, AGlitterDyeKeepsItsGlitterWhenTheBrushMovesOff) {
  RunFor(0.5f);
  ScrolItemBrushColor::SetBrushColor(Parser::GetColorAtIndex("BrushColor", 2));
  Tap(2);  // the glitter blue, equal to the brush: the brush becomes the plain red
  // The two flags part here: lastIsGlitter follows the brush, now plain, while isGlitter belongs
  // to the dye still waiting for the dip.
  EXPECT_FALSE(Farbanje::lastIsGlitter);
  EXPECT_TRUE(Farbanje::isGlitter);
  RunFor(kDipLength + 0.1f);
  EXPECT_TRUE(EggIs({0, 0, 200, 255}, {255, 255, 255, 255}));
}

// On the dye screen the dip leaves the dye as the paint colour; a dip that ends after the user
// has gone on to a painting screen gives the brush back its own colour and glitter.
TEST_F(DyeBathTest, ADipThatEndsOnAPaintingScreenLeavesTheBrushItsColour) {
  const eng::Color32 red{200, 0, 0, 255}, glitterBlue{0, 0, 200, 255};
  for (bool painting : {false, true}) {
    SCOPED_TRACE(painting ? "the pattern screen is open at the dip" : "still dyeing at the dip");
    RunFor(0.5f);
    // Set again in each round, since the first one ends with the dye as the paint colour.
    ScrolItemBrushColor::SetBrushColor(Parser::GetColorAtIndex("BrushColor", 0));
    Tap(2);
    // Switched after the tap but before any frame runs, so the dip at 0.6 s already finds the new
    // state.
    rig.farbanje->EnablePaint(painting);
    RunFor(kDipLength + 0.1f);
    EXPECT_TRUE(EggIs(glitterBlue, {255, 255, 255, 255}));
    EXPECT_EQ(rig.farbanje->bojaCetkice, painting ? red : glitterBlue);
    EXPECT_EQ(Farbanje::isGlitter, !painting);
  }
}

}  // namespace
}  // namespace eggtest
