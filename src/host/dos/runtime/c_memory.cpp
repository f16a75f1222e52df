// The memory and string basics of the C library, for a freestanding build. No C++ header
// declares them here: <cstring>'s overloads of memchr would clash with the C definition.
#include <cstddef>

extern "C" {

void* memcpy(void* destination, const void* source, std::size_t count) {
  void* result = destination;
  asm volatile("cld\n\trep movsb"
               : "+D"(destination), "+S"(source), "+c"(count)
               :
               : "memory", "cc");
  return result;
}

void* memmove(void* destination, const void* source, std::size_t count) {
  auto* to = static_cast<unsigned char*>(destination);
  const auto* from = static_cast<const unsigned char*>(source);
  if (to <= from || to >= from + count) return memcpy(destination, source, count);
  // Overlapping with the source below: copied from the end down.
  to += count - 1;
  from += count - 1;
  asm volatile("std\n\trep movsb\n\tcld" : "+D"(to), "+S"(from), "+c"(count) : : "memory", "cc");
  return destination;
}

void* memset(void* destination, int byte, std::size_t count) {
  void* result = destination;
  asm volatile("cld\n\trep stosb" : "+D"(destination), "+c"(count) : "a"(byte) : "memory", "cc");
  return result;
}

int memcmp(const void* a, const void* b, std::size_t count) {
  const auto* left = static_cast<const unsigned char*>(a);
  const auto* right = static_cast<const unsigned char*>(b);
  for (std::size_t index = 0; index < count; ++index) {
    if (left[index] != right[index]) return left[index] < right[index] ? -1 : 1;
  }
  return 0;
}

void* memchr(const void* memory, int byte, std::size_t count) {
  const auto* bytes = static_cast<const unsigned char*>(memory);
  for (std::size_t index = 0; index < count; ++index) {
    if (bytes[index] == static_cast<unsigned char>(byte))
      return const_cast<unsigned char*>(bytes + index);
  }
  return nullptr;
}

std::size_t strlen(const char* text) {
  std::size_t length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

}  // extern "C"
