// The local ad network on its own: what it delivers and when, the rewarded
// video's countdown and outcomes, banner sizes and the configuration.
#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <vector>

#include "platform/ads/local_ad_network.h"
#include "platform/input/input.h"
#include "tests/support/temp_dir.h"

namespace ideora {
namespace {

// Drives LocalAdNetwork without an engine: the tests pass the time to Deliver themselves, so
// delays and countdowns are exact and nothing sleeps. Loads, shows and taps change the network's
// state, but their callbacks arrive in a later Deliver, which is why the tests call it before
// looking at results. The other half feeds ads.json texts to ReadAdConfig and checks the rule that
// a refused file yields the defaults plus a one-line problem.
AdConfig Config(double delay, AdFill fill = AdFill::Always) {
  AdConfig c;
  c.loadDelaySeconds = delay;
  c.fill = fill;
  c.videoSeconds = 3;
  return c;
}

// Gives the tap point for a button, well away from edges where rounding could decide a hit.
Vec2 Middle(Rect r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

TEST(LocalAdNetwork, NothingIsDeliveredInsideTheCallThatCausedIt) {
  // Even a delay of zero must not complete a load within LoadAd, or a caller could be called back
  // before it has finished its own setup.
  LocalAdNetwork ads(Config(0));
  std::vector<std::string> seen;
  ads.banners().Initialize([&](const InitializationStatus&) { seen.push_back("started"); });
  auto interstitial = ads.CreateInterstitial("unit");
  interstitial->events.OnAdLoaded += [&](const void*, const EventArgs&) { seen.push_back("loaded"); };
  interstitial->LoadAd(AdRequest::Builder().Build());
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(interstitial->IsLoaded());
  ads.Deliver(0);
  // One delivery brings both events, in the order their causes were requested.
  EXPECT_EQ(seen, (std::vector<std::string>{"started", "loaded"}));
  interstitial->Show();
  EXPECT_EQ(seen.size(), 2u) << "the opening event waits for the next delivery";
}

TEST(LocalAdNetwork, LoadsTakeTheConfiguredTimeAndFillAsConfigured) {
  struct Case {
    AdFill fill;
    std::vector<bool> loaded;  // of four loads in a row
  };
  for (const Case& c : {Case{AdFill::Always, {true, true, true, true}}, Case{AdFill::Never, {false, false, false, false}},
                        Case{AdFill::EveryOther, {true, false, true, false}}}) {
    // One network serves four separate ad objects, so the alternation of EveryOther has to be
    // counted by the network and not by the ad. A new network per case starts that count again
    // with a filled load.
    LocalAdNetwork ads(Config(1.0, c.fill));
    std::vector<bool> loaded;
    std::vector<std::string> messages;
    for (int i = 0; i < 4; ++i) {
      auto ad = ads.CreateInterstitial("unit");
      ad->events.OnAdFailedToLoad += [&](const void*, const AdFailedToLoadEventArgs& e) { messages.push_back(e.Message); };
      // Moves the network's clock to the start of this load, because the one-second delay counts
      // from the last delivered time. For i = 1 the load starts at 2, is still pending at 2.9 and
      // is settled at 3.0.
      ads.Deliver(i * 2);
      ad->LoadAd({});
      ads.Deliver(i * 2 + 0.9);
      EXPECT_FALSE(ad->IsLoaded()) << "still loading";
      ads.Deliver(i * 2 + 1.0);
      loaded.push_back(ad->IsLoaded());
    }
    EXPECT_EQ(loaded, c.loaded);
    for (const std::string& m : messages) EXPECT_FALSE(m.empty());
  }
}

TEST(LocalAdNetwork, TheRewardedVideoCountsDownAndReportsHowItEnded) {
  struct Case {
    const char* name;
    bool skip;
    ShowResult expected;
  };
  for (const Case& c : {Case{"skipped", true, ShowResult::Skipped}, Case{"watched", false, ShowResult::Finished}}) {
    SCOPED_TRACE(c.name);
    LocalAdNetwork ads(Config(0));
    Input input;
    ads.rewarded().Initialize("rewardedVideo");
    // Initialize starts the first load, which becomes ready no sooner than the next delivery.
    EXPECT_FALSE(ads.IsReady("rewardedVideo"));
    ads.Deliver(0);
    ASSERT_TRUE(ads.IsReady("rewardedVideo"));
    EXPECT_FALSE(ads.IsReady("another placement"));
    std::vector<ShowResult> results;
    // The last delivered time is 0, so the three seconds of video run from 0 to 3.
    ads.Show("rewardedVideo", {[&](ShowResult r) { results.push_back(r); }});
    EXPECT_EQ(ads.screen(), AdScreen::Video);
    EXPECT_FALSE(ads.IsReady("rewardedVideo")) << "one video at a time";
    std::vector<int> countdown;
    // The times are 0, 0.5, 1, 1.5, 2 and 2.5, leaving 3, 2.5, 2, 1.5, 1 and 0.5 seconds. Rounded
    // up, that is 3, 3, 2, 2, 1, 1, so the player does not see 0 while the video still plays.
    // Steps of 0.5 are exact in binary, so no error builds up.
    for (double t = 0; t < 3; t += 0.5) {
      ads.Deliver(t);
      countdown.push_back(ads.videoSecondsLeft());
    }
    EXPECT_EQ(countdown, (std::vector<int>{3, 3, 2, 2, 1, 1}));
    EXPECT_FALSE(ads.closeButtonRect(720, 1280)) << "no close button while it plays";
    if (c.skip) {
      // The clock stands at 2.5 here, half a second before the end, so the skip button is still
      // present.
      ads.ProcessTap(Middle(*ads.skipButtonRect(720, 1280)), 720, 1280);
    } else {
      // Reaching the full length swaps the skip button for the close button. The video stays on
      // screen as finished until the player closes it.
      ads.Deliver(3.0);
      EXPECT_EQ(ads.screen(), AdScreen::VideoFinished);
      EXPECT_FALSE(ads.skipButtonRect(720, 1280));
      ads.ProcessTap(Middle(*ads.closeButtonRect(720, 1280)), 720, 1280);
    }
    EXPECT_EQ(ads.screen(), AdScreen::None);
    // The tap closes the screen at once, but the outcome waits for the next delivery.
    EXPECT_TRUE(results.empty());
    ads.Deliver(3.1);
    EXPECT_EQ(results, std::vector<ShowResult>{c.expected});
    ads.Deliver(3.2);
    EXPECT_TRUE(ads.IsReady("rewardedVideo")) << "the next video loads after one ends";
  }
}

TEST(LocalAdNetwork, AShowWithNoVideoReadyFailsThroughTheCallback) {
  // With a fill of Never the placement has nothing to show, so Show opens no screen and still owes
  // its caller an answer.
  LocalAdNetwork ads(Config(0, AdFill::Never));
  ads.rewarded().Initialize("rewardedVideo");
  ads.Deliver(0);
  std::vector<ShowResult> results;
  ads.Show("rewardedVideo", {[&](ShowResult r) { results.push_back(r); }});
  EXPECT_EQ(ads.screen(), AdScreen::None);
  ads.Deliver(0.1);
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
}

TEST(LocalAdNetwork, TheBannerHeightFollowsTheScreen) {
  struct Case {
    int w, h, height;
  };
  // The heights fit the smart banner rule with a unit of the shorter side divided by 360: 32 units
  // on screens up to 400 units tall, 50 up to 720, and 90 above. 1440x3120 has 4 pixels to a unit
  // and is 780 units tall, giving 90 * 4 = 360. 1024x768 has 2.13 and is 360 units tall, giving 32
  // * 2.13, cut to 68.
  for (const Case& c : {Case{720, 1280, 100}, Case{1080, 1920, 150}, Case{1024, 768, 68}, Case{320, 480, 44},
                        Case{1440, 3120, 360}}) {
    EXPECT_EQ(LocalAdNetwork::BannerHeight(c.w, c.h), c.height) << c.w << "x" << c.h;
  }
}

TEST(AdConfig, ModesOverrideTheFile) {
  struct Case {
    const char* mode;
    bool accepted, enabled;
    double delay;
    AdFill fill;
  };
  const Case cases[] = {
      {"off", true, false, 1.5, AdFill::EveryOther},   {"instant", true, true, 0, AdFill::Always},
      {"slow", true, true, 6, AdFill::Always},         {"fail", true, true, 1.5, AdFill::Never},
      {"sometimes", false, true, 1.5, AdFill::EveryOther}, {"", false, true, 1.5, AdFill::EveryOther},
  };
  for (const Case& c : cases) {
    AdConfig config;
    // Neither 1.5 nor EveryOther is a default, so a field the mode should leave alone can be told
    // from one that was reset. An unknown mode returns false and changes nothing.
    config.loadDelaySeconds = 1.5;
    config.fill = AdFill::EveryOther;
    EXPECT_EQ(ApplyAdMode(config, c.mode), c.accepted) << c.mode;
    EXPECT_EQ(config.enabled, c.enabled) << c.mode;
    EXPECT_EQ(config.loadDelaySeconds, c.delay) << c.mode;
    EXPECT_EQ(config.fill, c.fill) << c.mode;
  }
}

TEST(AdConfig, TheFileIsReadAndABrokenOneFallsBackToTheDefaults) {
  testing::TempDir dir;
  struct Case {
    const char* text;
    bool problem;
    double delay;
    AdFill fill;
    const char* bannerUnit;
  };
  // One bad value discards the whole file, and so does a root that is not an object or text that
  // does not parse. In those rows the expected values are the built-in defaults.
  const Case cases[] = {
      {R"({"bannerUnitId": "b1", "loadDelaySeconds": 2.5, "fill": "every other"})", false, 2.5, AdFill::EveryOther, "b1"},
      {R"({"fill": "sometimes"})", true, 1.0, AdFill::Always, "house-banner"},
      {R"({"loadDelaySeconds": -1})", true, 1.0, AdFill::Always, "house-banner"},
      {R"({"loadDelaySeconds": "soon"})", true, 1.0, AdFill::Always, "house-banner"},
      {"[1, 2]", true, 1.0, AdFill::Always, "house-banner"},
      {"{", true, 1.0, AdFill::Always, "house-banner"},
  };
  for (const Case& c : cases) {
    // Opening truncates the previous case's text, and the temporary stream closes at the end of
    // the statement, so the file is complete before it is read.
    std::ofstream(dir / "ads.json") << c.text;
    std::string problem;
    const AdConfig config = ReadAdConfig(dir / "ads.json", &problem);
    EXPECT_EQ(!problem.empty(), c.problem) << c.text << ": " << problem;
    EXPECT_EQ(config.loadDelaySeconds, c.delay) << c.text;
    EXPECT_EQ(config.fill, c.fill) << c.text;
    EXPECT_EQ(config.bannerUnitId, c.bannerUnit) << c.text;
  }
  std::string problem;
  ReadAdConfig(dir / "missing.json", &problem);
  EXPECT_TRUE(problem.empty()) << "no file: the defaults";
}

TEST(AdConfig, ASettingOutsideItsRangeRefusesTheFileInOneLine) {
  testing::TempDir dir;
  const std::string longText(201, 'x');
  std::string manyAds = R"({"houseAds": [)";
  // The separator goes before each entry but the first, which keeps the JSON valid: the file must
  // be refused for its 65 entries and not for its syntax.
  for (int i = 0; i < 65; ++i) manyAds += std::string(i ? "," : "") + R"({"tip": "t"})";
  manyAds += "]}";
  struct Case {
    std::string text;
    const char* named;  // the setting the problem names; null when the file is fine
  };
  // The two rows without a named setting sit on the accepted ends, such as 60 seconds of video,
  // and the refused rows lie just past them, such as 61 or 0.5. The value 1e300 is a valid finite
  // number, so it takes a range check to stop it.
  const Case cases[] = {
      {R"({"videoSeconds": 1e300})", "videoSeconds"},
      {R"({"videoSeconds": 0.5})", "videoSeconds"},
      {R"({"videoSeconds": 61})", "videoSeconds"},
      {R"({"videoSeconds": 60, "closeButtonDelaySeconds": 10, "loadDelaySeconds": 30})", nullptr},
      {R"({"videoSeconds": 1, "closeButtonDelaySeconds": 0, "loadDelaySeconds": 0})", nullptr},
      {R"({"closeButtonDelaySeconds": 1e300})", "closeButtonDelaySeconds"},
      {R"({"closeButtonDelaySeconds": 10.5})", "closeButtonDelaySeconds"},
      {R"({"closeButtonDelaySeconds": -0.1})", "closeButtonDelaySeconds"},
      {R"({"loadDelaySeconds": 1e300})", "loadDelaySeconds"},
      {R"({"loadDelaySeconds": 31})", "loadDelaySeconds"},
      {R"({"bannerUnitId": ""})", "bannerUnitId"},
      {R"({"interstitialUnitId": ")" + longText + "\"}", "interstitialUnitId"},
      {R"({"rewardedPlacement": ""})", "rewardedPlacement"},
      {R"({"houseAds": [{"tip": ")" + longText + "\"}]}", "tip"},
      {R"({"houseAds": [{"sprite": ")" + longText + "\"}]}", "sprite"},
      {manyAds, "houseAds"},
  };
  // Comparing with a default-constructed config keeps these checks right when a built-in default
  // changes.
  const AdConfig defaults;
  for (const Case& c : cases) {
    std::ofstream(dir / "ads.json") << c.text;
    std::string problem;
    const AdConfig config = ReadAdConfig(dir / "ads.json", &problem);
    if (!c.named) {
      EXPECT_TRUE(problem.empty()) << c.text << ": " << problem;
      continue;
    }
    EXPECT_NE(problem.find(c.named), std::string::npos) << c.text << ": " << problem;
    EXPECT_NE(problem.find("default ads"), std::string::npos) << "says what happens now: " << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
    // The file with 65 ads is over 800 characters long, so a message quoting it whole would break
    // this limit.
    EXPECT_LT(problem.size(), 300u) << "the file's text is not echoed whole";
    EXPECT_EQ(config.videoSeconds, defaults.videoSeconds) << c.text;
    EXPECT_EQ(config.closeButtonDelaySeconds, defaults.closeButtonDelaySeconds) << c.text;
    EXPECT_EQ(config.loadDelaySeconds, defaults.loadDelaySeconds) << c.text;
    EXPECT_EQ(config.houseAds.size(), defaults.houseAds.size()) << c.text;
  }
}

