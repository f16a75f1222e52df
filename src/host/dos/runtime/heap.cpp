// operator new and delete over the heap between .bss and the stack (dos.ld). First fit over a
// chain of blocks; free neighbours are merged as an allocation passes them. When the heap is
// full, a reserve held back until then is handed over so that the error trap can still report
// 14 (Out of String Space), as running out of memory for texts does on every host.
#include <cstddef>
#include <cstdint>
#include <new>

#include "host/dos/runtime/runtime.h"
#include "services/dos/dos_error.h"

extern "C" char dos_heap_start[];
extern "C" char dos_heap_end[];

namespace quilmar::dos {
namespace {

struct Block {
  std::uint16_t bytes;  // the whole block, this header included; a multiple of 4
  std::uint16_t in_use;
};

constexpr std::size_t header_bytes = sizeof(Block);
constexpr std::size_t reserve_bytes = 2048;

std::uintptr_t heap_end = 0;  // as far as blocks reach now; the reserve lies beyond it
bool reserve_given = false;

std::uintptr_t address_of(const char* symbol) {
  return reinterpret_cast<std::uintptr_t>(symbol);
}

Block* block_at(std::uintptr_t address) {
  return reinterpret_cast<Block*>(address);
}

std::uintptr_t end_of(const Block* block) {
  return reinterpret_cast<std::uintptr_t>(block) + block->bytes;
}

// The heap as one free block, and the reserve held back beyond it.
void lay_out_heap() {
  heap_end = address_of(dos_heap_end) - reserve_bytes;
  Block* first = block_at(address_of(dos_heap_start));
  first->bytes = static_cast<std::uint16_t>(heap_end - address_of(dos_heap_start));
  first->in_use = 0;
}

[[noreturn]] void heap_full() {
  if (reserve_given) fail_unreportably("quilmar: out of memory while reporting a failure");
  reserve_given = true;
  Block* reserve = block_at(heap_end);
  reserve->bytes = static_cast<std::uint16_t>(reserve_bytes);
  reserve->in_use = 0;
  heap_end = address_of(dos_heap_end);
  raise_failure(DosError::out_of_string_space);
}

void* allocate(std::size_t size) {
  if (heap_end == 0) lay_out_heap();
  if (size > 0xFFF0) heap_full();
  const auto wanted = static_cast<std::uint16_t>((size + header_bytes + 3) & ~std::size_t{3});
  for (Block* block = block_at(address_of(dos_heap_start));
       reinterpret_cast<std::uintptr_t>(block) < heap_end; block = block_at(end_of(block))) {
    if (block->in_use) continue;
    while (end_of(block) < heap_end && !block_at(end_of(block))->in_use) {
      block->bytes = static_cast<std::uint16_t>(block->bytes + block_at(end_of(block))->bytes);
    }
    if (block->bytes < wanted) continue;
    // What is left over stays a free block of its own when it can hold anything.
    if (block->bytes >= wanted + 2 * header_bytes) {
      Block* rest = block_at(reinterpret_cast<std::uintptr_t>(block) + wanted);
      rest->bytes = static_cast<std::uint16_t>(block->bytes - wanted);
      rest->in_use = 0;
      block->bytes = wanted;
    }
    block->in_use = 1;
    return block + 1;
  }
  heap_full();
}

void release(void* pointer) {
  if (pointer != nullptr) (static_cast<Block*>(pointer) - 1)->in_use = 0;
}

}  // namespace
}  // namespace quilmar::dos

void* operator new(std::size_t size) {
  return quilmar::dos::allocate(size);
}

void* operator new[](std::size_t size) {
  return quilmar::dos::allocate(size);
}

void operator delete(void* pointer) noexcept {
  quilmar::dos::release(pointer);
}

void operator delete[](void* pointer) noexcept {
  quilmar::dos::release(pointer);
}

void operator delete(void* pointer, std::size_t) noexcept {
  quilmar::dos::release(pointer);
}

void operator delete[](void* pointer, std::size_t) noexcept {
  quilmar::dos::release(pointer);
}
