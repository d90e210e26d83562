// The world's service table as the game uses it: every persistent manager
// registers itself and a second one destroys itself, a destroyed manager
// leaves the table, scene-level services hand over across a scene change
// while the persistent ones stay, and two worlds never see each other's.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIInput.h"
#include "game/save/SaveManager.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/easing/EasingManager.h"
#include "game/services/input/InputManager.h"
#include "game/services/localization/LocalizationManager.h"
#include "game/services/pool/PoolsManager.h"
#include "game/services/vibration/VibrationManager.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Brannoch::Audio::AudioManager;
using Brannoch::Easing::EasingManager;
using Brannoch::Input::InputManager;
using Brannoch::Pool::PoolsManager;
using Brannoch::Save::SaveManager;
using Brannoch::Vibration::VibrationManager;
using Engine::UI::EventSystem;

// The data path, the preference store and the audio engine are set through static calls, so they
// outlast a single test; the constructor sets them and the destructor puts them back. The members
// are public because the lambdas built in a derived fixture call MakeService through a plain
// WorldServicesTest reference, which protected access would refuse.
class WorldServicesTest : public Testing::WorldTest {
 public:
  WorldServicesTest() {
    Engine::Storage::SetPersistentDataPath(dir.Path());
    Engine::PreferenceStore::ResetDefault();
    Engine::AudioEngine::Install(Engine::AudioBackend::Null);
    world->SetContentRoot(BRANNOCH_CONTENT_DIR);
    world->Scenes().SetBuildList({{"Level", "scenes/level.json"}, {"Empty", "scenes/empty.json"}});
  }
  ~WorldServicesTest() override {
    // The data path may be changed only after this. The folder itself is a member, so it is
    // destroyed after this whole body has run and is still there for the write.
    world.reset();  // the save manager writes into our folder on its way out
    Engine::Storage::SetPersistentDataPath("");
    Engine::PreferenceStore::ResetDefault();
    Engine::AudioEngine::Shutdown();
  }

  template <class T>
  T* MakeService(const std::string& name) {
    Engine::GameObject* object = Make(name);
    // The object is switched off while the component is added, so a field can be set before
    // activation wakes the service. Callers read the static accessors straight after this returns,
    // without a step.
    object->SetActive(false);
    T* service = object->AddComponent<T>();
    // The branch is dropped at compile time for the other services, so they need no clearSave
    // member to use this template.
    if constexpr (std::is_same_v<T, SaveManager>) service->clearSave = true;  // no file to read
    object->SetActive(true);
    return service;
  }

  Testing::TempFolder dir;
};

// One row per persistent manager: how to make one, its static accessor as
// the game's code reads it, and the world's table asked directly.
struct PersistentCase {
  const char* name;
  std::function<Engine::Behaviour*(WorldServicesTest&)> make;
  std::function<Engine::Behaviour*()> accessor;
  std::function<Engine::Behaviour*(Engine::World&)> table;
};

class PersistentServicesTest : public WorldServicesTest {
 public:
  // Hides the manager's type behind Engine::Behaviour so that one loop can run over unrelated
  // classes. The lambdas hold copies of name and accessor because the row is used after Row has
  // returned; name is copied as a pointer, so it has to point at text that lasts, as the literals
  // in Cases do.
  template <class T>
  static PersistentCase Row(const char* name, std::function<T*()> accessor) {
    return {name, [name](WorldServicesTest& t) -> Engine::Behaviour* { return t.MakeService<T>(name); },
            [accessor] { return static_cast<Engine::Behaviour*>(accessor()); },
            [](Engine::World& w) -> Engine::Behaviour* { return w.Services().Get<T>(); }};
  }
  static std::vector<PersistentCase> Cases() {
    return {
        Row<SaveManager>("save", [] { return SaveManager::Instance(); }),
        Row<AudioManager>("audio", []() -> AudioManager* { return AudioManager::instance; }),
        Row<InputManager>("input", []() -> InputManager* { return InputManager::instance; }),
        Row<VibrationManager>("vibration", []() -> VibrationManager* { return VibrationManager::instance; }),
        Row<LocalizationManager>("localization", []() -> LocalizationManager* { return LocalizationManager::I; }),
    };
  }
  void NewWorld() {
    // The old world is destroyed before the new one is built; assigning directly would have both
    // alive for a moment. The content root and the build list belong to the world, so they are set
    // again, while the process-wide settings from the constructor still hold.
    world.reset();
    world = std::make_unique<Engine::World>();
    world->SetContentRoot(BRANNOCH_CONTENT_DIR);
    world->Scenes().SetBuildList({{"Level", "scenes/level.json"}, {"Empty", "scenes/empty.json"}});
  }
};

