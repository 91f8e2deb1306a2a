#include "app/command_line.h"

int main(int count, char** arguments) { return marchland::RunCommandLine(count, arguments); }
