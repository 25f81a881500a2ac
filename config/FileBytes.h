#pragma once
// Whole-file reading and writing for the configuration program's two files. Paths
// are game paths: "\" and "/" both separate, and names match in any letter case.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The file's bytes; nothing when it cannot be opened or read.
std::optional<std::vector<uint8_t>> LoadFileBytes(const std::string& path);

// Replaces the file's contents in one step: the bytes go to a new file beside it,
// which then takes the old one's place, so a failed write leaves the old file as
// it was. False when any step fails.
bool SaveFileBytes(const std::string& path, std::span<const uint8_t> bytes);
