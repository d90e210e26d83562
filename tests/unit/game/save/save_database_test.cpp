/*
 * Drives SaveDatabase through the life of a save: records are fetched by the hash of a name,
 * changed in place, flushed, encoded to bytes, decoded and fetched again. A cell pairs a hash with
 * JSON text and becomes a live record when GetSave asks for it; a cell that was not asked for
 * keeps its text. Each database here runs Init before its first GetSave, also after a decode.
 * Restart joins these steps, and the fixture supplies an initialised database and a log capture.
 */
#include <gtest/gtest.h>

#include "engine/core/StringHash.h"
#include "engine/log/Log.h"
#include "engine/serial/Nrbf.h"
#include "game/save/AbilitiesSave.h"
#include "game/save/CharactersSave.h"
#include "game/save/CurrencySave.h"
#include "game/save/SaveDatabase.h"
#include "game/save/SaveFile.h"
#include "game/save/SettingsSaves.h"
#include "game/save/StageSave.h"
#include "game/save/UpgradesSave.h"

namespace {

using namespace Brannoch;
using namespace Brannoch::Save;
using Engine::StringHash;

// Encodes, decodes and initialises, as a restart of the game would.
SaveDatabase Restart(SaveDatabase& db) {
  // Live records hold their changes themselves until Flush writes them into the cells that get
  // encoded.
  db.Flush();
  const std::vector<uint8_t> bytes = EncodeSaveFile(db);
  DecodedSave decoded = DecodeSaveFile(bytes.data(), bytes.size());
  EXPECT_TRUE(decoded.database.has_value()) << decoded.error;
  // A failed decode has already been reported above, so an empty database takes its place and the
  // caller's own checks can run without reading an empty optional.
  SaveDatabase again = decoded.database ? std::move(*decoded.database) : SaveDatabase();
  again.Init();
  return again;
}

class SaveDatabaseTest : public ::testing::Test {
 protected:
  SaveDatabaseTest() {
    Engine::Log::SetStderrEnabled(false);
    db.Init();
  }
  // The stderr switch is static and outlasts the fixture, so it has to be turned on again for the
  // tests that follow.
  ~SaveDatabaseTest() override { Engine::Log::SetStderrEnabled(true); }
  // Declared before db, so it is built first and also outlives it.
  Engine::LogCapture logs;
  SaveDatabase db;
};

TEST_F(SaveDatabaseTest, AFullDatabaseSurvivesARestart) {
  auto* stage = db.GetSave<StageSave>(StringHash("Stage"));
  stage->SetMaxReachedStageId(3);
  stage->SetSelectedStageId(2);
  stage->SetIsPlaying(true);
  // The fractions used here (61.25, 12.5 and 0.25) are exact in binary, so the checks after the
  // restart can use plain equality.
  stage->SetTime(61.25f);
  stage->SetXP(12.5f);
  stage->SetEnemiesKilled(480);
  db.GetSave<CurrencySave>(StringHash("gold"))->Deposit(1234);
  // The same record type under two keys gives two separate amounts, which must not mix in the
  // file.
  db.GetSave<CurrencySave>(StringHash("temp_gold"))->Deposit(56);
  db.GetSave<CharactersSave>(StringHash("Characters"))->AddBoughtCharacter(2);
  db.GetSave<UpgradesSave>(StringHash("Upgrades Save"))->SetUpgradeLevel(UpgradeType::Revive, 1);
  db.GetSave<AbilitiesSave>(StringHash("Abilities Save"))->SetAbilityLevel(static_cast<AbilityType>(11), 4);
  db.GetSave<AudioSave>(StringHash("Audio"))->SetMusicVolume(0.25f);
  db.GetSave<VibrationSave>(StringHash("Vibration"))->SetIsVibrationEnabled(false);
  db.GetSave<InputSave>(StringHash("Input"))->SetActiveInput(Input::InputType::Gamepad);

  SaveDatabase again = Restart(db);
  // Nine different keys were fetched above, and each has made one cell.
  ASSERT_EQ(again.saveCellsList.size(), 9u);
  auto* stage2 = again.GetSave<StageSave>(StringHash("Stage"));
  EXPECT_EQ(stage2->MaxReachedStageId(), 3);
  EXPECT_EQ(stage2->SelectedStageId(), 2);
  EXPECT_TRUE(stage2->IsPlaying());
  EXPECT_EQ(stage2->Time(), 61.25f);
  EXPECT_EQ(stage2->XP(), 12.5f);
  EXPECT_EQ(stage2->EnemiesKilled(), 480);
  EXPECT_EQ(again.GetSave<CurrencySave>(StringHash("gold"))->Amount(), 1234);
  EXPECT_EQ(again.GetSave<CurrencySave>(StringHash("temp_gold"))->Amount(), 56);
  EXPECT_TRUE(again.GetSave<CharactersSave>(StringHash("Characters"))->HasCharacterBeenBought(2));
  EXPECT_EQ(again.GetSave<UpgradesSave>(StringHash("Upgrades Save"))->GetUpgradeLevel(UpgradeType::Revive), 1);
  EXPECT_EQ(again.GetSave<AbilitiesSave>(StringHash("Abilities Save"))->GetAbilityLevel(static_cast<AbilityType>(11)), 4);
  EXPECT_EQ(again.GetSave<AudioSave>(StringHash("Audio"))->MusicVolume(), 0.25f);
  EXPECT_FALSE(again.GetSave<VibrationSave>(StringHash("Vibration"))->IsVibrationEnabled());
  EXPECT_EQ(again.GetSave<InputSave>(StringHash("Input"))->ActiveInput(), Input::InputType::Gamepad);
  EXPECT_EQ(logs.CountLevel(Engine::LogLevel::Error), 0);
}

TEST_F(SaveDatabaseTest, CellsNobodyAskedForAreWrittenBackByteForByte) {
  // Texts our writer would never produce: odd spacing, member order, escapes,
  // a number format, a member from a newer version, non-ASCII, and a null.
  const std::string odd = "{ \"savedAbilities\" :[ {\"level\":2, \"abilityType\":7} ], \"x\": 1e3, \"t\":\"\\u00e9 \xe2\x9c\x93\" }";
  const std::string unparsable = "{\"amount\": 12";
  SaveDatabase loaded;
  // The array is optional, so it has to be created before cells can be added.
  loaded.saveCells.emplace();
  loaded.saveCells->push_back(std::make_shared<SaveCell>(StringHash("Abilities Save"), odd));
  loaded.saveCells->push_back(std::make_shared<SaveCell>(StringHash("gold"), std::string("{\"amount\":5}")));
  loaded.saveCells->push_back(std::make_shared<SaveCell>(12345, unparsable));
  // Absent text is a state of its own and must come back absent, not as an empty string.
  loaded.saveCells->push_back(std::make_shared<SaveCell>(777, std::nullopt));
  loaded.Init();
  // The deposit sends this cell through parsing and writing, 5 + 1 = 6, while its neighbours keep
  // their places and their bytes.
  loaded.GetSave<CurrencySave>(StringHash("gold"))->Deposit(1);  // only this cell is live

  SaveDatabase again = Restart(loaded);
  ASSERT_EQ(again.saveCells->size(), 4u);
  EXPECT_EQ((*again.saveCells)[0]->json, odd);
  EXPECT_EQ((*again.saveCells)[1]->json, std::string("{\"amount\":6}"));
  EXPECT_EQ((*again.saveCells)[2]->json, unparsable);
  EXPECT_EQ((*again.saveCells)[3]->json, std::nullopt);
  // And a second restart changes nothing either.
  SaveDatabase third = Restart(again);
  EXPECT_EQ((*third.saveCells)[0]->json, odd);
}

TEST_F(SaveDatabaseTest, TheSameKeyGivesTheSameLiveObject) {
  auto* a = db.GetSave<CurrencySave>(StringHash("gold"));
  int seen = 0;
  // Registered through the first pointer and raised through the second, so the handler runs only
  // if both are one object.
  a->onGoldAmountChanged.Add([&](int32_t amount) { seen = amount; });
  auto* b = db.GetSave<CurrencySave>(StringHash("gold"));
  ASSERT_EQ(a, b);
  b->Deposit(7);
  EXPECT_EQ(seen, 7);
  EXPECT_NE(db.GetSave<CurrencySave>(StringHash("temp_gold")), a);  // another key, another cell
  EXPECT_EQ(db.saveCellsList.size(), 2u);
}

TEST_F(SaveDatabaseTest, AnotherTypeUnderTheSameHashIsLoggedAndGetsADetachedDefault) {
  // The first fetch settles the type: from here on the cell under the hash of Stage belongs to a
  // CurrencySave.
  db.GetSave<CurrencySave>(StringHash("Stage"))->Deposit(9);  // an authored currency id that collides
  // Puts the amount of 9 into the cell's text now, so the copy taken next holds the state that the
  // mismatch must leave alone.
  db.Flush();
  const std::optional<std::string> before = db.saveCellsList[0]->json;
  auto* stage = db.GetSave<StageSave>(StringHash("Stage"));
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->MaxReachedStageId(), 0);
  // Counted before the same mismatch is asked for again below, so it speaks for the first request
  // only.
  EXPECT_EQ(logs.Count("save.type_mismatch"), 1);
  EXPECT_TRUE(logs.Contains(std::to_string(StringHash("Stage"))));
  EXPECT_TRUE(logs.Contains("CurrencySave"));
  EXPECT_TRUE(logs.Contains("StageSave"));
  EXPECT_EQ(db.GetSave<StageSave>(StringHash("Stage")), stage);  // the same detached one again
  // A change to the detached record has no cell to go to: the Flush after it must neither add a
  // cell nor touch the existing one.
  stage->SetMaxReachedStageId(4);
  db.Flush();
  EXPECT_EQ(db.saveCellsList.size(), 1u);
  EXPECT_EQ(db.saveCellsList[0]->json, before);  // the cell is untouched
  EXPECT_EQ(db.GetSave<CurrencySave>(StringHash("Stage"))->Amount(), 9);
}

