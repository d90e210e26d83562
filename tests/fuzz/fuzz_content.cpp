// libFuzzer entry for the content loader: any text, read the way each kind
// of content file is read. Nothing may throw, crash, hang or run out of
// memory; every fault must end as a problem. Templates named by the input
// are looked up in the shipped content, so mutations of real files reach
// real templates. Built by tests/fuzz (with libFuzzer under clang, with the
// replaying driver otherwise) and by scripts/fuzz-content.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/content/AssetStore.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/JsonText.h"
#include "engine/content/ObjectLoader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/JsonMembers.h"
#include "engine/input/InputActions.h"
#include "engine/log/Log.h"
#include "engine/render/AtlasMetadata.h"
#include "engine/render/Renderer2D.h"
#include "engine/scene/Scene.h"
#include "game/GameTypes.h"

namespace {

// The readers written by hand rather than through a Fields list: each sees
// every input, whatever its kind says.
void ReadByHandWrittenReaders(const Engine::Json& json, Engine::ReadContext& ctx, Engine::AssetStore& store) {
  std::string error;
  Engine::InputActionAsset::FromJson(json, ctx);
  Engine::ReadMaterial(json, ctx);
  Engine::ReadAtlasMetadata(json, error);
  Engine::CheckBuildSettings(json, ctx, store);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::SetStderrEnabled(false);
  Engine::RegisterEngineTypes();
  Brannoch::RegisterTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Engine::JsonTextResult parsed = Engine::ParseJsonText(text);
  if (parsed.json.has_value() == !parsed.error.empty()) __builtin_trap();  // exactly one of the two
  if (!parsed.json) return 0;
  const Engine::Json& json = *parsed.json;

  // A fresh store each time: a cached template would hide its loading paths.
  Engine::AssetStore store(BRANNOCH_CONTENT_DIR);
  std::vector<Engine::ContentProblem> problems;
  Engine::ReadContext ctx("fuzz.json", &store, &problems);
  {
    Engine::Scene scratch("Fuzz", -1, false);
    Engine::LoadSceneRoots(json, scratch, 0, SIZE_MAX, ctx, store);
    if (const Engine::Json* object = Engine::FindMember(json, "object")) {
      Engine::LoadObjectTree(*object, scratch, nullptr, ctx, store);
    }
    ctx.ResolveReferences();
  }
  const std::string kind = Engine::StringOr(json, "kind", "");
  if (const Engine::AssetKind* assetKind = Engine::TypeRegistry::Instance().FindAssetKind(kind)) {
    // Straight to the kind's reader, past the store's net, so a reader that throws is found.
    assetKind->load(json, ctx);
    ctx.ResolveReferences();
  }
  ReadByHandWrittenReaders(json, ctx, store);
  if (ctx.Depth() != 0) __builtin_trap();  // every reader leaves the location as it found it
  return 0;
}