TEST_F(PersistentServicesTest, TheFirstRegistersASecondDestroysItselfAndDestroyUnregisters) {
  for (const PersistentCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    NewWorld();
    EXPECT_EQ(c.accessor(), nullptr) << "a fresh world has no managers";
    Engine::Behaviour* first = c.make(*this);
    EXPECT_EQ(c.accessor(), first);
    EXPECT_EQ(c.table(*world), first);

    Engine::Behaviour* second = c.make(*this);
    // The reference is taken before the step, since the step destroys the duplicate and the plain
    // pointer second can then no longer be used. The Ref can still be asked whether its object
    // exists.
    const Engine::Ref<Engine::GameObject> secondObject = &second->GetGameObject();
    Step();
    EXPECT_FALSE(secondObject.IsValid()) << "the duplicate removes itself";
    EXPECT_EQ(c.accessor(), first) << "and leaves the first one serving";

    world->Destroy(&first->GetGameObject());
    Step();
    EXPECT_EQ(c.accessor(), nullptr);
    EXPECT_EQ(c.table(*world), nullptr);

    Engine::Behaviour* next = c.make(*this);
    EXPECT_EQ(c.accessor(), next) << "a manager made after the first is gone serves";
  }
}

TEST_F(PersistentServicesTest, PersistentManagersSurviveASceneChangeAndTheReloadedCopyDestroysItself) {
  for (const PersistentCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    NewWorld();
    Engine::Behaviour* first = c.make(*this);
    // The load is carried out by the next step, so the active scene is checked after it. Without
    // that check a failed load would let the manager pass without any scene change.
    world->Scenes().LoadScene("Level");
    Step();
    ASSERT_EQ(world->ActiveScene()->Name(), "Level");
    EXPECT_EQ(c.accessor(), first) << "it moved to the persistent scene";

    // The scene that is loaded again brings its own copy of the manager.
    Engine::Behaviour* copy = c.make(*this);
    const Engine::Ref<Engine::GameObject> copyObject = &copy->GetGameObject();
    world->Scenes().LoadScene("Empty");
    Step(2);
    EXPECT_FALSE(copyObject.IsValid());
    EXPECT_EQ(c.accessor(), first);
  }
}

TEST_F(WorldServicesTest, SceneServicesHandOverWhenTheirSceneIsReplaced) {
  auto* save = MakeService<SaveManager>("save");
  auto* easing = MakeService<EasingManager>("easing");
  auto* pools = MakeService<PoolsManager>("pools");
  auto* events = MakeService<EventSystem>("events");
  ASSERT_EQ(EasingManager::Instance(), easing);
  ASSERT_EQ(world->Services().Get<PoolsManager>(), pools);
  ASSERT_EQ(EventSystem::Current(), events);

  world->Scenes().LoadScene("Level");
  // After this step easing, pools and events point at destroyed services, so the checks below
  // compare the accessors with null and do not read through the old pointers.
  Step();
  EXPECT_EQ(EasingManager::Instance(), nullptr) << "scene services end with their scene";
  EXPECT_EQ(world->Services().Get<PoolsManager>(), nullptr);
  EXPECT_EQ(EventSystem::Current(), nullptr);
  EXPECT_EQ(SaveManager::Instance(), save);

  auto* nextEasing = MakeService<EasingManager>("easing");
  auto* nextPools = MakeService<PoolsManager>("pools");
  auto* nextEvents = MakeService<EventSystem>("events");
  EXPECT_EQ(EasingManager::Instance(), nextEasing);
  EXPECT_EQ(world->Services().Get<PoolsManager>(), nextPools);
  EXPECT_EQ(EventSystem::Current(), nextEvents);
  // The new scene's timed actions run on the new manager.
  bool ran = false;
  // The owner passed in is from the new scene too, so the action is not tied to something that
  // went away with the old one. Two steps leave room for the next frame to come.
  EasingManager::DoNextFrame(*nextPools, [&ran] { ran = true; });
  Step(2);
  EXPECT_TRUE(ran);
}

