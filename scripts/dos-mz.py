#!/usr/bin/env python3
"""Writes a DOS MZ executable from a real-mode program linked by src/host/dos/runtime/dos.ld.

    dos-mz.py PROGRAM.elf PROGRAM.EXE

The load image is the code segment's bytes, padded to a paragraph, then the data segment's
initialised part. The header needs no relocations (the start-up code finds the data segment
from CS) and asks DOS for exactly the memory the program uses: minalloc and maxalloc both
cover .bss, the heap and the stack up to the top of the data segment. Fails when the code
passes 63 KiB or the data segment 64 KiB.
"""
import struct
import sys

CODE_LIMIT = 63 * 1024
SEGMENT_BYTES = 64 * 1024


def read_elf(path):
    with open(path, "rb") as elf:
        image = elf.read()
    if image[:4] != b"\x7fELF" or image[4] != 1:
        sys.exit(f"{path}: not a 32-bit ELF file")
    shoff, = struct.unpack_from("<I", image, 0x20)
    shentsize, shnum, shstrndx = struct.unpack_from("<HHH", image, 0x2E)
    sections = []
    for index in range(shnum):
        fields = struct.unpack_from("<IIIIIIIIII", image, shoff + index * shentsize)
        sections.append(fields)
    names_offset = sections[shstrndx][4]

    def name_at(offset, table):
        end = image.index(b"\0", table + offset)
        return image[table + offset:end].decode()

    by_name = {}
    symbols = {}
    for fields in sections:
        name, kind, _flags, address, offset, size, link = fields[:7]
        by_name[name_at(name, names_offset)] = (kind, address, offset, size)
        if kind == 2:  # SHT_SYMTAB
            strings = sections[link][4]
            for entry in range(offset, offset + size, 16):
                symbol_name, value = struct.unpack_from("<II", image, entry)
                if symbol_name:
                    symbols[name_at(symbol_name, strings)] = value
    return image, by_name, symbols


def section_bytes(image, by_name, name):
    kind, address, offset, size = by_name[name]
    return address, image[offset:offset + size] if kind != 8 else b""  # SHT_NOBITS


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    image, by_name, symbols = read_elf(sys.argv[1])
    code_address, code = section_bytes(image, by_name, ".text")
    data_address, data = section_bytes(image, by_name, ".data")
    if code_address != 0:
        sys.exit(".text must start at offset 0")
    if len(code) > CODE_LIMIT:
        sys.exit(f"the code is {len(code)} bytes, more than {CODE_LIMIT}")
    stack_top = symbols["dos_stack_top"]
    data_end = stack_top + 16
    if data_end > SEGMENT_BYTES:
        sys.exit(f"the data segment is {data_end} bytes, more than {SEGMENT_BYTES}")
    code_paragraphs = (len(code) + 15) // 16
    if code_paragraphs != symbols["dos_code_paragraphs"]:
        sys.exit("the link script and the code disagree on the code's size")
    # The data image from offset 0 of the data segment: its first bytes are never used.
    data_image = bytes(data_address) + data
    data_image += bytes(-len(data_image) % 16)
    load_image = code + bytes(code_paragraphs * 16 - len(code)) + data_image

    header_paragraphs = 2
    file_bytes = header_paragraphs * 16 + len(load_image)
    extra_paragraphs = (data_end - len(data_image) + 15) // 16
    header = struct.pack(
        "<2sHHHHHHHHHHHHH",
        b"MZ",
        file_bytes % 512,               # bytes in the last page
        (file_bytes + 511) // 512,      # pages
        0,                              # relocations
        header_paragraphs,
        extra_paragraphs,               # minalloc
        extra_paragraphs,               # maxalloc: no more than is used
        code_paragraphs,                # SS, relative to the load image
        stack_top,                      # SP
        0,                              # checksum
        symbols["dos_start"],           # IP
        0,                              # CS
        0x1C,                           # relocation table
        0)                              # overlay
    header += bytes(header_paragraphs * 16 - len(header))
    with open(sys.argv[2], "wb") as exe:
        exe.write(header + load_image)
    heap = symbols["dos_heap_end"] - symbols["dos_heap_start"]
    print(f"{sys.argv[2]}: code {len(code)} bytes, data image {len(data_image)}, "
          f".bss ends at {symbols['dos_bss_end']}, heap {heap}, "
          f"stack {stack_top - symbols['dos_heap_end']}")


if __name__ == "__main__":
    main()
