/*
 * Checks how the game chooses and stores a language, looks up strings and fonts with their
 * fallbacks, relabels live UI, and ships complete tables. The fixture fills a LocalizationManager
 * on an inactive object and then activates it, so its start-up sees finished data. Manager and
 * tests share one in-memory preferences object, which lets a test plant a stored language first
 * and read back what was saved. The last test does without the fixture and works on the process
 * environment instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/content/AssetStore.h"
#include "engine/device/DeviceInfo.h"
#include "engine/ui/Text.h"
#include "game/services/localization/LanguageButtonsUI.h"
#include "game/services/localization/LocalizationManager.h"
#include "game/services/localization/LocalizedText.h"
#include "game/services/localization/LocalizedTextDisplay.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

// File stems under localization/. A language added here also needs its code in the set that ends
// EveryShippedTableTranslatesEveryEnglishKey.
const char* SHIPPED[] = {"english", "indonesian", "spanish", "portuguese", "french",
                         "german", "russian", "japanese", "chinese_simplified", "korean"};

class LocalizationTest : public Testing::WorldTest {
 protected:
  LocalizationTest() {
    world->SetContentRoot(BRANNOCH_CONTENT_DIR);
    world->Services().Register<IPreferences>(prefs);
  }
  ~LocalizationTest() override {
    // The inherited world would outlive prefs, a member of this class, so it is ended here while
    // the preferences registered with it still exist.
    world.reset();
    // The override is not part of the world, so ending the world does not undo it; left in place
    // it would decide the language of later tests.
    Engine::Device::OverrideSystemLanguageTag(std::nullopt);
  }
  // Turns each stem into a path ("german" becomes localization/german.json) and loads it as a
  // table. Activation picks the language, so stored preferences and the device override must be
  // set before this call.
  LocalizationManager* MakeManager(const std::vector<std::string>& languages) {
    Engine::GameObject* object = Make("Localization");
    // Kept inactive so that the manager is not enabled before its tables and fonts are in place.
    object->SetActive(false);
    auto* manager = object->AddComponent<LocalizationManager>();
    for (const std::string& name : languages) {
      const std::string path = "localization/" + name + ".json";
      manager->tables.emplace_back(path, world->Assets().Load<LocalizationTable>(path));
    }
    manager->fonts = {"ui/fonts.json", world->Assets().Load<Engine::UI::FontTable>("ui/fonts.json")};
    object->SetActive(true);
    return manager;
  }
  MemoryPreferences prefs;
};

TEST_F(LocalizationTest, LanguageIsTheStoredChoiceThenTheDeviceThenEnglish) {
  struct Case {
    const char* name;
    int stored;  // -1: nothing stored
    const char* device;
    std::vector<std::string> tables;
    int expected;
  };
  // A stored code without a table leads to English, not to the device: 99 with a "de" device ends
  // at 10 although the German table, 15, is loaded.
  const Case cases[] = {
      {"French device without a French table", -1, "fr", {"english", "german"}, 10},
      {"stored Japanese wins over the device", 22, "de", {"english", "german", "japanese"}, 22},
      {"nothing stored: the device", -1, "de", {"english", "german"}, 15},
      {"unknown device language", -1, "", {"english", "german"}, 10},
      {"stored code without a table", 99, "de", {"english", "german"}, 10},
      {"Chinese device", -1, "zh", {"english", "chinese_simplified"}, 40},
      {"Indonesian device, old tag", -1, "in", {"english", "indonesian"}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new world, so no manager or language from the case before carries over.
    world.reset();
    world = std::make_unique<Engine::World>();
    world->SetContentRoot(BRANNOCH_CONTENT_DIR);
    world->Services().Register<IPreferences>(prefs);
    // Cleared by assignment: the object registered just above stays the same one, and the checks
    // below read it directly.
    prefs = {};
    if (c.stored >= 0) prefs.values["language"] = c.stored;
    Engine::Device::OverrideSystemLanguageTag(c.device);
    LocalizationManager* manager = MakeManager(c.tables);
    EXPECT_EQ(manager->CurrentLanguage(), c.expected);
    EXPECT_EQ(prefs.values["language"], c.expected);  // what is stored is what is shown
    EXPECT_GE(prefs.saves, 1);                          // and saved at once
  }
}

TEST_F(LocalizationTest, MissingKeysFallBackToEnglishOnceThenToTheKey) {
  LocalizationTable partial;
  // Matches the code stored below, so activation selects this hand-made table rather than the
  // English one.
  partial.language = 15;
  partial.entries = {{"ui_play", "SPIELEN"}, {"ui_play", "LOS"}};  // a later entry replaces an earlier one
  Engine::GameObject* object = Make("Localization");
  object->SetActive(false);
  auto* manager = object->AddComponent<LocalizationManager>();
  manager->tables.emplace_back("en", world->Assets().Load<LocalizationTable>("localization/english.json"));
  manager->tables.emplace_back("de", &partial);
  prefs.values["language"] = 15;
  object->SetActive(true);

  EXPECT_EQ(manager->Get("ui_play"), "LOS");
  // Five lookups but one log entry: a missing key is reported the first time only. The count is
  // taken before the unknown key is asked for, so that lookup cannot disturb it.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(manager->Get("ui_exit"), "EXIT");
  EXPECT_EQ(logs.Count("localization.missing_key"), 1);
  EXPECT_EQ(manager->Get("no_such_key"), "no_such_key");
}

TEST_F(LocalizationTest, FontPerLanguage) {
  // Only the English strings are loaded, yet FontFor answers for every language below: fonts come
  // from the font table, not from the loaded translations. The manager is reached through its
  // static I.
  MakeManager({"english"});
  const std::string latin = "truetype/noto/NotoSans-Regular.ttf";
  // A collection file holds several faces, so the index matters as much as the path: 22, 23 and 40
  // share this file with faces 0, 1 and 2.
  const std::string cjk = "opentype/noto/NotoSansCJK-Regular.ttc";
  struct Case {
    int language;
    std::string file;
    int face;
  };
  const Case cases[] = {{10, latin, 0}, {14, latin, 0}, {30, latin, 0}, {20, latin, 0},
                        {22, cjk, 0},   {23, cjk, 1},   {40, cjk, 2}};
  for (const Case& c : cases) {
    const FontChoice font = LocalizationManager::I->FontFor(c.language);
    EXPECT_EQ(font.file, c.file) << c.language;
    EXPECT_EQ(font.face, c.face) << c.language;
    // Font paths are relative to the system's font directory, so this needs the Noto fonts
    // installed on the machine running the test.
    EXPECT_TRUE(std::filesystem::exists("/usr/share/fonts/" + font.file)) << font.file;
  }
  const FontChoice english{"english.ttf", 0}, other{"other.ttf", 0};
  EXPECT_EQ(ChooseFontForLanguage(43, english, other), english);  // Unknown uses the English font
  EXPECT_EQ(ChooseFontForLanguage(10, {}, other), other);         // no English font: the other one
  EXPECT_EQ(ChooseFontForLanguage(22, english, {}).file, cjk);    // nothing authored: the language's own
}

TEST_F(LocalizationTest, LocalizedTextAndLanguageButtonsRelabel) {
  LocalizationManager* manager = MakeManager({"english", "french", "japanese"});
  Engine::GameObject* label = Make("Label");
  // The UI toolkit's own text, reached through the binding the game installs.
  auto* shown = label->AddComponent<Engine::UI::Text>();
  // Switched off while the localizer is added, so that its first refresh already has a key to look
  // up.
  label->SetActive(false);
  auto* text = label->AddComponent<LocalizedText>();
  text->key = "ui_play";
  text->useFontPerLanguage = true;
  label->SetActive(true);  // enabling refreshes
  EXPECT_EQ(shown->GetText(), "PLAY");

  auto* buttons = Make("Languages")->AddComponent<LanguageButtonsUI>();
  auto* enBg = Make("English")->AddComponent<Engine::UI::Image>();
  auto* jaBg = Make("Japanese")->AddComponent<Engine::UI::Image>();
  buttons->buttons = {{10, {}, enBg, "en.png", "en_on.png"}, {22, {}, jaBg, "ja.png", "ja_on.png"}};
  // The first frame marks the current language: the English entry changes from its plain sprite to
  // its "on" sprite.
  Step();
  EXPECT_EQ(enBg->sprite, "en_on.png");
  // No frame is stepped after this call, so the language, the stored value, the label's text and
  // font, and both sprites must all change within it.
  buttons->Select(22);
  EXPECT_EQ(manager->CurrentLanguage(), 22);
  EXPECT_EQ(prefs.values["language"], 22);
  EXPECT_EQ(shown->GetText(), "\xE3\x83\x97\xE3\x83\xAC\xE3\x82\xA4");  // プレイ
  EXPECT_TRUE(shown->font.ends_with("#0")) << shown->font;  // the collection's Japanese face
  EXPECT_NE(shown->font.find("CJK"), std::string::npos) << shown->font;
  EXPECT_EQ(enBg->sprite, "en.png");
  EXPECT_EQ(jaBg->sprite, "ja_on.png");
}

TEST_F(LocalizationTest, ALocalizerOnAButtonRelabelsTheLabelBelowItAndKeepsItsFontWhereTheLanguageHasNone) {
  LocalizationManager* manager = MakeManager({"english", "french", "japanese"});
  // A button whose label is a child, as menu buttons are authored.
  Engine::GameObject* button = Make("Play Button");
  Engine::GameObject* label = Make("Label");
  label->GetTransform().SetParent(&button->GetTransform(), false);
  auto* shown = label->AddComponent<Engine::UI::Text>();
  // Set before the localizer first runs, because this is the font it has to give back after a
  // language with its own face.
  shown->font = "ui_bold";
  button->SetActive(false);
  auto* text = button->AddComponent<LocalizedText>();
  text->key = "ui_play";
  text->useFontPerLanguage = true;  // and no font authored for any language
  button->SetActive(true);
  EXPECT_EQ(shown->GetText(), "PLAY");
  EXPECT_EQ(shown->font, "ui_bold") << "English has no face of its own in the font table: the label's stays";

  struct Case {
    int language;
    const char* text;
    bool ownFace;  // the font table names one for the language
  };
  // Japanese has a face of its own; French after it gets the label's own font back.
  const Case cases[] = {{22, "\xE3\x83\x97\xE3\x83\xAC\xE3\x82\xA4", true}, {14, "JOUER", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    manager->SetLanguage(c.language);
    text->Refresh();
    EXPECT_EQ(shown->GetText(), c.text);
    if (c.ownFace) {
      EXPECT_NE(shown->font.find("CJK"), std::string::npos) << shown->font;
    } else {
      EXPECT_EQ(shown->font, "ui_bold") << "no font for the language: the label's own";
    }
  }
  // FontFor(14) gives the Latin file in the test above, while this function with nothing authored
  // gives an unset choice. That difference lets a label keep its own font.
  EXPECT_FALSE(ChooseFontForLanguage(14, {}, {}).IsSet()) << "French: nothing authored, no line of its own";
}

TEST_F(LocalizationTest, EveryShippedTableTranslatesEveryEnglishKey) {
  auto* english = world->Assets().Load<LocalizationTable>("localization/english.json");
  std::set<std::string> keys;
  for (const auto& e : english->entries) keys.insert(e.key);
  // Stops the test if the English table is nearly empty, since matching an empty key set would
  // prove nothing.
  ASSERT_GT(keys.size(), 30u);
  std::set<int> languages;
  for (const char* name : SHIPPED) {
    auto* table = world->Assets().Load<LocalizationTable>(std::string("localization/") + name + ".json");
    // insert reports false when the code is already in the set, which catches a table copied from
    // another without changing its language.
    EXPECT_TRUE(languages.insert(table->language).second) << name << " repeats a language";
    std::set<std::string> have;
    for (const auto& e : table->entries) {
      EXPECT_FALSE(e.value.empty()) << name << ": " << e.key;
      have.insert(e.key);
    }
    // The sets must be equal, so a key that English lacks fails just as a missing translation
    // does.
    EXPECT_EQ(have, keys) << name;
  }
  // These codes are what the preferences store, so renumbering one would change the meaning of
  // choices already saved.
  EXPECT_EQ(languages, (std::set<int>{10, 20, 34, 28, 14, 15, 30, 22, 40, 23}));
}

// LC_ALL beats LC_MESSAGES, which beats LANG: pt_BR over en_US gives "pt". Region and encoding are
// dropped, except that zh_TW becomes "zh-hant" to keep it apart from zh_CN's "zh".
TEST(DeviceLanguage, ComesFromTheLocaleVariablesInOrder) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* tag;
  };
  const Case cases[] = {
      {"", "", "fr_FR.UTF-8", "fr"},         {"de_DE.UTF-8", "", "fr_FR.UTF-8", "de"},
      {"", "pt_BR.UTF-8", "en_US", "pt"},     {"", "", "C", ""},
      {"", "", "", ""},                       {"", "", "zh_TW.UTF-8", "zh-hant"},
      {"", "", "zh_CN.UTF-8", "zh"},          {"", "", "POSIX", ""},
  };
  // Holds copies, because a later setenv may invalidate the pointer getenv returned. An empty
  // optional marks a variable that was not set, so it can be unset again rather than left blank.
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    saved.emplace_back(name, v != nullptr ? std::optional<std::string>(v) : std::nullopt);
  }
  for (const Case& c : cases) {
    setenv("LC_ALL", c.lcAll, 1);
    setenv("LC_MESSAGES", c.lcMessages, 1);
    setenv("LANG", c.lang, 1);
    // The variables change between cases, so the tag has to be read anew on each call; a cached
    // first answer would fail the second case.
    EXPECT_EQ(Engine::Device::SystemLanguageTag(), c.tag) << c.lcAll << "|" << c.lcMessages << "|" << c.lang;
  }
  // The checks above use EXPECT, not ASSERT, so a failed case still reaches this restore.
  for (const auto& [name, value] : saved) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  // Code 41 is separate from the 40 of "zh" and no shipped table carries it. An unrecognised tag
  // gives 43, the Unknown code.
  EXPECT_EQ(LanguageFromTag("zh-hant"), 41);
  EXPECT_EQ(LanguageFromTag("klingon"), 43);
}

}  // namespace
