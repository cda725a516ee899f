#pragma once
// Stand-in interface pictures for tests and benchmarks, until the painted
// ones exist: every picture the toolkit loads, each at its least size, in
// the folders the game reads them from under a run folder. They are plain
// framed boxes in a colour per kind, so screenshots show where each lands.

#include <cstdint>
#include <filesystem>

namespace testing_support {

inline constexpr int placeholderButtonWidth = 120;
inline constexpr int placeholderButtonHeight = 30;
inline constexpr int placeholderBulletSize = 16;
inline constexpr int placeholderListWidth = 260;  // drop-down box and row images
inline constexpr int placeholderListHeight = 20;
inline constexpr int placeholderInputWidth = 240;
inline constexpr int placeholderInputHeight = 24;

// Writes every fixed picture: cursor; misc (repeatbar, pbarback, pbar1,
// pbar2, blankframe, lbat, helpback); the three backdrops (.bmp), frame.png
// and the corner pictures (.jpg); framed buttons f_0..f_3, v_4, v_5,
// v_7..v_9; image buttons 1..80, 140 and 1000; bullets 1..20; drop-down
// images 1..5; input boxes 1..5; the message and tooltip boxes.
void writePlaceholderPictures(const std::filesystem::path& runFolder);

// The tables' and the screen chrome's pictures: table frames 1..4 (bands
// 1040 wide, sides 768 tall), their caption bands and scroll strips and the
// default strip 8_s.png (11 x 776); the sort, cloud and banned icons; the
// badges 100, 210..212, 230..233 and region pictures 280..308; the header,
// frame_st, stackrepeat and buttons 145 and 146; the horse portraits of
// every colouring with frame_dark, the trainer (1..15) and jockey (1..20)
// portraits of data sets 1..3, and pframe (frames clear in the middle).
void writeTablePlaceholderPictures(const std::filesystem::path& runFolder);

// One framed box w x h in colour (ARGB) as a PNG, BMP or JPG by its extension.
void writePlaceholderPicture(const std::filesystem::path& file, int w, int h, std::uint32_t colour);

}  // namespace testing_support
