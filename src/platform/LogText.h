#pragma once
// Small helpers for log lines that speak about what a file holds.
#include <string>
#include <string_view>
#include <vector>

namespace Host {

// A value read from a file, quoted for a log line: 'value', or, when it is longer than 80
// bytes, its first 80 bytes and its size ('abc…' (10240 bytes)). A hostile file must not
// be able to fill the log with one value.
std::string Quote(std::string_view value);

// The candidate closest to `word` by edit distance, when it is close enough to be a likely
// typo; empty otherwise.
std::string NearestName(std::string_view word, const std::vector<std::string>& candidates);
// " (did you mean X?)" for the nearest candidate, or empty.
std::string DidYouMean(std::string_view word, const std::vector<std::string>& candidates);

}  // namespace Host
