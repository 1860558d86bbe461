// The document reader's driver for compilers without libFuzzer (see ReplayMain.h).

#include "fuzz/FuzzReadDocument.h"
#include "fuzz/ReplayMain.h"

int main(int argc, char** argv)
{
    return kurvex::fuzz::ReplayMain(argc, argv, "document", kurvex::fuzz::CheckReadDocument);
}
