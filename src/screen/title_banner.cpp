#include "screen/title_banner.h"

namespace quilmar {

// Columns 1-6 Q, 10-15 U, 19-24 I, 28-33 L, 37-44 M, 48-53 A, 57-62 R.
const std::array<std::string_view, banner_face_rows> banner_face = {
    "v####v   ##  ##   ######   ##       ###  ###   v####v   #####v   ",
    "##  ##   ##  ##     ##     ##       ########   ##  ##   ##  ##   ",
    "##  ##   ##  ##     ##     ##       ## ## ##   ######   #####    ",
    "## ###   ##  ##     ##     ##       ##    ##   ##  ##   ## ##    ",
    "######   ######   ######   ######   ##    ##   ##  ##   ##  ##   ",
};

namespace {

constexpr unsigned char face_character = 177;
constexpr unsigned char full_block = 219;
constexpr unsigned char lower_half_block = 220;
constexpr unsigned char upper_half_block = 223;
constexpr int banner_rows = banner_face_rows + 1;  // the shadow reaches one row further

std::array<Text, 7> draw_banner() {
  bool upper[banner_rows][banner_width + 1] = {};
  bool lower[banner_rows][banner_width + 1] = {};
  for (int row = 0; row < banner_face_rows; ++row) {
    for (int column = 0; column < banner_width; ++column) {
      const char face =
          banner_face[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
      if (face == '#') {
        upper[row][column] = lower[row][column] = true;
        lower[row][column + 1] = true;      // shadow beside it, half a row down
        upper[row + 1][column + 1] = true;  // and in the row below
      } else if (face == 'v') {
        lower[row][column] = true;
        upper[row + 1][column + 1] = true;
      }
    }
  }
  std::array<Text, 7> texts;
  for (int row = 0; row < banner_rows; ++row) {
    Text& text = texts[static_cast<std::size_t>(row)];
    for (int column = 0; column < banner_width; ++column) {
      const bool full_face =
          row < banner_face_rows &&
          banner_face[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == '#';
      unsigned char drawn = ' ';
      if (full_face) {
        drawn = face_character;
      } else if (upper[row][column] && lower[row][column]) {
        drawn = full_block;
      } else if (lower[row][column]) {
        drawn = lower_half_block;
      } else if (upper[row][column]) {
        drawn = upper_half_block;
      }
      text.push_back(static_cast<char>(drawn));
    }
  }
  texts[6] = Text(banner_width, ' ');
  return texts;
}

}  // namespace

const std::array<Text, 7>& title_banner() {
  static const std::array<Text, 7> texts = draw_banner();
  return texts;
}

}  // namespace quilmar
