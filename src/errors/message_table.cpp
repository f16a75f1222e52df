#include "errors/message_table.h"

namespace quilmar {

// The texts as the operators have always seen them, irregular capitals included.
const ErrorMessage error_messages[39] = {
    {2, "Error 2: Syntax Error"},
    {4, "Error 4: Out of Data"},
    {5, "Error 5: Illegal Function Call"},
    {6, "Error 6: Memory Overflow"},
    {7, "Error 7: Out of Memory"},
    {11, "Error 11: Division by Zero"},
    {12, "Error 12: Illegal in Direct Mode"},
    {14, "Error 14: Out of String Space"},
    {17, "Error 17: Cannot Continue"},
    {25, "Error 25: Device Fault"},
    {50, "Error 50: Field Overflow"},
    {51, "Error 51: Internal Error"},
    {52, "Error 52: Bad File Name or Number"},
    {53, "Error 53: File Not Found"},
    {54, "Error 54: Bad File Mode"},
    {55, "Error 55: File Already Open"},
    {56, "Error 56: Field Statement Active"},
    {57, "Error 57: I/O Error"},
    {58, "Error 58: File Already Exists"},
    {59, "Error 59: Bad Record Length"},
    {61, "Error 61: Disk Full"},
    {62, "Error 62: Input Past End of File"},
    {63, "Error 63: Bad Record number"},
    {64, "Error 64: Bad File Name"},
    {67, "Error 67: Too Many Files"},
    {68, "Error 68: Device Unavailable"},
    {69, "Error 69: Communications Buffer Overflow"},
    {70, "Error 70: Permission Denied"},
    {71, "Error 71: Disk Not Ready"},
    {72, "Error 72: Disk Media Error"},
    {75, "Error 75: Path/File Access Error"},
    {76, "Error 76: Path Not Found"},
    {81, "Error 81: Invalid Name"},
    {82, "Error 82: Table Not Found"},
    {83, "Error 83: Index not Found"},
    {84, "Error 84: Invalid Column"},
    {85, "Error 85: No current Record"},
    {86, "Error 86: Dupe Value for Unique Index"},
    {87, "Error 87: Invalid Oper'n on Null Index"},
};

}  // namespace quilmar
