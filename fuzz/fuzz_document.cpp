// libFuzzer entry for the document reader.

#include "fuzz/FuzzReadDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kurvex::fuzz::CheckReadDocument(data, size);
    return 0;
}
