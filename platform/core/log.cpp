#include "platform/core/log.h"

#include <cstdio>

namespace ideora {

void Log::Write(LogLevel level, std::string_view text) {
  if (!muted_) {
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
                 static_cast<int>(text.size()), text.data());
  }
  if (capturing_) captured_.push_back({level, std::string(text)});
}

std::vector<std::string> Log::CapturedTexts() const {
  std::vector<std::string> out;
  out.reserve(captured_.size());
  for (const auto& line : captured_) out.push_back(line.text);
  return out;
}

}  // namespace ideora
