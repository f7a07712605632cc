#include "app/application.h"

// Called by the start program (main.cpp) once it has loaded this library.
extern "C" __attribute__((visibility("default"))) int quillonMain(int argc, char *argv[])
{
    return runQuillon(argc, argv);
}
