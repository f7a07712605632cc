#pragma once

// The whole life of the process: folders and settings, the single-instance check, the main
// window, the message loop and the final write of the settings.
int runQuillon(int argc, char *argv[]);
