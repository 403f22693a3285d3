/*
 * Builds a CommandLine in one left-to-right pass, starting from the struct's defaults and
 * overwriting a field for each option met. Options that take a value pull it from the next
 * argument through a shared lambda, which also moves the loop index on. The first argument that
 * does not fit ends the parse with nullopt, so no partly filled result gets out. An option given
 * twice keeps its later value.
 */
#include "app/command_line.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "app/number_option.h"
#include "platform/core/quote_input.h"

namespace ideora {
namespace {

// The largest frame either side of --size: more than any screen, and an
// offscreen frame of it still fits in memory.
constexpr long long kMaxFrameSide = 8192;
// Frame times below this never add up to a physics step in any sane run.
constexpr float kMinFrameSeconds = 0.0001f;

std::optional<float> ParseSeconds(const std::string& text) {
  float value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end check refuses "0.5s". It
  // does accept "inf" and "nan", which isfinite turns away.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = QuoteInput(a) + " needs a value";
        return nullptr;
      }
      // The next argument is taken whatever it looks like: "--scene --verbose" asks for a scene
      // named "--verbose".
      return &args[++i];
    };
    if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--verbose") {
      cl.verbose = true;
    } else if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--version") {
      cl.version = true;
    } else if (a == "--scene") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (v->empty()) { error = "--scene needs a name"; return std::nullopt; }
      cl.scene = *v;
    } else if (a == "--frames") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      // The minimum of 0 keeps -1, which means run until closed, from being typed in.
      const auto frames = ParseWholeNumber(*v, 0, LLONG_MAX);
      if (!frames) { error = "--frames takes a whole number"; return std::nullopt; }
      cl.frames = *frames;
    } else if (a == "--dt") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      const auto dt = ParseSeconds(*v);
      if (!dt || *dt < kMinFrameSeconds || *dt > 1) {
        error = "--dt takes seconds, from 0.0001 to 1";
        return std::nullopt;
      }
      cl.dt = *dt;
    } else if (a == "--screenshot") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      cl.screenshot = *v;
    } else if (a == "--replay") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      cl.replay = *v;
    } else if (a == "--size") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      const size_t x = v->find('x');
      // Without the npos test "800" would pass as both width and height, since npos + 1 wraps to
      // 0. "800x600x2" fails because "600x2" is no whole number.
      const auto width = x == std::string::npos ? std::nullopt : ParseWholeNumber(v->substr(0, x), 1, kMaxFrameSide);
      const auto height = x == std::string::npos ? std::nullopt : ParseWholeNumber(v->substr(x + 1), 1, kMaxFrameSide);
      if (!width || !height) {
        error = "--size takes WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(kMaxFrameSide);
        return std::nullopt;
      }
      cl.width = static_cast<int>(*width);
      cl.height = static_cast<int>(*height);
      cl.sizeGiven = true;
    } else {
      error = "unknown option " + QuoteInput(a);
      return std::nullopt;
    }
  }
  return cl;
}

}  // namespace ideora
