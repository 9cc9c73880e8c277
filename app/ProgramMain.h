#pragma once
// The program's start as its entry point runs it: the presenters, dialogs and panels the program
// installs, then the framework's entry with the one application object.

int RunProgram(int argc, char** argv);
