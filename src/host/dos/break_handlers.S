// The interrupt handlers: Ctrl-Break (int 1Bh, from the keyboard's interrupt) and Ctrl-C
// (int 23h, from DOS) only mark the run as ending; a critical error (int 24h) fails the call
// that met it, so that DOS hands the program an error code instead of asking the sysop
// "Abort, Retry, Fail?" over the screen.
        .code16
        .section .text.dos_break_handlers, "ax"
        .globl  dos_break_handler
dos_break_handler:
        push    %ds
        movw    %cs:dos_data_segment_in_code, %ds
        movb    $1, dos_break_requested
        pop     %ds
        iret

        // It notes that it ran and the device's error code (DI), so that the host fails the call
        // with that code: what DOS answers after a Fail differs between kernels (83, 3, even
        // success).
        .globl  dos_critical_error_handler
dos_critical_error_handler:
        push    %ds
        movw    %cs:dos_data_segment_in_code, %ds
        movb    $1, dos_critical_error_noted
        movw    %di, dos_critical_error_code
        pop     %ds
        mov     $3, %al                         // fail the call (DOS 3.0+)
        iret

        .section .note.GNU-stack, "", @progbits
