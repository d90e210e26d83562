/*
 * Passes the engine's shared type registry to the registration function of one game folder after
 * another, then installs the text bindings. It keeps no state of its own, so what a repeated call
 * does rests on the functions it calls.
 */
#include "game/GameTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/abilities/AbilityTypes.h"
#include "game/bosses/BossTypes.h"
#include "game/core/CameraTypes.h"
#include "game/core/CoreTypes.h"
#include "game/core/StageDataTypes.h"
#include "game/currency/CurrencyTypes.h"
#include "game/drops/DropTypes.h"
#include "game/enemies/EnemyTypes.h"
#include "game/enemies/waves/WaveTypes.h"
#include "game/field/FieldTypes.h"
#include "game/menus/MenusTypes.h"
#include "game/meta/MetaTypes.h"
#include "game/platform/PlatformTypes.h"
#include "game/player/ExperienceTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/save/SaveTypes.h"
#include "game/services/audio/AudioTypes.h"
#include "game/services/easing/EasingTypes.h"
#include "game/services/input/InputTypes.h"
#include "game/services/localization/LocalizationTypes.h"
#include "game/quests/QuestTypes.h"
#include "game/services/pool/PoolTypes.h"
#include "game/services/vibration/VibrationTypes.h"
#include "game/ui/TextBindings.h"
#include "game/ui/UITypes.h"
#include "game/ui/gamescreen/GameScreenTypes.h"

namespace Brannoch {

void RegisterTypes() {
  Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
  RegisterCoreTypes(registry);
  RegisterStageDataTypes(registry);
  RegisterCameraTypes(registry);
  RegisterFieldTypes(registry);
  RegisterBossTypes(registry);
  RegisterCurrencyTypes(registry);
  RegisterMetaTypes(registry);
  RegisterMenusTypes(registry);
  RegisterSaveTypes(registry);
  RegisterAudioTypes(registry);
  RegisterEasingTypes(registry);
  RegisterPoolTypes(registry);
  RegisterInputTypes(registry);
  RegisterVibrationTypes(registry);
  RegisterLocalizationTypes(registry);
  RegisterDropTypes(registry);
  RegisterExperienceTypes(registry);
  RegisterPlayerTypes(registry);
  RegisterEnemyTypes(registry);
  RegisterAbilityTypes(registry);
  // The quest types live in a namespace of their own, so this call has to be qualified.
  Game::Quests::RegisterQuestTypes(registry);
  // Takes no registry, unlike its neighbours, so the local reference plays no part in where these
  // types go.
  RegisterWaveTypes();
  // This is the game's function. The engine's function of the same name sits in Engine::UI, which
  // the unqualified call does not search: the argument brings in just the namespace Engine.
  RegisterUITypes(registry);
  RegisterPlatformTypes(registry);
  RegisterGameScreenTypes(registry);
  // Not a type, but what the localized text types need to reach the UI's Text.
  UI::InstallTextBindings();
}

}  // namespace Brannoch
