// The lists the frame systems walk (cameras, renderers, animators,
// directors) are per world: inside a world's frame each one holds only that
// world's components, whichever world was made or destroyed first.
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/timeline/PlayableDirector.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Engine::World;

// What the lists hold while its world's frame runs.
class ListWitness : public Engine::Behaviour {
  ENGINE_COMPONENT(ListWitness)
 public:
  Engine::Camera* mainCamera = nullptr;
  size_t renderers = 0, animators = 0, directors = 0;
  bool foreign = false;  // saw a component of another world
  void Update() override {
    mainCamera = Engine::Camera::Main();
    renderers = Engine::Renderer2D::All().size();
    animators = Engine::Animator::All().size();
    directors = Engine::PlayableDirector::All().size();
    for (const Engine::Renderer2D* r : Engine::Renderer2D::All()) foreign |= r->GetWorld() != GetWorld();
    for (const Engine::Camera* c : Engine::Camera::AllEnabled()) foreign |= c->GetWorld() != GetWorld();
  }
};

ListWitness* Populate(World& world, int renderers) {
  world.CreateGameObject("Camera")->AddComponent<Engine::Camera>();
  for (int i = 0; i < renderers; ++i) {
    Engine::GameObject* o = world.CreateGameObject("Sprite" + std::to_string(i));
    o->AddComponent<Engine::SpriteRenderer>();
    o->AddComponent<Engine::Animator>();
    o->AddComponent<Engine::PlayableDirector>();
  }
  return world.CreateGameObject("Witness")->AddComponent<ListWitness>();
}

class WorldComponentsTest : public Testing::WorldTest {};

TEST_F(WorldComponentsTest, EachWorldsFrameSeesOnlyItsOwnComponents) {
  struct Case {
    const char* name;
    bool olderDiesFirst;
  };
  for (const Case c : {Case{"the newer world dies first", false}, Case{"the older world dies first", true}}) {
    SCOPED_TRACE(c.name);
    world = std::make_unique<World>();
    auto other = std::make_unique<World>();
    ListWitness* mine = Populate(*world, 2);
    ListWitness* theirs = Populate(*other, 3);
    world->Frame(1.0f / 60.0f);
    other->Frame(1.0f / 60.0f);
    EXPECT_EQ(mine->renderers, 2u);
    EXPECT_EQ(mine->animators, 2u);
    EXPECT_EQ(mine->directors, 2u);
    EXPECT_EQ(theirs->renderers, 3u);
    EXPECT_FALSE(mine->foreign);
    EXPECT_FALSE(theirs->foreign);
    ASSERT_NE(mine->mainCamera, nullptr);
    EXPECT_EQ(mine->mainCamera->GetWorld(), world.get());

    // The survivor keeps its lists; the dead world's components are gone from everywhere.
    std::unique_ptr<World>& survivor = c.olderDiesFirst ? other : world;
    ListWitness* witness = c.olderDiesFirst ? theirs : mine;
    (c.olderDiesFirst ? world : other).reset();
    survivor->Frame(1.0f / 60.0f);
    EXPECT_EQ(witness->renderers, c.olderDiesFirst ? 3u : 2u);
    EXPECT_FALSE(witness->foreign);
    ASSERT_NE(witness->mainCamera, nullptr);
    EXPECT_EQ(witness->mainCamera->GetWorld(), survivor.get());
    EXPECT_EQ(Engine::Camera::Main(), witness->mainCamera) << "outside a frame: the newest live world's";
    if (c.olderDiesFirst) world = std::move(other);
  }
}

}  // namespace
