#pragma once

namespace quilmar::testing {

// Expected character and attribute of a cell on the title screen, from its layout table.
struct ExpectedCell {
  unsigned char character;
  unsigned char attribute;
};

ExpectedCell expected_title_cell(int row, int column, bool colour);

}  // namespace quilmar::testing
