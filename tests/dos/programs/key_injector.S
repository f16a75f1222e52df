// KEYAT.COM MODE TICKS: a resident program that, TICKS timer ticks after it is started, does
// what the keyboard's interrupt does for a key: MODE C puts the Ctrl-C key (2E03h) in the
// BIOS's buffer; MODE B takes the BIOS's own steps for Ctrl-Break (the buffer emptied, 0040:0071
// bit 7 set, int 1Bh called). It then stays in memory doing nothing, so a DOS test runs it once
// before each program it interrupts. A flat .COM file, real-mode code at offset 100h.
        .code16
        .section .text.key_injector, "ax"
        .globl  key_injector_start
key_injector_start:
        jmp     install

previous_timer_hook:
        .word   0, 0
ticks_left:
        .word   0
mode:
        .byte   0

// int 1Ch, called by the BIOS on every timer tick.
timer_hook:
        cmpw    $0, %cs:ticks_left
        je      chain
        decw    %cs:ticks_left
        jnz     chain
        push    %ax
        push    %bx
        push    %ds
        mov     $0x40, %ax
        mov     %ax, %ds
        cmpb    $'B', %cs:mode
        je      ctrl_break
        // The key word at the tail, and the tail on, unless the buffer is full.
        mov     0x1C, %bx
        movw    $0x2E03, (%bx)
        add     $2, %bx
        cmp     0x82, %bx
        jb      1f
        mov     0x80, %bx
1:      cmp     0x1A, %bx
        je      done
        mov     %bx, 0x1C
        jmp     done
ctrl_break:
        mov     0x80, %bx
        mov     %bx, 0x1A
        mov     %bx, 0x1C
        orb     $0x80, 0x71
        int     $0x1B
done:
        pop     %ds
        pop     %bx
        pop     %ax
chain:
        ljmp    *%cs:previous_timer_hook

// The command tail: the mode's letter, blanks, the ticks in decimal.
install:
        mov     $0x81, %si
        cld
2:      lodsb
        cmp     $' ', %al
        je      2b
        and     $0xDF, %al                      // a capital
        mov     %al, mode
3:      lodsb
        cmp     $' ', %al
        je      3b
        xor     %bx, %bx
4:      cmp     $'0', %al
        jb      5f
        cmp     $'9', %al
        ja      5f
        sub     $'0', %al
        xor     %ah, %ah
        mov     %bx, %cx
        shl     $2, %bx
        add     %cx, %bx
        shl     $1, %bx                         // times ten
        add     %ax, %bx
        lodsb
        jmp     4b
5:      mov     %bx, ticks_left
        mov     $0x351C, %ax
        int     $0x21
        mov     %bx, previous_timer_hook
        mov     %es, previous_timer_hook + 2
        mov     $0x251C, %ax
        mov     $timer_hook, %dx
        int     $0x21
        // Resident up to the installer, in paragraphs from the PSP.
        mov     $install + 15, %dx
        shr     $4, %dx
        mov     $0x3100, %ax
        int     $0x21

        .section .note.GNU-stack, "", @progbits
