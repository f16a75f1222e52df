#!/usr/bin/python3
"""A small real-mode PC for the DOS tests, on Debian's unicorn: runs a DOS .EXE and reports
what DOSBox cannot show. Test equipment only.

    dos_machine.py --exe QUILMAR.EXE --elf quilmar.elf --drive DIR [options] [-- TAIL]

The machine answers int 21h (the file functions on DIR as drive C:, the console, the
vectors), int 10h, int 16h and int 1Ah; keeps the BIOS data area, the text screen (B800h, or
B000h on a monochrome adapter) and the keyboard buffer; logs every write to ports 42h, 43h and
61h with its time; and emulates the timer's channel 0 on a virtual clock that moves only when
the program latches the counter (so a wait of seconds takes a fraction of one).

It prints one line per fact: "status N", "stdout HEX", "stderr HEX", "port PERIODS PORT VALUE",
"exit_periods N", "screen HEX" (4000 bytes), "cursor ROW COLUMN", "keys_left N",
"vectors_restored 0|1", "peak_heap BYTES", "peak_stack BYTES", "dos_calls N", "events_left N"
(timed keyboard events never delivered), "call AX [PATH]" (each int 21h call, with the path
it names), "critical_error_answer AL" (each answer of the program's int 24h handler). Times are
in timer periods (1193180 a second) from the start; each DOS call costs DOS_CALL_PERIODS of
them, so that a timed event can land inside a run that never reads the clock.

The keyboard at a set time, as a resident program or the keys themselves would do it: a key
("a", --key-at-ms), a Ctrl-C key (2E03h put in the buffer, --ctrl-c-at-ms), the BIOS's own
Ctrl-Break (the buffer emptied, 0040:0071 bit 7 set, int 1Bh called as soon as interrupts are
on, --ctrl-break-at-ms), and the shift flags at 0040:0017 set to a value
(--shift-flags-at-ms MS=HEX: a Shift, Ctrl or Alt key held down or let go).

Drive C: is the directory given; another drive is not there (function 29h says so) unless
--drives-valid has 29h take every letter, as some FreeDOS kernels do: a call on that drive then
fails with --other-drive-code, or with --other-drive-error DI meets a critical error (the
program's int 24h handler runs with that code) and is answered as --after-critical-error says.
"""
import argparse
import os
import struct
import sys

from unicorn import Uc, UcError, UC_ARCH_X86, UC_MODE_16, UC_HOOK_CODE, UC_HOOK_INTR, UC_HOOK_INSN
from unicorn.x86_const import (UC_X86_INS_IN, UC_X86_INS_OUT, UC_X86_REG_AX, UC_X86_REG_BX,
                               UC_X86_REG_CX, UC_X86_REG_DX, UC_X86_REG_SI, UC_X86_REG_DI,
                               UC_X86_REG_DS, UC_X86_REG_ES, UC_X86_REG_CS, UC_X86_REG_SS,
                               UC_X86_REG_IP, UC_X86_REG_SP, UC_X86_REG_EFLAGS, UC_X86_REG_EAX,
                               UC_X86_REG_ESP)

PSP_SEGMENT = 0x0FF0
LOAD_SEGMENT = PSP_SEGMENT + 0x10
ENVIRONMENT_SEGMENT = 0x0F00
TICKS_A_DAY = 0x1800B0
PATTERN = 0xA5
LATCH_STEP_PERIODS = 256  # what one reading of the clock costs in virtual time (1/256 tick)
DOS_CALL_PERIODS = 256  # what one int 21h call costs
INTERRUPT_FLAG = 0x200
TRAP_FLAG = 0x100
VECTORS = (0x1B, 0x23, 0x24)
CRITICAL_ERROR_RETURN = 0x0500  # F000:0500, where the int 24h handler returns to (int F1h)
PATH_FUNCTIONS = (0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x41, 0x43, 0x4E, 0x56, 0x5B)


class Stop(Exception):
    pass


