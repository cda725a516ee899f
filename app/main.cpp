// The game program: everything happens in the app library.
#include "app/app.h"

int main(int argc, char** argv) {
    return runProgram(argc, argv);
}
