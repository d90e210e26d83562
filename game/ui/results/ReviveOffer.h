#pragma once
// Which revive the failed screen offers. The permanent upgrade's revive
// comes first; the rewarded advertisement's only where the platform shows
// ads, one is ready, and the upgrade's is not on offer. Each is offered
// once per run, so a run revives at most twice: upgrade, then ad.
namespace Brannoch::UI {

enum class ReviveKind { None, Upgrade, Advertisement };

struct ReviveState {
  bool upgradeBought = false;   // the permanent Revive upgrade
  bool freeReviveUsed = false;  // this run
  bool adAvailable = false;     // the platform shows rewarded ads and the revive ad is ready
  bool adReviveUsed = false;    // this run
};

constexpr ReviveKind OfferedRevive(const ReviveState& s) {
  if (s.upgradeBought && !s.freeReviveUsed) return ReviveKind::Upgrade;
  if (s.adAvailable && !s.adReviveUsed) return ReviveKind::Advertisement;
  return ReviveKind::None;
}

}  // namespace Brannoch::UI
