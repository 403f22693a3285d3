/*
 * Reads the arguments once from left to right into a CommandLine. An option either sets a flag or
 * takes the argument after it through the value lambda, which moves the loop index past what it
 * took. The first problem ends the pass with nullopt and a message in error, so half-filled
 * options never reach the caller. Help and version only set flags here, so a mistake after them is
 * still reported.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>

namespace ideora {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The end check refuses trailing text: "12px" parses as 12 but stops at the p. Empty text fails
  // through ec.
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return nullptr;
      }
      // Takes the next argument whatever it looks like: "--scene --headless" makes "--headless"
      // the scene name.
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
      // Zero is accepted, but -1, the default that runs until closed, cannot be typed.
      if (!ParseNumber(*v, cl.frames) || cl.frames < 0) { error = "--frames takes a whole number"; return std::nullopt; }
    } else if (a == "--dt") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      float dt = 0;
      // from_chars also reads "nan", which would pass both range comparisons, hence the isfinite
      // test.
      if (!ParseNumber(*v, dt) || !std::isfinite(dt) || dt <= 0 || dt > 1) {
        error = "--dt takes seconds, more than 0 and at most 1";
        return std::nullopt;
      }
      cl.dt = dt;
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
      // "720x1280" splits at index 3 into 720 and 1280; "720x1280x2" fails because "1280x2" is not
      // wholly a number.
      if (x == std::string::npos || !ParseNumber(v->substr(0, x), cl.width) ||
          !ParseNumber(v->substr(x + 1), cl.height) || cl.width <= 0 || cl.height <= 0 || cl.width > 8192 ||
          cl.height > 8192) {
        error = "--size takes WIDTHxHEIGHT in pixels";
        return std::nullopt;
      }
      cl.sizeGiven = true;
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  return cl;
}

}  // namespace ideora
