// The lobby's invitations in whole runs of the real program, with the desktop's own share and
// social stand-ins behind them: the popup over the lobby in English and Arabic, each row's texts
// reaching the message program, the mail composer, the clipboard and Facebook's web dialog, and
// the back key closing the popup without leaving the lobby.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <string>
#include <vector>

#include "mobile/locale/LocaleManager.h"
#include "mobile/share/InviteFriendsController.h"
#include "platform/net/PercentEncoding.h"
#include "support/MakerServerProcess.h"
#include "support/ProgramHarness.h"

using test_support::MakerServerProcess;

namespace {

enum Row { FACEBOOK = 0, MESSAGE = 1, OTHER = 2 };

struct LobbyRun : test_support::ProgramHarness {
  LobbyRun(const std::string& language, const std::string& server, const std::string& device = "")
      : ProgramHarness(optionsFor(language, server, device)) {
    start();
  }

  mobile::share::InviteFriendsController& invitations() { return *controllers().invitations; }
  sudoku::view::LobbyView& lobby() { return dynamic_cast<sudoku::view::LobbyView&>(*navigation().screen("lobby")); }

  void openPopup() {
    ASSERT_TRUE(runUntilShown("lobby"));
    host.advance(0.5);
    tap(*lobby().shareButton());
    host.advance(0.5);  // the fade-in
    ASSERT_TRUE(invitations().isShowing());
  }
  void tapRow(Row row) {
    tap(*invitations().rowButton(row));
    host.advance(0.2);
  }

 private:
  static test_support::ProgramOptions optionsFor(const std::string& language, const std::string& server,
                                                 const std::string& device) {
    test_support::ProgramOptions options;
    options.language = language;
    options.server = server;
    options.device = device;
    options.seed = 5;
    return options;
  }
};

int brightness(const std::uint8_t* pixel) { return pixel[0] + pixel[1] + pixel[2]; }

}  // namespace

TEST(Invite, ThePopupLiesOverTheDimmedLobbyInEnglishAndArabic) {
  for (const char* language : {"en", "ar"}) {
    SCOPED_TRACE(language);
    LobbyRun run(language, "");
    ASSERT_TRUE(run.runUntilShown("lobby"));
    run.host.advance(0.5);
    const platform::Image before = run.host.frame();
    run.openPopup();
    run.saveScreen(std::string("e2e/invite-over-lobby-") + language);
    const platform::Image after = run.host.frame();

    // Beside the sheet the lobby shows at half its brightness under the black layer.
    const int x = 10, y = after.height / 2;
    EXPECT_NEAR(brightness(after.at(x, y)), brightness(before.at(x, y)) / 2, 30);
    // The sheet itself is light, under its last divider.
    const platform::Rect sheet = run.invitations().background()->getBounds(&run.host.stage());
    const int scale = static_cast<int>(run.host.designScale());
    const auto* inside = after.at(static_cast<int>(sheet.x + sheet.width / 2) * scale,
                                  static_cast<int>(sheet.y + sheet.height - 8) * scale);
    EXPECT_GT(brightness(inside), 3 * 220);
    // Each row's label has ink inside its row.
    for (int row = 0; row < 3; ++row) {
      const platform::Rect box = run.invitations().rowButton(row)->getBounds(&run.host.stage());
      int dark = 0;
      for (int py = static_cast<int>(box.y) + 4; py < static_cast<int>(box.y + box.height) - 4; py += 2) {
        for (int px = static_cast<int>(box.x + box.width / 4); px < static_cast<int>(box.x + box.width); px += 2) {
          if (brightness(after.at(px, py)) < 3 * 90) ++dark;
        }
      }
      EXPECT_GT(dark, 20) << "row " << row;
    }
  }
}

TEST(Invite, EachRowHandsTheLobbysTextsToItsChannel) {
  // On this emulated phone the banner lies over the lobby's footer and would take the tap meant
  // for the invite button. Even without a configuration the built-in one brings a banner, so it
  // is hidden once the configuration (here a failed request) has been taken into force.
  MakerServerProcess server({{}, {"/site/mobile/configuration/v2=status:404"}});
  LobbyRun run("en", server.url(), "android-phone");
  ASSERT_TRUE(run.runUntilShown("lobby"));
  auto& ads = *run.controllers().ads;
  // The answer comes over real HTTP: real time has to pass for it.
  for (int i = 0; i < 1000 && !ads.initialized(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    run.host.advance(0.02);
  }
  ASSERT_TRUE(ads.initialized());
  ads.setVisibility(false);
  run.openPopup();
  using mobile::locale::LocaleManager;
  const std::string game = LocaleManager::getString("game.name");
  const std::string link = server.url() + "/site/share/sudoku";
  const std::string message = LocaleManager::getString("share.sms_msg", {game}) + " " + link;

  run.tapRow(MESSAGE);
  EXPECT_TRUE(run.invitations().isShowing()) << "the message row keeps the popup open";
  ASSERT_EQ(run.links().opened(), std::vector<std::string>{"sms:?body=" + platform::net::percentEncoded(message)});

  run.tapRow(FACEBOOK);
  EXPECT_TRUE(run.invitations().isShowing());
  ASSERT_EQ(run.links().opened().size(), 2u) << "signed in, then the request dialog";
  const std::string dialog = run.links().opened()[1];
  EXPECT_EQ(dialog.rfind("https://www.facebook.com/dialog/apprequests?app_id=482716350194827&message=", 0), 0u)
      << dialog;
  EXPECT_NE(dialog.find(platform::net::percentEncoded(LocaleManager::getString("share.facebook_msg", {game}))),
            std::string::npos);
  EXPECT_NE(dialog.find("redirect_uri=" + platform::net::percentEncoded(link)), std::string::npos);

  run.tapRow(OTHER);
  EXPECT_FALSE(run.invitations().isShowing()) << "the other row closes the popup";
  const std::string subject = LocaleManager::getString("share.subject", {game});
  const std::string text = LocaleManager::getString("share.generic_msg", {game}) + " " + link;
  EXPECT_EQ(run.mail().mails(), (std::vector<platform::native::RecordingMailComposer::Mail>{{subject, text}}));
  EXPECT_EQ(run.clipboard().text(), subject + "\n" + text);
  EXPECT_TRUE(run.shows("lobby"));
}

TEST(Invite, OnARealDesktopTheMessageRowDoesNothingAndBackClosesThePopupNotTheGame) {
  LobbyRun run("en", "");
  run.openPopup();
  run.tapRow(MESSAGE);
  run.tapRow(OTHER);
  EXPECT_TRUE(run.links().opened().empty()) << "the desktop names neither system the share rows serve";
  EXPECT_TRUE(run.mail().mails().empty());
  EXPECT_FALSE(run.invitations().isShowing()) << "the other row closes the popup all the same";

  run.openPopup();
  run.host.pressKey(platform::app::Key::Back);
  run.host.advance(0.2);
  EXPECT_FALSE(run.invitations().isShowing());
  EXPECT_FALSE(run.host.app().quitRequested());
  EXPECT_TRUE(run.shows("lobby"));
}
