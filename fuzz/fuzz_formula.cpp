// libFuzzer entry for the formula path.

#include "fuzz/FuzzFormula.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kurvex::fuzz::CheckFormulaPath(data, size);
    return 0;
}
