#include "shell/application.h"

int main(int argc, char** argv) { return corvania::RunProgram(argc, argv); }
