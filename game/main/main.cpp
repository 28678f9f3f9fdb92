// The program: its whole life is WinMain's; the command line is not read.
#include "game/main/win_main.h"

int main() { return WinMain(); }
