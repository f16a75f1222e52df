#include "screen/title_banner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace quilmar {
namespace {

// Face columns of the seven letter boxes within a banner text (1-based, inclusive).
struct Box {
  char letter;
  int first, last;
};
constexpr Box boxes[] = {{'Q', 1, 6},   {'U', 10, 15}, {'I', 19, 24}, {'L', 28, 33},
                         {'M', 37, 44}, {'A', 48, 53}, {'R', 57, 62}};

char face_at(int row, int column) {  // rows 1-5, columns 1-65; ' ' outside the face
  if (row < 1 || row > banner_face_rows || column < 1 || column > banner_width) return ' ';
  return banner_face[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

TEST(TitleBanner, FaceFitsItsBoxes) {
  for (int row = 1; row <= banner_face_rows; ++row) {
    ASSERT_EQ(banner_face[static_cast<std::size_t>(row - 1)].size(), 65u);
    for (int column = 1; column <= banner_width; ++column) {
      const char face = face_at(row, column);
      ASSERT_TRUE(face == ' ' || face == '#' || face == 'v') << row << "," << column;
      if (face == 'v') {
        EXPECT_EQ(row, 1) << "a half-height face cell below row 1 at " << column;
      }
      bool inside_a_box = false;
      for (const Box& box : boxes) inside_a_box |= column >= box.first && column <= box.last;
      if (!inside_a_box) {
        EXPECT_EQ(face, ' ') << "face outside the boxes at " << row << "," << column;
      }
    }
  }
  for (const Box& box : boxes) {
    bool reaches_first = false;
    bool reaches_last = false;
    for (int row = 1; row <= banner_face_rows; ++row) {
      reaches_first |= face_at(row, box.first) != ' ';
      reaches_last |= face_at(row, box.last) != ' ';
      bool row_has_face = false;
      for (int column = box.first; column <= box.last; ++column) {
        row_has_face |= face_at(row, column) != ' ';
      }
      EXPECT_TRUE(row_has_face) << box.letter << " has no face in row " << row;
    }
    EXPECT_TRUE(reaches_first && reaches_last) << box.letter;
  }
}

// Every cell of the six banner texts follows from the face by the shadow rules.
TEST(TitleBanner, EveryCellFollowsTheShadowRules) {
  const auto& texts = title_banner();
  for (int row = 1; row <= 6; ++row) {
    const std::string_view text = texts[static_cast<std::size_t>(row - 1)];
    ASSERT_EQ(text.size(), 65u);
    for (int column = 1; column <= banner_width; ++column) {
      const char here = face_at(row, column);
      // Halves covered by this cell's own face or by the shadow of its upper-left neighbours.
      const bool full_face = here == '#';
      const bool upper =
          full_face || face_at(row - 1, column - 1) == '#' || face_at(row - 1, column - 1) == 'v';
      const bool lower = full_face || here == 'v' || face_at(row, column - 1) == '#';
      unsigned char expected = ' ';
      if (full_face) {
        expected = 177;
      } else if (upper && lower) {
        expected = 219;
      } else if (lower) {
        expected = 220;
      } else if (upper) {
        expected = 223;
      }
      const auto drawn = static_cast<unsigned char>(text[static_cast<std::size_t>(column - 1)]);
      EXPECT_EQ(drawn, expected) << "row " << row << ", column " << column;
      if (row == 6) {
        EXPECT_TRUE(drawn == 223 || drawn == ' ') << column;
      }
    }
  }
  for (int column : {8, 9, 17, 18, 26, 27, 35, 36, 46, 47, 55, 56, 64, 65}) {
    for (int row = 1; row <= 6; ++row) {
      EXPECT_EQ(texts[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)], ' ')
          << "blank column " << column << " in row " << row;
    }
  }
  EXPECT_EQ(texts[6], std::string(65, ' '));
}

// The seven texts as a sysop has always seen them, pinned in a fixture of their own: each row in
// UTF-8 and ended by "|", so that its blanks show.
TEST(TitleBanner, TheSevenRowsAsPinned) {
  std::ifstream golden(std::string(QUILMAR_SOURCE_DIR) + "/tests/screen/title_banner.golden");
  std::vector<std::string> pinned;
  for (std::string line; std::getline(golden, line);) pinned.push_back(line);
  ASSERT_EQ(pinned.size(), 7u) << "tests/screen/title_banner.golden";
  for (std::size_t row = 0; row < 7; ++row) {
    std::string shown;
    for (const unsigned char byte : title_banner()[row]) {
      switch (byte) {
        case 177:
          shown += "\u2592";
          break;
        case 219:
          shown += "\u2588";
          break;
        case 220:
          shown += "\u2584";
          break;
        case 223:
          shown += "\u2580";
          break;
        case ' ':
          shown += ' ';
          break;
        default:
          shown += "?";  // no other character belongs in the banner
      }
    }
    EXPECT_EQ(shown + "|", pinned[row]) << "banner row " << row + 1;
  }
}

}  // namespace
}  // namespace quilmar