TEST(AdConfig, ATextIsOneStringForEveryLanguageOrOnePerLanguage) {
  testing::TempDir dir;
  struct Case {
    const char* text;
    bool problem;
    const char* tipInFrench;
    const char* tagInFrench;
    const char* skipInGerman;
  };
  // A plain string serves every language, so "ANNONCE" is also the French tag. A text given per
  // language falls back to English, so French shows "Fewer strokes" when only "en" is set. A
  // setting the file leaves out keeps its default, here "AD" or "Skip >>".
  const Case cases[] = {
      // A file written before the texts had languages.
      {R"({"houseAds": [{"sprite": "Level3", "tip": "Fewer strokes"}]})", false, "Fewer strokes", "AD", "Skip >>"},
      {R"({"houseAds": [{"tip": {"en": "Fewer strokes", "fr": "Moins de traits"}}],
           "adTag": {"en": "AD", "fr": "PUB"}, "skipButton": {"en": "Skip", "de": "Überspringen"}})",
       false, "Moins de traits", "PUB", "Überspringen"},
      {R"({"houseAds": [{"tip": {"en": "Fewer strokes"}}], "adTag": "ANNONCE"})", false, "Fewer strokes", "ANNONCE",
       "Skip >>"},
      {R"({"houseAds": [{"sprite": "Level3"}]})", false, "", "AD", "Skip >>"},
      {R"({"houseAds": [{"tip": {"en": "Fewer strokes", "fr": 3}}]})", true, "", "AD", "Skip >>"},
      {R"({"houseAds": [{"tip": {}}]})", true, "", "AD", "Skip >>"},
      {R"({"adTag": ["AD"]})", true, "", "AD", "Skip >>"},
      {R"({"skipButton": null})", true, "", "AD", "Skip >>"},
      {R"({"houseAds": ["Fewer strokes"]})", true, "", "AD", "Skip >>"},
  };
  for (const Case& c : cases) {
    std::ofstream(dir / "ads.json") << c.text;
    std::string problem;
    const AdConfig config = ReadAdConfig(dir / "ads.json", &problem);
    EXPECT_EQ(!problem.empty(), c.problem) << c.text << ": " << problem;
    // A refused file brings back the default house ads, so the empty tip in those rows is a filler
    // and is not compared.
    if (!c.problem) {
      ASSERT_EQ(config.houseAds.size(), 1u) << c.text;
      EXPECT_EQ(config.houseAds[0].tip.In("fr"), c.tipInFrench) << c.text;
    }
    EXPECT_EQ(config.adTag.In("fr"), c.tagInFrench) << c.text;
    EXPECT_EQ(config.skipButton.In("de"), c.skipInGerman) << c.text;
  }
}

