// Arguments are bytes here, in whatever encoding the caller's are.
#include "main.h"

int main(int argc, char** argv) { return texhost::Main(argc, argv); }
