// The formula path's driver for compilers without libFuzzer (see ReplayMain.h).

#include "fuzz/FuzzFormula.h"
#include "fuzz/ReplayMain.h"

int main(int argc, char** argv)
{
    return kurvex::fuzz::ReplayMain(argc, argv, "formula", kurvex::fuzz::CheckFormulaPath);
}