TEST_F(WorldServicesTest, TheEventSystemEnabledLastServesAndTheOneBeforeComesBack) {
  auto* first = MakeService<EventSystem>("events 1");
  auto* second = MakeService<EventSystem>("events 2");
  EXPECT_EQ(EventSystem::Current(), second);
  // Switching the second off hands the service back to the first, which was never disabled;
  // switching it on again makes it the one enabled last, so it takes over.
  second->SetEnabled(false);
  EXPECT_EQ(EventSystem::Current(), first);
  second->SetEnabled(true);
  EXPECT_EQ(EventSystem::Current(), second);
  world->Destroy(&second->GetGameObject());
  Step();
  EXPECT_EQ(EventSystem::Current(), first);
}

TEST_F(WorldServicesTest, TheDefaultUIInputAndTheInputSystemBelongToTheirWorld) {
  Engine::UI::ScriptedUIInput input;
  // Set before the event system is made, and cleared again at the end, because input lives on this
  // function's stack while the world lives on until the fixture is destroyed.
  EventSystem::SetDefaultInput(*world, &input);
  auto* events = MakeService<EventSystem>("events");
  EXPECT_EQ(events->Input(), &input);

  // The game's world comes with its own input system; a second one added
  // serves until it leaves, and then the game's serves again.
  Engine::InputSystem* gameInput = &game->Input();
  EXPECT_EQ(Engine::InputSystem::Current(), gameInput);
  Engine::InputSystem devices;
  world->AddSystem(&devices);
  EXPECT_EQ(Engine::InputSystem::Current(), &devices);
  world->RemoveSystem(&devices);
  EXPECT_EQ(Engine::InputSystem::Current(), gameInput);
  // Added again so that the fixture's world holds both an input and an input system when the other
  // world is made; the nulls below then show that nothing is shared.
  world->AddSystem(&devices);

  // Another world starts without either.
  Engine::World other;
  EXPECT_EQ(other.Services().Get<Engine::UI::IUIInput>(), nullptr);
  EXPECT_EQ(other.Services().Get<Engine::InputSystem>(), nullptr);
  EXPECT_EQ(Engine::InputSystem::Current(), nullptr) << "the newest world is the current one outside callbacks";
  EventSystem::SetDefaultInput(*world, nullptr);
  // The event system was made long before the default was cleared, so it has to follow the world's
  // setting and not a copy taken when it woke.
  EXPECT_EQ(events->Input(), nullptr);
  // The world must let go of devices before the function returns and destroys it.
  world->RemoveSystem(&devices);
}

TEST_F(WorldServicesTest, TwoWorldsKeepTheirOwnManagersAndComponentsAskTheirOwn) {
  auto* audioHere = MakeService<AudioManager>("audio");
  auto* easingHere = MakeService<EasingManager>("easing");

  Engine::World other;
  Engine::GameObject* there = other.CreateGameObject("audio");
  auto* audioThere = there->AddComponent<AudioManager>();
  EXPECT_EQ(world->Services().Get<AudioManager>(), audioHere);
  EXPECT_EQ(other.Services().Get<AudioManager>(), audioThere) << "not a duplicate: another world";
  EXPECT_FALSE(there->IsDestroying());
  EXPECT_EQ(AudioManager::instance, audioThere) << "the newest world serves the static accessor";

  // Timed actions go to the owner's world's manager; the other world has none.
  EXPECT_EQ(EasingManager::InstanceFor(*audioHere), easingHere);
  EXPECT_EQ(EasingManager::InstanceFor(*audioThere), nullptr);
  // With no manager in the owner's world the call hands back an inactive action and logs once; the
  // InstanceFor call before it adds nothing to that count.
  EXPECT_FALSE(EasingManager::DoNextFrame(*audioThere).IsActive());
  EXPECT_EQ(logs.Count("easing.no_manager"), 1);
  EXPECT_TRUE(EasingManager::DoNextFrame(*audioHere).IsActive());
}

}  // namespace
