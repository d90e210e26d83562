// The type registry: one C++ type per content name. Content files use short
// class names, so two classes of one name in different namespaces must not
// quietly replace each other, and start-up code that runs twice must not fail.
#include "engine/content/TypeRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/log/Log.h"
#include "game/GameTypes.h"
#include "game/save/SaveTypes.h"

namespace RegistryTestEngine {
// Shares its short name with the Widget in RegistryTestGame; only the namespace tells the two
// components apart.
class Widget : public Engine::Component {
  ENGINE_COMPONENT(Widget)
};
// The same clash for asset kinds, where the name comes from KIND and not from the class name.
struct Palette {
  static constexpr std::string_view KIND = "Palette";
  void Fields(Engine::FieldVisitor&) {}
};
}  // namespace RegistryTestEngine

namespace RegistryTestGame {
class Widget : public Engine::Component {
  ENGINE_COMPONENT(Widget)
};
struct Palette {
  static constexpr std::string_view KIND = "Palette";
  void Fields(Engine::FieldVisitor&) {}
};
}  // namespace RegistryTestGame

namespace {

using Register = std::function<bool(Engine::TypeRegistry&)>;

// One row registers two types in turn in the same table. Both steps are stored as functions, so
// components and assets, which register through different templates, can share the loop below.
struct RegistrationCase {
  const char* what;
  Register first;
  Register second;
  bool secondAccepted;
  int errors;               // types.duplicate_name lines from the second registration
  std::string firstOwner;   // the type still behind the name afterwards
  std::string secondOwner;  // named in the error beside the first, when refused
};

// Gives the full name of the component that holds "Widget", or "(none)" so that a missing entry
// shows up as a readable mismatch.
std::string ComponentOwner(const Engine::TypeRegistry& registry) {
  const Engine::ComponentType* type = registry.FindComponent("Widget");
  return type != nullptr ? std::string(type->qualifiedName) : std::string("(none)");
}
// The asset counterpart: a kind carries its type's name as the owner string.
std::string AssetOwner(const Engine::TypeRegistry& registry) {
  const Engine::AssetKind* kind = registry.FindAssetKind("Palette");
  return kind != nullptr ? kind->owner : std::string("(none)");
}

// Content looks a type up by its short name, while the full name is what tells a repeated
// registration from a clash: both Widgets are "Widget", but their full names differ.
TEST(TypeRegistry, QualifiedNameKeepsTheNamespaces) {
  EXPECT_EQ(Engine::ComponentTypeOf<RegistryTestEngine::Widget>().name, "Widget");
  EXPECT_EQ(Engine::ComponentTypeOf<RegistryTestEngine::Widget>().qualifiedName, "RegistryTestEngine::Widget");
  EXPECT_EQ(Engine::ComponentTypeOf<RegistryTestGame::Widget>().qualifiedName, "RegistryTestGame::Widget");
}

TEST(TypeRegistry, ASecondTypeUnderATakenNameIsRefusedAndBothAreNamed) {
  const Register engineWidget = [](Engine::TypeRegistry& r) {
    return r.RegisterComponent<RegistryTestEngine::Widget>();
  };
  const Register gameWidget = [](Engine::TypeRegistry& r) { return r.RegisterComponent<RegistryTestGame::Widget>(); };
  const Register enginePalette = [](Engine::TypeRegistry& r) { return r.RegisterAsset<RegistryTestEngine::Palette>(); };
  const Register gamePalette = [](Engine::TypeRegistry& r) { return r.RegisterAsset<RegistryTestGame::Palette>(); };
  const RegistrationCase cases[] = {
      {"component name taken by another namespace", engineWidget, gameWidget, false, 1, "RegistryTestEngine::Widget",
       "RegistryTestGame::Widget"},
      {"the same component again", engineWidget, engineWidget, true, 0, "RegistryTestEngine::Widget", ""},
      {"asset kind taken by another type", enginePalette, gamePalette, false, 1, "RegistryTestEngine::Palette",
       "RegistryTestGame::Palette"},
      {"the same asset kind again", enginePalette, enginePalette, true, 0, "RegistryTestEngine::Palette", ""},
  };
  for (const RegistrationCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new table for each row, so no name taken in one row is still taken in the next.
    Engine::TypeRegistry registry;
    ASSERT_TRUE(c.first(registry));
    // Asked after the first registration, this tells component rows from asset rows: "Widget" is
    // found only if the row registered a component.
    const bool isComponent = registry.FindComponent("Widget") != nullptr;
    // Starts after the first registration, so the count covers the second one alone.
    Engine::LogCapture capture;
    EXPECT_EQ(c.second(registry), c.secondAccepted);
    EXPECT_EQ(capture.Count("types.duplicate_name"), c.errors);
    // Holds for refused and accepted rows alike: a second registration never changes who owns the
    // name.
    EXPECT_EQ(isComponent ? ComponentOwner(registry) : AssetOwner(registry), c.firstOwner);
    if (c.errors > 0) {
      EXPECT_TRUE(capture.Contains(c.firstOwner)) << "the type that keeps the name is named";
      EXPECT_TRUE(capture.Contains(c.secondOwner)) << "the refused type is named";
    }
  }
}

// Goes a step further than the owner's name: the reader stored with the kind must also be the
// first one. Both readers have the same signature, so only running the stored one shows which was
// kept.
TEST(TypeRegistry, ARefusedAssetKindKeepsTheFirstReader) {
  Engine::TypeRegistry registry;
  int firstReads = 0;
  ASSERT_TRUE(registry.RegisterAssetKind({.name = "Palette",
                                          .load =
                                              [&firstReads](const Engine::Json&, Engine::ReadContext&) {
                                                // Counts runs by reference, so firstReads has to
                                                // outlive the registry's use of this reader.
                                                ++firstReads;
                                                return std::shared_ptr<void>();
                                              },
                                          .owner = "first"}));
  Engine::LogCapture capture;
  EXPECT_FALSE(registry.RegisterAssetKind({.name = "Palette",
                                           .load =
                                               [](const Engine::Json&, Engine::ReadContext&) {
                                                 // Fails the test from inside the reader, should the
                                                 // second registration have replaced the first.
                                                 ADD_FAILURE() << "the refused reader ran";
                                                 return std::shared_ptr<void>();
                                               },
                                           .owner = "second"}));
  const Engine::AssetKind* kind = registry.FindAssetKind("Palette");
  ASSERT_NE(kind, nullptr);
  Engine::ReadContext ctx("palette.json", nullptr, nullptr);
  // The reader ignores both the empty object and the context, and its empty result is not used;
  // the call is made only for the count. A count of exactly 1 also shows that registering did not
  // run the reader.
  kind->load(Engine::Json::object(), ctx);
  EXPECT_EQ(firstReads, 1);
}

// The game's folders each register their own types; all of them together,
// and the whole start-up run twice (a tool command after the fixture's), leave
// no name claimed by two types.
TEST(TypeRegistry, StartUpRegistrationHasNoCollisionsAndMayRunTwice) {
  Engine::LogCapture capture;
  Engine::RegisterEngineTypes();
  Brannoch::RegisterTypes();
  // In the second round each type meets itself under its name, which is accepted without a log
  // line, as in the "again" rows above.
  Engine::RegisterEngineTypes();
  Brannoch::RegisterTypes();
  EXPECT_EQ(capture.Count("types.duplicate_name"), 0);
  // Walks the shared table, so it covers the types of the engine and of the game together.
  for (const auto& [name, type] : Engine::TypeRegistry::Instance().Components()) {
    SCOPED_TRACE(name);
    const std::string qualified(type->qualifiedName);
    // The "::" in front keeps a longer class name from passing: for "Widget", "A::Widget" is
    // accepted and "A::BigWidget" is not. A type outside any namespace has equal names.
    EXPECT_TRUE(qualified == name || qualified.ends_with("::" + name)) << qualified;
  }
  // Stops the test here if the type is missing, since the next check dereferences the same lookup.
  ASSERT_NE(Engine::TypeRegistry::Instance().FindComponent("SaveManager"), nullptr);
  EXPECT_EQ(Engine::TypeRegistry::Instance().FindComponent("SaveManager")->qualifiedName,
            "Brannoch::Save::SaveManager");

  // A folder's own registration works on any table, on its own.
  Engine::TypeRegistry fresh;
  // Takes the table as a parameter instead of using the shared one. AudioManager must be absent,
  // which shows that the save folder registers its own types and does not pull in the rest.
  Brannoch::RegisterSaveTypes(fresh);
  EXPECT_NE(fresh.FindComponent("SaveManager"), nullptr);
  EXPECT_EQ(fresh.FindComponent("AudioManager"), nullptr);
}

}  // namespace
