/* QUILMAR.EXE in the small model: the code segment holds .text from offset 0; the data segment
   (DS = SS = ES) holds the constants, the data, .bss, the heap and the stack at its top. The
   MZ writer (scripts/dos-mz.py) reads the sections and these symbols from the ELF file. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(dos_start)

dos_stack_bytes = 8192;
dos_data_segment_bytes = 0xFFF0; /* the stack's top: ESP never leaves the segment */

SECTIONS
{
  .text 0 : {
    KEEP(*(.dos_start))
    *(.text.unlikely .text.unlikely.*)
    *(.text .text.*)
  }
  dos_code_bytes = SIZEOF(.text);
  dos_code_paragraphs = (dos_code_bytes + 15) / 16;
  /* The code segment is 64 KiB; the last KiB is kept free as a margin for growth. */
  ASSERT(dos_code_bytes <= 63 * 1024, "QUILMAR.EXE: the code passes 63 KiB")

  /* The first 16 bytes are left unused, so that no object has the null offset. */
  .data 16 : AT(dos_code_paragraphs * 16) {
    *(.rodata .rodata.*)
    *(.data.rel.ro .data.rel.ro.*)
    . = ALIGN(4);
    dos_init_array_start = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
    KEEP(*(.init_array .ctors))
    dos_init_array_end = .;
    *(.data .data.*)
    . = ALIGN(16);
  }
  dos_data_image_bytes = ADDR(.data) + SIZEOF(.data);

  .bss (NOLOAD) : {
    dos_bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    . = ALIGN(4);
    dos_bss_end = .;
  }
  dos_heap_start = dos_bss_end;
  dos_stack_top = dos_data_segment_bytes;
  dos_data_paragraphs = (dos_stack_top + 16) / 16;
  dos_heap_end = dos_stack_top - dos_stack_bytes;
  ASSERT(dos_heap_end > dos_heap_start + 0x4000, "QUILMAR.EXE: the data leave no room for a heap")

  /DISCARD/ : {
    *(.eh_frame .eh_frame_hdr .comment .note .note.* .gnu.* .fini_array .fini_array.* .dtors)
  }
}
