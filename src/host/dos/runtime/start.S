// The start of QUILMAR.EXE. DOS enters with CS:IP at dos_start, DS = ES = the program segment
// prefix (PSP) and SS:SP as the MZ header says. The data segment is found from CS (it follows
// the code), so the file needs no relocations. Only 8086 instructions run until the processor
// is known to be a 386.
        .code16
        .section .dos_start, "ax"
        .globl dos_start
dos_start:
        mov     %ds, %si                        // the PSP, kept in SI
        mov     %cs, %ax
        add     $dos_code_paragraphs, %ax
        cli
        mov     %ax, %ss
        mov     $dos_stack_top, %sp
        sti
        mov     %ax, %ds
        mov     %ax, %es
        cs movw %ax, dos_data_segment_in_code

        // A 386 or later: an 8086 keeps FLAGS bits 12-15 set, a 286 in real mode keeps 12-14
        // clear.
        pushf
        pop     %cx
        mov     %cx, %ax
        and     $0x0FFF, %ax
        push    %ax
        popf
        pushf
        pop     %ax
        and     $0xF000, %ax
        cmp     $0xF000, %ax
        je      no_386
        mov     %cx, %ax
        or      $0x7000, %ax
        push    %ax
        popf
        pushf
        pop     %ax
        push    %cx
        popf
        test    $0x7000, %ax
        jz      no_386

        // An x87: after FNINIT its status word reads 0 and its control word 03xxh.
        fninit
        movw    $0x5A5A, dos_fpu_probe
        fnstsw  dos_fpu_probe
        cmpb    $0, dos_fpu_probe
        jne     no_x87
        fnstcw  dos_fpu_probe
        movw    dos_fpu_probe, %ax
        and     $0x103F, %ax
        cmp     $0x003F, %ax
        jne     no_x87
        // Doubles rounded as doubles (53-bit precision), as on every other build.
        movw    $0x027F, dos_fpu_probe
        fldcw   dos_fpu_probe

        // DOS 3.0 or later (function 30h: the major version in AL, 0 on DOS 1): the host needs
        // its functions 59h and 5Bh and the Fail answer to a critical error.
        mov     $0x3000, %ax
        int     $0x21
        cmp     $3, %al
        jb      old_dos

        // The memory block shrunk to the code and the data segment: a BBS that shells out to
        // this program keeps the rest.
        mov     %ds, %bx
        sub     %si, %bx
        add     $dos_data_paragraphs, %bx
        mov     %si, %es
        mov     $0x4A, %ah
        int     $0x21
        mov     %ds, %ax
        mov     %ax, %es

        // .bss zeroed.
        cld
        mov     $dos_bss_start, %di
        mov     $dos_bss_end, %cx
        sub     %di, %cx
        xor     %al, %al
        rep stosb
        mov     %si, dos_psp_segment
        movl    $dos_stack_top, %esp
        xorl    %ebp, %ebp
        calll   dos_main                        // never returns

no_386:
        mov     $no_386_message, %dx
        jmp     refuse
no_x87:
        mov     $no_x87_message, %dx
        jmp     refuse
old_dos:
        mov     $old_dos_message, %dx
refuse:
        mov     $0x09, %ah
        int     $0x21
        mov     $0x4CFF, %ax
        int     $0x21

        // The data segment, for interrupt handlers, which find DS as the interrupted code left
        // it.
        .globl  dos_data_segment_in_code
dos_data_segment_in_code:
        .word   0

        .section .rodata.dos_start, "a"
no_386_message:
        .ascii  "quilmar needs a 386 or later.\r\n$"
no_x87_message:
        .ascii  "quilmar needs a math coprocessor (x87): a 486DX or later, or a 386 with a 387.\r\n$"
old_dos_message:
        .ascii  "quilmar needs DOS 3.0 or later.\r\n$"

        .section .data.dos_start, "aw"
dos_fpu_probe:
        .word   0
        .globl  dos_psp_segment
dos_psp_segment:
        .word   0

        .section .note.GNU-stack, "", @progbits
