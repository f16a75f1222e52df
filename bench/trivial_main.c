/* The least a Windows console program does: start and end. The floor for quilmar.exe's start. */
int main(void) {
  return 0;
}