TEST_F(SaveDatabaseTest, AnUnparsableCellGivesADefaultRecordWithAnError) {
  SaveDatabase loaded;
  loaded.saveCells.emplace();
  // The brace is never closed, so the whole text is unusable and the amount falls back to 0. The
  // next cell is valid JSON with one value of the wrong type, and there only that member falls
  // back to its default.
  loaded.saveCells->push_back(std::make_shared<SaveCell>(StringHash("gold"), std::string("{\"amount\": 12")));
  loaded.saveCells->push_back(std::make_shared<SaveCell>(StringHash("Audio"), std::string("{\"soundVolume\":\"loud\",\"musicVolume\":0.5}")));
  loaded.Init();
  EXPECT_EQ(loaded.GetSave<CurrencySave>(StringHash("gold"))->Amount(), 0);
  EXPECT_EQ(logs.Count("save.cell_unreadable"), 1);
  auto* audio = loaded.GetSave<AudioSave>(StringHash("Audio"));
  EXPECT_EQ(audio->SoundVolume(), 1.0f);
  EXPECT_EQ(audio->MusicVolume(), 0.5f);
  EXPECT_EQ(logs.Count("save.cell_member_ignored"), 1);
}

TEST_F(SaveDatabaseTest, TheListSharesTheArraysCellObjectsInTheFile) {
  db.GetSave<CurrencySave>(StringHash("gold"));
  db.GetSave<AudioSave>(StringHash("Audio"));
  db.Flush();
  const std::vector<uint8_t> bytes = EncodeSaveFile(db);
  // Reads the bytes as a bare object graph, below the save decoder, to check how the file is laid
  // out rather than what it decodes to.
  const Engine::Nrbf::ReadResult result = Engine::Nrbf::Read(bytes);
  ASSERT_TRUE(result.graph.has_value()) << result.error;
  const auto& g = *result.graph;
  const auto* root = g.Root();
  const auto* array = g.Deref(*g.Member(*root, "saveCells"));
  const auto* list = g.Deref(*g.Member(*root, "saveCellsList"));
  ASSERT_NE(array, nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(g.ClassOf(*list).name, LIST_CLASS_NAME);
  EXPECT_EQ(g.ClassOf(*list).memberNames, (std::vector<std::string>{"_items", "_size", "_version"}));
  EXPECT_EQ(g.Member(*list, "_size")->integer, 2);
  const auto* items = g.Deref(*g.Member(*list, "_items"));
  ASSERT_EQ(items->values.size(), 2u);
  // Equal reference ids mean that the array and the list point at one cell object; with separate
  // copies a reader would end up with two objects for one cell.
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(items->values[i].reference, array->values[i].reference);
  const auto* cell = g.Deref(array->values[0]);
  EXPECT_EQ(g.ClassOf(*cell).name, CELL_CLASS_NAME);
  EXPECT_EQ(g.ClassOf(*cell).memberNames, (std::vector<std::string>{"hash", "json", std::string(IS_REASSEMBLED_MEMBER)}));
  EXPECT_TRUE(g.Member(*root, "versionId")->IsNull());
  EXPECT_EQ(g.libraries.begin()->second, LIBRARY_NAME);
}

}  // namespace
