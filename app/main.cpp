// The program.

#include "app/ProgramMain.h"
#include "platform/base/EndProcess.h"

int main(int argc, char** argv) {
    // The program's exit status goes to EndProcess rather than being returned from main.
    EndProcess(RunProgram(argc, argv));
}
