// The menus' two web links: only https pages, only through an argument
// vector, the rating page only on phones, and no button for a page the
// build does not configure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/DeviceInfo.h"
#include "game/platform/PlatformRuntime.h"
#include "game/platform/PlatformStoreLinks.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

// Runs the link queries and openers against a recording launcher, so no browser or other process
// starts. Use forces a platform, refreshes the runtime profile and then installs the addresses
// with the launcher; every test calls it before it asks PlatformStoreLinks anything. Each argument
// vector handed to the launcher lands in launched, which the tests read back. The links, the
// platform override and the profile are static state, so the destructor resets all three for the
// next test.
class StoreLinksTest : public Testing::WorldTest {
 protected:
  ~StoreLinksTest() override {
    // Runs before the members are destroyed, while the launcher's captured this and launched are
    // still valid.
    PlatformStoreLinks::ResetForTesting();
    Engine::Device::OverridePlatformKind(std::nullopt);
    PlatformRuntime::ResetCachedProfile();
  }
  void Use(const std::string& store, const std::string& privacy, Engine::Device::PlatformKind kind) {
    Engine::Device::OverridePlatformKind(kind);
    PlatformRuntime::Refresh();
    PlatformStoreLinks::UseForTesting({.storePage = store, .privacyPolicy = privacy},
                                      [this](const std::vector<std::string>& argv) {
                                        launched.push_back(argv);
                                        return true;
                                      });
  }
  std::vector<std::vector<std::string>> launched;
};

TEST_F(StoreLinksTest, ThePrivacyPageOpensAsOneArgumentOfTheOpener) {
  Use("", "https://brannoch.example/privacy", Engine::Device::PlatformKind::Linux);
  EXPECT_TRUE(PlatformStoreLinks::CanOpenPrivacyPolicy());
  PlatformStoreLinks::OpenPrivacyPolicy();
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://brannoch.example/privacy"}));
  EXPECT_NE(launched[0][0], "sh");
}

TEST_F(StoreLinksTest, AnAddressThatIsNotHttpsIsRefusedAndNotOffered) {
  // The third address does begin with https but holds spaces and a semicolon, so the scheme alone
  // is not enough. The empty one stands for a page that is not configured.
  for (const char* address : {"http://brannoch.example/privacy", "file:///etc/passwd",
                              "https://x.example/a b; rm -rf ~", "brannoch.example/privacy", ""}) {
    SCOPED_TRACE(address);
    launched.clear();
    logs.Clear();
    // Android, so that a refusal of the rating page can only come from the address and not from
    // the platform.
    Use(address, address, Engine::Device::PlatformKind::Android);
    EXPECT_FALSE(PlatformStoreLinks::CanOpenPrivacyPolicy());
    EXPECT_FALSE(PlatformStoreLinks::CanOpenRateUs());
    PlatformStoreLinks::OpenPrivacyPolicy();
    PlatformStoreLinks::OpenRateUs();
    EXPECT_TRUE(launched.empty());
    // One warning from each Open call. The two CanOpen queries have to stay silent, or the count
    // would pass 2.
    EXPECT_EQ(logs.CountLevel(Engine::LogLevel::Warning), 2) << "each refusal says so";
  }
}

TEST_F(StoreLinksTest, TheRatingPageIsAPhoneThing) {
  Use("https://store.example/app/brannoch", "https://brannoch.example/privacy", Engine::Device::PlatformKind::Linux);
  EXPECT_FALSE(PlatformStoreLinks::CanOpenRateUs());
  PlatformStoreLinks::OpenRateUs();
  EXPECT_TRUE(launched.empty()) << "the rate button does nothing on the desktop";

  Use("https://store.example/app/brannoch", "https://brannoch.example/privacy", Engine::Device::PlatformKind::Android);
  EXPECT_TRUE(PlatformStoreLinks::CanOpenRateUs());
  PlatformStoreLinks::OpenRateUs();
  // launched is not cleared between the two halves, so a count of 1 also proves that the desktop
  // call added nothing.
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://store.example/app/brannoch"}));
}

}  // namespace
