/*
 * Turns the letter face into finished text rows at compile time. Each cell is first split into an
 * upper and a lower half, in which face and shadow are marked, and each pair of halves then picks
 * one block character. The views handed out point into a static array, so they stay valid
 * throughout the run.
 */
#include "screen/title_banner.h"

namespace quilmar {
namespace {

constexpr unsigned char face_character = 177;
constexpr unsigned char full_block = 219;
constexpr unsigned char lower_half_block = 220;
constexpr unsigned char upper_half_block = 223;
constexpr int banner_rows = banner_face_rows + 1;  // the shadow reaches one row further

using BannerRows = std::array<std::array<char, banner_width>, 7>;

constexpr BannerRows draw_banner() {
  // The extra column lets a face cell in the last drawn column, 64, mark its shadow at column + 1
  // without leaving the array.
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
        // This face fills only the lower half, so its shadow, half a row down, lies wholly in the
        // upper half of the next row.
        upper[row + 1][column + 1] = true;
      }
    }
  }
  BannerRows texts{};
  for (int row = 0; row < banner_rows; ++row) {
    auto& text = texts[static_cast<std::size_t>(row)];
    for (int column = 0; column < banner_width; ++column) {
      // The face is looked up again because its flags look the same as a full shadow's. In row 1,
      // column 2 is no face but has its lower half set by column 1 and its upper half by row 0, so
      // it becomes 219. The row test comes first, as the shadow's own row has no face text.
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
      text[static_cast<std::size_t>(column)] = static_cast<char>(drawn);
    }
  }
  // The loop draws rows 0 to 5; the seventh would otherwise hold null characters.
  texts[6].fill(' ');
  return texts;
}

constexpr BannerRows banner_rows_drawn = draw_banner();

constexpr std::array<std::string_view, 7> banner_texts = [] {
  std::array<std::string_view, 7> texts;
  for (std::size_t row = 0; row < texts.size(); ++row) {
    texts[row] = std::string_view(banner_rows_drawn[row].data(), banner_width);
  }
  return texts;
}();

}  // namespace

const std::array<std::string_view, 7>& title_banner() {
  return banner_texts;
}

}  // namespace quilmar