TEST(AdConfig, TheShippedFileIsValidWithEveryTextInEveryLanguage) {
  std::string problem;
  const AdConfig config = ReadAdConfig(IDEORA_SOURCE_DIR "/assets/ads.json", &problem);
  EXPECT_TRUE(problem.empty()) << problem;
  EXPECT_TRUE(config.enabled);
  EXPECT_EQ(config.rewardedPlacement, "rewardedVideo");
  EXPECT_FALSE(config.houseAds.empty());
  EXPECT_NE(config.bannerUnitId, config.interstitialUnitId);

  // The pointers refer into config, which must stay alive and keep its houseAds unchanged until
  // the loop below is done.
  std::vector<std::pair<std::string, const LocalizedText*>> texts = {{"adTag", &config.adTag},
                                                                     {"skipButton", &config.skipButton}};
  for (const HouseAd& ad : config.houseAds) texts.emplace_back("the tip of " + ad.sprite, &ad.tip);
  for (const auto& [name, text] : texts) {
    EXPECT_FALSE(text->In("en").empty()) << name;
    // A language the file lacks would show the English text.
    for (const char* language : {"zh-Hans", "zh-Hant", "fr", "de", "it", "ja", "ko", "pt", "ru", "es"}) {
      // A true translation spelled exactly like the English fails here too, since the fallback
      // cannot be told from it.
      EXPECT_NE(text->In(language), text->In("en")) << name << " in " << language << " is the English one";
    }
  }
}

}  // namespace
}  // namespace ideora
