// Entry point: parses the command line, picks the backends and runs the loop.
#include "app/App.h"

int main(int argc, char** argv) { return ink::app::Main(argc, argv); }