def read_symbols(elf_path):
    with open(elf_path, "rb") as elf:
        image = elf.read()
    shoff, = struct.unpack_from("<I", image, 0x20)
    shentsize, shnum, _ = struct.unpack_from("<HHH", image, 0x2E)
    sections = [struct.unpack_from("<IIIIIIIIII", image, shoff + i * shentsize)
                for i in range(shnum)]
    symbols = {}
    for fields in sections:
        if fields[1] != 2:
            continue
        strings = sections[fields[6]][4]
        for entry in range(fields[4], fields[4] + fields[5], 16):
            name, value = struct.unpack_from("<II", image, entry)
            if name:
                end = image.index(b"\0", strings + name)
                symbols[image[strings + name:end].decode()] = value
    return symbols


class DosMachine:
    def __init__(self, args):
        self.args = args
        self.uc = Uc(UC_ARCH_X86, UC_MODE_16)
        self.uc.mem_map(0, 0x110000)
        self.periods = args.start_ticks * 65536
        self.latched = 0
        self.port_log = []
        self.port_61 = 0
        self.timer_mode_written = []
        self.stdout = bytearray()
        self.stderr = bytearray()
        self.status = None
        self.handles = {}
        self.next_handle = 5
        self.attributes = {}
        self.last_error = 0
        self.dos_calls = 0
        self.calls = []
        self.critical_error_answers = []
        self.pending = None
        self.keys = sorted(args.key_at_ms)
        self.timed_events = self.keyboard_events(args)
        self.cursor = (0, 0)
        self.original_vectors = {}
        self.break_delivered = False
        self.break_hook = None
        self.load()

    # --- memory -----------------------------------------------------------------------
    def w8(self, address, value):
        self.uc.mem_write(address, bytes([value & 0xFF]))

    def w16(self, address, value):
        self.uc.mem_write(address, struct.pack("<H", value & 0xFFFF))

    def w32(self, address, value):
        self.uc.mem_write(address, struct.pack("<I", value & 0xFFFFFFFF))

    def r8(self, address):
        return self.uc.mem_read(address, 1)[0]

    def r16(self, address):
        return struct.unpack("<H", self.uc.mem_read(address, 2))[0]

    def string_at(self, segment, offset):
        data = bytearray()
        address = segment * 16 + offset
        while self.r8(address) != 0:
            data.append(self.r8(address))
            address += 1
        return data.decode("latin-1")

    def reg(self, name):
        return self.uc.reg_read(name)

    def set(self, name, value):
        self.uc.reg_write(name, value)

    # --- start ------------------------------------------------------------------------
    def load(self):
        with open(self.args.exe, "rb") as exe:
            image = exe.read()
        header = struct.unpack_from("<2sHHHHHHHHHHHH", image, 0)
        header_bytes = header[4] * 16
        load_image = image[header_bytes:]
        ss, sp, ip, cs = header[7], header[8], header[10], header[11]
        base = LOAD_SEGMENT * 16
        # Memory the program may find as it was: the pattern shows how far heap and stack reach.
        self.uc.mem_write(base, bytes([PATTERN]) * 0x20000)
        self.uc.mem_write(base, load_image)
        self.data_segment = LOAD_SEGMENT + ss
        # The PSP: the command tail and the environment.
        psp = PSP_SEGMENT * 16
        self.uc.mem_write(psp, b"\xCD\x20" + bytes(254))
        tail = self.args.tail.encode("latin-1")[:126]
        self.w8(psp + 0x80, len(tail))
        self.uc.mem_write(psp + 0x81, tail + b"\r")
        self.w16(psp + 0x2C, ENVIRONMENT_SEGMENT)
        environment = b"".join(entry.encode() + b"\0" for entry in self.args.env) + b"\0"
        self.uc.mem_write(ENVIRONMENT_SEGMENT * 16, environment)
        # Interrupt vectors: each points at an IRET of its own in the BIOS's segment.
        for vector in range(256):
            self.w16(vector * 4, 0x100 + vector)
            self.w16(vector * 4 + 2, 0xF000)
            self.w8(0xF0000 + 0x100 + vector, 0xCF)
        self.uc.mem_write(0xF0000 + CRITICAL_ERROR_RETURN, b"\xCD\xF1")
        for vector in VECTORS:
            self.original_vectors[vector] = self.r16(vector * 4) | self.r16(vector * 4 + 2) << 16
        # The BIOS data area.
        self.w16(0x463, 0x3B4 if self.args.monochrome else 0x3D4)
        self.w8(0x449, 7 if self.args.monochrome else 3)
        self.w16(0x44A, 80)
        self.w16(0x44E, 0)
        self.w8(0x462, 0)
        self.w16(0x41A, 0x1E)
        self.w16(0x41C, 0x1E)
        self.w16(0x480, 0x1E)
        self.w16(0x482, 0x3E)
        self.w8(0x417, 0)
        self.update_ticks()
        for key in self.args.queued_key:
            self.push_key(int(key, 16))
        # A screen that is not the program's: it must keep what the program never wrote.
        for segment in (0xB8000, 0xB0000):
            self.uc.mem_write(segment, b"\x2E\x07" * 2000)
        self.set(UC_X86_REG_CS, LOAD_SEGMENT + cs)
        self.set(UC_X86_REG_IP, ip)
        self.set(UC_X86_REG_SS, LOAD_SEGMENT + ss)
        self.set(UC_X86_REG_SP, sp)
        self.set(UC_X86_REG_DS, PSP_SEGMENT)
        self.set(UC_X86_REG_ES, PSP_SEGMENT)
        self.uc.hook_add(UC_HOOK_INTR, self.on_interrupt)
        self.uc.hook_add(UC_HOOK_INSN, self.on_in, None, 1, 0, UC_X86_INS_IN)
        self.uc.hook_add(UC_HOOK_INSN, self.on_out, None, 1, 0, UC_X86_INS_OUT)
        if self.args.no_x87:
            self.uc.hook_add(UC_HOOK_CODE, self.without_x87)

    # A machine without a coprocessor: an x87 instruction does nothing, stores nothing.
    def without_x87(self, uc, address, size, user_data):
        code = uc.mem_read(address, size)
        opcode = next((byte for byte in code if byte not in (0x66, 0x67, 0x9B)), None)
        if opcode is not None and 0xD8 <= opcode <= 0xDF:
            # Stopped and started again past it: a new address takes effect only so.
            uc.reg_write(UC_X86_REG_IP, (uc.reg_read(UC_X86_REG_IP) + size) & 0xFFFF)
            uc.emu_stop()

    # --- time, keys -------------------------------------------------------------------
    def update_ticks(self):
        ticks = self.periods // 65536
        if ticks >= TICKS_A_DAY:
            self.periods -= TICKS_A_DAY * 65536
            self.w8(0x470, 1)
            ticks -= TICKS_A_DAY
        self.w32(0x46C, ticks)
        elapsed_ms = getattr(self, "total_periods", 0) * 1000 // 1193180
        while self.keys and self.keys[0] <= elapsed_ms:
            self.keys.pop(0)
            self.push_key(0x1E61)  # "a"
        while self.timed_events and self.timed_events[0][0] <= elapsed_ms:
            self.timed_events.pop(0)[1]()

    def keyboard_events(self, args):
        events = [(ms, lambda: self.push_key(0x2E03)) for ms in args.ctrl_c_at_ms]
        events += [(ms, self.ctrl_break) for ms in args.ctrl_break_at_ms]
        for setting in args.shift_flags_at_ms:
            ms, flags = setting.split("=")
            events.append((int(ms), lambda flags=int(flags, 16): self.w8(0x417, flags)))
        return sorted(events, key=lambda event: event[0])

    def pass_time(self, periods):
        self.periods += periods
        self.total_periods = getattr(self, "total_periods", 0) + periods
        self.update_ticks()

    def ctrl_break(self):
        """The keyboard interrupt's steps for Ctrl-Break: the buffer emptied, the break bit set,
        and int 1Bh called once the program takes interrupts."""
        start = self.r16(0x480)
        self.w16(0x41A, start)
        self.w16(0x41C, start)
        self.w8(0x471, self.r8(0x471) | 0x80)
        self.interrupt_when_enabled()

    def push_key(self, word):
        tail = self.r16(0x41C)
        after = tail + 2 if tail + 2 < 0x3E else 0x1E
        if after != self.r16(0x41A):
            self.w16(0x400 + tail, word)
            self.w16(0x41C, after)

    def now(self):
        return self.periods - self.args.start_ticks * 65536 + self.day_periods()

    def day_periods(self):
        return 0

    # --- ports ------------------------------------------------------------------------
    def on_in(self, uc, port, size, user_data):
        if port == 0x40:
            value = self.latched & 0xFF if not getattr(self, "high_next", False) else \
                self.latched >> 8
            self.high_next = not getattr(self, "high_next", False)
            return value
        if port == 0x61:
            return self.port_61
        return 0xFF

    def on_out(self, uc, port, size, value, user_data):
        if port == 0x43 and value & 0xF0 == 0x00:
            # Channel 0 latched: the clock moves on, and the count falls from 65536 (mode 2).
            self.pass_time(LATCH_STEP_PERIODS)
            self.latched = (65536 - self.periods % 65536) & 0xFFFF
            self.high_next = False
            return
        if port == 0x43 and value & 0xC0 == 0x00:
            self.timer_mode_written.append(value)
        if port in (0x42, 0x43, 0x61):
            self.port_log.append((getattr(self, "total_periods", 0), port, value))
        if port == 0x61:
            self.port_61 = value

    # --- interrupts -------------------------------------------------------------------
    def carry(self, failed, code=0):
        flags = self.reg(UC_X86_REG_EFLAGS)
        flags = flags | 1 if failed else flags & ~1
        self.set(UC_X86_REG_EFLAGS, flags)
        if failed:
            self.last_error = code
            self.set(UC_X86_REG_AX, code)

    def on_interrupt(self, uc, number, user_data):
        # Unicorn leaves IP after the INT instruction; the vector is ours to answer.
        vector = number
        if vector == 0x21:
            self.dos_calls += 1
            self.pass_time(DOS_CALL_PERIODS)
            if self.args.break_at_call and self.dos_calls == self.args.break_at_call:
                self.deliver_break_after()
            self.dos()
        elif vector == 0x10:
            self.video()
        elif vector == 0x16:
            self.keyboard()
        elif vector == 0x1A:
            ticks = self.periods // 65536
            self.set(UC_X86_REG_CX, ticks >> 16)
            self.set(UC_X86_REG_DX, ticks & 0xFFFF)
            self.set(UC_X86_REG_AX, 0)
        elif vector == 0x2F:
            pass
        elif vector == 0xF1:
            self.critical_error_returned()
        else:
            raise Stop(f"unexpected int {vector:02X}h")

    def deliver_break_after(self):
        """Ctrl-Break as the keyboard's interrupt delivers it: the program's int 1Bh handler
        runs right after the DOS call that is about to be answered."""
        self.pending_break = True
        self.uc.emu_stop()

    def run_pending_break(self):
        if not getattr(self, "pending_break", False):
            return
        self.pending_break = False
        self.enter_break_handler(self.reg(UC_X86_REG_IP))

    def enter_break_handler(self, ip):
        """The program's int 1Bh handler entered as the processor enters it for an interrupt:
        FLAGS, CS and the return IP pushed, interrupts off."""
        handler_offset = self.r16(0x1B * 4)
        handler_segment = self.r16(0x1B * 4 + 2)
        flags = self.reg(UC_X86_REG_EFLAGS)
        sp = self.reg(UC_X86_REG_SP) - 6
        ss = self.reg(UC_X86_REG_SS)
        self.w16(ss * 16 + sp, ip)
        self.w16(ss * 16 + sp + 2, self.reg(UC_X86_REG_CS))
        self.w16(ss * 16 + sp + 4, flags)
        self.set(UC_X86_REG_EFLAGS, flags & ~(INTERRUPT_FLAG | TRAP_FLAG))
        self.set(UC_X86_REG_SP, sp)
        self.set(UC_X86_REG_CS, handler_segment)
        self.set(UC_X86_REG_IP, handler_offset)
        self.break_delivered = True

    def interrupt_when_enabled(self):
        """A timed Ctrl-Break, from wherever the clock moved: the handler is entered at the next
        instruction that finds interrupts on. A stop from inside an IN or OUT does not say where
        the processor is, so a hook on each instruction looks until then; the code translated
        so far is dropped for the hook to be in it."""
        if self.break_hook is None:
            self.break_hook = self.uc.hook_add(UC_HOOK_CODE, self.at_instruction_with_break)
            self.uc.ctl_remove_cache(0, 0x100000)

    def at_instruction_with_break(self, uc, address, size, user_data):
        if self.break_hook is None or not self.reg(UC_X86_REG_EFLAGS) & INTERRUPT_FLAG:
            return
        uc.hook_del(self.break_hook)
        self.break_hook = None
        self.enter_break_handler(address - self.reg(UC_X86_REG_CS) * 16)
        # Stopped and started again at the handler: a new address takes effect only so.
        uc.emu_stop()
    def run_pending(self):
        if self.pending is not None:
            pending, self.pending = self.pending, None
            pending()

    def critical_error(self):
        """DOS meets a critical error on the call: the program's int 24h handler runs (AH 0, a
        disk read; AL the drive; DI the error code) and returns to F000:0500, where the call is
        answered."""
        self.critical_saved = {register: self.reg(register) for register in (
            UC_X86_REG_AX, UC_X86_REG_BX, UC_X86_REG_CX, UC_X86_REG_DX, UC_X86_REG_SI,
            UC_X86_REG_DI, UC_X86_REG_DS, UC_X86_REG_ES, UC_X86_REG_SS, UC_X86_REG_SP,
            UC_X86_REG_CS, UC_X86_REG_IP, UC_X86_REG_EFLAGS)}

        def enter_handler():
            sp = self.reg(UC_X86_REG_SP) - 6
            ss = self.reg(UC_X86_REG_SS)
            self.w16(ss * 16 + sp, CRITICAL_ERROR_RETURN)
            self.w16(ss * 16 + sp + 2, 0xF000)
            self.w16(ss * 16 + sp + 4, self.reg(UC_X86_REG_EFLAGS))
            self.set(UC_X86_REG_SP, sp)
            self.set(UC_X86_REG_AX, 0x0000)
            self.set(UC_X86_REG_DI, int(self.args.other_drive_error, 16))
            self.set(UC_X86_REG_CS, self.r16(0x24 * 4 + 2))
            self.set(UC_X86_REG_IP, self.r16(0x24 * 4))
        self.pending = enter_handler
        self.uc.emu_stop()

    def critical_error_returned(self):
        self.critical_error_answers.append(self.reg(UC_X86_REG_AX) & 0xFF)
        answer = self.args.after_critical_error

        def answer_call():
            for register, value in self.critical_saved.items():
                self.set(register, value)
            if answer == "ok":
                self.set(UC_X86_REG_CX, 0x10)
                self.carry(False)
            else:
                code, _, extended = answer.partition(":")
                self.carry(True, int(code))
                if extended:
                    self.last_error = int(extended)
        self.pending = answer_call
        self.uc.emu_stop()

    def on_other_drive(self, ah):
        """A call that names a drive other than C:; True when it is answered here."""
        if ah in PATH_FUNCTIONS:
            path = self.path_arg()
            other = len(path) >= 2 and path[1] == ":" and path[0].upper() != "C"
        elif ah == 0x47:
            other = self.reg(UC_X86_REG_DX) & 0xFF not in (0, 3)
        else:
            other = False
        if not other or not self.args.drives_valid:
            return False
        if self.args.other_drive_error:
            if ah == 0x47:  # the drive's current directory, which no medium holds
                return False
            self.critical_error()
        else:
            self.carry(True, self.args.other_drive_code)
        return True

    def video(self):
        ah = self.reg(UC_X86_REG_AX) >> 8
        if ah == 0x02:
            dx = self.reg(UC_X86_REG_DX)
            self.cursor = (dx >> 8, dx & 0xFF)
        elif ah == 0x03:
            self.set(UC_X86_REG_DX, self.cursor[0] << 8 | self.cursor[1])
        elif ah == 0x0E:
            self.teletype = getattr(self, "teletype", b"") + bytes([self.reg(UC_X86_REG_AX) & 0xFF])

    def keyboard(self):
        ah = self.reg(UC_X86_REG_AX) >> 8
        head, tail = self.r16(0x41A), self.r16(0x41C)
        if ah == 0x00 and head != tail:
            self.set(UC_X86_REG_AX, self.r16(0x400 + head))
            self.w16(0x41A, head + 2 if head + 2 < 0x3E else 0x1E)

    # --- DOS --------------------------------------------------------------------------
    def host_path(self, dos_path):
        path = dos_path.upper().replace("/", "\\")
        if len(path) >= 2 and path[1] == ":":
            if path[0] != "C":
                return None
            path = path[2:]
        if not path.startswith("\\"):
            path = "\\" + path
        return os.path.join(self.args.drive, *[p for p in path.split("\\") if p])

    def path_arg(self, register=UC_X86_REG_DX, segment=UC_X86_REG_DS):
        return self.string_at(self.reg(segment), self.reg(register))

    def dos(self):
        ax = self.reg(UC_X86_REG_AX)
        ah = ax >> 8
        handler = getattr(self, f"dos_{ah:02x}", None)
        if handler is None:
            raise Stop(f"unexpected int 21h function {ah:02X}h")
        self.calls.append(f"{ax:04x} {self.path_arg()}" if ah in PATH_FUNCTIONS else f"{ax:04x}")
        if not self.on_other_drive(ah):
            handler(ax & 0xFF)

    def dos_09(self, _):
        address = self.reg(UC_X86_REG_DS) * 16 + self.reg(UC_X86_REG_DX)
        while self.r8(address) != ord("$"):
            self.stdout.append(self.r8(address))
            address += 1

    def dos_30(self, _):
        major, minor = (int(part) for part in self.args.dos_version.split("."))
        self.set(UC_X86_REG_AX, minor << 8 | major)
        self.set(UC_X86_REG_BX, 0)
        self.set(UC_X86_REG_CX, 0)

    def dos_19(self, _):
        self.set(UC_X86_REG_AX, (self.reg(UC_X86_REG_AX) & 0xFF00) | 2)

    def dos_25(self, al):
        self.w16(al * 4, self.reg(UC_X86_REG_DX))
        self.w16(al * 4 + 2, self.reg(UC_X86_REG_DS))

    def dos_35(self, al):
        self.set(UC_X86_REG_BX, self.r16(al * 4))
        self.set(UC_X86_REG_ES, self.r16(al * 4 + 2))

    def dos_29(self, _):
        name = self.path_arg(UC_X86_REG_SI)
        valid = len(name) < 2 or name[1] != ":" or name[0].upper() == "C" or \
            self.args.drives_valid
        self.set(UC_X86_REG_AX, (self.reg(UC_X86_REG_AX) & 0xFF00) | (0 if valid else 0xFF))

    def dos_4a(self, _):
        self.carry(False)

    def dos_4c(self, al):
        self.status = al
        raise Stop("exit")

    def dos_47(self, _):
        self.uc.mem_write(self.reg(UC_X86_REG_DS) * 16 + self.reg(UC_X86_REG_SI), b"\0")
        self.carry(False)

    def dos_44(self, al):
        handle = self.reg(UC_X86_REG_BX)
        if al != 0:
            return self.carry(True, 1)
        if handle in (0, 1) or (handle == 2 and not self.args.stderr_to_file):
            self.set(UC_X86_REG_DX, 0x80D3)
        else:
            self.set(UC_X86_REG_DX, 0x0002)
        self.carry(False)

    def attribute_of(self, path):
        return self.attributes.get(path, 0x10 if os.path.isdir(path) else 0x20)

    def dos_43(self, al):
        path = self.host_path(self.path_arg())
        if path is None or not os.path.isdir(os.path.dirname(path)):
            return self.carry(True, 3)
        if not os.path.exists(path):
            return self.carry(True, 2)
        if al == 0:
            self.set(UC_X86_REG_CX, self.attribute_of(path))
        else:
            self.attributes[path] = self.reg(UC_X86_REG_CX) & 0x27
        self.carry(False)

    def dos_1a(self, _):
        self.transfer_area = self.reg(UC_X86_REG_DS) * 16 + self.reg(UC_X86_REG_DX)

    # Find first: the one file of that name (no wildcards are asked for), its attributes and
    # length in the transfer area.
    def dos_4e(self, _):
        path = self.host_path(self.path_arg())
        if path is None or not os.path.isdir(os.path.dirname(path)):
            return self.carry(True, 3)
        if not os.path.isfile(path):
            return self.carry(True, 2)
        area = getattr(self, "transfer_area", 0)
        self.w8(area + 21, self.attribute_of(path))
        self.w32(area + 26, os.path.getsize(path))
        name = os.path.basename(path).upper().encode()[:12] + b"\0"
        self.uc.mem_write(area + 30, name)
        self.carry(False)

    def open_handle(self, path, mode):
        handle = self.next_handle
        self.next_handle += 1
        self.handles[handle] = open(path, mode)
        self.set(UC_X86_REG_AX, handle)
        self.carry(False)

    def dos_3d(self, al):
        path = self.host_path(self.path_arg())
        if path is None or not os.path.isdir(os.path.dirname(path)):
            return self.carry(True, 3)
        if not os.path.isfile(path):
            return self.carry(True, 5 if os.path.isdir(path) else 2)
        if al & 3 and self.attribute_of(path) & 1:
            return self.carry(True, 5)
        self.open_handle(path, "r+b" if al & 3 else "rb")

    def dos_5b(self, _):
        path = self.host_path(self.path_arg())
        if path is None or not os.path.isdir(os.path.dirname(path)):
            return self.carry(True, 3)
        if os.path.exists(path):
            return self.carry(True, 80)
        self.open_handle(path, "w+b")
        self.attributes[path] = 0x20  # a new file, as DOS makes it

    def dos_3c(self, _):
        path = self.host_path(self.path_arg())
        self.open_handle(path, "w+b")
        self.attributes[path] = 0x20

    def dos_3e(self, _):
        handle = self.reg(UC_X86_REG_BX)
        if handle not in self.handles:
            return self.carry(True, 6)
        self.handles.pop(handle).close()
        self.carry(False)

    def dos_3f(self, _):
        handle = self.reg(UC_X86_REG_BX)
        data = self.handles[handle].read(self.reg(UC_X86_REG_CX))
        self.uc.mem_write(self.reg(UC_X86_REG_DS) * 16 + self.reg(UC_X86_REG_DX), data)
        self.set(UC_X86_REG_AX, len(data))
        self.carry(False)

    def dos_40(self, _):
        handle = self.reg(UC_X86_REG_BX)
        count = self.reg(UC_X86_REG_CX)
        data = bytes(self.uc.mem_read(self.reg(UC_X86_REG_DS) * 16 + self.reg(UC_X86_REG_DX),
                                      count))
        if handle == 1:
            self.stdout += data
        elif handle == 2:
            self.stderr += data
        else:
            written = data[:max(0, self.args.disk_bytes_left)] if self.args.disk_bytes_left >= 0 \
                else data
            if self.args.disk_bytes_left >= 0:
                self.args.disk_bytes_left -= len(written)
            self.handles[handle].write(written)
            count = len(written)
        self.set(UC_X86_REG_AX, count)
        self.carry(False)

    def dos_41(self, _):
        path = self.host_path(self.path_arg())
        if path is None or not os.path.isdir(os.path.dirname(path)):
            return self.carry(True, 3)
        # DOS's delete does not find a hidden or system file.
        if not os.path.isfile(path) or self.attribute_of(path) & 0x06:
            return self.carry(True, 2)
        if self.attribute_of(path) & 1:
            return self.carry(True, 5)
        os.remove(path)
        self.attributes.pop(path, None)
        self.carry(False)

    def dos_42(self, al):
        handle = self.reg(UC_X86_REG_BX)
        distance = self.reg(UC_X86_REG_CX) << 16 | self.reg(UC_X86_REG_DX)
        position = self.handles[handle].seek(distance, al)
        self.set(UC_X86_REG_AX, position & 0xFFFF)
        self.set(UC_X86_REG_DX, position >> 16)
        self.carry(False)

    def dos_56(self, _):
        old = self.host_path(self.path_arg())
        new = self.host_path(self.path_arg(UC_X86_REG_DI, UC_X86_REG_ES))
        if not os.path.isfile(old):
            return self.carry(True, 2)
        if os.path.exists(new):
            return self.carry(True, 5)
        os.rename(old, new)
        if old in self.attributes:
            self.attributes[new] = self.attributes.pop(old)
        self.carry(False)

    def dos_59(self, _):
        self.set(UC_X86_REG_AX, self.last_error)

    # --- run --------------------------------------------------------------------------
    def run(self):
        while self.status is None:
            start = self.reg(UC_X86_REG_CS) * 16 + self.reg(UC_X86_REG_IP)
            try:
                # Stopped for a Ctrl-Break, which is delivered before the program goes on.
                self.uc.emu_start(start, 0x200000)
            except Stop as stop:
                if self.status is None:
                    sys.exit(f"stopped: {stop}")
                break
            except UcError as error:
                ip = self.reg(UC_X86_REG_IP)
                sys.exit(f"CPU fault {error} at {self.reg(UC_X86_REG_CS):04X}:{ip:04X}")
            self.run_pending()
            self.run_pending_break()

    def report(self, symbols):
        print(f"status {self.status}")
        print(f"stdout {bytes(self.stdout).hex()}")
        print(f"stderr {bytes(self.stderr).hex()}")
        for time, port, value in self.port_log:
            print(f"port {time} {port:x} {value}")
        print(f"exit_periods {getattr(self, 'total_periods', 0)}")
        segment = 0xB0000 if self.args.monochrome else 0xB8000
        print(f"screen {bytes(self.uc.mem_read(segment, 4000)).hex()}")
        other = 0xB8000 if self.args.monochrome else 0xB0000
        untouched = bytes(self.uc.mem_read(other, 4000)) == b"\x2E\x07" * 2000
        print(f"other_screen_untouched {int(untouched)}")
        print(f"cursor {self.cursor[0]} {self.cursor[1]}")
        head, tail = self.r16(0x41A), self.r16(0x41C)
        print(f"keys_left {((tail - head) % 0x20) // 2}")
        restored = all((self.r16(v * 4) | self.r16(v * 4 + 2) << 16) == self.original_vectors[v]
                       for v in VECTORS)
        print(f"vectors_restored {int(restored)}")
        print(f"timer_modes {' '.join(f'{m:02x}' for m in self.timer_mode_written)}")
        print(f"dos_calls {self.dos_calls}")
        for path, attribute in sorted(self.attributes.items()):
            print(f"attribute {os.path.relpath(path, self.args.drive)} {attribute:x}")
        print(f"break_delivered {int(self.break_delivered)}")
        print(f"events_left {len(self.timed_events) + len(self.keys)}")
        for call in self.calls:
            print(f"call {call}")
        for answer in self.critical_error_answers:
            print(f"critical_error_answer {answer}")
        if symbols:
            base = self.data_segment * 16
            heap_start, heap_end = symbols["dos_heap_start"], symbols["dos_heap_end"]
            stack_top = symbols["dos_stack_top"]
            data = bytes(self.uc.mem_read(base, stack_top))
            used_heap = heap_end
            while used_heap > heap_start and data[used_heap - 1] == PATTERN:
                used_heap -= 1
            lowest_stack = heap_end
            while lowest_stack < stack_top and data[lowest_stack] == PATTERN:
                lowest_stack += 1
            print(f"peak_heap {used_heap - heap_start}")
            print(f"peak_stack {stack_top - lowest_stack}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--elf")
    parser.add_argument("--drive", required=True)
    parser.add_argument("--env", action="append", default=[])
    parser.add_argument("--monochrome", action="store_true")
    parser.add_argument("--no-x87", action="store_true")
    parser.add_argument("--key-at-ms", type=int, action="append", default=[])
    parser.add_argument("--queued-key", action="append", default=[])
    parser.add_argument("--ctrl-c-at-ms", type=int, action="append", default=[])
    parser.add_argument("--ctrl-break-at-ms", type=int, action="append", default=[])
    parser.add_argument("--shift-flags-at-ms", action="append", default=[],
                        help="MS=HEX, the shift flags (0040:0017) from then on")
    parser.add_argument("--break-at-call", type=int, default=0)
    parser.add_argument("--stderr-to-file", action="store_true")
    parser.add_argument("--start-ticks", type=int, default=TICKS_A_DAY - 40)
    parser.add_argument("--attribute", action="append", default=[],
                        help="NAME=HEX, a DOS attribute of a file on the drive")
    parser.add_argument("--disk-bytes-left", type=int, default=-1)
    parser.add_argument("--dos-version", default="5.0", help="MAJOR.MINOR, function 30h's answer")
    parser.add_argument("--drives-valid", action="store_true")
    parser.add_argument("--other-drive-code", type=int, default=15)
    parser.add_argument("--other-drive-error", default="", help="DI, in hexadecimal")
    parser.add_argument("--after-critical-error", default="3", help="3, 83:EXTENDED or ok")
    parser.add_argument("tail", nargs="?", default="")
    args = parser.parse_args()
    machine = DosMachine(args)
    for setting in args.attribute:
        name, value = setting.split("=")
        machine.attributes[machine.host_path(name)] = int(value, 16)
    machine.run()
    machine.report(read_symbols(args.elf) if args.elf else None)


if __name__ == "__main__":
    main()
