#pragma once

#include <cstdint>

// The attribute bits of a DOS directory entry (int 21h functions 43h and 4Eh).
namespace quilmar::dos {

inline constexpr std::uint16_t read_only_attribute = 0x01;
inline constexpr std::uint16_t hidden_or_system_attributes = 0x06;
inline constexpr std::uint16_t volume_label_attribute = 0x08;
inline constexpr std::uint16_t directory_attribute = 0x10;
inline constexpr std::uint16_t archive_attribute = 0x20;

}  // namespace quilmar::dos
