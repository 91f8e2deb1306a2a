/*
 * Sets the heap margin first, then returns the command's exit status.
 */
#include "app/command_line.h"
#include "platform/base/heap_margin.h"

int main(int count, char** arguments) {
    marchland::KeepHeapMargin();
    return marchland::RunCommandLine(count, arguments);
}
