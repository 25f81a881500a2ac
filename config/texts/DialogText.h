#pragma once
// The texts of the configuration dialog: each one's key in "TuliConfig.ini" and
// the dialog's own English wording. The dialog falls back to the English texts
// when the file is missing; the data generator writes them into the file it
// makes for the game folder.

#include <array>
#include <string_view>

struct DialogText {
  std::string_view key;
  std::string_view english;
};

namespace DialogTexts {

inline constexpr DialogText kWindowTitle = {"WindowTitle", "Tuli Quest Configuration"};
inline constexpr DialogText kGfxBox = {"GfxBox", "Graphics Detail"};
inline constexpr DialogText kGfxHigh = {"GfxHigh", "High"};
inline constexpr DialogText kGfxHighDesc = {
    "GfxHighDesc",
    "Graphics are drawn with hardware alpha blending.  This option is best suited for Pentium III (or later) "
    "computers."};
inline constexpr DialogText kGfxMed = {"GfxMed", "Medium"};
inline constexpr DialogText kGfxMedDesc = {
    "GfxMedDesc",
    "Graphics are drawn with software alpha blending.  Use this option if your computer has problems in high "
    "detail mode."};
inline constexpr DialogText kGfxLow = {"GfxLow", "Low"};
inline constexpr DialogText kGfxLowDesc = {
    "GfxLowDesc",
    "Graphics are drawn without alpha blending.  This offers the best performance for older Pentium II computers."};
inline constexpr DialogText kMusicBox = {"MusicBox", "Music Playback"};
inline constexpr DialogText kMusicStream = {"MusicStream", "Stream off disk"};
inline constexpr DialogText kMusicDesc = {"MusicDesc",
                                          "Streaming off disk is faster but may cause skipping on slower computers."};
inline constexpr DialogText kOkBut = {"OkBut", "OK"};
inline constexpr DialogText kCancelBut = {"CancelBut", "Cancel"};

// Every text, in the order of the generated file.
inline constexpr std::array<DialogText, 13> kAll = {
    kWindowTitle, kGfxBox,   kGfxHigh,     kGfxHighDesc, kGfxMed, kGfxMedDesc, kGfxLow,
    kGfxLowDesc,  kMusicBox, kMusicStream, kMusicDesc,   kOkBut,  kCancelBut,
};

}  // namespace DialogTexts
