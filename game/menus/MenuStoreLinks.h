#pragma once
// The two pages a menu may open outside the game: the store's rating page
// and the privacy policy. Which ones exist is the platform's to say.
//
// HOOK(store links): these forward to PlatformStoreLinks (game/platform/)
// once it lands: CanOpenRateUs()/OpenRateUs() and OpenPrivacyPolicy(), with
// the privacy address from the build configuration. Until then no page can
// be opened, so the buttons that lead to them stay hidden.
namespace Brannoch::UI {

bool CanOpenRateUs();
void OpenRateUs();
bool CanOpenPrivacyPolicy();
void OpenPrivacyPolicy();

}  // namespace Brannoch::UI
